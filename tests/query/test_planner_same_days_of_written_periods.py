"""The same days of an earlier period, set against a period written by its dates or closed by
截至 a day: 上月同期 counts back from the period written, never from today."""

import datetime

import pytest
from kelvra.query.services.planner.osveld import MAX_QUERY_CHARS

from support.accounts import plan_at as plan
from support.read_plans import asked, compared, planned, window

__all__ = ["plan"]  # a fixture: pytest finds it here through the import


def label(contract):
    return contract["model_view"]["time_scope_zh"]


@pytest.mark.parametrize(
    ("question", "days", "other"),
    [
        # a run of days, a month and a day written, against the period before their own
        (
            "5月1日到5月20日和上月同期比销售额",
            ("2026-05-01", "2026-05-20"),
            ("2026-04-01", "2026-04-20"),
        ),
        (
            "6月3号至6月9号销量跟上个月同期比",
            ("2026-06-03", "2026-06-09"),
            ("2026-05-03", "2026-05-09"),
        ),
        (
            "11月1日到11月20日和上月同期比销量",
            ("2026-11-01", "2026-11-20"),
            ("2026-10-01", "2026-10-20"),
        ),
        ("5月销量和上月同期比", ("2026-05-01", "2026-05-31"), ("2026-04-01", "2026-04-30")),
        ("7月销售额对比上上月同期", ("2026-07-01", "2026-07-31"), ("2026-05-01", "2026-05-31")),
        (
            "8月10日到8月20日和上季度同期比",
            ("2026-08-10", "2026-08-20"),
            ("2026-05-10", "2026-05-20"),
        ),
        ("第三季度和上季度同期比销量", ("2026-07-01", "2026-09-30"), ("2026-04-01", "2026-06-30")),
        ("11月20日销量和上周同期比", ("2026-11-20", "2026-11-20"), ("2026-11-13", "2026-11-13")),
        ("双十一和上月同期比销量", ("2026-11-11", "2026-11-11"), ("2026-10-11", "2026-10-11")),
        # the same days said in other words
        (
            "5月1日到5月20日对比上月同时段",
            ("2026-05-01", "2026-05-20"),
            ("2026-04-01", "2026-04-20"),
        ),
        (
            "5月1日-5月20日销量跟上月同样的日子比",
            ("2026-05-01", "2026-05-20"),
            ("2026-04-01", "2026-04-20"),
        ),
        (
            "9月10日到9月20日和去年同一时期比",
            ("2026-09-10", "2026-09-20"),
            ("2025-09-10", "2025-09-20"),
        ),
        # a month's last day against the last day of a shorter month, or of a longer one alone
        ("6月30日销量和上月同期比", ("2026-06-30", "2026-06-30"), ("2026-05-31", "2026-05-31")),
        ("2月28号销售额和上个月同期比", ("2026-02-28", "2026-02-28"), ("2026-01-31", "2026-01-31")),
        ("5月31日销量和上月同期比", ("2026-05-31", "2026-05-31"), ("2026-04-30", "2026-04-30")),
        (
            "3月31号的销售额和上月同期相比",
            ("2026-03-31", "2026-03-31"),
            ("2026-02-28", "2026-02-28"),
        ),
        # a year written with the period counts back from it; one counted from today does not
        ("2025年5月和去年同期比销量", ("2025-05-01", "2025-05-31"), ("2024-05-01", "2024-05-31")),
        (
            "5月1日到5月20日和去年同期比销售额",
            ("2026-05-01", "2026-05-20"),
            ("2025-05-01", "2025-05-20"),
        ),
        # a window counted from today, or in today's own month, as before
        (
            "12月1日到12月20日和上月同期比",
            ("2026-12-01", "2026-12-20"),
            ("2026-11-01", "2026-11-20"),
        ),
        ("本月到昨天和上月同期比销量", ("2026-12-01", "2026-12-29"), ("2026-11-01", "2026-11-29")),
        # a week or a month against the same days of a longer period before
        ("10月销售额和上季度同期比", ("2026-10-01", "2026-10-31"), ("2026-07-01", "2026-07-31")),
        ("上周和上月同期比销量", ("2026-12-21", "2026-12-27"), ("2026-11-21", "2026-11-27")),
    ],
)
def test_the_same_days_count_back_from_the_period_written(plan, question, days, other):
    template = planned(plan(question))
    assert (window(template), compared(template)) == (days, other)


