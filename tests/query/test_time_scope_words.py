"""The time-scope parser reads the ways staff write a day, a week of the year, a half, a run up to
today, the marks around a range, and the holidays whose day is fixed, counted from the running
day."""

from datetime import date

import pytest

from kelvra.query.services.planner import time_scope
from support.parsing import NEW_YEAR, WEDNESDAY, parse

WRITTEN = [
    # a month and a day with a stroke or a dot, standing alone: the last such day up to today
    (WEDNESDAY, "12/3当天各ASIN的销量", ("2026-12-03", "2026-12-03")),
    (WEDNESDAY, "看下11.28的销售额", ("2026-11-28", "2026-11-28")),
    (WEDNESDAY, "12/31的销量", ("2025-12-31", "2025-12-31")),  # not yet come this year
    (NEW_YEAR, "12/25的销量", ("2026-12-25", "2026-12-25")),
    (WEDNESDAY, "stock on 11/15 by sku", ("2026-11-15", "2026-11-15")),
    (WEDNESDAY, "units 12/3", ("2026-12-03", "2026-12-03")),
    (WEDNESDAY, "sales from 12/1 to 12/15", ("2026-12-01", "2026-12-15")),
    (WEDNESDAY, "sales between 12/1 and 12/5", ("2026-12-01", "2026-12-05")),
    (WEDNESDAY, "units since 12/1", ("2026-12-01", "2026-12-30")),
    (WEDNESDAY, "sales from 11/15", ("2026-11-15", "2026-12-30")),
    (WEDNESDAY, "12/20到昨天的销售额", ("2026-12-20", "2026-12-29")),
    # eight figures running into a name
    (WEDNESDAY, "20261215九部的销量", ("2026-12-15", "2026-12-15")),
    (WEDNESDAY, "看下20261130销售一部", ("2026-11-30", "2026-11-30")),
    # a day without its month, up to yesterday: the month that yesterday is in
    (WEDNESDAY, "一号到昨天的销量", ("2026-12-01", "2026-12-29")),
    (date(2026, 12, 10), "15号到昨天", ("2026-11-15", "2026-12-09")),
    (NEW_YEAR, "1号到昨天的销售额", ("2026-12-01", "2026-12-31")),
    # to date, in Chinese and in English
    (WEDNESDAY, "QTD各SKU的销量", ("2026-10-01", "2026-12-30")),
    (WEDNESDAY, "sales quarter to date", ("2026-10-01", "2026-12-30")),
    (WEDNESDAY, "WTD的销售额", ("2026-12-28", "2026-12-30")),
    (WEDNESDAY, "年初至今的销量", ("2026-01-01", "2026-12-30")),
    (WEDNESDAY, "今年年初到现在", ("2026-01-01", "2026-12-30")),
    (WEDNESDAY, "季初以来的销售额", ("2026-10-01", "2026-12-30")),
    (WEDNESDAY, "年初到昨天", ("2026-01-01", "2026-12-29")),
    # halves written H1 and H2: the latest begun without a year
    (WEDNESDAY, "H1的销售额", ("2026-01-01", "2026-06-30")),
    (WEDNESDAY, "H2销量", ("2026-07-01", "2026-12-30")),
    (date(2026, 3, 1), "H2销量", ("2025-07-01", "2025-12-31")),
    (WEDNESDAY, "2025H2的销量", ("2025-07-01", "2025-12-31")),
    (WEDNESDAY, "去年H1", ("2025-01-01", "2025-06-30")),  # never all of last year
    (WEDNESDAY, "H1 2025 sales", ("2025-01-01", "2025-06-30")),
    # weeks of the year are ISO weeks, Monday to Sunday
    (WEDNESDAY, "今年第50周（W50）各渠道销售额", ("2026-12-07", "2026-12-13")),
    (WEDNESDAY, "2026年第51周", ("2026-12-14", "2026-12-20")),
    (WEDNESDAY, "第50周的销量", ("2026-12-07", "2026-12-13")),
    (date(2026, 3, 1), "第50周的销量", ("2025-12-08", "2025-12-14")),  # the latest begun
    (WEDNESDAY, "去年第1周", ("2024-12-30", "2025-01-05")),
    (WEDNESDAY, "2026-W49的销量", ("2026-11-30", "2026-12-06")),
    (WEDNESDAY, "week 49 sales", ("2026-11-30", "2026-12-06")),
    (WEDNESDAY, "2026年第53周", ("2026-12-28", "2026-12-30")),  # this week, still running
    # a year and a month with a hyphen or a stroke
    (WEDNESDAY, "2026-11 销售额", ("2026-11-01", "2026-11-30")),
    (WEDNESDAY, "2025/12的销量", ("2025-12-01", "2025-12-31")),
    (WEDNESDAY, "2026-12各SKU销量", ("2026-12-01", "2026-12-30")),
    # a quarter without 第
    (WEDNESDAY, "四季度卖了多少", ("2026-10-01", "2026-12-30")),
    (WEDNESDAY, "去年一季度的销量", ("2025-01-01", "2025-03-31")),
    # a day closed by 以前 or 之前 beside a period, the day left out
    (WEDNESDAY, "本月12月10日以前的销量", ("2026-12-01", "2026-12-09")),
    (WEDNESDAY, "12月10日之前，本月的销售额", ("2026-12-01", "2026-12-09")),
]


