"""A rank on a change or a swing within one period (上个月哪个渠道销量变化最大) has no change to
rank in its rows by day: it asks for the two periods, as the same rank with no time does, and is
never cut to the day with the highest figure. A change over the period with no rank keeps its rows
by day, and a rank of the change between two periods runs."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day


def asks(contract):
    assert contract["status"] == "clarify_required", contract["execution_ref"]
    return contract["model_view"]["clarification_messages_zh"]


@pytest.mark.parametrize(
    ("question", "word", "period"),
    [
        ("上个月哪个渠道销量变化最大", "变化", "上个月"),
        ("上周哪个国家销售额波动最大", "波动", "上周"),
        # siblings: another change word, the other end, another field
        ("上个月哪个部门销售额变动最大", "变动", "上个月"),
        ("上周哪个渠道销量变化最小", "变化", "上周"),
        ("上个月销量波动最大的国家是哪个", "波动", "上个月"),
    ],
)
def test_a_ranked_change_within_one_period_asks_for_both_periods(tmp_path, question, word, period):
    contract = plan_today("example", question, tmp_path)
    [ask] = asks(contract)
    assert f"两个时段之间的变化（{word}）" in ask, ask
    assert f"只写了一个时段「{period}」" in ask and "请确认本期和对比期" in ask, ask
    assert contract["execution_ref"].get("query_template") is None


@pytest.mark.parametrize("question", ["哪个渠道销量变化最大", "销售额波动最大的国家是哪个"])
def test_with_no_time_the_ask_is_the_default_windows(tmp_path, question):
    [ask] = asks(plan_today("example", question, tmp_path))
    assert "但没有写明时间：请确认本期和对比期" in ask, ask


@pytest.mark.parametrize(
    ("question", "rows", "compared"),
    [
        # a trend over the month, rows by day
        ("上个月各渠道销量变化", ["biz_date", "channel_name"], False),
        ("上周各国家销售额波动", ["biz_date", "country_name"], False),
        # a rank of the change between two named periods
        ("上个月比前一个月哪个渠道涨得最多", ["channel_name"], True),
        ("上周和上上周比哪个国家销售额变化最大", ["country_name"], True),
    ],
)
def test_a_change_unranked_or_between_two_periods_runs(tmp_path, question, rows, compared):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "planned", contract["model_view"]["clarification_messages_zh"]
    query = contract["execution_ref"]["query_template"]
    assert [item["field"] for item in query["dimensions"]] == rows
    assert (query.get("dataComparison") is not None) == compared
    assert query.get("limit") is None
