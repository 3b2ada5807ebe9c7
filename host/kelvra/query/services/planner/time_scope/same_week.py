"""The same week of another year: 上周和去年同一周比, 本周对比去年同周. It is the week of the same
number in that year, Monday to Sunday, not the seven days of the same dates, and the answer is
told which week was taken. The same weekend (上个周末和去年同一个周末比) is last year's weekend 52
weeks before, as 上个周末同比 takes."""

import re
from datetime import date

from kelvra.query.services.planner.time_scope.comparison import (
    _compared,
    _Comparison,
    _counted_back_into,
)
from kelvra.query.services.planner.time_scope.dates import _iso
from kelvra.query.services.planner.time_scope.weekends_against import _weekend_days
from kelvra.query.services.planner.time_scope.windows import _Found, _OpenTime, _Window

# The words of the same week after a year: 同一周, 同周, 同一个星期; and of the same weekend.
_SAME_WEEK_RE = re.compile(r"同一?个?(?:周|星期|礼拜)$")
_SAME_WEEKEND_RE = re.compile(r"同一?个?周末$")


def _names_same_week(marked: str) -> bool:
    """Whether the marked period (去年同一周) names the same week rather than the same days."""
    return _SAME_WEEK_RE.search(marked) is not None


def _names_same_weekend(marked: str) -> bool:
    """Whether the marked period (去年同一个周末) names the same weekend."""
    return _SAME_WEEKEND_RE.search(marked) is not None


def _same_weekend_in(window: _Window, other: _Found, today: date) -> _Comparison:
    """The weekends of last year that 去年同一个周末 names beside weekends: the same dates a year
    back, which the reading moves to the weekends 52 weeks before. Raises _OpenTime where the
    window holds no weekends alone, or the period named is no year right before the window's."""
    if not _weekend_days(window):
        raise _OpenTime(
            other.start,
            other.end,
            f"只能与周末对比，所查的「{window.label_zh}」（{_iso(window.start)} 至 "
            f"{_iso(window.end)}）不是周末",
        )
    comparison = _compared(window, other.window, today) if other.window.kind == "year" else None
    if comparison is None or comparison.type != "yoy":
        raise _OpenTime(
            other.start,
            other.end,
            f"须是所查的「{window.label_zh}」前一年的同一个周末（向前 52 周），"
            "原文所指的不是前一年",
        )
    return comparison


def _same_week_in(window: _Window, other: _Found, today: date) -> _Comparison:
    """The week of the window's number in the year that `other` names (去年同一周). A week
    counted back into last year itself (上周 on 1 January) takes 去年 as the year before its own,
    as 去年同期 does. Raises _OpenTime where the window is no calendar week (Monday to Sunday),
    or the year named is not before the week's own, or has no week of its number."""
    year = other.window
    if year.kind != "year" or window.kind != "week" or window.start.weekday() != 0:
        raise _OpenTime(
            other.start,
            other.end,
            f"只能与一个自然周（周一至周日）对比，所查的「{window.label_zh}」"
            f"（{_iso(window.start)} 至 {_iso(window.end)}）不是一个自然周",
        )
    own_year, week, _ = window.start.isocalendar()
    named = year.start.year
    within = named == own_year and _counted_back_into(window, year, today)
    target = own_year - 1 if within else named
    # 上周 on 1 January lies in 去年 itself: the year before its own is taken, and told.
    inside = (
        f"「{window.label_zh}」（{_iso(window.start)} 至 {_iso(window.end)}）本身就在"
        f"「{year.label_zh}」（{named}年）之内，「同一周」按其前一年取"
        if within
        else ""
    )
    if target >= own_year:
        raise _OpenTime(
            other.start,
            other.end,
            f"是 {named} 年，所查的「{window.label_zh}」（{_iso(window.start)} 至 "
            f"{_iso(window.end)}）是 {own_year} 年的第 {week} 周，对比期须是更早一年的同一周",
        )
    try:
        start = date.fromisocalendar(target, week, 1)
    except ValueError:
        why = f"按 {target} 年的第 {week} 周理解"
        why += f"（{inside}）" if inside else ""
        why += (
            f"，但 {target} 年只有 52 个自然周，没有第 {week} 周（所查的「{window.label_zh}」是 "
            f"{own_year} 年的第 {week} 周）"
        )
        raise _OpenTime(other.start, other.end, why) from None
    # A week still running (本周) is set against as many days of that week, from its Monday.
    end = start + (window.end - window.start)
    days = "周一至周日" if (window.end - window.start).days == 6 else "只取与本期相同的星期几"
    reading = f"{inside}；" if inside else ""
    reading += (
        f"原文的「同一周」按 {target} 年的第 {week} 个自然周（{days}，{_iso(start)} 至 "
        f"{_iso(end)}）理解，与本期同为当年的第 {week} 周，不是同日期的七天：作答时须写明对比期的"
        "起止日期"
    )
    return _Comparison("yoy", f"{target}年第{week}周（同一周）", start, end, reading)