@pytest.mark.parametrize(("today", "question", "expected"), WRITTEN)
def test_a_day_or_period_written_as_staff_write_it_is_read(today, question, expected):
    scope = parse(question, today)
    assert (scope["start"], scope["end"]) == expected, scope["label_zh"]
    assert scope["is_default"] is False


@pytest.mark.parametrize(
    "question",
    [
        "iPhone 12/13手机壳的销量",  # models, not a day
        "评分4.5以上的ASIN",
        "价格12.5的ASIN",
        "3/4袖的销量",
        "销量涨了1.5倍的ASIN",
        "W30的牛仔裤销量",  # a size: W form is a week only after a year
        "SKU 12/1 的销量",
        "尺码5.5的鞋子",
        "版本1.2的销量",
        "h1标签的点击",  # H1 and H2 are written in capitals
        "售价 12.5 的ASIN",  # a figure's word across blanks
        "比例 3/2 的SKU",
        "尺寸12.5的平板",
        "1.5周的销量",  # a count of weeks or days, not the week of 5 January
        "2.5天的库存",
        "第1.5周",
        "订单号 20261215 的销售额",  # an order's number, not 15 December
        "单号20261130",
        "SKU-2026-11的销量",  # a code, not November
        "型号2026/11A",
        "十四季度的销量",
    ],
)
def test_figures_that_are_no_day_leave_the_time_unnamed(question):
    scope = parse(question, WEDNESDAY)
    assert scope["resolution_source"] == "default_window", scope["label_zh"]


@pytest.mark.parametrize(
    "question",
    [
        "今年第50周（W49）的销量",  # the two numbers differ
        "第3周的销量",  # of the month or of the year
        "2025年第53周",  # 2025 has 52
    ],
)
def test_a_week_number_that_does_not_settle_is_asked_about(question):
    scope = parse(question, WEDNESDAY)
    assert scope["resolution_source"] == time_scope.UNREAD_SOURCE, scope["label_zh"]


@pytest.mark.parametrize(
    ("today", "question", "expected"),
    [
        # a week of a year named that has not begun: never the year alone in its place
        (date(2027, 1, 3), "今年W1的销量", None),
        (date(2027, 1, 3), "今年第1周的销量", None),
        (date(2027, 1, 4), "今年W1的销量", ("2027-01-04", "2027-01-04")),
        # H1 and H2 alone are halves, unless a name holds them
        (WEDNESDAY, "华为H1手机壳的销量", None),
        (WEDNESDAY, "AirPods H2 的销量", None),
        (WEDNESDAY, "型号H1的销量", None),
        (WEDNESDAY, "H1耳机的销售额", None),
        (WEDNESDAY, "H1销量", ("2026-01-01", "2026-06-30")),
        (WEDNESDAY, "看下H2，美国站", ("2026-07-01", "2026-12-30")),
    ],
)
def test_a_week_not_begun_or_a_half_inside_a_name_asks(today, question, expected):
    scope = parse(question, today)
    if expected is None:
        assert scope["resolution_source"] == time_scope.UNREAD_SOURCE, scope["label_zh"]
        assert "unread_passage" in scope
    else:
        assert (scope["start"], scope["end"]) == expected, scope["label_zh"]


MARKED = [
    # 从 opens what follows it, and is read with it
    ("从11月15号到12月10号的销售额", ("2026-11-15", "2026-12-10"), "从11月15号到12月10号"),
    ("从上个月15号开始到12月10号", ("2026-11-15", "2026-12-10"), "从上个月15号开始到12月10号"),
    ("从上个月15号开始到现在的销量", ("2026-11-15", "2026-12-30"), "从上个月15号开始到现在"),
    ("自12月1日起的销量", ("2026-12-01", "2026-12-30"), "自12月1日起"),
    ("从上周三开始卖了多少", ("2026-12-23", "2026-12-30"), "从上周三开始"),
    ("从本月开始的销量", ("2026-12-01", "2026-12-30"), "从本月开始"),
    # a day that 截至 closes, beside the period it ends, in either order
    ("截止到上周日，本月的销售额", ("2026-12-01", "2026-12-27"), "截止到上周日，本月"),
    ("截至11月底，今年的销量", ("2026-01-01", "2026-11-30"), "截至11月底，今年"),
    ("本月，截至昨天的销量", ("2026-12-01", "2026-12-29"), "本月，截至昨天"),
    # a month's days up to one
    ("上个月截止到25号的销量", ("2026-11-01", "2026-11-25"), "上个月截止到25号"),
    ("本月到20号", ("2026-12-01", "2026-12-20"), "本月到20号"),
]


