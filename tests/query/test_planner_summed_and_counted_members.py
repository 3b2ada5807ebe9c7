"""Members added up in words of their own (相加, 求和, 合在一起), pieces and money asked together
of a field's rows (每个国家多少件多少钱), and 部分 after a name, which is "some of" and never a
department ending in 部: each plans what it asks, with nothing left to ask about. A department typed
with 布 that the account has no department of is asked about in the words the user typed.
Planned on the example account, today pinned to 2026-12-30."""

import pytest

from support.period_plans import accounts, plan, planned_or_asked
from support.read_plans import asked, told

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import


def filtered(contract, field):
    template = contract["execution_ref"]["query_template"]
    return [item for item in template.get("filters", []) if item.get("field") == field]


@pytest.mark.parametrize(
    "question",
    [
        "美国和日本上周销量相加",
        "加拿大跟日本上个月销售额求和",
        "美国和加拿大上月销量合在一起是多少",
        "九部和销售一部上周销售额合起来",
        "日本、美国上周的销量总和",
        "sales of japan and canada last week added up",
        "美国和加拿大上周销量加一块",
        "美国+日本上周销售额",
    ],
)
def test_members_added_up_give_one_summed_row(accounts, tmp_path, question):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    assert contract["execution_ref"]["query_template"]["dimensions"] == []
    assert "合计" in told(contract) and "没有要求相加" not in told(contract)


@pytest.mark.parametrize(
    "question",
    ["B0C1234567+B0C2345678上个月的销量", "QM10023 + QM10024上周销售额"],
)
def test_codes_joined_by_a_plus_give_one_summed_row(accounts, tmp_path, question):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    assert contract["execution_ref"]["query_template"]["dimensions"] == []
    assert "的结果是合计" in told(contract) and "没有要求相加" not in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        "美国和日本上周销量",
        # the plus joins two figures, not the members
        "日本和加拿大现在的在途+可售",
        # each member's change is asked, not their sum's
        "美国和日本各自的销量和上月比",
    ],
)
def test_members_listed_with_no_word_of_summing_still_come_apart(accounts, tmp_path, question):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    fields = [item["field"] for item in contract["execution_ref"]["query_template"]["dimensions"]]
    assert fields == ["country_name"]


@pytest.mark.parametrize(
    "question",
    [
        "日本和加拿大加起来的销量和上月比",
        "美国+日本的销售额比上个月涨了多少",
        "销售一部和九部上月销量合计，跟前月对比",
        "美国和加拿大上月销量一共多少，比前月多还是少",
    ],
)
def test_a_sum_set_against_another_period_is_one_row_in_each(accounts, tmp_path, question):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    template = contract["execution_ref"]["query_template"]
    assert template["dimensions"] == [] and template.get("dataComparison")
    assert "的结果是合计" in told(contract)
    assert "各成员放在一起比较" not in told(contract)


def test_a_share_of_members_joined_by_a_plus_is_their_sums(accounts, tmp_path):
    contract = planned_or_asked(
        plan(accounts, tmp_path, "example", "上个月销售一部+九部的销量占比"), asked=False
    )
    assert "合计占全部的比例" in told(contract)
    assert "各自占全部的比例" not in told(contract)


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        ("上个月每个国家多少件多少钱", "country_name"),
        ("上周各部门多少钱多少件", "dept_name"),
        ("上个月各站点多少件、多少钱", "country_name"),
    ],
)
def test_pieces_and_money_of_each_row_are_both_sold_figures(accounts, tmp_path, question, rows):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    template = contract["execution_ref"]["query_template"]
    assert [item["field"] for item in template["dimensions"]] == [rows]
    assert sorted(item["field"] for item in template["metrics"]) == ["sales_amount", "units"]


@pytest.mark.parametrize(
    ("question", "country"),
    [("上个月美国部分渠道的销量", "美国"), ("上周日本部分ASIN的销售额", "日本")],
)
def test_some_of_a_named_member_is_no_department(accounts, tmp_path, question, country):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    assert filtered(contract, "dept_name") == []
    assert [item["value"] for item in filtered(contract, "country_name")] == [country]
    assert "没有指明是哪些" in told(contract)


@pytest.mark.parametrize(("typed", "read"), [("三布", "三部"), ("十布", "十部")])
def test_a_department_slip_that_names_none_is_asked_as_typed(accounts, tmp_path, typed, read):
    contract = planned_or_asked(
        plan(accounts, tmp_path, "example", f"上个月{typed}的销售额"), asked=True
    )
    text = asked(contract)
    assert f"“{typed}”（按“{read}”理解）" in text
    assert "“销售一部”、“销售二部”、“九部”" in text


def test_a_department_slip_that_names_one_still_plans_on_it(accounts, tmp_path):
    contract = planned_or_asked(
        plan(accounts, tmp_path, "example", "上个月一布的销量"), asked=False
    )
    assert [item["value"] for item in filtered(contract, "dept_name")] == ["销售一部"]
