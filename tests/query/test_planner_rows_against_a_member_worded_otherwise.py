"""Rows of a field set against one of its own members in other words than 比X高: a verb of
more or less before the member (高于, 超过, 少于), the comparison denied (不比, 不超过, 没比),
卖得 or 多卖 with no figure, the member first (加拿大比哪些国家高), a refusal of the member
compared with (除了美国，哪些国家比美国多), and a multiple asked of each row. Planned on the
example account, today pinned to 2026-12-30."""

import pytest

from support.period_plans import accounts, plan, planned_or_asked
from support.read_plans import asks, compared, dimensions, planned, rows_shape, told, window

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import

LAST_MONTH = ("2026-11-01", "2026-11-30")


@pytest.mark.parametrize(
    ("question", "field", "figure", "desc", "member", "wanted"),
    [
        # a verb of more or less right before the member
        (
            "上个月哪些国家的销售额高于加拿大",
            "country_name",
            "sales_amount",
            True,
            "加拿大",
            "高于",
        ),
        ("上个月销量超过销售一部的部门有哪些", "dept_name", "units", True, "销售一部", "高于"),
        ("上个月哪些部门销量高过销售二部", "dept_name", "units", True, "销售二部", "高于"),
        ("上个月销售额低于九部的部门", "dept_name", "sales_amount", False, "九部", "低于"),
        ("上个月销量少于日本的国家", "country_name", "units", False, "日本", "低于"),
        ("上个月销售额高出日本的国家", "country_name", "sales_amount", True, "日本", "高于"),
        ("上个月哪个部门的销量少过九部", "dept_name", "units", False, "九部", "低于"),
        ("上个月哪个国家的销售额超过了美国", "country_name", "sales_amount", True, "美国", "高于"),
        # 卖得 and 多卖 name no figure: the units sold
        ("上个月卖得比日本多的国家", "country_name", "units", True, "日本", "高于"),
        ("上个月哪些部门卖的比九部少", "dept_name", "units", False, "九部", "低于"),
        ("上个月哪些国家比加拿大少卖了多少", "country_name", "units", False, "加拿大", "低于"),
        ("上个月哪些部门卖得没有九部多", "dept_name", "units", False, "九部", "低于"),
        # the member first: the rows it stands above are those below it
        (
            "上个月加拿大的销售额比哪些国家高",
            "country_name",
            "sales_amount",
            False,
            "加拿大",
            "低于",
        ),
        ("上个月九部比哪几个部门卖得少", "dept_name", "units", True, "九部", "高于"),
    ],
)
def test_rows_against_a_member_in_other_words_run_every_row(
    accounts, tmp_path, question, field, figure, desc, member, wanted
):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    template = contract["execution_ref"]["query_template"]
    # the window holds though the comparison word stands beside it, and the member is no filter
    assert window(template) == LAST_MONTH
    assert rows_shape(template) == ([field], [figure], [(figure, desc)], None, {})
    notes = told(contract)
    assert f"须先找到“{member}”所在的行" in notes
    assert f"“{'销量' if figure == 'units' else '销售额'}”{wanted}“{member}”" in notes


@pytest.mark.parametrize(
    ("question", "figure", "desc", "denied", "kept"),
    [
        ("上个月销售额不比加拿大低的国家", "sales_amount", True, "不低于", "高于或等于"),
        ("上个月销量不超过九部的部门", "units", False, "不高于", "低于或等于"),
        ("上个月哪些部门销量没比九部多", "units", False, "不高于", "低于或等于"),
        ("上个月销售额不低于日本的国家", "sales_amount", True, "不低于", "高于或等于"),
    ],
)
def test_a_denied_comparison_keeps_the_other_side_and_the_equals(
    accounts, tmp_path, question, figure, desc, denied, kept
):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    assert rows_shape(contract["execution_ref"]["query_template"])[2] == [(figure, desc)]
    notes = told(contract)
    assert denied in notes and kept in notes and "与它相等的也算" in notes


@pytest.mark.parametrize(
    ("question", "member"),
    [
        ("上个月除了美国以外，哪些国家的销量比美国多", "美国"),
        ("除开九部，上个月哪些部门销售额比九部低", "九部"),
    ],
)
def test_leaving_out_the_member_compared_with_changes_no_row(accounts, tmp_path, question, member):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    template = contract["execution_ref"]["query_template"]
    assert rows_shape(template)[4] == {}
    notes = told(contract)
    assert f"“{member}”正是用来比较的" in notes and f"须先找到“{member}”所在的行" in notes


@pytest.mark.parametrize(
    ("question", "member"),
    [
        ("上个月哪些国家的销量比美国高几倍", "美国"),
        ("上个月哪个部门销售额比九部多多少倍", "九部"),
        ("上个月哪些国家比美国多卖了几倍", "美国"),
    ],
)
def test_a_multiple_of_the_member_is_told_for_each_row(accounts, tmp_path, question, member):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    notes = told(contract)
    assert f"每行都须给出它是“{member}”的几倍" in notes and "该倍数减一" in notes


@pytest.mark.parametrize(
    ("question", "member"),
    [
        ("上个月销量低于加拿大的国家，各低多少", "加拿大"),
        ("上个月哪些部门比九部卖得多，多了多少", "九部"),
        ("上个月日本的销售额比哪个国家多多少", "日本"),
    ],
)
def test_a_gap_to_the_member_asked_apart_is_told_for_each_row(accounts, tmp_path, question, member):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    assert f"每行都须给出它与“{member}”之差" in told(contract)


