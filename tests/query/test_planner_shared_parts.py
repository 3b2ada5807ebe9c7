"""A part of a period written after two periods joined (本月和上月前三天, 11月和10月上旬,
上周和上上周的周末) is a part of both, and the plan says so; a part of the first alone, or
none, leaves the other whole. Today is Wednesday 2026-12-30."""

import pytest

from support.accounts import plan_at as plan
from support.read_plans import asked, planned, window

__all__ = ["plan"]  # a fixture: pytest finds it here through the import


def compared(template):
    other = template["dataComparison"]
    return other["startDate"], other["endDate"]


@pytest.mark.parametrize(
    ("question", "days", "other", "part"),
    [
        (
            "本月和上月前三天各国家销量",
            ("2026-12-01", "2026-12-03"),
            ("2026-11-01", "2026-11-03"),
            "前三天",
        ),
        (
            "11月和10月上旬销售额",
            ("2026-11-01", "2026-11-10"),
            ("2026-10-01", "2026-10-10"),
            "上旬",
        ),
        ("10月和9月的月底销量", ("2026-10-22", "2026-10-31"), ("2026-09-21", "2026-09-30"), "月底"),
        (
            "上周和上上周的周末销量",
            ("2026-12-26", "2026-12-27"),
            ("2026-12-19", "2026-12-20"),
            "周末",
        ),
        (
            "上周和上上周周一的销售额",
            ("2026-12-21", "2026-12-21"),
            ("2026-12-14", "2026-12-14"),
            "周一",
        ),
        (
            "本月和上月的15号销量",
            ("2026-12-15", "2026-12-15"),
            ("2026-11-15", "2026-11-15"),
            "15号",
        ),
        (
            "本季度与上季度前两个月销售额",
            ("2026-10-01", "2026-11-30"),
            ("2026-07-01", "2026-08-31"),
            "前两个月",
        ),
        # a period of a year after two years joined: a whole year set against one month of
        # the next is no comparison staff mean
        ("去年和今年11月销量", ("2025-11-01", "2025-11-30"), ("2026-11-01", "2026-11-30"), "11月"),
        (
            "2025年和2026年的第一季度销售额",
            ("2025-01-01", "2025-03-31"),
            ("2026-01-01", "2026-03-31"),
            "第一季度",
        ),
        (
            "去年和今年双十一销量",
            ("2025-11-11", "2025-11-11"),
            ("2026-11-11", "2026-11-11"),
            "双十一",
        ),
    ],
)
def test_a_part_after_two_periods_joined_holds_for_both_and_is_told(
    plan, question, days, other, part
):
    contract = plan(question)
    template = planned(contract)
    assert (window(template), compared(template)) == (days, other)
    assert f"两期都按{part}读取" in contract["model_view"]["time_scope_zh"]


@pytest.mark.parametrize(
    ("question", "days", "other"),
    [
        ("去年和今年销量", ("2025-01-01", "2025-12-31"), ("2026-01-01", "2026-12-30")),
        ("本月和上月销量", ("2026-12-01", "2026-12-30"), ("2026-11-01", "2026-11-30")),
        # the part right after the first period is that period's own
        ("上月前三天和本月的销量", ("2026-11-01", "2026-11-03"), ("2026-12-01", "2026-12-30")),
    ],
)
def test_a_part_of_one_period_alone_leaves_the_other_whole(plan, question, days, other):
    template = planned(plan(question))
    assert (window(template), compared(template)) == (days, other)
    assert "两期都按" not in str(template)


def test_a_shared_part_still_to_come_in_the_first_period_asks_naming_it(plan):
    # this weekend is still to come on a Wednesday
    message = asked(plan("本周和上周的周末销量"))
    assert "「本周」周末" in message and "还没有到" in message, message
