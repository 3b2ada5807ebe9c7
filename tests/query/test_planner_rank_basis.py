"""The figure a rank is said to be taken by, wherever it stands (按销售额来, 以销量为准,
按销售额算): it decides over a word that ranks by a rule (卖得最多, 业绩最好), which then
names no figure, and no note says the rule was applied. Without such a basis the rule and its
note stand. On the example account and on a second account whose fields are named otherwise."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day

ACCOUNTS = {"example": ("sales_amount", "units"), "second": ("order_amount", "order_units")}
RULE_NOTE = "按销量排名；如需按销售额排名"


def planned(contract):
    assert contract["status"] == "planned", contract["model_view"].get("pending_confirmations_zh")
    return contract["execution_ref"]["query_template"]


def shape(query):
    return (
        [item["field"] for item in query["dimensions"]],
        [item["field"] for item in query["metrics"]],
        [(item["field"], item["desc"]) for item in query.get("orderBy") or []],
        query.get("limit"),
    )


def disclosures(contract):
    return " ".join(contract["answer_contract"]["required_disclosures_zh"])


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "figure", "desc", "limit"),
    [
        ("十一月哪个部门卖得最多，按销售额来", "amount", True, 1),
        ("十一月哪个部门卖的最少 按销售额算", "amount", False, 1),
        ("十一月哪个部门卖得最好 以销售额为准", "amount", True, 1),
        ("十一月卖得最多的两个部门，按营业额排", "amount", True, 2),
        ("十一月卖得最多的两个部门 按销售额", "amount", True, 2),
        ("十一月哪个部门业绩最好，按销量来", "units", True, 1),
        ("十一月卖的最少的部门 根据销量算", "units", False, None),
    ],
)
def test_the_named_basis_ranks_and_the_rule_word_names_no_figure(
    tmp_path, name, question, figure, desc, limit
):
    amount, units = ACCOUNTS[name]
    field = amount if figure == "amount" else units
    contract = plan_today(name, question, tmp_path)
    assert shape(planned(contract)) == (["dept_name"], [field], [(field, desc)], limit)
    assert RULE_NOTE not in disclosures(contract)
    assert "未能唯一确定排序指标" not in disclosures(contract)


@pytest.mark.parametrize("name", list(ACCOUNTS))
def test_both_figures_named_with_a_basis_rank_by_the_basis(tmp_path, name):
    amount, units = ACCOUNTS[name]
    contract = plan_today(name, "十一月各部门销量和销售额，哪个卖得最多，按销售额来", tmp_path)
    assert shape(planned(contract)) == (["dept_name"], [units, amount], [(amount, True)], 1)


@pytest.mark.parametrize(
    ("question", "metrics", "order", "note"),
    [
        # no basis: the rule ranks by units, and says so
        ("十一月哪个部门卖得最多", ["units"], [("units", True)], True),
        # a word for both figures that no rank follows keeps both; 按…排序 names no direction
        ("十一月各部门业绩 按销售额排序", ["units", "sales_amount"], [], False),
        # a breakdown after 按 is no figure to rank by
        ("十一月按部门看 哪个卖得最多", ["units"], [("units", True)], True),
    ],
)
def test_without_a_figure_named_as_the_basis_the_reading_stands(
    tmp_path, question, metrics, order, note
):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert shape(query)[1:3] == (metrics, order)
    assert (RULE_NOTE in disclosures(contract)) is note
