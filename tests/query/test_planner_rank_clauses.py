"""Ranks beside another clause (第一 哪个垫底), a member's place inside another member's rows, the
gap between two places written with the rows or with the last one, a place that names no figure,
and a change of places asked of one period. Each runs the rows that hold the answer and says how
they were read."""

import pytest

from support.accounts import plan_today, today  # noqa: F401
from support.read_plans import planned, rows_shape, told

AMOUNT, UNITS = "sales_amount", "units"
CHANNEL, COUNTRY, DEPARTMENT = "channel_name", "country_name", "dept_name"
SEVERAL = "用户同时要求了多组名次"


@pytest.mark.parametrize(
    ("question", "rows", "figure"),
    [
        ("上周哪个渠道销售额第一 哪个垫底", CHANNEL, AMOUNT),
        ("上周哪个渠道销售额第一，哪个垫底？", CHANNEL, AMOUNT),
        ("上周销售额哪个渠道第一 哪个渠道最后", CHANNEL, AMOUNT),
        ("上周销量哪个国家第一哪个最后", COUNTRY, UNITS),
        ("上周哪个国家销量垫底 哪个第一", COUNTRY, UNITS),
        ("上周谁销量最后 哪个国家第一", COUNTRY, UNITS),
        ("上周渠道销售额 第一和最后各是谁", CHANNEL, AMOUNT),
        ("上周销售额第一和第二的渠道", CHANNEL, AMOUNT),
    ],
)
def test_the_first_and_the_last_asked_in_two_clauses_run_every_row(
    tmp_path, question, rows, figure
):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract)) == ([rows], [figure], [(figure, True)], None, {})
    assert SEVERAL in told(contract)


@pytest.mark.parametrize(
    ("question", "limit"),
    [
        # One first place ends its clause before a figure, and stays one row.
        ("上周哪个渠道第一 销售额", 1),
        ("上周销量哪个国家第一", 1),
    ],
)
def test_a_single_first_place_before_a_space_is_still_one_row(tmp_path, question, limit):
    contract = plan_today("example", question, tmp_path)
    assert planned(contract)["limit"] == limit
    assert SEVERAL not in told(contract)


def test_a_place_before_a_space_and_a_period_word_is_no_place(tmp_path):
    # 第三 季度 is the third quarter written with a space, not the third row.
    template = planned(plan_today("example", "销量第三 季度", tmp_path))
    assert rows_shape(template)[:4] == ([], [UNITS], [], None)


@pytest.mark.parametrize(
    ("question", "figure", "member", "whole"),
    [
        ("上月美国站B0E5678901销量排第几", UNITS, {COUNTRY: "美国"}, "“国家”为“美国”"),
        ("上月加拿大站B0E5678901销售额排名第几", AMOUNT, {COUNTRY: "加拿大"}, "“国家”为“加拿大”"),
        ("上月九部B0E5678901销量排第几", UNITS, {DEPARTMENT: "九部"}, "“部门”为“九部”"),
        ("上月B0E5678901在美国站的销售额排第几", AMOUNT, {COUNTRY: "美国"}, "“国家”为“美国”"),
    ],
)
def test_an_asins_place_inside_another_member_ranks_the_asins_of_that_member(
    tmp_path, question, figure, member, whole
):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract)) == (["asin"], [figure], [(figure, True)], None, member)
    text = told(contract)
    assert f"在{whole}范围内的全部“ASIN”中的名次" in text
    # B0E5678901 sells in Canada only: where its row is missing, the answer must say so.
    assert "结果中没有其行时，须说明它不在本次结果中" in text


def test_an_asins_share_inside_another_member_is_of_that_members_asins(tmp_path):
    contract = plan_today("example", "上月美国站B0C1234567销售额占比多少", tmp_path)
    assert rows_shape(planned(contract)) == (
        ["asin"],
        [AMOUNT],
        [(AMOUNT, True)],
        None,
        {COUNTRY: "美国"},
    )
    assert "逐行返回“国家”为“美国”范围内的全部“ASIN”的数值" in told(contract)


