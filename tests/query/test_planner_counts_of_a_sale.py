"""Two counts of one sale asked side by side after a verb of selling (卖了多少钱多少件, 卖了几件、
多少钱), or pieces and money asked together after a member or a time (美国站多少件多少钱), run
both figures; a count that names something else (几个ASIN) or that the account lacks (多少单) is no
second figure of the sale, and the money of a stock, which the account lacks, still asks."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asked, planned, rows_shape

UNITS, AMOUNT = "units", "sales_amount"


@pytest.mark.parametrize(
    ("question", "figures"),
    [
        ("上个月B0C1234567卖了多少钱多少件", {AMOUNT, UNITS}),
        ("九部本周卖了多少美金多少个", {AMOUNT, UNITS}),
        ("昨天日本站卖了多少钱、几件", {AMOUNT, UNITS}),
        ("上周各渠道销了多少钱和多少件", {AMOUNT, UNITS}),
        ("这个月美国站卖出多少块 几件货", {AMOUNT, UNITS}),
        # the units first: the money beside them is the amount sold
        ("上个月B0C1234567卖了几件多少钱", {AMOUNT, UNITS}),
        ("近7天加拿大卖了多少件多少美元", {AMOUNT, UNITS}),
    ],
)
def test_two_counts_after_one_selling_verb_run_both_figures(tmp_path, question, figures):
    rows, metrics, *_ = rows_shape(planned(plan_today("example", question, tmp_path)))
    assert set(metrics) == figures, question


@pytest.mark.parametrize(
    ("question", "figures", "told"),
    [
        ("上周九部多少件多少钱", [UNITS, AMOUNT], "「多少件」与金额一起问"),
        ("本月加拿大站多少钱、几件", [AMOUNT, UNITS], "「多少钱」与件数一起问"),
        ("上个月一共多少块钱多少件货", [AMOUNT, UNITS], "按销售额（卖出的金额）作答"),
        ("今年以来多少钱 几件", [AMOUNT, UNITS], "「多少钱」与件数一起问"),
        # money in a currency by name, with no verb, then the pieces
        ("这周日本站多少日元多少件", [AMOUNT, UNITS], "未写明指标，按销售额查询"),
    ],
)
def test_pieces_and_money_asked_together_are_what_sold(tmp_path, question, figures, told):
    contract = plan_today("example", question, tmp_path)
    rows, metrics, *_ = rows_shape(planned(contract))
    assert metrics == figures
    assert told in " ".join(contract["answer_contract"]["required_disclosures_zh"])


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        ("本月加拿大站卖了多少美元，日本站多少件", ["country_name"]),
        ("九部上周销了几块钱 二部多少件货", ["dept_name"]),
    ],
)
def test_pieces_asked_of_another_member_after_a_sale_are_its_units(tmp_path, question, rows):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[:2] == (rows, [AMOUNT, UNITS])
    assert "接在所问的销售之后，按销量" in " ".join(
        contract["answer_contract"]["required_disclosures_zh"]
    )


@pytest.mark.parametrize(
    "question",
    [
        # pieces in a clause of their own, or joined, after the amount named by its label
        "这个月营业额是多少，多少件",
        "上周GMV和多少件",
        # each row's pieces after a rank over the rows
        "上个月成交额多少，前五的SKU各多少件",
    ],
)
def test_pieces_beside_the_amount_named_by_its_label_are_the_units_sold(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[1] == [AMOUNT, UNITS]
    assert "接在所问的销售之后，按销量" in " ".join(
        contract["answer_contract"]["required_disclosures_zh"]
    )


@pytest.mark.parametrize(
    ("question", "message"),
    [
        # the pieces of a stock, and pieces with no sale asked before them
        ("本月加拿大站卖了多少钱，日本站库存多少件", "不在同一个数据集中"),
        ("上个月销售额多少，在途多少件", "不在同一个数据集中"),
        ("日本站多少件", "请写明要查其中哪一个"),
    ],
)
def test_pieces_that_follow_no_sale_are_not_read_as_sold(tmp_path, question, message):
    assert message in asked(plan_today("example", question, tmp_path))


@pytest.mark.parametrize("question", ["美国站在途库存多少件多少钱", "可售几件、多少美元"])
def test_pieces_and_money_of_a_stock_ask_for_the_money_it_lacks(tmp_path, question):
    assert "没有库存的金额或货值" in asked(plan_today("example", question, tmp_path))


def test_a_count_of_a_field_after_the_money_is_its_rows(tmp_path):
    question = "上个月美国站卖了多少钱几个ASIN"
    rows, metrics, *_ = rows_shape(planned(plan_today("example", question, tmp_path)))
    assert rows == ["asin"] and metrics == [AMOUNT]


@pytest.mark.parametrize("question", ["上个月美国站卖了多少钱多少单", "上周九部卖了多少件、几单"])
def test_orders_counted_beside_a_sale_still_ask(tmp_path, question):
    assert "订单数" in asked(plan_today("example", question, tmp_path))


@pytest.mark.parametrize(
    "question", ["上周日本站卖了多少钱，还有多少件库存", "本月加拿大站卖了多少钱还有几件在途"]
)
def test_pieces_of_a_stock_after_a_sale_are_no_units_sold(tmp_path, question):
    told = asked(plan_today("example", question, tmp_path))
    assert "库存」在" in told and "「销量」" not in told
