"""Stock asked as a whole (总库存, 库存总量) where the account keeps several stock levels is asked
about, naming the levels and the sum that plans; never answered by one level alone."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day


@pytest.mark.parametrize(
    ("question", "word"),
    [
        ("在途占总库存比例最高的asin", "总库存"),
        ("总库存最多的asin", "总库存"),
        ("现在库存总量多少", "库存总量"),
        ("各asin的全部库存", "全部库存"),
        ("total inventory by asin", "total inventory"),
    ],
)
def test_stock_as_a_whole_asks_which_levels_it_adds_up(tmp_path, question, word):
    contract = plan_today("example", question, tmp_path)
    view = contract["model_view"]
    assert contract["status"] == "clarify_required"
    assert "query_template" not in contract["execution_ref"]
    (asked,) = [text for text in view["clarification_messages_zh"] if f"「{word}」" in text]
    assert "可售库存、在途库存、预留库存" in asked and "可售+在途+预留" in asked
    # the time is no open point: a stock level with no day reads the latest snapshot
    assert "time_scope_confirmation" not in view["clarification_reason_codes"]


@pytest.mark.parametrize(
    ("question", "metrics"),
    [
        ("可售+在途+预留最多的asin", ["sellable_qty", "inbound_qty", "reserved_qty"]),
        ("库存最多的asin", ["sellable_qty"]),
        ("在途库存最多的asin", ["inbound_qty"]),
        # one level's total over the asins, not the levels added up
        ("现在在途库存合计多少", ["inbound_qty"]),
    ],
)
def test_levels_named_or_the_stock_word_alone_still_plan(tmp_path, question, metrics):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "planned", contract["model_view"]["clarification_reason_codes"]
    template = contract["execution_ref"]["query_template"]
    assert [metric["field"] for metric in template["metrics"]] == metrics
