"""Rows by month, quarter or year with no time written: the last 30 days hold one month or two, so
the plan takes a run of several such periods up to today, told, rather than the 30 days; where
each period is set against the one before (环比), or the figure is one period's (月销量), the ask
offers that run."""

import datetime
import re

import pytest

from support.accounts import plan, plan_today, today  # noqa: F401  today pins the business day
from support.accounts import plan_at as plan_on

__all__ = ["plan_on"]  # a fixture: pytest finds it here through the import


def asks(contract):
    assert contract["status"] == "clarify_required", contract["execution_ref"]
    return contract["model_view"]["clarification_messages_zh"]


NEW_YEAR = datetime.date(2027, 1, 1)
SPRING = datetime.date(2026, 5, 20)


@pytest.mark.parametrize(
    ("question", "day", "since", "days"),
    [
        ("按月看一下销售额", None, "2026年1月至今", ("2026-01-01", "2026-12-30")),
        ("九部每月卖了多少件", NEW_YEAR, "2026年2月至今", ("2026-02-01", "2027-01-01")),
        ("每个季度的销量", None, "2026年1月至今", ("2026-01-01", "2026-12-30")),
        ("分季度看销售额", NEW_YEAR, "2026年4月至今", ("2026-04-01", "2027-01-01")),
        ("每个季度卖了几件", SPRING, "2025年7月至今", ("2025-07-01", "2026-05-20")),
        ("各年销售额分别多少", None, "2024年至今", ("2024-01-01", "2026-12-30")),
        # a year and a day, not two years, on the first day of one
        ("按半年看销量", NEW_YEAR, "2026年至今", ("2026-01-01", "2027-01-01")),
        ("九部按月的销售额趋势", None, "2026年1月至今", ("2026-01-01", "2026-12-30")),
    ],
)
def test_rows_by_month_with_no_time_take_several_months(plan_on, question, day, since, days):
    contract = plan_on(question, day) if day else plan_on(question)
    assert contract["status"] == "planned", contract["model_view"]["clarification_messages_zh"]
    window = contract["execution_ref"]["time_scope"]
    assert (window["start"], window["end"], window["is_default"]) == (*days, False)
    told = " ".join(contract["answer_contract"]["required_disclosures_zh"])
    assert "没有写明时间，默认的近30天容不下几" in told
    assert f"本次按{since}（{days[0]} 至 {days[1]}）" in told and "还没有过完" in told


@pytest.mark.parametrize(
    ("question", "day", "offered"),
    [
        ("各月销量环比", None, "如2026年1月至今，即 2026-01-01 至 2026-12-30"),
        ("每个季度的销售额环比", NEW_YEAR, "如2026年4月至今，即 2026-04-01 至 2027-01-01"),
        # the figure of one month or year (月销量, 年销量) may be the latest one's, not each one's
        ("月销量最高的ASIN", SPRING, "如2025年6月至今，即 2025-06-01 至 2026-05-20"),
        ("各渠道年销售额", None, "如2024年至今，即 2024-01-01 至 2026-12-30"),
    ],
)
def test_each_period_against_the_one_before_offers_several(plan_on, question, day, offered):
    [ask] = asks(plan_on(question, day) if day else plan_on(question))
    assert "没有写明时间，默认的近30天容不下" in ask and offered in ask, ask


@pytest.mark.parametrize(
    ("question", "day"),
    [("逐月的销量", NEW_YEAR), ("每个季度的销售额", SPRING), ("每年卖了多少件", NEW_YEAR)],
)
def test_the_window_taken_is_read_back_as_its_days(plan_on, tmp_path, question, day):
    """The user who asks again with the words told gets the same days."""
    contract = plan_on(question, day)  # the business day stays held at `day`
    taken = contract["execution_ref"]["time_scope"]
    words = re.match(r"(\S+至今)（", contract["model_view"]["time_scope_zh"]).group(1)
    (tmp_path / "answered").mkdir()
    answered = plan("example", words + question, tmp_path / "answered", day)
    window = answered["execution_ref"]["time_scope"]
    assert (window["start"], window["end"], window["is_default"]) == (
        taken["start"],
        taken["end"],
        False,
    )


@pytest.mark.parametrize("question", ["每周的销售额", "每天卖了多少件"])
def test_rows_by_week_or_day_still_offer_the_last_30_days(tmp_path, question):
    assert asks(plan_today("example", question, tmp_path)) == [
        "未识别到明确时间范围，需要确认是否使用默认近30天。"
    ]
