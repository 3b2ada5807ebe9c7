"""Staff's words for ranking, setting side by side, sharing and spreading the rows of a breakdown:
排个名 ranks, 排排 sorts with no direction, 爆款 ranks the ASINs, 国家之间比一比 上周 sets the
countries of last week side by side, 前三名加起来占多少 is the top rows' sum over every row, and
最高和最低的部门差多少 the first row less the last. Each is told to the answer; what the words
leave open still asks."""

import pytest

from kelvra.query.services.planner import time_scope
from support.accounts import plan_today, today  # noqa: F401
from support.read_plans import window

ASK = "clarify_required"
AMOUNT, UNITS = "sales_amount", "units"
NOVEMBER = ("2026-11-01", "2026-11-30")
LAST_WEEK = ("2026-12-21", "2026-12-27")


def planned(contract):
    assert contract["status"] == "planned", contract["model_view"].get("pending_confirmations_zh")
    return contract["execution_ref"]["query_template"]


def told(contract):
    return " ".join(contract["answer_contract"]["required_disclosures_zh"])


def shape(query):
    """The rows, figures, order, limit, days and comparison that run."""
    return (
        [item["field"] for item in query["dimensions"]],
        [item["field"] for item in query["metrics"]],
        [(item["field"], item["desc"]) for item in query.get("orderBy") or []],
        query.get("limit"),
        window(query),
        query.get("dataComparison"),
    )


@pytest.mark.parametrize(
    ("question", "rows", "figure"),
    [
        ("各部门上月销售额排个名", "dept_name", AMOUNT),
        ("上月各国家销量排一下名", "country_name", UNITS),
        ("上个月渠道销售额排下名次", "channel_name", AMOUNT),
        ("rank departments by sales last month", "dept_name", AMOUNT),
    ],
)
def test_a_ranking_in_staff_words_sorts_from_the_top(tmp_path, question, rows, figure):
    query = planned(plan_today("example", question, tmp_path))
    assert shape(query) == ([rows], [figure], [(figure, True)], None, NOVEMBER, None)


