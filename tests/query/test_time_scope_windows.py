"""The time-scope parser reads the windows of staff's period words whole."""

from datetime import date

import pytest

from support.parsing import LEAP_MARCH, NEW_YEAR, WEDNESDAY, parse, window


@pytest.mark.parametrize(
    ("question", "expected"),
    [
        ("今天的销售额", ("2026-12-29", "2026-12-29")),
        ("昨天", ("2026-12-28", "2026-12-28")),
        ("前天", ("2026-12-27", "2026-12-27")),
        ("本周", ("2026-12-28", "2026-12-29")),
        ("上周", ("2026-12-21", "2026-12-27")),
        ("本月", ("2026-12-01", "2026-12-29")),
        ("上月", ("2026-11-01", "2026-11-30")),
        ("上个月各店铺", ("2026-11-01", "2026-11-30")),
        ("上上周", ("2026-12-14", "2026-12-20")),
        ("上上个月", ("2026-10-01", "2026-10-31")),
        ("本季度", ("2026-10-01", "2026-12-29")),
        ("上季度", ("2026-07-01", "2026-09-30")),
        ("今年", ("2026-01-01", "2026-12-29")),
        ("去年", ("2025-01-01", "2025-12-31")),
        ("近7天", ("2026-12-23", "2026-12-29")),
        ("最近十四天", ("2026-12-16", "2026-12-29")),
        ("过去两周", ("2026-12-16", "2026-12-29")),
        ("最近两个礼拜的销量", ("2026-12-16", "2026-12-29")),
        ("近2个星期", ("2026-12-16", "2026-12-29")),
        ("近3个月", ("2026-09-30", "2026-12-29")),
        ("近一年", ("2025-12-30", "2026-12-29")),
        ("近半年", ("2026-06-30", "2026-12-29")),
        ("近2个季度", ("2026-06-30", "2026-12-29")),
        ("前3个月的销售额", ("2026-09-01", "2026-11-30")),
        # English period words read as their Chinese forms
        ("last month sales", ("2026-11-01", "2026-11-30")),
        ("Yesterday units", ("2026-12-28", "2026-12-28")),
        ("revenue this week", ("2026-12-28", "2026-12-29")),
        ("last 7 days", ("2026-12-23", "2026-12-29")),
        ("past 2 weeks", ("2026-12-16", "2026-12-29")),
        ("last 3 months", ("2026-09-30", "2026-12-29")),
        ("last quarter", ("2026-07-01", "2026-09-30")),
        # 大前年 and 上上年 are not 前年 and 上年; 上上季度 is not 上季度
        ("大前年的销售额", ("2023-01-01", "2023-12-31")),
        ("大前年12月", ("2023-12-01", "2023-12-31")),
        ("上上年", ("2024-01-01", "2024-12-31")),
        ("上上年Q4", ("2024-10-01", "2024-12-31")),
        ("上上个季度", ("2026-04-01", "2026-06-30")),
        ("上上季度的销量", ("2026-04-01", "2026-06-30")),
        # 大 ends a country's name as often as it opens a period word.
        ("大上月", ("2026-10-01", "2026-10-31")),
        ("加拿大上月的销量", ("2026-11-01", "2026-11-30")),
        ("美国和加拿大上周销量", ("2026-12-21", "2026-12-27")),
        ("加拿大前天的销量", ("2026-12-27", "2026-12-27")),
        ("加拿大前年的销量", ("2024-01-01", "2024-12-31")),
        # A weekday's numeral that starts the name of goods: the whole week.
        ("上周五金件的销售额", ("2026-12-21", "2026-12-27")),
        ("上周三星手机壳的销量", ("2026-12-21", "2026-12-27")),
        ("2024年2月", ("2024-02-01", "2024-02-29")),
        ("7月的花费", ("2026-07-01", "2026-07-31")),
        ("2025年第三季度", ("2025-07-01", "2025-09-30")),
        ("2024Q3的销售额", ("2024-07-01", "2024-09-30")),
        ("2024-01-05到2024-01-20", ("2024-01-05", "2024-01-20")),
        ("2024年1月5日至1月20日", ("2024-01-05", "2024-01-20")),
        ("2024-03-01 ~ 2024-03-31", ("2024-03-01", "2024-03-31")),
        ("2024年3月8日", ("2024-03-08", "2024-03-08")),
        # Months in a range, and a range of days across the turn of a year.
        ("2024年1月到3月", ("2024-01-01", "2024-03-31")),
        ("2024年1-3月的销量", ("2024-01-01", "2024-03-31")),
        ("2025年11月至2026年2月", ("2025-11-01", "2026-02-28")),
        ("10月到12月", ("2026-10-01", "2026-12-29")),
        ("2025年12月20日到1月5日", ("2025-12-20", "2026-01-05")),
        # Without a year, the last such range that has begun, ending today at the latest.
        ("12月1日到1月5日", ("2026-12-01", "2026-12-29")),
        ("11月到2月", ("2026-11-01", "2026-12-29")),
    ],
)
def test_time_expressions(question, expected):
    assert window(question) == expected


