"""A month's end and the words around it: 月底 is its last ten days, a level read at each month's
end is that day's, a weekend beside working days is one week's, one period never ranks alone, and
two named days counted again are one sum. On the example account, on Wednesday 30 December 2026."""

import datetime

import pytest

from support.accounts import plan_at as plan
from support.read_plans import asked, compared, dimensions, planned, told, window

__all__ = ["plan"]  # a fixture: pytest finds it here through the import

ASK = "clarify_required"


@pytest.mark.parametrize(
    ("question", "days"),
    [
        # the last ten days, whatever the month's length
        ("10月底的销量", ("2026-10-22", "2026-10-31")),
        ("上月月末的销售额", ("2026-11-21", "2026-11-30")),
        ("今年2月月尾卖了多少件", ("2026-02-19", "2026-02-28")),
        ("8月底各渠道的销售额", ("2026-08-22", "2026-08-31")),
        ("9月末的销量", ("2026-09-21", "2026-09-30")),
        # the calendar's 下旬 stays the 21st to the end, 月初 and 月头 the first ten days
        ("10月下旬的销量", ("2026-10-21", "2026-10-31")),
        ("10月初的销售额", ("2026-10-01", "2026-10-10")),
        ("10月月头卖了多少件", ("2026-10-01", "2026-10-10")),
    ],
)
def test_a_month_end_is_its_last_ten_days(plan, question, days):
    assert window(planned(plan(question))) == days


@pytest.mark.parametrize("question", ["本月底的销量", "12月月末的销售额"])
def test_a_month_end_still_to_come_is_asked_about_with_its_ten_days(plan, question):
    assert "是 2026-12-22 至 2026-12-31，还没有过完" in asked(plan(question))


def test_a_level_at_two_month_ends_is_read_on_each_last_day(plan):
    contract = plan("10月底和9月底的可售库存对比")
    template = planned(contract)
    assert (window(template), compared(template)) == (
        ("2026-10-22", "2026-10-31"),
        ("2026-09-21", "2026-09-30"),
    )
    assert "本次分别取 2026-10-31 当天" in told(contract)
    assert "与 2026-09-30 当天" in told(contract)


@pytest.mark.parametrize(
    ("question", "days", "by_date", "written"),
    [
        ("按月底的数看今年每月的可售库存", ("2026-01-01", "2026-12-30"), True, "按月底的数"),
        ("今年各月的在途库存，以月底为准", ("2026-01-01", "2026-12-30"), True, "以月底为准"),
        ("按月末的库存看下半年每个月的可售", ("2026-07-01", "2026-12-30"), True, "按月末的库存"),
        ("上个月的预留库存，取月底的值", ("2026-11-01", "2026-11-30"), False, "取月底的值"),
        ("按月末数据看最近3个月的可售库存", ("2026-10-01", "2026-12-30"), True, "按月末数据"),
    ],
)
def test_a_level_read_at_the_month_end_plans_and_says_the_day(
    plan, question, days, by_date, written
):
    contract = plan(question)
    template = planned(contract)
    assert window(template)[0] == days[0] and window(template)[1] in days[1:] + ("2026-12-31",)
    assert ("biz_date" in dimensions(template)) == by_date
    said = told(contract)
    assert f"原文的「{written}」指取月底那一天的库存水平" in said
    assert "最后一个有快照的日子" in said


@pytest.mark.parametrize(
    ("question", "said", "unsaid"),
    [
        # a month still running has no month end: the day read stands in for it, and is told
        (
            "以月底为准看12月的可售库存",
            "2026年12月还没有过完（今天 2026-12-30 尚未结束），没有月底的水平",
            "只到",
        ),
        ("按月底的数看今年每月的在途库存", "一般为昨天 2026-12-29），不是月底的水平", "只到"),
        # a period cut short inside its last month
        (
            "按月底的数看11月1日到12月20日的可售库存",
            "所问时段在2026年12月只到 2026-12-20，不含该月的月底 2026-12-31：该月取 2026-12-20",
            "还没有过完",
        ),
        # the period compared with is still running
        ("以月底为准看上月和本月的可售库存", "2026年12月还没有过完", "只到"),
        # every month over and whole
        ("以月底为准，10月的可售库存", "即月底当天", "不是月底的水平"),
    ],
)
def test_a_level_at_the_month_end_tells_where_a_month_has_no_end_in_the_window(
    plan, question, said, unsaid
):
    contract = plan(question)
    assert contract["status"] == "planned"
    notes = told(contract)
    assert said in notes and unsaid not in notes


