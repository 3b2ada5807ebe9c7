"""The time-scope parser leaves open what it cannot read exactly, and says why or quotes it."""

import pytest

from kelvra.query.services.planner import time_scope
from support.parsing import WEDNESDAY, parse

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
    # days off, each country's differing, of which no calendar is kept: named whose or not
    ("上周节假日的销量", "「节假日」指节假日：各国家或地区的节假日不同，这里没有它们的日历"),
    ("上个月美国节假日的销量", "「节假日」指节假日：各国家或地区的节假日不同"),
    ("上个月法定假日和平日比", "「法定假日」指节假日"),
    # a festival written as a day of a period that holds no such day
    (
        "上个月春节的销量",
        "「上个月春节」把「2026年春节（农历正月初一：2026-02-17）」写成「上个月」",
    ),
    (
        "上季度的国庆卖了多少",
        "「上季度的国庆」把「2026年国庆（2026-10-01）」写成「上季度」（2026-07-01 至 2026-09-30）"
        "里的日子，但它不在这段时间之内",
    ),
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
        "「第二周」可指该期间的第2个自然周（周一至周日）：从含首日的那周数起是2026-11-02 至 "
        "2026-11-08，从第一个完整的周数起是2026-11-09 至 2026-11-15；也可指从首日起的第2个连续7天"
        "（2026-11-08 至 2026-11-14）",
    ),
    ("上月的第一周各ASIN的销售额", "「第一周」可指该期间的第1个自然周"),
    ("２０２６年１１月第１周的销售额", "「第１周」可指该期间的第1个自然周"),
    # a campaign or a holiday whose days no calendar gives, with the period before it: never
    # the whole year, never dropped
    ("今年prime day的销售额", "「今年prime day」是活动名称，其日期因平台、卖家和年份而异"),
    ("今年会员日的销售额", "「今年会员日」是活动名称"),
    ("Prime Day当天的销量", "「Prime Day当天」是活动名称"),
    ("PD期间的销售额", "「PD期间」是活动名称"),
    ("去年的Prime会员日", "「去年的Prime会员日」是活动名称"),
    ("2025年品牌日的销量", "「2025年品牌日」是活动名称"),
    ("店庆那天的销售额", "「店庆那天」是活动名称"),
    ("周年庆活动的销量", "「周年庆活动」是活动名称"),
    ("上月大促期间的销售额", "「大促期间」是活动名称"),
    ("过年期间的销量", "「过年期间」是节假日，其日期或假期天数每年不同，无法换算为日历日期"),
    ("重阳节的销售额", "「重阳节」是节假日"),
    # a holiday of the moon's calendar in a year whose dates are not known
    ("2018年中秋节的销售额", "「2018年中秋节」按农历计，日期每年不同，这里只知道2019 至 2031 年"),
    ("2040年春节那周的销量", "「2040年春节」按农历计"),
    # the days off of a holiday in a year whose schedule is not known, however they are named,
    # and 期间, which may be a campaign around the holiday as well
    ("2023年元旦假期的销量", "「2023年元旦假期」指节日的假期，其起止日期每年不同，不是单独一天"),
    ("2022年五一假期的销售额", "「2022年五一假期」指节日的假期"),
    ("劳动节期间的销量", "「劳动节期间」指节日的假期"),
    ("2023年国庆小长假的销量", "「2023年国庆小长假」指节日的假期"),
    ("2021年国庆节假期的销售额", "「2021年国庆节假期」指节日的假期"),
    ("春节期间的销量", "「春节期间」指节日的假期"),
    ("2023年清明假期的销售额", "「2023年清明假期」指节日的假期"),
    ("圣诞小长假的销量", "「圣诞小长假」指节日的假期"),
    # a period that is over, with words that may name its days that match today's
    ("去年这段时间的销量", "「去年这段时间」可指整个时段，也可指其中与今天对应的那几天（同期）"),
    ("上月这个时候的销售额", "「上月这个时候」可指整个时段"),
    ("上个月的那几天", "「上个月的那几天」可指整个时段"),
    # a festival's season, whose days differ by seller
    ("618大促的销售额", "「618大促」指节日前后的一段活动期，天数因卖家和活动而异，不是单独一天"),
    ("618期间的销量", "「618期间」指节日前后的一段活动期"),
    ("双十一大促期间的销售额", "「双十一大促期间」指节日前后的一段活动期"),
    ("去年黑五那几天的销量", "「去年黑五那几天」指节日前后的一段活动期"),
    # a part of a period, or days of this week, still to come in whole or in part: the days it
    # holds, and what the data can give instead
    (
        "B0C2345678 上月底和本月底可售库存差多少",
        "「本月底」是 2026-12-22 至 2026-12-31，还没有过完（今天是 2026-12-30，2026-12-31 还没有"
        "到，没有数据）；如只看已有的数据，可改为 2026-12-22 至今（库存取最新一天的快照）",
    ),
    ("本月下旬的销量", "「本月下旬」是 2026-12-21 至 2026-12-31，还没有过完"),
    ("12月底的可售库存", "「12月底」是 2026-12-22 至 2026-12-31，还没有过完"),
    ("本月最后一周的销售额", "「本月最后一周」是 2026-12-25 至 2026-12-31，还没有过完"),
    ("本季度最后一个月", "「本季度最后一个月」是 2026-12-01 至 2026-12-31，还没有过完"),
    ("本月最后一天", "「本月最后一天」是 2026-12-31，在今天 2026-12-30 之后，还没有到，没有数据"),
    ("这周末的销量", "「这周末」是 2027-01-02 至 2027-01-03，在今天 2026-12-30 之后，还没有到"),
    ("本周六的销售额", "「本周六」是 2027-01-02，在今天 2026-12-30 之后，还没有到"),
    ("本周三到周日的销量", "「本周三到周日」是 2026-12-30 至 2027-01-03，还没有过完"),
    # a few days back, not counted: the last three days and the last week, up to yesterday
    (
        "前几天B0E6789012卖得咋样",
        "「前几天」没有说是哪几天：可指最近3天（2026-12-27 至 2026-12-29），也可指最近一周"
        "（2026-12-23 至 2026-12-29）",
    ),
    ("这几天各国家的销量", "「这几天」没有说是哪几天"),
    ("前几日的销量", "「前几日」没有说是哪几天"),
    ("这两天卖得怎么样", "「这两天」没有说是哪两天"),
    ("前些日子的销售额", "「前些日子」没有说是哪几天"),
    # and counted from a period's start: how many is the user's to say
    ("上个月前几天的销量", "「上个月前几天」没有说是上个月开头的几天：请说明天数，如前3天"),
    # hours of a day, which no row by day holds; the day named is offered whole
    (
        "昨天下午3点到6点卖了多少",
        "「下午3点到6点」是一天中的时段，数据按天记录，没有小时粒度：可改查 2026-12-29 全天的数据",
    ),
    (
        "12月28号晚上8点的销量",
        "「晚上8点」是一天中的时段，数据按天记录，没有小时粒度：可改查 2026-12-28",
    ),
    ("昨天10:00-12:00的销售额", "「10:00-12:00」是一天中的时段"),
    ("上午的销量", "「上午」是一天中的时段，数据按天记录，没有小时粒度"),
    ("上月晚上的销售额", "「晚上」是一天中的时段，数据按天记录，没有小时粒度"),
    ("3点到5点卖了几单", "「3点到5点」是一天中的时段"),
    # the start or the end of a year or a quarter: its first or last month, its first or last
    # days, or a stock level's day, each with its days; of the running one, what has not come
    (
        "去年年底的可售库存",
        "「去年年底」可指去年的最后一个月（2025-12-01 至 2025-12-31），也可指最后几天（如 "
        "2025-12-22 至 2025-12-31）；问库存时一般指 2025-12-31 当天的快照",
    ),
    ("2025年底的销量", "「2025年底」可指2025年的最后一个月（2025-12-01 至 2025-12-31）"),
    (
        "今年年初的销售额",
        "「今年年初」可指今年的第一个月（2026-01-01 至 2026-01-31），也可指头几天",
    ),
    ("上季度初", "「上季度初」可指上季度的第一个月（2026-07-01 至 2026-07-31）"),
    ("上个季度末的库存", "「上个季度末」可指上个季度的最后一个月（2026-09-01 至 2026-09-30）"),
    # the quarter that a short 上 or 上上 names, never the running one
    ("上季末的销量", "「上季末」可指上季度的最后一个月（2026-09-01 至 2026-09-30）"),
    ("上上季初的库存", "「上上季初」可指上上季度的第一个月（2026-04-01 至 2026-04-30）"),
    (
        "季末的可售库存",
        "「季末」可指本季度的最后一个月（2026-12-01 至 2026-12-31），也可指最后几天（如 "
        "2026-12-22 至 2026-12-31）；问库存时一般指 2026-12-31 当天的快照。2026-12-30 之后的日子"
        "还没有到，没有数据",
    ),
    ("年底销量冲一下", "「年底」可指今年的最后一个月"),
    # the last week beside the nth, which the ask tells apart too
    (
        "11月第一周和最后一周哪个销售额高",
        "「第一周和最后一周」中，「第一周」可指该期间的第1个自然周（周一至周日）",
    ),
]


