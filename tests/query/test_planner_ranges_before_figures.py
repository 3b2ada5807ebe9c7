"""A range of a figure written before the figure (从0到100销量的ASIN): the rows between, both ends
told, as a range after the figure plans. Days and months after 从 stay a time. On the example
account."""

import pytest

from support.accounts import plan_at as plan
from support.read_plans import dimensions, planned, told

__all__ = ["plan"]  # a fixture: pytest finds it here through the import


@pytest.mark.parametrize(
    ("question", "field", "said"),
    [
        ("上月从0到100销量的ASIN", "asin", "“销量”从0到100（原文「从0到100销量」），含两端的数值"),
        ("上月从100到500的销量的SKU", "qm_sku", "“销量”从100到500（原文「从100到500的销量」）"),
        ("上月从一千到五千销售额的国家", "country_name", "“销售额”从一千到五千"),
        ("上月从1千到5千的销售额的部门有哪些", "dept_name", "“销售额”从1千到5千"),
        # the same range after its figure
        ("上月销量从0到100的ASIN", "asin", "“销量”从0到100，含两端的数值"),
        ("上月销量0到100之间的SKU", "qm_sku", "“销量”0到100之间，含两端的数值"),
    ],
)
def test_a_range_before_or_after_its_figure_keeps_the_rows_between(plan, question, field, said):
    contract = plan(question)
    assert dimensions(planned(contract)) == [field]
    assert said in told(contract)
    assert "不得把全部行当作满足条件的结果汇报" in told(contract)
