"""Members set against each other in a way that no gap between their rows answers: one member as a
multiple or a part of another (九部是二部的几倍), and the sum of some members against another
(美国和日本加起来比加拿大多多少). Each plans a row per member and tells how the answer works the
rows out; the plain gap between members keeps its own note. Planned on the example account, today
pinned to 2026-12-30."""

import pytest

from support.period_plans import accounts, plan, planned_or_asked
from support.read_plans import compared, told, window

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import

GAP_NOTE = "须以行间之差说明谁高谁低"


def dimensions(contract):
    return [item["field"] for item in contract["execution_ref"]["query_template"]["dimensions"]]


@pytest.mark.parametrize(
    ("question", "field", "divisor"),
    [
        ("上个月九部销量是二部的几倍", "dept", "「二部」的数值给出比值"),
        ("上周美国的销售额是日本的百分之几", "country", "「日本」的数值给出比值"),
        ("上个月加拿大销量相当于美国的几成", "country", "「美国」的数值给出比值"),
        ("上周九部的销售额是销售一部的多少倍", "dept", "「销售一部」的数值给出比值"),
    ],
)
def test_one_member_over_another_is_told_as_a_ratio(accounts, tmp_path, question, field, divisor):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    notes = told(contract)
    assert any(field in name for name in dimensions(contract))
    assert divisor in notes and "不得以两者之差" in notes
    # 百分之几 is no gap divided by the second member here
    assert GAP_NOTE not in notes


@pytest.mark.parametrize(
    ("question", "other"),
    [
        ("上个月美国和日本加起来比加拿大多多少", "加拿大"),
        ("上个月九部和二部合计比销售一部少多少", "销售一部"),
        ("上周日本和加拿大加在一起比美国高多少", "美国"),
        ("上周九部加上二部比销售一部多多少", "销售一部"),
        ("上个月美国+日本比加拿大少多少", "加拿大"),
        ("上个月美国和日本的销量之和比加拿大多多少", "加拿大"),
        ("上个月美国和日本销量总和比加拿大少多少", "加拿大"),
    ],
)
def test_members_summed_against_another_add_the_first_ones(accounts, tmp_path, question, other):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    notes = told(contract)
    assert dimensions(contract), "each member keeps a row of its own"
    assert f"以合计减去「{other}」的数值" in notes and f"不得把「{other}」计入合计" in notes
    assert GAP_NOTE not in notes


@pytest.mark.parametrize(
    ("question", "summed"),
    [
        ("上个月美国比日本和加拿大加起来多多少", "日本和加拿大"),
        ("上周九部比一部二部合计高多少", "一部二部"),
    ],
)
def test_a_member_against_the_sum_of_those_after_bi(accounts, tmp_path, question, summed):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    notes = told(contract)
    assert f"「比」字之后列出的成员（{summed}）相加" in notes and "减去合计" in notes, notes
    assert GAP_NOTE not in notes


@pytest.mark.parametrize(
    "question",
    ["上个月美国比日本多多少", "上周九部销量比二部高百分之几", "上个月美国和日本加起来卖了多少"],
)
def test_plain_gaps_and_sums_keep_their_own_readings(accounts, tmp_path, question):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    assert "比值" not in told(contract) and "以合计减去" not in told(contract)


@pytest.mark.parametrize(
    "question", ["本月美国和日本的销量是上个月的几倍", "本月美国和日本加起来比上个月多多少"]
)
def test_members_set_against_a_period_tell_no_member_after_it(accounts, tmp_path, question):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    notes = told(contract)
    assert compared(contract["execution_ref"]["query_template"]) == ("2026-11-01", "2026-11-30")
    assert "「上个月」的数值" not in notes and "一个成员是另一个成员" not in notes, notes


def test_a_figure_or_the_whole_after_shi_is_no_member_and_no_gap(accounts, tmp_path):
    # the ratio of two figures keeps its own note
    contract = planned_or_asked(
        plan(accounts, tmp_path, "example", "上个月美国和日本的销售额是销量的几倍"), asked=False
    )
    assert "两个指标之比" in told(contract) and "「销量」的数值" not in told(contract)
    assert GAP_NOTE not in told(contract)
    # a part of the whole is no ratio of the members named: it asks what 百分之几 means
    contract = plan(accounts, tmp_path, "example", "上个月九部和二部的销量是全部的百分之几")
    assert contract["status"] == "clarify_required"
    assert "百分之几" in str(contract["model_view"]["clarification_messages_zh"])


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("美国和日本相比上周销量", ("2026-12-21", "2026-12-27")),
        ("九部和二部对比上个月销售额", ("2026-11-01", "2026-11-30")),
        ("美国和日本，相比上周销量", ("2026-12-21", "2026-12-27")),
    ],
)
def test_two_members_before_a_comparison_word_are_compared_in_the_period_after(
    accounts, tmp_path, question, days
):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    query = contract["execution_ref"]["query_template"]
    assert window(query) == days and compared(query) is None
    assert dimensions(contract) and "把各成员放在一起比较" in told(contract)


def test_two_members_and_a_change_against_the_period_keep_both_periods(accounts, tmp_path):
    contract = planned_or_asked(
        plan(accounts, tmp_path, "example", "美国和日本相比上周销量涨了多少"), asked=False
    )
    assert compared(contract["execution_ref"]["query_template"]) is not None
