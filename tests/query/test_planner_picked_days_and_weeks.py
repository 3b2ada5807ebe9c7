"""Days and weeks picked inside a period: each of one weekday (上个月每个周一), two weekdays of a
week left unnamed (周一和周二哪天多), days ranked by their fall from the day before, the week or
month ranked by its total, a share of the days bounded, weeks counted from Sunday in English, and
the golden week set against the week before. Today is Wednesday 2026-12-30."""

import re

import pytest

from support.accounts import plan_at as plan
from support.read_plans import compared, dimensions, planned, told, window

__all__ = ["plan"]  # a fixture: pytest finds it here through the import


def asked(contract):
    assert contract["status"] == "clarify_required"
    view = contract["model_view"]
    return " ".join(
        view.get("clarification_messages_zh", []) + view.get("pending_confirmations_zh", [])
    )


def picked_days(notes):
    """The single days that the note asks the answer to show apart, in order."""
    return re.findall(r"周[一二三四五六日]（(\d{4}-\d\d-\d\d) 至 \1，1 天）", notes)


@pytest.mark.parametrize(
    ("question", "bounds", "days"),
    [
        (
            "上个月每个周一的销量",
            ("2026-11-01", "2026-11-30"),
            ["2026-11-02", "2026-11-09", "2026-11-16", "2026-11-23", "2026-11-30"],
        ),
        (
            "12月的每个周五卖了多少",
            ("2026-12-01", "2026-12-30"),
            ["2026-12-04", "2026-12-11", "2026-12-18", "2026-12-25"],
        ),
        (
            "11月所有的周六销量",
            ("2026-11-01", "2026-11-30"),
            ["2026-11-07", "2026-11-14", "2026-11-21", "2026-11-28"],
        ),
        (
            "上个月每周一和周三的销售额",
            ("2026-11-01", "2026-11-30"),
            ["2026-11-02", "2026-11-04", "2026-11-09", "2026-11-11", "2026-11-16", "2026-11-18"]
            + ["2026-11-23", "2026-11-25", "2026-11-30"],
        ),
        (
            "上个月每逢周二的销量",
            ("2026-11-01", "2026-11-30"),
            ["2026-11-03", "2026-11-10", "2026-11-17", "2026-11-24"],
        ),
        (
            "上个月哪个周四销量最高",
            ("2026-11-01", "2026-11-30"),
            ["2026-11-05", "2026-11-12", "2026-11-19", "2026-11-26"],
        ),
    ],
)
def test_each_of_a_weekday_inside_a_period_is_a_day_of_its_own(plan, question, bounds, days):
    contract = plan(question)
    template = planned(contract)
    assert dimensions(template) == ["biz_date"]
    assert window(template) == bounds
    assert picked_days(told(contract)) == days


@pytest.mark.parametrize(
    "question", ["上个月每周销量", "上个月每周日均销量", "上个月每周三次以上出单的天数"]
)
def test_a_week_word_before_a_count_picks_no_weekday(plan, question):
    contract = plan(question)
    notes = told(contract) if contract["status"] == "planned" else asked(contract)
    assert not picked_days(notes)


@pytest.mark.parametrize("question", ["上个月每周三的销量", "上个月每周三的平均销量"])
def test_each_of_a_weekday_is_never_also_a_week(plan, question):
    contract = plan(question)
    notes = told(contract) if contract["status"] == "planned" else asked(contract)
    assert "须按 ISO 周" not in notes


@pytest.mark.parametrize(
    ("question", "days", "week"),
    [
        ("周一和周二哪天销量多", ["2026-12-28", "2026-12-29"], "本周"),
        ("周二跟周三比，哪天销售额高", ["2026-12-22", "2026-12-23"], "上周"),  # today is Wednesday
        ("周六和周日哪天卖得多", ["2026-12-26", "2026-12-27"], "上周"),
    ],
)
def test_weekdays_of_an_unnamed_week_are_those_of_the_last_week_they_are_all_over(
    plan, question, days, week
):
    contract = plan(question)
    template = planned(contract)
    assert window(template) == (days[0], days[-1])
    assert picked_days(told(contract)) == days
    assert f"{week}的" in contract["model_view"]["time_scope_zh"]
    assert "原文未写明哪一周" in contract["model_view"]["time_scope_zh"]


