"""A day of the week counted back from a day that the question names before it: in 双十一比前一个
周三, 黑五对比上一个周五 and 圣诞节跟它前一个周日比 the weekday is the last one before that day, not
the last one before today. The day named stays as it was read."""

import re
from dataclasses import replace
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.counted_weekdays import (
    _COUNTED_WEEKDAYS_RE,
    _count_of,
)
from kelvra.query.services.planner.time_scope.dates import _iso
from kelvra.query.services.planner.time_scope.weekday_words import _WEEKDAY_INDEX
from kelvra.query.services.planner.time_scope.windows import _Found, _Window

_NAMES_ZH = "一二三四五六日"
# Only a weekday counted from the one before (前一个周三, 上一个周五) leans on a day named before
# it; 最近两个周六 and 过去三个周日 count back from today wherever they stand.
_BACK_WORDS = ("前", "上", "之")


def _days_back(day: date, weekday: int, count: int) -> list[date]:
    """The last `count` days of `weekday` before `day`, `day` itself not among them."""
    last = day - timedelta(days=(day.weekday() - weekday) % 7 or 7)
    return [last - timedelta(days=7 * back) for back in reversed(range(count))]


def _weekdays_from_days(text: str, found: list[_Found]) -> list[_Found]:
    """Each weekday counted from the one before, reckoned from the nearest single day read
    before it in the question (a festival, a date, 上周五), with the day it was counted from in
    its label, so that the answer says which dates were read."""
    kept: list[_Found] = []
    anchor: _Found | None = None
    for item in found:
        match = _COUNTED_WEEKDAYS_RE.match(text, item.start)
        if anchor is not None and match and match.end() == item.end:
            count = _count_of(match)
            if count and text[item.start] in _BACK_WORDS:
                item = _reckoned(text, item, anchor, _WEEKDAY_INDEX[match["day"]], count)
        elif item.window.kind == "day" and not item.same_period and not item.shift:
            anchor = item
        kept.append(item)
    return kept


def _reckoned(text: str, item: _Found, anchor: _Found, weekday: int, count: int) -> _Found:
    """The weekday of `item` counted back from the day of `anchor`."""
    days = _days_back(anchor.window.start, weekday, count)
    written = re.sub(r"\s+", "", text[item.start : item.end])
    named = re.sub(r"\s+", "", text[anchor.start : anchor.end])
    joined = "" if written.startswith("之") else "的"
    label = f"{named}{joined}{written}（{'、'.join(_iso(day) for day in days)}）"
    if count == 1:
        window = _Window(days[0], days[0], label, "day", "relative_expression", "relative")
    else:
        name = f"周{_NAMES_ZH[weekday]}"
        parts = tuple((name, day, day) for day in days)
        window = _Window(
            days[0], days[-1], label, "span", "relative_expression", "relative", parts=parts
        )
    return replace(item, window=window)
