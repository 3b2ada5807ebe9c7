"""Recent days with no count of them (最近, 近期, 这段时间) are the last 30 days, planned, said so
in the window's name and told among what the answer must say; a count or a kind of day after 最近
stays its own reading, and a few recent days left uncounted (最近几天) are the last week up to
yesterday, said so in the window's name, while 前几天 and 这几天 still ask which."""

import pytest

from support.accounts import plan_today as plan
from support.accounts import today  # noqa: F401
from support.read_plans import told, window

RUN, ASK = "planned", "clarify_required"
LAST_30 = ("2026-12-01", "2026-12-30")


def planned_window(contract):
    assert contract["status"] == RUN, contract["model_view"].get("clarification_messages_zh")
    told = contract["model_view"]["time_scope_zh"]
    return window(contract["execution_ref"]["query_template"]), told


@pytest.mark.parametrize(
    ("question", "word"),
    [
        ("九部最近卖得咋样", "最近"),
        ("最近九部的销售额", "最近"),  # a department that starts with a numeral
        ("近期美国销量多少", "近期"),
        ("这段时间各渠道的销量", "这段时间"),
        ("最近一段时间哪个SKU卖得最好", "最近一段时间"),
    ],
)
def test_recent_days_uncounted_are_the_last_thirty(tmp_path, question, word):
    contract = plan("example", question, tmp_path)
    days, label = planned_window(contract)
    assert days == LAST_30
    assert label.startswith(word) and "近30天" in label
    # the 30 days are a reading the user did not write: the answer must say so
    assert (
        f"原文只写了「{word}」，没有写明多少天：本次按近30天（2026-12-01 至 2026-12-30）"
        in told(contract)
    )


@pytest.mark.parametrize(
    "question", ["最近7天的销量", "上个月销量", "近30天可售库存降了吗", "九部最近7天卖了多少"]
)
def test_a_window_the_user_wrote_is_not_told_as_uncounted(tmp_path, question):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == RUN
    assert "没有写明多少天" not in told(contract)


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("最近7天的销量", ("2026-12-24", "2026-12-30")),
        ("最近一周销售额", ("2026-12-24", "2026-12-30")),
    ],
)
def test_a_count_after_recent_keeps_its_days(tmp_path, question, days):
    assert planned_window(plan("example", question, tmp_path))[0] == days


@pytest.mark.parametrize(
    "question", ["最近几天的销量", "过去的几天各国家销售额", "近几天卖得咋样", "近几日的销量"]
)
def test_a_few_recent_days_uncounted_are_the_last_week_up_to_yesterday(tmp_path, question):
    days, said = planned_window(plan("example", question, tmp_path))
    assert days == ("2026-12-23", "2026-12-29")
    assert "未写明天数，按截至昨天的最近7天计" in said


@pytest.mark.parametrize("question", ["前几天的销量", "这几天卖得怎么样"])
def test_a_few_days_back_or_these_days_still_ask(tmp_path, question):
    assert plan("example", question, tmp_path)["status"] == ASK


@pytest.mark.parametrize("question", ["最近九部的销售额", "最近九部卖了多少"])
def test_a_department_after_recent_is_kept(tmp_path, question):
    contract = plan("example", question, tmp_path)
    filters = contract["execution_ref"]["query_template"]["filters"]
    assert {"field": "dept_name", "operator": "=", "value": "九部"} in filters, filters
