"""English months and days, read as their Chinese forms: 「in November」 as 11月, 「Nov 2026」 as
2026年11月, 「Dec 1」 as 12月1日, 「since Dec 1」 as 12月1日以来 and 「from Dec 1 to Dec 15」 as
12月1日到12月15日."""

import re
from datetime import date

from kelvra.query.services.planner.time_scope.dates import _calendar_date, _iso
from kelvra.query.services.planner.time_scope.windows import (
    _Found,
    _month_window,
    _prefixed_year,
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
_MONTH = r"(?:{})\.?".format("|".join(sorted(_MONTHS, key=len, reverse=True)))
_DAY = r"\d{1,2}(?:st|nd|rd|th)?(?![0-9A-Za-z])"
_YEAR = r"(?:,?\s*(?:20\d\d|19\d\d)(?![0-9]))"
# Dec 1, December 1st 2026, 1 Dec, 1st of December; a month alone: November, Nov 2026. May stands
# for a month only with a day or a year, or after in: 「may I see」 names none.


def _date(side: str) -> str:
    """The pattern of one date or month, its groups named after `side`."""
    return (
        rf"(?:(?P<{side}m1>{_MONTH})\s*(?P<{side}d1>{_DAY})(?P<{side}y1>{_YEAR})?"
        rf"|(?P<{side}d2>{_DAY})\s*(?:of\s+)?(?P<{side}m2>{_MONTH})(?![A-Za-z])(?P<{side}y2>{_YEAR})?"
        rf"|(?P<{side}m3>{_MONTH})(?![A-Za-z])(?P<{side}y3>{_YEAR})?)"
    )


_ENGLISH_TIME_RE = re.compile(
    rf"(?<![A-Za-z])(?P<lead>(?:since|from)\s+)?{_date('a')}"
    rf"(?:\s*(?:to|through|thru|until|till|-|–|~)\s*(?:{_date('b')}|(?P<bday>{_DAY})))?",
    re.IGNORECASE,
)


def _read(match: re.Match, side: str) -> tuple[int, int | None, str | None] | None:
    """The month, day and written year of one side of a match; None when it holds none."""
    for form in "123":
        month = match[f"{side}m{form}"]
        if month:
            day = match[f"{side}d{form}"] if form != "3" else None
            year = match[f"{side}y{form}"]
            number = int(re.match(r"\d+", day)[0]) if day else None
            return _MONTHS[month.rstrip(".").lower()], number, re.sub(r"\D", "", year or "")
    return None


def _window(month: int, day: int | None, year: str, today: date) -> _Window | None:
    first_day = (month, day or 1)
    number, year_source = _prefixed_year(year or None, None, first_day, today)
    if day is None:
        return _month_window(number, month, year_source, today)
    written = _calendar_date(number, month, day)
    if not written:
        return None
    return _Window(written, written, _iso(written), "day", "absolute_date", year_source)


def _english(text: str, today: date) -> list[_Found]:
    found: list[_Found] = []
    for match in _ENGLISH_TIME_RE.finditer(text):
        month, day, year = _read(match, "a")
        bare = not day and not year and not match["lead"]
        if bare and month == 5 and not re.search(r"(?i)\bin\s+$", text[: match.start()]):
            continue
        first = _window(month, day, year, today)
        if not first:
            continue
        last = first
        if match["bday"] and day:
            last = _window(month, int(re.match(r"\d+", match["bday"])[0]), year, today)
        elif other := _read(match, "b"):
            last = _window(other[0], other[1], other[2] or year, today)
        if not last or last.end < first.start:
            continue
        if last is not first:
            label = f"{_iso(first.start)} 至 {_iso(last.end)}"
            window = _Window(first.start, last.end, label, "span", first.source, first.year_source)
        elif match["lead"] and first.start <= today:  # since Dec 1, from November: to today
            label = f"{first.label_zh}以来"
            window = _Window(first.start, today, label, "span", first.source, first.year_source)
        else:
            window = first
        found.append(_Found(*match.span(), window))
    return found
