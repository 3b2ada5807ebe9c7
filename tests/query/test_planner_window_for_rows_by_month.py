"""Rows by month, quarter or year with no time written: the last 30 days hold one month or two, so
the ask offers a window of several such periods rather than the 30 days."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day


def asks(contract):
    assert contract["status"] == "clarify_required", contract["execution_ref"]
    return contract["model_view"]["clarification_messages_zh"]


@pytest.mark.parametrize(
    ("question", "offered"),
    [
        ("按月看一下销售额", "如近12个月，2026-01-01 至 2026-12-30"),
        ("九部每月卖了多少件", "如近12个月，2026-01-01 至 2026-12-30"),
        ("每个季度的销量", "如近四个季度，2026-01-01 至 2026-12-30"),
        ("各年销售额分别多少", "如近三年，2024-01-01 至 2026-12-30"),
    ],
)
def test_rows_by_month_with_no_time_offer_several_months(tmp_path, question, offered):
    [ask] = asks(plan_today("example", question, tmp_path))
    assert "没有写明时间，默认的近30天容不下" in ask and offered in ask, ask


@pytest.mark.parametrize("question", ["每周的销售额", "每天卖了多少件"])
def test_rows_by_week_or_day_still_offer_the_last_30_days(tmp_path, question):
    assert asks(plan_today("example", question, tmp_path)) == [
        "未识别到明确时间范围，需要确认是否使用默认近30天。"
    ]
