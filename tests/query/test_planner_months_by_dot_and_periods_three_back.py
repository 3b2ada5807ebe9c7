"""A year and a month written with a dot or before 月 (2026.11, 2026-11月), and the week, month or
quarter three back (上上上周, 上上上个月, 上上上季度): each is one period, while a number with a
dot beside a bound, a figure or a price stays a number. On the example account, whose business day
is Wednesday 30 December 2026."""

import pytest

from support.accounts import plan_today, today  # noqa: F401
from support.read_plans import asks, planned, window

NOVEMBER = ("2026-11-01", "2026-11-30")
SEPTEMBER = ("2026-09-01", "2026-09-30")
THIRD_WEEK_BACK = ("2026-12-07", "2026-12-13")
FIRST_QUARTER = ("2026-01-01", "2026-03-31")


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("2026.11销量", NOVEMBER),
        ("2026.11月的销售额", NOVEMBER),
        ("２０２６．１１月销量", NOVEMBER),
        ("2026-11月销量", NOVEMBER),
        ("2026/11月份日本的销售额", NOVEMBER),
        # 日本 after a blank is no day of the month
        ("2026.11 日本销量", NOVEMBER),
        ("2026-11 日本的销售额", NOVEMBER),
        ("上上上个月销量", SEPTEMBER),
        ("上上上月的销售额", SEPTEMBER),
        ("上上上周销量", THIRD_WEEK_BACK),
        ("上上上个星期九部的销售额", THIRD_WEEK_BACK),
        ("上上上季度销量", FIRST_QUARTER),
        ("上上上个季度日本的销售额", FIRST_QUARTER),
        # a number after a bound is no month, and the period is the one named
        ("上月销售额超过2026.12的ASIN", NOVEMBER),
        ("上月销售额在2026.12以上的ASIN", NOVEMBER),
        ("上月销售额≥2026.12的ASIN", NOVEMBER),
        ("上月销售额为2026.12的ASIN", NOVEMBER),
    ],
)
def test_the_period_is_the_one_written(tmp_path, question, days):
    assert window(planned(plan_today("example", question, tmp_path))) == days


def test_three_periods_listed_are_each_read(tmp_path):
    contract = plan_today("example", "上周、上上周和上上上周的销量", tmp_path)
    assert window(planned(contract)) == ("2026-12-07", "2026-12-27")
    assert "上上上周" in contract["model_view"]["time_scope_zh"]


@pytest.mark.parametrize(
    "question",
    [
        # a bound's number beside a figure or a price is never the month the rows are taken from
        "销售额2026.12以上的ASIN",
        "单价¥2026.12以下的ASIN",
        "销量2026.12左右的SKU",
    ],
)
def test_a_bound_written_with_a_dot_is_no_month(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert "2026年12月" not in contract["model_view"]["time_scope_zh"]
    assert contract["status"] == "clarify_required"


@pytest.mark.parametrize(
    "question", ["上上上上周销量", "上上上上季度的销售额", "2026.12元以上的ASIN上月销量"]
)
def test_what_is_no_period_read_still_asks(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert asks(contract)
