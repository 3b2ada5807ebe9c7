"""Two periods of unequal length set side by side (a month beside three days, a year beside a
quarter), a year beside a period of its own days, and the same days of the last quarter: each
plans with a note of the days of each and how to compare them, or asks saying why. On the example
account, whose business day is Wednesday 30 December 2026."""

import pytest

from support.accounts import plan_today, today  # noqa: F401
from support.read_plans import asked, compared, disclosures, planned, told, window


def notes_with(contract, words):
    return [text for text in disclosures(contract) if words in text]


@pytest.mark.parametrize(
    ("question", "days", "other"),
    [
        ("上个月跟上周头三天的销量", ("2026-11-01", "2026-11-30"), ("2026-12-21", "2026-12-23")),
        (
            "上周跟上个月的销售额各是多少",
            ("2026-12-21", "2026-12-27"),
            ("2026-11-01", "2026-11-30"),
        ),
        ("去年与上季度的销售额", ("2025-01-01", "2025-12-31"), ("2026-07-01", "2026-09-30")),
        ("前天和上周的销量", ("2026-12-28", "2026-12-28"), ("2026-12-21", "2026-12-27")),
    ],
)
def test_periods_of_two_lengths_side_by_side_are_told_to_compare_per_day(
    tmp_path, question, days, other
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert (window(template), compared(template)) == (days, other)
    [note] = notes_with(contract, "两期的长短不同")
    assert f"{days[0]} 至 {days[1]}" in note and f"{other[0]} 至 {other[1]}" in note
    assert "按各自天数折算成日均" in note
    # no other note tells the answer to take the change off the two totals
    assert "以差值除以对比期给出增减的百分比" not in told(contract)


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("10月和11月各自的销量", ("2026-10-01", "2026-10-31")),
        ("上周和上上周的销售额", ("2026-12-21", "2026-12-27")),
        # a year, then a month written with another year: that month in both years
        ("去年和今年11月的销售额", ("2025-11-01", "2025-11-30")),
    ],
)
def test_two_whole_periods_of_one_kind_get_no_note_of_lengths(tmp_path, question, days):
    contract = plan_today("example", question, tmp_path)
    assert window(planned(contract)) == days
    assert notes_with(contract, "长短不同") == []


@pytest.mark.parametrize(
    ("question", "days"),
    [
        # compared, near each other: one window by day, each period totalled over its own days
        ("上月和上周头三天销量对比", ("2026-11-01", "2026-12-23")),
        # a month inside the year, asked each: rows by day over the year
        ("今年与上个月的销售额分别多少", ("2026-01-01", "2026-12-30")),
        ("今年和本月的销量", ("2026-01-01", "2026-12-30")),
        # the year written again before the month is the same year, not the month in both
        ("今年和今年3月的销售额", ("2026-01-01", "2026-12-30")),
    ],
)
def test_periods_of_two_lengths_by_day_are_told_their_days(tmp_path, question, days):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert window(template)[0] == days[0] and compared(template) is None
    assert notes_with(contract, "各时段的天数不同")
    assert "按各自天数折算成日均" in told(contract)


@pytest.mark.parametrize(
    "question", ["今年跟上个月比销量", "上月和今年对比销售额", "上月销售额和今年比"]
)
def test_a_year_compared_with_its_own_month_asks_why(tmp_path, question):
    message = asked(plan_today("example", question, tmp_path))
    assert "2026-11-01 至 2026-11-30" in message and "2026-01-01 至 2026-12-30" in message
    assert "之内" in message and "未能完整识别" not in message


@pytest.mark.parametrize(
    ("question", "days", "other", "paired", "counted"),
    [
        (
            "截至前天销量跟上季度同期比",
            ("2026-10-01", "2026-12-28"),
            ("2026-07-01", "2026-09-28"),
            "12月28日对9月28日",
            "对比期则到 2026-09-27",
        ),
        # a month's last day is paired with that month's last day
        (
            "截至11月30日的销售额和上季度同期相比",
            ("2026-10-01", "2026-11-30"),
            ("2026-07-01", "2026-08-31"),
            "11月30日对8月31日（月末对月末）",
            "对比期则到 2026-08-30",
        ),
    ],
)
def test_the_same_days_of_last_quarter_name_how_they_were_paired(
    tmp_path, question, days, other, paired, counted
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert (window(template), compared(template)) == (days, other)
    [note] = notes_with(contract, "按对应月份的同一日对齐")
    assert paired in note and counted in note and "折算成日均" in note
    assert "以差值除以对比期给出增减的百分比" not in told(contract)


def test_the_same_days_of_last_month_are_paired_by_day_alone(tmp_path):
    contract = plan_today("example", "本月到昨天的销量和上月同期比", tmp_path)
    template = planned(contract)
    assert compared(template) == ("2026-11-01", "2026-11-29")
    [note] = notes_with(contract, "按对应月份的同一日对齐")
    assert "12月29日对11月29日" in note
    assert "第几天" not in note and "天数不同" not in note


@pytest.mark.parametrize(
    ("question", "days", "level"),
    [
        # a stock level is read on each period's last day, never added up
        ("上个月和上周前两天的可售库存", None, "2026-11-30 与 2026-12-22 两天的库存"),
        ("前天跟上周的在途库存", None, "2026-12-28 与 2026-12-27 两天的库存"),
        # a mean per day comes from rows by day over both, each period over its own days
        ("去年和上季度的日均销量", ("2025-01-01", "2026-09-30"), None),
    ],
)
def test_periods_of_two_lengths_not_totalled_are_not_told_of_totals(
    tmp_path, question, days, level
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert "两期的长短不同" not in told(contract)
    if level:
        assert level in told(contract)
    else:
        assert window(template) == days and compared(template) is None
        assert "以各自的天数为分母求日均" in told(contract)


def test_periods_ranked_by_their_totals_are_not_told_to_compare_per_day(tmp_path):
    contract = plan_today("example", "12月1号到14号 vs 15号到29号 哪段销量高", tmp_path)
    assert window(planned(contract)) == ("2026-12-01", "2026-12-29")
    assert "（2026-12-01 至 2026-12-14，14 天）" in told(contract)
    assert "比较各时段的合计" in told(contract) and "各时段天数不同时须一并说明" in told(contract)
    assert "折算成日均" not in told(contract)


@pytest.mark.parametrize(
    ("question", "days", "other", "counted"),
    [
        # the quarter before the one that holds the day, not the one before today's
        (
            "截至2026年6月30日的销量跟上季度同期比",
            ("2026-04-01", "2026-06-30"),
            ("2026-01-01", "2026-03-31"),
            "「上季度」从这一季度往前数，是2026年第一季度",
        ),
        (
            "截止7月20日销售额和上个月同期相比",
            ("2026-07-01", "2026-07-20"),
            ("2026-06-01", "2026-06-20"),
            "「上个月」从这个月往前数，是2026年6月",
        ),
        (
            "截至12月16日销量比上周同期",
            ("2026-12-14", "2026-12-16"),
            ("2026-12-07", "2026-12-09"),
            "「上周」从这一周往前数，是2026-12-07 起的那一周",
        ),
    ],
)
def test_a_past_day_closed_by_up_to_is_set_against_the_period_before_its_own(
    tmp_path, question, days, other, counted
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert (window(template), compared(template)) == (days, other)
    assert counted in contract["model_view"]["time_scope_zh"]
