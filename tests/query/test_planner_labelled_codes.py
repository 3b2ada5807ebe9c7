"""A code after its field word ends where a figure or a time is written right onto it: the code is
the member, and the words after it are read as the figure and the period they name. A code that
the account does not hold still asks, naming the code alone."""

import pytest

from support.accounts import plan_today as plan
from support.accounts import today  # noqa: F401

RUN, ASK = "planned", "clarify_required"


def filtered(contract, field):
    filters = contract["execution_ref"]["query_template"]["filters"]
    return [f["value"] for f in filters if f["field"] == field]


@pytest.mark.parametrize(
    ("question", "field", "code", "metric"),
    [
        ("上月sku QM10023销量", "qm_sku", "QM10023", "销量"),
        ("SKU:QM10024销售额上个月", "qm_sku", "QM10024", "销售额"),
        ("sku QM20031上周卖了多少件", "qm_sku", "QM20031", "销量"),
        ("asin B0C1234567销售额 上月", "asin", "B0C1234567", "销售额"),
        ("ASIN是B0C1234567可售库存", "asin", "B0C1234567", "可售库存"),
    ],
)
def test_a_figure_or_a_time_written_onto_a_code_is_no_part_of_it(
    tmp_path, question, field, code, metric
):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == RUN, contract["model_view"].get("clarification_messages_zh")
    values = filtered(contract, field)
    assert values and code in str(values[0]), contract["execution_ref"]["query_template"]
    assert metric in str(contract["model_view"]), contract["model_view"]


def test_a_code_the_account_lacks_still_asks_by_the_code_alone(tmp_path):
    contract = plan("example", "上月sku QM99999销量", tmp_path)
    assert contract["status"] == ASK
    asked = "".join(contract["model_view"]["clarification_messages_zh"])
    assert "QM99999" in asked and "QM99999销量" not in asked
