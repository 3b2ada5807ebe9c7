"""Changes between periods written in the ways staff write them: mom, wow and dod before a word
of which way the figure went, how far it went (幅度多大), a bound on the change (涨超20%, 降了一半),
this quarter so far against the last, each week or month against the one before, a change of
places (排名变化), and a change asked of one period, read against the period before. On the
example account and, where the figures differ, on a second one."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import compared, disclosures, planned, window

ACCOUNTS = {"example": ("sales_amount", "units"), "second": ("order_amount", "order_units")}


def told(contract, start):
    return [text for text in disclosures(contract) if text.startswith(start)]


THIS_MONTH = ("2026-12-01", "2026-12-30")
LAST_MONTH = ("2026-11-01", "2026-11-30")
OCTOBER = ("2026-10-01", "2026-10-31")


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "figure", "periods", "words"),
    [
        ("本月销量mom涨了多少%", 1, (THIS_MONTH, LAST_MONTH), "涨"),
        (
            "上周销售额wow降了多少%",
            0,
            (("2026-12-21", "2026-12-27"), ("2026-12-14", "2026-12-20")),
            "降",
        ),
        ("本月销售额MoM跌了多少", 0, (THIS_MONTH, LAST_MONTH), "跌"),
        (
            "昨天销量dod变化",
            1,
            (("2026-12-29", "2026-12-29"), ("2026-12-28", "2026-12-28")),
            "变化",
        ),
        ("本月销量环比增长幅度多大", 1, (THIS_MONTH, LAST_MONTH), "幅度多大"),
        ("本月销售额环比涨跌幅", 0, (THIS_MONTH, LAST_MONTH), "涨跌幅"),
        # this quarter so far is compared with the whole of the last one
        (
            "本季度到现在vs上季度 销量增长率",
            1,
            (("2026-10-01", "2026-12-30"), ("2026-07-01", "2026-09-30")),
            "增长率",
        ),
        (
            "季初至今和上季度比 销售额涨了多少",
            0,
            (("2026-10-01", "2026-12-30"), ("2026-07-01", "2026-09-30")),
            "涨",
        ),
    ],
)
def test_a_change_word_after_a_period_on_period_word_compares(
    tmp_path, name, question, figure, periods, words
):
    contract = plan_today(name, question, tmp_path)
    template = planned(contract)
    assert (window(template), compared(template)) == periods
    assert [m["field"] for m in template["metrics"]] == [ACCOUNTS[name][figure]]
    change = told(contract, "用户问的是两期之间的变化")
    assert len(change) == 1 and words in change[0], change


@pytest.mark.parametrize(
    "question",
    ["上月mom系列销量", "上个月wow礼盒的销售额", "本月MoMo系列销量"],
)
def test_mom_and_wow_as_names_compare_nothing(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    scope = contract["model_view"].get("time_scope") or {}
    template = contract.get("execution_ref", {}).get("query_template") or {}
    assert not template.get("dataComparison") and not scope.get("comparison"), contract


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "field", "figure", "bound"),
    [
        ("哪些ASIN上月销量比10月涨超20%", "asin", 1, "涨超20%"),
        ("哪些渠道上月销售额比10月跌超10%", "channel", 0, "跌超10%"),
        ("上月销量环比增长超30%的asin", "asin", 1, "增长超30%"),
    ],
)
def test_a_bound_on_a_change_keeps_every_row_of_both_periods(
    tmp_path, name, question, field, figure, bound
):
    contract = plan_today(name, question, tmp_path)
    template = planned(contract)
    assert (window(template), compared(template)) == (LAST_MONTH, OCTOBER)
    assert template["limit"] is None and not template["orderBy"]
    assert [m["field"] for m in template["metrics"]] == [ACCOUNTS[name][figure]]
    assert len(template["dimensions"]) == 1
    kept = told(contract, "用户要求的是满足条件的行")
    assert len(kept) == 1 and bound in kept[0], kept


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "figure", "start", "steps", "rank"),
    [
        # the week before the first one touching December is fetched to compare it with
        (
            "12月每周销售额 环比 哪周跌得最多",
            0,
            "2026-11-23",
            "用户问的是每周与前一周相比的变化（跌）",
            "最多",
        ),
        ("12月每周销量环比", 1, "2026-11-23", "用户问的是每周与前一周相比的变化（环比）", None),
        (
            "11月每周销量 哪周涨得最猛",
            1,
            "2026-10-19",
            "用户问的是每周与前一周相比的变化（涨）",
            "最猛",
        ),
        (
            "今年哪个月销售额环比涨得最多",
            0,
            "2025-12-01",
            "用户问的是每月与前一月相比的变化（涨）",
            "最多",
        ),
    ],
)
def test_each_period_against_the_one_before_comes_by_day(
    tmp_path, name, question, figure, start, steps, rank
):
    contract = plan_today(name, question, tmp_path)
    template = planned(contract)
    assert window(template)[0] == start and not compared(template)
    assert template["orderBy"] is None and template["limit"] is None
    assert [m["field"] for m in template["metrics"]] == [ACCOUNTS[name][figure]]
    note = told(contract, "用户要求按")
    assert any(steps in text for text in note), note
    ranked = [text for text in note if "用户要求按变化排名（" in text]
    assert bool(ranked) == bool(rank) and all(f"（{rank}）" in text for text in ranked), note


@pytest.mark.parametrize(
    ("question", "start", "steps"),
    [
        # an English step word that the question steps through the window by
        ("上季度每月销量mom变化", "2026-06-01", "每月与前一月相比的变化（变化）"),
        ("本月每周销量WoW", "2026-11-23", "每周与前一周相比的变化（环比）"),
    ],
)
def test_a_step_word_of_the_rows_grain_steps_through_the_window(tmp_path, question, start, steps):
    contract = plan_today("example", question, tmp_path)
    assert window(planned(contract))[0] == start
    assert any(steps in text for text in disclosures(contract))


@pytest.mark.parametrize("question", ["上月WoW销量", "上月每天销量DoD变化"])
def test_a_step_word_of_another_grain_still_asks(tmp_path, question):
    assert plan_today("example", question, tmp_path)["status"] != "planned"


def test_two_periods_each_by_week_stay_two_periods(tmp_path):
    # 本月和上月每周: the weeks of both months, not each week against the one before
    contract = plan_today("example", "本月和上月每周的销量", tmp_path)
    template = planned(contract)
    assert window(template) == ("2026-11-01", THIS_MONTH[1])
    assert not any("与前一周相比" in text for text in told(contract, ""))


PLACES = "用户问的是两期之间名次的变化"


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "field", "figure", "words", "periods"),
    [
        ("上月 vs 前月 各asin 排名变化", "asin", 0, "排名变化", (LAST_MONTH, OCTOBER)),
        ("上月和前月比 各渠道销量名次变了吗", "channel", 1, "名次变了吗", (LAST_MONTH, OCTOBER)),
        ("各asin上月销售额排名比前月掉了几名", "asin", 0, "掉了几名", (LAST_MONTH, OCTOBER)),
        # a rank beside it ranks the change of places, not of the figure
        (
            "上月和前月比 哪个asin排名变化最大",
            "asin",
            0,
            "（最大）取名次变化排在最前的行",
            (LAST_MONTH, OCTOBER),
        ),
        (
            "上月跟前月比 排名上升最多的渠道",
            "channel",
            0,
            "（最多）取名次变化排在最前的行",
            (LAST_MONTH, OCTOBER),
        ),
        # the period compared with is the later one: the places move from the first to it
        (
            "上上月跟上月比 各部门销售额排名有什么变化",
            "dept",
            0,
            "从较早的本期到较晚的对比期",
            (OCTOBER, LAST_MONTH),
        ),
    ],
)
def test_a_change_of_places_returns_both_periods_unranked(
    tmp_path, name, question, field, figure, words, periods
):
    contract = plan_today(name, question, tmp_path)
    template = planned(contract)
    assert (window(template), compared(template)) == periods
    assert template["orderBy"] is None and template["limit"] is None
    assert [m["field"] for m in template["metrics"]] == [ACCOUNTS[name][figure]]
    assert [d["field"] for d in template["dimensions"]][0].startswith(field)
    places = told(contract, PLACES)
    assert len(places) == 1 and words in places[0], places
    # the 变化 of 排名变化 asks no difference of the figures
    assert not told(contract, "用户问的是两期之间的变化（")


def test_a_rank_beside_a_change_of_the_figure_keeps_its_order(tmp_path):
    contract = plan_today("example", "上月销售额前3的asin 环比涨了多少", tmp_path)
    template = planned(contract)
    assert template["orderBy"] and template["limit"] == 3
    assert not told(contract, PLACES)


IMPLIED = "原文只问了变化（"


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "periods", "words"),
    [
        ("上周销售额跌了多少", (("2026-12-21", "2026-12-27"), ("2026-12-14", "2026-12-20")), "跌"),
        ("上个月的销售额下降了吗", (LAST_MONTH, OCTOBER), "下降"),
        ("上月九部销量增长率", (LAST_MONTH, OCTOBER), "增长率"),
        ("上月销量提升了多少", (LAST_MONTH, OCTOBER), "提升"),
        ("上月各国家销售额提高了多少", (LAST_MONTH, OCTOBER), "提高"),
        # a rank on the change: every row of both periods, unsorted
        ("上月各部门销量增长排行", (LAST_MONTH, OCTOBER), "增长"),
        ("上月哪个asin跌得最多", (LAST_MONTH, OCTOBER), "跌"),
        (
            "上周哪个渠道销售额掉得最狠",
            (("2026-12-21", "2026-12-27"), ("2026-12-14", "2026-12-20")),
            "掉得",
        ),
    ],
)
def test_a_change_of_one_period_is_read_against_the_period_before(
    tmp_path, name, question, periods, words
):
    contract = plan_today(name, question, tmp_path)
    template = planned(contract)
    assert (window(template), compared(template)) == periods
    implied = told(contract, IMPLIED)
    assert len(implied) == 1 and f"（{words}" in implied[0], implied
    if any(rank in question for rank in ("排行", "最多", "最狠")):
        assert template["orderBy"] is None and template["limit"] is None


@pytest.mark.parametrize(
    "question",
    [
        "上月销量跌破100的天",  # a bound
        "上月涨价的asin",
        "上月销量一直在涨吗",  # a trend inside the month
        "9月到11月每个月的销售额，看看是涨是跌",
        "上月各部门销量",
        # the days before a festival or a holiday are no base that staff mean
        "双十一销量涨了多少",
        "国庆期间各国家销售额跌了多少",
        "上个月可售库存减少到100以下的ASIN",  # a bound on the level it ends at
    ],
)
def test_no_period_before_is_implied_without_a_change_of_the_period(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert not told(contract, IMPLIED)
    template = contract["execution_ref"].get("query_template") or {}
    assert not template.get("dataComparison")


BOUND_ON_CHANGE = "该条件是对两期之间变化的要求"


@pytest.mark.parametrize(
    ("question", "field", "bound", "later"),
    [
        ("哪些国家上月销量比10月降了一半", "country", "降了一半", False),
        ("哪些国家上月销量环比下降超过一半", "country", "下降超过一半", False),
        ("哪些asin上月销售额比10月涨了一倍", "asin", "涨了一倍", False),
        ("上月销量环比增长超过百分之二十的渠道", "channel", "增长超过百分之二十", False),
        ("上上月跟上月比 销量涨超20%的asin", "asin", "涨超20%", True),
    ],
)
def test_a_bound_by_a_share_of_the_change_is_read_off_both_periods(
    tmp_path, question, field, bound, later
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert template["dataComparison"] and template["limit"] is None
    assert template["dimensions"][0]["field"].startswith(field)
    kept = told(contract, "用户要求的是满足条件的行")
    assert len(kept) == 1 and bound in kept[0] and BOUND_ON_CHANGE in kept[0], kept
    assert ("须先以对比期减本期" in kept[0]) == later


def test_a_bound_on_one_total_compares_its_change_not_each_period(tmp_path):
    contract = plan_today("example", "上月销量下降了一半吗", tmp_path)
    planned(contract)
    whole = told(contract, "用户问的是整体数值是否满足条件")
    assert len(whole) == 1 and BOUND_ON_CHANGE in whole[0] and "须分别比较" not in whole[0]


def test_a_share_of_the_figure_itself_still_asks(tmp_path):
    # 超过一半 of the figure, with no change: a share of a whole that no bound by a number holds
    contract = plan_today("example", "上月销售额超过一半的国家", tmp_path)
    assert contract["status"] != "planned"


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "on_change", "on_figure"),
    [
        ("上月销量比前月涨超20%且销量超过50的ASIN", "比前月涨超20%", "超过50"),
        ("哪些渠道上月销售额环比跌超10%而且销售额高于1000", "环比跌超10%", "高于1000"),
        # alone, the bound on the change is the one condition
        ("上月销量环比增长超30%的asin", "增长超30%", None),
        ("上月销售额比前月减少了5000以上的渠道", "减少了5000以上", None),
        ("上月销量环比增长率超过20%的国家", "增长率超过20%", None),
        # a figure that fell below or rose to a bound is held to it, not its change
        ("上月和前月比销量跌破100的ASIN", None, "跌破100"),
        ("上月销量比前月涨到200以上的渠道", None, "涨到200以上"),
    ],
)
def test_a_bound_on_the_figure_beside_one_on_the_change_holds_the_figure(
    tmp_path, name, question, on_change, on_figure
):
    contract = plan_today(name, question, tmp_path)
    planned(contract)
    kept = told(contract, "用户要求的是满足条件的行")
    assert len(kept) == 1, kept
    if on_change is None:
        assert on_figure in kept[0] and "是对两期之间变化的要求" not in kept[0], kept
        return
    if on_figure is None:
        assert "该条件是对两期之间变化的要求" in kept[0] and "本期自身数值" not in kept[0]
        return
    changed, _, own = kept[0].partition("是对两期之间变化的要求")
    changed = changed.rpartition("其中")[2]
    assert on_change in changed and on_figure not in changed, kept
    assert on_figure in own.rpartition("；")[2] and "是对本期自身数值的要求" in own, kept


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "taken"),
    [
        ("上月销售额前10的ASIN和前月比排名变化", "只取本期前 10 名的行"),
        ("上月和前月比 销量前3的渠道名次变了吗", "只取本期前 3 名的行"),
        ("上月跟前月比 排名上升最多的3个asin", "（最多）取名次变化排在最前的前 3 行"),
        ("上月跟前月比 排名下降最多的两个渠道", "（最多）取名次变化排在最前的前 2 行"),
        ("上月 vs 前月 各asin 排名变化", None),
    ],
)
def test_the_rows_asked_of_a_change_of_places_are_the_ones_taken(tmp_path, name, question, taken):
    contract = plan_today(name, question, tmp_path)
    template = planned(contract)
    assert template["orderBy"] is None and template["limit"] is None
    places = told(contract, PLACES)
    assert len(places) == 1, places
    if taken is None:
        assert "只取本期" not in places[0] and "前 " not in places[0], places
    else:
        assert taken in places[0], places
