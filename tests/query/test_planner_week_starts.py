"""A question that says how its weeks are counted: from Monday, the weeks the rows are totalled
into anyway, or from Sunday, which the answer is told; never a range of this week's days."""

import pytest

from kelvra.query.services.planner.time_scope import UNREAD_SOURCE
from support.parsing import WEDNESDAY, parse
from support.period_plans import accounts, plan, planned_or_asked
from support.read_plans import disclosures, window

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import

MONDAY_WEEKS = "须按 ISO 周（周一至周日）相加"
SUNDAY_WEEKS = "须按周日至周六划分的周（原文要求以周日为一周的开始）相加"


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "told", "partial"),
    [
        ("11月每周销量 周一到周日算", MONDAY_WEEKS, "2026-10-26 起的一周（1/7 天）"),
        ("11月每周销量，每周从周一开始", MONDAY_WEEKS, "2026-11-30 起的一周（1/7 天）"),
        ("11月按自然周的销量", MONDAY_WEEKS, "2026-10-26 起的一周（1/7 天）"),
        ("11月每周的销售额 按周一至周日为一周", MONDAY_WEEKS, "2026-10-26 起的一周"),
        # 1 November 2026 is a Sunday: weeks from Sunday start on it, and the last one is cut
        ("11月每周销量 周日为一周的开始", SUNDAY_WEEKS, "2026-11-29 起的一周（2/7 天）"),
        ("11月每周销量，周日到周六算一周", SUNDAY_WEEKS, "2026-11-29 起的一周（2/7 天）"),
        ("11月每周销量 一周从周日开始", SUNDAY_WEEKS, "2026-11-29 起的一周（2/7 天）"),
    ],
)
def test_a_week_convention_is_read_and_the_weeks_are_totalled_by_it(
    accounts, tmp_path, account, question, told, partial
):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), False)
    template = contract["execution_ref"]["query_template"]
    assert window(template) == ("2026-11-01", "2026-11-30")
    (said,) = [text for text in disclosures(contract) if told in text]
    assert partial in said
    assert "2026-10-26 起" not in said if told == SUNDAY_WEEKS else "2026-11-29 起" not in said


@pytest.mark.parametrize(
    ("question", "days"),
    [
        # weekdays of a week, or a run of days from one, count no weeks: they are read as days,
        # or left unread (from which Monday), never taken for a convention and dropped
        ("上周一到周日的销量", ("2026-12-21", "2026-12-27")),
        ("本周一到今天的销量", ("2026-12-28", "2026-12-30")),
        ("从周一开始的销量", None),
        ("本周从周一开始算到今天的销量", None),
    ],
)
def test_weekdays_that_count_no_weeks_stay_days(question, days):
    scope = parse(question, WEDNESDAY)
    assert "week_starts_on" not in scope
    if days:
        assert (scope["start"], scope["end"]) == days
    else:
        assert (scope["resolution_source"], scope["consumed_spans"]) == (UNREAD_SOURCE, [])


@pytest.mark.parametrize("account", ["example", "second"])
def test_a_week_word_beside_weeks_from_sunday_is_asked_about(accounts, tmp_path, account):
    # 上周 is read from Monday: with weeks counted from Sunday its days are the user's to say
    contract = plan(accounts, tmp_path, account, "上周每天的销量 周日为一周开始")
    view = planned_or_asked(contract, True)["model_view"]
    assert "原文的「上周」按周一至周日计算，原文又要求以周日为一周的开始" in view["time_scope_zh"]


@pytest.mark.parametrize("account", ["example", "second"])
def test_a_bound_on_weeks_from_sunday_totals_them_so_too(accounts, tmp_path, account):
    contract = plan(accounts, tmp_path, account, "11月每周销量超过500的有几周 周日为一周开始")
    texts = disclosures(planned_or_asked(contract, False))
    (bound,) = [text for text in texts if text.startswith("用户要求的是满足条件的周")]
    assert "按周日至周六划分的周（原文要求以周日为一周的开始）相加" in bound
    assert not any("ISO 周" in text for text in texts)


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "days"),
    [
        # a weekday of a named week that a run of days starts from is that day, never the day
        # that weeks start on with the run dropped
        ("从上周日开始算的销量", ("2026-12-27", "2026-12-30")),
        ("从上周一开始算的销售额", ("2026-12-21", "2026-12-30")),
    ],
)
def test_a_run_from_a_weekday_of_a_named_week_keeps_its_days(
    accounts, tmp_path, account, question, days
):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), False)
    assert window(contract["execution_ref"]["query_template"]) == days
    assert not any("按周日至周六" in text for text in disclosures(contract))


@pytest.mark.parametrize("account", ["example", "second"])
def test_weeks_counted_from_a_bare_sunday_are_still_a_convention(accounts, tmp_path, account):
    contract = planned_or_asked(plan(accounts, tmp_path, account, "11月每周销量 周日开始算"), False)
    assert window(contract["execution_ref"]["query_template"]) == ("2026-11-01", "2026-11-30")
    assert any(SUNDAY_WEEKS in text for text in disclosures(contract))


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "days", "asked"),
    [
        # Monday to Saturday of a named week fall on the same date whichever day weeks start on
        ("上周三的销量 周日为一周的开始", ("2026-12-23", "2026-12-23"), None),
        ("以周日作为每周第一天，上周星期六卖了多少", ("2026-12-26", "2026-12-26"), None),
        # its Sunday, or a run to it, does not
        ("上周日的销量 周日为一周的开始", None, "「上周」"),
        ("上周三到周日的销量 周日为一周的开始", None, "「上周」"),
    ],
)
def test_a_weekday_of_a_named_week_beside_weeks_from_sunday_is_asked_only_where_it_moves(
    accounts, tmp_path, account, question, days, asked
):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), asked is not None)
    if days:
        assert window(contract["execution_ref"]["query_template"]) == days
    else:
        assert asked in contract["model_view"]["time_scope_zh"]
