"""Days written by their dates set against the same days a week before, whether the week
boundary falls between them or not, and a single day set against the day a count of days, weeks
or months before it (一周前, 三天前): two periods, each its own total, with the date told."""

import datetime

import pytest

from support.accounts import plan_at
from support.read_plans import asked, compared, planned, window

__all__ = ["plan_at"]  # a fixture: pytest finds it here through the import

DAY = datetime.date(2026, 12, 31)


@pytest.mark.parametrize(
    ("question", "days", "before"),
    [
        # four days that run across a Monday, against those a week before
        (
            "11/27~11/30的销量和上周同期比",
            ("2026-11-27", "2026-11-30"),
            ("2026-11-20", "2026-11-23"),
        ),
        (
            "11/27-11/30销售额和前一周同期比",
            ("2026-11-27", "2026-11-30"),
            ("2026-11-20", "2026-11-23"),
        ),
        # days inside one week, and 前一周 said of them
        (
            "12/15-12/17销量比前一周同期涨了多少",
            ("2026-12-15", "2026-12-17"),
            ("2026-12-08", "2026-12-10"),
        ),
        (
            "12/15-12/17的销量和上周同期比",
            ("2026-12-15", "2026-12-17"),
            ("2026-12-08", "2026-12-10"),
        ),
        # a day against the day a count before it
        ("前天销量跟一周前比少了多少", ("2026-12-29", "2026-12-29"), ("2026-12-22", "2026-12-22")),
        ("昨天的销售额和三天前比", ("2026-12-30", "2026-12-30"), ("2026-12-27", "2026-12-27")),
        ("昨天九部销量和一个月前比", ("2026-12-30", "2026-12-30"), ("2026-11-30", "2026-11-30")),
        ("12月20日销量跟两周前比", ("2026-12-20", "2026-12-20"), ("2026-12-06", "2026-12-06")),
    ],
)
def test_days_are_set_against_the_same_days_before(plan_at, question, days, before):
    contract = plan_at(question, DAY)
    template = planned(contract)
    assert (window(template), compared(template)) == (days, before)


@pytest.mark.parametrize(
    "question",
    [
        # more than a week of days has no same days a week before that do not overlap
        "12/1-12/12的销量和上周同期比",
        # a count back from several days says nothing of which days
        "上周销量和一周前比",
    ],
)
def test_days_that_no_week_before_matches_still_ask(plan_at, question):
    assert asked(plan_at(question, DAY))


@pytest.mark.parametrize(
    ("question", "days", "before"),
    [
        # the 日 of a date before 前 is the date's, and 前 counts the days before it
        ("12月20日前三天的销量", ("2026-12-17", "2026-12-19"), None),
        ("12月1日前一天的销售额", ("2026-11-30", "2026-11-30"), None),
        (
            "12月25日前两天的销量跟去年比",
            ("2026-12-23", "2026-12-24"),
            ("2025-12-23", "2025-12-24"),
        ),
    ],
)
def test_a_date_before_its_days_before_is_not_a_count_back(plan_at, question, days, before):
    template = planned(plan_at(question, DAY))
    assert (window(template), compared(template)) == (days, before)
