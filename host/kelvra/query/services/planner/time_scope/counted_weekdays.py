"""One day of the week counted back from today: 最近两个礼拜天, 上一个礼拜天, 最近三个周六. Each
is a single day, the last ones of that weekday which are over; several are read as one window from
the first to the last, with each day named inside it, so that rows by day show them apart."""

import re
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.dates import _iso
from kelvra.query.services.planner.time_scope.weekday_words import _WEEKDAY_INDEX
from kelvra.query.services.planner.time_scope.windows import _Found, _Window
from kelvra.query.services.planner.time_scope.words import (
    _NUMBER,
    _WEEKDAY_CHARACTER,
    _number,
)

# 之前那个周五 and 前面的那个周五 are the last one, as 上一个周五 is.
_COUNTED_WEEKDAYS_RE = re.compile(
    r"(?:(?:最近|近|过去|前|上)\s*+"
    + _NUMBER
    + r"\s*+个|(?P<that>之前|前面)\s*+(?:的\s*+)?那\s*+个)\s*+(?:周|星期|礼拜)\s*+(?P<day>"
    + _WEEKDAY_CHARACTER
    + ")"
)


def _count_of(match: re.Match[str]) -> int | None:
    """How many of the weekday the match counts: one for 之前那个周五."""
    return 1 if match["that"] else _number(match[1])


_NAMES_ZH = "一二三四五六日"


def _counted_weekdays(text: str, today: date) -> list[_Found]:
    """The days of one weekday counted back from the last one that is over, today not among
    them: on a Wednesday, 最近两个礼拜天 are the two Sundays before it."""
    found: list[_Found] = []
    for match in _COUNTED_WEEKDAYS_RE.finditer(text):
        count = _count_of(match)
        if not count:
            continue
        weekday = _WEEKDAY_INDEX[match["day"]]
        last = today - timedelta(days=(today.weekday() - weekday) % 7 or 7)
        days = [last - timedelta(days=7 * back) for back in reversed(range(count))]
        name = f"周{_NAMES_ZH[weekday]}"
        label = f"{match.group().replace(' ', '')}（{'、'.join(_iso(day) for day in days)}）"
        if count == 1:
            window = _Window(last, last, label, "day", "relative_expression", "relative")
        else:
            parts = tuple((name, day, day) for day in days)
            window = _Window(
                days[0], last, label, "span", "relative_expression", "relative", parts=parts
            )
        found.append(_Found(*match.span(), window))
    return found
