"""A stock level read by the figures of a day written after the question (按昨天的数, 以上周五的数
为准): that day's snapshot, planned as the day, with nothing left unread."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asked, planned, rows_shape, window


@pytest.mark.parametrize(
    ("question", "field", "metric", "day"),
    [
        ("在途库存超过30的ASIN，按前天的数", "asin", "inbound_qty", "2026-12-28"),
        ("可售库存不到200的SKU 按12月20日的数据", "qm_sku", "sellable_qty", "2026-12-20"),
        ("各国可售库存多少，以上周五的数为准", "country_name", "sellable_qty", "2026-12-25"),
    ],
)
def test_the_day_named_for_the_figures_is_the_snapshot_read(tmp_path, question, field, metric, day):
    template = planned(plan_today("example", question, tmp_path))
    dimensions, metrics, _, _, _ = rows_shape(template)
    assert (dimensions, metrics, window(template)) == ([field], [metric], (day, day))


@pytest.mark.parametrize(
    "question",
    [
        "可售库存低于100的ASIN，按老办法的数",
        # a breakdown framed as the day is no day
        "可售库存低于100的SKU，按国家的数为准",
    ],
)
def test_words_that_name_no_day_before_the_figures_still_ask(tmp_path, question):
    assert asked(plan_today("example", question, tmp_path))