@pytest.mark.parametrize(
    ("question", "rank"),
    [("周二和周一哪天卖得多", "哪天卖得多"), ("星期四跟星期三比哪天销售额低", "哪天销售额低")],
)
def test_the_rank_quoted_of_unnamed_weekdays_leaves_their_days_out(plan, question, rank):
    assert f"所问的名次或比较（{rank}）" in told(plan(question))


def test_weekdays_of_a_named_week_are_still_two_periods(plan):
    template = planned(plan("上周一和上周二哪天销量多"))
    assert window(template) == ("2026-12-21", "2026-12-21")
    assert compared(template) == ("2026-12-22", "2026-12-22")


LAST_MONTH = ("2026-10-31", "2026-11-30")  # with the day before its first
ONE = "取变化排在最前的一天"


@pytest.mark.parametrize(
    ("question", "way", "taken", "bounds"),
    [
        ("上个月销量跌得最狠的一天", "（跌）", ONE, LAST_MONTH),
        ("上个月销量比前一天少得最多的一天", "（少）", ONE, LAST_MONTH),
        ("上个月哪天销量比前一天多得最多", "（多）", ONE, LAST_MONTH),
        ("上个月哪天销量环比前一天涨得最多", "（涨）", ONE, LAST_MONTH),
        ("上个月销售额比前一天减少最多的那天", "（减少）", ONE, LAST_MONTH),
        ("上个月销售额比前一天降得最多的两天", "（降）", "取变化排在最前的 2 天", LAST_MONTH),
        # the day asked after the rank, and the day before written ahead of it
        ("上个月销售额环比前一天降得最多的是哪天", "（降）", ONE, LAST_MONTH),
        ("上个月销量比前一天多得最多的一天是哪天", "（多）", ONE, LAST_MONTH),
        # a window that a change alone would set against the two weeks before
        ("近两周销量跌得最狠的那天", "（跌）", ONE, ("2026-12-16", "2026-12-30")),
    ],
)
def test_days_ranked_by_their_fall_are_each_set_against_the_day_before(
    plan, question, way, taken, bounds
):
    contract = plan(question)
    template = planned(contract)
    assert dimensions(template) == ["biz_date"]
    assert window(template) == bounds
    assert compared(template) is None
    assert not template.get("orderBy") and template["limit"] is None
    notes = told(contract)
    assert f"每天与前一天相比的变化{way}" in notes and taken in notes
    assert "比前一天少取减少最多的" in notes


@pytest.mark.parametrize("question", ["销量跌得最狠的一天", "销量比前一天少得最多的一天"])
def test_a_fall_from_the_day_before_with_no_time_asks_for_the_window_alone(plan, question):
    reason = asked(plan(question))
    assert "默认近30天" in reason
    assert "两个时段之间的变化" not in reason


@pytest.mark.parametrize(
    ("question", "grain"),
    [
        ("11月销量最高的一周", "须按 ISO 周（周一至周日）相加"),
        ("上个月卖得最差的那个星期", "须按 ISO 周（周一至周日）相加"),
        ("11月销量最高的一周是哪周", "须按 ISO 周（周一至周日）相加"),
        ("上个月销量最低的一周是哪几天", "须按 ISO 周（周一至周日）相加"),
        ("今年销售额最少的一个月", "须按自然月相加"),
    ],
)
def test_a_week_or_month_ranked_by_its_total_is_totalled_from_rows_by_day(plan, question, grain):
    contract = plan(question)
    template = planned(contract)
    assert dimensions(template) == ["biz_date"]
    assert not template.get("orderBy") and template["limit"] is None
    assert grain in told(contract)


def test_a_window_of_a_week_is_no_week_ranked(plan):
    template = planned(plan("最近一周销量最高的一天"))
    assert dimensions(template) == ["biz_date"]
    assert template["orderBy"] == [{"field": "units", "desc": True}]


