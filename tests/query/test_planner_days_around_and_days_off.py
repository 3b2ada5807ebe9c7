"""Spans named from a day or a holiday, and the parts of one period set side by side, planned on
both accounts with today a Wednesday (30 December 2026): the days on both sides of a day, the days
off of a holiday from the year's schedule, the first and last days of a week, 过去的一周."""

from datetime import date

import pytest

from support import read_plans
from support.accounts import plan_at
from support.period_plans import ASK, accounts, plan, planned_or_asked

__all__ = ["accounts", "plan_at"]  # fixtures: pytest finds them here through the import


def window_and_label(contract):
    template = contract["execution_ref"]["query_template"]
    return read_plans.window(template), contract["model_view"]["time_scope_zh"]


# Each wording beside a sibling: the days it runs and what its window's name says, or ASK.
SPANS = [
    # the day between the days on both of its sides
    ("万圣节前后3天的销售额", ("2026-10-28", "2026-11-03"), "2026年万圣节（2026-10-31）前后3天"),
    ("黑五前后两天各渠道销量", ("2026-11-25", "2026-11-29"), "含当天"),
    ("双十一前后各两天的销量", ("2026-11-09", "2026-11-13"), "前后各两天"),
    ("11月15号左右3天的销售额", ("2026-11-12", "2026-11-18"), "2026-11-15左右3天"),
    ("感恩节前后一周的销量", ("2026-11-19", "2026-12-03"), "前后一周"),
    # some of the days are still to come: asked, never cut short
    ("圣诞前后一周的销量", ASK, None),
    ("12月28号前后3天的销售额", ASK, None),
    # the days of festivals named as one, with days on both sides
    (
        "黑五网一前后两天的销量",
        ("2026-11-25", "2026-12-02"),
        "2026年黑五网一（2026-11-27 至 2026-11-30）前后两天",
    ),
    ("国庆期间前后一天的销售额", ("2026-09-30", "2026-10-08"), "前后一天"),
    # the weekend of a festival: its Saturday and Sunday, told
    (
        "黑五周末各渠道销量",
        ("2026-11-28", "2026-11-29"),
        "2026年黑五周末（2026-11-28 至 2026-11-29",
    ),
    ("圣诞那个周末的销售额", ("2026-12-26", "2026-12-27"), "的周六、周日"),
    # Cyber Monday closes Black Friday's weekend; any other festival early in its week has a
    # weekend on either side of it, and asks
    ("网一周末的销量", ("2026-11-28", "2026-11-29"), "即2026年网一之前的周六、周日"),
    ("网一那个周末各国家销量", ("2026-11-28", "2026-11-29"), "2026年网一周末"),
    ("双十一周末的销量", ASK, None),
    ("去年国庆那个周末的销售额", ASK, None),
    # days on one side alone stay as they were
    ("双十一前三天的销量", ("2026-11-08", "2026-11-10"), "双十一前三天"),
    # the days off of a holiday, from the schedule of the last year it came in, said so
    (
        "元旦三天假期的销售额",
        ("2026-01-01", "2026-01-03"),
        "2026年元旦三天假期（按2026年的放假安排",
    ),
    ("元旦假期的销量", ("2026-01-01", "2026-01-03"), "共3天"),
    ("五一5天小长假的销量", ("2026-05-01", "2026-05-05"), "2026年五一5天小长假"),
    ("去年国庆假期的销售额", ("2025-10-01", "2025-10-08"), "共8天"),
    ("端午假期各国家的销量", ("2026-06-19", "2026-06-21"), "按2026年的放假安排"),
    ("春节假期的销量", ("2026-02-15", "2026-02-23"), "共9天"),
    ("国庆7天的销量", ("2026-10-01", "2026-10-07"), "按10月1日至7日计"),
    # a count of days that is not the schedule's, or a year whose schedule is not known, asks;
    # so does 期间, which may be a campaign around the holiday
    ("元旦五天假期的销售额", ASK, None),
    ("2022年五一假期的销量", ASK, None),
    ("春节期间的销量", ASK, None),
    # the first and last days of one week, each a period of its own
    ("上周前3天和后4天的销量对比", ("2026-12-21", "2026-12-27"), "上周前3天和上周后4天"),
    ("上周前两天和最后两天的销售额", ("2026-12-21", "2026-12-22"), None),
    # the last week, with 的 between its words
    ("过去的一周的销量", ("2026-12-24", "2026-12-30"), "过去的一周"),
    ("过去的两周各渠道销售额", ("2026-12-17", "2026-12-30"), "过去的两周"),
]


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(("question", "days", "said"), SPANS)
def test_a_span_named_from_a_day_or_a_holiday_runs_its_days(
    accounts, tmp_path, account, question, days, said
):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), days is ASK)
    if days is not ASK:
        ran, label = window_and_label(contract)
        assert ran == days
        assert said is None or said in label, label


@pytest.mark.parametrize(
    ("question", "why"),
    [
        ("圣诞前后一周的销量", "「圣诞前后一周」是 2026-12-18 至 2027-01-01，还没有过完"),
        ("元旦五天假期的销售额", "2026年元旦放假 2026-01-01 至 2026-01-03，共3天"),
        (
            "双十一周末的销量",
            "（2026-11-11）是周三，可能是它之前的周末 2026-11-07 至 2026-11-08，"
            "也可能是它所在那周的周末 2026-11-14 至 2026-11-15",
        ),
    ],
)
def test_a_span_that_cannot_run_says_why(accounts, tmp_path, question, why):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), True)
    assert why in " ".join(contract["model_view"]["clarification_messages_zh"])


def test_parts_of_a_week_apart_are_the_period_and_the_one_compared(accounts, tmp_path):
    contract = plan(accounts, tmp_path, "example", "上周前两天和最后两天的销售额")
    template = planned_or_asked(contract, False)["execution_ref"]["query_template"]
    assert read_plans.compared(template) == ("2026-12-26", "2026-12-27")


def test_the_parts_of_a_week_are_told_as_periods_of_their_own(accounts, tmp_path):
    contract = planned_or_asked(
        plan(accounts, tmp_path, "example", "上周前3天和后4天销量哪个多"), False
    )
    told = read_plans.told(contract)
    assert "上周前3天（2026-12-21 至 2026-12-23，3 天）" in told
    assert "上周后4天（2026-12-24 至 2026-12-27，4 天）" in told


def test_days_off_still_running_end_today_and_say_so(plan_at):
    contract = planned_or_asked(plan_at("国庆假期的销量", date(2026, 10, 3)), False)
    ran, label = window_and_label(contract)
    assert ran == ("2026-10-01", "2026-10-03")
    assert "2026-10-01 至 2026-10-07，共7天；截至今天 2026-10-03" in label, label
