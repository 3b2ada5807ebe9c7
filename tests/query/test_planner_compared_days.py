"""Named days and written days set against each other (黑五当天跟前一周同一天比, 12-29对比12-22,
29号和22号比), the kinds of day inside a period (上个月周末和工作日), and the base of two periods
written earlier first (上上周和上周比)."""

from datetime import date

import pytest

from kelvra.query.services.planner import entry, time_scope
from support.read_plans import dimensions, planned, told
from support.sample_account import sample

EMAIL = "days@example.com"
WEDNESDAY = date(2026, 12, 30)


@pytest.fixture
def plan(tmp_path, monkeypatch):
    monkeypatch.setattr(time_scope.clock, "_today", lambda: WEDNESDAY)
    qm = sample.SqliteQueryManager(sample.create(tmp_path / "account.db", today=WEDNESDAY))

    def at(question):
        return entry.run_plan(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)

    return at


def days_of(template):
    bounds = {f["operator"]: f["value"] for f in template["filters"] if f["field"] == "biz_date"}
    return bounds[">="], bounds["<="]


def compared_of(template):
    compared = template["dataComparison"]
    return compared["startDate"], compared["endDate"]


@pytest.mark.parametrize(
    ("question", "day", "other"),
    [
        ("黑五当天跟前一周同一天比 各asin销量变化", "2026-11-27", "2026-11-20"),
        ("黑色星期五和前一周的同一天相比销售额", "2026-11-27", "2026-11-20"),
        ("双十一跟前一周同一天比销量", "2026-11-11", "2026-11-04"),
        ("昨天和前一周同一天比销量", "2026-12-29", "2026-12-22"),
        ("12-29对比12-22销量", "2026-12-29", "2026-12-22"),
        ("12-29 vs 12-22 各渠道销售额", "2026-12-29", "2026-12-22"),
        ("sku 12/29 vs 12/22 销量", "2026-12-29", "2026-12-22"),
        ("12.29和12.22销量对比", "2026-12-29", "2026-12-22"),
        ("12月29号vs22号销量", "2026-12-29", "2026-12-22"),
        ("29号和22号比销量", "2026-12-29", "2026-12-22"),
        ("二十九号跟二十二号相比销售额", "2026-12-29", "2026-12-22"),
        ("圣诞节和平安夜比销量", "2026-12-25", "2026-12-24"),
        # four figures each, vs written onto both: no code of a product
        ("1224vs1217销量", "2026-12-24", "2026-12-17"),
        ("1201VS1130 各部门销售额", "2026-12-01", "2026-11-30"),
        ("12/24vs12/17各部门销量", "2026-12-24", "2026-12-17"),
        ("11.30vs11.23销售额", "2026-11-30", "2026-11-23"),
        ("12-24vs12-17各渠道销量", "2026-12-24", "2026-12-17"),
        ("12-1VS11-30销售额", "2026-12-01", "2026-11-30"),
    ],
)
def test_two_single_days_compare_through_the_template(plan, question, day, other):
    template = planned(plan(question))
    assert days_of(template) == (day, day)
    assert compared_of(template) == (other, other)
    assert "biz_date" not in dimensions(template)
    assert {f["field"] for f in template["filters"]} == {"biz_date"}


def test_a_day_written_without_its_month_says_which_month_was_read(plan):
    notes = told(plan("29号比22号销量"))
    assert "原文只写了29号，没有写月份，按本月读取" in notes
    assert "原文只写了22号，没有写月份，按本月读取" in notes


@pytest.mark.parametrize(
    "question",
    [
        "尺码12-29和12-22的销量",  # a size, not two days
        "SKU 12/1 的销量",  # an SKU's name may hold the figures
        "3号和31号比销量",  # no month that has come holds both
        "黑五跟前一周比销量",  # the week before, or the day a week before
    ],
)
def test_figures_that_may_be_no_days_are_not_compared(plan, question):
    contract = plan(question)
    template = contract.get("execution_ref", {}).get("query_template") or {}
    assert not template.get("dataComparison")


