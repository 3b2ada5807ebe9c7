"""Parts of periods and times left open, planned on both accounts."""

import pytest

from support import read_plans
from support.period_plans import ASK, accounts, plan, planned_or_asked
from support.unread import unread_passages

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import


def window_of(contract):
    """The days the plan's template filters on, and its comparison window."""
    template = contract["execution_ref"]["query_template"]
    return *read_plans.window(template), read_plans.compared(template)


# Each wording beside a sibling of its own: the window it runs, or ASK.
PERIODS = [
    ("上个月前半个月的销售额", ("2026-11-01", "2026-11-15", None)),
    ("上月下半个月的销售额", ("2026-11-16", "2026-11-30", None)),
    ("上个月15号之后的销售额", ("2026-11-16", "2026-11-30", None)),
    ("上月20号以后的销售额", ("2026-11-21", "2026-11-30", None)),
    ("本月10号之前的销售额", ("2026-12-01", "2026-12-09", None)),
    ("本月5号以前的销售额", ("2026-12-01", "2026-12-04", None)),
    ("20号以来的销售额", ("2026-12-20", "2026-12-30", None)),
    ("上周三之后的销售额", ("2026-12-24", "2026-12-27", None)),
    ("上周日本的销售额", ("2026-12-21", "2026-12-27", None)),
    ("上周日的销售额", ("2026-12-27", "2026-12-27", None)),
    # 周天 is Sunday too, but 天天 after a week is every day of it
    ("上周天的销售额", ("2026-12-27", "2026-12-27", None)),
    ("上周天天的销售额", ("2026-12-21", "2026-12-27", None)),
    ("上礼拜的销售额", ("2026-12-21", "2026-12-27", None)),
    ("大上周的销售额", ("2026-12-14", "2026-12-20", None)),  # never 上周 with 大 left over
    ("上月尾的可售库存", ("2026-11-21", "2026-11-30", None)),
    ("上月上旬的销售额", ("2026-11-01", "2026-11-10", None)),
    ("上月中旬的销售额", ("2026-11-11", "2026-11-20", None)),
    ("11月下旬的销售额", ("2026-11-21", "2026-11-30", None)),
    ("本月月初的销售额", ("2026-12-01", "2026-12-10", None)),
    ("上月月中的销售额", ("2026-11-11", "2026-11-20", None)),
    ("上月底的可售库存", ("2026-11-21", "2026-11-30", None)),
    ("11月末的销售额", ("2026-11-21", "2026-11-30", None)),
    ("上月前10天的销售额", ("2026-11-01", "2026-11-10", None)),
    ("上月头5天的销售额", ("2026-11-01", "2026-11-05", None)),
    ("上月最后三天的销售额", ("2026-11-28", "2026-11-30", None)),
    # a count of days after 月底 or 月初 counts those days, not the month's last or first ten
    ("上个月月底三天的销售额", ("2026-11-28", "2026-11-30", None)),
    ("11月月初的5天销售额", ("2026-11-01", "2026-11-05", None)),
    ("上月最后一天的可售库存", ("2026-11-30", "2026-11-30", None)),
    ("这周一到昨天的销售额", ("2026-12-28", "2026-12-29", None)),
    ("本月一号到今天的销售额", ("2026-12-01", "2026-12-30", None)),
    ("今年9月到11月的销售额", ("2026-09-01", "2026-11-30", None)),
    ("去年10月至12月的销售额", ("2025-10-01", "2025-12-31", None)),
    ("20261101到20261130的销售额", ("2026-11-01", "2026-11-30", None)),
    ("20261201至20261215的销售额", ("2026-12-01", "2026-12-15", None)),
    ("圣诞节当天的销售额", ("2026-12-25", "2026-12-25", None)),
    ("11月11日当天的销售额", ("2026-11-11", "2026-11-11", None)),
    ("昨天那天的销售额", ("2026-12-29", "2026-12-29", None)),
    ("平安夜那天的销售额", ("2026-12-24", "2026-12-24", None)),
    # named days listed, with or without a word between them, each a period of its own
    ("平安夜 圣诞 两天销售额分别多少", ("2026-12-24", "2026-12-24", ("2026-12-25", "2026-12-25"))),
    ("双11和双12这两天分别卖了多少", ("2026-11-11", "2026-11-11", ("2026-12-12", "2026-12-12"))),
    ("母亲节的销量", ("2026-05-10", "2026-05-10", None)),
    ("双十一之后的销售额", ("2026-11-12", "2026-12-30", None)),
    ("昨天和上周同一天的销售额", ("2026-12-29", "2026-12-29", ("2026-12-22", "2026-12-22"))),
    ("昨天和上个月同一天的销售额", ("2026-12-29", "2026-12-29", ("2026-11-29", "2026-11-29"))),
    ("去年今天的销售额", ("2025-12-30", "2025-12-30", None)),
    ("现在的可售库存", ("2026-12-01", "2026-12-30", None)),
    ("目前可售库存是多少", ("2026-12-01", "2026-12-30", None)),
    ("截至目前的可售库存", ("2026-12-01", "2026-12-30", None)),
    ("当前各ASIN的可售库存", ("2026-12-01", "2026-12-30", None)),
    # parts of a month, a quarter, a half and a year, counted from either end; a week counted
    # inside a period is a run of seven days from its first or its last day
    ("上月前两周的销售额", ("2026-11-01", "2026-11-14", None)),
    ("上个月头两个星期的销量", ("2026-11-01", "2026-11-14", None)),
    ("十一月前三周的销售额", ("2026-11-01", "2026-11-21", None)),
    ("上月最后一周的销售额", ("2026-11-24", "2026-11-30", None)),
    ("上月中下旬的销售额", ("2026-11-11", "2026-11-30", None)),
    ("上月上中旬的销量", ("2026-11-01", "2026-11-20", None)),
    ("上月后半段的销售额", ("2026-11-16", "2026-11-30", None)),
    ("本月前10天的销售额", ("2026-12-01", "2026-12-10", None)),
    ("上季度最后一个月的销售额", ("2026-09-01", "2026-09-30", None)),
    ("第三季度第一个月的销量", ("2026-07-01", "2026-07-31", None)),
    ("今年前两个月的销售额", ("2026-01-01", "2026-02-28", None)),
    ("去年最后两个月的销售额", ("2025-11-01", "2025-12-31", None)),
    ("上半年的销售额", ("2026-01-01", "2026-06-30", None)),
    ("下半年的销售额", ("2026-07-01", "2026-12-30", None)),
    ("去年后半年的销售额", ("2025-07-01", "2025-12-31", None)),
    ("上季度后半段的销售额", ASK),  # never the whole quarter
    ("去年年中的销售额", ASK),
    ("Q3的销售额", ("2026-07-01", "2026-09-30", None)),
    ("第三季度的销售额", ("2026-07-01", "2026-09-30", None)),
    ("6月第二周的销售额", ("2026-06-08", "2026-06-14", None)),  # June starts on a Monday
    # December starts on a Tuesday: its first week is its days of the week that holds the 1st
    ("本月第一周的销售额", ("2026-12-01", "2026-12-06", None)),
    # 前月 beside last month is the month before it; elsewhere it may be either month
    ("上月销售额比前月多了多少", ("2026-11-01", "2026-11-30", ("2026-10-01", "2026-10-31"))),
    ("上个月的销量和前月对比", ("2026-11-01", "2026-11-30", ("2026-10-01", "2026-10-31"))),
    ("上月销售额对比前一个月", ("2026-11-01", "2026-11-30", ("2026-10-01", "2026-10-31"))),
    ("本月销售额比前月多了多少", ASK),
    ("9月的销售额和前一个月比", ("2026-09-01", "2026-09-30", ("2026-08-01", "2026-08-31"))),
    ("前月的销售额", ASK),
    # days counted from an event are no calendar days
    ("上架15日之后的销售额", ASK),
    ("上月上架15天内的销售额", ASK),
    ("到货7天内的销量", ASK),
    ("入库后30天的销量", ASK),
    ("活动开始3天后的销售额", ASK),
    ("下单后两周内的销售额", ASK),
    # 截至 after a named start ends the period there; alone it leaves the start unsaid, and a
    # stock level is read on the day it names
    ("本月截至昨天的销售额", ("2026-12-01", "2026-12-29", None)),
    ("今年截至上月的销售额", ("2026-01-01", "2026-11-30", None)),
    ("截至12月20日各ASIN的可售库存", ("2026-12-20", "2026-12-20", None)),
    ("截止12月20日的可售库存", ("2026-12-20", "2026-12-20", None)),
    ("截至昨天的可售库存", ("2026-12-29", "2026-12-29", None)),
    ("到昨天为止各ASIN的可售库存", ("2026-12-29", "2026-12-29", None)),
    ("截至12/20的可售库存", ("2026-12-20", "2026-12-20", None)),
    ("截至上月底的可售库存", ("2026-11-30", "2026-11-30", None)),
    ("截至今天的可售库存", ("2026-12-01", "2026-12-30", None)),
    # every written day before a run up to today
    ("12/1至今的销售额", ("2026-12-01", "2026-12-30", None)),
    ("12.1至今的销量", ("2026-12-01", "2026-12-30", None)),
    ("12-15以来的销售额", ("2026-12-15", "2026-12-30", None)),
    ("12月1至今的销量", ("2026-12-01", "2026-12-30", None)),
    # the days of a period said again after it
    ("黑五到网一期间的销量", ("2026-11-27", "2026-11-30", None)),
    ("黑五网一期间各国家的销量", ("2026-11-27", "2026-11-30", None)),
    ("近7天那几天的销量", ("2026-12-24", "2026-12-30", None)),
    ("本周这几天的销售额", ("2026-12-28", "2026-12-30", None)),
    ("上月期间的销售额", ("2026-11-01", "2026-11-30", None)),
    # after a period that is over they may be its days that match today's
    ("去年这段时间的销量", ASK),
    ("上个月这几天的销售额", ASK),
    # a part of a month or a weekday with a numeral that starts the name of a thing: the week is
    # read whole, and the goods, which no field holds, are asked about rather than dropped
    ("上周五金件的销售额", ASK),
    ("本周三星手机壳的销售额", ASK),
    ("上周二手商品的销售额", ASK),
    # open, or not over yet: asked, never widened to the month or narrowed to one day
    ("上月15号前后的销售额", ASK),
    ("双十一前后的销售额", ASK),
    ("上月中的销售额", ASK),  # mid-month, never the whole month
    ("明年1月的销售额", ASK),  # never this year's January
    ("明天和今天的销售额", ASK),
    ("上月第一周的销售额", ASK),
    ("上月第二周的销售额", ASK),  # November starts on a Sunday: which week is open
    ("本季度最后一个月的销售额", ASK),  # not over yet
    ("本月最后一周的销售额", ASK),
    ("上月月底前的销售额", ASK),
    ("10号之前的销售额", ASK),
    ("11月15日之前的销售额", ASK),
    ("本月最后一天的销售额", ASK),  # not yet come
    ("本月底的可售库存", ASK),  # not over: the level at its end is not there yet
    ("目前的销售额", ASK),
    ("到目前为止的销售额", ASK),
    ("截至昨天的销售额", ASK),  # from when
    ("截止12月20日的销量", ASK),
    # a festival's season and a campaign: their days differ by seller and by year
    ("双十一期间的销量", ASK),
    ("618的销售额", ("2026-06-18", "2026-06-18", None)),
    ("去年618当天的销量", ("2025-06-18", "2025-06-18", None)),
    ("618大促的销售额", ASK),
    ("618期间各ASIN的销量", ASK),
    ("今年prime day的销售额", ASK),  # never the whole year
    ("今年会员日的销售额", ASK),
    ("prime day当天的销量", ASK),
    ("PD期间的销售额", ASK),
    ("上月品牌日的销量", ASK),
    ("店庆那天的销售额", ASK),
    ("周年庆期间的销量", ASK),
    ("春节期间的销量", ASK),
    ("2023年元旦假期的销量", ASK),
    # a period refused beside the one asked for is read with it; refused alone, or beside the
    # same words, it asks
    ("不要本月，看上月的销售额", ("2026-11-01", "2026-11-30", None)),
    ("不要本月看上月的销售额", ("2026-11-01", "2026-11-30", None)),
    ("不看本月只看上月的销量", ("2026-11-01", "2026-11-30", None)),
    ("上月的销售额，本月不算", ("2026-11-01", "2026-11-30", None)),
    ("不要上月，看上月的销售额", ASK),
    ("不要本月的销售额", ASK),
    # the days refused are the days read, in other words, or the period compared: it asks
    ("不要10月，看上月的销售额", ("2026-11-01", "2026-11-30", None)),
    ("不要上个月，看上月的销售额", ASK),
    ("不要11月，看上月的销售额", ASK),
    ("不要本月，看近7天的销量", ASK),
    ("上月销量环比，10月不要", ASK),
]


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(("question", "expected"), PERIODS)
def test_a_part_of_a_period_runs_exactly_its_days_or_is_asked(
    accounts, tmp_path, account, question, expected
):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), expected is ASK)
    if expected is not ASK:
        assert window_of(contract) == expected


