"""A superlative right before a number (最多100件, 最低50, 至多100) bounds the figure, where the
same word before 的 or a count of rows (最多的, 最高10个) ranks: the rows run whole, led by the
side the bound keeps, never cut to the first row."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import planned, rows_shape, told


@pytest.mark.parametrize(
    ("question", "rows", "figure", "low", "quoted"),
    [
        ("上月销量最多100的asin", "asin", "units", True, "“销量”最多100，含该数值本身"),
        ("上月销量最多100件的asin", "asin", "units", True, "最多100件"),
        ("上月销量至多一千的sku", "qm_sku", "units", True, "至多一千"),
        ("上月销量最少100的asin", "asin", "units", False, "“销量”最少100，含该数值本身"),
        ("上月可售库存最低50的asin", "asin", "sellable_qty", False, "最低50"),
        ("上月销售额最高1万的国家", "country_name", "sales_amount", True, "最高1万"),
    ],
)
def test_a_superlative_before_a_number_is_a_bound(tmp_path, question, rows, figure, low, quoted):
    contract = plan_today("example", question, tmp_path)
    dimensions, metrics, order, limit, _ = rows_shape(planned(contract))
    assert (dimensions, metrics, order, limit) == ([rows], [figure], [(figure, not low)], None)
    text = told(contract)
    assert "满足条件的行" in text and quoted in text, text
    assert "第一行" not in text


@pytest.mark.parametrize(
    ("question", "limit"),
    [("上月销量最高10个的sku", 10), ("上月销量最多的3个asin", 3), ("上月销量最多的asin", None)],
)
def test_a_superlative_before_a_count_of_rows_or_de_still_ranks(tmp_path, question, limit):
    contract = plan_today("example", question, tmp_path)
    _, _, order, cut, _ = rows_shape(planned(contract))
    assert order == [("units", True)] and cut == limit
    assert "满足条件的行" not in told(contract)
