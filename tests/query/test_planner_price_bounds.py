"""A bound on a price (均价超过200块的ASIN): each row's price is its amount sold over its units, so
the rows with both figures run, and the answer is told to work the price out and keep the rows
that meet the bound. A price per order stays asked where the account counts no orders."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asked, planned, rows_shape, told


@pytest.mark.parametrize(
    ("question", "field", "written"),
    [
        ("上个月均价超过200块的ASIN", "asin", "“均价”超过200块"),
        ("上周平均单价低于80元的SKU有哪些", "qm_sku", "“平均单价”低于80元"),
        ("本月单价高于150的国家", "country_name", "“单价”高于150"),
        ("上月九部均价不到100的ASIN有几个", "asin", "“均价”不到100"),
    ],
)
def test_a_bound_on_a_price_keeps_both_figures_of_every_row(tmp_path, question, field, written):
    contract = plan_today("example", question, tmp_path)
    dimensions, metrics, _, limit, _ = rows_shape(planned(contract))
    assert (dimensions, sorted(metrics), limit) == ([field], ["sales_amount", "units"], None)
    assert f"满足条件的行（{written}）" in told(contract)
    assert "逐行算出" in told(contract)


def test_a_price_per_order_asks_without_orders(tmp_path):
    assert "客单价" in asked(plan_today("example", "上个月客单价超过300的国家", tmp_path))


def test_a_bound_after_another_figure_listed_beside_the_price_is_on_that_figure(tmp_path):
    contract = plan_today("example", "上月均价和销量超过200的ASIN", tmp_path)
    _, _, order, _, _ = rows_shape(planned(contract))
    assert order[0][0] == "units"
    assert "“销量”超过200" in told(contract)
    assert "逐行算出" not in told(contract)
