"""The same week of another year: 上周和去年同一周比, 本周对比去年同周. It is the week of the same
number in that year, Monday to Sunday, not the seven days of the same dates, and the answer is
told which week was taken."""

import re
from datetime import date

from kelvra.query.services.planner.time_scope.comparison import _Comparison
from kelvra.query.services.planner.time_scope.dates import _iso
from kelvra.query.services.planner.time_scope.windows import _Window

# The words of the same week after a year: 同一周, 同周, 同一个星期.
_SAME_WEEK_RE = re.compile(r"同一?个?(?:周|星期|礼拜)$")


def _names_same_week(marked: str) -> bool:
    """Whether the marked period (去年同一周) names the same week rather than the same days."""
    return _SAME_WEEK_RE.search(marked) is not None


def _same_week_in(window: _Window, year: int) -> _Comparison | None:
    """The week of the window's number in `year`; None where the window is no calendar week
    (Monday to Sunday), or that year has no week of its number."""
    if window.kind != "week" or window.start.weekday() != 0 or window.start.year < year:
        return None
    own_year, week, _ = window.start.isocalendar()
    if year >= own_year:
        return None
    try:
        start = date.fromisocalendar(year, week, 1)
    except ValueError:
        return None
    # A week still running (本周) is set against as many days of that week, from its Monday.
    end = start + (window.end - window.start)
    days = "周一至周日" if (window.end - window.start).days == 6 else "只取与本期相同的星期几"
    reading = (
        f"原文的「同一周」按 {year} 年的第 {week} 个自然周（{days}，{_iso(start)} 至 "
        f"{_iso(end)}）理解，与本期同为当年的第 {week} 周，不是同日期的七天：作答时须写明对比期的"
        "起止日期"
    )
    return _Comparison("yoy", f"{year}年第{week}周（同一周）", start, end, reading)