@pytest.mark.parametrize(("question", "expected", "read"), MARKED)
def test_the_marks_around_a_range_are_read_with_it(question, expected, read):
    scope = parse(question, WEDNESDAY)
    assert (scope["start"], scope["end"]) == expected, scope["label_zh"]
    assert [question[start:end] for start, end in scope["consumed_spans"]] == [read]


@pytest.mark.parametrize(
    ("question", "day"),
    [
        ("截至12/20的可售库存", "2026-12-20"),
        ("stock as of 12/20 by sku", "2026-12-20"),
        ("sales until 12/10", "2026-12-10"),
    ],
)
def test_a_day_written_in_figures_closes_a_run_whose_start_is_unsaid(question, day):
    scope = parse(question, WEDNESDAY)
    assert (scope["start"], scope["end"], scope["resolution_source"]) == (day, day, "up_to_day")


@pytest.mark.parametrize(
    ("question", "joined"),
    [
        # 上月 does not hold 12-20: two periods side by side, never one cut short
        ("截至12月20日，上月的销量", ("2026-11-01", "2026-12-20")),
        # now alone closes no period: the level now, or the month, is the user's to say
        ("本月现在的可售库存", ("2026-12-01", "2026-12-30")),
    ],
)
def test_a_day_that_closes_no_period_beside_it_is_not_joined_to_it(question, joined):
    scope = parse(question, WEDNESDAY)
    assert (scope["start"], scope["end"]) != joined or scope["is_default"]


