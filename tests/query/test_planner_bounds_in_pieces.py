"""A bound counted in pieces that names no figure (超过10件的ASIN, 每天都卖了10件以上吗) is on the
units sold, which the answer is told; a stock or an order named beside it keeps its own pieces. A
bound in money after one on the units sold is on the amount sold."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import planned, told

PIECES = "「件」是件数，原文没有写是哪个指标，按销量（卖出的件数）理解"
EVERY_DAY = "每一天都满足条件"


@pytest.mark.parametrize(
    ("question", "rows", "every_day"),
    [
        ("上周超过10件的ASIN", ["asin"], False),
        ("近7天卖了不到3件的SKU", ["qm_sku"], False),
        ("上个月卖出20件以上的国家", ["country_name"], False),
        ("超过10件的ASIN 上周", ["asin"], False),  # the bound opens the question
        # every day of the window, asked yes or no over the rows by day
        ("上周九部每天都超过10件吗", ["biz_date"], True),
        ("上周每天都卖了5件以上吗", ["biz_date"], True),
    ],
)
def test_a_bound_in_pieces_is_on_the_units_sold(tmp_path, question, rows, every_day):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert [item["field"] for item in query["metrics"]] == ["units"]
    assert [item["field"] for item in query["dimensions"]] == rows
    text = told(contract)
    assert PIECES in text
    assert (EVERY_DAY in text) == every_day, text


@pytest.mark.parametrize(
    ("question", "metric"),
    [
        ("上个月可售库存超过10件的ASIN", "sellable_qty"),
        ("上周在途不到5件的SKU", "inbound_qty"),
    ],
)
def test_pieces_of_a_stock_named_stay_the_stock(tmp_path, question, metric):
    contract = plan_today("example", question, tmp_path)
    assert [item["field"] for item in planned(contract)["metrics"]] == [metric]
    assert PIECES not in told(contract)


def test_pieces_with_no_bound_name_no_figure(tmp_path):
    # 5件 is no bound: nothing says what is counted, which is asked
    contract = plan_today("example", "上周九部的5件", tmp_path)
    assert contract["status"] == "clarify_required"


@pytest.mark.parametrize(
    ("question", "bounds", "metrics"),
    [
        # the pieces of a second bound are the units sold, not the first bound's figure
        (
            "上周销售额超过100且超过10件的SKU",
            "“销售额”超过100，不含该数值本身，且“销量”超过10件，不含该数值本身",
            ["sales_amount", "units"],
        ),
        # a figure named right before the bound keeps it, whatever the unit
        ("上周销售额超过10件的SKU", "“销售额”超过10件，不含该数值本身", ["sales_amount"]),
    ],
)
def test_pieces_after_a_named_figure(tmp_path, question, bounds, metrics):
    contract = plan_today("example", question, tmp_path)
    assert [item["field"] for item in planned(contract)["metrics"]] == metrics
    text = told(contract)
    assert f"满足条件的行（{bounds}）" in text
    assert (PIECES in text) == ("units" in metrics)


@pytest.mark.parametrize(
    ("question", "bounds", "unit"),
    [
        (
            "上周销量超过100且低于500元的SKU",
            "“销量”超过100，不含该数值本身，且“销售额”低于500元，不含该数值本身",
            "元",
        ),
        (
            "上个月销量过百但不到3000块的ASIN",
            "“销量”过百，按超过100理解，不含该数值本身，且“销售额”不到3000块，不含该数值本身",
            "块",
        ),
        (
            "上周销量大于20并且少于800美元的国家",
            "“销量”大于20，不含该数值本身，且“销售额”少于800美元，不含该数值本身",
            "美元",
        ),
        # a currency written whole, before or after its bound
        (
            "本月销量多于40而且不足600欧元的渠道",
            "“销量”多于40，不含该数值本身，且“销售额”不足600欧元，不含该数值本身",
            "欧元",
        ),
        (
            "上周销量超过60并且700加元以下的ASIN",
            "“销量”超过60，不含该数值本身，且“销售额”700加元以下，含该数值本身",
            "加元",
        ),
        (
            "上周销量大于15但低于400刀的SKU",
            "“销量”大于15，不含该数值本身，且“销售额”低于400刀，不含该数值本身",
            "刀",
        ),
        # the units read off the 件 of the first bound
        (
            "上周卖出超过20件但不到900块的国家",
            "“销量”卖出超过20件，不含该数值本身，且“销售额”不到900块，不含该数值本身",
            "块",
        ),
    ],
)
def test_money_after_a_bound_on_units_is_on_the_amount_sold(tmp_path, question, bounds, unit):
    contract = plan_today("example", question, tmp_path)
    assert [item["field"] for item in planned(contract)["metrics"]] == ["units", "sales_amount"]
    text = told(contract)
    assert f"满足条件的行（{bounds}）" in text, text
    assert f"「{unit}」是金额，原文没有写是哪个指标，按销售额（卖出的金额）理解" in text, text


@pytest.mark.parametrize(
    ("question", "bounds", "metrics"),
    [
        # each figure named keeps its own bound
        (
            "上周销量大于50且销售额不到1000的SKU",
            "“销量”大于50，不含该数值本身，且“销售额”不到1000，不含该数值本身",
            ["units", "sales_amount"],
        ),
        ("上周销售额超过500元的SKU", "“销售额”超过500元，不含该数值本身", ["sales_amount"]),
        ("上周销量超过100的SKU", "“销量”超过100，不含该数值本身", ["units"]),
    ],
)
def test_money_beside_named_figures_keeps_them(tmp_path, question, bounds, metrics):
    contract = plan_today("example", question, tmp_path)
    assert [item["field"] for item in planned(contract)["metrics"]] == metrics
    assert f"满足条件的行（{bounds}）" in told(contract)


def test_money_after_units_with_only_a_comma_between_holds_both(tmp_path):
    contract = plan_today("example", "上月销量超过100，低于500元的ASIN", tmp_path)
    assert contract["status"] == "planned"
    assert "原文「低于500元」与前一个条件之间没有「且」或「或」" in str(contract), contract
