"""Two days in a row joined by 和 or 加, set against last year: one span of both days against the
same days a year before, however the days are written."""

import datetime

import pytest

from support.accounts import plan_at
from support.read_plans import compared, planned, window

__all__ = ["plan_at"]  # a fixture: pytest finds it here through the import

DAY = datetime.date(2026, 12, 31)


@pytest.mark.parametrize(
    "question",
    [
        "平安夜加圣诞两天的销售额跟去年比",
        "平安夜和圣诞的销量和去年同期比",
        "12月24日和25日两天销量跟去年比怎么样",
        "12/24加12/25的销售额和去年比",
        # the later day first
        "圣诞加平安夜两天的销量和去年比",
    ],
)
def test_two_days_joined_are_one_span_against_the_year_before(plan_at, question):
    template = planned(plan_at(question, DAY))
    assert window(template) == ("2026-12-24", "2026-12-25")
    assert compared(template) == ("2025-12-24", "2025-12-25")


def test_days_apart_are_not_joined_into_one_span(plan_at):
    # the days between are none of the two asked: no span of them runs
    assert plan_at("12月20日和12月25日的销量跟去年比", DAY)["status"] == "clarify_required"
