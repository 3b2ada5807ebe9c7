"""Which day, week or half of a period was highest or lowest (上个月哪天最拉胯, 哪个星期最差,
worst day), single days of a kind compared or ranked (周六和周日哪天多, 上个月周末哪天最高), the
halves of a month set side by side (哪半个月高), and days named without their month beside a figure
(29号的销量和22号相比)."""

import pytest

from support.accounts import plan_at as plan
from support.read_plans import dimensions, planned, told, window

__all__ = ["plan"]  # a fixture: pytest finds it here through the import


def order_of(template):
    return [(item["field"], item["desc"]) for item in template.get("orderBy") or []]


@pytest.mark.parametrize(
    ("question", "figure", "desc"),
    [
        ("上个月哪天最拉胯", "sales_amount", False),  # slang for the worst, no figure named
        ("上个月哪一天最惨", "sales_amount", False),
        ("上个月哪天最猛", "sales_amount", True),
        ("上周哪天最好卖", "units", True),
        ("上个月哪天爆单了", "units", True),
        ("worst day last month", "sales_amount", False),
        ("best day last month", "sales_amount", True),
        ("busiest day for units last month", "units", True),
        ("slowest day for sales last week", "sales_amount", False),
    ],
)
def test_a_judged_day_ranks_the_rows_by_day(plan, question, figure, desc):
    contract = plan(question)
    template = planned(contract)
    assert dimensions(template) == ["biz_date"]
    assert order_of(template) == [(figure, desc)]
    if figure == "sales_amount" and "sales" not in question:
        assert "未写明指标，按销售额排名" in told(contract)


@pytest.mark.parametrize(
    "question",
    ["11月哪个周销量最低", "上个月哪个星期卖得最差", "which week last month had the lowest sales"],
)
def test_a_week_picked_is_totalled_from_rows_by_day(plan, question):
    contract = plan(question)
    template = planned(contract)
    assert dimensions(template) == ["biz_date"]
    assert template["limit"] is None and not template.get("orderBy")
    assert "须按 ISO 周（周一至周日）相加" in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        "上个月哪个周末销量最高",  # 哪个周末 names weekends, which no ISO week adds up alone
        "上个月每个周末销量哪个最高",
        "12月1号到15号 vs 16号到29号 销售额哪半个月高",
        "12月1号到15号 vs 16号到29号 哪段时间销售额高",
    ],
)
def test_periods_inside_a_window_are_ranked_by_their_totals(plan, question):
    contract = plan(question)
    template = planned(contract)
    assert dimensions(template) == ["biz_date"]
    assert template["limit"] is None and not template.get("orderBy")
    notes = told(contract)
    assert "须先分别汇总，再比较各时段的合计" in notes
    assert "须按 ISO 周" not in notes


@pytest.mark.parametrize(
    ("question", "how"),
    [
        ("上个月每个周末销量最高的一天", "每个时段各按原文所问（最高）取排在最前的日子"),
        ("上个月每个周末哪天销量最高", "每个时段各按原文所问（最高）取排在最前的日子"),
        ("最近四个周末哪天销量最高", "按原文所问（最高）取排在最前的日子，并写明各属于哪个时段"),
        ("最近四个周末销量最低的两天", "按原文所问（最低，取 2 行）取排在最前的日子"),
        ("12月1号到15号 vs 16号到29号 哪天销量最高", "每个时段各按原文所问（最高）"),
    ],
)
def test_days_picked_inside_named_periods_are_picked_among_their_days(plan, question, how):
    contract = plan(question)
    template = planned(contract)
    assert dimensions(template) == ["biz_date"]
    # Sorted and uncut: the first rows may be days between the periods.
    assert template["orderBy"] and template["limit"] is None
    notes = told(contract)
    assert how in notes
    assert "只能在这些时段的日期之中逐日比较" in notes
    assert "须先分别汇总，再比较各时段的合计" not in notes


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("上周末 周六和周日哪天销量多", "共 2 天：2026-12-26、2026-12-27"),
        ("上个月周末哪天销量最高", "共 9 天：2026-11-01、2026-11-07"),
        ("上月周末销量最高的是哪一天", "共 9 天"),
        ("上个月工作日哪天卖得最差", "工作日"),
    ],
)
def test_single_days_of_a_kind_are_picked_among_its_days_alone(plan, question, days):
    contract = plan(question)
    template = planned(contract)
    assert dimensions(template) == ["biz_date"]
    assert template["limit"] is None  # the first rows may be days of another kind
    notes = told(contract)
    assert days in notes
    assert "只能在以下日期之中逐日比较" in notes
    assert "回答须取第一行" not in notes


@pytest.mark.parametrize(
    ("question", "asked"),
    [
        ("上个月周末销量最高的3天", "（最高，取 3 行）"),
        ("上个月工作日销量最低的两天", "（最低，取 2 行）"),
        ("上个月周末哪天销量最高", "（最高）"),  # one day, no count to carry
    ],
)
def test_days_of_a_kind_picked_keep_how_many_were_asked(plan, question, asked):
    template = planned(contract := plan(question))
    # The rows stay uncut, so the count the question wrote lives in the note alone.
    assert template["limit"] is None
    assert f"按原文所问{asked}取排在最前的日子" in told(contract)


def test_a_kind_of_day_set_against_another_is_still_totalled(plan):
    notes = told(plan("上个月周末和工作日哪个销量高"))
    assert "只能在以下日期之中逐日比较" not in notes