@pytest.mark.parametrize(("question", "why"), OPEN_TIMES)
def test_a_time_left_open_is_asked_about_saying_why(question, why):
    scope = parse(question, WEDNESDAY)
    assert (scope["is_default"], scope["resolution_source"]) == (True, time_scope.UNREAD_SOURCE)
    assert scope["label_zh"].startswith(f"近30天（默认；原文的{why}"), scope["label_zh"]
    assert scope["label_zh"].endswith("，须向用户确认时间范围）")
    assert (scope["start"], scope["end"]) == ("2026-12-01", "2026-12-30")
    # The passage left open is read, as what the user is asked about, and no other reader takes it
    # for a word of its own (the prime of prime day).
    [(start, end)] = scope["consumed_spans"]
    assert f"「{question[start:end].strip()}」" in scope["label_zh"]
    assert scope["open_time_zh"] in scope["label_zh"]


@pytest.mark.parametrize(
    "question",
    [
        "周五的销售额",  # which Friday
        "1号到15号的销售额",  # of which month
        "上月31号",  # November has thirty days
        "2月29日",  # no such day this year
        "1月和3月每天的销售额",  # the days of two periods that one window cannot hold
        "1月和3月每天一共卖了多少",
        "本月和近7天的销量",  # two periods that share days
        "上周、上上周和大上周各自的销售额",  # three periods, two of them one week
        "前一周的销量",  # counted back from what
        "上个月和前两个月比",  # which of the two months before
        "上月和前一周比",  # a week counted back from a month
        "上周前一周",
        "圣诞节后一周",  # not over yet
        "上周和上上周的销量，还有上上上周的",  # a week no word names
        "大大前天的销量",
        "近3个月和前2个月比",  # a count of another length
        "上月，今年，本周",
        "上月月底前的销售额",  # before which day
        "下季初的销量",  # not the running quarter's start
        "10号之前的销售额",  # of which month
        "前3天的销售额",
        "上月销售额和前年同期比较前月",  # two comparisons
        "近7天和上周比",  # on a Wednesday the two share four days
        "上月销售额同比和环比",  # two comparisons of one window
        "上月第31天的销售额",  # November has thirty
        # parts outside their period, not over yet, or of a period that holds no such part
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
        "今年前3月份",
        # comparisons that cannot be made day for day
        "上月销售额和去年同期和前年同期比",  # two comparisons
        "本月和前两年同期比",  # a year that is not read
        "0000年的销售额",  # no such year
        "0001年1月同比",
    ],
)
def test_a_time_read_in_part_is_asked_about(question):
    scope = parse(question, WEDNESDAY)
    assert (scope["is_default"], scope["resolution_source"]) == (True, time_scope.UNREAD_SOURCE)
    assert scope["label_zh"] == time_scope.UNREAD_WINDOW_ZH