@pytest.mark.parametrize(
    ("question", "rows", "figure", "places"),
    [
        ("上月第二的渠道比第一少多少", CHANNEL, AMOUNT, "第 1 名与第 2 名"),
        ("上周第一的国家比第二多多少", COUNTRY, AMOUNT, "第 1 名与第 2 名"),
        ("上月第三名的部门比第一名少多少销量", DEPARTMENT, UNITS, "第 1 名与第 3 名"),
    ],
)
def test_the_gap_between_two_places_written_with_their_rows(
    tmp_path, question, rows, figure, places
):
    contract = plan_today("example", question, tmp_path)
    limit = int(places[-3])
    assert rows_shape(planned(contract)) == ([rows], [figure], [(figure, True)], limit, {})
    text = told(contract)
    assert f"用户问的是{places}之差" in text
    if figure == AMOUNT:
        assert "未写明指标，按销售额比较" in text


@pytest.mark.parametrize(
    ("question", "rows", "figure"),
    [
        ("上月最后一名的部门比第一名少多少", DEPARTMENT, AMOUNT),
        ("上个月最后一名的渠道比第一名少多少销量", CHANNEL, UNITS),
        ("上周倒数第一的国家比第一名低多少", COUNTRY, AMOUNT),
    ],
)
def test_the_gap_between_the_last_and_the_first_runs_every_row(tmp_path, question, rows, figure):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract)) == ([rows], [figure], [(figure, True)], None, {})
    assert "须以第一行减去最后一行" in told(contract)


@pytest.mark.parametrize(
    ("question", "quoted"),
    [
        ("上月最后一名比第一名少多少", "最后一名"),
        # The sort verb is quoted whole, not cut after 排一 or 排个.
        ("最新可售库存从少到多排一下", "从少到多排一下"),
        ("可售库存从低到高排个序", "从低到高排个序"),
        # the 末 of 周末 and the 前 of 目前 close a time, not the rank after them
        ("上周末前三的销售额", "前三"),
        ("目前前五的可售库存", "前五"),
    ],
)
def test_a_rank_with_no_rows_named_asks_which_rows_quoting_the_rank(tmp_path, question, quoted):
    # As 上个月销售额前五 does: nothing names the rows to rank.
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    asked = " ".join(contract["model_view"]["clarification_messages_zh"])
    assert f"用户要求了排名（{quoted}），" in asked
    assert "请说明按哪个维度排名" in asked


