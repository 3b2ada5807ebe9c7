"""The planner's host services: the time-scope parser, the dataset guidance and the plan stamp."""

import json
from datetime import date

import pytest

from kelvra.query.services.planner import dataset_guidance, plan_integrity, time_scope
from kelvra.query.services.planner.metadata_adapter import MetadataAdapter

TODAY = date(2026, 12, 29)  # a Tuesday


def parse(question, today=TODAY):
    with pytest.MonkeyPatch.context() as patch:
        patch.setattr(time_scope.clock, "_today", lambda: today)
        return time_scope.parse(question)


def window(question):
    scope = parse(question)
    return scope["start"], scope["end"]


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


WEDNESDAY = date(2026, 12, 30)
NEW_YEAR = date(2027, 1, 1)  # a Friday
LEAP_MARCH = date(2028, 3, 1)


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
        (WEDNESDAY, "上月和前月的销量", ("2026-10-01", "2026-11-30", None)),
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
        # two days joined, ranges up to today, festivals
        (WEDNESDAY, "昨天和前天的销售额", ("2026-12-28", "2026-12-29", None)),
        (WEDNESDAY, "上月和本月", ("2026-11-01", "2026-12-30", None)),
        (WEDNESDAY, "本月和上月的销售占比", ("2026-11-01", "2026-12-30", None)),
        (WEDNESDAY, "11月以来", ("2026-11-01", "2026-12-30", None)),
        (WEDNESDAY, "3月1日至今", ("2026-03-01", "2026-12-30", None)),
        (WEDNESDAY, "本月1号至今", ("2026-12-01", "2026-12-30", None)),
        (NEW_YEAR, "今年以来", ("2027-01-01", "2027-01-01", None)),
        (WEDNESDAY, "双十一的销售额", ("2026-11-11", "2026-11-11", None)),
        (WEDNESDAY, "去年双11", ("2025-11-11", "2025-11-11", None)),
        (WEDNESDAY, "黑五", ("2026-11-27", "2026-11-27", None)),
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
OPEN_TIMES = [
    # days counted from an event of the goods or of an order
    ("上架15日之后的销售额", "「上架15日之后」是相对上架计算的时长，不是日历日期"),
    ("上月上架15日之后的销售额", "「上架15日之后」是相对上架计算的时长"),
    ("上架15号之后的销售额", "「上架15号之后」是上架的日期，不是所查数据的时间范围"),
    ("到货7天内的销量", "「到货7天内」是相对到货计算的时长"),
    ("入库后30天的销量", "「入库后30天」是相对入库计算的时长"),
    ("活动开始3天后的销售额", "「活动开始3天后」是相对活动开始计算的时长"),
    ("下单后一周内发货的订单", "「下单后一周内」是相对下单计算的时长"),
    ("大促前3天的销售额", "「大促前3天」是相对大促计算的时长"),
    ("双十一活动3天的销售额", "「活动3天」是相对活动计算的时长"),
    ("上架满半年的ASIN销量", "「上架满半年」是相对上架计算的时长"),
    ("上架已满30天的ASIN销量", "「上架已满30天」是相对上架计算的时长"),
    ("上架超30天的ASIN", "「上架超30天」是相对上架计算的时长"),
    ("新品上架首30天的销量", "「上架首30天」是相对上架计算的时长"),
    ("本月入库超过三十天的库存", "「入库超过三十天」是相对入库计算的时长"),
    ("上架时间在30天内的ASIN销量", "「上架时间在30天内」是相对上架计算的时长"),
    # 前月 beside no last month: last month, or the one before it
    ("前月的销售额", "「前月」可指上个月即2026年11月，也可指再前一个月即2026年10月"),
    ("本月销售额比前月多了多少", "「前月」可指上个月即2026年11月"),
    ("本月和前月同期比", "「前月」可指上个月"),
    ("前月份的销售额", "「前月」可指上个月即2026年11月，也可指再前一个月即2026年10月"),
    (
        "9月比前月多了多少",
        "「前月」可指上个月即2026年11月，也可指再前一个月即2026年10月，"
        "或2026年9月的前一个月即2026年8月",
    ),
    # the nth week of a month that does not start on a Monday
    (
        "上月第二周的销售额",
        "「第二周」可指该期间的第2个自然周（周一至周日），也可指从首日起的第2个连续7天",
    ),
    ("本月的第一周各ASIN的销售额", "「第一周」可指该期间的第1个自然周"),
    ("２０２６年１２月第１周的销售额", "「第１周」可指该期间的第1个自然周"),
]


