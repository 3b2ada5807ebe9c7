"""The first days of a year and the days around a month's or a leap year's end: a period counted
back into the year before is compared with the year before it, a short period inside a longer one
is read beside it, and a period still running from the old year keeps its days. The clock is held
at each instant, in Shanghai, and the example account is built up to that day."""

from datetime import UTC, date, datetime

import pytest

from kelvra.query.services.planner import entry, time_scope
from support import read_plans
from support.sample_account import sample

EMAIL = "turn@example.com"

OLD_DAY = date(2026, 12, 31)
NEW_YEAR = date(2027, 1, 1)  # a Friday
FIRST_MONDAY = date(2027, 1, 4)
JANUARY_END = date(2027, 1, 31)
MARCH_FIRST = date(2027, 3, 1)
LEAP_DAY = date(2028, 2, 29)
REFERENCE_KEYS = [
    "start",
    "end",
    "unbounded",
    "is_default",
    "reference_date",
    "reference_year",
    "resolution_source",
    "year_source",
    "comparison_type",
    "comparison_start",
    "comparison_end",
]


def days(first, last):
    return (date.fromisoformat(first), date.fromisoformat(last))


def year_before(period):
    """The same days a year before; a whole February keeps its own last day."""
    first, last = period
    end = last.replace(day=28) if (last.month, last.day) == (2, 29) else last
    return first.replace(year=first.year - 1), end.replace(year=end.year - 1)


@pytest.fixture
def at(tmp_path, monkeypatch):
    """Plans questions with the clock at noon in Shanghai on the day given."""

    def plan(today, question):
        noon = datetime(today.year, today.month, today.day, 4, tzinfo=UTC)
        monkeypatch.setattr(time_scope.clock, "_now", lambda: noon)
        home = tmp_path / today.isoformat()
        if not home.exists():
            home.mkdir()
            sample.create(home / "account.db", today=today)
        qm = sample.SqliteQueryManager(home / "account.db")
        return entry.run_plan(question, user_email=EMAIL, base_dir=home, query_manager=qm)

    return plan


def read(contract):
    template = read_plans.planned(contract)
    window = tuple(date.fromisoformat(day) for day in read_plans.window(template))
    other = read_plans.compared(template)
    return window, other and tuple(date.fromisoformat(day) for day in other)


@pytest.mark.parametrize(
    ("today", "question", "window", "told"),
    [
        # last month, last week, yesterday and a month read as the last December all lie in last
        # year: 去年 is the year before them, and the answer is told so
        (NEW_YEAR, "上月和去年同期比的销售额", days("2026-12-01", "2026-12-31"), True),
        (NEW_YEAR, "上个月的销量跟去年比怎么样", days("2026-12-01", "2026-12-31"), True),
        (JANUARY_END, "上月同比去年销售额", days("2026-12-01", "2026-12-31"), True),
        (NEW_YEAR, "上周和去年同期比销售额", days("2026-12-21", "2026-12-27"), True),
        (NEW_YEAR, "昨天和去年同期相比销量", days("2026-12-31", "2026-12-31"), True),
        (FIRST_MONDAY, "上季度与去年同期对比销售额", days("2026-10-01", "2026-12-31"), True),
        (NEW_YEAR, "12月和去年同期比销售额", days("2026-12-01", "2026-12-31"), True),
        # a period that ends in this year moves back one year as it always did
        (FIRST_MONDAY, "上周和去年同期比销售额", days("2026-12-28", "2027-01-03"), False),
        (MARCH_FIRST, "上月和去年同期比销量", days("2027-02-01", "2027-02-28"), False),
        (LEAP_DAY, "本月同比销售额", days("2028-02-01", "2028-02-29"), False),
    ],
)
def test_a_period_in_last_year_is_compared_with_the_year_before_it(
    at, today, question, window, told
):
    contract = at(today, question)
    assert read(contract) == (window, year_before(window))
    assert ("本身就在「去年」" in read_plans.told(contract)) is told


@pytest.mark.parametrize(
    ("today", "question", "window", "week", "told"),
    [
        # last week and the one before lie in last year itself: the same week a year before them
        (
            NEW_YEAR,
            "上周销量和去年同一周比",
            days("2026-12-21", "2026-12-27"),
            days("2025-12-22", "2025-12-28"),
            "本身就在「去年」（2026年）之内，「同一周」按其前一年取",
        ),
        (
            date(2026, 1, 7),
            "上上周销售额跟去年同一个星期比",
            days("2025-12-22", "2025-12-28"),
            days("2024-12-23", "2024-12-29"),
            "2024 年的第 52 个自然周",
        ),
        # the first week of a year that starts in December, against the first week of the year
        # before, which does too
        (
            date(2026, 1, 7),
            "上周销量和去年同一周比",
            days("2025-12-29", "2026-01-04"),
            days("2024-12-30", "2025-01-05"),
            "2025 年的第 1 个自然周（周一至周日，2024-12-30 至 2025-01-05）",
        ),
    ],
)
def test_the_same_week_of_last_year_around_its_turn(at, today, question, window, week, told):
    contract = at(today, question)
    assert read(contract) == (window, week)
    assert told in read_plans.told(contract)


