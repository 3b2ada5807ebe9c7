"""Bounds that staff write with 至少, 起码 or the selling verb between the bound and its number,
or with the bound said twice (超过10件以上); every day written 日日; and whether one period sold
more than another asked with 了没. Each plans the rows that answer it, with the reading told."""

import datetime

import pytest

from kelvra.query.services.planner import time_scope
from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asks, compared, planned, told, window


@pytest.mark.parametrize(
    ("question", "rows", "metric", "reading"),
    [
        # the verb of selling between the bound and its number names the figure
        ("这周至少卖了4件的ASIN", "asin", "units", "含该数值本身"),
        ("近两周起码卖出8件的SKU", "qm_sku", "units", "含该数值本身"),
        # 起码 before the number, after the figure
        ("上个月销售额起码2000的国家", "country_name", "sales_amount", "含该数值本身"),
        ("近10天销量最起码6件的渠道", "channel_name", "units", "含该数值本身"),
        # 有 or 是 between 至少 and its number
        ("可售库存至少有100的SKU", "qm_sku", "sellable_qty", "含该数值本身"),
        ("上个月销售额起码是5000的渠道", "channel_name", "sales_amount", "含该数值本身"),
        # past and over at once: the number itself is left out
        ("近两周销量超过20件以上的SKU", "qm_sku", "units", "按超过理解，不含该数值本身"),
        ("上个月销售额高于5000以上的ASIN", "asin", "sales_amount", "按超过理解，不含该数值本身"),
        ("上周销量起码超过10件的渠道", "channel_name", "units", "按超过理解，不含该数值本身"),
        ("上周销量起码破了100件的SKU", "qm_sku", "units", "按超过理解，不含该数值本身"),
    ],
)
def test_a_bound_in_other_words_runs_the_rows_with_its_reading(
    tmp_path, question, rows, metric, reading
):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert [item["field"] for item in query["dimensions"]] == [rows]
    assert [item["field"] for item in query["metrics"]] == [metric]
    assert query["orderBy"] == [{"field": metric, "desc": True}]
    text = told(contract)
    assert "满足条件的行" in text and reading in text, text


@pytest.mark.parametrize(
    ("question", "reading"),
    [
        # 过 and 破 pass the number, as 超过 does, whatever 起码 says
        ("上个月九部销售额起码过了5万没", "起码过了5万，按超过理解，不含该数值本身"),
        ("上周销量至少破百了吗", "按超过理解，不含该数值本身"),
        # reaching it holds the number
        ("上个月销售额至少达到5万了吗", "至少达到5万，含该数值本身"),
    ],
)
def test_at_least_before_a_word_of_passing_reads_as_passing(tmp_path, question, reading):
    contract = plan_today("example", question, tmp_path)
    assert planned(contract)["dimensions"] == []
    text = told(contract)
    assert "整体数值是否满足条件" in text and reading in text, text


@pytest.mark.parametrize("question", ["上周日日都有出单吗", "上周日日都卖了20件以上吗"])
def test_every_day_written_twice_over_runs_a_row_a_day_of_the_week(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert [item["field"] for item in query["dimensions"]] == ["biz_date"]
    assert "每一天都满足条件" in told(contract)


def test_a_sunday_before_its_daily_mean_stays_that_day(tmp_path):
    query = planned(plan_today("example", "上周日日均销量多少", tmp_path))
    assert window(query) == ("2026-12-27", "2026-12-27")


@pytest.mark.parametrize(
    "question", ["11月销量比10月多了没", "跟上周比销售额少了没有", "上周的销量比上上周高了没"]
)
def test_whether_one_period_sold_more_plans_both_periods(tmp_path, question):
    query = planned(plan_today("example", question, tmp_path))
    assert query["metrics"] and compared(query)


def test_at_least_on_a_count_of_days_says_nothing_of_the_bound_it_passes(tmp_path):
    text = told(plan_today("example", "最近7天销量至少3天超过10的渠道", tmp_path))
    assert "须至少有 3 天" in text and "，含该数值本身" not in text, text
    assert "超过10，不含该数值本身" in text, text


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        # 至少有一天 is 有一天: one day of the window at least, in a state or past a bound
        ("上个月至少有一天断货的SKU", "qm_sku"),
        ("近两周起码有一天销量低于5的渠道", "channel_name"),
    ],
)
def test_at_least_one_day_holds_on_some_day_of_the_window(tmp_path, question, rows):
    contract = plan_today("example", question, tmp_path)
    assert [item["field"] for item in planned(contract)["dimensions"]] == ["biz_date", rows]
    assert "窗口内至少有一天满足条件" in told(contract)


