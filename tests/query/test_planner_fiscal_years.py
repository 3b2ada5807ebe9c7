"""A fiscal year on an account that sets none: its months are not known, so the plan asks, and
the ask says why and names the calendar year that can be given in its place. A calendar year
written as a year (本年度) still plans."""

import pytest

from support.accounts import plan_at as plan
from support.read_plans import asked, planned, window

__all__ = ["plan"]  # a fixture: pytest finds it here through the import


@pytest.mark.parametrize(
    ("question", "year"),
    [
        ("本财年销售额", "2026 年（2026-01-01 至今天 2026-12-30）"),
        ("这个财年日本卖了多少", "2026 年（2026-01-01 至今天 2026-12-30）"),
        ("上个财年的销量", "2025 年（2025-01-01 至 2025-12-31）"),
        ("去年财年各部门销售额", "2025 年（2025-01-01 至 2025-12-31）"),
        ("2024财年销量", "2024 年（2024-01-01 至 2024-12-31）"),
        ("25财年各国家销量", "2025 年（2025-01-01 至 2025-12-31）"),
        ("上上个财年的销售额", "2024 年（2024-01-01 至 2024-12-31）"),
        ("本财政年度的销售额", "2026 年（2026-01-01 至今天 2026-12-30）"),
    ],
)
def test_a_fiscal_year_asks_saying_none_is_set_and_naming_the_calendar_year(plan, question, year):
    text = asked(plan(question))
    assert "当前账号没有设置财年" in text and f"可改按自然年查询：{year}" in text


def test_a_fiscal_year_still_to_come_has_no_calendar_year_to_give(plan):
    text = asked(plan("下个财年的销售额"))
    assert "当前账号没有设置财年" in text and "2027 年还没有到" in text


@pytest.mark.parametrize("question", ["本年度销售额", "今年的销量"])
def test_a_calendar_year_still_plans(plan, question):
    assert window(planned(plan(question))) == ("2026-01-01", "2026-12-30")