@pytest.mark.parametrize(("question", "why"), OPEN_TIMES)
def test_a_time_left_open_is_asked_about_saying_why(question, why):
    scope = parse(question, WEDNESDAY)
    assert (scope["is_default"], scope["resolution_source"]) == (True, time_scope.UNREAD_SOURCE)
    assert scope["label_zh"].startswith(f"近30天（默认；原文的{why}"), scope["label_zh"]
    assert scope["label_zh"].endswith("，须向用户确认时间范围）")
    assert (scope["start"], scope["end"], scope["consumed_spans"]) == (
        "2026-12-01",
        "2026-12-30",
        [],
    )


@pytest.mark.parametrize(
    "question",
    [
        "周五的销售额",  # which Friday
        "1号到15号的销售额",  # of which month
        "上月31号",  # November has thirty days
        "2月29日",  # no such day this year
        "1月和3月的销售额",  # two periods that one window cannot hold
        "去年同期的销售额",  # the same days as what
        "上月，今年，本周",
        "本月最后一天",  # a part of a month not yet come
        "上月月底前的销售额",  # before which day
        "10号之前的销售额",  # of which month
        "今年年初的销售额",
        "前3天的销售额",
        "上月销售额和前年同期比较前月",  # two comparisons
        "近7天和上周比",  # on a Wednesday the two share four days
        "上月销售额同比和环比",  # two comparisons of one window
        "上月第31天的销售额",  # November has thirty
        # parts outside their period, not over yet, or of a period that holds no such part
        "本月最后一周的销售额",
        "本季度最后一个月",
        "上月第六周",
        "上季度第4个月",
        "上月前两个月",
        "上周第二周",
        "上月前五周",
        "上季度前一个季度",
        # parts that no window reads are never dropped for the whole period
        "后半年的销量",  # of this year, or the last six months
        "上季度后半段",
        "今年上半段",
        "去年年中的销售额",
        "上季度初",
        "上个季度末的库存",
        "今年前3月份",
        "上月工作日的销售额",  # days of a kind inside a month
        "上周节假日的销量",
        # comparisons that cannot be made day for day
        "上月销售额和今年比",  # the month lies in that year
        "去年12月和今年比",  # this December is not over
        "上月和上周比",  # a month with a week
        "上周和本周比",  # a whole week with a running one
        "2024年1月1日到1月10日和2月1日到2月5日比",
        "上月销售额和去年同期和前年同期比",  # two comparisons
        "去年和去年同期比",
        "本月和前两年同期比",  # a year that is not read
        "两年前同期的销售额",  # the same days as what
        "上月同期的销售额",
        "近7天和上周同期比",  # last week holds four of the seven days
        "近两年和去年同期比",
        "0000年的销售额",  # no such year
        "0001年1月同比",
    ],
)
def test_a_time_read_in_part_is_asked_about(question):
    scope = parse(question, WEDNESDAY)
    assert (scope["is_default"], scope["resolution_source"]) == (True, time_scope.UNREAD_SOURCE)
    assert scope["label_zh"] == time_scope.UNREAD_WINDOW_ZH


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


