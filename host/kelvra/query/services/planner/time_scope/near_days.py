"""A day written with no year whose next occurrence is only days away: on 30 December, 12月31号
may be last year's or tomorrow, and 1月1号 this year's or the day after tomorrow. Set beside
another period (12月24号和12月31号比), such a day is left to the user, naming both; so is a
festival whose day moves (黑五 on 25 November) wherever it stands, since only its own rule gives
its day next year."""

from dataclasses import replace
from datetime import date

from kelvra.query.services.planner.time_scope.comparison import _Comparison
from kelvra.query.services.planner.time_scope.dates import _MOVING_FESTIVALS, _festival, _iso
from kelvra.query.services.planner.time_scope.lunar import LUNAR_HOLIDAYS, known_year
from kelvra.query.services.planner.time_scope.windows import _Found, _OpenTime, _Window

# How many days ahead the next year's day may lie for the user to mean it: a day of the coming
# week, as for the window asked about.
_NEAR_DAYS = 7
_GUESSED = ("reference_year", "previous_year_for_future_month")


def _ask_near_day(item: _Found, today: date, moving_only: bool = False) -> None:
    """Raises _OpenTime where the day found has no year written and its next one is near; with
    `moving_only`, only where the day is a festival's whose day moves."""
    window = item.window
    if window.kind != "day" or window.year_source not in _GUESSED or window.start != window.end:
        return
    if moving_only and window.festival not in _MOVING_FESTIVALS:
        return
    year = window.start.year + 1
    if window.festival in LUNAR_HOLIDAYS and not known_year(year):
        return  # its next day is not known, and was not asked
    if window.festival:
        following = _festival(window.festival, year)
    else:
        try:
            following = window.start.replace(year=year)
        except ValueError:  # 2月29号 of a year that has none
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


def _year_told(comparison: _Comparison, other: _Window) -> _Comparison:
    """The period compared with, its label saying that the year was taken as last year's where
    none was written and this year's is still to come (12月10号和12月25号比 on 10 December): the
    answer is told the window's year, and the period beside it has only its label to say so."""
    if other.year_source != _GUESSED[1] or comparison.start.year != other.start.year:
        return comparison
    note = f"（原文没有写年份，今年的还没到，按上一年 {other.start.year} 年读取）"
    return replace(comparison, label_zh=comparison.label_zh + note)
