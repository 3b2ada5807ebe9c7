"""Months written as bare numbers, days compared across a stroke, a dot or a bare day number, and
a member picked in one period and placed in another."""

import pytest

from support import read_plans
from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.parsing import WEDNESDAY, parse
from support.read_plans import planned, rows_shape, told


@pytest.fixture
def plan(tmp_path):
    return lambda question: plan_today("example", question, tmp_path)


def days(template):
    return *read_plans.window(template), read_plans.compared(template)


@pytest.mark.parametrize(
    ("question", "window", "other"),
    [
        ("10 11 12三个月哪个月销量最好", ("2026-10-01", "2026-12-30"), None),
        ("10、11、12月每个月的销售额", ("2026-10-01", "2026-12-30"), None),
        ("九月,十月,十一月份哪个月卖得多", ("2026-09-01", "2026-11-30"), None),
        # two months are compared, as 8月和9月 are
        ("8 9两个月销量对比", ("2026-08-01", "2026-08-31"), ("2026-09-01", "2026-09-30")),
        ("10、11月销售额", ("2026-10-01", "2026-10-31"), ("2026-11-01", "2026-11-30")),
    ],
)
def test_bare_month_numbers_closed_by_a_month_word_are_months(question, window, other):
    scope = parse(question, WEDNESDAY)
    assert (scope["start"], scope["end"]) == window
    compared = scope["comparison"]
    assert (compared["start"], compared["end"]) == other if other else compared is None


@pytest.mark.parametrize(
    "question",
    [
        "10 11 12两个月哪个月最好",  # two months do not count three numbers
        "10 12 11月哪个月最好",  # numbers that do not rise
        "10 12月哪个月最好",  # blanks alone between months that do not follow each other
        "卖了10 11 12个月的SKU",  # a count of months, not months
    ],
)
def test_bare_numbers_that_need_not_be_months_are_not_read_as_the_list(question):
    scope = parse(question, WEDNESDAY)
    assert (scope["start"], scope["end"]) != ("2026-10-01", "2026-12-30")


def test_a_month_list_by_number_plans_rows_by_day_to_add_up_by_month(plan):
    contract = plan("10 11 12三个月哪个月销售额最高")
    template = planned(contract)
    assert days(template) == ("2026-10-01", "2026-12-30", None)
    assert rows_shape(template)[:4] == (["biz_date"], ["sales_amount"], [], None)
    assert "按自然月相加" in told(contract)
    assert "2026-12（30/31 天）" in told(contract)


@pytest.mark.parametrize(
    ("question", "window", "other"),
    [
        ("12/29对比12/22每个asin销售额涨跌幅", "2026-12-29", "2026-12-22"),
        ("12.29 vs 12.22各asin销售额", "2026-12-29", "2026-12-22"),
        ("12/29比12/22多卖了多少", "2026-12-29", "2026-12-22"),
        ("12/28 相比 12/21 销量", "2026-12-28", "2026-12-21"),
        ("12月29号和22号比销量", "2026-12-29", "2026-12-22"),
        ("11月1日跟15日比销售额", "2026-11-01", "2026-11-15"),
        ("2025年12月29号和22号的销量", "2025-12-29", "2025-12-22"),
        ("sales by asin 12/29 vs 12/22", "2026-12-29", "2026-12-22"),
        ("12/29和22号比", "2026-12-29", "2026-12-22"),
    ],
)
def test_two_days_compared_are_the_day_and_the_day_compared(question, window, other):
    scope = parse(question, WEDNESDAY)
    assert (scope["start"], scope["end"]) == (window, window)
    assert (scope["comparison"]["start"], scope["comparison"]["end"]) == (other, other)


@pytest.mark.parametrize(
    "question", ["占比1/3的asin", "占比 1/3的asin", "比例 3/2", "一对3/4袖", "价格12.5和3号"]
)
def test_figures_that_are_no_day_name_no_day_beside_them(question):
    scope = parse(question, WEDNESDAY)
    assert scope["is_default"]
    assert scope["comparison"] is None


