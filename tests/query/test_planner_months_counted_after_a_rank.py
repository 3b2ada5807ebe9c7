"""A month written after a rank word beside a half or a quarter that does not hold it counts the
period's months ranked (下半年…最高的3月: the first three); one inside it, or one that no count
of the period's months can be, stays that month."""

from types import SimpleNamespace

import pytest

from kelvra.query.services.planner import corvane, time_scope
from support.accounts import plan_at as plan
from support.read_plans import compared, planned, told, window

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
        # outside the window, but the month compared with it
        ("上个月和销量最高的3月比", ("2026-11-01", "2026-11-30")),
    ],
)
def test_a_month_inside_the_period_or_past_its_count_is_that_month(plan, question, days):
    contract = plan(question)
    assert window(planned(contract)) == days
    assert "这一个时段本身" in told(contract)


def test_the_month_compared_after_a_rank_is_that_month(plan):
    template = planned(plan("上个月的销量和销量最高的3月比"))
    assert compared(template) == ("2026-03-01", "2026-03-31")


@pytest.mark.parametrize(
    ("question", "days", "said"),
    [
        (
            "下半年各部门销量最高的3月",
            ("2026-07-01", "2026-12-30"),
            "「3月」不在「2026年下半年」（2026-07-01 至 2026-12-30）之内，读作其中最高的 3 个月",
        ),
        ("上半年销量最高的3月", ("2026-03-01", "2026-03-31"), "这一个时段本身"),
        ("12月第二周销量", ("2026-12-07", "2026-12-13"), ""),
    ],
)
def test_a_time_parser_that_offers_the_window_alone_is_read_alike(
    plan, monkeypatch, question, days, said
):
    """The planner asks the time parser for the window and the negated passages only, and plans
    alike where the window tells no reading of its own."""

    def parse(query):
        scope = time_scope.parse(query)
        if scope:
            scope.pop("window_reading_zh", None)
        return scope

    parser = SimpleNamespace(parse=parse, negated_spans=time_scope.negated_spans)
    monkeypatch.setattr(corvane, "time_scope", parser)
    contract = plan(question)
    assert window(planned(contract)) == days
    assert said in told(contract)
