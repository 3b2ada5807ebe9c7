"""The time-scope parser's comparisons, the passages it refuses, and what it consumed."""

from datetime import date

import pytest

from kelvra.query.services.planner import time_scope
from support.parsing import LEAP_MARCH, TODAY, WEDNESDAY, parse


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
        # a period counted back from the one it is compared with, not from today
        (WEDNESDAY, "上个月和前一个月比", ("mom", "上个月的前一个月", "2026-10-01", "2026-10-31")),
        (
            WEDNESDAY,
            "上月销售额对比前一个月",
            ("mom", "上月的前一个月", "2026-10-01", "2026-10-31"),
        ),
        (
            WEDNESDAY,
            "上个月和再往前一个月差多少",
            ("mom", "上个月的前一个月", "2026-10-01", "2026-10-31"),
        ),
        (WEDNESDAY, "上周和前一周比", ("mom", "上周的前一周", "2026-12-14", "2026-12-20")),
        (WEDNESDAY, "昨天跟前一天比", ("mom", "昨天的前一天", "2026-12-28", "2026-12-28")),
        (
            WEDNESDAY,
            "去年12月比前1个月",
            ("mom", "2025年12月的前1个月", "2025-11-01", "2025-11-30"),
        ),
        (WEDNESDAY, "本季度和前一季度比", ("mom", "本季度的前一季度", "2026-07-01", "2026-09-30")),
        (WEDNESDAY, "近7天和前7天比", ("mom", "近7天的前7天", "2026-12-17", "2026-12-23")),
        # counted back from today, as many days before as the window holds (91, not 92)
        (WEDNESDAY, "近3个月和前3个月比", ("mom", "近3个月的前3个月", "2026-07-02", "2026-09-30")),
        (
            WEDNESDAY,
            "上个月与之前一个月比",
            ("mom", "上个月的前一个月", "2026-10-01", "2026-10-31"),
        ),
        (
            WEDNESDAY,
            "上周销量比前一周多了多少",
            ("mom", "上周的前一周", "2026-12-14", "2026-12-20"),
        ),
        (WEDNESDAY, "最近两周和前两周比", ("mom", "最近两周的前两周", "2026-12-03", "2026-12-16")),
        # the same days of the period named, for days that are no whole period
        (
            WEDNESDAY,
            "本月到昨天的销量跟上个月同期比",
            ("custom", "上个月同期", "2026-11-01", "2026-11-29"),
        ),
        (
            WEDNESDAY,
            "本月1号到20号和上月同期比",
            ("custom", "上月同期", "2026-11-01", "2026-11-20"),
        ),
        (WEDNESDAY, "这周一到昨天和上周同期比", ("custom", "上周同期", "2026-12-21", "2026-12-22")),
        (WEDNESDAY, "圣诞节前一周和去年同期比", ("yoy", "去年同期", "2025-12-18", "2025-12-24")),
        (WEDNESDAY, "昨天和上月同期比", ("custom", "上月同期", "2026-11-29", "2026-11-29")),
        # two periods and how far apart they are
        (
            WEDNESDAY,
            "10月和11月的销售额差多少",
            ("custom", "2026年11月", "2026-11-01", "2026-11-30"),
        ),
        (WEDNESDAY, "昨天和前天哪天卖得多", ("custom", "前天", "2026-12-28", "2026-12-28")),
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
        # A refused period ends where the next one begins.
        ("不要本月看上月的销量", [(0, 5)]),
        ("不要本月的销量", [(0, 4)]),
        ("不要上月九部的销量", [(0, 6)]),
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


@pytest.mark.parametrize(
    ("question", "consumed"),
    [
        ("上个月15号之后九部的销售额环比", ["上个月15号之后", "环比"]),
        ("昨天和上周同一天的销售额", ["昨天和上周同一天"]),
        ("上月和去年同期相比的销量", ["上月和去年同期相比"]),
        ("11月1号到15号，不含九部", ["11月1号到15号"]),
        ("不限时间的销售额", ["不限时间"]),
        # the days of a period said again belong to it; after a festival's day they are its
        # season, which the plan asks about, quoting it
        ("黑五到网一期间的销量", ["黑五到网一期间"]),
        ("本周这几天的销量", ["本周这几天"]),
        ("近7天的那几天", ["近7天的那几天"]),
        ("双十一期间的销量", ["双十一期间"]),
        ("各ASIN的销售额", []),  # no time: nothing read
        # a period refused beside the one read is read with it, never on its own
        ("不要本月，看上月的销量", ["不要本月", "上月"]),
        ("上月销量，本月不算", ["上月", "本月不算"]),
        ("不要本月的销量", []),
        ("不要上月，看上月的销量", ["上月"]),
        ("不要上个月，看上月的销量", ["上月"]),
        ("不要10月，看上月的销量", ["不要10月", "上月"]),
        ("不含九部，看上月的销量", ["上月"]),
        ("上月第一周的销售额", ["第一周"]),  # left open: the plan asks about it
    ],
)
def test_the_parser_says_which_passages_it_consumed(question, consumed):
    spans = parse(question, WEDNESDAY)["consumed_spans"]
    assert [question[start:end] for start, end in spans] == consumed
    assert all(isinstance(span, list) and len(span) == 2 for span in spans)


@pytest.mark.parametrize(
    ("question", "first", "second", "read"),
    [
        # named days listed with a blank or nothing between them, and counted again after
        ("平安夜 圣诞 两天销售额分别多少", "2026-12-24", "2026-12-25", "平安夜 圣诞 两天"),
        ("双11 双12 销量", "2026-11-11", "2026-12-12", "双11 双12"),
        ("昨天 前天 各卖了多少", "2026-12-29", "2026-12-28", "昨天 前天"),
        ("黑五和网一两天的销量", "2026-11-27", "2026-11-30", "黑五和网一两天"),
        # the two days counted after 黑五 网一 are theirs, not the four from one to the other
        ("黑五 网一 两天各国家销量分别多少", "2026-11-27", "2026-11-30", "黑五 网一 两天"),
    ],
)
def test_days_listed_side_by_side_are_each_their_own_period(question, first, second, read):
    scope = parse(question, WEDNESDAY)
    assert (scope["start"], scope["end"]) == (first, first)
    assert (scope["comparison"]["start"], scope["comparison"]["end"]) == (second, second)
    consumed = {at for start, end in scope["consumed_spans"] for at in range(start, end)}
    words = question.index(read), question.index(read) + len(read)
    assert all(at in consumed or question[at] == " " for at in range(*words))


@pytest.mark.parametrize(
    ("question", "read"),
    [
        # two days next to each other, counted again and asked of no one of them: one sum
        ("平安夜圣诞节这两天的销量", "平安夜圣诞节这两天"),
        ("平安夜和圣诞两天卖了多少", "平安夜和圣诞两天"),
        ("10月和11月两个月的销量", "10月和11月两个月"),
    ],
)
def test_periods_next_to_each_other_counted_again_are_one_window(question, read):
    scope = parse(question, WEDNESDAY)
    assert scope["comparison"] is None
    assert question[scope["consumed_spans"][0][0] : scope["consumed_spans"][-1][1]] == read


def test_days_counted_unlike_those_listed_are_not_theirs():
    question = "平安夜和圣诞三天的销量"  # three days counted of two listed
    scope = parse(question, WEDNESDAY)
    assert not any("三天" in question[start:end] for start, end in scope["consumed_spans"])
