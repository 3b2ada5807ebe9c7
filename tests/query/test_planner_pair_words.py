"""The pairs of two fields' rows named as such (哪个国家和哪个ASIN组合销量最高): the rows by both
fields, ordered, the first row the answer; goods sold as a set (组合装) stay a name that no field
reads. On the example account."""

import pytest

from support.accounts import plan_at as plan
from support.read_plans import asked, planned, rows_shape

__all__ = ["plan"]  # a fixture: pytest finds it here through the import


@pytest.mark.parametrize(
    ("question", "fields", "figure"),
    [
        ("上月哪个国家和哪个ASIN组合销量最高", ["country_name", "asin"], "units"),
        ("上月哪个国家和ASIN的搭配销量最高", ["country_name", "asin"], "units"),
        ("上月国家和渠道，哪个组合卖得最好", ["country_name", "channel_name"], "units"),
        ("上月哪个部门和国家组合起来销售额最高", ["dept_name", "country_name"], "sales_amount"),
    ],
)
def test_the_best_pair_of_two_fields_plans_its_first_row(plan, question, fields, figure):
    dimensions, metrics, order, limit, _ = rows_shape(planned(plan(question)))
    assert (sorted(dimensions), metrics, order, limit) == (
        sorted(fields),
        [figure],
        [(figure, True)],
        1,
    )


@pytest.mark.parametrize(
    ("question", "unread"),
    [
        ("上月国家和ASIN组合装的销量最高", "组合装"),
        ("上月组合装的销量", "组合装"),
        # a pair of no fields says nothing of which rows rank
        ("上月哪个组合销量最高", "维度"),
    ],
)
def test_a_pair_word_that_names_goods_or_no_fields_still_asks(plan, question, unread):
    assert unread in asked(plan(question))
