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


@pytest.mark.parametrize(
    ("question", "rows", "figure", "high", "written"),
    [
        ("上月销量最低10%的asin", "asin", "units", False, "最低10%"),
        ("上月销售额最高的两成sku", "qm_sku", "sales_amount", True, "最高的两成"),
        ("上月销量最少百分之二十的国家", "country_name", "units", False, "最少百分之二十"),
        ("上月销量前10%的asin", "asin", "units", True, "前10%"),
    ],
)
def test_a_superlative_before_a_share_takes_that_share_of_the_rows(
    tmp_path, question, rows, figure, high, written
):
    # read as the one row at that end, the lowest tenth would shrink to a single ASIN
    contract = plan_today("example", question, tmp_path)
    dimensions, metrics, order, limit, _ = rows_shape(planned(contract))
    assert (dimensions, metrics, order, limit) == ([rows], [figure], [(figure, high)], None)
    text = told(contract)
    assert f"按比例取的名次（{written}）" in text, text
    assert "第一行" not in text