def test_a_written_share_of_a_gap_sold_between_two_members_gets_both_rows(accounts, tmp_path):
    contract = planned_or_asked(
        plan(accounts, tmp_path, "example", "上个月销售一部比九部多卖了一倍没有"), asked=False
    )
    template = contract["execution_ref"]["query_template"]
    assert rows_shape(template)[1] == ["units"]
    assert sorted(rows_shape(template)[4]["dept_name"]) == ["九部", "销售一部"]
    notes = told(contract)
    assert "「多卖」按销量比较" in notes and "明确回答是或不是" in notes


@pytest.mark.parametrize(
    "question",
    [
        # a multiple of the member, or its mean, is another bound
        "上个月销量高于日本两倍的国家",
        "上个月销量低于美国平均水平的国家",
        # two figures against it, which one order cannot answer
        "上个月销量和销售额都高于日本的国家",
        # the first rows asked would cut the member's row away
        "上个月销量超过日本的前两个国家",
        # the member left out is compared with, but the rows are of another field
        "除了日本，上个月比日本卖得多的ASIN",
        # a figure the account lacks
        "上个月哪些国家的毛利高于日本",
        # a bound written as a number stays a bound, and 至少卖了 sets nothing against a member
        "上个月至少卖了3件的国家",
        # 卖得没那么好 judges, and names no member to set the rows against
        "上个月卖得没那么好的国家",
    ],
)
def test_what_the_rows_against_a_member_cannot_answer_still_asks_or_bounds(
    accounts, tmp_path, question
):
    contract = plan(accounts, tmp_path, "example", question)
    assert "用户要求的是与一个成员相比" not in told(contract)
    if "至少" not in question:  # the bound plans its rows
        planned_or_asked(contract, asked=True)


@pytest.mark.parametrize(
    ("question", "member"),
    [
        ("上个月比上上个月，哪些国家卖得比日本多", "日本"),
        ("本周哪些部门销量低于九部，对比上周", "九部"),
        ("哪些国家上个月卖得比日本上上个月多", "日本"),
        ("本周哪些部门卖得比上周的九部多", "九部"),
    ],
)
def test_rows_against_a_member_beside_two_periods_ask(accounts, tmp_path, question, member):
    # one template of two periods would keep the member's row alone
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=True)
    message = asks(contract)
    assert "原文既比较两个时期" in message and f"与“{member}”相比" in message


@pytest.mark.parametrize(
    ("question", "field", "filters"),
    [
        ("日本上个月比上上个月卖得多吗", None, {"country_name": "日本"}),
        ("哪些国家上个月比上上个月卖得多", "country_name", {}),
        ("九部上个月卖得比上上个月少吗", None, {"dept_name": "九部"}),
    ],
)
def test_two_periods_sold_more_or_less_keep_both_periods(
    accounts, tmp_path, question, field, filters
):
    template = planned(plan(accounts, tmp_path, "example", question))
    assert window(template) == LAST_MONTH
    assert compared(template) == ("2026-10-01", "2026-10-31")
    assert dimensions(template) == ([field] if field else [])
    assert rows_shape(template)[1] == ["units"] and rows_shape(template)[4] == filters


@pytest.mark.parametrize(
    ("question", "written"),
    [
        # no one above the member, or the members that sold nothing
        ("上个月没有销量比日本高的国家吗", "没有销量比日本高"),
        ("上个月没有销售额超过九部的部门吗", "没有销售额超过九部"),
        # whether none sold more, or the rows that did not
        ("上个月没比日本卖得多的国家吗", "没比日本卖得多"),
    ],
)
def test_whether_none_is_past_the_member_asks(accounts, tmp_path, question, written):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=True)
    assert f"原文「{written}」可指" in asks(contract)


def test_a_figure_denied_after_it_is_no_figure_at_nothing(accounts, tmp_path):
    # 销量没有超过 denies the comparison, and says nothing of members that sold nothing
    question = "上个月哪些国家的销量没有超过日本"
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=True)
    assert "为 0" not in asks(contract) and "没有" in asks(contract)


@pytest.mark.parametrize(
    ("question", "desc", "kept"),
    [
        ("上个月有没有销量超过日本的国家", True, "高于"),
        ("上个月没比日本卖得多的国家", False, "低于或等于"),
        ("上个月国家里没比日本卖得多的有哪些", False, "低于或等于"),
    ],
)
def test_rows_past_the_member_asked_of_or_denied_still_run(
    accounts, tmp_path, question, desc, kept
):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    assert rows_shape(contract["execution_ref"]["query_template"])[2] == [("units", desc)]
    assert kept in told(contract) and "须先找到“日本”" in told(contract)


@pytest.mark.parametrize(
    ("question", "member"),
    [
        # the member first: it is the higher, and its figure is divided by each row's
        ("上个月日本的销量比哪些国家高几倍", "日本"),
        ("上个月九部比哪些部门多卖了几倍", "九部"),
        # the rows below it
        ("上个月哪些国家的销量比加拿大低几倍", "加拿大"),
    ],
)
def test_a_multiple_over_rows_below_the_member_divides_the_member(
    accounts, tmp_path, question, member
):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    notes = told(contract)
    assert f"每行都须给出“{member}”是它的几倍（“{member}”的“销量”除以该行的“销量”）" in notes
    assert f"每行都须给出它是“{member}”的几倍" not in notes
