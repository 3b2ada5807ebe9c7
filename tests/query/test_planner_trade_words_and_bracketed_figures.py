"""Staff's trade words for the units sold (出货, 走货) read as 销量 and say so; a figure written in
brackets after a word that stands for two (业绩（按销售额）) is the figure named; and an ask of a
figure that no word names says only what is missing, never a field the question names."""

import pytest

from support.accounts import plan_today, read, today  # noqa: F401  today pins the business day
from support.read_plans import asks, told

RUN, ASK = "planned", "clarify_required"
BOTH = "未写明指标，按销售额和销量两项查询"


def plan(question, tmp_path):
    return plan_today("example", question, tmp_path)


@pytest.mark.parametrize(
    ("question", "dimensions", "written"),
    [
        ("上月哪个部门出货最多", ["部门"], "出货"),
        ("本周走货最快的ASIN", ["ASIN"], "走货"),
        ("上周各国家走货量", ["国家"], "走货量"),
        ("近7天九部出货情况", [], "出货"),
    ],
)
def test_trade_words_for_units_read_as_units(tmp_path, question, dimensions, written):
    contract = plan(question, tmp_path)
    status, metrics, named, _ = read(contract)
    assert (status, metrics, named) == (RUN, ["units"], dimensions), asks(contract)
    assert f"原文的「{written}」按「销量」查询。" in told(contract)


@pytest.mark.parametrize(
    ("question", "metric", "written"),
    [
        ("上月九部业绩（按销售额）怎么样", "sales_amount", "业绩"),
        ("上月各部门表现(按销量)如何", "units", "表现"),
        ("九部上月业绩【销售额】", "sales_amount", "业绩"),
        ("上月各部门业绩（销量）", "units", "业绩"),
        # brackets that close the question narrow the word before them
        ("上个月业绩最差的3个SKU（按销售额）", "sales_amount", "业绩"),
        ("上月各国家业绩排名 (看销量)", "units", "业绩"),
        # another name of the figure past a rank word, and marks around the closing brackets
        ("近两周业绩垫底的5个部门（按GMV）", "sales_amount", "业绩"),
        ("上周业绩倒数的SKU有哪些？（看件数）", "units", "业绩"),
        ("本月业绩TOP3的渠道【以销量计】。", "units", "业绩"),
    ],
)
def test_a_figure_in_brackets_names_the_figure(tmp_path, question, metric, written):
    contract = plan(question, tmp_path)
    status, metrics, _, _ = read(contract)
    assert (status, metrics) == (RUN, [metric]), asks(contract)
    assert f"原文的「{written}」按「" in told(contract) and BOTH not in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        # both figures in the brackets, or brackets that name none, keep both
        "上月业绩（销售额和销量）",
        "上月九部业绩（含退款）",
        # another figure stands between the word and the brackets that close the question
        "上月业绩和销量都最好的ASIN（按销售额排）",
        # brackets that bound or count a figure keep rows by it and choose no figure
        "上月各部门业绩（销量大于100）",
        "本月业绩前五的ASIN（销量不少于50件的）",
        "上周业绩最差的SKU（销售额过万的）",
        # brackets after another clause speak of that clause
        "本月业绩最好的部门，以及各国家的ASIN（按销量）",
    ],
)
def test_brackets_that_name_one_of_neither_keep_both(tmp_path, question):
    contract = plan(question, tmp_path)
    assert "sales_amount" in read(contract)[1] and "units" in read(contract)[1], asks(contract)


@pytest.mark.parametrize(
    "question",
    ["上月九部业绩（不算销量）", "上月各部门业绩（销量不计）", "上月业绩【除销量外】"],
)
def test_a_figure_taken_out_in_brackets_leaves_the_other(tmp_path, question):
    contract = plan(question, tmp_path)
    assert read(contract)[:2] == (RUN, ["sales_amount"]), asks(contract)
    assert "原文的「业绩」按「销售额」查询。" in told(contract) and BOTH not in told(contract)


@pytest.mark.parametrize(
    ("question", "field_asked"),
    [
        # the field is named: only the figure is missing
        ("上月哪个部门吞吐最多", False),
        ("各国家吞吐排名", False),
        # no field named: the rows to rank are asked too
        ("上月哪个吞吐最多", True),
    ],
)
def test_the_ask_of_an_unread_figure_names_only_what_is_missing(tmp_path, question, field_asked):
    contract = plan(question, tmp_path)
    assert contract["status"] == ASK
    assert "请写明要查其中哪一个" in asks(contract)
    assert ("还须写明按哪个维度排名" in asks(contract)) == field_asked


@pytest.mark.parametrize(
    "question",
    [
        # the slip, and when or where goods ship, are no units sold
        "出货单上周有多少",
        "上月出货日期",
        "QM10023上周出货时间",
        "上周走货地是哪里",
    ],
)
def test_when_or_where_goods_ship_is_no_figure(tmp_path, question):
    contract = plan(question, tmp_path)
    assert contract["status"] == ASK and "销量" not in told(contract), told(contract)
