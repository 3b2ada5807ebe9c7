"""Weeks named by their number in the year (今年第50周, 2026-W50, week 50), and the week that
holds a day (圣诞那周, 11月11日所在的那周). A week runs from Monday to Sunday, as 本周 and 上周
do; a week of the year is its ISO week."""

import re
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.dates import _festival, _iso
from kelvra.query.services.planner.time_scope.windows import (
    _Found,
    _OpenTime,
    _up_to_today,
    _Window,
)
from kelvra.query.services.planner.time_scope.words import _YEAR_WORD, _YEAR_WORDS, _number

_WEEK = r"\s*+(?:个)?(?:周(?!转)|星期|礼拜)"
# 第50周 after a year or alone, with its number said again in brackets: 今年第50周（W50）. Alone
# it is a week of the year only where no month holds as many weeks (第50周, not 第2周), and in
# W form only after a year: W30 alone is as often a size; wk51 is always a week.
_WEEK_NUMBER_RE = re.compile(
    r"(?:(?:(?<!\d)(?P<digits>\d{4})\s*+年(?:度)?|(?P<word>" + _YEAR_WORD + r"))\s*+(?:的\s*+)?)?"
    r"第\s*+(?P<number>\d{1,2}|[一二三四五六七八九十]{1,3})"
    + _WEEK
    + r"(?:\s*+[（(]\s*+[Ww]\s*+(?P<again>\d{1,2})\s*+[)）])?"
    r"|(?:(?<!\d)(?P<w_digits>\d{4})\s*+(?:年\s*+)?(?:-\s*+)?|(?P<w_word>"
    + _YEAR_WORD
    + r")\s*+(?:的\s*+)?)"
    r"[Ww]\s*+(?P<w_number>\d{1,2})(?![\dA-Za-z])"
    r"|(?<![A-Za-z])(?i:week\s++|wk\s*+)(?P<e_number>\d{1,2})(?!\d)"
    r"(?:\s*+(?:,\s*+|of\s++)(?P<e_digits>(?:19|20)\d\d)(?!\d))?"
)
# The fewest weeks of a year that no month holds.
_YEAR_WEEKS_ALONE = 7
# The week that holds the day right before it: 圣诞那周, 圣诞周, 11月11日所在的那周. A weekday
# or the weekend after 周 names a day of it instead.
_WEEK_OF_RE = re.compile(
    r"\s*+(?:的\s*+)?(?:所在(?:的)?\s*+(?:那一?周|那个?星期|周)|那一?周|当周|那个?星期|那个?礼拜"
    r"|周(?![一二三四五六七日天末转年内期]))"
)


def _iso_week(year: int, number: int) -> tuple[date, date] | None:
    try:
        monday = date.fromisocalendar(year, number, 1)
    except ValueError:  # a 53rd week in a year of 52, or week 0
        return None
    return monday, monday + timedelta(days=6)


def _week_window(year: int, number: int, year_source: str, today: date) -> _Window | None:
    week = _iso_week(year, number)
    if week is None:
        return None
    start, end = week
    label = f"{year}年第{number}周（ISO周，{_iso(start)} 至 {_iso(end)}）"
    return _Window(
        start, _up_to_today(start, end, today), label, "week", "absolute_period", year_source
    )


def _numbered_weeks(text: str, today: date) -> list[_Found]:
    """Every week named by its number; the year of one named without it is the latest in which
    that week has begun."""
    found: list[_Found] = []
    for match in _WEEK_NUMBER_RE.finditer(text):
        number = _number(match["number"] or match["w_number"] or match["e_number"])
        digits = match["digits"] or match["w_digits"] or match["e_digits"]
        word = match["word"] or match["w_word"]
        if not number or (match["again"] and int(match["again"]) != number):
            continue
        if match["number"] and not (digits or word) and number < _YEAR_WEEKS_ALONE:
            continue
        if digits or word:
            year = int(digits) if digits else today.year + _YEAR_WORDS[word]
            year_source = "explicit" if digits else "relative"
        else:
            year, year_source = today.isocalendar().year, "reference_year"
            week = _iso_week(year, number)
            if week is None or week[0] > today:
                year, year_source = year - 1, "previous_year_for_future_month"
        window = _week_window(year, number, year_source, today)
        if window and window.start <= today:
            found.append(_Found(*match.span(), window))
        elif digits or word:  # 今年W1 in the first days of a year is no week of 今年 yet
            raise _OpenTime(*match.span(), f"所指的{year}年第{number}周尚未开始，或该年没有这一周")
    return found


def _week_of(text: str, found: _Found, today: date) -> _Found | None:
    """The week that holds the day found, when the words after it name it: 圣诞那周 is the
    Monday-to-Sunday week of 25 December. A festival's week that has begun this year is this
    year's, though the festival itself is still to come. None when no such words follow."""
    match = _WEEK_OF_RE.match(text, found.end)
    window = found.window
    if not match or window.kind != "day":
        return None
    day = window.start
    if window.festival and window.year_source == "previous_year_for_future_month":
        this_year = _festival(window.festival, day.year + 1)
        if this_year - timedelta(days=this_year.weekday()) <= today:
            day = this_year
    start = day - timedelta(days=day.weekday())
    end = _up_to_today(start, start + timedelta(days=6), today)
    if start > today:
        return None
    written = re.sub(r"\s+", "", text[found.start : match.end()])
    label = f"{written}（{_iso(start)} 至 {_iso(end)}）"
    week = _Window(start, end, label, "week", window.source, window.year_source)
    return _Found(found.start, match.end(), week)