@pytest.mark.parametrize(
    ("today", "question", "comparison"),
    [
        (TODAY, "上月环比", ("mom", "环比（上一周期）", "2026-10-01", "2026-10-31")),
        (TODAY, "上季度环比", ("mom", "环比（上一周期）", "2026-04-01", "2026-06-30")),
        (TODAY, "近7天环比", ("mom", "环比（上一周期）", "2026-12-16", "2026-12-22")),
        (TODAY, "上月同比", ("yoy", "同比（去年同期）", "2025-11-01", "2025-11-30")),
        # a year named bare: the window's own days in that year
        (WEDNESDAY, "上月销售额和去年比", ("yoy", "去年同期", "2025-11-01", "2025-11-30")),
        (WEDNESDAY, "上月销售额跟前年相比", ("custom", "前年同期", "2024-11-01", "2024-11-30")),
        (WEDNESDAY, "上个月的销量与上年对比", ("yoy", "上年同期", "2025-11-01", "2025-11-30")),
        (WEDNESDAY, "上周销量同去年比较", ("yoy", "去年同期", "2025-12-21", "2025-12-27")),
        (WEDNESDAY, "昨天的销售额vs前年", ("custom", "前年同期", "2024-12-29", "2024-12-29")),
        (WEDNESDAY, "本季度销售额相比大前年", ("custom", "大前年同期", "2023-10-01", "2023-12-30")),
        (WEDNESDAY, "今年上半年和去年比", ("yoy", "去年同期", "2025-01-01", "2025-06-30")),
        (WEDNESDAY, "11月1号到15号和前年比", ("custom", "前年同期", "2024-11-01", "2024-11-15")),
        (
            WEDNESDAY,
            "２０２５年１１月和２０２４年比",
            ("yoy", "2024年同期", "2024-11-01", "2024-11-30"),
        ),
        # a festival is compared with that year's own
        (WEDNESDAY, "黑五和去年比", ("yoy", "去年同期", "2025-11-28", "2025-11-28")),
        (WEDNESDAY, "黑色星期五同比", ("yoy", "同比（去年同期）", "2025-11-28", "2025-11-28")),
        (WEDNESDAY, "网一和前年同期比", ("custom", "前年同期", "2024-12-02", "2024-12-02")),
        # a year is named from today, not from the window
        (WEDNESDAY, "去年12月和前年比", ("yoy", "前年同期", "2024-12-01", "2024-12-31")),
        (WEDNESDAY, "去年11月和前年同期比", ("yoy", "前年同期", "2024-11-01", "2024-11-30")),
        # a year with a year: a whole one stays whole, a running one gets as many days
        (WEDNESDAY, "去年和前年比", ("yoy", "前年", "2024-01-01", "2024-12-31")),
        (WEDNESDAY, "2025年和2024年比", ("yoy", "2024年", "2024-01-01", "2024-12-31")),
        (WEDNESDAY, "今年销售额和去年比", ("yoy", "去年同期", "2025-01-01", "2025-12-30")),
        # the same days of the year named before 同期, 同月 or 同季度, wherever it stands
        (WEDNESDAY, "本季度销售额和前年同期比", ("custom", "前年同期", "2024-10-01", "2024-12-30")),
        (WEDNESDAY, "本月和大前年同期对比", ("custom", "大前年同期", "2023-12-01", "2023-12-30")),
        (WEDNESDAY, "本月销售额与前年同月相比", ("custom", "前年同期", "2024-12-01", "2024-12-30")),
        (WEDNESDAY, "本季度和前年的同季度比", ("custom", "前年同期", "2024-10-01", "2024-12-30")),
        (WEDNESDAY, "本月和两年前同期比", ("custom", "两年前同期", "2024-12-01", "2024-12-30")),
        (WEDNESDAY, "本月和３年前同期比", ("custom", "3年前同期", "2023-12-01", "2023-12-30")),
        (
            WEDNESDAY,
            "和上上年同期相比，本月销售额",
            ("custom", "上上年同期", "2024-12-01", "2024-12-30"),
        ),
        (WEDNESDAY, "和去年同期相比，本月销售额", ("yoy", "去年同期", "2025-12-01", "2025-12-30")),
        # a period named: as it is, or as many of its days as a running window has
        (WEDNESDAY, "11月销售额和去年11月比", ("custom", "2025年11月", "2025-11-01", "2025-11-30")),
        (WEDNESDAY, "十一月和去年十一月比", ("custom", "2025年11月", "2025-11-01", "2025-11-30")),
        (WEDNESDAY, "本周和上周比", ("custom", "上周同期", "2026-12-21", "2026-12-23")),
        (WEDNESDAY, "本周和上周同期比", ("custom", "上周同期", "2026-12-21", "2026-12-23")),
        (WEDNESDAY, "本月和去年12月比", ("custom", "2025年12月同期", "2025-12-01", "2025-12-30")),
        (WEDNESDAY, "近7天和上上周比", ("custom", "上上周", "2026-12-14", "2026-12-20")),
        (
            date(2026, 12, 15),
            "本月和上月同期比",
            ("custom", "上月同期", "2026-11-01", "2026-11-15"),
        ),
        # whole months stay whole across a leap year
        (date(2029, 3, 1), "上月同比", ("yoy", "同比（去年同期）", "2028-02-01", "2028-02-29")),
        (LEAP_MARCH, "上月和去年比", ("yoy", "去年同期", "2027-02-01", "2027-02-28")),
    ],
)
def test_comparisons(today, question, comparison):
    found = parse(question, today)["comparison"]
    assert (found["type"], found["label_zh"], found["start"], found["end"]) == comparison


