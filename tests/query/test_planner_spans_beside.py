"""Periods set beside each other that the planner used to ask about: a same-period word with no
period of its own (销量比上周同期呢), two spans far apart of unequal length (今年国庆假期比去年国庆
假期), a part of a month compared past its figure (上旬销量比中旬) and a sum asked right after a
period asked again (上周销量 上上周一共多少). On the example account, on Wednesday 2026-12-30."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import compared, planned, told, window


def plan(question, tmp_path):
    contract = plan_today("example", question, tmp_path)
    return contract, planned(contract)


@pytest.mark.parametrize(
    ("question", "days", "other"),
    [
        ("销量比上周同期呢", ("2026-12-28", "2026-12-30"), ("2026-12-21", "2026-12-23")),
        ("销量和上周同期比", ("2026-12-28", "2026-12-30"), ("2026-12-21", "2026-12-23")),
        ("比上上周同期销售额怎么样", ("2026-12-28", "2026-12-30"), ("2026-12-14", "2026-12-16")),
        ("销售额比上月同期多吗", ("2026-12-01", "2026-12-30"), ("2026-11-01", "2026-11-30")),
        ("比上季度同期销量如何", ("2026-10-01", "2026-12-30"), ("2026-07-01", "2026-09-30")),
    ],
)
def test_a_same_period_with_no_period_of_its_own_is_the_running_one_against_it(
    tmp_path, question, days, other
):
    contract, template = plan(question, tmp_path)
    assert (window(template), compared(template)) == (days, other)
    # today is the window's last day, whose rows may not be there yet
    assert "本期截至今天 2026-12-30，今天尚未结束" in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        "销量比本周同期呢",  # the running week against itself
        "上周同期销量多少",  # no comparison: which days of last week is not said
        "销量比去年同期呢",  # this year so far, this month or today: not said
        "去年同期的销售额",
        "两年前同期的销售额",
        "上月同期的销售额",
        # members set side by side in those days, not the period compared
        "上周同期日本和美国销量对比",
        "上月同期各国家销量对比",
    ],
)
def test_a_same_period_that_names_no_comparison_is_asked_with_its_reason(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    asked = " ".join(contract["model_view"]["clarification_messages_zh"])
    assert "没有写出是与哪段时间" in asked and "未能完整识别" not in asked


@pytest.mark.parametrize(
    ("question", "days", "other", "lengths"),
    [
        (
            "今年国庆假期比去年国庆假期多卖了多少",
            ("2026-10-01", "2026-10-07"),
            ("2025-10-01", "2025-10-08"),
            ("共7天", "共8天"),
        ),
        (
            "今年春节假期和去年春节假期比销量",
            ("2026-02-15", "2026-02-23"),
            ("2025-01-28", "2025-02-04"),
            ("共9天", "共8天"),
        ),
        (
            "2026年11月1日到11月3日和2025年11月1日到11月5日比销售额",
            ("2026-11-01", "2026-11-03"),
            ("2025-11-01", "2025-11-05"),
            ("共 3 天", "共 5 天"),
        ),
    ],
)
def test_spans_far_apart_of_unequal_length_are_totalled_side_by_side(
    tmp_path, question, days, other, lengths
):
    contract, template = plan(question, tmp_path)
    assert (window(template), compared(template)) == (days, other)
    assert template["dimensions"] == []
    notes = told(contract)
    assert "两期天数不同" in notes and "折算成日均" in notes
    assert all(length in notes for length in lengths)


@pytest.mark.parametrize(
    ("question", "days", "other"),
    [
        ("上个月上旬销量比中旬多多少", ("2026-11-01", "2026-11-10"), ("2026-11-11", "2026-11-20")),
        ("上个月上旬GMV比中旬高吗", ("2026-11-01", "2026-11-10"), ("2026-11-11", "2026-11-20")),
        ("上个月上旬销售量比中旬", ("2026-11-01", "2026-11-10"), ("2026-11-11", "2026-11-20")),
        (
            "11月上半月销量比下半月多多少",
            ("2026-11-01", "2026-11-15"),
            ("2026-11-16", "2026-11-30"),
        ),
        (
            "11月上半月的销售额跟下半月比",
            ("2026-11-01", "2026-11-15"),
            ("2026-11-16", "2026-11-30"),
        ),
    ],
)
def test_a_part_compared_past_its_figure_is_a_part_of_the_same_month(
    tmp_path, question, days, other
):
    _, template = plan(question, tmp_path)
    assert (window(template), compared(template)) == (days, other)


@pytest.mark.parametrize(
    ("question", "days", "other"),
    [
        ("上周销量 上上周一共多少", ("2026-12-21", "2026-12-27"), ("2026-12-14", "2026-12-20")),
        ("上周销量 上上周 一共多少", ("2026-12-21", "2026-12-27"), ("2026-12-14", "2026-12-20")),
        (
            "上个月销售额 上上个月一共多少",
            ("2026-11-01", "2026-11-30"),
            ("2026-10-01", "2026-10-31"),
        ),
    ],
)
def test_a_sum_asked_after_a_period_asked_again_gives_each_and_the_sum(
    tmp_path, question, days, other
):
    contract, template = plan(question, tmp_path)
    assert (window(template), compared(template)) == (days, other)
    assert "另给出两期相加的合计" in told(contract)


@pytest.mark.parametrize(
    ("question", "days", "other", "note"),
    [
        # a stock level is each period's last day, not a total over its days
        (
            "今年国庆假期比去年国庆假期可售库存多多少",
            ("2026-10-01", "2026-10-07"),
            ("2025-10-01", "2025-10-08"),
            "库存是每日快照",
        ),
        # a mean or a day picked is read off rows by day of both holidays, each named
        (
            "今年春节假期和去年春节假期比日均销量",
            ("2025-01-28", "2026-02-23"),
            None,
            "（2025-01-28 至 2025-02-04，8 天）",
        ),
        (
            "今年国庆假期和去年国庆假期比，哪天销量最高",
            ("2025-10-01", "2026-10-07"),
            None,
            "哪个时段的哪一天",
        ),
    ],
)
def test_spans_far_apart_whose_totals_are_not_asked_are_not_told_as_totals(
    tmp_path, question, days, other, note
):
    contract, template = plan(question, tmp_path)
    assert (window(template), compared(template)) == (days, other)
    notes = told(contract)
    assert note in notes and "两期天数不同" not in notes