@pytest.mark.parametrize("question", ["上月各渠道销售额排排", "上月各部门销量排一下"])
def test_a_sort_with_no_direction_is_not_passed_off_as_sorted(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert planned(contract)["orderBy"] is None
    assert "用户要求了排序但未说明方向" in told(contract)


@pytest.mark.parametrize(
    ("question", "limit"),
    [("上月的爆款 前三", 3), ("上月爆款前5", 5), ("上个月爆款是哪个", 1), ("上月爆款销量前3", 3)],
)
def test_hot_goods_rank_the_asins_by_the_units_and_say_so(tmp_path, question, limit):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert shape(query) == (["asin"], [UNITS], [(UNITS, True)], limit, NOVEMBER, None)
    assert "「爆款」指商品，本次按“ASIN”逐行排名；如需按其他维度排名" in told(contract)


@pytest.mark.parametrize(
    ("question", "goods", "figure", "desc", "limit"),
    [
        ("上月最火的款", "最火的款", UNITS, True, None),
        ("上月热卖款前3", "热卖款", UNITS, True, 3),
        ("上月最差的款式", "最差的款式", AMOUNT, False, None),
    ],
)
def test_a_rank_word_before_a_word_for_goods_ranks_the_asins(
    tmp_path, question, goods, figure, desc, limit
):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert shape(query) == (["asin"], [figure], [(figure, desc)], limit, NOVEMBER, None)
    assert f"「{goods}」指商品，本次按“ASIN”逐行排名" in told(contract)


def test_hot_goods_beside_another_figure_still_ask_which_rows(tmp_path):
    # which figure makes them hot is as open as the rows
    contract = plan_today("example", "上月爆款的销售额", tmp_path)
    assert contract["status"] == ASK
    assert "grain" in contract["model_view"]["clarification_reason_codes"]


@pytest.mark.parametrize(
    ("question", "rows", "figure", "days", "words"),
    [
        ("国家之间比一比 上周销售额", "country_name", AMOUNT, LAST_WEEK, "之间比一比"),
        ("各部门比比 上月销量", "dept_name", UNITS, NOVEMBER, "比比"),
        ("渠道之间对比一下 上周销量", "channel_name", UNITS, LAST_WEEK, "之间对比一下"),
        ("各国家互相比较一下上月销售额", "country_name", AMOUNT, NOVEMBER, "互相比较一下"),
        ("各国家上月销量对比", "country_name", UNITS, NOVEMBER, "对比"),
        ("sku之间比一比 上月销量", "qm_sku", UNITS, NOVEMBER, "之间比一比"),
        ("上周各渠道销售额pk一下", "channel_name", AMOUNT, LAST_WEEK, "pk一下"),
        ("九部各渠道上月销量比一比", "channel_name", UNITS, NOVEMBER, "比一比"),
    ],
)
def test_members_set_side_by_side_are_the_rows_of_the_period_named(
    tmp_path, question, rows, figure, days, words
):
    contract = plan_today("example", question, tmp_path)
    assert shape(planned(contract)) == ([rows], [figure], [], None, days, None)
    assert f"用户要求把各成员放在一起比较（{words}）" in told(contract)


@pytest.mark.parametrize(
    ("question", "base"),
    [
        ("本周各国家销售额比上周", ("2026-12-21", "2026-12-23")),
        ("本周销量和上周比一比", ("2026-12-21", "2026-12-23")),
        ("本月销量跟上月比比", NOVEMBER),
        ("销量比一比上月", NOVEMBER),
        ("各部门销量比一比上月", NOVEMBER),
        # the clause ends after 的, or goes on to say how the figure moved against the period
        ("各国家销售额比比上周的", ("2026-12-21", "2026-12-23")),
        ("各部门销量比一比上月多了多少", NOVEMBER),
        ("每个国家销售额比比上周的变化", ("2026-12-21", "2026-12-23")),
        ("各部门销量和上月比如何", NOVEMBER),
    ],
)
def test_a_period_compared_with_is_still_the_base(tmp_path, question, base):
    comparison = planned(plan_today("example", question, tmp_path))["dataComparison"]
    assert (comparison["startDate"], comparison["endDate"]) == base


@pytest.mark.parametrize(
    ("question", "compares"),
    [
        ("和上月比例", False),
        ("与上月的比重", False),
        ("跟上月比利润", True),
        ("和上月比如何", True),
    ],
)
def test_a_share_after_a_period_compares_no_periods(question, compares):
    # 比例, 比率 and 比重 are shares; 比 before any other word compares
    assert bool(time_scope.parse(question).get("comparison")) is compares


@pytest.mark.parametrize("question", ["上个周末的销量", "上一个周末的销量"])
def test_the_weekend_before_is_one_weekend_however_it_is_counted(question):
    scope = time_scope.parse(question)
    assert (scope["start"], scope["end"]) == ("2026-12-26", "2026-12-27")


def test_neither_a_sunday_nor_the_weekend_before_last_is_the_last_weekend():
    sunday = time_scope.parse("上个礼拜天的销量")
    assert (sunday["start"], sunday["end"]) == ("2026-12-27", "2026-12-27")
    assert time_scope.parse("上上个周末的销量")["start"] != "2026-12-26"


@pytest.mark.parametrize(
    ("question", "rows", "figure", "desc", "rank", "count"),
    [
        ("前三名asin销售额加起来占多少 上月", "asin", AMOUNT, True, "前三名", 3),
        ("上月销量前5的sku合计占几成", "qm_sku", UNITS, True, "前5", 5),
        ("上月销售额后3名的部门加起来占多少", "dept_name", AMOUNT, False, "后3名", 3),
        ("上个月top 2国家销量一共占百分之几", "country_name", UNITS, True, "top 2", 2),
        # the share word beside the summing word, before it or after
        ("上月前三名asin销售额合计占比", "asin", AMOUNT, True, "前三名", 3),
        ("上月销量前5的sku占比之和", "qm_sku", UNITS, True, "前5", 5),
        ("上月前三名asin销售额占比加起来多少", "asin", AMOUNT, True, "前三名", 3),
    ],
)
def test_the_top_rows_together_are_a_share_of_every_row(
    tmp_path, question, rows, figure, desc, rank, count
):
    contract = plan_today("example", question, tmp_path)
    assert shape(planned(contract)) == ([rows], [figure], [(figure, desc)], None, NOVEMBER, None)
    assert f"用户要求的是{rank}合计占全部的比例" in told(contract)
    assert f"须以排在前面的 {count} 行之和除以所有行的合计作答" in told(contract)


def test_the_share_of_each_top_row_is_no_sum(tmp_path):
    contract = plan_today("example", "上月销售额前三名asin的占比", tmp_path)
    assert shape(planned(contract))[:4] == (["asin"], [AMOUNT], [(AMOUNT, True)], None)
    assert "占比须以各行数值除以所有行的合计计算后再取前 3 行" in told(contract)
    assert "合计占全部的比例" not in told(contract)


@pytest.mark.parametrize(
    ("question", "rows", "figure", "words"),
    [
        ("上月最好卖和最难卖的sku差多少", "qm_sku", UNITS, "差多少"),
        ("上月销售额最高和最低的部门相差多少", "dept_name", AMOUNT, "相差多少"),
        ("上月销量最多和最少的国家差距多大", "country_name", UNITS, "差距多大"),
        ("上月最高和最低的部门销售额相差多少", "dept_name", AMOUNT, "相差多少"),
        ("上月各国家销售额最高与最低之差", "country_name", AMOUNT, "之差"),
        ("上月各部门销量最高和最低的差是多少", "dept_name", UNITS, "的差是多少"),
    ],
)
def test_the_spread_of_a_ranking_is_its_first_row_less_its_last(
    tmp_path, question, rows, figure, words
):
    contract = plan_today("example", question, tmp_path)
    assert shape(planned(contract)) == ([rows], [figure], [(figure, True)], None, NOVEMBER, None)
    assert f"用户问的是排在两端的行之差（{words}）" in told(contract)
    label = "销售额" if figure == AMOUNT else "销量"
    assert f"须以第一行减去最后一行的“{label}”之差作答" in told(contract)


def test_the_spread_names_every_figure_the_rows_carry(tmp_path):
    # ranked by the amount, the units of the two ends are what is asked
    contract = plan_today("example", "上月销售额最高和最低的部门销量差多少", tmp_path)
    assert shape(planned(contract))[1:3] == ([AMOUNT, UNITS], [(AMOUNT, True)])
    assert "须以第一行减去最后一行的“销售额”“销量”之差作答" in told(contract)


def test_no_spread_is_told_over_two_periods_sorted_by_the_first(tmp_path):
    # the other period's top and bottom rows are not the first and last rows
    contract = plan_today("example", "本月和上月销售额最高和最低的部门差多少", tmp_path)
    assert planned(contract)["dataComparison"]
    assert "排在两端的行之差" not in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        "上月各国家销量前3和后3差多少",  # two groups of rows: which sums to subtract is unsaid
        "上月销售额前三名asin占多少",  # each row's share or their sum
        "上月销售额最高的部门差多少",  # one end: the difference from what
        "上月销售额最高和最低的部门差几倍",  # a ratio, which no difference gives
        "上月销量对比",  # with what, when no members are set side by side
        "上月各国家销量比较高",  # 比较 of degree sets nothing side by side
        # set against one member, which its filter would keep alone
        "上月各部门销售额对比九部",
        "各渠道上月销量跟日本比比",
    ],
)
def test_what_the_words_leave_open_still_asks(tmp_path, question):
    assert plan_today("example", question, tmp_path)["status"] == ASK