@pytest.mark.parametrize(
    ("question", "expected"),
    [
        # A quarter still to come this year is last year's, as a month is.
        ("第四季度", ("2024-10-01", "2024-12-31", "2024年第四季度")),
        ("Q4的销量", ("2024-10-01", "2024-12-31", "2024年第四季度")),
        # The current quarter ends today, whether its year is written or not.
        ("第三季度", ("2025-07-01", "2025-08-13", "2025年第三季度")),
        ("2025年第三季度", ("2025-07-01", "2025-08-13", "2025年第三季度")),
        ("2026年第一季度", ("2026-01-01", "2026-03-31", "2026年第一季度")),
    ],
)
def test_quarters_in_the_middle_of_a_year(question, expected):
    scope = parse(question, date(2025, 8, 13))
    assert (scope["start"], scope["end"], scope["label_zh"]) == expected


@pytest.mark.parametrize(
    ("today", "question", "expected"),
    [
        # a day of a month, with or without its year, in figures of any width or in words
        (WEDNESDAY, "11月11日的销售额", ("2026-11-11", "2026-11-11", None)),
        (WEDNESDAY, "12月25号的销量", ("2026-12-25", "2026-12-25", None)),
        (WEDNESDAY, "１１月１１日的销售额", ("2026-11-11", "2026-11-11", None)),
        (WEDNESDAY, "十二月二十五日", ("2026-12-25", "2026-12-25", None)),
        (NEW_YEAR, "12月25日的销售额", ("2026-12-25", "2026-12-25", None)),
        (WEDNESDAY, "去年12月25日", ("2025-12-25", "2025-12-25", None)),
        (LEAP_MARCH, "2月29日的销售额", ("2028-02-29", "2028-02-29", None)),
        (WEDNESDAY, "11月1号到15号", ("2026-11-01", "2026-11-15", None)),
        # days of a relative month or week
        (WEDNESDAY, "上个月1号到15号的销售额", ("2026-11-01", "2026-11-15", None)),
        (WEDNESDAY, "上月1-15号", ("2026-11-01", "2026-11-15", None)),
        (WEDNESDAY, "上月的15号", ("2026-11-15", "2026-11-15", None)),
        (NEW_YEAR, "上个月1号到15号", ("2026-12-01", "2026-12-15", None)),
        (LEAP_MARCH, "上个月29号", ("2028-02-29", "2028-02-29", None)),
        (WEDNESDAY, "上周五的销售额", ("2026-12-25", "2026-12-25", None)),
        (WEDNESDAY, "上上周二", ("2026-12-15", "2026-12-15", None)),
        (WEDNESDAY, "上周一到周三", ("2026-12-21", "2026-12-23", None)),
        (WEDNESDAY, "上周末", ("2026-12-26", "2026-12-27", None)),
        (NEW_YEAR, "上周日", ("2026-12-27", "2026-12-27", None)),
        (WEDNESDAY, "上周一共卖了多少", ("2026-12-21", "2026-12-27", None)),
        # parts of a period: tenths and halves, counts of days, weeks and months from either end
        (WEDNESDAY, "上月中下旬的销售额", ("2026-11-11", "2026-11-30", None)),
        (WEDNESDAY, "11月上中旬", ("2026-11-01", "2026-11-20", None)),
        (WEDNESDAY, "上月后半段", ("2026-11-16", "2026-11-30", None)),
        (WEDNESDAY, "上个月的前半段", ("2026-11-01", "2026-11-15", None)),
        (WEDNESDAY, "上月前两周的销售额", ("2026-11-01", "2026-11-14", None)),
        (WEDNESDAY, "十一月前三周", ("2026-11-01", "2026-11-21", None)),
        (WEDNESDAY, "上月最后一周", ("2026-11-24", "2026-11-30", None)),
        (WEDNESDAY, "10月最后两个星期", ("2026-10-18", "2026-10-31", None)),
        (WEDNESDAY, "本月头两周", ("2026-12-01", "2026-12-14", None)),
        (WEDNESDAY, "本月前10天", ("2026-12-01", "2026-12-10", None)),
        (WEDNESDAY, "上季度最后一个月", ("2026-09-01", "2026-09-30", None)),
        (WEDNESDAY, "Q3的第一个月", ("2026-07-01", "2026-07-31", None)),
        (WEDNESDAY, "今年前两个月", ("2026-01-01", "2026-02-28", None)),
        (WEDNESDAY, "去年后三个月", ("2025-10-01", "2025-12-31", None)),
        (WEDNESDAY, "上半年最后一个月", ("2026-06-01", "2026-06-30", None)),
        (WEDNESDAY, "去年第3个月", ("2025-03-01", "2025-03-31", None)),
        (WEDNESDAY, "去年最后一周", ("2025-12-25", "2025-12-31", None)),
        (WEDNESDAY, "上季度前10天", ("2026-07-01", "2026-07-10", None)),
        (WEDNESDAY, "今年前三个季度", ("2026-01-01", "2026-09-30", None)),
        (WEDNESDAY, "去年后两个季度", ("2025-07-01", "2025-12-31", None)),
        (WEDNESDAY, "今年前两月", ("2026-01-01", "2026-02-28", None)),
        (WEDNESDAY, "上周前三天", ("2026-12-21", "2026-12-23", None)),
        (WEDNESDAY, "上周最后一天", ("2026-12-27", "2026-12-27", None)),
        (WEDNESDAY, "今年第一天", ("2026-01-01", "2026-01-01", None)),
        (WEDNESDAY, "上月第3天的销售额", ("2026-11-03", "2026-11-03", None)),
        (WEDNESDAY, "上周第二天", ("2026-12-22", "2026-12-22", None)),
        (WEDNESDAY, "上周末两天", ("2026-12-26", "2026-12-27", None)),  # the weekend, said again
        # the nth week of a month that starts on a Monday is its nth run of seven days
        (WEDNESDAY, "6月第二周", ("2026-06-08", "2026-06-14", None)),
        (date(2027, 3, 20), "上月第4周", ("2027-02-22", "2027-02-28", None)),
        # 前月 and 前一个月 beside last month itself are the month before it
        (
            WEDNESDAY,
            "上月销售额比前月多了多少",
            ("2026-11-01", "2026-11-30", "2026-10-01~2026-10-31"),
        ),
        (WEDNESDAY, "前月和上个月对比", ("2026-10-01", "2026-10-31", "2026-11-01~2026-11-30")),
        (WEDNESDAY, "11月和前月比", ("2026-11-01", "2026-11-30", "2026-10-01~2026-10-31")),
        (
            WEDNESDAY,
            "上月销售额对比前一个月",
            ("2026-11-01", "2026-11-30", "2026-10-01~2026-10-31"),
        ),
        (WEDNESDAY, "上月和前月的销量", ("2026-11-01", "2026-11-30", "2026-10-01~2026-10-31")),
        (WEDNESDAY, "上月和前月份比", ("2026-11-01", "2026-11-30", "2026-10-01~2026-10-31")),
        # 前一个月 beside any one month is the month before it, never last month
        (WEDNESDAY, "9月比前一个月", ("2026-09-01", "2026-09-30", "2026-08-01~2026-08-31")),
        (WEDNESDAY, "1月的销量和前一个月比", ("2026-01-01", "2026-01-31", "2025-12-01~2025-12-31")),
        (WEDNESDAY, "本月比前一个月", ("2026-12-01", "2026-12-30", "2026-11-01~2026-11-30")),
        (WEDNESDAY, "上季度最后一个月环比", ("2026-09-01", "2026-09-30", "2026-08-01~2026-08-31")),
        (WEDNESDAY, "前一个月的销量", ("2026-11-01", "2026-11-30", None)),
        (WEDNESDAY, "目前月销量最高的ASIN", ("2026-12-01", "2026-12-30", None)),  # no 前月
        # a year word before a month, quarter or half
        (WEDNESDAY, "去年12月的销售额", ("2025-12-01", "2025-12-31", None)),
        (WEDNESDAY, "今年3月", ("2026-03-01", "2026-03-31", None)),
        (WEDNESDAY, "去年Q4", ("2025-10-01", "2025-12-31", None)),
        (WEDNESDAY, "今年第一季度", ("2026-01-01", "2026-03-31", None)),
        (WEDNESDAY, "今年上半年销售额", ("2026-01-01", "2026-06-30", None)),
        (WEDNESDAY, "下半年", ("2026-07-01", "2026-12-30", None)),
        (NEW_YEAR, "下半年", ("2026-07-01", "2026-12-31", None)),
        (WEDNESDAY, "2025年上半年", ("2025-01-01", "2025-06-30", None)),
        (WEDNESDAY, "去年下半年", ("2025-07-01", "2025-12-31", None)),
        (WEDNESDAY, "去年后半年", ("2025-07-01", "2025-12-31", None)),  # never all of last year
        (WEDNESDAY, "今年前半年的销量", ("2026-01-01", "2026-06-30", None)),
        (LEAP_MARCH, "上个季度", ("2027-10-01", "2027-12-31", None)),
        # two periods side by side are two periods, each as named; one sum only when asked
        (WEDNESDAY, "昨天和前天的销售额", ("2026-12-29", "2026-12-29", "2026-12-28~2026-12-28")),
        (WEDNESDAY, "上周和上上周的销量", ("2026-12-21", "2026-12-27", "2026-12-14~2026-12-20")),
        (WEDNESDAY, "上月和本月", ("2026-11-01", "2026-11-30", "2026-12-01~2026-12-30")),
        (WEDNESDAY, "本月和上月的销量", ("2026-12-01", "2026-12-30", "2026-11-01~2026-11-30")),
        (
            date(2026, 12, 15),
            "本月还有上月的销量",  # each month whole, not as many days as this one has
            ("2026-12-01", "2026-12-15", "2026-11-01~2026-11-30"),
        ),
        (
            WEDNESDAY,
            "10月和11月各自的销售额",
            ("2026-10-01", "2026-10-31", "2026-11-01~2026-11-30"),
        ),
        (WEDNESDAY, "1月和3月的销售额", ("2026-01-01", "2026-01-31", "2026-03-01~2026-03-31")),
        (WEDNESDAY, "上月与上周分别的销量", ("2026-11-01", "2026-11-30", "2026-12-21~2026-12-27")),
        (WEDNESDAY, "11月11日、11月12日", ("2026-11-11", "2026-11-11", "2026-11-12~2026-11-12")),
        (
            WEDNESDAY,
            "last week and this week",
            ("2026-12-21", "2026-12-27", "2026-12-28~2026-12-30"),
        ),
        (WEDNESDAY, "昨天和前天一共卖了多少", ("2026-12-28", "2026-12-29", None)),
        (WEDNESDAY, "本月和上月的合计销量", ("2026-11-01", "2026-12-30", None)),
        # a row a day of both: one window holds them
        (WEDNESDAY, "10月和11月每天的销售额", ("2026-10-01", "2026-11-30", None)),
        (WEDNESDAY, "上月和本月哪天销量最多", ("2026-11-01", "2026-12-30", None)),
        (
            WEDNESDAY,
            "10月和11月平均每天的销售额",  # an average of each month
            ("2026-10-01", "2026-10-31", "2026-11-01~2026-11-30"),
        ),
        # days counted from a day, the day left out
        (WEDNESDAY, "圣诞节前一周的销量", ("2026-12-18", "2026-12-24", None)),
        (WEDNESDAY, "双十一后3天", ("2026-11-12", "2026-11-14", None)),
        (WEDNESDAY, "11月11日的前两天", ("2026-11-09", "2026-11-10", None)),
        (WEDNESDAY, "黑五前一个月", ("2026-10-27", "2026-11-26", None)),
        (WEDNESDAY, "双十一前一天", ("2026-11-10", "2026-11-10", None)),
        # ranges up to today, festivals
        (WEDNESDAY, "11月以来", ("2026-11-01", "2026-12-30", None)),
        (WEDNESDAY, "3月1日至今", ("2026-03-01", "2026-12-30", None)),
        (WEDNESDAY, "本月1号至今", ("2026-12-01", "2026-12-30", None)),
        (NEW_YEAR, "今年以来", ("2027-01-01", "2027-01-01", None)),
        # a day written with a stroke, a dot or a dash, or without 日, before a run up to today
        (WEDNESDAY, "12/1至今的销售额", ("2026-12-01", "2026-12-30", None)),
        (WEDNESDAY, "12.1至今的销量", ("2026-12-01", "2026-12-30", None)),
        (WEDNESDAY, "12-1以来", ("2026-12-01", "2026-12-30", None)),
        (WEDNESDAY, "11/15 到现在", ("2026-11-15", "2026-12-30", None)),
        (WEDNESDAY, "12月1至今", ("2026-12-01", "2026-12-30", None)),
        (NEW_YEAR, "12/20以来", ("2026-12-20", "2027-01-01", None)),  # the last one begun
        (WEDNESDAY, "双十一的销售额", ("2026-11-11", "2026-11-11", None)),
        (WEDNESDAY, "去年双11", ("2025-11-11", "2025-11-11", None)),
        (WEDNESDAY, "黑五", ("2026-11-27", "2026-11-27", None)),
        # a festival inside the period written before it: that festival's days alone
        (WEDNESDAY, "上个月黑五的销量", ("2026-11-27", "2026-11-27", None)),
        (WEDNESDAY, "上个月双十一的销售额", ("2026-11-11", "2026-11-11", None)),
        (WEDNESDAY, "618的销售额", ("2026-06-18", "2026-06-18", None)),
        (WEDNESDAY, "去年618当天", ("2025-06-18", "2025-06-18", None)),
        (date(2026, 3, 1), "看下618的销量", ("2025-06-18", "2025-06-18", None)),  # the last one
        (WEDNESDAY, "国庆节当天的销量", ("2026-10-01", "2026-10-01", None)),
        (WEDNESDAY, "黑五网一期间的销量", ("2026-11-27", "2026-11-30", None)),
        (WEDNESDAY, "去年黑五+网一", ("2025-11-28", "2025-12-01", None)),
        (date(2026, 11, 28), "黑五网一的销量", ("2026-11-27", "2026-11-28", None)),  # to today
        (WEDNESDAY, "去年劳动节那天", ("2025-05-01", "2025-05-01", None)),
        (WEDNESDAY, "上周五一共卖了多少", ("2026-12-25", "2026-12-25", None)),  # no 五一
        # comparisons: the same days last year, a running period against as many days before
        (
            WEDNESDAY,
            "本月销售额和去年同期比",
            ("2026-12-01", "2026-12-30", "2025-12-01~2025-12-30"),
        ),
        (LEAP_MARCH, "上月同比", ("2028-02-01", "2028-02-29", "2027-02-01~2027-02-28")),
        (WEDNESDAY, "本周环比", ("2026-12-28", "2026-12-30", "2026-12-21~2026-12-23")),
        (WEDNESDAY, "本月环比", ("2026-12-01", "2026-12-30", "2026-11-01~2026-11-30")),
        (LEAP_MARCH, "本月环比", ("2028-03-01", "2028-03-01", "2028-02-01~2028-02-01")),
        (NEW_YEAR, "上月环比", ("2026-12-01", "2026-12-31", "2026-11-01~2026-11-30")),
        (WEDNESDAY, "本季度环比", ("2026-10-01", "2026-12-30", "2026-07-01~2026-09-30")),
        (date(2026, 4, 30), "本季度环比", ("2026-04-01", "2026-04-30", "2026-01-01~2026-01-31")),
        (
            date(2026, 11, 30),
            "本季度和上季度比",
            ("2026-10-01", "2026-11-30", "2026-07-01~2026-08-31"),
        ),
        (WEDNESDAY, "本月和上月对比", ("2026-12-01", "2026-12-30", "2026-11-01~2026-11-30")),
        (
            WEDNESDAY,
            "本月销售额与去年同月相比",
            ("2026-12-01", "2026-12-30", "2025-12-01~2025-12-30"),
        ),
        (WEDNESDAY, "上月销量较高的ASIN", ("2026-11-01", "2026-11-30", None)),  # no comparison
        (WEDNESDAY, "上月比利时的销售额", ("2026-11-01", "2026-11-30", None)),  # a country
        (WEDNESDAY, "上月销售额第一的ASIN", ("2026-11-01", "2026-11-30", None)),
    ],
)
def test_a_time_is_read_whole(today, question, expected):
    scope = parse(question, today)
    comparison = scope["comparison"]
    found = f"{comparison['start']}~{comparison['end']}" if comparison else None
    assert (scope["start"], scope["end"], found) == expected
    assert (scope["is_default"], scope["reference_date"]) == (False, today.isoformat())


# Times that the question leaves open, and what the window's label says of them.


def test_a_question_without_time_gets_the_default_window():
    scope = parse("B0ABCDEFGH 和 SKU-2024-01 的销售额前10名")
    assert (scope["start"], scope["end"], scope["is_default"]) == ("2026-11-30", "2026-12-29", True)
    assert scope["timezone"] == "Asia/Shanghai"
    assert (scope["reference_date"], scope["reference_year"]) == ("2026-12-29", 2026)
    # English period words stand between word boundaries
    for question in ("lastmonth sales", "blast month", "todays", "last 7 dayshift"):
        assert parse(question)["is_default"] is True, question


def test_negated_time_is_ignored_and_unbounded_is_explicit():
    assert window("不要上个月的，看本月") == ("2026-12-01", "2026-12-29")
    scope = parse("不限时间的销量")
    assert (scope["start"], scope["end"], scope["unbounded"], scope["is_default"]) == (
        None,
        None,
        True,
        False,
    )
