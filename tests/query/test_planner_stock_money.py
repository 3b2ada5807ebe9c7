"""Money asked of a stock level. The stock rows count units and no dataset of the account holds
what the stock is worth, so the units are never planned as that sum: the ask says so and offers
the units. Money of sales and units of stock still plan."""

import pytest

from support.period_plans import accounts, plan, planned_or_asked
from support.read_plans import planned

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import


@pytest.mark.parametrize(
    ("question", "money"),
    [
        ("九部上月库存多少美元", "多少美元"),
        ("九部可售库存多少美金", "多少美金"),
        ("可售库存值多少钱", "值多少钱"),
        ("在途库存多少刀", "多少刀"),
        ("在途库存价值多少", "价值"),
        ("上月预留库存一共多少欧元", "多少欧元"),
        ("可售库存 多少美元", "多少美元"),
        ("B0C1234567库存多少美元", "多少美元"),
        ("在途库存目前多少美元", "多少美元"),  # the level now
        ("可售库存现在多少钱", "多少钱"),
    ],
)
def test_money_of_a_stock_level_asks_and_offers_the_units(accounts, tmp_path, question, money):
    contract = plan(accounts, tmp_path, "example", question)
    view = planned_or_asked(contract, True)["model_view"]
    (message,) = view["clarification_messages_zh"]
    assert message.startswith(f"原文问库存的「{money}」"), message
    assert "只记库存件数（可售库存、在途库存、预留库存）" in message
    assert "可改问库存件数" in message


@pytest.mark.parametrize("question", ["在途货值多少美元", "上月库存金额"])
def test_a_stock_worth_named_as_a_figure_is_told_missing(accounts, tmp_path, question):
    contract = plan(accounts, tmp_path, "example", question)
    (message,) = planned_or_asked(contract, True)["model_view"]["clarification_messages_zh"]
    assert message.startswith("当前账号的数据集都没有「"), message


@pytest.mark.parametrize(
    ("question", "metric"),
    [
        ("九部上月可售库存", "sellable_qty"),
        ("库存多少件", "sellable_qty"),
        ("在途库存多少", "inbound_qty"),
        ("在途库存目前多少件", "inbound_qty"),
        ("上月销售额多少美元", "sales_amount"),
        ("九部上月一共多少美金", "sales_amount"),
    ],
)
def test_units_of_stock_and_money_of_sales_still_plan(accounts, tmp_path, question, metric):
    template = planned(plan(accounts, tmp_path, "example", question))
    assert [item["field"] for item in template["metrics"]] == [metric]
