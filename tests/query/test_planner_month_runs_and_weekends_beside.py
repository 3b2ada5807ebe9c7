"""Months written with their years and joined into a run (2026.10-2026.11), never a day read off
their digits; and a weekend beside the month that holds it, each period summed apart."""

import pytest

from support.accounts import plan_at as plan
from support.read_plans import asked, planned, told, window

__all__ = ["plan"]  # a fixture: pytest finds it here through the import


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("2026.10-2026.11销量", ("2026-10-01", "2026-11-30")),
        ("2026/10至2026/12各国家销量", ("2026-10-01", "2026-12-30")),
        ("2026.10到2026.11销量", ("2026-10-01", "2026-11-30")),  # 到 before a month is no bound
        ("2025.11-2026.2卖了多少", ("2025-11-01", "2026-02-28")),
        ("销量2026.9-2026.10", ("2026-09-01", "2026-10-31")),
        # dashed all through, the run is no channel SKU either
        ("2026-10-2026-11各国家销量", ("2026-10-01", "2026-11-30")),
        # a day written with its year and month stays that day
        ("2026.10-20销量", ("2026-10-20", "2026-10-20")),
        ("2026.12.1-2026.12.15销量", ("2026-12-01", "2026-12-15")),
    ],
)
def test_a_run_of_months_written_with_years_is_read_whole(plan, question, days):
    assert window(planned(plan(question))) == days


def test_a_run_with_a_day_after_it_asks_naming_what_was_not_read(plan):
    # 2026.10-2026.11.5 holds no 20 October: the day read, the rest named
    assert "2026.10-" in asked(plan("2026.10-2026.11.5销量"))


@pytest.mark.parametrize(
    ("question", "weekend"),
    [
        ("本月和上周末的销量", "上周末（2026-12-26 至 2026-12-27"),
        ("本月和上个周末的销售额", "2026-12-26 至 2026-12-27"),
        ("这个月和上周末分别卖了多少", "上周末（2026-12-26 至 2026-12-27"),
    ],
)
def test_a_weekend_inside_the_month_beside_it_is_summed_apart(plan, question, weekend):
    contract = plan(question)
    assert window(planned(contract)) == ("2026-12-01", "2026-12-30")
    said = told(contract)
    assert "用户问的是时间窗内的几个时段" in said and weekend in said


def test_days_counted_back_beside_the_month_still_ask(plan):
    assert asked(plan("本月和近7天的销量"))
