"""Words of falling short of a bound (不够, 未满) and of a day or member that sold nothing (零销售,
0单, 颗粒无收): each plans the rows the condition is read off, and tells whether the bound's own
number is kept. Planned on the example account, today pinned to 2026-12-30."""

import pytest

from support.accounts import plan_today as plan
from support.accounts import today  # noqa: F401

RUN, ASK = "planned", "clarify_required"


def told(contract):
    assert contract["status"] == RUN, contract["model_view"].get("clarification_messages_zh")
    return "\n".join(contract["answer_contract"]["required_disclosures_zh"])


def rows(contract):
    query = contract["execution_ref"]["query_template"]
    return [d["field"] for d in query["dimensions"]], [m["field"] for m in query["metrics"]]


# question, the rows' field, the figure, and the reading the answer is told
SHORT_OF = [
    ("在途库存不够80的SKU", "qm_sku", "inbound_qty", "“在途库存”不够80，不含该数值本身"),
    ("上周销量不够20件的渠道", "channel_name", "units", "“销量”不够20件，不含该数值本身"),
    (
        "上个月哪些部门销售额不够五万",
        "dept_name",
        "sales_amount",
        "“销售额”不够五万，不含该数值本身",
    ),
    ("可售未满150的ASIN", "asin", "sellable_qty", "“可售库存”未满150，不含该数值本身"),
    ("上周销量不满10件的国家", "country_name", "units", "“销量”不满10件，不含该数值本身"),
    # the words of passing that staff may read as holding the number are told it is left out
    ("上月销量多于300的ASIN", "asin", "units", "“销量”多于300，不含该数值本身"),
    ("上月销量少于40的SKU", "qm_sku", "units", "“销量”少于40，不含该数值本身"),
    ("上月销售额超出8k的渠道", "channel_name", "sales_amount", "“销售额”超出8k，不含该数值本身"),
    ("上月销售额破3w的国家", "country_name", "sales_amount", "“销售额”破3w，不含该数值本身"),
    ("上月销售额跌破两千块的SKU", "qm_sku", "sales_amount", "“销售额”跌破两千块，不含该数值本身"),
    ("上月销售额不够2万块钱的SKU", "qm_sku", "sales_amount", "“销售额”不够2万块钱，不含该数值本身"),
]


@pytest.mark.parametrize(("question", "field", "figure", "reading"), SHORT_OF)
def test_a_bound_short_of_a_number_runs_the_rows_and_says_the_number_is_left_out(
    tmp_path, question, field, figure, reading
):
    contract = plan("example", question, tmp_path)
    assert reading in told(contract)
    assert rows(contract) == ([field], [figure])


@pytest.mark.parametrize(
    ("question", "reading"),
    [
        ("上个月九部销售额够不够3万", "“销售额”够不够3万，含该数值本身"),
        ("上周美国站销量够没够80件", "“销量”够没够80件，含该数值本身"),
    ],
)
def test_whether_a_total_reaches_a_number_holds_the_number(tmp_path, question, reading):
    # 够不够 asks whether the number is reached, which the number itself is: no bound under it
    contract = plan("example", question, tmp_path)
    assert reading in told(contract)
    assert rows(contract) == (
        [],
        [contract["execution_ref"]["query_template"]["metrics"][0]["field"]],
    )


# question, the word read as units at nothing, and the rows' field
SOLD_NOTHING = [
    ("上个月有没有哪天是零销售的", "零销售", "biz_date"),
    ("上周美国站哪几天0单", "0单", "biz_date"),
    ("这个月有几天颗粒无收", "颗粒无收", "biz_date"),
    ("上个月零成交的SKU", "零成交", "qm_sku"),
    ("上个月九部有没有哪天零销售", "零销售", "biz_date"),
]


@pytest.mark.parametrize(("question", "word", "field"), SOLD_NOTHING)
def test_a_word_of_selling_nothing_is_units_at_nothing_on_the_rows(tmp_path, question, word, field):
    contract = plan("example", question, tmp_path)
    assert f"“销量”为0（原文「{word}」）" in told(contract)
    assert rows(contract) == ([field], ["units"])


def test_a_day_with_no_order_says_it_is_read_on_units(tmp_path):
    assert "「0单」按销量（售出件数）判断是否出单" in told(
        plan("example", "上个月哪天0单", tmp_path)
    )


@pytest.mark.parametrize(
    ("question", "reading"),
    [
        ("上个月销量低于10单的SKU", "“销量”低于10单，不含该数值本身）"),
        ("上周销量超过100单的渠道", "“销量”超过100单，不含该数值本身）"),
    ],
)
def test_a_count_of_orders_ending_in_zero_is_no_day_without_sales(tmp_path, question, reading):
    text = told(plan("example", question, tmp_path))
    assert reading in text
    assert "为0（原文" not in text


# question, the reading told, and whether the rows run highest first
NEGATED_PASSING = [
    # not breaking through a number is at most it: the number meets the bound
    ("上个月销售额没突破2万的渠道", "“销售额”没突破2万，按至多理解，等于该数值也算满足", False),
    ("上个月销售额未突破5000的SKU", "“销售额”未突破5000，按至多理解，等于该数值也算满足", False),
    ("上周销量不超出30件的ASIN", "“销量”不超出30件，含该数值本身", False),
    ("上个月销售额不跌破1000的国家", "“销售额”不跌破1000，含该数值本身", True),
]


@pytest.mark.parametrize(("question", "reading", "desc"), NEGATED_PASSING)
def test_a_word_of_passing_negated_holds_the_number_on_the_other_side(
    tmp_path, question, reading, desc
):
    contract = plan("example", question, tmp_path)
    assert reading in told(contract)
    assert contract["execution_ref"]["query_template"]["orderBy"][0]["desc"] is desc