@pytest.mark.parametrize("question", ["10月和11月的周末哪个多", "上周末哪个最多"])
def test_a_rank_after_a_time_word_is_quoted_without_it(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    asked = " ".join(contract["model_view"]["clarification_messages_zh"])
    assert "原文要求了排名（哪个" in asked and "末哪" not in asked, asked


@pytest.mark.parametrize(
    ("question", "rows", "base"),
    [
        ("上月各ASIN排名变化", "asin", ("2026-10-01", "2026-10-31")),
        ("上月各渠道排名变化", CHANNEL, ("2026-10-01", "2026-10-31")),
        ("上周各国家名次有什么变动", COUNTRY, ("2026-12-14", "2026-12-20")),
        ("上周各渠道排名有没有变", CHANNEL, ("2026-12-14", "2026-12-20")),
    ],
)
def test_a_change_of_places_asked_of_one_period_compares_the_period_before(
    tmp_path, question, rows, base
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert rows_shape(template)[:4] == ([rows], [AMOUNT], [], None)
    compared = template["dataComparison"]
    assert (compared["startDate"], compared["endDate"]) == base
    text = told(contract)
    assert "用户问的是两期之间名次的变化" in text
    assert "没有写明和哪一期比较" in text


@pytest.mark.parametrize(
    ("question", "figure", "changed"),
    [
        # The period compared with written between 排名 and 变化.
        ("上月各国家销量排名跟上上月比有啥变化", UNITS, True),
        ("上月各渠道销售额排名和10月相比有什么变化", AMOUNT, True),
        # Without 排名 it is the figure's change.
        ("上月各国家销量跟上上月比有啥变化", UNITS, False),
    ],
)
def test_a_change_of_places_with_the_period_between_ranks_each_period(
    tmp_path, question, figure, changed
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert template["dataComparison"]["startDate"] == "2026-10-01"
    assert ("用户问的是两期之间名次的变化" in told(contract)) is changed
    if changed:
        assert not template.get("orderBy")  # each period is ranked by the answer


def test_a_rank_of_one_period_compares_nothing(tmp_path):
    template = planned(plan_today("example", "上月各ASIN销售额排名", tmp_path))
    assert "dataComparison" not in template


def asked(contract):
    assert contract["status"] == "clarify_required"
    return " ".join(contract["model_view"]["clarification_messages_zh"])


@pytest.mark.parametrize(
    ("question", "ranked"),
    [
        # 第一 before 和 and the last day or week is the first day or week, not the first row.
        ("上个月第一和最后一天的销售额", False),
        ("上月第一和最后一周的销量", False),
        ("上月第一、最后两天的销量", False),
        ("上周渠道销售额第一和最后", True),
    ],
)
def test_a_first_beside_the_last_period_is_no_place(tmp_path, question, ranked):
    contract = plan_today("example", question, tmp_path)
    if ranked:
        assert SEVERAL in told(contract)
    else:
        assert "用户要求了排名" not in asked(contract)


@pytest.mark.parametrize(
    "question",
    ["上周九部最高多少", "上周日本站最少多少", "上周九部单日最低多少", "上周九部至少多少"],
)
def test_an_end_asked_with_no_figure_is_no_gap_of_the_amount(tmp_path, question):
    # 最高多少 asks the highest, not how much higher: nothing says which figure.
    contract = plan_today("example", question, tmp_path)
    text = asked(contract)
    assert "未写明指标，按销售额比较" not in text + told(contract)
    assert "销售额" in text and "销量" in text


@pytest.mark.parametrize(
    ("question", "word", "field"),
    [
        ("上周九部比二部高多少", "高多少", DEPARTMENT),
        # a gap worded as how much better or weaker one did
        ("上周九部比二部强多少", "强多少", DEPARTMENT),
        ("上个月销售一部比九部弱多少", "弱多少", DEPARTMENT),
        ("上月美国比日本好多少", "好多少", COUNTRY),
    ],
)
def test_a_gap_between_two_members_with_no_figure_is_of_the_amount(tmp_path, question, word, field):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[:2] == ([field], [AMOUNT])
    assert f"「{word}」未写明指标，按销售额比较" in told(contract)


@pytest.mark.parametrize(
    "question",
    ["上月美国站和日本站B0C1234567销量排第几", "上月九部和二部B0C1234567销售额排第几"],
)
def test_an_asins_place_beside_several_members_of_another_field_asks(tmp_path, question):
    # In each member or in all of them together: the rows of one reading would answer the other
    # wrongly.
    contract = plan_today("example", question, tmp_path)
    text = asked(contract)
    assert "['" not in text and "query_template" not in contract.get("execution_ref", {})


@pytest.mark.parametrize(
    ("question", "member", "field"),
    [
        ("上月B0C1234567排名变化", "B0C1234567", "ASIN"),
        ("上月B0C1234567排名跟10月比有啥变化", "B0C1234567", "ASIN"),
        ("上周B0C1234567销量排名变了吗", "B0C1234567", "ASIN"),
        ("上月日本站排名变化", "日本", "国家"),
        ("上月九部销售额排名有没有变", "九部", "部门"),
    ],
)
def test_a_members_change_of_places_with_no_rows_asks_which_places(
    tmp_path, question, member, field
):
    # The two periods' totals of the member hold no place: the change of the figure is not asked.
    contract = plan_today("example", question, tmp_path)
    text = asked(contract)
    assert "用户要求了排名（排名）" in text
    assert f"可能是“{member}”在全部“{field}”中的名次" in text


def test_a_members_change_of_the_figure_still_runs_against_the_period_before(tmp_path):
    template = planned(plan_today("example", "上月日本站销售额下降了多少", tmp_path))
    assert template["dataComparison"]["startDate"] == "2026-10-01"
    assert rows_shape(template)[:2] == ([], [AMOUNT])


@pytest.mark.parametrize(
    ("question", "rows", "figure"),
    [
        # 件 counts pieces: the gap is of the units, not the amount that the bare gap implies.
        ("上周第二的国家比第一少多少件", COUNTRY, UNITS),
        ("上周第一的渠道比第二多了多少件", CHANNEL, UNITS),
        ("上周九部和二部差多少件", DEPARTMENT, UNITS),
        ("上周第二的国家比第一少多少", COUNTRY, AMOUNT),
        # so is one worded as how much higher, better or weaker one did
        ("上月九部比二部高多少件", DEPARTMENT, UNITS),
        ("上周美国比日本强了多少件", COUNTRY, UNITS),
        ("上个月销售一部比九部弱多少件", DEPARTMENT, UNITS),
    ],
)
def test_a_gap_counted_in_pieces_is_of_the_units(tmp_path, question, rows, figure):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[:2] == ([rows], [figure])
    assert ("未写明指标，按销售额比较" in told(contract)) is (figure == AMOUNT)
