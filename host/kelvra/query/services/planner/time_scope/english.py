"""English months, days, quarters, years and festivals, read as their Chinese forms: 「in November」
as 11月, 「Nov 2026」 as 2026年11月, 「Dec 1」 as 12月1日, 「since Dec 1」 and 「starting Dec 1」
as 12月1日以来, 「from Dec 1 to Dec 15」 and 「between Dec 1 and Dec 15」 as 12月1日到12月15日,
「Q3 2026」 as 2026年第三季度, 「in 2025」 as 2025年 and 「Black Friday」 as 黑五."""

import re
from datetime import date

from kelvra.query.services.planner.time_scope.dates import (
    _calendar_date,
    _festival,
    _iso,
    _quarter_end,
    _quarter_start,
)
from kelvra.query.services.planner.time_scope.windows import (
    _Found,
    _month_window,
    _prefixed_year,
    _up_to_today,
    _Window,
)

_MONTHS = {
    "january": 1,
    "jan": 1,
    "february": 2,
    "feb": 2,
    "march": 3,
    "mar": 3,
    "april": 4,
    "apr": 4,
    "may": 5,
    "june": 6,
    "jun": 6,
    "july": 7,
    "jul": 7,
    "august": 8,
    "aug": 8,
    "september": 9,
    "sept": 9,
    "sep": 9,
    "october": 10,
    "oct": 10,
    "november": 11,
    "nov": 11,
    "december": 12,
    "dec": 12,
}
_FESTIVALS = {
    "black friday": "黑五",
    "cyber monday": "网一",
    "thanksgiving": "感恩节",
    "thanksgiving day": "感恩节",
    "christmas eve": "平安夜",
    "christmas": "圣诞节",
    "christmas day": "圣诞节",
    "xmas": "圣诞节",
    "new year's day": "元旦",
    "new years day": "元旦",
    "valentine's day": "情人节",
    "valentines day": "情人节",
    "halloween": "万圣节",
    "new year's eve": "跨年夜",
    "new years eve": "跨年夜",
    "mother's day": "母亲节",
    "mothers day": "母亲节",
    "father's day": "父亲节",
    "fathers day": "父亲节",
    "easter": "复活节",
}
_MONTH = r"(?:{})\.?".format("|".join(sorted(_MONTHS, key=len, reverse=True)))
_DAY = r"\d{1,2}(?:st|nd|rd|th)?(?![0-9A-Za-z])"
_YEAR = r"(?:,?\s*+(?:20\d\d|19\d\d)(?![0-9]))"
_TO = r"\s*+(?:to|through|thru|until|till|-|–|~)\s*+"


def _date(side: str) -> str:
    """One date or month, its groups named after `side`: Dec 1, December 1st 2026, 1 Dec, 1st of
    December; a month alone: November, Nov 2026."""
    return (
        rf"(?:(?P<{side}m1>{_MONTH})\s*+(?P<{side}d1>{_DAY})(?P<{side}y1>{_YEAR})?"
        rf"|(?P<{side}d2>{_DAY})\s*+(?:of\s++)?(?P<{side}m2>{_MONTH})(?![A-Za-z])"
        rf"(?P<{side}y2>{_YEAR})?|(?P<{side}m3>{_MONTH})(?![A-Za-z])(?P<{side}y3>{_YEAR})?)"
    )


# A day of the first month, or a date, ends a range: Dec 1 - 15, Dec 1 to Jan 5.
_ENGLISH_DATES_RE = re.compile(
    rf"(?<![A-Za-z])(?:(?P<between>between\s++){_date('a')}\s++and\s++(?:{_date('b')}|(?P<bday>{_DAY}))"
    rf"|(?P<lead>(?:since|from|(?:starting|beginning)(?:\s++(?:from|on))?)\s++)?{_date('c')}(?:{_TO}(?:{_date('d')}|(?P<dday>{_DAY})))?)",
    re.IGNORECASE,
)
_ENGLISH_QUARTER_RE = re.compile(
    r"(?<![A-Za-z0-9])(?:q([1-4])\s*+,?\s*+(?:of\s++)?((?:19|20)\d\d)|((?:19|20)\d\d)\s*+q([1-4]))"
    r"(?![A-Za-z0-9])",
    re.IGNORECASE,
)
# A year stands alone after a word that introduces it: in 2025, for 2024, during 2025.
_ENGLISH_YEAR_RE = re.compile(
    r"(?<![A-Za-z])(?:in|for|during|of|year)\s++((?:19|20)\d\d)(?![0-9A-Za-z])", re.IGNORECASE
)
_ENGLISH_FESTIVAL_RE = re.compile(
    r"(?<![A-Za-z])({})(?:\s++((?:19|20)\d\d))?(?![A-Za-z0-9])".format(
        "|".join(
            name.replace(" ", r"\s++").replace("'", "'?")
            for name in sorted(_FESTIVALS, key=len, reverse=True)
        )
    ),
    re.IGNORECASE,
)


