"""A week word followed by a word that starts with a weekday's character (一起, 一直, 日均, 六个):
the week is read whole, never one day of it, and where the words leave open whether 一起 is
together or from Monday on, the user is asked."""

import pytest

from support.period_plans import accounts, plan, planned_or_asked
from support.read_plans import asked, window

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import


def days_of(contract):
    return window(contract["execution_ref"]["query_template"])


LAST_WEEK = ("2026-12-21", "2026-12-27")
THIS_WEEK = ("2026-12-28", "2026-12-30")

# Each wording beside a sibling: the days it runs, and a word its time line must carry.
RUNS = [
    # a blank keeps the word after the week whole
    ("销量和销售额 上周 一起拉一下 按ASIN", LAST_WEEK, "上周"),
    ("上周 一起看下各国家的销售额", LAST_WEEK, "上周"),
    ("本周 一共卖了几件", THIS_WEEK, "本周"),
    ("上周 日均销售额", LAST_WEEK, "上周"),
    # with no blank, 一起 before a verb that shows is together, and the time line says so
    ("销售额和销量上周一起出", LAST_WEEK, "「一起」读作合在一起"),
    ("上周一起列一下各渠道的销量", LAST_WEEK, "「一起」读作合在一起"),
    # a day's character that stands alone, or a day named with 周, is still the day
    ("上周 一 的销量", ("2026-12-21", "2026-12-21"), "上周一"),
    ("上周 周五的销售额", ("2026-12-25", "2026-12-25"), "上周周五"),
    ("上周 一到周三的销量", ("2026-12-21", "2026-12-23"), "上周一到周三"),
    # 从 or 到 settles 一起 as from Monday on
    ("从上周一起的销量", ("2026-12-21", "2026-12-30"), "上周一起"),
    ("上周一起到昨天卖了多少件", ("2026-12-21", "2026-12-29"), "上周一起到昨天"),
]


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(("question", "days", "label"), RUNS)
def test_a_word_after_a_week_leaves_the_week_whole(
    accounts, tmp_path, account, question, days, label
):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), False)
    assert days_of(contract) == days
    assert label in contract["model_view"]["time_scope_zh"]


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "quoted"),
    [
        # together, or from Monday on: nothing after 一起 says which
        ("上周一起卖了多少", "「上周一起」"),
        ("这周一起的销售额", "「这周一起」"),
        ("上周 周一起卖了几件", "「上周 周一起」"),
    ],
)
def test_together_or_from_monday_asks_naming_both(accounts, tmp_path, account, question, quoted):
    view = planned_or_asked(plan(accounts, tmp_path, account, question), True)["model_view"]
    assert view["clarification_reason_codes"] == ["time_scope_confirmation"]
    assert quoted in view["time_scope_zh"] and "从" in view["time_scope_zh"]


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(
    "question",
    [
        "本周一直有卖的ASIN的销量",
        "上周 一直在卖的SKU销量",
        "上周 六个SKU分别卖了多少件",
        "上周一周的销量",
        "上周一整周的销量",
        "本周一整个星期卖了几件",
    ],
)
def test_a_word_after_a_week_that_is_not_read_asks_and_names_no_day(
    accounts, tmp_path, account, question
):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), True)
    assert "一" not in contract["model_view"]["time_scope_zh"].split("：")[0]


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize("question", ["上周一天卖多少件", "本周一天的销售额有多少"])
def test_one_day_after_a_week_asks_whether_monday_or_any_day(accounts, tmp_path, account, question):
    view = planned_or_asked(plan(accounts, tmp_path, account, question), True)["model_view"]
    assert view["clarification_reason_codes"] == ["time_scope_confirmation"]
    assert "一当天" in view["time_scope_zh"] and "中的一天" in view["time_scope_zh"]


def test_monday_before_tmall_is_still_monday(accounts, tmp_path):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", "上周一天猫的销量"), True)
    assert contract["execution_ref"]["time_scope"]["start"] == "2026-12-21"


@pytest.mark.parametrize(
    ("question", "count", "days"),
    [
        # a count of days after a week is asked about as written, and names no weekday
        ("上周三天和上个月比销量", "三天", None),
        ("上周五天的销售额", "五天", LAST_WEEK),
        # but a weekday before a name that starts with 天 is that weekday
        ("上周三天猫的销量", None, ("2026-12-23", "2026-12-23")),
    ],
)
def test_a_count_of_days_after_a_week_is_no_weekday(accounts, tmp_path, question, count, days):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), True)
    time_text = contract["model_view"]["time_scope_zh"]
    if count:
        assert f"“{count}" in asked(contract)
        assert "上周三" not in time_text and "上周五" not in time_text
    if days:
        assert contract["execution_ref"]["time_scope"]["start"] == days[0]
        assert contract["execution_ref"]["time_scope"]["end"] == days[1]