@pytest.mark.parametrize(
    ("question", "bound"),
    [
        ("上个月有一半以上的天销量超过100吗", "一半以上"),
        ("上个月超过一半的日子销量超过100吗", "超过一半"),
        ("上个月销量超过100的天数在一半以上吗", "一半以上"),
    ],
)
def test_a_share_of_the_days_bounds_their_count_over_the_window(plan, question, bound):
    contract = plan(question)
    template = planned(contract)
    assert dimensions(template) == ["biz_date"]
    notes = told(contract)
    assert f"满足条件的天数是否{bound}" in notes
    assert "窗口共 30 天" in notes


@pytest.mark.parametrize(
    ("question", "weeks"),
    [
        ("按周汇总上个月的销量, weeks start on Sunday", "按周日至周六划分的周"),
        ("Sunday to Saturday weeks, 上个月每周销量", "按周日至周六划分的周"),
        ("weekly units last month, weeks run from Sunday to Saturday", "按周日至周六划分的周"),
        ("weekly units last month, Sunday-Saturday weeks", "按周日至周六划分的周"),  # no model code
        (
            "weekly sales last month with Monday as the first day of the week",
            "ISO 周（周一至周日）",
        ),
    ],
)
def test_weeks_counted_in_english_are_read(plan, question, weeks):
    contract = plan(question)
    planned(contract)
    assert weeks in told(contract)


@pytest.mark.parametrize(
    ("question", "passage"),
    [
        # a week named by its first day is no way of counting weeks, nor that day alone
        ("units for the week starting monday dec 21", "monday dec 21"),
        ("revenue for the week beginning Monday, December 21", "Monday, December 21"),
        # a weekday with no last, this or next names no day of its own
        ("monday sales by channel", "monday"),
        ("which day sold more, monday or tuesday", "monday or tuesday"),
    ],
)
def test_an_english_weekday_that_names_no_day_asks_about_the_time(plan, question, passage):
    contract = plan(question)
    assert contract["model_view"]["time_scope_zh"].startswith("待确认")
    assert f"时间“{passage}”" in asked(contract)


@pytest.mark.parametrize(
    "question",
    [
        "上周销量，weeks start on Sunday",
        # the week left unnamed is taken from Monday: a week from Sunday holds another Sunday
        "周六和周日哪天卖得多，周日为一周的开始",
    ],
)
def test_a_week_read_from_monday_beside_weeks_from_sunday_asks_which_days(plan, question):
    assert "以周日为一周的开始" in asked(plan(question))


def test_weekdays_of_an_unnamed_week_without_sunday_are_the_same_days_from_sunday(plan):
    template = planned(plan("周一和周二哪天销量多，weeks start on Sunday"))
    assert window(template) == ("2026-12-28", "2026-12-29")


@pytest.mark.parametrize(
    ("question", "against"),
    [
        ("国庆那7天的销量跟前一周比", ("2026-09-24", "2026-09-30")),
        ("十一这七天的销量", None),
    ],
)
def test_the_golden_week_is_its_seven_days(plan, question, against):
    template = planned(plan(question))
    assert window(template) == ("2026-10-01", "2026-10-07")
    assert compared(template) == against


@pytest.mark.parametrize(
    ("question", "metric", "days", "low_first"),
    [
        (
            "上个月哪几个周五销量超过100",
            "units",
            ["2026-11-06", "2026-11-13", "2026-11-20", "2026-11-27"],
            False,
        ),
        (
            "本月哪些周一销售额低于1万",
            "sales_amount",
            ["2026-12-07", "2026-12-14", "2026-12-21", "2026-12-28"],
            True,
        ),
    ],
)
def test_weekdays_picked_and_bounded_keep_those_days_that_meet_the_bound(
    plan, question, metric, days, low_first
):
    contract = plan(question)
    query = planned(contract)
    assert dimensions(query) == ["biz_date"]
    assert [item["field"] for item in query["metrics"]] == [metric]
    assert query["orderBy"] == [{"field": metric, "desc": not low_first}]
    notes = told(contract)
    assert picked_days(notes) == days
    assert "回答须只取满足该条件的行" in notes
