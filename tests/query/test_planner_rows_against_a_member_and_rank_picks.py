"""Rows read against one of their own (哪些国家的销售额比日本高: every country, past Japan's row), a
rank word denied or turned round (最不贵, 卖得最不好, 销售额最不高), and a pick among the first rows
of a rank written in a clause of its own or with one figure. Planned on the example account, today
pinned to 2026-12-30."""

import pytest

from support.period_plans import accounts, plan, planned_or_asked
from support.read_plans import rows_shape, told, window

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import

LAST_MONTH = ("2026-11-01", "2026-11-30")


@pytest.mark.parametrize(
    ("question", "field", "figure", "desc", "member"),
    [
        ("上个月哪个国家的销售额比日本高", "country_name", "sales_amount", True, "日本"),
        ("上个月有哪些部门销量比九部还多", "dept_name", "units", True, "九部"),
        ("上个月销量比加拿大少的国家有哪些", "country_name", "units", False, "加拿大"),
        ("上个月销售额比销售一部低的部门", "dept_name", "sales_amount", False, "销售一部"),
        ("上个月销量没有日本多的国家", "country_name", "units", False, "日本"),
        ("上个月哪些部门的销售额不如销售二部", "dept_name", "sales_amount", False, "销售二部"),
        ("上个月哪个国家的销售额比加拿大低一点", "country_name", "sales_amount", False, "加拿大"),
    ],
)
def test_rows_against_a_member_run_every_row_in_the_way_asked(
    accounts, tmp_path, question, field, figure, desc, member
):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    template = contract["execution_ref"]["query_template"]
    # the window is read though 比 stands in the question, and the member is no filter
    assert window(template) == LAST_MONTH
    assert rows_shape(template) == ([field], [figure], [(figure, desc)], None, {})
    notes = told(contract)
    assert f"须先找到“{member}”所在的行" in notes
    assert ("高于它的行" if desc else "低于它的行") in notes


@pytest.mark.parametrize(
    ("question", "member"),
    [
        ("上个月哪些国家的销量比日本高出多少", "日本"),
        ("上个月哪些部门销售额比九部高，高多少", "九部"),
        ("上个月哪些国家的销量比加拿大少，各少多少", "加拿大"),
        ("上个月哪些部门的销量比九部多，差多少", "九部"),
        ("上个月哪些国家销售额比日本高出来多少", "日本"),
    ],
)
def test_a_gap_against_the_member_is_told_for_each_row(accounts, tmp_path, question, member):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    assert f"每行都须给出它与“{member}”之差" in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        # a multiple of the member is no bound the member's own row marks
        "上个月哪些国家的销量比美国的两倍还多",
        "上个月销售额不如九部的一半的部门",
        # two figures set against it, one order for both
        "上个月销量和销售额都比日本高的国家",
        # rows of two fields hold no one row of the member
        "上个月销售额比销售二部高的部门，按国家拆开看",
        # the first rows asked beside it would cut the member's row away
        "上个月销量比加拿大少的前两个国家",
        # a pointing word read as the member, whose filter would be gone
        "上个月销售额比九部高的部门，它们的销量是多少",
    ],
)
def test_rows_against_a_member_that_one_order_cannot_answer_still_ask(accounts, tmp_path, question):
    planned_or_asked(plan(accounts, tmp_path, "example", question), asked=True)


@pytest.mark.parametrize(
    ("question", "figure", "member"),
    [
        ("上个月各国家的销售额和销量，哪些国家的销量比日本高", "units", "日本"),
        ("上个月比九部销售额高的部门，这些部门的销量呢", "sales_amount", "九部"),
    ],
)
def test_the_figure_set_against_the_member_orders_the_rows_beside_another(
    accounts, tmp_path, question, figure, member
):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    assert rows_shape(contract["execution_ref"]["query_template"])[2] == [(figure, True)]
    assert f"高于“{member}”" in told(contract)


def test_two_members_set_against_each_other_stay_filtered(accounts, tmp_path):
    contract = planned_or_asked(
        plan(accounts, tmp_path, "example", "上个月日本的销量比美国高吗"), asked=False
    )
    template = contract["execution_ref"]["query_template"]
    assert sorted(rows_shape(template)[4]["country_name"]) == ["日本", "美国"]
    assert "用来比较的行" not in " ".join(contract["model_view"]["component_filter_disclosures_zh"])


@pytest.mark.parametrize(
    ("question", "order", "told_as"),
    [
        ("上个月哪个SKU单价最不贵", None, "价”从低到高"),
        ("上个月哪个SKU最不便宜", None, "价”从高到低"),
        ("上周哪个国家卖得最不好", [("units", False)], "「卖得最不好」按「卖得最差」理解"),
        ("上个月最不畅销的ASIN是哪个", [("units", False)], "「最不畅销」按「最难卖」理解"),
        ("上周销售额最不高的部门", [("sales_amount", False)], "「最不高」按「最低」理解"),
        ("上周销量最不好的国家", [("units", False)], "「最不好」按「最差」理解"),
        ("上周哪个国家最不给力", [("sales_amount", False)], "「最不给力」按「最弱」理解"),
    ],
)
def test_a_denied_rank_word_ranks_the_other_way(accounts, tmp_path, question, order, told_as):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    template = contract["execution_ref"]["query_template"]
    if order is not None:
        assert rows_shape(template)[2] == order
    assert told_as in told(contract)


@pytest.mark.parametrize(
    ("question", "ranked", "picked"),
    [
        ("上个月销售额前4的ASIN，销量最少的是哪个", "sales_amount", "“销量”最低"),
        ("上个月销量排在前3的国家里哪个销售额最高", "units", "“销售额”最高"),
    ],
)
def test_a_pick_among_the_first_rows_of_another_figure(
    accounts, tmp_path, question, ranked, picked
):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    template = contract["execution_ref"]["query_template"]
    assert rows_shape(template)[2:4] == ([(ranked, True)], None)
    assert picked in told(contract) and "只在这些行中" in told(contract)


@pytest.mark.parametrize(
    ("question", "order", "row"),
    [
        ("上个月前4的ASIN，销售额最高的是哪个", ("sales_amount", True), "第 1 行"),
        ("上个月排在前3的SKU里哪个销量最低", ("units", True), "第 3 行"),
        ("上个月倒数两名的国家里哪个销量最多", ("units", False), "第 2 行"),
    ],
)
def test_a_pick_among_the_first_rows_of_its_own_figure_is_one_end(
    accounts, tmp_path, question, order, row
):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    template = contract["execution_ref"]["query_template"]
    assert rows_shape(template)[2:4] == ([order], None)
    notes = told(contract)
    assert row in notes and "多组名次" not in notes


@pytest.mark.parametrize(
    "question",
    [
        "上个月前4的国家，销量最多的是哪个，最少的是哪个",
        "上个月前3的SKU里哪个销售额最高，哪个最低",
        "上个月销售额前3的ASIN，销量最高的是哪个，最低的是哪个",
    ],
)
def test_a_second_pick_among_the_first_rows_is_not_dropped(accounts, tmp_path, question):
    # one end told alone would leave the other unanswered
    notes = told(planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False))
    assert "第 1 行" not in notes and "只在这些行中" not in notes


def test_a_statement_of_the_first_rows_still_ranks_them(accounts, tmp_path):
    # no pick after the rank: the first rows themselves are asked
    contract = planned_or_asked(
        plan(accounts, tmp_path, "example", "上个月销量前3的ASIN"), asked=False
    )
    assert contract["execution_ref"]["query_template"]["limit"] == 3