@pytest.mark.parametrize(
    ("question", "passage"),
    [
        ("上月和本月和近7天比的销售额", "上月和本月和近7天"),
        ("请问上周、上上周和大上周各自的销量", "上周、上上周和大上周"),
        ("帮我看下前一周的销量", "前一周"),
        ("上月31号的销量", "上月31号"),
    ],
)
def test_a_time_not_read_is_quoted_as_written(question, passage):
    scope = parse(question, WEDNESDAY)
    assert (scope["resolution_source"], scope["unread_passage"]) == (
        time_scope.UNREAD_SOURCE,
        passage,
    )
    assert "unread_passage" not in parse("上月的销量", WEDNESDAY)


@pytest.mark.parametrize(
    ("question", "expected"),
    [
        # no start: the day closed on alone, which holds a stock level's snapshot
        ("截至12月20日各ASIN的可售库存", ("2026-12-20", "2026-12-20", "截至12月20日")),
        ("截止12月20日的可售库存", ("2026-12-20", "2026-12-20", "截止12月20日")),
        ("截止到 12/20 的库存", ("2026-12-20", "2026-12-20", "截止到12/20")),
        ("各ASIN截至12.20的可售库存", ("2026-12-20", "2026-12-20", "截至12.20")),
        ("截至昨天的可售库存", ("2026-12-29", "2026-12-29", "截至昨天")),
        ("到昨天为止的可售库存", ("2026-12-29", "2026-12-29", "到昨天为止")),
        ("截至上月底的可售库存", ("2026-11-30", "2026-11-30", "截至上月底")),
        ("截至2026年12月1日的可售库存", ("2026-12-01", "2026-12-01", "截至2026年12月1日")),
        ("到12/20为止的可售库存", ("2026-12-20", "2026-12-20", "到12/20为止")),
        # 到 after a verb that counts up: sold up to that day, not on it
        ("卖到12月20日的销量", ("2026-12-20", "2026-12-20", "到12月20日")),
        ("卖到12/20的销量", ("2026-12-20", "2026-12-20", "到12/20")),
        ("累计到昨天的销售额", ("2026-12-29", "2026-12-29", "到昨天")),
    ],
)
def test_a_day_closing_a_run_with_no_start_is_that_day(question, expected):
    scope = parse(question, WEDNESDAY)
    assert (scope["start"], scope["end"], scope["label_zh"]) == expected
    assert scope["resolution_source"] == "up_to_day"
    (span,) = scope["consumed_spans"]
    assert question[span[0] : span[1]].replace(" ", "") == expected[2]


