"""Time words that staff write beside members and other periods: a year written once for two
months, half a month, a week by its short number, the same days a week before, and Latin sites
listed before one refusing word."""

from datetime import date

import pytest

from kelvra.query.services.planner import time_scope
from support.accounts import TODAY
from support.accounts import plan_at as plan
from support.read_plans import compared, planned, told, window

__all__ = ["plan"]  # a fixture: pytest finds it here through the import


@pytest.mark.parametrize(
    ("question", "days", "other"),
    [
        ("2025年10月和11月的销量", ("2025-10-01", "2025-10-31"), ("2025-11-01", "2025-11-30")),
        ("2025年9月、10月销售额", ("2025-09-01", "2025-09-30"), ("2025-10-01", "2025-10-31")),
        ("2025年10月的销量和11月比", ("2025-10-01", "2025-10-31"), ("2025-11-01", "2025-11-30")),
        (
            "2025年11月11日和12月12日的销售额",
            ("2025-11-11", "2025-11-11"),
            ("2025-12-12", "2025-12-12"),
        ),
        (
            "2025年双十一和双十二的销售额",
            ("2025-11-11", "2025-11-11"),
            ("2025-12-12", "2025-12-12"),
        ),
        # a year of its own on the second stays its own
        ("2025年10月和今年11月的销量", ("2025-10-01", "2025-10-31"), ("2026-11-01", "2026-11-30")),
    ],
)
def test_a_year_written_on_the_first_period_carries_to_the_second(plan, question, days, other):
    template = planned(plan(question))
    assert window(template) == days
    assert compared(template) == other


@pytest.mark.parametrize(
    ("question", "days", "label"),
    [
        ("近半个月销量", ("2026-12-16", "2026-12-30"), "近半个月（按15天计）"),
        ("最近半月各国家的销售额", ("2026-12-16", "2026-12-30"), "最近半月（按15天计）"),
        ("wk51 top sku by sales", ("2026-12-14", "2026-12-20"), "2026-12-14 至 2026-12-20"),
        ("WK 50各国家销量", ("2026-12-07", "2026-12-13"), "2026-12-07 至 2026-12-13"),
    ],
)
def test_half_a_month_and_a_short_week_number_read_their_days(plan, question, days, label):
    contract = plan(question)
    assert window(planned(contract)) == days
    assert label in contract["model_view"]["time_scope_zh"]


@pytest.mark.parametrize(
    ("question", "days", "other"),
    [
        (
            "黑五到网一这4天销售额 比前一周同样4天涨了多少",
            ("2026-11-27", "2026-11-30"),
            ("2026-11-20", "2026-11-23"),
        ),
        (
            "11月27日到30日的销量和前一周相同的四天比",
            ("2026-11-27", "2026-11-30"),
            ("2026-11-20", "2026-11-23"),
        ),
    ],
)
def test_the_same_days_a_week_before_are_compared(plan, question, days, other):
    contract = plan(question)
    template = planned(contract)
    assert window(template) == days
    assert compared(template) == other
    assert f"（{other[0]} 至 {other[1]}）" in contract["model_view"]["time_scope_zh"]


@pytest.mark.parametrize(
    "question",
    [
        "黑五到网一销售额比前一周",  # the whole week before, or its same four days
        "黑五到网一这4天销售额 比前一周同样5天",  # five days are not the four read
        "近10天销量比前一周同样10天",  # the two would share days
    ],
)
def test_the_days_before_that_do_not_match_are_asked(plan, question):
    contract = plan(question)
    assert contract["status"] == "clarify_required"
    assert "query_template" not in contract["execution_ref"]


@pytest.mark.parametrize(
    ("question", "kept"),
    [
        ("上月各国家销量，CA和JP站除外", "美国"),
        ("上月各国家销量，JP、CA站不算", "美国"),
        ("上月各国家销量 CA与US以外", "日本"),
        ("上月各国家销量，加拿大和日本除外", "美国"),
    ],
)
def test_latin_sites_listed_before_a_refusal_are_all_refused(plan, question, kept):
    contract = plan(question)
    template = planned(contract)
    countries = [f["value"] for f in template["filters"] if f["field"] == "country_name"]
    assert countries == [kept]
    assert "已按用户要求排除国家" in told(contract)


@pytest.mark.parametrize(
    ("question", "countries", "departments"),
    [
        # 、 after a refused member lists more of what is refused, of any field
        ("上月不含美国、九部的销量", ["加拿大", "日本"], ["销售一部", "销售二部"]),
        ("上月不看九部、二部的销量", None, ["销售一部"]),
        ("上月不含日本、加拿大的销量", ["美国"], None),
        # 、 before what is kept or how the rows go ends the refusal
        ("不要九部、只看美国的上月销量", ["美国"], ["销售一部", "销售二部"]),
        ("上月不算日本、只要九部的销量", ["美国", "加拿大"], ["九部"]),
    ],
)
def test_members_listed_after_a_refusal_are_all_refused(plan, question, countries, departments):
    template = planned(plan(question))
    for field, kept in (("country_name", countries), ("dept_name", departments)):
        values = [f["value"] for f in template["filters"] if f["field"] == field]
        assert values == ([] if kept is None else [kept if len(kept) > 1 else kept[0]]), values


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        ("上月不含九部、按国家看销量", ["country_name"]),
        ("上月不含美国、分部门看销量", ["dept_name"]),
    ],
)
def test_a_breakdown_after_a_refused_list_keeps_its_rows(plan, question, rows):
    template = planned(plan(question))
    assert [item["field"] for item in template["dimensions"]] == rows


