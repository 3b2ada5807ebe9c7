"""A year word, then a member or a few other words, then a month, quarter or day of no year of its
own: that part of that year, with the reading told. A list, a comparison, a range or a part left out
between them keeps its own reading. Planned on the example account, today pinned to 2026-12-30."""

import json

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import compared, planned, window


@pytest.mark.parametrize(
    ("question", "days", "member"),
    [
        ("今年美国的12月销量", ("2026-12-01", "2026-12-30"), "美国"),
        ("去年九部的11月销售额", ("2025-11-01", "2025-11-30"), "九部"),
        ("2025年日本的第四季度销量", ("2025-10-01", "2025-12-31"), "日本"),
        ("今年加拿大6月的销售额", ("2026-06-01", "2026-06-30"), "加拿大"),
        # members listed between them
        ("今年美国和日本的11月销量", ("2026-11-01", "2026-11-30"), "日本"),
    ],
)
def test_a_year_before_a_member_and_a_month_is_that_month_of_that_year(
    tmp_path, question, days, member
):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert window(query) == days and compared(query) is None
    assert any(member in json.dumps(f, ensure_ascii=False) for f in query["filters"])
    assert "按" + days[0][:4] + "年的这一时段读取" in json.dumps(contract, ensure_ascii=False)


@pytest.mark.parametrize(
    "question",
    ["今年销量最高的是12月吗", "今年除了12月的销量", "今年销量比12月多吗", "今年销量和12月比"],
)
def test_a_year_and_a_month_set_apart_by_other_words_are_not_joined(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert "年的这一时段读取" not in json.dumps(contract, ensure_ascii=False)
