"""Days named inside the period written before them: the weekend of a week by its two days
(上周六日), a festival of the month that holds it (上个月的双十一), a week's weekend set against its
working days; two periods asked each with 各; and a member left out with 删除 … 后."""

import pytest

from support.accounts import plan_at as plan
from support.read_plans import asked, compared, dimensions, planned, said, told, window

__all__ = ["plan"]  # a fixture: pytest finds it here through the import


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("上周六日两天的销量", ("2026-12-26", "2026-12-27")),
        ("上周六日卖了多少", ("2026-12-26", "2026-12-27")),
        ("上上周六周日的销售额", ("2026-12-19", "2026-12-20")),
        ("上周 六日 的销量", ("2026-12-26", "2026-12-27")),
        ("上周的六日两天销售额", ("2026-12-26", "2026-12-27")),
        ("上周末两天卖了多少件", ("2026-12-26", "2026-12-27")),
        ("上周六周天的销量", ("2026-12-26", "2026-12-27")),
        # 日本 after 六 is the country, and the day is Saturday alone
        ("上周六日本站的销量", ("2026-12-26", "2026-12-26")),
    ],
)
def test_the_two_days_of_a_weekend_after_a_week_word_are_that_weekend(plan, question, days):
    assert window(planned(plan(question))) == days


@pytest.mark.parametrize("question", ["上周周六周日两天的销量", "上周星期六星期天两天的销售额"])
def test_the_weekend_days_of_a_week_counted_again_are_read_with_their_count(plan, question):
    contract = plan(question)
    assert window(planned(contract)) == ("2026-12-21", "2026-12-27")
    assert "周末（周六、周日）共 2 天：2026-12-26、2026-12-27" in told(contract)


def test_six_days_after_a_week_word_are_no_weekend(plan):
    # 天 is Sunday only after 周, 星期 or 礼拜 (上周六周天)
    assert "六天" in asked(plan("上周六天的销量"))


def test_saturday_and_sunday_joined_stay_two_days(plan):
    template = planned(plan("上周六和周日的销量"))
    assert (window(template), compared(template)) == (
        ("2026-12-26", "2026-12-26"),
        ("2026-12-27", "2026-12-27"),
    )


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("上个月的双十一销售额", ("2026-11-11", "2026-11-11")),
        ("11月的黑五销量", ("2026-11-27", "2026-11-27")),
        ("上月的网一卖了多少", ("2026-11-30", "2026-11-30")),
        ("12月平安夜各渠道的销量", ("2026-12-24", "2026-12-24")),
        ("上个月的黑五网一期间销量", ("2026-11-27", "2026-11-30")),
    ],
)
def test_a_festival_of_the_month_before_it_is_that_festival_alone(plan, question, days):
    contract = plan(question)
    assert window(planned(contract)) == days
    assert "用户问的是时间窗内的几个时段" not in told(contract)


@pytest.mark.parametrize("question", ["去年11月的黑五销量", "2025年11月黑五卖了多少"])
def test_a_festival_after_a_month_of_another_year_is_that_year_s(plan, question):
    contract = plan(question)
    assert window(planned(contract)) == ("2025-11-28", "2025-11-28")
    assert "2025年黑五（2025-11-28）" in contract["model_view"]["time_scope_zh"]


@pytest.mark.parametrize(
    "question", ["上个月的双十一销量同比", "上个月黑五的销售额环比", "上个月和双十一的销量同比"]
)
def test_a_festival_inside_its_month_against_its_own_earlier_days_asks(plan, question):
    # each against its own year or period before: the days of the month side by side hold neither
    assert plan(question)["status"] == "clarify_required"


def test_a_festival_outside_the_month_before_it_still_asks(plan):
    assert "不在这段时间之内" in asked(plan("上个月的双十二销量"))


@pytest.mark.parametrize(
    ("question", "week"),
    [
        ("上周末和工作日的销量对比", ("2026-12-21", "2026-12-27")),
        ("上上周末跟平时比销售额", ("2026-12-14", "2026-12-20")),
        ("上周末和工作日哪个卖得多", ("2026-12-21", "2026-12-27")),
        ("上周末和工作日各卖了多少", ("2026-12-21", "2026-12-27")),
        # 上个周末 is 上周末 when the week's working days are beside it
        ("上个周末和工作日的销量", ("2026-12-21", "2026-12-27")),
        ("上个周末跟平时比销售额", ("2026-12-21", "2026-12-27")),
        ("上上个周末和工作日的销量", ("2026-12-14", "2026-12-20")),
    ],
)
def test_a_weekend_set_against_working_days_takes_both_from_its_week(plan, question, week):
    contract = plan(question)
    template = planned(contract)
    assert (window(template), dimensions(template)) == (week, ["biz_date"])
    said = told(contract)
    assert (
        "周末（周六、周日）共 2 天" in said and "工作日（周一至周五，未扣除节假日）共 5 天" in said
    )


def test_last_weekend_alone_stays_its_two_days(plan):
    assert window(planned(plan("上个周末的销量"))) == ("2026-12-26", "2026-12-27")


def test_a_weekend_still_to_come_beside_working_days_still_asks(plan):
    assert "还没有到" in asked(plan("本周末和工作日的销量对比"))