# A part of a month or a weekday that starts the name of a thing: the whole period is read, and
# the thing, which no field holds, is asked about rather than dropped.
NAMED_THINGS = [
    ("上月头灯的销售额", ("2026-11-01", "2026-11-30"), "头灯"),
    ("上月尾货的销售额", ("2026-11-01", "2026-11-30"), "尾货"),
    ("11月初音手办的销售额", ("2026-11-01", "2026-11-30"), "初音手办"),
    ("本周日用品的销售额", ("2026-12-28", "2026-12-30"), "日用品"),
]


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(("question", "window", "thing"), NAMED_THINGS)
def test_a_period_word_that_starts_a_name_keeps_its_period_and_the_name_is_asked_about(
    accounts, tmp_path, account, question, window, thing
):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), True)
    scope = contract["execution_ref"]["time_scope"]
    assert (scope["start"], scope["end"]) == window
    assert unread_passages(contract) == [thing]


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "why"),
    [
        ("上架15日之后的销售额", "原文的「上架15日之后」是相对上架计算的时长，不是日历日期"),
        ("上月到货7天内的销量", "原文的「到货7天内」是相对到货计算的时长"),
        (
            "本月销售额比前月多了多少",
            "原文的「前月」可指上个月即2026年11月，也可指再前一个月即2026年10月",
        ),
        ("上月第二周的销售额", "原文的「第二周」可指该期间的第2个自然周（周一至周日）"),
        (
            "今年prime day的销售额",
            "原文的「今年prime day」是活动名称，其日期因平台、卖家和年份而异",
        ),
        ("618大促的销量", "原文的「618大促」指节日前后的一段活动期，天数因卖家和活动而异"),
        ("重阳节的销售额", "原文的「重阳节」是节假日，其日期或假期天数每年不同"),
        # 中秋 and 国庆 as one: the days off that join them, never two days set side by side
        ("中秋国庆期间的销量", "原文的「中秋国庆期间」指中秋和国庆连在一起的假期"),
        ("国庆中秋各渠道的销售额", "原文的「国庆中秋」指中秋和国庆连在一起的假期"),
        # a part of a period, or days of a week, still to come: the days, and that they have not
        # come, never an unread time
        (
            "B0C2345678 上月底和本月底可售库存差多少",
            "原文的「本月底」是 2026-12-22 至 2026-12-31，还没有过完",
        ),
        (
            "这周末各国家的销量",
            "原文的「这周末」是 2027-01-02 至 2027-01-03，在今天 2026-12-30 之后",
        ),
        # a few days not counted: two days are offered as two, a few as three or a week
        ("这两天的销量", "「这两天」没有说是哪两天：可指最近两天（2026-12-28 至 2026-12-29）"),
        ("前几天各渠道销售额", "也可指最近一周（2026-12-23 至 2026-12-29）"),
        # a part of a day right before the figure is that part, never a figure of no sales
        (
            "昨天下午销量",
            "原文的「下午」是一天中的时段，数据按天记录，没有小时粒度：可改查 2026-12-29",
        ),
        (
            "今天上午销售额",
            "原文的「上午」是一天中的时段，数据按天记录，没有小时粒度：可改查 2026-12-30",
        ),
        ("中午销量最高的渠道", "原文的「中午」是一天中的时段，数据按天记录，没有小时粒度"),
        (
            "上周五下午的销量",
            "原文的「下午」是一天中的时段，数据按天记录，没有小时粒度：可改查 2026-12-25",
        ),
    ],
)
def test_a_time_left_open_is_asked_about_with_what_it_may_mean(
    accounts, tmp_path, account, question, why
):
    view = planned_or_asked(plan(accounts, tmp_path, account, question), True)["model_view"]
    assert view["clarification_reason_codes"] == ["time_scope_confirmation"]
    assert why in view["time_scope_zh"]
    # the agent is told that the question named a time, never that it named none
    assert view["time_scope_recovery_zh"].startswith("用户原文含时间表述，但规划器未能完整识别")


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "code", "confirmation"),
    [
        ("截至昨天的销售额", "time_scope_start", "「截至昨天」只给出了结束日期 2026-12-29，"),
        ("截止到12月20日各ASIN的销量", "time_scope_start", "只给出了结束日期 2026-12-20，"),
        ("截至上月的销售额", "time_scope_start", "「截至上月」只给出了结束日期 2026-11-30，"),
        ("卖到12月20日的销量", "time_scope_start", "「到12月20日」只给出了结束日期 2026-12-20，"),
        ("卖到今天的销量", "current_time_scope", "「截至今天」只对库存等快照指标"),
        # a stock level averaged or listed day by day needs the days before it, and is asked
        # about once
        ("截至12月20日各ASIN的平均可售库存", "time_scope_start", "只给出了结束日期 2026-12-20，"),
        ("截至上月底每天的可售库存", "time_scope_start", "「截至上月底」只给出了结束日期"),
        ("截至12月20日每天的销量", "time_scope_start", "只给出了结束日期 2026-12-20，"),
        ("截至今天的销售额", "current_time_scope", "「截至今天」只对库存等快照指标"),
    ],
)
def test_a_figure_added_up_to_a_day_asks_for_its_start(
    accounts, tmp_path, account, question, code, confirmation
):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), True)
    view = contract["model_view"]
    assert view["clarification_reason_codes"] == [code]
    if code == "time_scope_start":
        assert view["clarification_messages_zh"] == [
            "原文只说明了截至哪一天，没有说明从哪天开始，需要确认起始日期。"
        ]
    (asked,) = view["pending_confirmations_zh"]
    assert confirmation in asked


