"""Periods whose words, read one by one, would answer another question: a run of days written end
first (12月15日到12月1日), a day closed by 截至 before a same-period word (截至昨天比上周同期), a
day picked over two periods compared (11月和10月比哪天最高) and a rank asked of two periods listed
before it (11月和10月销量最高的ASIN)."""

import datetime

import pytest

from support.accounts import plan_at as plan
from support.read_plans import asked, compared, dimensions, planned, told, window

__all__ = ["plan"]  # a fixture: pytest finds it here through the import

TUESDAY = datetime.date(2026, 12, 15)
MONDAY = datetime.date(2026, 12, 28)


def label(contract):
    return contract["model_view"]["time_scope_zh"]


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("12月15日到12月1日的销量", ("2026-12-01", "2026-12-15")),
        ("2026年12月15日到2026年12月1日的销量", ("2026-12-01", "2026-12-15")),
        ("从12月15日到12月1日各国家销售额", ("2026-12-01", "2026-12-15")),
        ("11月20号到11月3号的销量", ("2026-11-03", "2026-11-20")),
        ("12.15-12.1的销量", ("2026-12-01", "2026-12-15")),
        ("1215到1201的销量", ("2026-12-01", "2026-12-15")),
        ("1120至1103卖了多少", ("2026-11-03", "2026-11-20")),
        ("1215~1201的销量", ("2026-12-01", "2026-12-15")),
        # an earlier month with no year: the same days written end first, not most of a year
        ("12月10日到11月20日的销量", ("2026-11-20", "2026-12-10")),
        ("12.10-11.20的销量", ("2026-11-20", "2026-12-10")),
    ],
)
def test_a_run_of_days_written_end_first_is_read_in_order_and_told(plan, question, days):
    contract = plan(question)
    assert window(planned(contract)) == days
    assert "起止写反了" in label(contract) or "按从早到晚" in label(contract)


@pytest.mark.parametrize(
    ("question", "days", "still_to_come"),
    [
        # a later month without a year still runs into the next year, up to today, as it says
        ("12月20日到1月5日的销量", ("2026-12-20", "2026-12-30"), "2026-12-31 至 2027-01-05 还没到"),
        ("12月1日到12月15日的销量", ("2026-12-01", "2026-12-15"), None),
    ],
)
def test_a_run_written_in_order_is_not_told_as_reversed(plan, question, days, still_to_come):
    contract = plan(question)
    assert window(planned(contract)) == days
    assert "写反" not in label(contract)
    if still_to_come:
        assert still_to_come in label(contract)
    else:
        assert "还没到" not in label(contract)


@pytest.mark.parametrize(
    ("today", "question", "days", "before"),
    [
        # Wednesday 30 December: this week is Monday 28 to yesterday
        (
            None,
            "截至昨天销量比上周同期",
            ("2026-12-28", "2026-12-29"),
            ("2026-12-21", "2026-12-22"),
        ),
        (
            None,
            "截止昨天销售额跟上周同期相比",
            ("2026-12-28", "2026-12-29"),
            ("2026-12-21", "2026-12-22"),
        ),
        (
            TUESDAY,
            "截至昨天销量和上月同期比",
            ("2026-12-01", "2026-12-14"),
            ("2026-11-01", "2026-11-14"),
        ),
        (
            TUESDAY,
            "截止昨天本月销量和上月同期比",
            ("2026-12-01", "2026-12-14"),
            ("2026-11-01", "2026-11-14"),
        ),
        (
            TUESDAY,
            "到昨天为止这周销量比上周同期",
            ("2026-12-14", "2026-12-14"),
            ("2026-12-07", "2026-12-07"),
        ),
        (
            TUESDAY,
            "截至12月10日销量比上月同期",
            ("2026-12-01", "2026-12-10"),
            ("2026-11-01", "2026-11-10"),
        ),
    ],
)
def test_a_day_closed_by_up_to_before_a_same_period_word_is_its_period_so_far(
    plan, today, question, days, before
):
    template = planned(plan(question, today) if today else plan(question))
    assert window(template) == days
    assert compared(template) == before


def test_yesterday_in_last_week_against_its_same_days_asks(plan):
    # on a Monday, yesterday closed last week itself: no days of this week are asked
    assert "起" in asked(plan("截至昨天销量比上周同期", MONDAY))


