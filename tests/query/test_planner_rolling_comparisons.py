"""A span counted back from today (最近一个月, 近三个月, 过去两周) compared with the period
before it (前一个月, 之前, 前期, 环比) is set against as many days, right before it: a month
counted back from the day before would hold another number of days, and the two sums would not
compare. The answer is told how the two were read, and a stock level on each side is its last
day's."""

import datetime

import pytest

from kelvra.query.services.planner import time_scope
from support import read_plans
from support.accounts import TODAY, plan, today  # noqa: F401


def windows(contract):
    assert contract["status"] == "planned", contract["model_view"]["clarification_messages_zh"]
    query = contract["execution_ref"]["query_template"]
    return read_plans.window(query), read_plans.compared(query)


def told(contract):
    return " ".join(contract["answer_contract"]["required_disclosures_zh"])


def length(first, last):
    return (datetime.date.fromisoformat(last) - datetime.date.fromisoformat(first)).days + 1


MID_MONTH = datetime.date(2026, 12, 20)


@pytest.mark.parametrize(
    ("day", "question", "window", "compared"),
    [
        (
            TODAY,
            "近一个月B0D3456789销售额 跟前一个月比",
            ("2026-12-01", "2026-12-30"),
            ("2026-11-01", "2026-11-30"),
        ),
        (
            MID_MONTH,
            "过去一个月销量和之前一个月比",
            ("2026-11-21", "2026-12-20"),
            ("2026-10-22", "2026-11-20"),
        ),
        (
            TODAY,
            "近三个月销售额比前三个月多多少",
            ("2026-10-01", "2026-12-30"),
            ("2026-07-02", "2026-09-30"),
        ),
        (
            MID_MONTH,
            "近一个月九部销量环比",
            ("2026-11-21", "2026-12-20"),
            ("2026-10-22", "2026-11-20"),
        ),
        (TODAY, "最近两周销量和前期比", ("2026-12-17", "2026-12-30"), ("2026-12-03", "2026-12-16")),
        (TODAY, "近一周销售额较上期", ("2026-12-24", "2026-12-30"), ("2026-12-17", "2026-12-23")),
    ],
)
def test_a_span_to_today_is_compared_with_as_many_days_right_before(
    tmp_path, monkeypatch, day, question, window, compared
):
    monkeypatch.setattr(time_scope.clock, "_today", lambda: day)
    contract = plan("example", question, tmp_path, day)
    assert windows(contract) == (window, compared)
    assert length(*window) == length(*compared)
    text = told(contract)
    assert f"{window[0]} 至 {window[1]} 这 {length(*window)} 天读取" in text
    assert f"{compared[0]} 至 {compared[1]}：两段天数相同、首尾相接" in text


@pytest.mark.parametrize(
    ("question", "compared"),
    [
        # calendar periods keep their own length
        ("上个月销量和前一个月比", ("2026-10-01", "2026-10-31")),
        ("本月销量环比", ("2026-11-01", "2026-11-30")),
    ],
)
def test_calendar_periods_compare_as_calendar_periods(tmp_path, question, compared):
    contract = plan("example", question, tmp_path, TODAY)
    assert windows(contract)[1] == compared
    assert "两段天数相同" not in told(contract)


def test_stock_levels_compared_are_each_periods_last_day(tmp_path):
    contract = plan("example", "最近一个月九部可售库存比前一个月", tmp_path, TODAY)
    assert windows(contract) == (("2026-12-01", "2026-12-30"), ("2026-11-01", "2026-11-30"))
    text = told(contract)
    assert "取的是昨天 2026-12-29 的库存" in text
    assert "比较的是 2026-12-29 与 2026-11-30 两天的库存" in text
    # the stock note tells today, and no note speaks of an incomplete sum
    assert "本期最后一天不完整" not in text
