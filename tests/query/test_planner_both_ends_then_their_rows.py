"""Both ends of a rank as the first step (销量最高和最低的SKU), then a step among each one's
rows (在哪个国家卖得最好): every row comes back and the answer is told to take both ends, neither
dropped."""

import pytest

from support.accounts import plan_today, today  # noqa: F401
from support.read_plans import planned, rows_shape, told


@pytest.mark.parametrize(
    ("question", "rows", "ends"),
    [
        ("上周销量最高和最低的sku，在哪个国家卖得最好", "qm_sku", "按合计取最高和最低的公司SKU"),
        ("上周销售额最高与最低的ASIN分别在哪个国家卖得最多", "asin", "按合计取最高与最低的ASIN"),
        ("上个月销量最高和最低的sku在哪个国家卖", "qm_sku", "其中每个公司SKU有行的各个国家"),
        # the field named after each end
        ("上周销量最高的ASIN与最低的ASIN分别在哪个国家卖得最好", "asin", "最低的ASIN"),
        ("上个月销量最高的SKU和最低的SKU在哪个国家卖", "qm_sku", "最低的公司SKU"),
    ],
)
def test_both_ends_then_a_step_inside_each_keep_both(tmp_path, question, rows, ends):
    contract = plan_today("example", question, tmp_path)
    dims, _, _, limit, _ = rows_shape(planned(contract))
    assert dims == [rows, "country_name"] and limit is None
    assert ends in told(contract)


def test_one_end_then_a_step_inside_it_names_that_end_alone(tmp_path):
    contract = plan_today("example", "上周销量最高的sku在哪个国家卖得最好", tmp_path)
    text = told(contract)
    assert "按合计取最高的公司SKU" in text and "最低" not in text
