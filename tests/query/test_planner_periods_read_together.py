"""Periods that a question writes together and the planner must read together: a year written
before a list of days or months holds for each of them, a range written from its last day back is
the same days in order, a day after 截至 beside a same-period word is its period so far, a bare 比
between two periods plans on the amount sold, and rows by day of two periods say how they are
lined up. On the example account, on Wednesday 2026-12-30."""

import datetime
import json

import pytest

from kelvra.query.services.planner import time_scope
from support import accounts
from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asks, compared, planned, told, window


def plan(question, tmp_path):
    contract = plan_today("example", question, tmp_path)
    return contract, planned(contract)


def said(contract):
    """Every text of the contract, as one."""
    return json.dumps(contract, ensure_ascii=False)


@pytest.mark.parametrize(
    ("question", "days", "other", "years", "not_said"),
    [
        # named days, the second earlier in the calendar than the first
        (
            "去年黑五和双十一的销量哪个高",
            "2025-11-28",
            "2025-11-11",
            ("2025年黑五", "2025年双十一"),
            "2026年双十一",
        ),
        (
            "2025年圣诞节和双十二销售额对比",
            "2025-12-25",
            "2025-12-12",
            ("2025年圣诞节", "2025年双十二"),
            "2026年双十二",
        ),
        # months and days of the month
        (
            "去年11月和10月销量对比",
            "2025-11-01",
            "2025-10-01",
            ("2025年11月", "2025年10月"),
            "2026年10月",
        ),
        ("去年12月20日和12月3日的销售额", "2025-12-20", "2025-12-03", (), "2026-12-03"),
        # a period that runs on across the year's end is read in the year after
        (
            "去年圣诞节和元旦的销量",
            "2025-12-25",
            "2026-01-01",
            ("2025年圣诞节", "2026年元旦"),
            None,
        ),
        ("2025年12月和1月销量对比", "2025-12-01", "2026-01-01", ("2025年12月", "2026年1月"), None),
    ],
)
def test_a_year_before_a_list_holds_for_each(tmp_path, question, days, other, years, not_said):
    contract, template = plan(question, tmp_path)
    assert (window(template)[0], compared(template)[0]) == (days, other)
    text = said(contract)
    assert all(year in text for year in years)
    if not_said:
        assert not_said not in text


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("12月15日到11月1日的销量", ("2026-11-01", "2026-12-15")),
        ("11月30号到10月1号的销售额", ("2026-10-01", "2026-11-30")),
        ("12.10-11.20的销量", ("2026-11-20", "2026-12-10")),
        ("12月20日到12月2日的销量", ("2026-12-02", "2026-12-20")),
        ("2025年11月30日到10月1日的销量", ("2025-10-01", "2025-11-30")),
        ("去年12月15日到11月1日的销售额", ("2025-11-01", "2025-12-15")),
        ("12月到11月的销量", ("2026-11-01", "2026-12-30")),
        ("2026.12.10-2026.11.20的销量", ("2026-11-20", "2026-12-10")),
        # months, with the one year written on both or on the last
        ("2026年12月到2026年11月的销量", ("2026-11-01", "2026-12-30")),
        ("12月到2025年11月的销量", ("2025-11-01", "2025-12-31")),
    ],
)
def test_a_range_written_from_its_last_day_back_is_the_same_days_in_order(tmp_path, question, days):
    contract, template = plan(question, tmp_path)
    assert window(template) == days
    assert "按从早到晚" in contract["model_view"]["time_scope_zh"]


@pytest.mark.parametrize("question", ["2月29日到1月5日的销量", "2.29-1.5的销量"])
def test_a_range_back_from_29_february_in_a_year_without_one(tmp_path, monkeypatch, question):
    # on 10 January 2029 the range back lies in 2029, which has no 29 February: the days are
    # those of the last one, or the user is asked
    day = datetime.date(2029, 1, 10)
    monkeypatch.setattr(time_scope.clock, "_today", lambda: day)
    contract = accounts.plan("example", question, tmp_path, day)
    days = contract["execution_ref"]["time_scope"]
    assert contract["status"] == "clarify_required" or (days["start"], days["end"]) == (
        "2028-01-05",
        "2028-02-29",
    )


