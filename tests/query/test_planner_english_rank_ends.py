"""A singular English rank word (top sku, best asin, bottom sku) asks for the one row at that end
of the order; a number after it is that many rows, and a plural after it only sorts."""

import pytest

from support.accounts import plan_today, today  # noqa: F401
from support.read_plans import planned, rows_shape, told

FIRST_ROW = "回答须取第一行作为结果"


@pytest.mark.parametrize(
    ("question", "dimension", "desc", "limit", "one_row"),
    [
        ("wk51 top sku by sales", "qm_sku", True, None, True),
        ("top asin by sales last month", "asin", True, None, True),
        ("wk51 the top channel by sales", "channel_name", True, None, True),
        ("wk51 best sku by sales", "qm_sku", True, None, True),
        ("bottom asin by units last month", "asin", False, None, True),
        ("wk51 top 3 skus by sales", "qm_sku", True, 3, False),
        ("top10 asin by sales last month", "asin", True, 10, False),
        ("wk51 top skus by sales", "qm_sku", True, None, False),
    ],
)
def test_an_english_rank_end_reads_one_row_or_its_count(
    tmp_path, question, dimension, desc, limit, one_row
):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, order, rows, *_ = rows_shape(planned(contract))
    assert dimensions == [dimension]
    assert order[0][1] is desc
    assert rows == limit
    assert (FIRST_ROW in told(contract)) is one_row