@pytest.mark.parametrize(
    "question", ["现在总共还有多少在途库存", "截至今天各国家的在途库存", "截至12月25日的在途库存"]
)
def test_a_figure_the_account_lacks_is_asked_about_alone(accounts, tmp_path, question):
    # the second account holds no 在途库存: the ask names the figure, and no start or latest day
    # of a figure that is not there is asked about beside it
    contract = planned_or_asked(plan(accounts, tmp_path, "second", question), True)
    codes = contract["model_view"]["clarification_reason_codes"]
    assert "dataset_constraints" in codes
    assert not {"current_time_scope", "time_scope_start"} & set(codes)


# Currencies set side by side give one result in each: their comparison word compares no period.
@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "currencies", "window"),
    [
        ("日本上月销售额，欧元和美元对比", ["EUR", "USD"], ("2026-11-01", "2026-11-30", None)),
        ("日本上月销售额，欧元和美元", ["EUR", "USD"], ("2026-11-01", "2026-11-30", None)),
        ("上月销售额，人民币和美元对比", ["CNY", "USD"], ("2026-11-01", "2026-11-30", None)),
        ("上月销售额，美元和日元比较", ["USD", "JPY"], ("2026-11-01", "2026-11-30", None)),
        # a period after the comparison word is compared as well
        (
            "上月销售额，美元和加元对比前月",
            ["USD", "CAD"],
            ("2026-11-01", "2026-11-30", ("2026-10-01", "2026-10-31")),
        ),
        # one currency compares with nothing: the time stays asked
        ("上月销售额，人民币对比", None, None),
    ],
)
def test_currencies_compared_give_a_result_in_each(
    accounts, tmp_path, account, question, currencies, window
):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), window is None)
    if window is not None:
        assert contract["execution_ref"]["requested_global_currencies"] == currencies
        assert window_of(contract) == window
