"""Months listed one after another (10月 11月 12月, 10月、11月和12月) and asked by the month
(哪个月, 各月, 每月, 逐月): the window from the first to the last, whose rows by day the planner
adds up by month. Listed with no word of the month, the months are asked about, since their total
is not what a list of them asks for. Staff also write the months of such a list as bare numbers
before one month word (10、11、12月) or before the count of months they make (10 11 12三个月)."""

import re
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.windows import (
    _Found,
    _month_window,
    _prefixed_year,
    _Window,
)
from kelvra.query.services.planner.time_scope.words import _number

# What may stand between two months of the list.
_BETWEEN_RE = re.compile(r"\s*+(?:[、,，和与及跟]\s*+)?")
# The words that ask for each month of the window, as the planner reads them.
_BY_MONTH_RE = re.compile(r"哪一?个月|各月|每月|每个月|逐月|按月")

_BARE_MONTH = r"(?:1[0-2]|0?[1-9]|十[一二]?|[一二三四五六七八九])"
# Bare month numbers, one after another, that one month word (10、11、12月) or the count of the
# months (10 11 12三个月) closes. The numbers stand after no figure, letter, place or run (前10 11月
# is no list), and a number that no month word closes is never read as a month.
_BARE_MONTHS_RE = re.compile(
    r"(?<![\dA-Za-z.第前后近每共])"
    r"(?P<run>" + _BARE_MONTH + r"(?:(?:\s*+[、,，和与及跟]\s*+|\s++)" + _BARE_MONTH + r"){1,11})"
    r"\s*+(?:月份?|(?P<count>\d{1,2}|[两二三四五六七八九十]{1,2})\s*+个\s*+月)"
)
_BARE_MONTH_RE = re.compile(_BARE_MONTH)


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


def _bare_listed_months(text: str, today: date) -> list[_Found]:
    """The months of a list written as bare numbers, each a month of the year last begun, where the
    numbers rise (and run on from one another when only blanks part them) and a count after them
    counts them all."""
    found: list[_Found] = []
    for match in _BARE_MONTHS_RE.finditer(text):
        numbers = list(_BARE_MONTH_RE.finditer(text, match.start(), match.end("run")))
        months = [_number(number.group()) or 0 for number in numbers]
        if any(after <= before for before, after in zip(months, months[1:], strict=False)):
            continue
        if match["count"] and _number(match["count"].replace("两", "二")) != len(months):
            continue
        spaced = not re.search(r"[、,，和与及跟]", match["run"])
        if spaced and months != list(range(months[0], months[0] + len(months))):
            continue
        for index, (number, month) in enumerate(zip(numbers, months, strict=True)):
            year, year_source = _prefixed_year(None, None, (month, 1), today)
            end = match.end() if index == len(numbers) - 1 else number.end()
            found.append(
                _Found(number.start(), end, _month_window(year, month, year_source, today))
            )
    return found