@pytest.mark.parametrize(
    ("question", "days", "desc", "parts"),
    [
        (
            "11月和10月比，哪天销量最高",
            ("2026-10-01", "2026-11-30"),
            True,
            ("2026年11月", "2026年10月"),
        ),
        (
            "10月和9月比哪天销售额最低",
            ("2026-09-01", "2026-10-31"),
            False,
            ("2026年10月", "2026年9月"),
        ),
        ("11月跟10月对比 卖得最少的那天", ("2026-10-01", "2026-11-30"), False, ("2026年11月",)),
        # periods apart: the days between come back, and are told to be no answer
        ("11月和9月比哪一天销量最高", ("2026-09-01", "2026-11-30"), True, ("2026年9月（",)),
        ("上周和上上周比，销量最高的一天", ("2026-12-14", "2026-12-27"), True, ("上上周（",)),
    ],
)
def test_a_day_picked_over_two_periods_compared_sees_every_day_of_both(
    plan, question, days, desc, parts
):
    contract = plan(question)
    template = planned(contract)
    assert dimensions(template) == ["biz_date"]
    assert window(template) == days and compared(template) is None
    assert template.get("limit") is None
    assert [item["desc"] for item in template["orderBy"]] == [desc]
    notes = told(contract)
    assert "只能在这些时段的日期之中逐日比较" in notes
    assert all(part in notes for part in parts)


@pytest.mark.parametrize("question", ["11月和10月比销量差多少", "11月和10月比哪天销量涨得最多"])
def test_a_change_between_two_periods_compared_is_no_day_picked(plan, question):
    contract = plan(question)
    assert "只能在这些时段的日期之中逐日比较" not in told(contract)


@pytest.mark.parametrize(
    ("question", "each"),
    [
        ("11月和10月销量最高的ASIN", "两个时段各自排在最前的一行（最高）"),
        ("本月和上月卖得最好的国家", "两个时段各自排在最前的一行（最好）"),
        ("上月和前月销售额最低的SKU", "两个时段各自排在最前的一行（最低）"),
        ("上周和上上周销售额前三的SKU", "两个时段各自的前 3 名"),
        ("10月与11月销量top 2的ASIN", "两个时段各自的前 2 名"),
        # a count of places with its word (名, 位) is read as well as a bare one
        ("上月和前月销量后3名的ASIN", "两个时段各自的后 3 名"),
        ("本月和上月销售额倒数两名的国家", "两个时段各自的后 2 名"),
        ("11月和10月销量前3名的SKU", "两个时段各自的前 3 名"),
    ],
)
def test_a_rank_asked_of_two_periods_listed_is_taken_in_each(plan, question, each):
    contract = plan(question)
    template = planned(contract)
    assert compared(template) is not None
    assert template.get("limit") is None
    assert each in told(contract)


@pytest.mark.parametrize(
    ("question", "limit"),
    [
        # the rank is of the first period; the other is set beside its rows
        ("上周销量前3的ASIN，和上上周比", 3),
        ("上周和上上周比销量前3的渠道", 3),
        ("上月销售额前5的ASIN及环比", 5),
        # a count of days back is no rank
        ("本月和上月前三天各国家销量", None),
    ],
)
def test_a_rank_of_one_period_keeps_its_rows(plan, question, limit):
    contract = plan(question)
    template = planned(contract) if limit else None
    if template is not None:
        assert template.get("limit") == limit
    assert "两个时段各自" not in told(contract)


@pytest.mark.parametrize(
    ("question", "told_zh"),
    [
        ("上周和上上周比销量前3的渠道", "所问的前 3 名按本期「上周」（2026-12-21 至 2026-12-27）"),
        ("上月销售额前5的ASIN及环比", "所问的前 5 名按本期「上月」"),
        ("上月和上上月比销量最少的ASIN", "所问的最后一名按本期「上月」"),
    ],
)
def test_a_rank_of_the_first_period_says_so_beside_the_other(plan, question, told_zh):
    contract = plan(question)
    assert compared(planned(contract)) is not None
    assert told_zh in told(contract)
    assert "不得说成对比期的" in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        # the rows by day run over October, between the two months asked
        "11月和9月比，哪天销售额最高，合计多少",
        # and over the weekdays beside the weekends
        "上个月周末哪天销量最高，一共多少",
        "最近四个周末哪天销量最高，合计多少",
    ],
)
def test_a_total_beside_a_day_picked_adds_up_only_the_days_asked(plan, question):
    notes = told(plan(question))
    assert "上述所问日期内各天相加的合计" in notes
    assert "全部行相加" not in notes
