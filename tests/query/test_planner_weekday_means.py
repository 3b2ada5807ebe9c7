"""The mean over one day of every week (10月每周三) or over every weekend of a month plans on the
window's rows by day, the answer told which days to take and that their count is the divisor; a
mean over the window with no such days named still asks how to average."""

import pytest

from support.accounts import plan_today as plan
from support.accounts import today  # noqa: F401
from support.read_plans import window

RUN, ASK = "planned", "clarify_required"


def told(contract):
    return "".join(contract["answer_contract"].get("required_disclosures_zh", []))


@pytest.mark.parametrize(
    ("question", "days", "said"),
    [
        ("10月每周三的平均销售额", ("2026-10-01", "2026-10-31"), "每周三共 4 天"),
        ("上个月每个星期日的日均销量", ("2026-11-01", "2026-11-30"), "每周日共 5 天"),
        ("11月每个周末的平均销量", ("2026-11-01", "2026-11-30"), "2026-11-28 至 2026-11-29"),
    ],
)
def test_a_mean_over_named_days_divides_by_their_count(tmp_path, question, days, said):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == RUN, contract["model_view"].get("clarification_messages_zh")
    template = contract["execution_ref"]["query_template"]
    assert window(template) == days
    assert [d["label_zh"] for d in contract["execution_ref"]["dimensions"]] == ["日期"]
    assert said in told(contract) and "为分母" in told(contract)


def test_one_weekday_of_every_week_is_summed_apart(tmp_path):
    contract = plan("example", "上个月每周一和每周五的销量", tmp_path)
    assert contract["status"] == RUN, contract["model_view"].get("clarification_messages_zh")
    assert "每周一共 5 天" in told(contract) and "每周五共 4 天" in told(contract)


def test_a_mean_over_the_whole_window_still_asks(tmp_path):
    assert plan("example", "上个月的平均销量", tmp_path)["status"] == ASK
