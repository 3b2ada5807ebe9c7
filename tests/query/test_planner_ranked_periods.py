"""Weeks, months and quarters ranked by their totals inside a longer period, one or the first few
of them, and the period asked back after the rank (是几月, 哪个月, 第几季度): rows by day, told
how to total and rank them. Today is Wednesday 2026-12-30."""

import pytest

from support.accounts import plan_at as plan
from support.read_plans import dimensions, planned, told, window

__all__ = ["plan"]  # a fixture: pytest finds it here through the import

WEEKS, MONTHS, QUARTERS = "须按 ISO 周（周一至周日）相加", "须按自然月相加", "须按自然季度"


@pytest.mark.parametrize(
    ("question", "days", "grain", "ranked"),
    [
        ("今年销售额最高的一个季度", ("2026-01-01", "2026-12-30"), QUARTERS, None),
        ("下半年卖得最差的那个季度", ("2026-07-01", "2026-12-30"), QUARTERS, None),
        ("今年销量最高的季度是第几季度", ("2026-01-01", "2026-12-30"), QUARTERS, None),
        ("今年销量最高的那个月是几月", ("2026-01-01", "2026-12-30"), MONTHS, None),
        ("今年销量最好的月份是哪个月", ("2026-01-01", "2026-12-30"), MONTHS, None),
        ("11月销量最高的两周", ("2026-11-01", "2026-11-30"), WEEKS, "排名前 2 的周"),
        ("下半年销量最低的3个星期", ("2026-07-01", "2026-12-30"), WEEKS, "排名前 3 的周"),
        ("今年销售额最少的两个月", ("2026-01-01", "2026-12-30"), MONTHS, "排名前 2 的月"),
        ("上半年销量最差的两个月分别是几月", ("2026-01-01", "2026-06-30"), MONTHS, "排名前 2 的月"),
        ("今年销售额最高的十二个月", ("2026-01-01", "2026-12-30"), MONTHS, "排名前 12 的月"),
        ("今年销量最多的2个季度", ("2026-01-01", "2026-12-30"), QUARTERS, "排名前 2 的季度"),
        ("今年销量最低的1个月", ("2026-01-01", "2026-12-30"), MONTHS, None),
        # the count said again where the periods are asked after the rank
        ("今年销量最高的两周分别是哪两周", ("2026-01-01", "2026-12-30"), WEEKS, "排名前 2 的周"),
        ("下半年销量最好的3个月是哪3个月", ("2026-07-01", "2026-12-30"), MONTHS, "排名前 3 的月"),
        # 两 names no month: with no 个 between it is still so many months
        ("下半年销售额最少的两月", ("2026-07-01", "2026-12-30"), MONTHS, "排名前 2 的月"),
        # nor does another number where the months are asked for after it
        ("今年销量最高的3月是哪几个月", ("2026-01-01", "2026-12-30"), MONTHS, "排名前 3 的月"),
        ("今年销售额最低的4月分别是哪4个月", ("2026-01-01", "2026-12-30"), MONTHS, "排名前 4 的月"),
        ("今年卖得最好的五月是哪些月", ("2026-01-01", "2026-12-30"), MONTHS, "排名前 5 的月"),
    ],
)
def test_a_period_ranked_inside_a_longer_one_is_totalled_from_rows_by_day(
    plan, question, days, grain, ranked
):
    contract = plan(question)
    template = planned(contract)
    assert dimensions(template) == ["biz_date"]
    assert window(template) == days
    assert not template.get("orderBy") and template["limit"] is None
    notes = told(contract)
    assert grain in notes
    assert "须先按" in notes and "汇总后再比较" in notes
    assert ("原文问的是排在最前的" in notes) == bool(ranked)
    assert ranked is None or ranked in notes


@pytest.mark.parametrize(
    ("question", "named"),
    [
        ("今年销量最高的3月各国家的销量", "「3月」可指2026年3月这一个时段"),
        ("今年销售额最好的二月每天的销售额", "「二月」可指2026年2月这一个时段"),
        # a window the parser could not read names no period for the month
        ("上半年和下半年各部门销量最高的3月", "「3月」可指这一个时段"),
    ],
)
def test_a_month_after_a_rank_beside_rows_asks_which_it_means(plan, question, named):
    # Read as the month, the rank would order the rows of that month; the first few months are
    # as near a reading, and neither is taken without a word.
    contract = plan(question)
    assert contract["status"] == "clarify_required"
    message = " ".join(contract["model_view"]["clarification_messages_zh"])
    assert named in message and "也可指排名靠前的" in message, message


@pytest.mark.parametrize(
    ("question", "within"),
    [
        ("今年每个月销量最高的一周", "原文要求在每个月内分别排名：须先按自然月把日期分组"),
        ("今年每个月销量最低的两周", "跨两个月的周，在每个月内只计落在该月内的天数"),
        ("下半年每个季度销售额最高的那个月", "再在每个季度内按月汇总后各自排名"),
    ],
)
def test_a_rank_inside_each_longer_period_is_taken_period_by_period(plan, question, within):
    contract = plan(question)
    assert dimensions(planned(contract)) == ["biz_date"]
    assert within in told(contract)


