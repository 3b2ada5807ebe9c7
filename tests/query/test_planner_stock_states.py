"""A word that keeps the rows in a stock state (断货, 缺货, 有库存) is a condition on the sellable
level of one snapshot day: the rows of the breakdown asked, sorted from the condition's side, with
which rows to keep. A state with no bound or over many days asks. And a field named before 有哪些
or 是哪些 after a clause keeps its rows."""

import pytest

from support.period_plans import accounts, plan, planned_or_asked

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import


def template_of(contract):
    return contract["execution_ref"]["query_template"]


def disclosed(contract, words):
    told = contract["answer_contract"]["required_disclosures_zh"]
    return [text for text in told if words in text]


# Each wording beside a sibling: the rows asked, the sort, and the condition the answer is told.
STATES = [
    ("断货的ASIN有哪些", ["asin"], False, "为0（原文「断货」）"),
    ("哪些asin缺货了", ["asin"], False, "为0（原文「缺货」）"),
    ("没库存的ASIN有几个", ["asin"], False, "为0（原文「没库存」）"),
    ("现在各公司SKU断货的ASIN", ["qm_sku", "asin"], False, "为0（原文「断货」）"),
    ("有库存的asin是哪些", ["asin"], True, "大于0（原文「有库存」）"),
    ("没断货的ASIN有哪些", ["asin"], True, "大于0（原文「没断货」）"),
]


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(("question", "rows", "descending", "condition"), STATES)
def test_a_stock_state_reads_the_sellable_level_of_each_row(
    accounts, tmp_path, account, question, rows, descending, condition
):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), False)
    template = template_of(contract)
    assert [d["field"] for d in template["dimensions"]] == rows
    (sellable,) = [m["field"] for m in template["metrics"]]
    assert template["orderBy"] == [{"field": sellable, "desc": descending}]
    assert template["limit"] is None
    (kept,) = disclosed(contract, "满足条件的行")
    assert condition in kept
    assert disclosed(contract, "最新快照日"), "the level is the latest day's"


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "why"),
    [
        ("快断货的ASIN有哪些", "没有给出可售库存的界限"),
        ("库存不足的sku是哪些", "没有给出可售库存的界限"),
        ("上个月断货的ASIN有哪些", "任一天"),  # the last day's state, or any day's
        ("可售库存断货了吗", "按哪个维度"),  # one total says nothing of which rows
        ("在途缺货的ASIN", "可售库存以外"),  # the state of the in-transit stock
        ("在途 有库存的ASIN有哪些", "可售库存以外"),
    ],
)
def test_a_stock_state_that_does_not_say_which_rows_asks(
    accounts, tmp_path, account, question, why
):
    view = planned_or_asked(plan(accounts, tmp_path, account, question), True)["model_view"]
    assert any(why in text for text in view["pending_confirmations_zh"]), view


@pytest.mark.parametrize(
    ("question", "rows", "figure"),
    [
        ("上个月有销量的ASIN有哪些", ["asin"], "units"),
        ("九部上周销售额的渠道是哪些", ["channel_name"], "sales_amount"),
        ("九部上个月销量的国家有哪几个", ["country_name"], "units"),
        ("上个月有销量的sku有哪些", ["qm_sku"], "units"),
    ],
)
def test_a_field_before_a_listing_word_keeps_its_rows(accounts, tmp_path, question, rows, figure):
    template = template_of(planned_or_asked(plan(accounts, tmp_path, "example", question), False))
    assert [d["field"] for d in template["dimensions"]] == rows
    assert [m["field"] for m in template["metrics"]] == [figure]


@pytest.mark.parametrize(
    "question",
    ["出单的ASIN有哪些", "有成交的sku有哪些", "九部有成交的ASIN是哪些"],
)
def test_a_domain_word_before_a_plain_list_of_values_asks(accounts, tmp_path, question):
    view = planned_or_asked(plan(accounts, tmp_path, "example", question), True)["model_view"]
    assert any("限定了要列出哪些行" in text for text in view["pending_confirmations_zh"]), view


@pytest.mark.parametrize("question", ["店铺销售明细里的ASIN有哪些", "销售数据里的ASIN有哪些"])
def test_a_domain_word_that_names_where_the_values_come_from_lists_them(
    accounts, tmp_path, question
):
    contract = plan(accounts, tmp_path, "example", question)
    view = contract["model_view"]
    assert not any(
        "限定了要列出哪些行" in text for text in view.get("pending_confirmations_zh", [])
    )


def test_a_count_of_a_field_named_before_it_counts_the_rows(accounts, tmp_path):
    """有几个 after the field: the rows of the field, and the answer counts those that qualify."""
    question = "上个月有销量的SKU有几个"
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), False)
    assert [d["field"] for d in template_of(contract)["dimensions"]] == ["qm_sku"]
    assert disclosed(contract, "问个数时数这些行")
