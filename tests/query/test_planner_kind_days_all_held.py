"""A stock level's bound asked of all the days of a kind (上个月周末可售库存都低于300吗): the
window comes back by day, and the answer judges each of those days, told which they are, yes or
no; a sale's bound asked of all the weekend (周末销量都超过20吗) may mean each weekend's total and
asks. On the example account, whose business day is Wednesday 30 December 2026."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asks, dimensions, planned, told, window

NOVEMBER = ("2026-11-01", "2026-11-30")


@pytest.mark.parametrize(
    ("question", "kind", "days"),
    [
        ("上个月周末可售库存都低于300吗", "周末（周六、周日）", "2026-11-28、2026-11-29"),
        ("上个月工作日可售库存都高于100吗", "工作日（周一至周五", "工作日"),
        ("上个月周末在途库存都不到50吗", "周末（周六、周日）", "2026-11-01"),
        # 都 after the words that open the bound
        ("上个月周末预留库存是不是都低于100", "周末（周六、周日）", "2026-11-29"),
        ("上月工作日可售库存全都超过500吗", "工作日（周一至周五", "工作日"),
    ],
)
def test_a_level_held_on_all_days_of_a_kind_is_judged_day_by_day(tmp_path, question, kind, days):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert dimensions(template) == ["biz_date"] and window(template) == NOVEMBER
    assert template.get("limit") is None
    text = told(contract)
    assert f"用户问的是{kind}" in text and "每一天是否都满足条件" in text and days in text
    # the rows are judged yes or no, never cut to those that meet the bound
    assert "回答须只取满足" not in text and "不得只取满足条件的行作答" in text


@pytest.mark.parametrize("question", ["上个月周末销量都超过20吗", "上个月周末销售额是否都过万"])
def test_a_sale_held_on_all_weekend_days_still_asks(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert "周末" in asks(contract)
