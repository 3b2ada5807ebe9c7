"""Days written in figures, weeks of the year, halves, runs to date, the marks around a range and
fixed holidays, planned on both accounts: each runs exactly its days, and what the words ran into
(a department after eight figures) is still its own filter."""

import pytest

from support.period_plans import ASK, accounts, plan, planned_or_asked
from support.read_plans import window

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import


def read(contract):
    """The days the plan's template runs, and the values it filters on besides the days."""
    template = contract["execution_ref"]["query_template"]
    filters = template["filters"]
    values = set()
    for row in filters:
        if row["operator"] in ("=", "in"):
            values |= set(row["value"]) if isinstance(row["value"], list) else {row["value"]}
    return window(template), values


# Each wording beside a sibling: the days it runs, and the values it filters on.
WORDS = [
    # a day in figures alone, and eight figures that run into a name
    ("12/3当天的销售额", ("2026-12-03", "2026-12-03"), set()),
    ("11.28那天的销量", ("2026-11-28", "2026-11-28"), set()),
    ("看一下20261210九部的销量", ("2026-12-10", "2026-12-10"), {"九部"}),
    ("20261201销售一部的销售额", ("2026-12-01", "2026-12-01"), {"销售一部"}),
    ("一号到昨天美国的销量", ("2026-12-01", "2026-12-29"), {"美国"}),
    ("20号到昨天的销售额", ("2026-12-20", "2026-12-29"), set()),
    ("units on 12/5", ("2026-12-05", "2026-12-05"), set()),
    # weeks of the year, halves, and runs to date
    ("2026年第51周的销售额", ("2026-12-14", "2026-12-20"), set()),
    ("今年第49周（W49）的销量", ("2026-11-30", "2026-12-06"), set()),
    ("H2的销量", ("2026-07-01", "2026-12-30"), set()),
    ("2025H1的销售额", ("2025-01-01", "2025-06-30"), set()),
    ("QTD的销量", ("2026-10-01", "2026-12-30"), set()),
    ("年初至今九部的销售额", ("2026-01-01", "2026-12-30"), {"九部"}),
    # counted from the opening of a period, or from a period, up to today
    ("月初开始算九部的销量", ("2026-12-01", "2026-12-30"), {"九部"}),
    ("本月初开始算的销量", ("2026-12-01", "2026-12-30"), set()),
    ("年初起算的销售额", ("2026-01-01", "2026-12-30"), set()),
    ("11月开始算美国的销售额", ("2026-11-01", "2026-12-30"), {"美国"}),
    # the marks around a range
    ("从12月1号到12月20号的销量", ("2026-12-01", "2026-12-20"), set()),
    ("从上周三开始的销售额", ("2026-12-23", "2026-12-30"), set()),
    ("截至上周五，这个月的销量", ("2026-12-01", "2026-12-25"), set()),
    ("今年，截止到上月底的销售额", ("2026-01-01", "2026-11-30"), set()),
    ("本月截至20号的销量", ("2026-12-01", "2026-12-20"), set()),
    ("本月12月10日以前美国的销量", ("2026-12-01", "2026-12-09"), {"美国"}),
    # a year and a month with a hyphen, and a quarter without 第
    ("2026-11九部的销售额", ("2026-11-01", "2026-11-30"), {"九部"}),
    ("四季度卖了多少", ("2026-10-01", "2026-12-30"), set()),
    ("1季度的销售额", ("2026-01-01", "2026-03-31"), set()),
    ("今年3季度美国的销量", ("2026-07-01", "2026-09-30"), {"美国"}),
    ("sales between 12/1 and 12/5", ("2026-12-01", "2026-12-05"), set()),
    # fixed holidays, counted from the running day
    ("国庆黄金周九部的销量", ("2026-10-01", "2026-10-07"), {"九部"}),
    ("国庆节前一天的销售额", ("2026-09-30", "2026-09-30"), set()),
    ("圣诞节那周的销量", ("2026-12-21", "2026-12-27"), set()),
    ("双十一那一周美国的销售额", ("2026-11-09", "2026-11-15"), {"美国"}),
    ("平安夜到元旦的销量", ("2026-12-24", "2026-12-30"), set()),
    # 元旦 alone, two days off on 30 December, asks which year: this year's is named
    ("今年元旦当天的销售额", ("2026-01-01", "2026-01-01"), set()),
]


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(("question", "days", "values"), WORDS)
def test_a_period_word_runs_its_days_and_leaves_the_names_beside_it(
    accounts, tmp_path, account, question, days, values
):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), False)
    assert read(contract) == (days, values)


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "named"),
    [
        ("2023年国庆假期的销量", "2023年国庆假期"),  # the days off move from year to year
        ("过年那周的销售额", "过年"),  # a season whose days move
        ("今年第50周（W48）的销量", "今年第50周"),  # two numbers for one week
        ("华为H1手机壳的销量", "H1"),  # a model's name, or the first half
        ("AirPods H2 的销售额", "H2"),
    ],
)
def test_a_holiday_or_week_that_does_not_settle_asks_naming_it(
    accounts, tmp_path, account, question, named
):
    view = planned_or_asked(plan(accounts, tmp_path, account, question), True)["model_view"]
    assert view["clarification_reason_codes"] == ["time_scope_confirmation"]
    assert named in view["time_scope_zh"] + "".join(view["pending_confirmations_zh"])


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(
    "question",
    ["订单号 20261215 的销售额", "售价 12.5 的销量", "1.5周的销量", "比例 3/2 的销售额"],
)
def test_figures_that_name_no_day_never_run_one(accounts, tmp_path, account, question):
    contract = plan(accounts, tmp_path, account, question)
    template = contract["execution_ref"].get("query_template")
    if template is not None:
        days, _ = read(contract)
        assert days[0] == "2026-12-01", days  # the default window, never days picked from them


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "days"),
    [
        # counted alone, these few days are the recent ones
        ("这三天的销量", ("2026-12-28", "2026-12-30")),
        ("这5天各渠道销售额", ("2026-12-26", "2026-12-30")),
        # right after a feast or a day they are its days again, which it alone does not tell:
        # asked, never set beside the recent days
        ("圣诞这三天的销量", ASK),
        ("清明这三天销售额", ASK),
        ("12月25日 这三天的销量", ASK),
    ],
)
def test_these_few_days_are_recent_unless_a_time_before_them_owns_them(
    accounts, tmp_path, account, question, days
):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), days is ASK)
    assert contract["execution_ref"]["time_scope"]["comparison_start"] is None
    if days is not ASK:
        assert read(contract)[0] == days
