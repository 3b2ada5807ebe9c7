"""A total of every row of the field ranked, asked beside a top of those rows
(前三的SKU，全部SKU一共卖了多少): no limit may cut off the rows that the total is read from, and the
answer is told which rows are the top and which the total. The sum of the ranked rows alone, and a
total over another field, keep their limit."""

import pytest

from support.accounts import plan_today, today  # noqa: F401
from support.read_plans import planned, rows_shape, told

WHOLE = "问的是全部的合计"


@pytest.mark.parametrize(
    ("question", "rows", "first"),
    [
        ("上个月销量前三的SKU，全部SKU一共卖了多少", "qm_sku", "前 3 行"),
        ("上个月销售额前五的ASIN，全部ASIN总共多少", "asin", "前 5 行"),
        ("本月销量前3的国家，所有国家合计是多少", "country_name", "前 3 行"),
        ("上个月销量前三的SKU是哪些，全体SKU总共卖了多少呢", "qm_sku", "前 3 行"),
        # the whole asked first, the rank after it
        ("上个月全部SKU一共卖了多少，销量前三的是哪些", "qm_sku", "前 3 行"),
    ],
)
def test_a_total_of_every_row_beside_a_top_runs_every_row(tmp_path, question, rows, first):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    dims, _, order, limit, _ = rows_shape(template)
    assert dims == [rows] and order and limit is None
    text = told(contract)
    assert "全部行相加的合计" in text and f"取排序后的{first}" in text


@pytest.mark.parametrize(
    ("question", "limit", "note"),
    [
        ("上个月销量前三的SKU", 3, None),
        # the three ranked rows added up, not every row
        ("上个月销量前三的SKU加起来多少", 3, "用户要的是这些行加起来的合计"),
        # every channel of each ranked SKU is its own row's figure
        ("上个月销量前三的SKU，所有渠道加起来多少", 3, "所有渠道加起来"),
    ],
)
def test_a_top_alone_or_its_own_sum_keeps_its_limit(tmp_path, question, limit, note):
    contract = plan_today("example", question, tmp_path)
    assert planned(contract)["limit"] == limit
    text = told(contract)
    assert WHOLE not in text
    if note:
        assert note in text
