"""A follow-up that narrows the question before it: one member of the whole (上周销量多少，其中
日本多少), another figure of a member (九部上月销量 二部金额多少), or another member in another
period (美国上周销量 日本上上周呢). The rows of every member answer the question and the member's
row the follow-up; each period stands beside the other."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import compared, planned, rows_shape, told, window


@pytest.mark.parametrize(
    ("question", "field", "figures", "first"),
    [
        # one member of the whole, with 其中
        ("本月卖了多少件 其中加拿大多少", "country_name", ["units"], "问的是全部国家的合计"),
        ("上周销售额是多少，其中销售一部是多少", "dept_name", ["sales_amount"], "合计"),
        # another figure of the member
        ("上周销量 日本销售额呢", "country_name", ["units", "sales_amount"], "合计"),
        ("本月销售额多少 一部销量多少", "dept_name", ["sales_amount", "units"], "合计"),
        # after each member's row, one member's other figure
        ("上周各国家的销量 加拿大金额多少", "country_name", ["units", "sales_amount"], "每个国家"),
        # led by 那, the figure after 的
        ("本月销量 那一部的销售额是多少", "dept_name", ["units", "sales_amount"], "合计"),
        (
            "上周各国家销售额 那其中加拿大的销量呢",
            "country_name",
            ["sales_amount", "units"],
            "每个国家",
        ),
        # members listed together in the follow-up, the first question's figure kept
        ("本月销量多少 一部和九部的金额呢", "dept_name", ["units", "sales_amount"], "合计"),
        ("上周卖了多少件，其中日本、加拿大多少", "country_name", ["units"], "合计"),
        (
            "本月销售额 美国和加拿大的销量各是多少",
            "country_name",
            ["sales_amount", "units"],
            "合计",
        ),
        ("上周卖了几件 其中一部、二部分别多少", "dept_name", ["units"], "合计"),
        ("本月销量多少 日本加拿大呢", "country_name", ["units"], "合计"),
    ],
)
def test_a_member_narrowed_from_the_whole_is_one_of_its_rows(
    tmp_path, question, field, figures, first
):
    contract = plan_today("example", question, tmp_path)
    dimensions, metrics, _, limit, filters = rows_shape(planned(contract))
    assert (dimensions, filters, limit) == ([field], {}, None)
    assert sorted(metrics) == sorted(figures)
    assert first in told(contract) and "后一问取" in told(contract)


@pytest.mark.parametrize(
    "question", ["上周销量 九部和二部的比例呢", "本月销售额多少 美国和加拿大的比重呢"]
)
def test_members_listed_for_their_share_after_the_whole_are_read_as_shares(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[4] == {}
    notes = told(contract)
    assert "各自占全部的比例" in notes and "后一句追问了" not in notes, notes
    assert len(contract["model_view"]["component_filter_disclosures_zh"]) == 1


@pytest.mark.parametrize(
    ("question", "by_date"),
    [
        ("本周每天销售额多少 加拿大呢", True),
        ("上个月每天卖了几件 日本和美国呢", True),
        ("二部本月每天的销售额 其中日本多少", True),
        ("本周销售额多少 加拿大呢", False),
    ],
)
def test_the_whole_asked_by_day_is_each_days_rows_added(tmp_path, question, by_date):
    """Rows by day and member: the first question's figure of a day adds up that day's rows."""
    notes = told(plan_today("example", question, tmp_path))
    assert ("前一问须把同一日期的各行相加作答" in notes) is by_date, notes
    assert ("前一问须以所有行的合计作答" in notes) is not by_date, notes


def test_another_figure_of_another_member_gets_a_row_each(tmp_path):
    contract = plan_today("example", "加拿大上周销量多少 日本销售额多少", tmp_path)
    dimensions, metrics, _, _, filters = rows_shape(planned(contract))
    assert dimensions == ["country_name"] and sorted(filters["country_name"]) == ["加拿大", "日本"]
    assert sorted(metrics) == ["sales_amount", "units"]
    assert "后一句追问了“日本销售额多少”" in told(contract)


@pytest.mark.parametrize(
    ("question", "field", "days", "other"),
    [
        (
            "美国站上周销量多少 加拿大上上周呢",
            "country_name",
            ("2026-12-21", "2026-12-27"),
            ("2026-12-14", "2026-12-20"),
        ),
        (
            "一部上个月销售额 那九部上上个月呢",
            "dept_name",
            ("2026-11-01", "2026-11-30"),
            ("2026-10-01", "2026-10-31"),
        ),
    ],
)
def test_another_member_in_another_period_stands_beside_the_first(
    tmp_path, question, field, days, other
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert rows_shape(template)[0] == [field]
    assert (window(template), compared(template)) == (days, other)
    assert "后一句追问了" in told(contract)


@pytest.mark.parametrize(
    ("question", "now", "then"),
    [
        ("日本上个月卖了多少件 美国上上个月的呢", "日本", "美国"),
        ("九部本月销售额多少 那一部上月呢", "九部", "一部"),
        # closed by 多少 rather than 呢
        ("加拿大上周卖了多少件 美国上上周是多少", "加拿大", "美国"),
        ("一部上月销售额多少 二部上上月有多少", "一部", "二部"),
    ],
)
def test_each_member_is_read_in_the_period_said_beside_it(tmp_path, question, now, then):
    notes = told(plan_today("example", question, tmp_path))
    assert f"原文让“{now}”配本期" in notes and f"“{then}”配对比期" in notes
    assert f"“{now}”只读本期的数值，“{then}”只读对比期的数值" in notes


def test_members_in_one_period_are_paired_with_none(tmp_path):
    assert "配对比期" not in told(plan_today("example", "加拿大上周销量多少 日本呢", tmp_path))


@pytest.mark.parametrize(
    "question",
    [
        # the question sets the first member's two periods side by side itself: the follow-up's
        # period is not the one compared, and the first member asked for both
        "日本上周销量跟上上周比 美国上周呢",
        "九部上个月和上上个月的销售额 一部上个月呢",
    ],
)
def test_a_member_in_a_period_of_the_question_is_paired_with_none(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert compared(planned(contract))
    assert "配对比期" not in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        # a shop's whole, then a country that narrows its channels
        "远川本月销量多少 其中美国多少",
        # a rank of every row, then a member: neither one row nor every row answers both
        "上周销量最高的国家 其中日本多少",
        "本月卖得最好的部门 九部和二部呢",
    ],
)
def test_a_narrowing_that_the_rows_cannot_answer_asks(tmp_path, question):
    assert plan_today("example", question, tmp_path)["status"] == "clarify_required"
