"""The period a window is compared with: year on year, the period before, or one named."""

from dataclasses import dataclass
from datetime import date, timedelta
from typing import Any

from kelvra.query.services.planner.time_scope.dates import (
    _add_months,
    _calendar_date,
    _festival,
    _iso,
    _month_end,
)
from kelvra.query.services.planner.time_scope.windows import _PERIOD_MONTHS, _period_end, _Window


def _length(window: _Window) -> int:
    return (window.end - window.start).days + 1


def _running(window: _Window) -> bool:
    """Whether the window is a calendar period cut short at today: 本周 up to Wednesday."""
    if window.kind in _PERIOD_MONTHS or window.kind == "week":
        return window.end < _period_end(window)
    return False


def _as_many_days(window: _Window, start: date) -> date:
    """The last day of the period that opens on `start`, when it runs as far into itself as the
    window does: 12月1日至30日 from 2025年12月1日 ends on 2025年12月30日, and a quarter up to the
    end of its first month from 1月1日 ends on 1月31日."""
    months = _PERIOD_MONTHS.get(window.kind)
    if not months:
        return start + (window.end - window.start)
    moved = (start.year - window.start.year) * 12 + start.month - window.start.month
    end = _add_months(window.end, moved)
    if window.end == _month_end(window.end.year, window.end.month):
        return _month_end(end.year, end.month)
    return end


def _previous_period(window: _Window) -> tuple[date, date]:
    """The calendar period before the window, or the equal span just before it. A period still
    running is compared with as many of its days in the period before: 本周 up to Wednesday with
    Monday to Wednesday of last week."""
    months = _PERIOD_MONTHS.get(window.kind)
    if months:
        first = _add_months(window.start, -months)
    elif window.kind == "week":
        first = window.start - timedelta(days=7)
    else:
        first = window.start - timedelta(days=_length(window))
    if _running(window):
        return first, _as_many_days(window, first)
    return first, window.start - timedelta(days=1)


def _years_moved(window: _Window, years: int) -> tuple[date, date]:
    """The same days `years` years away. Whole months stay whole (February of a leap year keeps
    its 29th); a 29 February alone becomes the 28th. A festival is that year's own: 黑五 a year
    before 2026-11-27 is 2025-11-28."""
    if window.festival:
        day = _festival(window.festival, window.start.year + years)
        return day, day

    def moved(day: date) -> date:
        return _calendar_date(day.year + years, day.month, day.day) or date(
            day.year + years, day.month, 28
        )

    end = window.end
    if window.start.day == 1 and end == _month_end(end.year, end.month):
        return moved(window.start), _month_end(end.year + years, end.month)
    return moved(window.start), moved(end)


@dataclass(frozen=True)
class _Comparison:
    """The period a window is compared with, and how it was chosen (yoy, mom or custom)."""

    type: str
    label_zh: str
    start: date
    end: date

    def as_dict(self) -> dict[str, Any]:
        return {
            "type": self.type,
            "label_zh": self.label_zh,
            "start": _iso(self.start),
            "end": _iso(self.end),
        }


def _year_on_year(window: _Window) -> _Comparison:
    return _Comparison("yoy", "同比（去年同期）", *_years_moved(window, -1))


def _in_year(window: _Window, year: _Window, today: date) -> _Comparison | None:
    """The window's days in the year named (上月和去年比: last November); None when they are the
    window's own days or not over yet."""
    years = year.start.year - window.end.year
    start, end = _years_moved(window, years)
    if years == 0 or end > today:
        return None
    label = year.label_zh if (start, end) == (year.start, year.end) else f"{year.label_zh}同期"
    return _Comparison("yoy" if years == -1 else "custom", label, start, end)


def _with_period(window: _Window, other: _Window) -> _Comparison | None:
    """The other period as named, or as many of its days as a running window has; None when the
    two cannot be compared day for day: a month with a week, a whole week with a running one."""
    if other.kind != window.kind or window.kind in ("day", "span"):
        if _length(other) != _length(window):
            return None
        end = other.end
    elif _running(other):
        return None
    else:
        end = min(other.end, _as_many_days(window, other.start)) if _running(window) else other.end
    label = other.label_zh if end == other.end else f"{other.label_zh}同期"
    return _Comparison("custom", label, other.start, end)


def _compared(window: _Window, other: _Window, today: date) -> _Comparison | None:
    """The comparison of the window with another period the question names; None when there is
    none to make: a period compared with itself (本月和12月比), and 近7天和上周比 on a Wednesday,
    a period that shares days with the window."""
    if other.kind == "year":
        comparison = _in_year(window, other, today)
    else:
        comparison = _with_period(window, other)
    if comparison and comparison.start <= window.end and window.start <= comparison.end:
        return None
    return comparison


def _shifted(window: _Window, shift: tuple[str, int], label: str) -> _Comparison | None:
    """The same day a week, a month or a year before the day of the window: 昨天和上周同一天.
    None for a window of more than a day."""
    if window.start != window.end:
        return None
    unit, count = shift
    if unit == "days":
        day = window.start - timedelta(days=count)
    elif unit == "months":
        day = _add_months(window.start, -count)
    else:
        day = _years_moved(window, -count)[0]
    kind = "yoy" if unit == "years" else "custom"
    return _Comparison(kind, f"{label}（{_iso(day)}）", day, day)
