"""A rank that the question denies (不是最高的, 不算第一, 并非最差, 不在前三) asks for every row but
the first ones of that end: the rows come back whole and in that order, with the answer told to
drop the first rows, never the first row alone."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import planned, rows_shape, said, told

PAST = "用户要求的是排在前 {} 名之后的行"


@pytest.mark.parametrize(
    ("question", "rows", "metric", "descending", "first"),
    [
        ("哪个国家上月销量不是最高的", "country_name", "units", True, 1),
        ("上月哪个渠道销售额不算第一", "channel_name", "sales_amount", True, 1),
        ("上月销量并非最多的asin", "asin", "units", True, 1),
        ("上月销量不是最低的部门", "dept_name", "units", False, 1),
        ("上月哪个部门销量不是倒数第一", "dept_name", "units", False, 1),
        ("上月销量不是前三的sku", "qm_sku", "units", True, 3),
        ("上月销售额不在前两名的asin", "asin", "sales_amount", True, 2),
    ],
)
def test_a_denied_rank_keeps_the_rows_after_the_first(
    tmp_path, question, rows, metric, descending, first
):
    contract = plan_today("example", question, tmp_path)
    dimensions, metrics, order, limit, _ = rows_shape(planned(contract))
    assert (dimensions, metrics, order, limit) == ([rows], [metric], [(metric, descending)], None)
    assert PAST.format(first) in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        "上月哪个国家销量最高",  # no denial at all
        "上月哪个国家销量是不是最高的",  # 是不是 asks whether
        "上月不是第一周的销量最高的国家",  # 第一周 is a time, the rank stands
        # 算不算 and 在不在 ask whether, over rows by that field
        "上月各国家销量里日本算不算第一",
        "上月各ASIN销量B0C1234567在不在前三",
        "上月各ASIN销量B0C1234567算不算前三",
    ],
)
def test_a_rank_that_is_not_denied_is_no_rows_past_it(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    everything = said(contract)
    assert "名之后的行" not in everything


@pytest.mark.parametrize(
    "question",
    [
        "上月哪个渠道销售额不太高",
        "上月哪个国家销量不是很多",
        "上月哪个部门销量不怎么低",
        "上月哪个国家销量不算高",
        "上月哪个渠道销售额不算太高",
    ],
)
def test_a_softened_comparison_is_asked_not_sorted(tmp_path, question):
    # 不太高 is neither the highest first nor the lowest first
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required", contract["status"]
    assert "orderBy" not in (contract.get("execution_ref") or {}).get("query_template", {})


@pytest.mark.parametrize(
    "question",
    [
        "上月不太畅销的ASIN",
        "上月不是很畅销的SKU有哪些",
        "本月不大畅销的国家",
        "上周不太热卖的ASIN",
    ],
)
def test_a_softened_best_seller_is_asked_as_a_rank(tmp_path, question):
    # 不太畅销 names neither the best sellers nor the worst, nor a bound of units
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required", contract["status"]
    assert "排名" in said(contract)


@pytest.mark.parametrize(
    ("question", "descending"),
    [("上月畅销的ASIN", True), ("上月最不畅销的ASIN", False)],
)
def test_a_plain_best_seller_still_ranks_by_units(tmp_path, question, descending):
    contract = plan_today("example", question, tmp_path)
    _, metrics, order, _, _ = rows_shape(planned(contract))
    assert (metrics, order) == (["units"], [("units", descending)])
