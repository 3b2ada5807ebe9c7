"""English conditions read off the rows: a bound before its figure (more than 10 sales, at least 5
units), a count of sales read as the units sold, a 0 that ends the phrase (sales 0, units of 0),
and the days that meet a bound (how many days, days with)."""

from datetime import date

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import planned, told, window


@pytest.mark.parametrize(
    ("question", "rows", "bound", "order", "written"),
    [
        # the figure after its bound; a count of sales is of units
        (
            "asins with more than 10 sales last week",
            "asin",
            "units",
            True,
            "“销量”more than 10（原文「more than 10 sales」）",
        ),
        (
            "countries with fewer than 100 sales in november",
            "country_name",
            "units",
            False,
            "“销量”fewer than 100（原文「fewer than 100 sales」）",
        ),
        (
            "skus with at least 5 units last month",
            "qm_sku",
            "units",
            True,
            "“销量”at least 5（原文「at least 5 units」）",
        ),
        (
            "skus with over 2k sales last month",
            "qm_sku",
            "units",
            True,
            "“销量”over 2k（原文「over 2k sales」）",
        ),
        (
            "asins with over 1000 revenue last week",
            "asin",
            "sales_amount",
            True,
            "“销售额”over 1000（原文「over 1000 revenue」）",
        ),
        # the figure before its bound keeps the word it names
        ("asins with sales over 1000 last week", "asin", "sales_amount", True, "“销售额”over 1000"),
        # a zero that ends the phrase
        ("asins with sales 0 last week", "asin", "sales_amount", False, "为0（原文「sales 0」）"),
        ("skus with units of 0 in november", "qm_sku", "units", False, "为0（原文「units of 0」）"),
    ],
)
def test_an_english_bound_keeps_the_rows_that_meet_it(
    tmp_path, question, rows, bound, order, written
):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert [item["field"] for item in query["dimensions"]] == [rows]
    assert query["orderBy"] == [{"field": bound, "desc": order}]
    assert written in told(contract), told(contract)


@pytest.mark.parametrize(
    ("question", "units"),
    [
        ("asins with more than 10 sales last week", True),
        ("asins with more than 1k sales last week", True),
        # a rank of sales counts nothing
        ("top 10 sales asins last week", False),
    ],
)
def test_sales_counted_are_told_as_units(tmp_path, question, units):
    text = told(plan_today("example", question, tmp_path))
    assert ("按卖出的件数（销量）理解，不是销售额" in text) == units


@pytest.mark.parametrize(
    "question",
    [
        # a 0 that another digit or a decimal goes on from is no zero
        "asins with sales 0.5 last week",
        "asins with sales 05 last week",
    ],
)
def test_a_number_that_goes_on_is_no_zero(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"


@pytest.mark.parametrize(
    ("question", "metric", "counted"),
    [
        ("how many days did B0E5678901 sell fewer than 10 units last month", "units", True),
        ("days with sales over 20000 in november", "sales_amount", False),
    ],
)
def test_english_days_that_meet_a_bound_are_a_row_a_day(tmp_path, question, metric, counted):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert [item["field"] for item in query["dimensions"]] == ["biz_date"]
    assert [item["field"] for item in query["metrics"]] == [metric]
    # under a bound on units, a day with no row sold nothing and counts
    assert ("没有行的日子" in told(contract)) == counted


def window_days(query):
    first, last = (date.fromisoformat(day) for day in window(query))
    return (last - first).days + 1


@pytest.mark.parametrize(
    ("question", "days", "bound"),
    [
        # over 30 days is the span of the figure, never a bound of 30 on it
        ("skus with sales over 30 days", 30, None),
        ("skus with units over the last 30 days", 30, None),
        ("sales over 2 weeks by country", 14, None),
        ("asins with no sales over 30 days", 30, "为0（原文「no sales」）"),
        (
            "skus with more than 100 sales over 30 days",
            30,
            "more than 100（原文「more than 100 sales」）",
        ),
        # a bound by a number of things stays one
        ("asins with sales over 30 last week", 7, "“销售额”over 30"),
    ],
)
def test_a_span_of_days_in_english_is_the_window(tmp_path, question, days, bound):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert window_days(query) == days
    text = told(contract)
    if bound is None:
        assert "满足条件的行" not in text, text
    else:
        assert bound in text, text
