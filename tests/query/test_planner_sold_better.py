"""A period said to sell better or worse than another (日本上个月卖得比上上个月好吗): the two
periods' units answer it, and the answer is told that 好 is more units sold and 差 fewer. On the
example account."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asks, compared, planned, rows_shape, told, window

NOVEMBER, OCTOBER = ("2026-11-01", "2026-11-30"), ("2026-10-01", "2026-10-31")


@pytest.mark.parametrize(
    ("question", "way", "more", "kept", "other"),
    [
        ("日本上个月卖得比上上个月好吗", "好", "更多", {"country_name": "日本"}, OCTOBER),
        ("九部上个月卖得比上上个月差吗", "差", "更少", {"dept_name": "九部"}, OCTOBER),
        ("上个月卖的比去年同期好不好", "好", "更多", {}, ("2025-11-01", "2025-11-30")),
        ("上个月卖得比上上个月差不差", "差", "更少", {}, OCTOBER),
    ],
)
def test_selling_better_than_another_period_is_more_units(
    tmp_path, question, way, more, kept, other
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert (window(template), compared(template)) == (NOVEMBER, other)
    fields, figures, _, _, filters = rows_shape(template)
    assert (fields, figures, filters) == ([], ["units"], kept)
    assert f"原文的「{way}」按销量的多少判断：销量{more}即卖得{way}" in told(contract)


def test_selling_rather_well_with_no_period_set_against_still_asks(tmp_path):
    # 比较好 is a judgement, not 比 setting one period against another
    contract = plan_today("example", "上个月卖得比较好的ASIN", tmp_path)
    assert contract["status"] == "clarify_required"
    assert "按销量的多少判断" not in asks(contract)
