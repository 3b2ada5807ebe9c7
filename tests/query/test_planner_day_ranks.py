"""Days ranked beyond their own figure: by the change from the day before (哪天涨得最多), inside the
period picked with them (哪半个月哪天最高), counted (哪两天最拉胯), and the lowest ones of a window
that runs to today, which is not over."""

import pytest

from support.accounts import plan_at as plan
from support.read_plans import dimensions, planned, told, window

__all__ = ["plan"]  # a fixture: pytest finds it here through the import


def order_of(template):
    return [(item["field"], item["desc"]) for item in template.get("orderBy") or []]


def asked(contract):
    return " ".join(contract["model_view"]["clarification_messages_zh"])


@pytest.mark.parametrize(
    ("question", "days", "first"),
    [
        ("上个月哪天涨得最多", ("2026-10-31", "2026-11-30"), "2026-11-01"),
        ("上个月哪天跌得最狠", ("2026-10-31", "2026-11-30"), "2026-11-01"),
        ("上个月哪天销量变化最大", ("2026-10-31", "2026-11-30"), "2026-11-01"),
        ("上周哪天销售额波动最大", ("2026-12-20", "2026-12-27"), "2026-12-21"),
        # the day before, said in so many words, is each day's own and no period of the window
        ("上个月哪天比前一天涨得最多", ("2026-10-31", "2026-11-30"), "2026-11-01"),
        ("上周哪天跟前一天比跌得最多", ("2026-12-20", "2026-12-27"), "2026-12-21"),
        (
            "上个月哪三天涨得最多",
            ("2026-10-31", "2026-11-30"),
            "2026-11-01",
        ),  # not the month before
        # the days counted after the superlative: no month before either
        ("上个月销量涨得最多的一天", ("2026-10-31", "2026-11-30"), "2026-11-01"),
        ("上周销售额跌得最多的那一天", ("2026-12-20", "2026-12-27"), "2026-12-21"),
    ],
)
def test_a_day_ranked_by_its_change_comes_with_the_day_before(plan, question, days, first):
    contract = plan(question)
    template = planned(contract)
    assert dimensions(template) == ["biz_date"]
    assert window(template) == days
    # The highest day is no answer: every day comes back, for the answer to take the differences.
    assert template["limit"] is None and not template.get("orderBy")
    notes = told(contract)
    assert "以当天的数值减前一天的数值得出变化" in notes
    assert f"{days[0]} 只作为 {first} 的前一天返回" in notes
    assert "回答须取第一行" not in notes


@pytest.mark.parametrize(
    "question",
    [
        # 周末 keeps the days apart: a change from each day before over the whole month drops it.
        "上个月周末哪天涨得最多",
        # so does a bound on the days, which no note of every day's change would keep
        "上个月销量超过100的日子里哪天涨得最多",
        "上个月销售额低于5000的日子哪天跌得最多",
    ],
)
def test_a_change_of_days_kept_to_some_days_is_not_read_over_every_day(plan, question):
    assert plan(question)["status"] != "planned"


@pytest.mark.parametrize(
    ("question", "taken"),
    [
        ("上个月哪三天涨得最多", "取变化排在最前的 3 天"),
        ("上个月哪几天跌得最多", "取变化排在最前的几天"),
        ("上个月销量变化最大的三天", "取变化排在最前的 3 天"),
    ],
)
def test_days_ranked_by_their_change_keep_how_many_were_asked(plan, question, taken):
    assert taken in told(plan(question))


@pytest.mark.parametrize(
    ("question", "days", "other"),
    [
        # 环比 names the month before; its days are set beside this month's, not the day before.
        ("上个月每天环比哪天涨得最多", ("2026-11-01", "2026-11-30"), "2026-10-01"),
        # a day named, against its day before: one day each, as before
        ("上周五销量比前一天多吗", ("2026-12-25", "2026-12-25"), "2026-12-24"),
    ],
)
def test_a_change_against_a_period_named_keeps_that_period(plan, question, days, other):
    template = planned(plan(question))
    assert window(template) == days
    assert template["dataComparison"]["startDate"] == other


WEEKS = "须按 ISO 周（周一至周日）相加"