@pytest.mark.parametrize(
    ("question", "first", "last", "kinds"),
    [
        (
            "上个月周末和工作日日均销售额比较",
            "2026-11-01",
            "2026-11-30",
            [
                "周末（周六、周日）共 9 天：2026-11-01、2026-11-07",
                "工作日（周一至周五，未扣除节假日）共 21 天",
            ],
        ),
        (
            "上周周末和工作日销量",
            "2026-12-21",
            "2026-12-27",
            ["周末（周六、周日）共 2 天：2026-12-26、2026-12-27", "共 5 天：2026-12-21"],
        ),
        ("11月周一到周五的销量", "2026-11-01", "2026-11-30", ["周一至周五共 21 天"]),
        ("上个月周末的销量比工作日高吗", "2026-11-01", "2026-11-30", ["周末（周六、周日）共 9 天"]),
    ],
)
def test_kinds_of_day_are_rows_by_day_with_each_kinds_days(plan, question, first, last, kinds):
    contract = plan(question)
    template = planned(contract)
    assert days_of(template) == (first, last)
    assert dimensions(template)[0] == "biz_date"
    assert not template.get("dataComparison")
    notes = told(contract)
    for kind in kinds:
        assert kind in notes


def test_a_mean_of_a_kind_leaves_today_out(plan):
    notes = told(plan("本月工作日日均销量"))
    # 1 to 30 December holds 22 weekdays; today, a Wednesday, is not over
    assert "工作日（周一至周五，未扣除节假日）共 21 天，不含今天（数据不完整）" in notes


PER_DAY = "须以各类的合计除以其天数得出的日均相比"


@pytest.mark.parametrize(
    ("question", "kinds", "today_left"),
    [
        # totals of kinds that hold unlike counts of days are compared by each day's mean
        (
            "上个月周末和平时的销量比",
            ["周末（周六、周日）共 9 天", "工作日（周一至周五，未扣除节假日）共 21 天"],
            False,
        ),
        ("上周周末跟平日比销售额", ["周末（周六、周日）共 2 天", "共 5 天"], False),
        ("本月周末比工作日卖得多吗", ["共 8 天", "共 22 天"], True),
    ],
)
def test_kinds_of_unlike_lengths_are_compared_per_day(plan, question, kinds, today_left):
    notes = told(plan(question))
    assert all(kind in notes for kind in kinds), notes
    assert PER_DAY in notes
    assert ("今天的行不计入日均" in notes) is today_left


@pytest.mark.parametrize(
    "question",
    # a mean is per day already, a level is no total, and one kind is set against nothing
    ["上个月周末和工作日日均销量", "上个月周末和工作日的可售库存", "上个月周末的销量"],
)
def test_kinds_read_per_day_already_are_not_told_again(plan, question):
    assert PER_DAY not in told(plan(question))


@pytest.mark.parametrize("question", ["周末销量", "本月和近7天的周末销量", "上个月平时卖了多少"])
def test_kinds_of_day_with_no_one_window_ask(plan, question):
    assert plan(question)["status"] != "planned"


@pytest.mark.parametrize(
    ("question", "told_base"),
    [
        ("上上周和上周比销量", True),
        ("10月和11月相比销售额", True),
        ("11月跟10月比销售额", False),  # the later first: the period compared is the base
    ],
)
def test_the_base_of_two_periods_is_stated_where_the_earlier_comes_first(plan, question, told_base):
    contract = plan(question)
    planned(contract)
    assert ("以较早的本期为基期" in told(contract)) is told_base


def test_each_weekend_of_a_period_is_a_period_of_its_own(plan):
    contract = plan("上个月每个周末的销量对比")
    template = planned(contract)
    assert days_of(template) == ("2026-11-01", "2026-11-30")
    notes = told(contract)
    # 1 November 2026 is a Sunday: the first weekend is that day alone
    assert "周末（2026-11-01 至 2026-11-01，1 天）" in notes
    assert notes.count("周末（") == 5


def asks_of(contract):
    return " ".join(contract["model_view"]["clarification_messages_zh"])


@pytest.mark.parametrize(
    ("question", "reason", "untrue"),
    [
        # one day set against nothing the question names: no 现在 was written
        ("销量 vs 12/22", "原文只写了一期（2026-12-22）作比较", "原文说到现在"),
        ("销售额和上周五比", "原文只写了一期（上周五）作比较", "原文说到现在"),
        ("目前销量和上周五比", "原文说到现在", "原文只写了一期"),
        # a campaign whose days this account cannot know: asked as one, never as an unknown word
        ("prime day和黑五比销量", "「prime day」是活动名称", "未能识别（可能指商品"),
        ("会员日跟前一周比销量", "「会员日」是活动名称", "未能完整识别"),
    ],
)
def test_asks_give_the_true_reason(plan, question, reason, untrue):
    contract = plan(question)
    assert contract["status"] != "planned"
    assert reason in asks_of(contract)
    assert untrue not in asks_of(contract)


