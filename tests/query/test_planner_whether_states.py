"""A question of whether some rows are in a state (有没有断货的ASIN, 有无缺货, 有没出单的) asks for
the rows in that state, and the answer is yes or no with them: 有没有 asks, it negates nothing. A
true negation (没有断货的ASIN有哪些, 哪些ASIN没缺货, 有没有没库存的) still keeps the other side."""

import pytest

from support.accounts import plan_today, today  # noqa: F401

SELLABLE = "sellable_qty"
UNITS = "units"


def ran(contract):
    assert contract["status"] == "planned", contract["model_view"]["clarification_messages_zh"]
    query = contract["execution_ref"]["query_template"]
    return (
        [d["field"] for d in query["dimensions"]],
        [(o["field"], o["desc"]) for o in query.get("orderBy") or []],
    )


def told(contract):
    return " ".join(contract["answer_contract"]["required_disclosures_zh"])


@pytest.mark.parametrize(
    ("question", "field", "figure", "kept"),
    [
        # asked whether any is out of stock: the rows at 0
        ("前天有没有断货的ASIN", "asin", SELLABLE, "为0"),
        ("昨天有没断货的asin", "asin", SELLABLE, "为0"),
        ("昨天有无缺货的asin", "asin", SELLABLE, "为0"),
        ("昨天有没有缺货的公司SKU", "qm_sku", SELLABLE, "为0"),
        ("昨天有没有库存卖完的asin", "asin", SELLABLE, "为0"),
        ("昨天有没有库存的asin", "asin", SELLABLE, "大于0"),
        # a negation inside the question of whether stays one
        ("昨天有没有没库存的asin", "asin", SELLABLE, "为0"),
        ("昨天有没有不缺货的asin", "asin", SELLABLE, "大于0"),
        # true negations: the rows not out of stock
        ("昨天没有断货的asin有哪些", "asin", SELLABLE, "大于0"),
        ("昨天哪几个asin没缺货", "asin", SELLABLE, "大于0"),
        # sales: whether any sold nothing
        ("上周有没有没有销量的国家", "country_name", UNITS, "为0"),
        ("上周有没有没出单的部门", "dept_name", UNITS, "为0"),
    ],
)
def test_a_question_of_whether_keeps_the_rows_of_the_state_asked(
    tmp_path, question, field, figure, kept
):
    contract = plan_today("example", question, tmp_path)
    dimensions, order = ran(contract)
    assert dimensions == [field]
    # the rows at nothing come first, those above it are led by the largest
    assert order == [(figure, kept == "大于0")]
    text = told(contract)
    assert f"”{kept}（原文「" in text
    assert ("”大于0" in text) == (kept == "大于0")


@pytest.mark.parametrize("question", ["昨天有没有卖光的asin", "上周有没有销量低于10的asin"])
def test_the_whether_word_reads_no_figure_of_its_own(tmp_path, question):
    # 有没有卖光 holds no 有卖, and 有没有销量低于10 no 有销量: neither reads a member that sold
    text = told(plan_today("example", question, tmp_path))
    assert "「有卖」" not in text and "「有销量」" not in text


@pytest.mark.parametrize(
    ("question", "low"),
    [
        # 有没有 before a bound asks whether it holds: the bound keeps its side
        ("上周各国家销量有没有超过1000", False),
        ("上周各国家销量有没有低于1000", True),
        ("上周各部门销量有没低于500", True),
        # a negation after it still turns the side over
        ("上周各国家销量有没有没超过1000的", True),
    ],
)
def test_a_bound_asked_whether_keeps_its_side(tmp_path, question, low):
    contract = plan_today("example", question, tmp_path)
    order = ran(contract)[1]
    assert order == [("units", not low)]
    # members with no row may lie below the bound, and are named apart there only: the account
    # cannot tell a member that sold nothing from one whose rows it may not see
    assert ("没有可见数据" in told(contract)) == low