@pytest.mark.parametrize(
    ("question", "refused"),
    [
        ("CA和JP站除外", ["CA和JP站除外"]),
        ("US、UK站点不算", ["US、UK站点不算"]),
        ("VC和亚马逊不要", ["和亚马逊不要"]),  # Latin before a Chinese value stays apart
        ("美国和JP站除外", ["JP站除外"]),
    ],
)
def test_a_list_word_joins_latin_values_only(question, refused):
    assert [question[a:b] for a, b in time_scope.negated_spans(question)] == refused


@pytest.mark.parametrize(
    ("question", "days", "other"),
    [
        (
            "上月初和本月初的可售库存对比",
            ("2026-11-01", "2026-11-01"),
            ("2026-12-01", "2026-12-01"),
        ),
        (
            "上月初的可售库存和上上月初比",
            ("2026-11-01", "2026-11-01"),
            ("2026-10-01", "2026-10-01"),
        ),
        # sales over the first ten days stay a sum over them
        ("上月初和本月初的销售额对比", ("2026-11-01", "2026-11-10"), ("2026-12-01", "2026-12-10")),
    ],
)
def test_levels_compared_at_month_starts_read_each_first_day(plan, question, days, other):
    contract = plan(question)
    template = planned(contract)
    assert (window(template), compared(template)) == (days, other)
    if days[0] == days[1]:
        assert f"本次分别取 {days[0]} 当天 与 {other[0]} 当天" in told(contract)


def test_levels_at_two_month_ends_read_each_last_day(plan):
    contract = plan("上月底和上上月底的在途库存对比")
    # the last ten days of each month, a level read on the last day of each
    template = planned(contract)
    assert (window(template), compared(template)) == (
        ("2026-11-21", "2026-11-30"),
        ("2026-10-22", "2026-10-31"),
    )
    notes = told(contract)
    assert "本次分别取 2026-11-30 当天" in notes
    assert "与 2026-10-31 当天" in notes


@pytest.mark.parametrize(
    ("question", "today", "named"),
    [
        ("12月24号和12月31号比销量", TODAY, ("今年的 2026-12-31（明天", "去年的 2025-12-31")),
        ("12月24号的销量比12月31号多吗", TODAY, ("今年的 2026-12-31（明天", "去年的 2025-12-31")),
        ("12月24号和1月1号的销售额", TODAY, ("明年的 2027-01-01（后天", "今年的 2026-01-01")),
        ("12月24号和元旦比销量", TODAY, ("明年的 2027-01-01（后天", "今年的 2026-01-01")),
        # a festival whose day moves is named on this year's day, not last year's date again
        ("黑五的销售额", date(2026, 11, 25), ("今年的 2026-11-27（后天", "去年的 2025-11-28")),
        ("网一各国家销量", date(2026, 11, 25), ("今年的 2026-11-30（5 天后", "去年的 2025-12-01")),
    ],
)
def test_a_near_day_without_its_year_is_asked_naming_both(plan, question, today, named):
    contract = plan(question, today)
    assert contract["status"] == "clarify_required"
    assert "query_template" not in contract["execution_ref"]
    label = contract["model_view"]["time_scope_zh"]
    assert all(day in label for day in named)


def test_a_day_beside_another_that_is_over_runs_in_this_year(plan):
    template = planned(plan("12月24号和12月25号比销量"))
    assert compared(template) == ("2026-12-25", "2026-12-25")


@pytest.mark.parametrize(
    ("question", "today", "other", "year"),
    [
        ("12月10号的销量和12月25号比", date(2026, 12, 10), ("2025-12-25",) * 2, 2025),
        ("12月1号和12月20号的销售额各自多少", date(2026, 12, 10), ("2025-12-20",) * 2, 2025),
        # a month still to come this year, as many days of it as of the month running
        ("11月和12月的销量对比", date(2026, 11, 20), ("2025-12-01", "2025-12-20"), 2025),
        # one already begun keeps this year's, with no note
        ("12月和11月的销量对比", date(2026, 12, 20), ("2026-11-01", "2026-11-20"), None),
    ],
)
def test_a_period_compared_with_tells_the_year_taken_for_it(plan, question, today, other, year):
    """A period still to come this year, beside the window, is last year's, and says so."""
    contract = plan(question, today)
    template = planned(contract)
    assert compared(template) == other
    label = contract["model_view"]["time_scope_zh"]
    note = f"（原文没有写年份，今年的还没到，按上一年 {year} 年读取）"
    assert (note in label and note in told(contract)) if year else "按上一年" not in label


@pytest.mark.parametrize(
    ("question", "today", "needed"),
    [
        # the same holiday a year before the first year whose dates are known
        ("2019年中秋的销售额同比", TODAY, 2018),
        ("2019年七夕各国家的销量同比", TODAY, 2018),
        # a range that runs on into a year after the last one known
        ("2031年中秋到春节的销量", date(2032, 3, 1), 2032),
    ],
)
def test_a_lunar_holiday_needed_in_a_year_of_unknown_dates_is_asked_about(
    plan, question, today, needed
):
    view = plan(question, today)["model_view"]
    assert view["clarification_reason_codes"] == ["time_scope_confirmation"]
    assert f"只知道2019 至 2031 年的日期，所需的 {needed} 年不在其中" in view["time_scope_zh"]


def test_a_lunar_holiday_of_the_last_year_known_is_read_though_the_next_is_not(plan):
    # whether the next one is near is asked of the year after, whose dates are not known
    template = planned(plan("春节的销量", date(2031, 12, 30)))
    assert window(template) == ("2031-01-23", "2031-01-23")
