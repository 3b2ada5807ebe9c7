"""The nth week of a month or a quarter that does not open on a Monday: the nth calendar week,
Monday to Sunday, counted from the one that holds the first day and kept to the period's days,
told with the other readings; asked where that first week is mostly another month's."""

import pytest

from support.accounts import plan_at as plan
from support.read_plans import asked, dimensions, planned, told, window

__all__ = ["plan"]  # a fixture: pytest finds it here through the import


@pytest.mark.parametrize(
    ("question", "days", "rows"),
    [
        ("12月第二周各部门销售额", ("2026-12-07", "2026-12-13"), ["dept_name"]),
        ("本月第三周的销量", ("2026-12-14", "2026-12-20"), []),
        ("10月第二个星期卖了多少", ("2026-10-05", "2026-10-11"), []),
        ("第四季度第二周各国家销量", ("2026-10-05", "2026-10-11"), ["country_name"]),
        # the first and the last week keep the period's own days only
        ("本月第一周销售额", ("2026-12-01", "2026-12-06"), []),
        ("9月第五周的销量", ("2026-09-28", "2026-09-30"), []),
    ],
)
def test_the_nth_week_is_a_calendar_week_counted_from_the_first(plan, question, days, rows):
    contract = plan(question)
    template = planned(contract)
    assert (window(template), dimensions(template)) == (days, rows)
    said = told(contract)
    assert "自然周（周一至周日）读取：从含首日" in said
    assert "从第一个完整的周数起是" in said and "连续7天" in said


def test_a_month_opening_on_a_monday_needs_no_reading_told(plan):
    contract = plan("6月第二周的销售额")
    assert window(planned(contract)) == ("2026-06-08", "2026-06-14")
    assert "自然周" not in told(contract)


@pytest.mark.parametrize(
    ("question", "passage"),
    [
        # November and August open on a Sunday and a Saturday: their first week is October's
        # and July's mostly
        ("11月第一周销量", "「第一周」"),
        ("8月第二周各部门销量", "「第二周」"),
        # the last week beside it may be counted in three ways too
        ("12月第一周和最后一周哪个销售额高", "「第一周和最后一周」"),
    ],
)
def test_weeks_that_do_not_settle_still_ask_naming_them(plan, question, passage):
    assert passage in asked(plan(question))