@pytest.mark.parametrize(
    "question", ["2026年12月15日到2025年11月1日的销量", "2026年3月到2025年1月的销量"]
)
def test_a_range_back_across_two_written_years_asks(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert "query_template" not in contract["execution_ref"]


@pytest.mark.parametrize(
    ("question", "days"),
    [
        # a range that runs on across the year's end keeps running, up to today
        ("12月1日到1月5日的销量", ("2026-12-01", "2026-12-30")),
        ("去年12月1日到1月5日的销量", ("2025-12-01", "2026-01-05")),
        ("11月到2月的销量", ("2026-11-01", "2026-12-30")),
    ],
)
def test_a_range_across_the_years_end_is_not_turned_round(tmp_path, question, days):
    contract, template = plan(question, tmp_path)
    assert window(template) == days
    assert "按从早到晚" not in contract["model_view"]["time_scope_zh"]


@pytest.mark.parametrize(
    ("question", "days", "other"),
    [
        ("截至昨天销量和去年同期比", ("2026-01-01", "2026-12-29"), ("2025-01-01", "2025-12-29")),
        (
            "截止到昨天的销售额跟上月同期相比",
            ("2026-12-01", "2026-12-29"),
            ("2026-11-01", "2026-11-29"),
        ),
        (
            "截至12月20日的销量和上月同期比",
            ("2026-12-01", "2026-12-20"),
            ("2026-11-01", "2026-11-20"),
        ),
        ("截至昨天销量和上周同期比", ("2026-12-28", "2026-12-29"), ("2026-12-21", "2026-12-22")),
    ],
)
def test_a_day_after_up_to_beside_a_same_period_is_that_period_so_far(
    tmp_path, question, days, other
):
    contract, template = plan(question, tmp_path)
    assert (window(template), compared(template)) == (days, other)
    assert "没有写从哪天起" in contract["model_view"]["time_scope_zh"]


def test_a_day_after_up_to_alone_still_asks_for_its_start(tmp_path):
    contract = plan_today("example", "截至昨天的销量", tmp_path)
    assert contract["status"] == "clarify_required"
    assert "没有说明从哪天开始" in asks(contract)


@pytest.mark.parametrize(
    ("question", "days", "other"),
    [
        ("这周比上周同期", ("2026-12-28", "2026-12-30"), ("2026-12-21", "2026-12-23")),
        ("到昨天为止这周比上周同期", ("2026-12-28", "2026-12-29"), ("2026-12-21", "2026-12-22")),
        ("到昨天为止本月和去年同期比", ("2026-12-01", "2026-12-29"), ("2025-12-01", "2025-12-29")),
        ("本月和上月比呢", ("2026-12-01", "2026-12-30"), ("2026-11-01", "2026-11-30")),
        ("12月比11月", ("2026-12-01", "2026-12-30"), ("2026-11-01", "2026-11-30")),
        ("12月份比11月份", ("2026-12-01", "2026-12-30"), ("2026-11-01", "2026-11-30")),
        ("25号比24号", ("2026-12-25", "2026-12-25"), ("2026-12-24", "2026-12-24")),
        ("第四季度比第三季度", ("2026-10-01", "2026-12-30"), ("2026-07-01", "2026-09-30")),
        # named days are periods on either side of 比
        ("双十一比双十二", ("2026-11-11", "2026-11-11"), ("2026-12-12", "2026-12-12")),
        ("国庆比中秋", ("2026-10-01", "2026-10-01"), ("2026-09-25", "2026-09-25")),
        ("黑五比网一", ("2026-11-27", "2026-11-27"), ("2026-11-30", "2026-11-30")),
    ],
)
def test_a_bare_comparison_of_periods_plans_on_the_amount_sold(tmp_path, question, days, other):
    contract, template = plan(question, tmp_path)
    assert (window(template), compared(template)) == (days, other)
    assert [metric["field"] for metric in template["metrics"]] == ["sales_amount"]
    assert "「比」未写明指标，按销售额比较" in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        "这周比上周同期 订单",  # a quantity that no figure of the account names
        "上月性价比最高的asin",  # 比 of another word sets no periods apart
        "12月比例",
        "1号仓比2号仓",
        "双十一比双十二 利润",
        "国庆比中秋的订单",
    ],
)
def test_a_comparison_that_names_no_figure_of_the_account_still_asks(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert "「比」未写明指标" not in said(contract)


@pytest.mark.parametrize(
    ("question", "counted"),
    [
        ("12月比11月多了几个SKU", "问的是有多少个SKU"),
        ("上月和前月相比少了多少个ASIN", "问的是有多少个ASIN"),
        ("本周vs上周多出几个国家", "问的是有多少个国家"),
        ("双十一比双十二多了几个ASIN", "问的是有多少个ASIN"),
    ],
)
def test_a_change_in_how_many_members_there_are_takes_no_figure(tmp_path, question, counted):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert counted in asks(contract)
    assert "未写明指标" not in said(contract)


@pytest.mark.parametrize(
    "question",
    [
        "12月比11月涨了几个点",  # points of a change, not members
        "12月比11月多了几个美金",
        "上月环比涨得最多的几个ASIN",  # some of the members, not their number
    ],
)
def test_a_count_that_is_no_number_of_members_keeps_the_amount_sold(tmp_path, question):
    contract, template = plan(question, tmp_path)
    assert [metric["field"] for metric in template["metrics"]] == ["sales_amount"]


@pytest.mark.parametrize(
    ("question", "pairs", "beyond"),
    [
        (
            "11月和10月比哪天涨得最多",
            ("2026-11-01 对 2026-10-01", "2026-11-02 对 2026-10-02"),
            "对比期多出的 2026-10-31 没有本期的日子与之对应，不在结果中",
        ),
        ("本周和上周比哪天跌得最多", ("2026-12-28 对 2026-12-21",), None),
        # a change of each day, with no rank
        (
            "11月比10月每天的销量变化",
            ("2026-11-01 对 2026-10-01",),
            "对比期多出的 2026-10-31 没有本期的日子与之对应",
        ),
        # the period asked about is the longer: its last day has nothing beside it
        (
            "10月和9月每天的销量对比",
            ("2026-10-01 对 2026-09-01",),
            "本期多出的 2026-10-31 没有对比期的日子与之对应，这些行的对比期数值为空",
        ),
    ],
)
def test_changes_of_days_say_how_the_days_are_lined_up(tmp_path, question, pairs, beyond):
    contract, _ = plan(question, tmp_path)
    text = told(contract)
    assert all(pair in text for pair in pairs)
    assert "不是每天比前一天的变化" in text
    assert ("多出的" in text) == bool(beyond)
    if beyond:
        assert beyond in text


@pytest.mark.parametrize(
    "question",
    [
        "11月和10月各国家销量对比",  # rows by country, not by day
        "昨天和前天比哪个ASIN涨得最多",  # one day against one day
    ],
)
def test_rows_not_by_day_line_up_no_days(tmp_path, question):
    contract, _ = plan(question, tmp_path)
    assert contract["status"] == "planned"
    assert "按日期逐行对齐" not in told(contract)