def test_a_stock_level_on_two_days_is_two_snapshots(plan):
    contract = plan("12.29和12.22的可售库存对比")
    template = planned(contract)
    assert days(template) == ("2026-12-29", "2026-12-29", ("2026-12-22", "2026-12-22"))
    assert [metric.get("aggregation") for metric in template["metrics"]] == [None]


@pytest.mark.parametrize(
    ("question", "field", "figure", "window", "other"),
    [
        (
            "上个月销售额no.1的asin 这个月排第几了",
            "asin",
            "sales_amount",
            ("2026-12-01", "2026-12-30"),
            ("2026-11-01", "2026-11-30"),
        ),
        (
            "上月销售额第一的asin 这个月排第几",
            "asin",
            "sales_amount",
            ("2026-12-01", "2026-12-30"),
            ("2026-11-01", "2026-11-30"),
        ),
        (
            "上周销量最高的sku 本周排名多少",
            "qm_sku",
            "units",
            ("2026-12-28", "2026-12-30"),
            ("2026-12-21", "2026-12-27"),
        ),
        (
            "上个月销量垫底的国家 这个月第几名",
            "country_name",
            "units",
            ("2026-12-01", "2026-12-30"),
            ("2026-11-01", "2026-11-30"),
        ),
        # the period after the field word names no department
        (
            "上月销售额第一的部门本月排第几",
            "dept_name",
            "sales_amount",
            ("2026-12-01", "2026-12-30"),
            ("2026-11-01", "2026-11-30"),
        ),
    ],
)
def test_a_member_picked_in_one_period_is_placed_in_the_other(
    plan, question, field, figure, window, other
):
    contract = plan(question)
    template = planned(contract)
    # every row of both periods, neither sorted by the later one nor cut to its first row
    assert rows_shape(template)[:4] == ([field], [figure], [], None)
    assert days(template) == (*window, other)
    text = told(contract)
    assert "先按对比期的数值" in text
    assert "不得把本期排在第一的行当作答案" in text
    assert "排在最前的一行" not in text


def test_the_member_picked_from_the_bottom_is_found_from_the_lowest(plan):
    text = told(plan("上个月销量垫底的国家 这个月第几名"))
    assert "按对比期的数值从低到高" in text


@pytest.mark.parametrize(
    ("question", "picked"),
    [
        ("上个月销量最高的3个sku 这个月排第几", "最高的3个"),
        ("上月销量第2到第3名的国家 本月排名多少", "第2到第3名"),
        ("上月销售额第一的asin这个月排名怎么样", "第一"),
    ],
)
def test_the_members_picked_are_quoted_with_their_count(plan, question, picked):
    contract = plan(question)
    assert rows_shape(planned(contract))[2:4] == ([], None)
    assert f"取{picked}的" in told(contract)


def test_stock_levels_picked_and_placed_are_each_periods_last_day(plan):
    contract = plan("上周可售库存最多的asin 这周排第几")
    template = planned(contract)
    assert rows_shape(template)[:4] == (["asin"], ["sellable_qty"], [], None)
    assert "按各自最后一天的库存排" in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        "上个月 这个月",  # two periods with nothing between them
        "上月销售额 这个月排第几",  # no member is picked in the first period
        "这个月销售额第一的asin 上个月排第几",  # the later period picks: not read as the earlier
    ],
)
def test_two_periods_without_a_pick_and_a_place_still_ask(plan, question):
    contract = plan(question)
    assert contract["status"] == "clarify_required"
    assert "query_template" not in contract["execution_ref"]


def test_a_filter_beside_a_picked_member_is_told_to_hold_in_both_periods(plan):
    # the template filters both periods alike, so the member picked is the first within the filter
    text = told(plan("上个月销售额第一的asin 这个月在美国站排第几"))
    assert "条件对两期都生效" in text and "不得说成是全部ASIN中的第一" in text
