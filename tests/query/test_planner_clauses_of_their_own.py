"""A filter or an exclusion said in a clause of its own (单看日本的话, 光看九部, 去掉九部上周…)
plans with the period and the figure after it, and a question of where most of a figure comes
from (大部分来自哪个渠道) plans the rows by that field with the share of the first one."""

import pytest

from support.accounts import plan_today as plan
from support.accounts import today  # noqa: F401
from support.read_plans import told

LONE = "前面没有可以接着的问题"


def template(contract):
    return contract["execution_ref"]["query_template"]


def kept(contract):
    """The values of each filter other than the days."""
    return {
        f["field"]: f["value"] for f in template(contract)["filters"] if f["field"] != "biz_date"
    }


def asked(contract):
    return contract["model_view"].get("clarification_messages_zh", [])


# question, the filter it keeps, the days it runs
NARROWED = [
    ("单看加拿大的话上周卖了多少件", {"country_name": "加拿大"}, "2026-12-21"),
    ("要是只算美国的话，上个月销售额多少", {"country_name": "美国"}, "2026-11-01"),
    ("光看销售二部上周销量", {"dept_name": "销售二部"}, "2026-12-21"),
    ("仅看日本上个月的销售额", {"country_name": "日本"}, "2026-11-01"),
    ("上周销量，单看九部", {"dept_name": "九部"}, "2026-12-21"),
    # left out before its period: the period and the figure after it are the question's own
    ("去掉九部上周销售额", {"dept_name": ["销售一部", "销售二部"]}, "2026-12-21"),
    ("不算日本上个月卖了多少件", {"country_name": ["美国", "加拿大"]}, "2026-11-01"),
    ("除了美国其他国家上周销售额", {"country_name": ["加拿大", "日本"]}, "2026-12-21"),
    ("除开加拿大，上月销量", {"country_name": ["美国", "日本"]}, "2026-11-01"),
    # a period refused with the value, where the question goes on to name its own
    ("不要日本上个月的，只看本月销量", {"country_name": ["美国", "加拿大"]}, "2026-12-01"),
    ("不算九部上周的，看本周的销售额", {"dept_name": ["销售一部", "销售二部"]}, "2026-12-28"),
]


@pytest.mark.parametrize(("question", "filters", "start"), NARROWED)
def test_a_narrowing_in_a_clause_of_its_own_plans_with_what_follows(
    tmp_path, question, filters, start
):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned", asked(contract)
    assert kept(contract) == filters
    days = [f["value"] for f in template(contract)["filters"] if f["field"] == "biz_date"]
    assert days[0] == start
    assert not template(contract).get("dataComparison")


@pytest.mark.parametrize("question", ["单看日本", "光看九部的"])
def test_a_narrowing_alone_asks_that_nothing_came_before(tmp_path, question):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert LONE in asked(contract)[0]


@pytest.mark.parametrize(
    ("question", "field"),
    [
        ("上月销量的大部分来自哪个渠道", "channel_name"),
        ("上个月销售额主要来自哪个部门", "dept_name"),
        ("今年销量大多来自哪个国家", "country_name"),
    ],
)
def test_where_most_of_a_figure_comes_from_is_the_first_row_and_its_share(
    tmp_path, question, field
):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned", asked(contract)
    query = template(contract)
    assert [d["field"] for d in query["dimensions"]] == [field]
    assert query["orderBy"][0]["desc"] is True and query["limit"] is None
    notes = told(contract)
    assert "用户要求的是占比" in notes and "排在第一的一行及其占比" in notes


def test_where_most_of_a_figure_comes_from_among_several_rows_asks_no_single_row(tmp_path):
    notes = told(plan("example", "上月销售额大部分来自哪几个ASIN", tmp_path))
    assert "不得只取第一行作答" in notes
    assert "问哪几个、哪些时，给出排在最前的几行" in notes and "占比相加未过半时" in notes


def test_where_most_comes_from_said_of_a_member_is_not_a_share_asked(tmp_path):
    # a statement of where it comes from asks no rank: the words are read as they stand
    contract = plan("example", "上月销量主要来自美国吗", tmp_path)
    assert "排在第一的一行及其占比" not in told(contract)
