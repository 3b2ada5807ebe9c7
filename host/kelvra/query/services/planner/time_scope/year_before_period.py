"""A year written right before a period of another year, which it cannot hold: 同比去年上周末 is
last weekend against last year's, as 上周末同比去年 is. With no 同比 before it, 去年上个月 may be
last year's November or the whole of last year beside last month, and is asked about."""

import re
from datetime import date

from kelvra.query.services.planner.time_scope.comparison import _compared
from kelvra.query.services.planner.time_scope.reading import _UNREAD, _Reading, _reading
from kelvra.query.services.planner.time_scope.windows import _Found

_BLANKS_RE = re.compile(r"\s*+")
# 同比 right before the year, which names the year the period is set against.
_YEAR_ON_YEAR_BEFORE_RE = re.compile(r"同比\s*+$")


def _year_before_period(
    text: str, first: _Found, second: _Found, read: list[_Found], today: date
) -> _Reading | str | None:
    """The reading of a year written with nothing between it and a period counted from today that
    lies outside it (去年上周末, 同比去年上个月); None for any other two periods, among them a
    year that holds the period (今年上个月) and two years (去年今年)."""
    year, period = first.window, second.window
    if year.kind != "year" or period.kind == "year" or period.year_source != "relative":
        return None
    if not _BLANKS_RE.fullmatch(text, first.end, second.start):
        return None
    if year.start <= period.start and period.end <= year.end:
        return None
    if _YEAR_ON_YEAR_BEFORE_RE.search(text, 0, first.start):
        comparison = _compared(period, year, today)
        if comparison is not None and comparison.type == "yoy":
            return _reading(text, period, comparison, read)
    return _UNREAD