@pytest.mark.parametrize(
    ("question", "why"),
    [
        ("以月末为准，上周的可售库存", "「上周」（2026-12-21 至 2026-12-27）之内没有月底"),
        ("按月底的数看昨天的在途库存", "「昨天」（2026-12-29 至 2026-12-29）之内没有月底"),
        (
            "以月末为准，上周和上上周的可售库存",
            "「上周」（2026-12-21 至 2026-12-27）与「上上周」（2026-12-14 至 2026-12-20）"
            "之内没有月底",
        ),
        # with no other time, 月底 is the time asked, never the latest snapshot
        ("取月底的可售库存", "月底"),
    ],
)
def test_a_level_at_the_month_end_with_no_month_end_to_read_asks(plan, question, why):
    assert why in asked(plan(question))


@pytest.mark.parametrize("question", ["按月底的数看今年每月的销量", "以月底为准，上个月的销售额"])
def test_a_month_end_reading_of_a_figure_added_over_days_asks(plan, question):
    assert "逐日累加的数值" in asked(plan(question))


@pytest.mark.parametrize(
    ("question", "week"),
    [
        ("上一个周末和工作日的销量", ("2026-12-21", "2026-12-27")),
        ("最近一个周末跟平时比销售额", ("2026-12-21", "2026-12-27")),
        ("上个周末与工作日各卖了多少", ("2026-12-21", "2026-12-27")),
        ("上上个周末和工作日的销量", ("2026-12-14", "2026-12-20")),
    ],
)
def test_the_weekend_before_beside_working_days_is_that_week(plan, question, week):
    contract = plan(question)
    assert window(planned(contract)) == week
    assert "周末（周六、周日）共 2 天" in told(contract)


@pytest.mark.parametrize(
    ("question", "today", "named"),
    [
        ("上个月哪个月销量最高", None, "「上个月」（2026-11-01 至 2026-11-30）在各月之中的名次"),
        ("本月哪个月卖得最好", None, "「本月」"),
        ("上周哪周的销售额最高", None, "「上周」（2026-12-21 至 2026-12-27）在各周之中的名次"),
        ("昨天哪天卖得最多", None, "「昨天」（2026-12-29 至 2026-12-29）在各天之中的名次"),
        ("上季度哪个季度销量最多", None, "「上季度」"),
        # the running year on its first day holds one month
        ("今年哪个月销售额最高", datetime.date(2027, 1, 1), "「今年」（2027-01-01 至 2027-01-01）"),
    ],
)
def test_one_period_asked_which_of_its_kind_ranks_first_asks(plan, question, today, named):
    contract = plan(question, today) if today else plan(question)
    why = asked(contract)
    assert named in why and "请说明要把" in why


NEW_YEAR = datetime.date(2027, 1, 1)


@pytest.mark.parametrize(
    ("question", "today", "offered"),
    [
        (
            "今年哪个月销售额最高",
            NEW_YEAR,
            "但所问时间到今天（2027-01-01）为止只有「今年」这一个月",
        ),
        ("今年哪个月销售额最高", NEW_YEAR, "相比，如最近6个月"),
        ("今年哪周卖得最多", NEW_YEAR, "相比，如最近8周"),
        ("本月哪天销量最高", NEW_YEAR, "相比，如最近30天"),
        ("上个月哪个月销量最高", None, "相比，如今年以来的各月、最近6个月"),
        ("昨天哪天卖得最多", None, "相比，如本月的各天、最近30天"),
    ],
)
def test_the_periods_offered_to_rank_against_are_more_than_the_one_asked(
    plan, question, today, offered
):
    why = asked(plan(question, today) if today else plan(question))
    assert offered in why


