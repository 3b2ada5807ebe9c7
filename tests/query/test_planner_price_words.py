"""A ratio the user defines (均价（销售额/销量）) and a price per unit with no formula (单价,
每件多少钱) are read as the amount over the units, both figures returned and the division said; a
bound on either is on neither figure alone, and a price per order, which the rows cannot give,
asks."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import ACCOUNTS, disclosures, planned


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "over", "under", "ranked"),
    [
        ("上月哪个国家均价最高（销售额/销量）", "销售额", "销量", "从高到低"),
        ("上月各部门均价最低(销售额÷销量)", "销售额", "销量", "从低到高"),
        ("上周各渠道均价=销售额/销量", "销售额", "销量", None),
    ],
)
def test_a_ratio_the_user_defines_returns_both_figures_unsorted(
    tmp_path, name, question, over, under, ranked
):
    units, sales, _, _ = ACCOUNTS[name]
    contract = plan_today(name, question, tmp_path)
    template = planned(contract)
    assert sorted(item["field"] for item in template["metrics"]) == sorted([units, sales])
    assert (template["orderBy"], template["limit"]) == (None, None)
    [told] = [text for text in disclosures(contract) if "按其给出的口径" in text]
    assert f"为“{over}”除以“{under}”" in told
    assert (f"{ranked}排定名次" in told) if ranked else ("排定名次" not in told)
    assert not [text for text in disclosures(contract) if "按最先提到的指标" in text]


@pytest.mark.parametrize(
    ("question", "field", "limit"),
    [
        ("上月销售额前3的ASIN均价（销售额/销量）", "sales", 3),
        ("上月哪个ASIN销量最高，均价（销售额/销量）多少", "units", 1),
    ],
)
def test_a_ratio_beside_a_rank_of_another_figure_keeps_that_rank(tmp_path, question, field, limit):
    units, sales, _, _ = ACCOUNTS["example"]
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    ranked = units if field == "units" else sales
    assert template["orderBy"] == [{"field": ranked, "desc": True}]
    assert template["limit"] in (limit, None)
    [told] = [text for text in disclosures(contract) if "按其给出的口径" in text]
    assert "排定名次" not in told  # each of the rows ranked has its ratio; none is ranked by it


def test_a_ratio_ranked_with_a_count_keeps_the_count_in_its_note(tmp_path):
    contract = plan_today("example", "上月各国家均价最高（销售额/销量）的前三名", tmp_path)
    template = planned(contract)
    assert (template["orderBy"], template["limit"]) == (None, None)
    [told] = [text for text in disclosures(contract) if "按其给出的口径" in text]
    assert "从高到低排定名次后取前 3 行" in told


@pytest.mark.parametrize(
    ("question", "name", "ranked"),
    [
        ("上月平均售价最高的asin", "平均售价", "从高到低"),
        ("上月均价最低的sku", "均价", "从低到高"),  # 上月均价 is last month's price, no 月均
        ("上月各国家均价", "均价", None),
        # a price per unit however it is worded, a rank on it too
        ("上个月各渠道的平均单价", "平均单价", None),
        ("上周B0C1234567件单价", "件单价", None),
        ("上月单价最低的部门", "单价", "从低到高"),
        ("上个月九部每件卖多少钱", "每件卖多少钱", None),
        ("上月各sku件均价", "件均价", None),
        ("上周各国家卖一件平均多少钱", "卖一件平均多少钱", None),
        ("九部上月平均一件卖多少钱", "平均一件卖多少钱", None),
    ],
)
def test_an_average_price_with_no_formula_is_the_amount_over_the_units(
    tmp_path, question, name, ranked
):
    units, sales, _, _ = ACCOUNTS["example"]
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert sorted(item["field"] for item in template["metrics"]) == sorted([units, sales])
    assert (template["orderBy"], template["limit"]) == (None, None)
    [told] = [text for text in disclosures(contract) if "未写明口径" in text]
    assert f"“{name}”未写明口径" in told and "即“销售额”除以“销量”" in told
    assert (f"{ranked}排定名次" in told) if ranked else ("排定名次" not in told)
    assert not [text for text in disclosures(contract) if "排名；如需按" in text]


@pytest.mark.parametrize(
    ("question", "sales_bounded"),
    [
        # a bound on the price is on neither figure alone, and is never read as one on 销售额:
        # each row's price is worked out from both
        ("上月均价超过20的asin", False),
        ("上月平均售价低于50的国家", False),
        ("上周单价高于150的sku", False),
        ("上月销售额超过2万的asin", True),
    ],
)
def test_a_bound_on_an_average_price_is_no_bound_on_the_amount(tmp_path, question, sales_bounded):
    contract = plan_today("example", question, tmp_path)
    text = " ".join(disclosures(contract) if contract["status"] == "planned" else [])
    assert ("用户要求的是满足条件的行（“销售额”" in text) == sales_bounded
    if not sales_bounded:
        assert "逐行算出" in text


@pytest.mark.parametrize(
    ("question", "offered"),
    [
        ("上月客单价最高的asin", "「客单价」按订单计"),
        ("上个月各国家的客单价", "「客单价」按订单计"),
        # the price of an order however it is worded, never read as a unit's
        ("上月各渠道订单单价", "「订单单价」按订单计"),
        ("上个月订单均价", None),
        ("上周每单均价是多少", None),
    ],
)
def test_a_price_per_order_still_asks_for_the_orders_the_account_lacks(tmp_path, question, offered):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert "未写明口径" not in " ".join(disclosures(contract))
    if offered:
        assert offered in " ".join(contract["model_view"]["clarification_messages_zh"])
