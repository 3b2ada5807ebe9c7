"""A part of a period named after two periods joined (本月和上月前三天, 11月和10月上旬, 上周和上上周
的周一, 本月和上月的15号): it is a part of both, the first read with it and told so, since a whole
period set against a few days of another is never a comparison staff mean."""

import re
from collections.abc import Callable
from dataclasses import replace
from datetime import date

from kelvra.query.services.planner.time_scope.compared_words import _JOIN_RE
from kelvra.query.services.planner.time_scope.parts import _part_of
from kelvra.query.services.planner.time_scope.windows import _Found, _OpenTime
from kelvra.query.services.planner.time_scope.words import _YEAR_WORD

# How far around the two periods their part is read: the words that open or close it.
_REACH = 24


def _part_carried_back(
    text: str, before: _Found | None, item: _Found, narrowed: _Found, today: date
) -> _Found | None:
    """The period `before`, read whole and joined right before `item`, narrowed to the part that
    follows `item` where the two are periods of one kind; None where nothing is carried."""
    if before is None or narrowed is item or before.window.kind != item.window.kind:
        return None
    join = _JOIN_RE.match(text, before.end)
    if not join or join.end() != item.start:
        return None
    if narrowed.start != item.start or narrowed.end <= item.end:
        return None
    written = text[item.end : narrowed.end].strip().removeprefix("的").strip()
    # The part read as if written right after the first period (本月前三天, 上月15号), from a
    # few characters around it, so that each reading stays short.
    opening = max(0, before.start - _REACH)
    shifted = text[opening : before.end] + text[item.end : narrowed.end + _REACH]
    before = replace(before, start=before.start - opening, end=before.end - opening)
    other = text[item.start : item.end].strip()
    shared = f"（原文的“{written}”写在“{other}”之后，两期都按{written}读取）"
    try:
        carried = _part_of(shifted, before, today)
    except _OpenTime as open_time:  # 本周和上周的周末 on a Thursday: this weekend is to come
        start, end = before.start + opening, before.end + opening
        raise _OpenTime(start, end, written + shared + open_time.why_zh) from None
    if carried is None or carried is before or carried.end != before.end + narrowed.end - item.end:
        return None
    label = carried.window.label_zh + shared
    window = replace(carried.window, label_zh=label)
    return replace(carried, start=before.start + opening, end=before.end + opening, window=window)


# The year written at the head of a period within it: 今年11月, 2026年的第一季度, 今年双十一.
_YEAR_HEAD_RE = re.compile(r"(?:\d{4}\s*+年(?:度)?|" + _YEAR_WORD + r")\s*+(?:的\s*+)?")


def _year_part_carried_back(
    text: str,
    before: _Found | None,
    item: _Found,
    narrowed: _Found,
    today: date,
    read: Callable[[str, date], list[_Found] | None],
) -> _Found | None:
    """The year `before`, read whole and joined right before `item`, a period of a year written
    with its year (去年和今年11月, 2025年和2026年的双十一), read as the same period of that year;
    None where nothing is carried. A whole year set against a month of another is never a
    comparison staff mean either."""
    if before is None or narrowed is not item or before.window.kind != "year":
        return None
    if item.window.kind == "year" and not item.window.festival:
        return None
    # 今年和今年3月: a month of the year itself, which the year holds.
    if item.window.start.year == before.window.start.year:
        return None
    join = _JOIN_RE.match(text, before.end)
    head = _YEAR_HEAD_RE.match(text, item.start)
    if not join or join.end() != item.start or not head or head.end() >= item.end:
        return None
    written = text[head.end() : item.end].strip()
    try:
        found = read(text[before.start : before.end] + written, today)
    except _OpenTime:
        return None
    if not found or len(found) != 1 or found[0].window.kind != item.window.kind:
        return None
    year = text[item.start : head.end()].strip().removesuffix("的").strip()
    label = (
        f"{found[0].window.label_zh}（原文的“{written}”写在“{year}”之后，两期都按{written}读取）"
    )
    window = replace(found[0].window, label_zh=label)
    return replace(found[0], start=before.start, end=before.end, window=window)