# 「in」 right before a month: in May.
_IN_BEFORE_RE = re.compile(r"(?<![A-Za-z])in\s++$", re.IGNORECASE)


def _read(match: re.Match, side: str) -> tuple[int, int | None, str] | None:
    """The month, day and written year of one side of a match; None when it holds none."""
    for form in "123":
        month = match[f"{side}m{form}"]
        if month:
            day = match[f"{side}d{form}"] if form != "3" else None
            year = match[f"{side}y{form}"]
            return _MONTHS[month.rstrip(".").lower()], _number(day), re.sub(r"\D", "", year or "")
    return None


def _number(day: str | None) -> int | None:
    return int(re.match(r"\d+", day)[0]) if day else None


def _window(month: int, day: int | None, year: str, today: date) -> _Window | None:
    number, year_source = _prefixed_year(year or None, None, (month, day or 1), today)
    if day is None:
        return _month_window(number, month, year_source, today)
    written = _calendar_date(number, month, day)
    if not written:
        return None
    return _Window(written, written, _iso(written), "day", "absolute_date", year_source)


def _dated(match: re.Match, text: str, today: date) -> _Window | None:
    between = bool(match["between"])
    first_side, last_side, last_day = ("a", "b", "bday") if between else ("c", "d", "dday")
    month, day, year = _read(match, first_side)
    # May stands for a month only with a day or a year, or after in: 「may I see」 names none.
    bare = not (day or year or match["lead"] or between)
    before = text[max(0, match.start() - 8) : match.start()]
    if bare and month == 5 and not _IN_BEFORE_RE.search(before):
        return None
    first = _window(month, day, year, today)
    if not first:
        return None
    last = first
    if match[last_day]:
        last = _window(month, _number(match[last_day]), year, today) if day else None
    elif other := _read(match, last_side):
        last = _window(other[0], other[1], other[2] or year, today)
    if not last or last.end < first.start:
        return None
    if last is not first:
        label = f"{_iso(first.start)} 至 {_iso(last.end)}"
        return _Window(first.start, last.end, label, "span", first.source, first.year_source)
    if match["lead"] and first.start <= today:  # since Dec 1, from November: up to today
        label = f"{first.label_zh}以来"
        return _Window(first.start, today, label, "span", first.source, first.year_source)
    return first


def _english(text: str, today: date) -> list[_Found]:
    found: list[_Found] = []
    for match in _ENGLISH_DATES_RE.finditer(text):
        if window := _dated(match, text, today):
            found.append(_Found(*match.span(), window))
    for match in _ENGLISH_QUARTER_RE.finditer(text):
        quarter, year = int(match[1] or match[4]), int(match[2] or match[3])
        start = _quarter_start(year, quarter)
        end = _up_to_today(start, _quarter_end(year, quarter), today)
        label = f"{year}年第{'一二三四'[quarter - 1]}季度"
        window = _Window(start, end, label, "quarter", "absolute_period", "explicit")
        found.append(_Found(*match.span(), window))
    for match in _ENGLISH_YEAR_RE.finditer(text):
        year = int(match[1])
        end = today if year == today.year else date(year, 12, 31)
        window = _Window(date(year, 1, 1), end, f"{year}年", "year", "absolute_period", "explicit")
        found.append(_Found(*match.span(), window))
    for match in _ENGLISH_FESTIVAL_RE.finditer(text):
        name = _FESTIVALS[" ".join(match[1].lower().split())]
        year, year_source = _prefixed_year(match[2], None, (1, 1), today)
        day = _festival(name, year)
        if not match[2] and day > today:
            year, year_source = year - 1, "previous_year_for_future_month"
            day = _festival(name, year)
        label = f"{year}年{name}（{_iso(day)}）"
        window = _Window(day, day, label, "day", "festival", year_source, name)
        found.append(_Found(*match.span(), window))
    return found
