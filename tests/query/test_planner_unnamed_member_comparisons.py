"""Two members set against each other with no figure named (日本比加拿大强吗): planned on the
amount sold, the answer told that no figure was named and that it reads both rows. On
the example account."""

import pytest

from support.accounts import plan_at as plan
from support.read_plans import filtered, planned, rows_shape, told

__all__ = ["plan"]  # a fixture: pytest finds it here through the import


@pytest.mark.parametrize(
    ("question", "field", "members"),
    [
        ("上月日本比加拿大强吗", "country_name", ["加拿大", "日本"]),
        ("上月九部比二部强吗", "dept_name", ["九部", "销售二部"]),
        ("上周美国比日本弱吗", "country_name", ["日本", "美国"]),
    ],
)
def test_members_compared_with_no_figure_plan_on_the_amount_sold(plan, question, field, members):
    contract = plan(question)
    template = planned(contract)
    dimensions, metrics, *_ = rows_shape(template)
    assert (dimensions, metrics) == ([field], ["sales_amount"])
    kept = sorted(value for item in filtered(template, field) for value in item["value"])
    assert kept == members
    text = told(contract)
    # the answer is yes or no, read off both rows: neither row alone answers it
    assert "未写明指标，按销售额比较：回答须比较相比的两方各自的销售额" in text, text
    assert "不得只报其中一方" in text, text


def test_a_gap_asked_between_members_keeps_its_own_note(plan):
    # 强多少 asks how much, which the gap between the two rows answers
    text = told(plan("上月日本比加拿大强多少"))
    assert "未写明指标，按销售额比较；如需按销量比较" in text, text
    assert "不得只报其中一方" not in text, text
