"""How long the stock lasts (撑不到14天, 够卖30天, days of cover) is the stock over the mean units
sold a day, which no field holds: the ask says so and how to work it out, never that a bound on a
metric cannot apply. A span of days that bounds no figure (skus over 30 days) asks both of its
readings."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day

COVER = "问的是库存按销售速度还能卖多少天（可售天数 = 可售库存 ÷ 日均销量）"
UNREADABLE_BOUND = "请求中按指标数值筛选的条件"
SPAN_HELD = "没有说明是什么超过这段时间"


def messages(contract):
    assert contract["status"] == "clarify_required"
    assert "query_template" not in contract["execution_ref"]
    return " ".join(contract["model_view"]["clarification_messages_zh"])


@pytest.mark.parametrize(
    ("question", "written", "apart"),
    [
        ("按最近7天日均销量算 哪些asin的可售库存撑不到14天", "撑不到14天", True),
        ("按上周的销量 可售库存还能卖多少天", "还能卖多少天", True),
        ("可售库存够卖30天的asin", "够卖30天", False),
        ("哪些sku的可售天数不到30天", "可售天数", False),
        ("asins with less than 14 days of cover", "days of cover", False),
    ],
)
def test_days_the_stock_lasts_ask_how_to_work_them_out(tmp_path, question, written, apart):
    text = messages(plan_today("example", question, tmp_path))
    assert f"原文「{written}」{COVER}" in text, text
    assert UNREADABLE_BOUND not in text
    # the two figures lie in two datasets, which the ask names where the question names both
    assert ("不在同一个数据集中" in text) == apart, text


@pytest.mark.parametrize(
    ("question", "written"),
    [
        ("各asin的库存够卖几天", "够卖几天"),
        ("九部可售库存还能卖多久", "还能卖多久"),
        ("各渠道库存能撑多长时间", "撑多长时间"),
    ],
)
def test_days_the_stock_lasts_with_no_time_offer_the_default_window(tmp_path, question, written):
    text = messages(plan_today("example", question, tmp_path))
    assert f"原文「{written}」{COVER}" in text, text
    # the mean of the days of the default window that are over
    assert "可按默认的近30天中已过完的 2026-12-01 至 2026-12-29 这 29 天算" in text, text


@pytest.mark.parametrize(
    ("question", "written"),
    [
        ("skus over 30 days", "over 30 days"),
        ("asins older than 60 days", "older than 60 days"),
        ("超过30天的sku", "超过30天"),
        ("30天以上的asin", "30天以上"),
    ],
)
def test_a_span_of_days_with_no_figure_asks_both_readings(tmp_path, question, written):
    text = messages(plan_today("example", question, tmp_path))
    assert f"原文「{written}」{SPAN_HELD}" in text, text
    assert "库龄" in text and "请写明要查哪个指标（销售额、销量" in text
    # days are no figure the user asked for
    assert "没有「days」" not in text


@pytest.mark.parametrize(
    "question",
    [
        # a figure named: the days are a window or a bound on it, read as before
        "最近30天销量超过100的sku",
        "上个月在途超过30天的sku有哪些",
    ],
)
def test_days_beside_a_figure_are_no_span_asked_about(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    text = " ".join(contract["model_view"].get("clarification_messages_zh", []))
    assert SPAN_HELD not in text and COVER not in text
