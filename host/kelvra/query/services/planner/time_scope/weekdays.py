"""English weekdays after last, this, next or past, read as 上周五, 本周五 and 下周五 read:
「last friday」, 「this mon」, 「this past fri」. The day is one day, labelled with its date.

「last friday」 is always the Friday of the calendar week before this one, the weeks starting on
Monday, as 上周五 is, whatever day today is: its label 上周五 and its date show which day was read.
「this past friday」 and 「past friday」 are the Friday just past, this week's or last week's."""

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


def _weekdays(text: str, today: date) -> list[_Found]:
    found = []
    for match in _WEEKDAY_RE.finditer(text):
        weekday = _WEEKDAYS[match["day"].lower()]
        which = " ".join(match["which"].lower().split())
        monday = today - timedelta(days=today.weekday())
        name = _NAMES_ZH[weekday]
        if which == "last":
            window = _day(f"上周{name}", monday - timedelta(days=7 - weekday))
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
