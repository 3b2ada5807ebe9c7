"""A rank is read as a rank and nothing else: its count filters no product, however many digits
it has, and two superlatives of opposite ends are both answered. On both accounts."""

import pytest

from support.accounts import plan_today, today  # noqa: F401

ACCOUNTS = ["example", "second"]
SEVERAL = "用户同时要求了多组名次"


def template(contract):
    assert contract["status"] == "planned", contract["model_view"]["clarification_messages_zh"]
    return contract["execution_ref"]["query_template"]


def product_filters(contract):
    return [item for item in template(contract)["filters"] if item["field"] == "asin"]


def disclosures(contract):
    return contract["answer_contract"]["required_disclosures_zh"]


@pytest.mark.parametrize("name", ACCOUNTS)
@pytest.mark.parametrize(
    ("question", "desc"),
    [
        ("上月销售额前999999999名的ASIN", True),
        ("上月销售额前123456789个ASIN", True),
        ("上月销售额倒数9999999999名的ASIN", False),
        ("top 999999999 ASIN by sales last month", True),
        ("上月销售额排名前999999999的渠道", True),
    ],
)
def test_a_rank_count_of_many_digits_filters_no_product(tmp_path, name, question, desc):
    contract = plan_today(name, question, tmp_path)
    assert product_filters(contract) == []
    assert template(contract)["orderBy"][0]["desc"] is desc
    assert any("超过 5000 行上限" in text for text in disclosures(contract))


@pytest.mark.parametrize("name", ACCOUNTS)
@pytest.mark.parametrize(
    "question",
    [
        "上月ASIN 1234567890 各渠道销售额前5名",
        # written against the rank, it still names the product and not the count
        "上月1234567890排名前5的渠道销售额",
    ],
)
def test_a_product_id_of_digits_beside_a_rank_still_filters(tmp_path, name, question):
    contract = plan_today(name, question, tmp_path)
    assert product_filters(contract) == [{"field": "asin", "operator": "=", "value": "1234567890"}]


@pytest.mark.parametrize("name", ACCOUNTS)
@pytest.mark.parametrize(
    "question",
    [
        "上月销售额最高和最低的ASIN",
        "上月销售额最低和最高的渠道",
        "上月销量最多和最少的ASIN",
        "highest and lowest sales ASIN last month",
    ],
)
def test_two_superlatives_of_opposite_ends_list_both(tmp_path, name, question):
    contract = plan_today(name, question, tmp_path)
    shape = template(contract)
    assert shape["limit"] is None
    assert shape["orderBy"][0]["desc"] is True
    assert [text for text in disclosures(contract) if SEVERAL in text]
    assert not [text for text in disclosures(contract) if "取第一行作为结果" in text]


@pytest.mark.parametrize("name", ACCOUNTS)
@pytest.mark.parametrize(
    ("question", "desc"), [("上月销售额最高的渠道", True), ("上月销量最少的ASIN", False)]
)
def test_one_superlative_answers_with_its_first_row(tmp_path, name, question, desc):
    contract = plan_today(name, question, tmp_path)
    assert template(contract)["orderBy"][0]["desc"] is desc
    assert [text for text in disclosures(contract) if "取第一行作为结果" in text]


@pytest.mark.parametrize("name", ACCOUNTS)
@pytest.mark.parametrize(
    ("question", "desc", "first_too"),
    [
        ("上月哪几个站卖得最好", True, False),
        ("上月销量最少的是哪些ASIN", False, False),
        ("上月哪几个部门销售额最高", True, False),
        # one row asked beside them is the first of the leading rows, never the only one
        ("上月哪些渠道卖得好，最好的是哪家", True, True),
        ("上月哪几个部门卖得多，哪个最多", True, True),
    ],
)
def test_an_end_asked_of_several_rows_lists_the_leading_rows(
    tmp_path, name, question, desc, first_too
):
    contract = plan_today(name, question, tmp_path)
    shape = template(contract)
    assert shape["orderBy"][0]["desc"] is desc
    assert shape["limit"] is None
    assert not [text for text in disclosures(contract) if "取第一行作为结果" in text]
    several = [text for text in disclosures(contract) if "排在最前的几行" in text]
    assert "不得只取第一行作答" in several[0], disclosures(contract)
    assert ("再指出其中第一行" in several[0]) is first_too