@pytest.mark.parametrize(
    "question",
    [
        "今年销量最高的月份",
        "今年哪个月销量最高",
        "上月哪周销量最高",
        "上周哪天卖得最多",
        "上季度哪个月销售额最高",
    ],
)
def test_periods_ranked_inside_a_longer_window_still_plan(plan, question):
    contract = plan(question)
    assert contract["status"] == "planned"
    assert "biz_date" in dimensions(planned(contract))


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("平安夜和圣诞两天的销量", ("2026-12-24", "2026-12-25")),
        ("平安夜跟圣诞节这两天卖了多少件", ("2026-12-24", "2026-12-25")),
        ("10月和11月两个月的销售额", ("2026-10-01", "2026-11-30")),
    ],
)
def test_periods_next_to_each_other_counted_again_are_one_total(plan, question, days):
    template = planned(plan(question))
    assert (window(template), compared(template)) == (days, None)
    assert "biz_date" not in dimensions(template)


SEPTEMBER, NOVEMBER = ("2026-09-01", "2026-09-30"), ("2026-11-01", "2026-11-30")


@pytest.mark.parametrize(
    ("question", "first", "second", "word"),
    [
        ("双十一和黑五两天的销量", ("2026-11-11",) * 2, ("2026-11-27",) * 2, "两天"),
        ("黑五网一这两天的销售额", ("2026-11-27",) * 2, ("2026-11-30",) * 2, "这两天"),
        ("黑五 网一 两天卖了多少件", ("2026-11-27",) * 2, ("2026-11-30",) * 2, "两天"),
        # months and weeks apart, counted again, with a join or with 、
        ("9月和11月两个月的销量", SEPTEMBER, NOVEMBER, "两个月"),
        ("9月、11月这两个月的销售额", SEPTEMBER, NOVEMBER, "这两个月"),
        (
            "上上周和本周两周卖了多少件",
            ("2026-12-14", "2026-12-20"),
            ("2026-12-28", "2026-12-30"),
            "两周",
        ),
    ],
)
def test_periods_apart_counted_again_are_both_planned_and_summed(
    plan, question, first, second, word
):
    contract = plan(question)
    template = planned(contract)
    assert (window(template), compared(template)) == (first, second)
    assert f"两期相加（{word}）" in told(contract)
    assert "两期的先后" not in told(contract)


@pytest.mark.parametrize(
    ("question", "word"),
    [
        ("双十一和双十二两天的日均销量", "两天"),
        ("双十一和黑五两天平均每天卖多少", "两天"),
        ("9月和11月两个月的日均销售额", "两个月"),
        ("9月和11月两个月的月均销量", "两个月"),
    ],
)
def test_a_mean_of_periods_counted_again_is_one_mean_over_both(plan, question, word):
    said = told(plan(question))
    assert f"两期合起来（{word}）的平均值" in said
    assert "再除以两期各自作分母的天数" in said and "两期相加（" not in said


@pytest.mark.parametrize(
    "question",
    [
        "平安夜和圣诞两天各卖了多少",
        "平安夜和圣诞两天分别的销量",
        "黑五和网一两天的销量对比",
        "10月跟12月两个月各卖了多少",
        "昨天和两天前的销量",
        # which of the two ranks first sets them side by side
        "双十一和双十二两天哪天卖得多",
        "9月和11月两个月哪个月卖得好",
    ],
)
def test_days_asked_each_or_counted_back_are_no_sum(plan, question):
    contract = plan(question)
    assert "两期相加" not in told(contract)
    assert compared(planned(contract)) is not None


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("11月的黑五销量", ("2026-11-27", "2026-11-27")),
        ("上个月双十一的销售额", ("2026-11-11", "2026-11-11")),
        ("去年11月黑五卖了多少", ("2025-11-28", "2025-11-28")),
        # each country's share of the day, not of the month
        ("11月的黑五各国家销量占比", ("2026-11-27", "2026-11-27")),
        ("11月双十一各渠道销售额占比", ("2026-11-11", "2026-11-11")),
    ],
)
def test_a_festival_written_inside_its_month_is_the_festival_alone(plan, question, days):
    contract = plan(question)
    assert window(planned(contract)) == days
    assert "用户问的是时间窗内的几个时段" not in told(contract)


def test_a_festival_outside_the_month_written_before_it_still_asks(plan):
    assert "不在这段时间之内" in asked(plan("11月的双十二销量"))


def test_a_festival_inside_its_month_against_its_own_year_before_still_asks(plan):
    assert plan("上个月的双十一销量同比")["status"] == ASK