def test_the_partial_first_and_last_weeks_of_a_rank_are_told(plan):
    notes = told(plan("11月销量最高的两周"))
    assert "2026-10-26 起的一周（1/7 天）、2026-11-30 起的一周（1/7 天）" in notes


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        # a window of a week, and a weekend, are no week ranked
        ("最近一周销量最高的一天", ["biz_date"]),
        ("过去的一周销量最高的ASIN", ["asin"]),
        # a rank of rows by a field keeps the field
        ("上个月销量最高的两个ASIN", ["asin"]),
    ],
)
def test_a_window_or_a_field_ranked_is_no_period_ranked(plan, question, rows):
    contract = plan(question)
    assert dimensions(planned(contract)) == rows
    assert "原文问的是排在最前的 2 个" not in told(contract)


@pytest.mark.parametrize(
    "question", ["上个季度销量最高的是几月几号", "上个月销售额最低的是几月几日"]
)
def test_a_day_asked_by_its_month_and_day_is_no_month_ranked(plan, question):
    contract = plan(question)
    assert dimensions(planned(contract)) == ["biz_date"]
    notes = told(contract)
    assert "须先按月汇总" not in notes and "须按自然月相加" not in notes


@pytest.mark.parametrize(
    ("question", "ends"),
    [
        ("今年销量最高的一个月和最低的两个月", "最高的 1 个月和最低的 2 个月"),
        ("下半年销售额最少的2周和最多的3周", "最高的 3 个周和最低的 2 个周"),
    ],
)
def test_the_highest_and_the_lowest_periods_each_keep_their_own_count(plan, question, ends):
    contract = plan(question)
    assert dimensions(planned(contract)) == ["biz_date"]
    notes = told(contract)
    assert ends in notes and "原文问的是排在最前的" not in notes


@pytest.mark.parametrize(
    "question",
    ["今年3月销量最高的ASIN", "销售额最高的3月5号是哪个部门", "销量最高的三月五日是哪个渠道"],
)
def test_a_month_named_beside_a_rank_of_rows_stays_that_month(plan, question):
    # 3月 before the rank, or with a day of it, is March
    contract = plan(question)
    assert "原文问的是排在最前的" not in told(contract)
    assert window(planned(contract))[0].startswith("2026-03")


@pytest.mark.parametrize(
    ("question", "named", "days"),
    [
        # a month or a quarter written with its number after a rank word is the period named,
        # the most recent one that has ended or the one of the year written
        ("销量最高的1月", "1月", ("2026-01-01", "2026-01-31")),
        ("销售额最低的一月", "一月", ("2026-01-01", "2026-01-31")),
        ("销量最高的3月份", "3月份", ("2026-03-01", "2026-03-31")),
        ("卖得最多的十月份", "十月份", ("2026-10-01", "2026-10-31")),
        ("卖得最多的十二月", "十二月", ("2026-12-01", "2026-12-30")),
        ("卖得最火的十一月", "十一月", ("2026-11-01", "2026-11-30")),
        ("卖得最好的九月", "九月", ("2026-09-01", "2026-09-30")),
        ("今年销量最高的3月", "3月", ("2026-03-01", "2026-03-31")),
        ("今年销售额最低的二月", "二月", ("2026-02-01", "2026-02-28")),
        ("去年销量最旺的10月", "10月", ("2025-10-01", "2025-10-31")),
        ("上半年卖得最差的四月", "四月", ("2026-04-01", "2026-04-30")),  # inside the half
        ("销售额最高的2季度", "2季度", ("2026-04-01", "2026-06-30")),
        ("销量最少的三季度", "三季度", ("2026-07-01", "2026-09-30")),
    ],
)
def test_a_period_named_after_a_rank_plans_its_total_and_says_how_it_was_read(
    plan, question, named, days
):
    contract = plan(question)
    template = planned(contract)
    assert window(template) == days
    assert dimensions(template) == []
    notes = told(contract)
    assert f"排名词之后的「{named}」读作" in notes and "最高的3个月" in notes, notes
    assert "原文问的是排在最前的" not in notes


def test_a_month_named_after_a_rank_and_compared_says_how_it_was_read(plan):
    contract = plan("上个月和销量最高的3月比")
    assert planned(contract)["dataComparison"]
    assert "排名词之后的「3月」读作这一个时段本身" in told(contract)


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("销量最高的3月份是哪个国家", ("2026-03-01", "2026-03-31")),
        ("销售额最低的一季度是哪个部门", ("2026-01-01", "2026-03-31")),
    ],
)
def test_a_period_named_after_a_rank_of_rows_ranks_its_rows(plan, question, days):
    template = planned(plan(question))
    assert window(template) == days
    assert template["orderBy"] and dimensions(template) != ["biz_date"]