@pytest.mark.parametrize(
    ("question", "member", "whole", "inside"),
    [
        ("上月日本站销量排名", "“日本”", "国家", "ASIN、部门、渠道、公司SKU"),
        ("九部上月销售额排名", "“九部”", "部门", "ASIN、渠道、国家、公司SKU"),
    ],
)
def test_a_ranking_of_one_named_member_asks_which_of_two_rankings(
    tmp_path, question, member, whole, inside
):
    # its place among the others, or the rows inside it: the words say neither
    view = plan_today("example", question, tmp_path)["model_view"]
    assert view["clarification_messages_zh"][-1] == (
        f"用户要求了排名（排名），原文点名了{member}，但没有说明要排的是哪些行：可能是{member}在全部"
        f"“{whole}”中的名次，也可能是{member}之内按哪个维度（{inside}）排名，请说明是哪一种。"
    )


def test_a_count_ranked_inside_a_named_member_asks_only_which_rows(tmp_path):
    view = plan_today("example", "上月日本站销量前三", tmp_path)["model_view"]
    assert "原文点名了" not in view["clarification_messages_zh"][-1]


@pytest.mark.parametrize(
    ("question", "order"),
    [("上月部门销售额", []), ("上月销售额最高的部门销售额是多少", [(AMOUNT, True)])],
)
def test_a_figure_after_the_department_label_names_no_department(tmp_path, question, order):
    query = planned(plan_today("example", question, tmp_path))
    assert shape(query) == (["dept_name"], [AMOUNT], order, None, NOVEMBER, None)
    assert [f["field"] for f in query["filters"]] == ["biz_date", "biz_date"]


def test_a_ratio_of_the_two_ends_is_asked_about_as_itself(tmp_path):
    # not as a department named 差几倍
    view = plan_today("example", "上月销售额最高和最低的部门差几倍", tmp_path)["model_view"]
    assert any("“差几倍”（" in text for text in view["pending_confirmations_zh"])
