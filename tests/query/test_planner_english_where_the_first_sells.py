"""An English rank of one field followed by in which of another (which asin sold the most last
month and in which country) asks where the first row by its total sells, as the Chinese 销量最高的
ASIN在哪个国家 does: every pair comes back, and no limit of one keeps the best pair instead."""

import pytest

from support.accounts import plan_today, today  # noqa: F401
from support.read_plans import planned, rows_shape, told

STEPS = "查询模板不能先给ASIN排名再看它的国家"


@pytest.mark.parametrize(
    ("question", "figure", "desc"),
    [
        ("which asin sold the most last month and in which country", "units", True),
        ("which asin had the lowest sales last month, and in which country", "sales_amount", False),
    ],
)
def test_which_first_row_and_in_which_field_runs_every_pair(tmp_path, question, figure, desc):
    contract = plan_today("example", question, tmp_path)
    dims, _, order, limit, _ = rows_shape(planned(contract))
    assert dims == ["asin", "country_name"] and order == [(figure, desc)] and limit is None
    assert STEPS in told(contract)


def test_which_first_row_alone_keeps_one_row(tmp_path):
    contract = plan_today("example", "which asin sold the most last month", tmp_path)
    assert rows_shape(planned(contract))[3] == 1
    assert STEPS not in told(contract)