@pytest.mark.parametrize(
    ("today", "question"),
    [
        (NEW_YEAR, "去年和去年同期比销售额"),  # a year against itself
        (NEW_YEAR, "去年12月和去年同期比销售额"),  # named with the year it is compared with
        (MARCH_FIRST, "上月销售额和今年比"),  # the year that holds it: its days, or all of it
        (NEW_YEAR, "2026年12月和去年12月比销售额"),  # one month named twice
        (NEW_YEAR, "近7天和上周比销售额"),  # two periods that share some days only
        (date(2027, 1, 6), "近7天和上周的销量分别是多少"),
        (OLD_DAY, "三季度到一季度的销量"),  # on into a quarter not begun, or a year back
    ],
)
def test_periods_that_cannot_be_set_apart_are_still_asked_about(at, today, question):
    assert at(today, question)["status"] == "clarify_required"


def periods_told(contract):
    (told,) = [
        text
        for text in read_plans.disclosures(contract)
        if text.startswith("用户问的是时间窗内的几个时段")
    ]
    return told


@pytest.mark.parametrize(
    ("today", "question", "window", "parts"),
    [
        # the shorter period lies inside the longer one: one window by day, each summed apart
        (
            NEW_YEAR,
            "上月和上周比销售额",
            days("2026-12-01", "2026-12-31"),
            ["2026-12-21 至 2026-12-27"],
        ),
        (
            NEW_YEAR,
            "上个月跟昨天对比一下销量",
            days("2026-12-01", "2026-12-31"),
            ["2026-12-31 至 2026-12-31"],
        ),
        (
            FIRST_MONDAY,
            "上季度和上月比销售额",
            days("2026-10-01", "2026-12-31"),
            ["2026-12-01 至 2026-12-31"],
        ),
        # last week runs on from last month into this one: each keeps its own days
        (
            FIRST_MONDAY,
            "上个月和上周的销量对比",
            days("2026-12-01", "2027-01-03"),
            ["2026-12-28 至 2027-01-03"],
        ),
        (
            FIRST_MONDAY,
            "本月和上周比销量",
            days("2026-12-28", "2027-01-04"),
            ["2027-01-01 至 2027-01-04"],
        ),
        # each asked for on its own, with no comparison word
        (
            NEW_YEAR,
            "上月和上周的销量分别是多少",
            days("2026-12-01", "2026-12-31"),
            ["2026-12-21 至 2026-12-27"],
        ),
        (
            FIRST_MONDAY,
            "上个月、上周销售额",
            days("2026-12-01", "2027-01-03"),
            ["2026-12-28 至 2027-01-03"],
        ),
        # apart, as on any other day
        (
            JANUARY_END,
            "上月和上周比销售额",
            days("2026-12-01", "2027-01-24"),
            ["2027-01-18 至 2027-01-24"],
        ),
    ],
)
def test_a_shorter_period_beside_a_longer_one_is_read_from_one_window(
    at, today, question, window, parts
):
    """Each period is told with its own days, the longer one opening the window."""
    contract = at(today, question)
    assert read(contract) == (window, None)
    told = periods_told(contract)
    assert f"（{window[0]} 至" in told
    for part in parts:
        assert f"（{part}，" in told


@pytest.mark.parametrize(
    ("today", "question", "window", "compared"),
    [
        # this week began in the old year and keeps its days in it
        (
            NEW_YEAR,
            "本周和上周比销售额",
            days("2026-12-28", "2027-01-01"),
            days("2026-12-21", "2026-12-25"),
        ),
        (
            NEW_YEAR,
            "这周销量环比",
            days("2026-12-28", "2027-01-01"),
            days("2026-12-21", "2026-12-25"),
        ),
        # this year of one day, with no row yet, against the same day of last year
        (
            NEW_YEAR,
            "今年同比销售额",
            days("2027-01-01", "2027-01-01"),
            days("2026-01-01", "2026-01-01"),
        ),
        (
            FIRST_MONDAY,
            "今年到现在和去年同期比销量",
            days("2027-01-01", "2027-01-04"),
            days("2026-01-01", "2026-01-04"),
        ),
        (LEAP_DAY, "去年今天的销售额", days("2027-02-28", "2027-02-28"), None),
    ],
)
def test_a_period_running_from_the_turn_of_the_year_keeps_its_days(
    at, today, question, window, compared
):
    assert read(at(today, question)) == (window, compared)


