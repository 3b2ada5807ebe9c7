"""Which of the members named comes first (美国和日本谁第一, 哪个排第一): each member is a row,
ordered by the figure from high to low, as 哪个最高 is; a 第一 that starts a period, or with no
members to rank, still asks. On the example account, whose business day is Wednesday 30 December
2026."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asks, dimensions, planned


@pytest.mark.parametrize(
    ("question", "field", "metric"),
    [
        ("美国和日本上月销售额谁第一", "country_name", "sales_amount"),
        ("九部和二部上周销量谁排第一", "dept_name", "units"),
        ("美国和日本上个月哪个销量第一", "country_name", "units"),
        ("九部和二部上周谁的销售额排名第一", "dept_name", "sales_amount"),
        ("美国和日本上月销售额哪个是第一名", "country_name", "sales_amount"),
    ],
)
def test_the_members_are_ranked_among_themselves(tmp_path, question, field, metric):
    template = planned(plan_today("example", question, tmp_path))
    assert dimensions(template) == [field]
    assert [(item["field"], item["desc"]) for item in template["orderBy"]] == [(metric, True)]


@pytest.mark.parametrize(
    ("question", "why"),
    [
        ("美国和日本上月谁第一周卖得多", "时间"),
        ("上月谁第一", "排名"),
    ],
)
def test_a_first_that_ranks_no_members_still_asks(tmp_path, question, why):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert why in asks(contract)
