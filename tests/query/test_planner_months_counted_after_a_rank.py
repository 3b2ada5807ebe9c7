"""A month written after a rank word beside a half or a quarter that does not hold it counts the
period's months ranked (下半年…最高的3月: the first three); one inside it, or one that no count
of the period's months can be, stays that month."""

import pytest

from support.accounts import plan_at as plan
from support.read_plans import planned, told, window

__all__ = ["plan"]  # a fixture: pytest finds it here through the import


@pytest.mark.parametrize(
    ("question", "days", "count"),
    [
        ("下半年销量最高的3月", ("2026-07-01", "2026-12-30"), 3),
        ("今年下半年卖得最差的2月的销量", ("2026-07-01", "2026-12-30"), 2),
        ("第四季度销量最高的2月", ("2026-10-01", "2026-12-30"), 2),
        ("第三季度销量最低的1月", ("2026-07-01", "2026-09-30"), 1),  # its lowest month
        ("去年三季度销售额最低的两月", ("2025-07-01", "2025-09-30"), 2),  # 两 counts as before
    ],
)
def test_a_month_outside_the_period_counts_its_months(plan, question, days, count):
    contract = plan(question)
    assert window(planned(contract)) == days
    said = told(contract)
    assert "须先按月汇总后再比较" in said
    if count > 1:
        assert f"排在最前的 {count} 个月" in said or f"排在最后的 {count} 个月" in said
    if "两" not in question:
        assert f"的 {count} 个月，不是" in said


@pytest.mark.parametrize(
    ("question", "days"),
    [
        # inside the period, or past any count of its months: the month itself, told so
        ("上半年销量最高的3月", ("2026-03-01", "2026-03-31")),
        ("第一季度销量最低的2月", ("2026-02-01", "2026-02-28")),
        ("第四季度销量最高的11月", ("2026-11-01", "2026-11-30")),
    ],
)
def test_a_month_inside_the_period_or_past_its_count_is_that_month(plan, question, days):
    contract = plan(question)
    assert window(planned(contract)) == days
    assert "这一个时段本身" in told(contract)