@pytest.mark.parametrize(
    ("question", "halves"),
    [
        (
            "上个月哪半个月销量高",
            "上半月 2026-11-01 至 2026-11-15（15 天）和下半月 2026-11-16 至 2026-11-30（15 天）",
        ),
        ("10月哪个半月卖得好", "下半月 2026-10-16 至 2026-10-31（16 天）"),
        ("本月哪半个月销售额低", "下半月只查到 2026-12-30"),
    ],
)
def test_the_halves_of_a_month_are_totalled_from_its_rows_by_day(plan, question, halves):
    contract = plan(question)
    template = planned(contract)
    assert dimensions(template) == ["biz_date"]
    assert template["limit"] is None and not template.get("orderBy")
    assert halves in told(contract)


def test_halves_of_a_window_across_months_are_asked(plan):
    contract = plan("最近两个月哪半个月销量高")
    assert contract["status"] != "planned"
    assert "不在同一个自然月内" in " ".join(contract["model_view"]["clarification_messages_zh"])


def test_two_written_halves_are_each_totalled(plan):
    notes = told(plan("12月1号到15号 vs 16号到29号 销售额哪半个月高"))
    assert "15 天）" in notes and "14 天）" in notes


@pytest.mark.parametrize(
    ("question", "day", "other"),
    [
        ("29号的销量和22号相比", "2026-12-29", "2026-12-22"),
        ("12月29号的销售额跟22号比", "2026-12-29", "2026-12-22"),
        ("上个月29号和22号比销量", "2026-11-29", "2026-11-22"),
        ("上月3号销量和5号比", "2026-11-03", "2026-11-05"),
        ("上周三和周四哪天销量多", "2026-12-23", "2026-12-24"),  # a weekday of the week named
        ("本周一的销售额跟周二比", "2026-12-28", "2026-12-29"),
    ],
)
def test_a_day_beside_a_figure_is_compared_with_the_day_after_the_join(plan, question, day, other):
    template = planned(plan(question))
    assert window(template) == (day, day)
    assert (template["dataComparison"]["startDate"], template["dataComparison"]["endDate"]) == (
        other,
        other,
    )


@pytest.mark.parametrize(
    ("question", "compared"),
    [
        ("sales last week vs the week before", ("2026-12-14", "2026-12-20")),
        ("last month sales compared with the previous month", ("2026-10-01", "2026-10-31")),
    ],
)
def test_the_period_before_in_english_is_the_one_before_the_window(plan, question, compared):
    template = planned(plan(question))
    other = template["dataComparison"]
    assert (other["startDate"], other["endDate"]) == compared


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("连续40天没出单的asin", ("2026-11-20", "2026-12-29")),  # past the default window's 30
        ("asins with no sales for 3 days in a row", ("2026-12-27", "2026-12-29")),
    ],
)
def test_days_on_end_with_no_time_are_the_days_up_to_yesterday(plan, question, days):
    contract = plan(question)
    template = planned(contract)
    assert window(template) == days
    assert dimensions(template) == ["biz_date", "asin"]
    assert "今天尚未结束，不计入" in told(contract)


@pytest.mark.parametrize(
    ("question", "run"),
    [
        ("asins with no sales for 3 days in a row last month", "连续 3 天都满足条件"),
        ("skus with zero sales 5 consecutive days last month", "连续 5 天都满足条件"),
        ("上个月连续3天销量为0的asin", "连续 3 天都满足条件"),
    ],
)
def test_days_on_end_in_english_follow_the_state_they_hold(plan, question, run):
    contract = plan(question)
    template = planned(contract)
    assert window(template) == ("2026-11-01", "2026-11-30")
    assert dimensions(template)[0] == "biz_date"
    assert run in told(contract)


@pytest.mark.parametrize(
    ("question", "field", "passage"),
    [
        ("上个月哪几天销量最高", "biz_date", "哪几天、最高"),
        ("上个月销量最低的几天", "biz_date", "最低的几天"),  # the days are the rows, as 哪几天 says
        ("上个月哪几个asin销量最高", "asin", "哪几个、最高"),
        ("上个月销售额最差的几个sku", "qm_sku", "最差的几个"),
        ("上个月哪几个站卖得最好", "country_name", "哪几个、最好"),
        ("上个月销量最高的是哪些渠道", "channel_name", "哪些、最高"),
    ],
)
def test_a_few_rows_of_one_end_are_no_first_row(plan, question, field, passage):
    contract = plan(question)
    template = planned(contract)
    assert dimensions(template) == [field]
    assert template["limit"] is None
    notes = told(contract)
    # Every form of several leading rows is told the one way, naming the words it was read from.
    assert f"用户问的是排在最前的几行（{passage}），未写明几行" in notes
    assert "不得只取第一行作答" in notes
    assert "回答须取第一行" not in notes


def test_the_one_top_day_keeps_its_limit(plan):
    assert planned(plan("上个月销量最高的那天"))["limit"] == 1


@pytest.mark.parametrize("question", ["12月29号和31号比销量", "本周一和周五比销量"])
def test_a_day_compared_with_that_has_not_come_is_asked(plan, question):
    contract = plan(question)
    assert contract["status"] != "planned"
    asked = " ".join(contract["model_view"]["clarification_messages_zh"])
    assert "在今天 2026-12-30 之后，还没有发生" in asked
