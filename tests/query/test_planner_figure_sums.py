"""A sum of two figures (可售+在途, 可售加在途, 可售和在途加起来) is held by no metric: both figures
come back on each row and the answer is told to add them. A rank or a sort on the sum cannot stand
on either figure, so the rows come unsorted and uncut and the answer ranks the sums. Figures listed
side by side, with no word that adds them, are read as before."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import planned, told

STOCK = ["sellable_qty", "inbound_qty"]
RANKED = "之和排名"
ADDED = "之和（"


@pytest.mark.parametrize(
    ("question", "rows", "written"),
    [
        ("昨天哪个站点可售+在途最多", "country_name", "可售+在途"),
        ("昨天可售加上在途合计最少的两个asin", "asin", "可售加上在途合计"),
        ("昨天可售库存与在途库存加在一起最高的3个SKU", "qm_sku", "可售库存与在途库存加在一起"),
        ("昨天各国家 在途和可售的总和 从少到多排", "country_name", "在途和可售的总和"),
        # two figures side by side, with the word of summing after them
        ("昨天可售在途加起来最少的asin", "asin", "可售在途加起来"),
    ],
)
def test_a_rank_on_a_sum_runs_every_row_unsorted_and_tells_the_answer_to_rank_the_sums(
    tmp_path, question, rows, written
):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert [item["field"] for item in query["dimensions"]] == [rows]
    assert sorted(item["field"] for item in query["metrics"]) == sorted(STOCK)
    assert (query.get("orderBy"), query.get("limit")) == (None, None)
    text = told(contract)
    assert RANKED in text and f"（{written}，" in text, text
    assert "排序已生效" not in text and "最先提到的指标" not in text


@pytest.mark.parametrize(
    "question", ["昨天可售+在途+预留最少的asin", "昨天可售、在途和预留合计最少的asin"]
)
def test_a_rank_on_a_sum_of_three_figures_adds_all_three(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert [item["field"] for item in query["metrics"]] == [*STOCK, "reserved_qty"]
    assert (query.get("orderBy"), query.get("limit")) == (None, None)
    assert "“可售库存”与“在途库存”与“预留库存”之和排名" in told(contract)


@pytest.mark.parametrize("question", ["昨天各国家可售＋在途", "昨天美国可售和在途一共多少"])
def test_a_sum_with_no_rank_tells_the_answer_to_add_the_figures(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert [item["field"] for item in planned(contract)["metrics"]] == STOCK
    assert ADDED in told(contract) and RANKED not in told(contract)


@pytest.mark.parametrize(
    ("question", "order"),
    [
        # a list of figures ranks by the first named, as before
        ("昨天可售和在途最多的国家", [("sellable_qty", True)]),
        # a third figure after two joined by 和 is a list, not a sum
        ("昨天各国家可售库存和在途库存和预留库存", None),
        # money and a count do not add up, whatever joins them
        ("上个月销量和销售额一共多少 按部门", None),
        ("上个月销售额+销量最高的部门", [("units", True)]),
    ],
)
def test_figures_that_nothing_adds_up_are_no_sum(tmp_path, question, order):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert ([(o["field"], o["desc"]) for o in query.get("orderBy") or []] or None) == order
    assert ADDED not in told(contract) and RANKED not in told(contract)


def test_a_bound_on_a_sum_keeps_the_rows_whose_sum_meets_it(tmp_path):
    contract = plan_today("example", "昨天可售和在途加起来低于800的国家", tmp_path)
    assert sorted(item["field"] for item in planned(contract)["metrics"]) == sorted(STOCK)
    assert "“可售库存”与“在途库存”之和低于800" in told(contract)
