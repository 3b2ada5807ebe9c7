"""A period named right after a comparison word is the base: 同比去年11月 compares this November
with last year's, 和上月相比 this month with the last. Named before the word, the period is the one
asked about. Where the word names another base than the period (同比上月), the user is asked; and
an empty base is said to be empty."""

import pytest

from support.period_plans import accounts, plan, planned_or_asked
from support.read_plans import compared, window

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import


def periods_of(contract):
    template = contract["execution_ref"]["query_template"]
    return window(template), compared(template) or (None, None)


NOVEMBERS = (("2026-11-01", "2026-11-30"), ("2025-11-01", "2025-11-30"))

# Each wording beside a sibling: the window asked about, and the period it is compared with.
BASES = [
    ("同比去年11月 九部的销售额", NOVEMBERS),
    ("销量同比2025年10月", (("2026-10-01", "2026-10-31"), ("2025-10-01", "2025-10-31"))),
    ("跟去年11月比的销售额", NOVEMBERS),
    ("与去年11月相比，美国的销量", NOVEMBERS),
    ("和上月相比 销量", (("2026-12-01", "2026-12-30"), ("2026-11-01", "2026-11-30"))),
    ("环比上周 各渠道销售额", (("2026-12-28", "2026-12-30"), ("2026-12-21", "2026-12-23"))),
    ("较上周 销量", (("2026-12-28", "2026-12-30"), ("2026-12-21", "2026-12-23"))),
    ("units vs last month", (("2026-12-01", "2026-12-30"), ("2026-11-01", "2026-11-30"))),
    ("同比去年 各部门销售额", (("2026-01-01", "2026-12-30"), ("2025-01-01", "2025-12-30"))),
]


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(("question", "periods"), BASES)
def test_a_period_after_a_comparison_word_is_the_base(
    accounts, tmp_path, account, question, periods
):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), False)
    assert periods_of(contract) == periods
    time_line = contract["model_view"]["time_scope_zh"]
    assert "为对比期" in time_line and periods[1][0] in time_line


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "periods"),
    [
        ("去年11月同比 销售额", (NOVEMBERS[1], ("2024-11-01", "2024-11-30"))),
        ("去年11月的同比销量", (NOVEMBERS[1], ("2024-11-01", "2024-11-30"))),
        ("上月环比 销售额", (("2026-11-01", "2026-11-30"), ("2026-10-01", "2026-10-31"))),
    ],
)
def test_a_period_before_its_comparison_word_is_the_one_asked(
    accounts, tmp_path, account, question, periods
):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), False)
    assert periods_of(contract) == periods


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize("question", ["各部门销售额百分比 上月", "各国家销量百分比 上月"])
def test_a_word_ending_in_bi_that_compares_nothing_leaves_the_period_asked(
    accounts, tmp_path, account, question
):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), False)
    assert periods_of(contract) == (("2026-11-01", "2026-11-30"), (None, None))


@pytest.mark.parametrize(
    "question", ["B0C1234567 vs B0D3456789上月销量", "QM10023 vs QM10024 上月销售额"]
)
def test_vs_between_two_codes_sets_the_codes_against_each_other_not_the_period(
    accounts, tmp_path, question
):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), False)
    assert periods_of(contract) == (("2026-11-01", "2026-11-30"), (None, None))


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "quoted"),
    [
        ("同比上月 销售额", "「同比上月」"),  # this month's year-earlier days are no last month
        ("环比去年11月的销量", "「环比去年11月」"),
    ],
)
def test_a_base_the_comparison_word_does_not_fit_asks(
    accounts, tmp_path, account, question, quoted
):
    view = planned_or_asked(plan(accounts, tmp_path, account, question), True)["model_view"]
    assert view["clarification_reason_codes"] == ["time_scope_confirmation"]
    assert quoted in view["time_scope_zh"] and "须确认" in view["time_scope_zh"]


@pytest.mark.parametrize("question", ["同比去年11月 销售额", "去年11月同比 销量"])
def test_a_compared_period_says_what_an_empty_figure_means(accounts, tmp_path, question):
    """The example account's rows start in September 2026: its November of 2025 has none."""
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), False)
    _, (start, end) = periods_of(contract)
    told = contract["answer_contract"]["required_disclosures_zh"]
    (empty,) = [text for text in told if "的数值为空" in text and f"{start} 至 {end}" in text]
    assert "没有数据" in empty and "不得把空值当作 0" in empty


def test_a_level_against_last_week_reads_the_two_weeks_day_by_day(accounts, tmp_path):
    """A week is no single day: the level of each day of this week and of last week's same days."""
    contract = planned_or_asked(plan(accounts, tmp_path, "example", "可售库存和上周比"), False)
    template = contract["execution_ref"]["query_template"]
    assert [d["field"] for d in template["dimensions"]] == ["biz_date"]
    assert template.get("dataComparison") is None
    (told,) = [
        text
        for text in contract["answer_contract"]["required_disclosures_zh"]
        if "库存不能相加" in text
    ]
    assert "2026-12-28 至 2026-12-30" in told and "2026-12-21 至 2026-12-23" in told