def test_at_least_some_days_in_a_state_with_no_window_still_asks_for_one(tmp_path):
    # the days are counted within a window, which the question does not name
    contract = plan_today("example", "至少有3天断货的ASIN", tmp_path)
    assert "默认近30天" in asks(contract)


@pytest.mark.parametrize(
    ("question", "told_words"),
    [
        # each weekend named by the window, its days added up, held to the bound
        ("11月哪些周末销量超过90", "用户要求的是满足条件的时段（“销量”超过90，不含该数值本身）"),
        ("上个月哪几个周末销售额高于3000", "条件是对每个时段的合计的"),
        # whether they all meet it
        ("最近三个周末销量都超过150吗", "用户问的是各时段是否满足条件"),
    ],
)
def test_a_bound_on_the_periods_a_window_names_holds_each_periods_total(
    tmp_path, question, told_words
):
    contract = plan_today("example", question, tmp_path)
    assert [item["field"] for item in planned(contract)["dimensions"]] == ["biz_date"]
    text = told(contract)
    assert told_words in text and "时间窗内的几个时段" in text, text
    assert "满足条件的行" not in text


@pytest.mark.parametrize(
    ("question", "kind"),
    [
        ("11月周末销量超过100的日子", "周末（周六、周日）当中满足条件的日子"),
        ("上个月周末哪几天销售额不低于2000", "周末（周六、周日）当中满足条件的日子"),
        ("上个月工作日销量低于60的日子", "工作日（周一至周五，未扣除节假日）当中满足条件的日子"),
        # the count of those days, which the rows by day give
        ("上月周末销量超过100的天数", "问个数时数这些日子"),
    ],
)
def test_a_bound_on_days_of_a_kind_keeps_those_days_alone(tmp_path, question, kind):
    contract = plan_today("example", question, tmp_path)
    assert [item["field"] for item in planned(contract)["dimensions"]] == ["biz_date"]
    text = told(contract)
    assert kind in text and "满足条件的行" in text, text


@pytest.mark.parametrize(
    ("question", "now", "then", "written"),
    [
        (
            "上周销量是上上周的几倍",
            ("2026-12-21", "2026-12-27"),
            ("2026-12-14", "2026-12-20"),
            "几倍",
        ),
        ("本月销售额是上月的百分之多少", ("2026-12-01", "2026-12-30"), None, "百分之多少"),
        (
            "11月销量是10月的几成",
            ("2026-11-01", "2026-11-30"),
            ("2026-10-01", "2026-10-31"),
            "几成",
        ),
        (
            "上上周销量是上周的多少",
            ("2026-12-14", "2026-12-20"),
            ("2026-12-21", "2026-12-27"),
            "多少",
        ),
        # 占 or 相当于 in place of 是
        ("上周销量占上上周的百分之几", ("2026-12-21", "2026-12-27"), None, "百分之几"),
        ("11月销售额相当于10月的几成", ("2026-11-01", "2026-11-30"), None, "几成"),
    ],
)
def test_one_period_asked_as_a_multiple_of_another_divides_their_totals(
    tmp_path, question, now, then, written
):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert window(query) == now
    assert compared(query) and (then is None or compared(query) == then)
    text = told(contract)
    assert f"（原文「{written}」）" in text and "以本期除以对比期给出比值" in text, text
    # the ratio is no change between the two
    assert "两期之间的变化" not in text and "以本期减对比期" not in text, text


def test_a_member_asked_as_a_multiple_of_another_is_no_period_ratio(tmp_path):
    contract = plan_today("example", "上周九部销量是二部的几倍", tmp_path)
    assert window(planned(contract)) == ("2026-12-21", "2026-12-27")
    assert "以本期除以对比期" not in told(contract)