HOLIDAYS = [
    # a fixed holiday is its latest day up to today, unless a year is named
    (WEDNESDAY, "国庆的销量", ("2026-10-01", "2026-10-01")),
    (date(2026, 9, 20), "国庆的销量", ("2025-10-01", "2025-10-01")),
    (WEDNESDAY, "国庆前一天的在途库存", ("2026-09-30", "2026-09-30")),
    (date(2026, 9, 20), "国庆节前一天", ("2025-09-30", "2025-09-30")),
    (WEDNESDAY, "平安夜的销售额", ("2026-12-24", "2026-12-24")),
    (date(2026, 12, 20), "平安夜的销售额", ("2025-12-24", "2025-12-24")),
    (WEDNESDAY, "元旦的销量", ("2026-01-01", "2026-01-01")),
    (NEW_YEAR, "元旦的销量", ("2027-01-01", "2027-01-01")),
    (WEDNESDAY, "劳动节那天", ("2026-05-01", "2026-05-01")),
    # 国庆期间 and the golden week are 1 to 7 October, up to today while they run
    (WEDNESDAY, "国庆期间九部的销量", ("2026-10-01", "2026-10-07")),
    (WEDNESDAY, "国庆黄金周的销售额", ("2026-10-01", "2026-10-07")),
    (date(2026, 10, 3), "国庆那几天的销量", ("2026-10-01", "2026-10-03")),
    (date(2026, 9, 20), "国庆期间", ("2025-10-01", "2025-10-07")),
    (WEDNESDAY, "去年国庆期间", ("2025-10-01", "2025-10-07")),
    (WEDNESDAY, "十一黄金周的销量", ("2026-10-01", "2026-10-07")),  # 十一 before its days
    (WEDNESDAY, "十一月的销量", ("2026-11-01", "2026-11-30")),  # and a month elsewhere
    # the week that holds a day; a festival's week begun this year is this year's
    (WEDNESDAY, "圣诞那周每天的可售库存", ("2026-12-21", "2026-12-27")),
    (date(2026, 12, 23), "圣诞那周的销量", ("2026-12-21", "2026-12-23")),
    (date(2026, 12, 10), "圣诞节那一周的销量", ("2025-12-22", "2025-12-28")),
    (WEDNESDAY, "双十一那周的销售额", ("2026-11-09", "2026-11-15")),
    (WEDNESDAY, "圣诞周的销量", ("2026-12-21", "2026-12-27")),
    (WEDNESDAY, "11月11日所在的那周", ("2026-11-09", "2026-11-15")),
    # days counted from a holiday, and ranges between two
    (WEDNESDAY, "双十一前一周的销量", ("2026-11-04", "2026-11-10")),
    (WEDNESDAY, "平安夜到元旦的销售额", ("2026-12-24", "2026-12-30")),
    (date(2027, 1, 5), "平安夜到元旦的销售额", ("2026-12-24", "2027-01-01")),
    (WEDNESDAY, "去年平安夜到元旦", ("2025-12-24", "2026-01-01")),
    (WEDNESDAY, "从国庆到双十一", ("2026-10-01", "2026-11-11")),
    # more named days of a fixed date, and the eve of a new year not yet come, last year's
    (WEDNESDAY, "光棍节的销量", ("2026-11-11", "2026-11-11")),
    (WEDNESDAY, "跨年夜的销售额", ("2025-12-31", "2025-12-31")),
    (date(2027, 1, 2), "跨年夜的销售额", ("2026-12-31", "2026-12-31")),
    (WEDNESDAY, "new year's eve sales", ("2025-12-31", "2025-12-31")),
    # named days whose date moves are worked out for their year, never listed
    (WEDNESDAY, "母亲节的销量", ("2026-05-10", "2026-05-10")),
    (WEDNESDAY, "去年父亲节的销量", ("2025-06-15", "2025-06-15")),
    (WEDNESDAY, "2027年母亲节", ("2027-05-09", "2027-05-09")),
    (WEDNESDAY, "复活节的销售额", ("2026-04-05", "2026-04-05")),
    (WEDNESDAY, "2024年复活节", ("2024-03-31", "2024-03-31")),
    (WEDNESDAY, "easter sales", ("2026-04-05", "2026-04-05")),
    (WEDNESDAY, "去年感恩节", ("2025-11-27", "2025-11-27")),
    (WEDNESDAY, "2025年黑五", ("2025-11-28", "2025-11-28")),
    # holidays of the moon's calendar are their year's own day; one still to come is last year's
    (WEDNESDAY, "中秋的销量", ("2026-09-25", "2026-09-25")),
    (date(2026, 9, 1), "中秋节的销量", ("2025-10-06", "2025-10-06")),
    (WEDNESDAY, "去年春节的销售额", ("2025-01-29", "2025-01-29")),
    (WEDNESDAY, "除夕那天的销量", ("2026-02-16", "2026-02-16")),
    (WEDNESDAY, "元宵的销量", ("2026-03-03", "2026-03-03")),
    (WEDNESDAY, "2024年端午节", ("2024-06-10", "2024-06-10")),
    (WEDNESDAY, "七夕节销售额", ("2026-08-19", "2026-08-19")),
    (WEDNESDAY, "清明那天的销量", ("2026-04-05", "2026-04-05")),
    (WEDNESDAY, "2025年清明节", ("2025-04-04", "2025-04-04")),
    (WEDNESDAY, "春节那周的销量", ("2026-02-16", "2026-02-22")),
    (WEDNESDAY, "中秋前一天的销售额", ("2026-09-24", "2026-09-24")),
]


@pytest.mark.parametrize(("today", "question", "expected"), HOLIDAYS)
def test_a_fixed_holiday_is_counted_from_the_running_day(today, question, expected):
    scope = parse(question, today)
    assert (scope["start"], scope["end"]) == expected, scope["label_zh"]


def test_the_golden_week_says_how_it_is_counted():
    label = parse("国庆期间的销量", WEDNESDAY)["label_zh"]
    assert label == "2026年国庆（按10月1日至7日计：2026-10-01 至 2026-10-07）"
    assert parse("圣诞那周", WEDNESDAY)["label_zh"] == "圣诞那周（2026-12-21 至 2026-12-27）"
    assert parse("端午的销量", WEDNESDAY)["label_zh"] == "2026年端午（农历五月初五：2026-06-19）"


@pytest.mark.parametrize(
    ("question", "named"),
    [
        # the days off that the state sets move from year to year: a year whose schedule is not
        # known asks, and so does 期间
        ("2023年国庆假期的销量", "「2023年国庆假期」指节日的假期"),
        ("五一期间的销售额", "「五一期间」指节日的假期"),
        ("2022年十一长假的销量", "「2022年十一长假」指节日的假期"),
        # a holiday whose date moves asks, and names it
        ("过年那周的销量", "「过年」是节假日"),
        ("重阳节前一天的销售额", "「重阳节」是节假日"),
    ],
)
def test_days_off_and_moving_holidays_ask_naming_the_holiday(question, named):
    scope = parse(question, WEDNESDAY)
    assert scope["resolution_source"] == time_scope.UNREAD_SOURCE
    assert named in scope["label_zh"], scope["label_zh"]
