"""English weekdays after last, this, next or past, read as 上周五, 本周五 and 下周五 read:
「last friday」, 「this mon」, 「this past fri」. The day is one day, labelled with its date.

「last friday」 is the Friday before this week's wherever that is also the Friday just past: from
Friday to Sunday before the week's Friday has come, or any day when the weekday named is today or
still to come this week. On a weekend, the Friday or Saturday just past is the one meant: staff
look back over the working week just done. Any other weekday already past this week may be that
day or the one a week before it, and is asked about, naming both dates."""

import re
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.dates import _iso
from kelvra.query.services.planner.time_scope.windows import _Found, _OpenTime, _Window

_WEEKDAYS = {
    "monday": 0,
    "mon": 0,
    "tuesday": 1,
    "tues": 1,
    "tue": 1,
    "wednesday": 2,
    "wed": 2,
    "thursday": 3,
    "thurs": 3,
    "thur": 3,
    "thu": 3,
    "friday": 4,
    "fri": 4,
    "saturday": 5,
    "sat": 5,
    "sunday": 6,
    "sun": 6,
}
_NAMES_ZH = "一二三四五六日"
_WEEKDAY_RE = re.compile(
    r"(?<![A-Za-z])(?P<which>last|this\s++past|past|this|next)\s++(?P<day>"
    + "|".join(sorted(_WEEKDAYS, key=len, reverse=True))
    + r")\.?(?![A-Za-z])",
    re.IGNORECASE,
)


def _day(label: str, day: date) -> _Window:
    return _Window(day, day, label, "day", "relative_expression", "relative")


def _last(weekday: int, today: date, start: int, end: int) -> _Window:
    """「last friday」: the weekday of last week, or on a weekend the Friday or Saturday just past;
    raises _OpenTime where it may be this week's or last week's."""
    monday = today - timedelta(days=today.weekday())
    before = monday - timedelta(days=7 - weekday)
    name = _NAMES_ZH[weekday]
    if weekday >= today.weekday():
        return _day(f"上周{name}", before)
    just_past = monday + timedelta(days=weekday)
    if today.weekday() >= 5 and weekday >= 4:
        return _day(f"刚过去的周{name}", just_past)
    why = f"可指本周刚过去的周{name}（{_iso(just_past)}），也可指上周的周{name}（{_iso(before)}）"
    raise _OpenTime(start, end, why)


def _weekdays(text: str, today: date) -> list[_Found]:
    found = []
    for match in _WEEKDAY_RE.finditer(text):
        weekday = _WEEKDAYS[match["day"].lower()]
        which = " ".join(match["which"].lower().split())
        monday = today - timedelta(days=today.weekday())
        name = _NAMES_ZH[weekday]
        if which == "last":
            window = _last(weekday, today, *match.span())
        elif which in ("past", "this past"):
            day = today - timedelta(days=(today.weekday() - weekday) % 7 or 7)
            window = _day(f"刚过去的周{name}", day)
        else:
            day = monday + timedelta(days=weekday + (7 if which == "next" else 0))
            if day > today:
                why = f"是还没到的日期（{_iso(day)}），还没有数据"
                raise _OpenTime(*match.span(), why)
            window = _day(f"本周{name}", day)
        found.append(_Found(*match.span(), window))
    return found