@pytest.mark.parametrize(
    ("question", "expected"),
    [
        # up to today is now: the latest snapshot
        ("截至今天的可售库存", ("2026-12-01", "2026-12-30", "latest_snapshot")),
        ("截止到本月的可售库存", ("2026-12-01", "2026-12-30", "latest_snapshot")),
        # a start named before 截至 opens the range
        ("本月截至昨天的销售额", ("2026-12-01", "2026-12-29", "relative_expression")),
        ("12月1日截至12月20日", ("2026-12-01", "2026-12-20", "absolute_date")),
        # a day written with a stroke is no model's number
        ("iPhone 12/13手机壳的销量", ("2026-12-01", "2026-12-30", "default_window")),
        # 618 as a count or in a code is no day; refused, an event leaves the time alone
        ("销量超过618的ASIN", ("2026-12-01", "2026-12-30", "default_window")),
        ("卖了618件的ASIN", ("2026-12-01", "2026-12-30", "default_window")),
        ("SKU-618的销量", ("2026-12-01", "2026-12-30", "default_window")),
        ("库存少于 618 的ASIN", ("2026-12-01", "2026-12-30", "default_window")),
        ("SKU 618的销量", ("2026-12-01", "2026-12-30", "default_window")),
        ("去年 618的销量", ("2025-06-18", "2025-06-18", "festival")),
        ("不含会员日的上月销售额", ("2026-11-01", "2026-11-30", "relative_expression")),
        ("上月销量超过年均的ASIN", ("2026-11-01", "2026-11-30", "relative_expression")),  # no 过年
        # PD of a charger is no Prime Day
        ("USB PD充电器上月的销量", ("2026-11-01", "2026-11-30", "relative_expression")),
        ("PD 20W快充头上月销量", ("2026-11-01", "2026-11-30", "relative_expression")),
        ("截至1.5万件的ASIN", ("2026-12-01", "2026-12-30", time_scope.UNREAD_SOURCE)),
    ],
)
def test_a_day_closing_a_run_otherwise(question, expected):
    scope = parse(question, WEDNESDAY)
    assert (scope["start"], scope["end"], scope["resolution_source"]) == expected


@pytest.mark.parametrize(
    ("question", "days"),
    [
        # a count that the parser reads, and the days said again after a period
        ("近两天的销量", ("2026-12-29", "2026-12-30")),
        ("本周这几天的销售额", ("2026-12-28", "2026-12-30")),
        ("上周前两天的销量", ("2026-12-21", "2026-12-22")),
        # no hour: clicks after a number, and time words
        ("上月点击量", ("2026-11-01", "2026-11-30")),
        ("上月3点击率", ("2026-11-01", "2026-11-30")),
        ("早上好，上月销量 加急", ("2026-11-01", "2026-11-30")),  # a greeting
    ],
)
def test_counted_days_and_words_like_hours_keep_their_window(question, days):
    scope = parse(question, WEDNESDAY)
    assert (scope["start"], scope["end"]) == days
    assert "open_time_zh" not in scope


@pytest.mark.parametrize(
    "question",
    ["上月两个部门的销售额对比", "上月销量两个sku对比", "上月三家店销量比一比"],
)
def test_members_counted_before_a_comparison_keep_the_period(question):
    # the members are set side by side; no other period is compared with last month
    scope = parse(question, WEDNESDAY)
    assert (scope["start"], scope["end"], scope["comparison"]) == ("2026-11-01", "2026-11-30", None)


def test_periods_counted_before_a_comparison_are_no_members():
    assert parse("上月两个月对比", WEDNESDAY)["resolution_source"] == time_scope.UNREAD_SOURCE


def test_the_last_week_beside_the_nth_is_told_each_reading():
    label = parse("11月第一周和最后一周哪个销售额高", WEDNESDAY)["label_zh"]
    assert (
        "；「最后一周」可指最后一个自然周：含末日的那周是2026-11-30 至 2026-12-06，最后一个完整的"
        "周是2026-11-23 至 2026-11-29；也可指最后7天（2026-11-24 至 2026-11-30）"
    ) in label
    # the year's end of a word that goes on into a thing, and a year word alone, are no edge
    assert parse("年终奖发了多少", WEDNESDAY)["resolution_source"] == "default_window"
    assert parse("年初至今的销量", WEDNESDAY)["start"] == "2026-01-01"
