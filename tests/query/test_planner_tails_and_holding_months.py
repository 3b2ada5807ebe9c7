"""Colloquial times: 尾巴 for a month's end (its last ten days, as 月底), and the month that holds
a festival or a day named before it (双十二那个月), as 那周 gives the week. On the example
account, on Wednesday 30 December 2026."""

import pytest

from support.accounts import plan_at as plan
from support.read_plans import asked, planned, window

__all__ = ["plan"]  # a fixture: pytest finds it here through the import


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("11月尾巴那几天销量", ("2026-11-21", "2026-11-30")),
        ("上个月月尾巴的销售额", ("2026-11-21", "2026-11-30")),
        ("10月尾巴上卖了多少件", ("2026-10-22", "2026-10-31")),
        ("上月尾巴各国家的销量", ("2026-11-21", "2026-11-30")),
        # the month that holds the day, whichever word ties them
        ("黑五那个月销量", ("2026-11-01", "2026-11-30")),
        ("双十一当月各渠道的销售额", ("2026-11-01", "2026-11-30")),
        ("2026年10月1日那个月的销量", ("2026-10-01", "2026-10-31")),
        # a month not over yet runs up to today
        ("双十二那个月销售额", ("2026-12-01", "2026-12-30")),
        # the week that holds it stays the week
        ("黑五那周销售额", ("2026-11-23", "2026-11-29")),
    ],
)
def test_a_colloquial_time_plans_its_days(plan, question, days):
    assert window(planned(plan(question))) == days


@pytest.mark.parametrize(
    ("question", "month"),
    [
        # not over yet: the days it has so far, and the label says how far
        ("双十二那个月销售额", "）那个月（2026年12月，截至2026-12-30）："),
        ("黑五当月销量", "）当月（2026年11月）："),
    ],
)
def test_the_month_holding_a_day_is_told_as_far_as_it_runs(plan, question, month):
    assert month in plan(question)["model_view"]["time_scope_zh"]


@pytest.mark.parametrize(
    ("question", "asked_about"),
    [
        # goods named 尾货 stay a thing of last month, never its end
        ("上月尾货销量", "尾货"),
        # a month's end with no month before it says nothing of which month
        ("月尾巴上销售额多少", "月尾"),
    ],
)
def test_words_that_name_no_part_of_a_month_still_ask(plan, question, asked_about):
    assert asked_about in asked(plan(question))
