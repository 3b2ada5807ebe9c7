"""Three periods or more listed side by side run as one window from the first day to the last,
by day, with each period named for the answer to add up apart; months or weeks pointed at with
no period before them (这三个月) are asked about, with the readings they have. Today is Wednesday
2026-12-30."""

import pytest

from support.accounts import plan_at as plan
from support.read_plans import asked, dimensions, planned, told, window

__all__ = ["plan"]  # a fixture: pytest finds it here through the import


@pytest.mark.parametrize(
    ("question", "days", "parts"),
    [
        (
            "去年9月、10月和11月的销量",
            ("2025-09-01", "2025-11-30"),
            [
                "2025年9月（2025-09-01 至 2025-09-30，30 天）",
                "2025年11月（2025-11-01 至 2025-11-30",
            ],
        ),
        (
            "8月 10月 11月各渠道销售额",  # months apart: the days between belong to none
            ("2026-08-01", "2026-11-30"),
            ["2026年8月（2026-08-01 至 2026-08-31", "2026年10月（2026-10-01 至 2026-10-31"],
        ),
        (
            "去年元旦、端午和国庆的销量",
            ("2025-01-01", "2025-10-01"),
            ["2025年端午（2025-05-31）（2025-05-31 至 2025-05-31，1 天）"],
        ),
        (
            "双十一、黑五和双十二销售额对比",
            ("2026-11-11", "2026-12-12"),
            ["2026年黑五（2026-11-27）（2026-11-27 至 2026-11-27，1 天）"],
        ),
        (
            "上月和上周和前天比的销量",
            ("2026-11-01", "2026-12-28"),
            ["上月（2026-11-01 至 2026-11-30，30 天）", "前天（2026-12-28 至 2026-12-28，1 天）"],
        ),
        # the periods counted again after the list are the list's
        ("9月10月11月这三个月的销量", ("2026-09-01", "2026-11-30"), ["2026年10月"]),
        ("9月、10月、11月三个月的销售额", ("2026-09-01", "2026-11-30"), ["2026年9月"]),
        ("双十一、黑五和双十二三天的销量", ("2026-11-11", "2026-12-12"), ["2026年双十二"]),
    ],
)
def test_periods_listed_run_from_the_first_to_the_last_by_day(plan, question, days, parts):
    contract = plan(question)
    template = planned(contract)
    assert window(template) == days
    assert "biz_date" in dimensions(template)
    notes = told(contract)
    assert "须按以下时段分别汇总后作答" in notes
    assert all(part in notes for part in parts), notes


@pytest.mark.parametrize(
    ("question", "why"),
    [
        # periods that share days, or one named twice, are no list of their own days
        ("上月、本月和近7天的销量", None),
        ("上周、上上周和大上周的销量", None),
        # each of the list set against its own year or period before: no one comparison holds it
        ("10月、11月和12月的销量同比", None),
        ("10、11、12月每月销售额同比", None),
        ("双十一、黑五和双十二环比", None),
        # a count after the list that counts days, not its months
        ("9月、10月和11月3天的销量", None),
        # no year written, and turning back in the calendar: one may be of another year
        ("11月、12月和1月的销量", "「11月、12月和1月」没有写年份，且在日历上前后折返"),
        ("平安夜、圣诞和元旦的销售额", "2026年元旦（2026-01-01）），其中有的可能是另一年的"),
        # 这 pointing at months or weeks that nothing before it names
        (
            "这三个月的销量",
            "没有说是哪3个月：可指近3个月（2026-10-01 至今天 2026-12-30），"
            "也可指之前完整的3个月（2026-09-01 至 2026-11-30）",
        ),
        ("这两周各国家销量", "可指近2周（2026-12-17 至今天 2026-12-30）"),
        ("这俩月的销量", "也可指之前完整的2个月（2026-10-01 至 2026-11-30）"),
        ("这几个月的销售额", "没有说是哪几个月"),
    ],
)
def test_periods_that_no_list_holds_ask_why(plan, question, why):
    message = asked(plan(question))
    assert "默认近30天" not in message or "不能按默认近30天作答" in message
    assert why is None or why in message, message


@pytest.mark.parametrize(
    ("question", "days", "word"),
    [
        ("1月、3月和5月一共的销售额", ("2026-01-01", "2026-05-31"), "一共"),
        ("8月加10月加11月销量", ("2026-08-01", "2026-11-30"), "加"),
        ("8月+10月+11月各渠道的销售额", ("2026-08-01", "2026-11-30"), "+"),
        ("去年元旦、端午和国庆合计卖了多少件", ("2025-01-01", "2025-10-01"), "合计"),
        ("最近四个周末一共卖了多少", ("2026-12-05", "2026-12-27"), "一共"),
        ("8月、10月和11月累计卖了多少", ("2026-08-01", "2026-11-30"), "累计"),
    ],
)
def test_periods_apart_that_are_summed_are_each_totalled_then_added(plan, question, days, word):
    contract = plan(question)
    template = planned(contract)
    assert window(template) == days and "biz_date" in dimensions(template)
    notes = told(contract)
    assert "须按以下时段分别汇总后作答" in notes
    assert f"原文要的是以上各时段相加（{word}）" in notes and "不得报增减" in notes