@pytest.mark.parametrize(
    ("question", "reading"),
    [
        ("上周销量 上上周一共卖了多少件", "另给出两期相加的合计"),
        ("上个月销售额，上上个月合计卖了多少钱", "另给出两期相加的合计"),
    ],
)
def test_a_second_period_summed_in_a_clause_of_its_own_is_told_each_and_the_sum(
    tmp_path, question, reading
):
    contract = plan_today("example", question, tmp_path)
    assert compared(planned(contract))
    assert reading in told(contract)


@pytest.mark.parametrize(
    ("question", "metrics", "read_as"),
    [
        # 卖了多少 after the one figure asked of the first period or member asks it again
        ("上周销量 上上周一共卖了多少", ["units"], "原文的「卖了多少」按「销量」查询"),
        ("上个月销售额，上上个月卖了多少", ["sales_amount"], "原文的「卖了多少」按「销售额」查询"),
        ("上周九部销量多少，二部卖了多少", ["units"], "原文的「卖了多少」按「销量」查询"),
        # nothing named before it, or a rank's word that names its figure by a rule: both
        ("上周卖了多少", ["sales_amount", "units"], "按「销售额」「销量」查询"),
        ("上周卖得最多的SKU卖了多少", ["units", "sales_amount"], "按「销量」「销售额」查询"),
    ],
)
def test_sold_asked_after_a_figure_named_keeps_to_that_figure(tmp_path, question, metrics, read_as):
    contract = plan_today("example", question, tmp_path)
    assert [item["field"] for item in planned(contract)["metrics"]] == metrics
    assert read_as in told(contract)


@pytest.mark.parametrize(
    ("question", "joined", "apart"),
    [
        # the first period's figure before the join: one window of both, summed
        ("上周销量和上上周一共卖了多少", ("2026-12-14", "2026-12-27"), None),
        ("10月销售额和11月加起来多少", ("2026-10-01", "2026-11-30"), None),
        # each of them asked: the two periods side by side
        ("上周销量和上上周各自多少", ("2026-12-21", "2026-12-27"), ("2026-12-14", "2026-12-20")),
    ],
)
def test_a_figure_between_two_periods_keeps_the_sum_or_each_asked(
    tmp_path, question, joined, apart
):
    query = planned(plan_today("example", question, tmp_path))
    assert window(query) == joined and compared(query) == apart


@pytest.mark.parametrize(
    ("question", "week"),
    [
        ("上周的销量和去年同一周比", ("2025-12-22", "2025-12-28")),
        ("上上周销售额跟前年同一个星期对比", ("2024-12-16", "2024-12-22")),
    ],
)
def test_the_same_week_of_another_year_is_the_week_of_its_number(tmp_path, question, week):
    contract = plan_today("example", question, tmp_path)
    assert compared(planned(contract)) == week
    assert "个自然周（周一至周日" in told(contract)


def test_the_same_week_of_a_week_still_running_takes_as_many_days(tmp_path, monkeypatch):
    monkeypatch.setattr(time_scope.clock, "_today", lambda: datetime.date(2026, 12, 17))
    contract = plan_today("example", "本周销量和去年同一周比", tmp_path)
    query = planned(contract)
    assert window(query) == ("2026-12-14", "2026-12-17")
    assert compared(query) == ("2025-12-15", "2025-12-18")
    assert "只取与本期相同的星期几" in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        # a month has no one week of last year
        "上个月销量和去年同一周比",
        # this week is the 53rd of its year, which last year had none of
        "本周销量和去年同一周比",
    ],
)
def test_the_same_week_that_no_week_of_that_year_matches_asks(tmp_path, question):
    assert plan_today("example", question, tmp_path)["status"] != "planned"


