"""Which of the members named comes first (美国和日本谁第一, 哪个排第一): each member is a row,
ordered by the figure from high to low, none cut, and the answer takes the first; a 第一 that
starts a period, or with no members to rank, still asks. On the example account, whose business
day is Wednesday 30 December 2026."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asks, dimensions, planned, told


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
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert dimensions(template) == [field]
    assert [(item["field"], item["desc"]) for item in template["orderBy"]] == [(metric, True)]
    # the note says each member's row comes back: no limit cuts the second away
    assert template.get("limit") is None
    assert "各自的行并排序" in told(contract) and "所问的是排在最前的一行" in told(contract)


def test_the_first_few_of_the_members_are_read_off_all_their_rows(tmp_path):
    contract = plan_today("example", "加拿大、日本和美国上个月销售额排名前两位", tmp_path)
    template = planned(contract)
    assert dimensions(template) == ["country_name"] and template.get("limit") is None
    assert "所问的是排在前 2 的行" in told(contract)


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


@pytest.mark.parametrize(
    ("question", "field", "metric", "desc"),
    [
        # which of them, by a superlative or a comparative: none is cut away by a limit of one
        ("上月B0C1234567和B0C2345678哪个销量最高", "asin", "units", True),
        ("B0C1234567跟B0D3456789上周哪个卖得多", "asin", "units", True),
        ("九部和二部上个月谁卖得好", "dept_name", "units", True),
        ("上个月美国和日本哪个国家销售额更高", "country_name", "sales_amount", True),
        ("加拿大、日本、美国上周哪个国家销量最低", "country_name", "units", False),
        ("上个月美国跟日本哪个站卖得最多", "country_name", "units", True),
    ],
)
def test_which_of_the_members_keeps_each_row_and_names_the_one_that_answers(
    tmp_path, question, field, metric, desc
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert dimensions(template) == [field]
    assert [(item["field"], item["desc"]) for item in template["orderBy"]] == [(metric, desc)]
    assert template.get("limit") is None
    assert "各自的行并排序" in told(contract) and "所问的是排在最前的一行" in told(contract)


def test_a_rank_of_every_member_named_picks_no_row(tmp_path):
    contract = plan_today("example", "九部和二部上月销量排名", tmp_path)
    assert planned(contract).get("limit") is None
    assert "各自的行并排序" in told(contract) and "所问的是排在" not in told(contract)


@pytest.mark.parametrize(
    ("question", "limit"),
    [
        # set against a member of their own (加拿大), not ranked among themselves: Canada's row
        # leads the rows and answers nothing
        ("上个月美国和日本哪个国家销量比加拿大高", None),
        # a place among those named: the rows down to it, and the place's own note says which
        ("上个月美国、日本、加拿大哪个国家销量第二高", 2),
        ("上个月九部、二部、一部销量排名第2的是哪个", 2),
        ("上个月九部、二部、一部三个部门销量排名第2的是哪个部门", 2),
    ],
)
def test_no_first_row_is_named_where_the_question_asks_another(tmp_path, question, limit):
    contract = plan_today("example", question, tmp_path)
    assert planned(contract).get("limit") == limit
    assert "所问的是排在" not in told(contract)
    if limit:
        assert f"回答只能取第 {limit} 行" in told(contract)


def test_rows_that_no_order_sorts_are_never_called_sorted(tmp_path):
    # 哪边…高 is no rank that the order reads: each member's row comes back unsorted
    contract = plan_today("example", "上个月日本跟加拿大哪边销售额高", tmp_path)
    template = planned(contract)
    assert dimensions(template) == ["country_name"] and template.get("orderBy") is None
    assert "并排序" not in told(contract) and "排在最前的一行" not in told(contract)
