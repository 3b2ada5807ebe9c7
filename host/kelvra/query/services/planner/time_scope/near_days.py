"""A day written with no year whose next occurrence is only days away: on 30 December, 12月31号
may be last year's or tomorrow, and 1月1号 this year's or the day after tomorrow. Set beside
another period (12月24号和12月31号比), such a day is left to the user, naming both; so is a
festival whose day moves (黑五 on 25 November) wherever it stands, since only its own rule gives
its day next year. So are the days counted back from such a day (元旦前三天 on 31 December),
which have come for its next one too."""

from dataclasses import replace
from datetime import date

from kelvra.query.services.planner.time_scope.comparison import _Comparison, _counted_from
from kelvra.query.services.planner.time_scope.dates import _MOVING_FESTIVALS, _festival, _iso
from kelvra.query.services.planner.time_scope.lunar import LUNAR_HOLIDAYS, known_year
from kelvra.query.services.planner.time_scope.windows import _Found, _OpenTime, _Window

# How many days ahead the next year's day may lie for the user to mean it: a day of the coming
# week, as for the window asked about.
_NEAR_DAYS = 7
_GUESSED = ("reference_year", "previous_year_for_future_month")


def _next_one(window: _Window) -> date | None:
    """The same day a year on, where the window is one day with no year written; None where it is
    not, or where that day is not known."""
    if window.kind != "day" or window.year_source not in _GUESSED or window.start != window.end:
        return None
    year = window.start.year + 1
    if window.festival in LUNAR_HOLIDAYS and not known_year(year):
        return None  # its next day is not known, and was not asked
    if window.festival:
        return _festival(window.festival, year)
    try:
        return window.start.replace(year=year)
    except ValueError:  # 2月29号 of a year that has none
        return None


def _ask_near_day(item: _Found, today: date, moving_only: bool = False) -> None:
    """Raises _OpenTime where the day found has no year written and its next one is near; with
    `moving_only`, only where the day is a festival's whose day moves."""
    window = item.window
    if moving_only and window.festival not in _MOVING_FESTIVALS:
        return
    following = _next_one(window)
    if following is None:
        return
    ahead = (following - today).days
    if not 0 < ahead <= _NEAR_DAYS:
        return
    when = {1: "明天", 2: "后天"}.get(ahead, f"{ahead} 天后")
    later, read = ("今年", "去年") if window.year_source == _GUESSED[1] else ("明年", "今年")
    why = (
        f"没有写年份，可能是{later}的 {_iso(following)}（{when}，还没有到，没有数据），"
        f"也可能是{read}的 {_iso(window.start)}"
    )
    raise _OpenTime(item.start, item.end, why)


def _ask_days_before_next_one(
    start: int, end: int, day: _Window, counted: _Window, count: int, unit: str, today: date
) -> None:
    """Raises _OpenTime where the days `counted` back from a day with no year written have begun
    before its next one too, which is still to come: 元旦前三天 on 31 December may be the three
    days up to today as well as those before last year's 元旦. The passage is `start` to `end`."""
    following = _next_one(day)
    if following is None or following <= today:
        return
    moved = replace(day, start=following, end=following)
    upcoming = _counted_from(moved, True, count, unit, counted.label_zh)
    if upcoming.start > today:
        return
    why = (
        f"没有写年份，可能是 {_iso(following)} 之前的 {_iso(upcoming.start)} 至 "
        f"{_iso(upcoming.end)}，也可能是 {_iso(day.start)} 之前的 {_iso(counted.start)} 至 "
        f"{_iso(counted.end)}"
    )
    raise _OpenTime(start, end, why)


def _year_told(comparison: _Comparison, other: _Window) -> _Comparison:
    """The period compared with, its label saying that the year was taken as last year's where
    none was written and this year's is still to come (12月10号和12月25号比 on 10 December): the
    answer is told the window's year, and the period beside it has only its label to say so."""
    if other.year_source != _GUESSED[1] or comparison.start.year != other.start.year:
        return comparison
    note = f"（原文没有写年份，今年的还没到，按上一年 {other.start.year} 年读取）"
    return replace(comparison, label_zh=comparison.label_zh + note)
