"""Two members set against each other with no figure named (日本比加拿大强吗): planned on the
amount sold, and the answer told that no figure was named, as a bare 比 between periods is. On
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
    assert "未写明指标，按销售额比较" in told(contract)
