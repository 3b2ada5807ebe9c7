"""Bounds written short: 超 straight before a number (销量超20件), a day of the window asked with
有没有 (有没有哪天是0), and English at least / at most, which bound the figure and rank nothing."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import filtered, planned, told


@pytest.mark.parametrize(
    ("question", "rows", "figure", "quoted"),
    [
        ("上月销量超20件的asin", "asin", "units", "“销量”超20件，不含该数值本身）"),
        ("上个月销量超20的sku", "qm_sku", "units", "超20，不含该数值本身）"),
        ("上月销量超20单的渠道", "channel_name", "units", "超20单，不含该数值本身）"),
        ("上月销售额超2万的asin", "asin", "sales_amount", "超2万，不含该数值本身）"),
    ],
)
def test_chao_before_a_number_keeps_the_rows_over_it(tmp_path, question, rows, figure, quoted):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert [item["field"] for item in query["dimensions"]] == [rows]
    assert [item["field"] for item in query["metrics"]] == [figure]
    # the high side first, and every row kept for the answer to cut
    assert query["orderBy"] == [{"field": figure, "desc": True}]
    assert query["limit"] is None
    assert sorted(item["value"] for item in filtered(query, "biz_date")) == [
        "2026-11-01",
        "2026-11-30",
    ]
    text = told(contract)
    assert "满足条件的行" in text and quoted in text, text


@pytest.mark.parametrize(
    "question",
    [
        "九部上周每天销量 有没有哪天是0",
        "九部上周每天销量有没有一天为0",
        "上周九部有没有哪天销量是0",
    ],
)
def test_whether_some_day_meets_it_runs_the_days_of_the_member(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert [item["field"] for item in query["dimensions"]] == ["biz_date"]
    assert [item["field"] for item in query["metrics"]] == ["units"]
    assert [item["value"] for item in filtered(query, "dept_name")] == ["九部"]
    assert sorted(item["value"] for item in filtered(query, "biz_date")) == [
        "2026-12-21",
        "2026-12-27",
    ]
    assert "至少有一天满足条件" in told(contract)


@pytest.mark.parametrize(
    ("question", "desc"),
    [
        ("asins with sales of at least 10 last week", True),
        ("asins with sales of at most 10 last week", False),
    ],
)
def test_at_least_and_at_most_bound_and_take_no_first_row(tmp_path, question, desc):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert query["orderBy"][0]["desc"] is desc
    assert query["limit"] is None
    text = told(contract)
    assert "满足条件的行" in text and "取第一行" not in text, text