@pytest.mark.parametrize(
    ("question", "added"),
    [
        ("7月加9月加11月可售库存", False),
        ("9月、11月和12月的在途库存合计", False),
        ("9月、11月和12月加起来的平均可售库存", False),
        # the days a stock ran out add up
        ("9月、11月和12月一共有几天断货", True),
    ],
)
def test_stock_levels_of_periods_apart_are_never_added(plan, question, added):
    notes = told(plan(question))
    assert ("原文要的是以上各时段相加" in notes) is added
    assert ("各时段的库存水平相加不是任何一天的库存" in notes) is not added


@pytest.mark.parametrize(
    "question",
    [
        "8月、10月和11月的销量",
        "8月、10月和11月各自一共卖了多少",
        "8月、10月和11月的销量对比",
        "上个月每个周末一共卖了多少",  # each weekend's own total
        "上个月上中下旬一共卖了多少",  # parts that meet, whose sum is the month's
        "8月加10月加11月哪个月卖得最好",  # 加 lists the months ranked
    ],
)
def test_periods_apart_that_no_word_adds_are_not_told_to_add(plan, question):
    assert "各时段相加" not in told(plan(question))


def test_periods_apart_summed_and_ranked_are_told_both(plan):
    notes = told(plan("8月、10月和11月一共卖了多少，哪个月最多"))
    assert "原文要的是以上各时段相加（一共）" in notes and "须先按月汇总后再比较" in notes
    assert "不得报增减" not in notes


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("9月、10月和11月一共卖了多少", ("2026-09-01", "2026-11-30")),
        ("昨天、前天和大前天加起来的销量", ("2026-12-27", "2026-12-29")),
        # joined by 加 or a plus sign, which adds them up with no word of a total
        ("9月加10月加11月的销量", ("2026-09-01", "2026-11-30")),
        ("大前天+前天+昨天销售额", ("2026-12-27", "2026-12-29")),
        ("9月、10月和11月的销量总和", ("2026-09-01", "2026-11-30")),
    ],
)
def test_the_sum_of_periods_that_follow_each_other_is_one_window(plan, question, days):
    contract = plan(question)
    template = planned(contract)
    assert window(template) == days and dimensions(template) == []
    assert "分别汇总" not in told(contract)


@pytest.mark.parametrize(
    ("question", "days", "reading"),
    [
        ("最近这三个月销量", ("2026-10-01", "2026-12-30"), "最近这三个月（按最近三个月计）"),
        ("过去这两周的销售额", ("2026-12-17", "2026-12-30"), "过去这两周（按过去两周计）"),
        ("过去的这 3 周各国家销量", ("2026-12-10", "2026-12-30"), "（按过去的3周计）"),
        ("近这两个月的销售额", ("2026-10-31", "2026-12-30"), "近这两个月（按近两个月计）"),
        ("最近这半个月的销量", ("2026-12-16", "2026-12-30"), "最近这半个月（按最近15天计）"),
    ],
)
def test_these_periods_after_a_recent_word_are_the_recent_ones(plan, question, days, reading):
    # 这 between 最近 and a count points at the recent periods themselves, told as read.
    contract = plan(question)
    assert window(planned(contract)) == days
    assert reading in str(contract)


@pytest.mark.parametrize("question", ["这周的销量", "这一周各国家销量", "这个月销售额"])
def test_this_week_or_month_is_not_pointed_at(plan, question):
    planned(plan(question))


@pytest.mark.parametrize(
    ("question", "days", "kinds", "between"),
    [
        (
            "上个月和上上个月的周末销量",
            ("2026-10-01", "2026-11-30"),
            [
                "上上个月的周末（周六、周日）共 9 天：2026-10-03",
                "上个月的周末（周六、周日）共 9 天",
            ],
            None,
        ),
        (
            "11月和9月工作日的销售额对比",  # months apart: October's days are neither's
            ("2026-09-01", "2026-11-30"),
            ["2026年9月的工作日", "2026年11月的工作日（周一至周五，未扣除节假日）共 21 天"],
            "2026-10-",
        ),
        (
            "上个月周末和上上个月周末比",  # the kind said after each, on the amount sold
            ("2026-10-01", "2026-11-30"),
            ["上个月的周末（周六、周日）共 9 天", "「比」未写明指标，按销售额比较"],
            None,
        ),
    ],
)
def test_a_kind_of_day_of_two_periods_is_told_period_by_period(
    plan, question, days, kinds, between
):
    contract = plan(question)
    template = planned(contract)
    assert window(template) == days
    notes = told(contract)
    assert all(kind in notes for kind in kinds), notes
    assert between is None or between not in notes


@pytest.mark.parametrize(
    "question", ["上个月周末和上上个月工作日比销量", "10月周一和9月周二的销售额"]
)
def test_each_period_with_a_kind_of_its_own_asks(plan, question):
    # The weekends of one set against the weekdays of the other: telling each period every kind
    # named would answer another comparison.
    assert plan(question)["status"] == "clarify_required"


def test_each_weekend_of_two_periods_is_a_period_named_by_its_own(plan):
    contract = plan("11月和10月每个周末的销售额对比")
    assert window(planned(contract)) == ("2026-10-01", "2026-11-30")
    notes = told(contract)
    assert "2026年10月的周末（2026-10-31 至 2026-11-01" not in notes  # cut to each month
    assert "2026年10月的周末（2026-10-31 至 2026-10-31，1 天）" in notes
    assert "2026年11月的周末（2026-11-01 至 2026-11-01，1 天）" in notes
