"""A rank taken inside the rows of another rank. 销量最高的ASIN在哪个国家卖得最好 comes by ASIN and
country, ordered and uncut, for the answer to add up each ASIN over every country, take its first
and pick among its countries, never the single best pair; 前三的ASIN里有哪些是日本的 asks, naming
the two steps, since the filter to Japan would rank Japan's own rows. Ranks inside named groups
and picks by a figure among the first rows keep their readings."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asks, planned, rows_shape, told

TWO_STEPS = "再在这些{}内各自取名次"


@pytest.mark.parametrize(
    ("question", "rows", "outer"),
    [
        ("上个月销量最高的ASIN在哪个国家卖得最好", ["asin", "country_name"], "ASIN"),
        ("上个月卖得最好的ASIN哪个国家销量最高", ["asin", "country_name"], "ASIN"),
        ("上个月销量最高的渠道在哪一个国家卖得最多", ["channel_name", "country_name"], "渠道"),
        ("上月销量前两名的国家哪个部门卖得最好", ["country_name", "dept_name"], "国家"),
        ("上个月销量最多的SKU在哪个国家卖得最多", ["qm_sku", "country_name"], "公司SKU"),
        ("上个月销量最高的国家里哪个ASIN最高", ["country_name", "asin"], "国家"),
        # written with 分别, as before
        ("上个月销量前三的ASIN分别在哪个国家卖得最好", ["asin", "country_name"], "ASIN"),
    ],
)
def test_the_best_rows_of_the_first_rank_are_ranked_inside(tmp_path, question, rows, outer):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, order, limit, filters = rows_shape(planned(contract))
    assert sorted(dimensions) == sorted(rows) and limit is None and filters == {}
    assert order and order[0][1] is True
    notes = told(contract)
    assert TWO_STEPS.format(outer) in notes and "按合计取" in notes, notes
    assert "只取排在最前的 1 行" not in notes


def test_two_figures_ranked_in_two_steps_come_uncut(tmp_path):
    # the first rank on the amount, the second on the units: the rows come as told, uncut
    contract = plan_today("example", "上个月销售额最高的SKU在哪个站点卖得最多", tmp_path)
    dimensions, _, _, limit, _ = rows_shape(planned(contract))
    assert dimensions == ["qm_sku", "country_name"] and limit is None
    assert TWO_STEPS.format("公司SKU") in told(contract)
    assert "各指标排第一" not in told(contract)


@pytest.mark.parametrize(
    ("question", "member"),
    [
        ("上月销量前三的ASIN里有哪些是日本的", "日本"),
        ("上月销售额前五的SKU中哪几个是九部的", "九部"),
        ("上个月销量最高的5个ASIN当中有几个在美国卖", "美国"),
    ],
)
def test_members_among_the_first_rows_of_a_rank_ask_for_the_two_steps(tmp_path, question, member):
    text = asks(plan_today("example", question, tmp_path))
    assert "要分两步" in text and f"哪些属于“{member}”" in text, text


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        # the rank inside each named group
        ("上个月各国家销量最高的ASIN", ["country_name", "asin"]),
        # the country of the best ASIN, no rank inside it
        ("上个月销量最高的ASIN是哪个国家的", None),
        # a member before the rank scopes it
        ("上个月日本销量前三的ASIN", ["asin"]),
        # a pick by another figure among the first rows names no member
        ("上月销量前三的ASIN里哪个是销售额最高的", ["asin"]),
        ("上月销量前五的SKU中哪几个是卖得最差的", ["qm_sku"]),
    ],
)
def test_other_ranks_keep_their_reading(tmp_path, question, rows):
    contract = plan_today("example", question, tmp_path)
    assert "要分两步" not in asks(contract)
    if rows:
        assert [d["field"] for d in planned(contract)["dimensions"]] == rows
    assert "再在这些" not in told(contract)