@pytest.mark.parametrize(
    ("question", "days", "other"),
    [
        ("上个月和上周各卖了多少", ("2026-11-01", "2026-11-30"), ("2026-12-21", "2026-12-27")),
        ("10月和11月各有多少销售额", ("2026-10-01", "2026-10-31"), ("2026-11-01", "2026-11-30")),
        ("昨天和前天各卖了多少件", ("2026-12-29", "2026-12-29"), ("2026-12-28", "2026-12-28")),
    ],
)
def test_each_after_two_periods_asks_a_figure_of_each(plan, question, days, other):
    template = planned(plan(question))
    assert (window(template), compared(template)) == (days, other)


@pytest.mark.parametrize(
    ("question", "word"),
    [
        ("10月和11月各卖了多少，一共多少", "一共"),
        ("昨天和前天分别卖了多少件，加起来呢", "加起来"),
        ("上周和上上周各有多少销量，总共多少，哪周多", "总共"),
    ],
)
def test_a_sum_asked_after_each_period_s_figure_is_told(plan, question, word):
    assert f"两期相加（{word}）" in told(plan(question))


@pytest.mark.parametrize(
    "question", ["10月和11月各卖了多少，一共有几个ASIN出单", "10月和11月各渠道销量，加起来多少"]
)
def test_a_count_or_a_field_s_sum_after_two_periods_adds_no_periods(plan, question):
    assert "两期相加" not in said(plan(question))


def test_each_before_a_field_after_two_periods_is_the_field(plan):
    template = planned(plan("10月和11月各国家销量"))
    assert dimensions(template) == ["country_name"]


def test_each_before_a_count_of_rows_in_two_periods_is_no_figure_of_each(plan):
    # three rows in each period: never planned as the one row at the top of each
    assert plan("10月和11月各三个最畅销的ASIN")["status"] == "clarify_required"


@pytest.mark.parametrize(
    ("question", "left_out"),
    [
        ("删除B0C1234567后的上月销量", "已按用户要求排除ASIN“B0C1234567”"),
        ("B0C1234567删掉以后上个月卖了多少", "已按用户要求排除ASIN“B0C1234567”"),
        ("删掉九部后上个月的销售额", "已按用户要求排除部门“九部”"),
        ("剔除日本后的上周销量", "已按用户要求排除国家“日本”"),
    ],
)
def test_a_member_deleted_before_the_figure_is_left_out_of_it(plan, question, left_out):
    contract = plan(question)
    planned(contract)
    assert left_out in told(contract)


@pytest.mark.parametrize("question", ["删除数据", "清空上个月的记录", "删掉上周的销量数据"])
def test_a_change_of_data_still_asks_and_says_nothing_changed(plan, question):
    assert "不能删除、修改或写入任何数据" in asked(plan(question))


def test_a_member_deleted_with_nothing_asked_after_it_is_not_planned(plan):
    assert plan("删除B0C1234567")["status"] == "clarify_required"


@pytest.mark.parametrize(
    ("question", "days", "said"),
    [
        (
            "上半年各部门销量最高的3月",
            ("2026-01-01", "2026-06-30"),
            "「3月」读作「2026年上半年」（2026-01-01 至 2026-06-30）中最高的 3 个月，不是3月本身",
        ),
        (
            "今年各个国家销售额最高的3月",
            ("2026-01-01", "2026-12-30"),
            "「3月」读作「今年」（2026-01-01 至 2026-12-30）中最高的 3 个月",
        ),
        (
            "去年各部门卖得最好的2月",
            ("2025-01-01", "2025-12-31"),
            "「2月」读作「去年」（2025-01-01 至 2025-12-31）中最好的 2 个月",
        ),
        (
            "近半年销量最高的3月",
            ("2026-07-01", "2026-12-30"),
            "「3月」不在「近半年」（2026-07-01 至 2026-12-30）之内，读作其中最高的 3 个月",
        ),
        (
            "第一季度每个渠道销量最低的2月",
            ("2026-01-01", "2026-03-31"),
            "「2月」读作「2026年第一季度」（2026-01-01 至 2026-03-31）中最低的 2 个月",
        ),
    ],
)
def test_a_month_after_a_rank_in_each_member_of_a_period_counts_its_months(
    plan, question, days, said
):
    contract = plan(question)
    template = planned(contract)
    assert window(template) == days and "biz_date" in dimensions(template)
    assert said in told(contract)


@pytest.mark.parametrize(
    ("question", "month"),
    [
        # no member ranked: the month itself, its one total told
        ("上半年销量最高的3月", ("2026-03-01", "2026-03-31")),
        # months counted with 个: the window, its months ranked
        ("7月到12月销量最高的3个月", ("2026-07-01", "2026-12-30")),
    ],
)
def test_a_month_after_a_rank_with_no_member_ranked_keeps_its_reading(plan, question, month):
    assert window(planned(plan(question))) == month


def test_a_month_after_a_rank_before_the_field_still_asks(plan):
    assert "也可指排名靠前的 3 个月" in asked(plan("上半年销量最高的3月各国家的销量"))


@pytest.mark.parametrize(
    "question",
    [
        # 1月 is January, 3月份 March, and a field named before the period ranks inside March
        "上半年各部门销量最高的1月",
        "上半年各部门销量最高的3月份",
        "各部门上半年销量最高的3月",
        "上半年各部门3月的销量最高的是谁",
    ],
)
def test_a_month_after_a_rank_that_names_the_month_is_never_read_as_a_count(plan, question):
    assert "个月，不是" not in asked(plan(question))