@pytest.mark.parametrize(
    ("question", "periods", "picked"),
    [
        # a period and its day at once: the period first, then its day, both told
        (
            "上个月哪半个月哪天销量最高",
            "上半月 2026-11-01 至 2026-11-15（15 天）",
            "再在该半个月的日子里",
        ),
        ("上个月哪周哪天销量最高", WEEKS, "再在该周的日子里逐日比较"),
        ("上个月哪个星期哪天卖得最好", WEEKS, "再在该周的日子里逐日比较"),
        ("上季度哪个月哪天销售额最高", "须按自然月相加", "不得只报其中一个"),
        # several periods of one end: the leading totals, never the first alone
        ("上个月哪几周销量最高", WEEKS, "排在最前的几个周（哪几、最高）"),
        ("上个月哪些周卖得最差", WEEKS, "排在最前的几个周（哪些、最差）"),
        ("上季度哪几个月销售额最高", "须按自然月相加", "排在最前的几个月（哪几个、最高）"),
        (
            "上个月哪几个周末销量最高",
            "周末（2026-11-07 至 2026-11-08，2 天）",
            "排在最前的几个时段",
        ),
        # days counted in the period picked: that many of its days, not the period's total alone
        ("上个月哪周哪三天销量最高", WEEKS, "再在该周的日子里逐日比较，取最高的 3 天作答"),
        ("本月哪周哪两天销量最低", WEEKS, "再在该周的日子里逐日比较，取最低的 2 天作答"),
        ("上个月哪半个月哪几天销量最低", "下半月 2026-11-16", "取最低的几天（哪几天"),
        ("上个月哪周销量最高的一天", WEEKS, "再在该周的日子里逐日比较，取最高的一天作答"),
        # each period's own day: no total is ranked
        ("上个月每周哪天销量最高", WEEKS, "原文问的是每个周里最高的日子，不是各周的合计"),
        ("上个月每周销量最高的两天", WEEKS, "分别取最高的 2 天作答"),
        ("上季度每个月哪天销售额最高", "须按自然月相加", "每个月里最高的日子，不是各月的合计"),
    ],
)
def test_periods_picked_are_totalled_from_rows_by_day_uncut(plan, question, periods, picked):
    contract = plan(question)
    template = planned(contract)
    assert dimensions(template) == ["biz_date"]
    # The window's top day would stand for the period asked, or for all of several.
    assert template["limit"] is None and not template.get("orderBy")
    notes = told(contract)
    assert periods in notes
    assert picked in notes


def test_halves_and_their_day_across_two_months_are_asked(plan):
    contract = plan("最近两个月哪半个月哪天销量最高")
    assert contract["status"] != "planned"
    assert "不在同一个自然月内" in asked(contract)


@pytest.mark.parametrize(
    ("question", "figure", "rows", "desc"),
    [
        ("12月哪两天卖得最拉胯", "units", 2, False),
        ("12月哪三天销量最高", "units", 3, True),
        ("12月最差的两天", "sales_amount", 2, False),  # no figure named
        ("12月销量最少的两天是哪两天", "units", 2, False),
        ("本月最惨的三天", "sales_amount", 3, False),
        ("上个月哪两天销售额最低", "sales_amount", 2, False),
    ],
)
def test_days_counted_beside_their_rank_are_that_many_days(plan, question, figure, rows, desc):
    contract = plan(question)
    template = planned(contract)
    assert dimensions(template) == ["biz_date"]
    assert order_of(template) == [(figure, desc)]
    assert template["limit"] == rows


@pytest.mark.parametrize(
    ("question", "days", "left_out"),
    [
        ("12月哪两天卖得最拉胯", ("2026-12-01", "2026-12-29"), True),
        ("本月哪天销量最低", ("2026-12-01", "2026-12-29"), True),
        ("本月哪几天销售额最差", ("2026-12-01", "2026-12-29"), True),
        ("本月哪天销量最高", ("2026-12-01", "2026-12-30"), False),  # a part day ranks low, not high
        ("上个月哪天销量最低", ("2026-11-01", "2026-11-30"), False),
    ],
)
def test_the_lowest_days_are_ranked_up_to_yesterday(plan, question, days, left_out):
    contract = plan(question)
    assert window(planned(contract)) == days
    assert ("按最低排名日子时不计今天 2026-12-30" in told(contract)) is left_out


@pytest.mark.parametrize(
    ("question", "figure", "note"),
    [
        ("本月哪天最好", "sales_amount", "「哪天最好」未写明指标，按销售额排名"),
        ("上个月哪一天最好", "sales_amount", "「哪一天最好」未写明指标，按销售额排名"),
        ("上周哪天最好卖", "units", "「最好卖」按销量排名"),  # a selling word of its own
    ],
)
def test_the_best_day_with_no_figure_is_ranked_on_the_figure_told(plan, question, figure, note):
    contract = plan(question)
    template = planned(contract)
    assert dimensions(template) == ["biz_date"]
    assert order_of(template) == [(figure, True)]
    assert note in told(contract)


@pytest.mark.parametrize("question", ["上周末哪天多", "上个月哪周高"])
def test_days_compared_with_no_figure_ask_only_for_the_figure(plan, question):
    contract = plan(question)
    assert contract["status"] != "planned"
    message = asked(contract)
    assert "请写明要查其中哪一个" in message
    # The days or weeks are the rows ranked: no dimension is asked for.
    assert "按哪个维度排名" not in message


@pytest.mark.parametrize(
    "question",
    ["上个月哪天涨得最多，一共卖了多少", "本月哪天销量跌得最多", "上周哪天销售额波动最大"],
)
def test_the_day_before_the_window_counts_in_no_total(plan, question):
    # 一共卖了多少 sums the rows: the extra day fetched for the first change is not one of them.
    assert "也不得计入任何合计、平均或天数" in told(plan(question))


@pytest.mark.parametrize("question", ["上个月哪周销量最高", "上个月每周销量"])
def test_weeks_asked_without_a_day_are_still_weeks(plan, question):
    notes = told(plan(question))
    assert "逐日比较" not in notes and "每个周里" not in notes