def test_a_month_end_against_a_shorter_month_is_told_end_to_end(plan):
    contract = plan("5月31日销量和上月同期比")
    assert "2026年4月同期" in label(contract)
    told = " ".join(contract["answer_contract"]["required_disclosures_zh"])
    assert "5月31日对4月30日（月末对月末）" in told


@pytest.mark.parametrize(
    ("question", "days", "other", "start_told"),
    [
        # 截至 a day: from the start of the day's period of the comparison word's kind
        (
            "截至11月20日销量和上月同期比",
            ("2026-11-01", "2026-11-20"),
            ("2026-10-01", "2026-10-20"),
            "2026年11月",
        ),
        (
            "截至9月15日的销量，上季度同期呢",
            ("2026-07-01", "2026-09-15"),
            ("2026-04-01", "2026-06-15"),
            "2026年第三季度",
        ),
        (
            "截止到9月15日的销售额和上季度同期对比",
            ("2026-07-01", "2026-09-15"),
            ("2026-04-01", "2026-06-15"),
            "2026年第三季度",
        ),
        (
            "截至11月20日和上上月同期比销量",
            ("2026-11-01", "2026-11-20"),
            ("2026-09-01", "2026-09-20"),
            "2026年11月",
        ),
        (
            "截至11月20号销量和上周同期比",
            ("2026-11-16", "2026-11-20"),
            ("2026-11-09", "2026-11-13"),
            "2026-11-16 起的那一周",
        ),
        (
            "截至11月20日的销量和去年同期比",
            ("2026-01-01", "2026-11-20"),
            ("2025-01-01", "2025-11-20"),
            "今年",
        ),
        (
            "截至2025年11月20日和去年同期比销量",
            ("2025-01-01", "2025-11-20"),
            ("2024-01-01", "2024-11-20"),
            "2025年",
        ),
        (
            "截至12月20日和上月同期比销量",
            ("2026-12-01", "2026-12-20"),
            ("2026-11-01", "2026-11-20"),
            "本月",
        ),
    ],
)
def test_up_to_a_day_against_the_same_days_before(plan, question, days, other, start_told):
    contract = plan(question)
    template = planned(contract)
    assert (window(template), compared(template)) == (days, other)
    assert label(contract).startswith(f"{start_told}（截至")
    assert "没有写从哪天起" in label(contract)


@pytest.mark.parametrize(
    ("question", "today"),
    [
        # on a Monday, yesterday closed last week itself: no day of this week is asked
        ("截至昨天销量比上周同期", datetime.date(2026, 12, 28)),
        ("截至上月20号的销量和上月同期比", datetime.date(2026, 12, 30)),  # last month itself
    ],
)
def test_same_days_of_a_period_that_holds_no_day_asked_still_ask(plan, question, today):
    assert asked(plan(question, today))


@pytest.mark.parametrize(
    ("question", "why"),
    [
        (
            "5月1日到5月20日和上周同期比",
            "「上周同期」要与「2026-05-01 至 2026-05-20」逐日对应，但这些日子跨了不止一个周",
        ),
        ("5月1日到6月20日的销量和上月同期比", "跨了不止一个月"),
        (
            "近7天和上周同期比销量",
            "「近7天」（2026-12-24 至 2026-12-30）逐日对应，但这些日子跨了不止一个周",
        ),
        ("近两年和去年同期比", "跨了不止一个年"),
        ("去年和去年同期比销量", "它所在的年就是去年，对应的日子就是它本身"),
        ("12月1日到12月20日和本月同期比", "它所在的月就是本月"),
        # the same days of no period named
        ("上月同时段的销售额", "「上月同时段」指与某段时间对应的那几天，但原文没有写出"),
    ],
)
def test_same_days_that_cannot_be_set_against_ask_saying_why(plan, question, why):
    said = asked(plan(question))
    assert why in said and "时间表述未能完整识别" not in said


def test_a_long_passage_not_read_is_asked_without_quoting_it_in_the_message(plan):
    contract = plan("销售额" + "同期" * ((MAX_QUERY_CHARS - 3) // 2))
    (message,) = contract["model_view"]["clarification_messages_zh"]
    assert message.startswith("原文含时间表述，但未能完整识别")
