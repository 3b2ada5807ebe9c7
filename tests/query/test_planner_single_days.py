"""Days that a question names one by one: weekdays counted back (最近两个礼拜天), a stock level at
a month's start or end (上月初的可售库存), a day with no year that is near this year (12月31号 on
30 December), and a Latin site refused before 站 (JP站以外)."""

from datetime import date

import pytest

from kelvra.query.services.planner import time_scope
from support.accounts import TODAY
from support.accounts import plan_at as plan
from support.read_plans import dimensions, planned, told, window

__all__ = ["plan"]  # a fixture: pytest finds it here through the import


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("最近两个礼拜天销售额", ["2026-12-20", "2026-12-27"]),
        ("最近两个周日各国家的销量", ["2026-12-20", "2026-12-27"]),
        ("近三个星期六卖了多少件", ["2026-12-12", "2026-12-19", "2026-12-26"]),
        ("过去两个周三的销售额", ["2026-12-16", "2026-12-23"]),  # today's Wednesday is not over
    ],
)
def test_weekdays_counted_back_are_single_days_by_day(plan, question, days):
    contract = plan(question)
    template = planned(contract)
    assert window(template) == (days[0], days[-1])
    assert dimensions(template)[0] == "biz_date"
    notes = told(contract)
    assert notes.count("1 天）") == len(days)
    for day in days:
        assert f"（{day} 至 {day}，1 天）" in notes


@pytest.mark.parametrize(
    "question", ["上一个礼拜天销售额", "上一个星期天的销量", "上周日销售额", "上个星期天销售额"]
)
def test_the_last_sunday_is_one_day(plan, question):
    template = planned(plan(question))
    assert window(template) == ("2026-12-27", "2026-12-27")
    assert dimensions(template) == []


def test_weekends_counted_back_keep_both_days(plan):
    contract = plan("最近两个周末销售额")
    assert window(planned(contract)) == ("2026-12-19", "2026-12-27")
    assert "周末（2026-12-19 至 2026-12-20，2 天）" in told(contract)


@pytest.mark.parametrize(
    ("question", "days", "day"),
    [
        ("上月初的可售库存", ("2026-11-01", "2026-11-01"), "2026-11-01"),
        ("上个月月初各asin的在途库存", ("2026-11-01", "2026-11-01"), "2026-11-01"),
        ("本月初的可售库存", ("2026-12-01", "2026-12-01"), "2026-12-01"),
        # the backend reads a window's last day, or the snapshot before it where that day has none
        ("上月底的可售库存", ("2026-11-21", "2026-11-30"), "2026-11-30"),
        ("上个月月末各国家的在途库存", ("2026-11-21", "2026-11-30"), "2026-11-30"),
    ],
)
def test_a_level_at_a_month_edge_is_that_days_snapshot(plan, question, days, day):
    contract = plan(question)
    assert window(planned(contract)) == days
    notes = told(contract)
    assert f"即 {day} 当天的库存水平" in notes
    assert "至 2026-11-10 的最后一天" not in notes


def test_month_edges_compared_are_each_one_day(plan):
    contract = plan("上月初和月底的可售库存")
    template = planned(contract)
    assert window(template) == ("2026-11-01", "2026-11-30")
    assert dimensions(template) == ["biz_date"]
    notes = told(contract)
    assert "（2026-11-01 至 2026-11-01，1 天）" in notes
    assert "（2026-11-30 至 2026-11-30，1 天）" in notes


@pytest.mark.parametrize(
    ("question", "days", "by_day"),
    [
        ("上月初的销售额", ("2026-11-01", "2026-11-10"), False),  # a sum over the ten days
        ("上月初每天的可售库存", ("2026-11-01", "2026-11-10"), True),
    ],
)
def test_a_month_start_stays_ten_days_for_sums_and_days(plan, question, days, by_day):
    contract = plan(question)
    template = planned(contract)
    assert window(template) == days
    assert ("biz_date" in dimensions(template)) is by_day
    assert "月初第一天" not in told(contract)


@pytest.mark.parametrize(
    ("question", "near", "read"),
    [
        ("12月31号各asin销售额排名", "今年的 2026-12-31（明天", "去年的 2025-12-31"),
        ("12月31日的销量", "今年的 2026-12-31（明天", "去年的 2025-12-31"),
        ("12月31号和12月24号比销量", "今年的 2026-12-31（明天", "去年的 2025-12-31"),
        ("1月1号的销售额", "明年的 2027-01-01（后天", "今年的 2026-01-01"),
        ("元旦当天的销售额", "明年的 2027-01-01（后天", "今年的 2026-01-01"),
    ],
)
def test_a_day_near_today_without_its_year_is_asked(plan, question, near, read):
    contract = plan(question)
    assert contract["status"] == "clarify_required"
    assert "query_template" not in contract["execution_ref"]
    message = contract["model_view"]["clarification_messages_zh"][0]
    assert near in message and read in message


@pytest.mark.parametrize(
    ("question", "today", "day"),
    [
        ("12月31号的销售额", date(2026, 12, 20), "2025-12-31"),  # eleven days off: last year's
        ("12月20号的销量", TODAY, "2026-12-20"),
        ("1月8号的销量", TODAY, "2026-01-08"),  # nine days off next year
    ],
)
def test_a_day_far_from_today_runs_on_its_year(plan, question, today, day):
    contract = plan(question, today)
    assert window(planned(contract)) == (day, day)


@pytest.mark.parametrize(
    ("question", "kept"),
    [
        ("上月各国家销售额 JP站以外", ["美国", "加拿大"]),
        ("上月各国家销售额，US站不算", ["加拿大", "日本"]),
        ("上月JP站点除外的销量", ["美国", "加拿大"]),
        ("上月各国家销量 除了JP站", ["美国", "加拿大"]),
    ],
)
def test_a_latin_site_before_zhan_is_refused_whole(plan, question, kept):
    template = planned(plan(question))
    countries = [f["value"] for f in template["filters"] if f["field"] == "country_name"]
    assert countries == [kept]


def test_a_refused_site_the_account_cannot_see_removes_nothing(plan):
    contract = plan("上月各国家销售额 UK站除外")
    template = planned(contract)
    assert [f for f in template["filters"] if f["field"] == "country_name"] == []
    assert "“UK”不在当前账号可见的国家之中" in told(contract)


@pytest.mark.parametrize(
    ("question", "refused"),
    [
        ("上月各国家销售额 UK站除外", ["UK站除外"]),
        ("上月US站点不算的销量", ["US站点不算"]),
        ("亚马逊VC不要", ["VC不要"]),  # Chinese before Latin stays apart
        ("TikTok-美国不算", ["TikTok-美国不算"]),
        ("VC站台不要", ["站台不要"]),  # 站台 names no kind of member
    ],
)
def test_a_latin_value_meets_the_word_for_its_kind(question, refused):
    assert [question[a:b] for a, b in time_scope.negated_spans(question)] == refused