def test_a_stock_level_against_one_day_is_read_against_now(plan):
    template = planned(plan("在途库存比上周五多了多少"))
    assert dimensions(template)[0] == "biz_date"


KINDS_UNRANKED = "查询模板无法只取周末或工作日"
PERIODS_UNRANKED = "查询模板无法只取所问的几个时段的日期"


@pytest.mark.parametrize(
    ("question", "reason"),
    [
        ("上个月周末卖得最好的asin", KINDS_UNRANKED),  # the first row by day and ASIN is one day's
        ("上个月周末销量前三的sku", KINDS_UNRANKED),
        ("上月周末销量超过100的ASIN", KINDS_UNRANKED),  # rows by day and ASIN bound single days
        ("上月周末每周销量", KINDS_UNRANKED),  # a week's rows add up its weekdays too
        ("近两周周末销量趋势", KINDS_UNRANKED),
        # every weekend a period: a limit of 3 on rows by day and SKU
        ("上个月每个周末销量前三的sku", PERIODS_UNRANKED),
        ("最近四个周末卖得最好的asin", PERIODS_UNRANKED),
        ("上个月每个周末各sku销量排名", PERIODS_UNRANKED),
    ],
)
def test_days_of_a_kind_are_not_ranked_bounded_or_totalled_by_week(plan, question, reason):
    contract = plan(question)
    assert contract["status"] != "planned"
    assert reason in asks_of(contract)
    assert "。。" not in asks_of(contract)


def test_kinds_of_day_beside_a_breakdown_keep_every_member_row(plan):
    contract = plan("上月周末和工作日各国家日均销量")
    template = planned(contract)
    assert dimensions(template) == ["biz_date", "country_name"]
    assert template["limit"] is None
    assert "周末（周六、周日）共 9 天" in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        "上个月每个周末销量同比",  # each weekend, against the same days a year before
        "上个月每个周末销售额环比",
        "上个月周末和工作日销量同比",  # two kinds, and the window against last year
        "本月周末和工作日的销量yoy",
        "上个月周末销量同比",  # one kind, as before
    ],
)
def test_kinds_and_weekends_against_another_period_ask(plan, question):
    contract = plan(question)
    assert contract["status"] != "planned"


def test_weekends_as_periods_keep_every_member_row(plan):
    contract = plan("上个月每个周末各sku销量")
    template = planned(contract)
    assert dimensions(template) == ["biz_date", "qm_sku"]
    assert template["limit"] is None
    assert "周末（2026-11-01 至 2026-11-01，1 天）" in told(contract)


@pytest.mark.parametrize(
    ("question", "metric", "day", "label"),
    [
        ("销量比昨天少了吗", "units", "2026-12-29", "昨天"),
        ("九部销售额比前天高吗", "sales_amount", "2026-12-28", "前天"),
        ("各渠道销量比上周五多了多少", "units", "2026-12-25", "上周五"),
        ("销量跟昨天比少了吗", "units", "2026-12-29", "昨天"),
    ],
)
def test_a_summed_figure_against_one_day_is_today_against_it(plan, question, metric, day, label):
    contract = plan(question)
    template = planned(contract)
    assert [item["field"] for item in template["metrics"]] == [metric]
    scope = contract["execution_ref"]["time_scope"]
    assert (scope["start"], scope["end"]) == ("2026-12-30", "2026-12-30")
    assert (scope["comparison_start"], scope["comparison_end"]) == (day, day)
    notes = told(contract)
    assert f"原文只写了与{label}（{day}）比较" in notes
    assert "今天还没有行时须说明今天还没有数据" in notes


def test_a_stock_level_against_one_day_stays_the_latest_snapshot(plan):
    contract = plan("可售库存比昨天少了吗")
    planned(contract)
    assert contract["execution_ref"]["time_scope"]["resolution_source"] == "latest_snapshot"
    assert "原文只写了与昨天" not in told(contract)
