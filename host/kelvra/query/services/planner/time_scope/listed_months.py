"""Months listed one after another (10月 11月 12月, 10月、11月和12月) and asked by the month
(哪个月, 各月, 每月, 逐月): the window from the first to the last, whose rows by day the planner
adds up by month. Listed with no word of the month, the months are asked about, since their total
is not what a list of them asks for."""

import re
from datetime import timedelta

from kelvra.query.services.planner.time_scope.windows import _Found, _Window

# What may stand between two months of the list.
_BETWEEN_RE = re.compile(r"\s*+(?:[、,，和与及跟]\s*+)?")
# The words that ask for each month of the window, as the planner reads them.
_BY_MONTH_RE = re.compile(r"哪一?个月|各月|每月|每个月|逐月|按月")


def _months_listed(text: str, found: list[_Found]) -> _Window | None:
    """The window of three or more months that follow each other in the calendar and in the text,
    where the question asks by the month; None otherwise."""
    if len(found) < 3 or not _BY_MONTH_RE.search(text):
        return None
    items = sorted(found, key=lambda item: item.start)
    for before, after in zip(items, items[1:], strict=False):
        if before.window.kind != "month" or after.window.kind != "month":
            return None
        if after.window.start != before.window.end + timedelta(days=1):
            return None
        if not _BETWEEN_RE.fullmatch(text, before.end, after.start):
            return None
    first, last = items[0].window, items[-1].window
    return _Window(
        first.start,
        last.end,
        f"{first.label_zh} 至 {last.label_zh}",
        "span",
        first.source,
        first.year_source,
    )