@pytest.mark.parametrize(
    ("today", "question", "window", "compared"),
    [
        # this year's second half is still to come: both halves are last year's, and so told
        (
            NEW_YEAR,
            "上半年和下半年销量对比",
            days("2026-01-01", "2026-06-30"),
            days("2026-07-01", "2026-12-31"),
        ),
        (
            MARCH_FIRST,
            "下半年跟上半年比销售额",
            days("2026-07-01", "2026-12-31"),
            days("2026-01-01", "2026-06-30"),
        ),
    ],
)
def test_two_halves_named_without_a_year_are_of_one_year(at, today, question, window, compared):
    contract = at(today, question)
    assert read(contract) == (window, compared)
    assert "与下半年同一年，按 2026 年读取" in read_plans.told(contract)


@pytest.mark.parametrize(
    ("today", "question", "window", "compared"),
    [
        # a year written or named on the first period is the second's too
        (
            OLD_DAY,
            "2025年一季度和二季度销量对比",
            days("2025-01-01", "2025-03-31"),
            days("2025-04-01", "2025-06-30"),
        ),
        (
            OLD_DAY,
            "去年10月和11月的销售额",
            days("2025-10-01", "2025-10-31"),
            days("2025-11-01", "2025-11-30"),
        ),
        (
            OLD_DAY,
            "去年双十一和双十二销量",
            days("2025-11-11", "2025-11-11"),
            days("2025-12-12", "2025-12-12"),
        ),
        (
            OLD_DAY,
            "去年上半年和下半年销量对比",
            days("2025-01-01", "2025-06-30"),
            days("2025-07-01", "2025-12-31"),
        ),
        # and the last period of a range
        (OLD_DAY, "2025年第一季度到第三季度的销量", days("2025-01-01", "2025-09-30"), None),
        (OLD_DAY, "去年上半年到下半年销售额", days("2025-01-01", "2025-12-31"), None),
        # where the second comes round again in the next year, it keeps its own
        (
            date(2026, 12, 15),
            "2026年12月和1月销量对比",
            days("2026-12-01", "2026-12-15"),
            days("2026-01-01", "2026-01-15"),
        ),
    ],
)
def test_a_year_named_once_holds_for_both_periods(at, today, question, window, compared):
    assert read(at(today, question)) == (window, compared)


@pytest.mark.parametrize(
    ("today", "question", "reason"),
    [
        # the period began today, and the day it is closed at lies before it
        (NEW_YEAR, "本月截至昨天的销量", "的第一天 2027-01-01 之前，这段时间里还没有任何一天"),
        (NEW_YEAR, "今年到昨天卖了多少钱", "的第一天 2027-01-01 之前，这段时间里还没有任何一天"),
        (FIRST_MONDAY, "本周截至昨天销量", "的第一天 2027-01-04 之前，这段时间里还没有任何一天"),
        (
            NEW_YEAR,
            "截止到上周日，本月的销售额",
            "的第一天 2027-01-01 之前，这段时间里还没有任何一天",
        ),
        (NEW_YEAR, "本月，截至上周五的销量", "的第一天 2027-01-01 之前，这段时间里还没有任何一天"),
        # the second period of the year named is still to come: read alone it would be last
        # year's, which is not the year the question names
        (
            FIRST_MONDAY,
            "今年1月和2月销量对比",
            "（2027-02-01 至 2027-02-04）在今天 2027-01-04 之后",
        ),
        (
            NEW_YEAR,
            "今年上半年和下半年销量对比",
            "（2027-07-01 至 2027-07-01）在今天 2027-01-01 之后",
        ),
        (
            NEW_YEAR,
            "2027年上半年和下半年销售额",
            "（2027-07-01 至 2027-12-31）在今天 2027-01-01 之后",
        ),
        # the 53rd week of a year, against a year of 52
        (
            NEW_YEAR,
            "本周销量和去年同一周比",
            "按 2025 年的第 53 周理解（「本周」（2026-12-28 至 2027-01-01）本身就在「去年」",
        ),
        (FIRST_MONDAY, "上周销量和去年同一周比", "2025 年只有 52 个自然周，没有第 53 周"),
        # no week, or no year before the week's own
        (NEW_YEAR, "上个月销量和去年同一周比", "所查的「上个月」（2026-12-01 至 2026-12-31）不是"),
        (NEW_YEAR, "上周销量和今年同一周比", "是 2027 年，所查的「上周」"),
    ],
)
def test_a_period_with_no_day_to_read_is_asked_with_that_reason(at, today, question, reason):
    contract = at(today, question)
    assert contract["status"] == "clarify_required"
    (message,) = contract["model_view"]["clarification_messages_zh"]
    assert reason in message