@pytest.mark.parametrize(
    ("text", "spans"),
    [
        ("周转天数(不含在途)", [(5, 9)]),
        ("按日期汇总，不加日期筛选", [(6, 12)]),
        ("亚马逊，除了VC以外的销量", [(4, 8)]),
        ("不包含退货的订单", [(0, 5)]),
        ("不好，非法，无效", []),
        # After the value: the value back to the clause's start, time words left out.
        ("上月销售额，九部不算", [(6, 10)]),
        ("上月九部以外的销售额", [(2, 6)]),
        ("上月销量，VC的不要", [(5, 10)]),
        ("九部就不算了，上月销量", [(0, 5)]),
        ("上月亚马逊销量VC不要", [(7, 11)]),
        ("上月销量，Amazon VC除外", [(5, 16)]),
        ("上月销量TikTok-美国不算在内", [(4, 17)]),
        ("上月销售额，把九部去掉", [(7, 11)]),
        ("上个月除九部外的销售额", [(3, 7)]),
        ("上个月部门!=九部的销售额", [(5, 9)]),
        ("上月销售额，不算远川-美国", [(6, 13)]),
        # Each refused value starts where the passage before it ends.
        ("上个月九部除外销售二部除外的销售额", [(3, 7), (7, 13)]),
        ("上月美国以外日本以外", [(2, 6), (6, 10)]),
        ("上个月" + "以外" * 2000, [(0, 5), *((n, n + 4) for n in range(5, 4001, 4))]),
    ],
)
def test_negated_spans(text, spans):
    assert time_scope.negated_spans(text) == spans


@pytest.mark.parametrize(
    ("question", "label"),
    [
        ("上月销售额九部不算", "上月"),
        ("上月九部以外的销售额", "上月"),
        ("近3个月销量，上月不算", "近3个月"),
    ],
)
def test_a_value_refused_after_it_leaves_the_time_window_alone(question, label):
    assert parse(question)["label_zh"] == label


def metadata(extra_fields=0):
    fields = [
        {
            "dataset_alias": "sales",
            "field_name": "biz_date",
            "verbose_name": "日期",
            "field_type": "dimension",
            "data_type": "date",
        },
        {
            "dataset_alias": "sales",
            "field_name": "created_at",
            "verbose_name": "创建时间",
            "field_type": "dimension",
            "data_type": "datetime",
        },
        {
            "dataset_alias": "sales",
            "field_name": "shop_name",
            "verbose_name": "店铺",
            "field_type": "dimension",
        },
        {
            "dataset_alias": "sales",
            "field_name": "sales_amount",
            "verbose_name": "销售额",
            "field_type": "metric",
        },
        {
            "dataset_alias": "sales",
            "field_name": "sales_amount_usd",
            "verbose_name": "销售额",
            "field_type": "metric",
        },
        {
            "dataset_alias": "sales",
            "field_name": "refund_rate",
            "verbose_name": "退款率",
            "field_type": "metric",
            "is_formula": True,
        },
        {
            "dataset_alias": "sales",
            "field_name": "stock",
            "verbose_name": "库存",
            "field_type": "metric",
            "is_snapshot": True,
        },
        {
            "dataset_alias": "sales",
            "field_name": "spend",
            "verbose_name": "花费",
            "field_type": "metric",
        },
        {
            "dataset_alias": "sales",
            "field_name": "is_valid",
            "verbose_name": "是否有效",
            "field_type": "dimension",
            "filter_config": {"enum_value": [1], "type": "required"},
        },
    ]
    fields += [
        {
            "dataset_alias": "sales",
            "field_name": f"metric_{index}",
            "field_type": "metric",
            "verbose_name": f"附加指标第{index}项",
            "description": "一个很长的说明" * 5,
        }
        for index in range(extra_fields)
    ]
    return {
        "datasets": [
            {
                "dataset_alias": "sales",
                "dataset_name": "sales",
                "description": "店铺每日销售数据",
                "table_id": 102,
            },
            {
                "dataset_alias": "platforms",
                "dataset_name": "platforms",
                "table_id": 900,
                "description": "平台权限组件",
                "dataset_category": "query_component",
            },
        ],
        "fields": fields,
        "select_columns": [
            {
                "current_dataset_alias": "sales",
                "column_name": "country",
                "verbose_name": "国家",
                "component_dataset_alias": "countries",
            },
            {
                "current_dataset_alias": "sales",
                "column_name": "platform_name",
                "verbose_name": "平台",
                "component_dataset_alias": "platforms",
            },
        ],
    }


def guidance(query="", **options):
    return dataset_guidance.build_guidance(
        MetadataAdapter(metadata()), "sales", query=query, **options
    )


def names(records):
    return [(record["field_name"], record["selection_source"]) for record in records]