@pytest.mark.parametrize(
    ("question", "told_words"),
    [
        ("10月前半个月销量比后半个月多吗", "「2026年10月前半个月」是否比「2026年10月后半个月」多"),
        ("10月上半月销售额比下半月高不高", "「2026年10月上半月」是否比「2026年10月下半月」高"),
        # the second half right after 比, with the figure left to the verb
        ("10月上半月比下半月卖得多吗", "「2026年10月上半月」是否比「2026年10月下半月」多"),
        # of two ways, whether the first holds
        ("10月上半月销量比下半月多还是少", "「2026年10月上半月」是否比「2026年10月下半月」多"),
    ],
)
def test_two_halves_of_a_long_month_compared_tell_their_days_and_means(
    tmp_path, question, told_words
):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert window(query) == ("2026-10-01", "2026-10-31")
    assert [item["field"] for item in query["dimensions"]] == ["biz_date"]
    text = told(contract)
    assert told_words in text and "（15 天与 16 天）" in text and "日均" in text, text


@pytest.mark.parametrize(
    "question",
    [
        # how much each, and how much more: no yes or no, and no 少 read out of 多少
        "10月上半月比下半月销量多少",
        "本月销量比昨天多多少",
        "10月前半个月销量比后半个月多了多少",
    ],
)
def test_two_periods_of_one_window_asked_how_much_are_no_question_whether(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert [item["field"] for item in planned(contract)["dimensions"]] == ["biz_date"]
    text = told(contract)
    assert "须按以下时段分别汇总后作答" in text and "是否比" not in text, text


@pytest.mark.parametrize(
    ("question", "gap"),
    [
        ("本月销量比昨天多多少", "再以「本月」减「昨天」给出差值"),
        (
            "10月前半个月销量比后半个月少了多少",
            "再以「2026年10月前半个月」减「2026年10月后半个月」给出差值",
        ),
        (
            "10月上半月销售额比下半月差多少",
            "再以「2026年10月上半月」减「2026年10月下半月」给出差值",
        ),
    ],
)
def test_the_gap_of_two_periods_of_one_window_is_told_first_less_second(tmp_path, question, gap):
    text = told(plan_today("example", question, tmp_path))
    assert gap in text and "写明方向" in text, text


@pytest.mark.parametrize(
    "question", ["11月前半个月销量比后半个月多吗", "11月上半月比下半月卖得好吗"]
)
def test_two_halves_of_an_even_month_compared_are_two_periods(tmp_path, question):
    query = planned(plan_today("example", question, tmp_path))
    assert window(query) == ("2026-11-01", "2026-11-15")
    assert compared(query) == ("2026-11-16", "2026-11-30")


def test_a_month_against_a_day_it_holds_plans_both_with_today_told(tmp_path):
    contract = plan_today("example", "本月销量比昨天多吗", tmp_path)
    query = planned(contract)
    assert window(query) == ("2026-12-01", "2026-12-30")
    text = told(contract)
    assert "「本月」是否比「昨天」多" in text and "（30 天与 1 天）" in text, text


@pytest.mark.parametrize("question", ["各SKU的可售库存都卖掉了吗", "各SKU的可售库存是不是全卖掉了"])
def test_stock_all_sold_reads_as_sold_out_of_each_row(tmp_path, question):
    query = planned(plan_today("example", question, tmp_path))
    assert [item["field"] for item in query["dimensions"]] == ["qm_sku"]
    assert [item["field"] for item in query["metrics"]] == ["sellable_qty"]


@pytest.mark.parametrize(
    ("question", "reason"),
    [
        # stock on its way is never sold: no state of it is held
        ("在途库存都卖出去了吗", "原文「都卖出去了」说的是可售库存以外的库存状态"),
        ("预留库存全卖出去了吗", "原文「全卖出去了」说的是可售库存以外的库存状态"),
        ("在途库存是不是都卖出去了", "原文「都卖出去了」说的是可售库存以外的库存状态"),
        ("在途的货都卖掉了吗", "原文「都卖掉了」说的是可售库存以外的库存状态"),
    ],
)
def test_other_stock_all_sold_asks_with_the_level_it_names(tmp_path, question, reason):
    assert reason in asks(plan_today("example", question, tmp_path))


def test_all_sold_before_a_count_is_the_units_sold(tmp_path):
    query = planned(plan_today("example", "上周都卖出去了多少件", tmp_path))
    assert [item["field"] for item in query["metrics"]] == ["units"]
