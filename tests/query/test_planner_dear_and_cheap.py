"""最便宜 and 最贵 of a product with no price named (哪个ASIN最便宜, 最贵的SKU) rank the price a
unit sold at: both figures by the rows asked, for the answer to divide the amount by the units,
told so under the name of the price, as 单价最贵 is."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asked, planned, rows_shape, told

BOTH = ["sales_amount", "units"]


@pytest.mark.parametrize(
    ("question", "rows", "way"),
    [
        ("上月哪个ASIN最便宜", ["asin"], "从低到高"),
        ("本月最便宜的ASIN是哪个", ["asin"], "从低到高"),
        ("上月最贵的ASIN", ["asin"], "从高到低"),
        ("本月哪个SKU最贵", ["qm_sku"], "从高到低"),
        # a price named keeps its own reading
        ("上月哪个ASIN单价最贵", ["asin"], "从高到低"),
    ],
)
def test_dear_and_cheap_rank_the_price_of_a_unit(tmp_path, question, rows, way):
    contract = plan_today("example", question, tmp_path)
    shape = rows_shape(planned(contract))
    assert shape[0] == rows and sorted(shape[1]) == BOTH, question
    text = told(contract)
    assert "除以“销量”" in text and f"按“{'单价' if '单价' in question else '均价'}”{way}" in text
    assert "“最贵”" not in text and "“最便宜”" not in text


@pytest.mark.parametrize(
    "question", ["上个月最贵的一天", "今年哪个月最贵", "上个月哪个国家最便宜", "本周哪天最便宜"]
)
def test_dear_and_cheap_of_a_time_or_a_place_name_no_price(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    if contract["status"] == "planned":
        assert "均价" not in told(contract), question
    else:
        assert asked(contract)


@pytest.mark.parametrize(
    ("question", "field", "way"),
    [
        # two members named: their rows, both figures, unsorted, the price worked out from them
        ("B0C1234567和B0C2345678上月哪个更贵", "asin", "从高到低"),
        ("B0C1234567和B0C2345678上个月哪个便宜", "asin", "从低到高"),
        ("QM10023和QM20031上月哪个最贵", "qm_sku", "从高到低"),
        ("B0C1234567和B0C2345678上月单价哪个高", "asin", "从高到低"),
    ],
)
def test_the_price_of_two_members_is_their_rows_with_both_figures(tmp_path, question, field, way):
    contract = plan_today("example", question, tmp_path)
    rows, metrics, order, limit, kept = rows_shape(planned(contract))
    assert (rows, sorted(metrics), order, limit) == ([field], BOTH, [], None)
    assert len(kept[field]) == 2
    text = told(contract)
    assert "除以“销量”" in text and f"”{way}排定名次" in text
    assert "排序已生效" not in text