def test_guidance_names_every_field_of_the_question_and_fills_up_with_defaults():
    found = guidance("按店铺看销售额，不看花费", requested_fields=["退款率"])
    assert found["guidance_status"] == "ready"
    fields = found["field_guidance"]
    assert names(fields["metrics"])[:3] == [
        ("refund_rate", "explicit"),
        ("sales_amount", "question_label"),
        ("sales_amount_usd", "question_label"),
    ]
    # A field that the question refuses is not offered as a default either.
    assert "spend" not in [name for name, _ in names(fields["metrics"])]
    assert names(fields["dimensions"])[0] == ("shop_name", "question_label")
    assert [field["field_name"] for field in fields["date_fields"]] == ["biz_date", "created_at"]
    refund = fields["metrics"][0]
    assert (refund["is_formula"], refund["is_snapshot"]) == (True, False)
    assert refund["aggregation_policy"]
    assert found["dataset"]["display_name_zh"] == "店铺每日销售数据"


def test_a_synonym_is_an_alias_only_outside_labels_and_negations():
    assert ("sales_amount", "semantic_alias") in names(
        guidance("看gmv")["field_guidance"]["metrics"]
    )
    assert ("spend", "semantic_alias") not in names(
        guidance("不要广告费")["field_guidance"]["metrics"]
    )


def test_unknown_requested_fields_ask_for_clarification():
    found = guidance(requested_fields=["销售额", "毛利"])
    assert found["guidance_status"] == "clarify_required"
    assert found["field_guidance"]["unknown_requested_fields"] == ["毛利"]
    with pytest.raises(LookupError):
        dataset_guidance.build_guidance(MetadataAdapter(metadata()), "nothing")


def test_components_filters_and_defaults():
    found = guidance("按平台看销售额")
    filters = found["permission_scope"]["filter_fields"]
    assert [entry["field_name"] for entry in filters] == ["platform_name", "country"]
    assert filters[0]["component_status"] == "component_available"
    assert filters[0]["component_table_id"] == 900
    assert filters[1]["component_status"] == "component_not_authorized"
    assert found["default_filters"][0]["field_name"] == "is_valid"
    component = dataset_guidance.build_guidance(MetadataAdapter(metadata()), "platforms")
    assert component["guidance_status"] == "permission_enum_only"


def test_guidance_stays_small_for_a_wide_dataset():
    wide = dataset_guidance.build_guidance(MetadataAdapter(metadata(400)), "sales", query="销售额")
    assert len(json.dumps(wide, ensure_ascii=False).encode()) < 12_000


def test_the_stamp_covers_what_runs_and_not_the_notices():
    contract = {
        "status": "planned",
        "query_mode": "dataset_query",
        "execution_ref": {"query_template": {"tableId": 1}},
        "model_view": {},
    }
    plan_integrity.attach(contract)
    assert plan_integrity.verify(contract)
    contract["model_view"]["notice_zh"] = "后加的披露"
    assert plan_integrity.verify(contract)
    contract["execution_ref"]["query_template"]["tableId"] = 2
    assert not plan_integrity.verify(contract)
    assert not plan_integrity.verify({"status": "planned"})


@pytest.mark.parametrize(
    ("row", "flags"),
    [
        ({"field_name": "ctr", "metric_type": "ratio"}, (True, False)),
        ({"field_name": "acos", "expression": "spend / sales"}, (True, False)),
        ({"field_name": "stock", "metric_type": "snapshot"}, (False, True)),
        ({"field_name": "sales"}, (False, False)),
    ],
)
def test_compact_records_say_how_a_field_aggregates(row, flags):
    record = dataset_guidance._compact_field(row, "authorized_query_label", "contract")
    assert (record["is_formula"], record["is_snapshot"]) == flags
    assert (record["aggregation_policy"] is None) == (flags == (False, False))
    assert record["selection_source"] == "authorized_query_label"


@pytest.mark.parametrize(
    ("question", "consumed"),
    [
        ("上个月15号之后九部的销售额环比", ["上个月15号之后", "环比"]),
        ("昨天和上周同一天的销售额", ["昨天和上周同一天"]),
        ("上月和去年同期相比的销量", ["上月和去年同期相比"]),
        ("11月1号到15号，不含九部", ["11月1号到15号"]),
        ("不限时间的销售额", ["不限时间"]),
        ("各ASIN的销售额", []),  # no time: nothing read
        ("本月第一周的销售额", []),  # read in part: the plan asks
    ],
)
def test_the_parser_says_which_passages_it_consumed(question, consumed):
    spans = parse(question, WEDNESDAY)["consumed_spans"]
    assert [question[start:end] for start, end in spans] == consumed
    assert all(isinstance(span, list) and len(span) == 2 for span in spans)