def test_a_day_set_beside_a_period_is_not_taken_for_its_end(at):
    """The day is compared with the period, not closing it: a stock level at the day against the
    period's, and a sum up to the day, whose start the user is asked for."""
    stock = at(NEW_YEAR, "截至上月底的可售库存和本月比")
    assert read(stock) == (days("2026-12-31", "2026-12-31"), days("2027-01-01", "2027-01-01"))
    summed = at(FIRST_MONDAY, "截至上周日的销售额跟本周比")
    (message,) = summed["model_view"]["clarification_messages_zh"]
    assert "没有说明从哪天开始" in message


YEAR_READ = "原文没有写年份，本次按今年读取为"


@pytest.mark.parametrize(
    ("today", "question", "told"),
    [
        (NEW_YEAR, "1月份各国家的销售额", True),
        (NEW_YEAR, "一月的销量是多少", True),
        (NEW_YEAR, "1月1号到7号卖了几件", True),
        (NEW_YEAR, "第一季度的销售额", True),
        # the year written, the month named by its place, a day that is today, or a month
        # already under way: one reading only
        (NEW_YEAR, "2027年1月的销量", False),
        (NEW_YEAR, "本月的销量", False),
        (NEW_YEAR, "1月1号的销量", False),
        (date(2027, 1, 5), "1月份的销量", False),
    ],
)
def test_a_period_without_its_year_that_began_today_says_which_year_was_read(
    at, today, question, told
):
    contract = at(today, question)
    assert contract["status"] == "planned"
    notes = read_plans.told(contract)
    assert (YEAR_READ in notes) is told, notes
    if told:
        assert "须写明读的是 2027 年；如问的是 2026 年的" in notes


@pytest.mark.parametrize(
    ("today", "question", "begun"),
    [
        (NEW_YEAR, "12月和1月的销量对比", True),
        (NEW_YEAR, "12月到1月各国家的销售额", True),
        (date(2027, 1, 5), "12月和1月的销量对比", False),
    ],
)
def test_months_without_a_year_on_both_sides_of_new_year_tell_each_part_its_year(
    at, today, question, begun
):
    # December is last year's and January this year's: neither is told as the other's
    contract = at(today, question)
    assert contract["status"] == "planned"
    notes = read_plans.told(contract)
    assert (
        f"本次把 2026-12-01 至 2026-12-31 按上一年读取（今年的这些日子还没到），2027-01-01 至 "
        f"{today.isoformat()} 按今年读取"
    ) in notes, notes
    assert "按上一年读取为 2026-12-01 至 2027" not in notes and "那段时间尚未到来" not in notes
    assert ("如问的是 2026 年的" in notes) is begun, notes


@pytest.mark.parametrize(
    ("today", "question", "window", "to_come"),
    [
        # runs across the new year, written every way, up to today with the rest told
        (
            OLD_DAY,
            "12月30号到1月5号销量",
            days("2026-12-30", "2026-12-31"),
            "2027-01-01 至 2027-01-05",
        ),
        (
            OLD_DAY,
            "2026年12月28日到2027年1月3日销量",
            days("2026-12-28", "2026-12-31"),
            "2027-01-01 至 2027-01-03",
        ),
        (
            OLD_DAY,
            "2026-12-28到2027-01-03的销量",
            days("2026-12-28", "2026-12-31"),
            "2027-01-01 至 2027-01-03",
        ),
        (
            OLD_DAY,
            "20261228-20270103销量",
            days("2026-12-28", "2026-12-31"),
            "2027-01-01 至 2027-01-03",
        ),
        (
            OLD_DAY,
            "11月到1月的销售额",
            days("2026-11-01", "2026-12-31"),
            "2027-01-01 至 2027-01-31",
        ),
        # and runs inside the new year, begun today
        (
            NEW_YEAR,
            "1月1日到1月10日销量",
            days("2027-01-01", "2027-01-01"),
            "2027-01-02 至 2027-01-10",
        ),
        (
            NEW_YEAR,
            "1/1到1/10各国家的销量",
            days("2027-01-01", "2027-01-01"),
            "2027-01-02 至 2027-01-10",
        ),
        (
            NEW_YEAR,
            "0101-0110的销售额",
            days("2027-01-01", "2027-01-01"),
            "2027-01-02 至 2027-01-10",
        ),
    ],
)
def test_a_run_going_on_past_today_is_cut_there_and_says_which_days_are_to_come(
    at, today, question, window, to_come
):
    contract = at(today, question)
    assert read(contract) == (window, None)
    assert f"{to_come} 还没到，只查到今天" in contract["model_view"]["time_scope_zh"]
    # the days the time reader took stay its own: the reference holds the window alone
    assert list(contract["execution_ref"]["time_scope"]) == REFERENCE_KEYS
