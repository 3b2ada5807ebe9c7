"""Periods counted from another period of the question: the days before or after a day
(圣诞节前一周, 双十一后3天), and the period before the one it is compared with (上个月和前一个月比,
上周销量比前一周)."""

import re
from dataclasses import dataclass
from datetime import date

from kelvra.query.services.planner.time_scope.around_days import _around
from kelvra.query.services.planner.time_scope.compared_words import (
    _COUNTED_RE,
    _COUNTED_UNITS,
)
from kelvra.query.services.planner.time_scope.comparison import _counted_from
from kelvra.query.services.planner.time_scope.days_ago import _AGO_RE
from kelvra.query.services.planner.time_scope.near_days import _ask_days_before_next_one
from kelvra.query.services.planner.time_scope.readers import _holds
from kelvra.query.services.planner.time_scope.windows import _Found, _Window
from kelvra.query.services.planner.time_scope.words import (
    _number,
)

# The period before, in English: the week before, the previous month, the prior week. Each counts
# one period back, as 前一周 does.
_COUNTED_EN_RE = re.compile(
    r"(?<![A-Za-z])(?:the\s++)?(?:(?:previous|prior|preceding)\s++(?P<after>week|month|quarter|year|day)"
    r"|(?P<before>week|month|quarter|year|day)\s++before)(?![A-Za-z])",
    re.I,
)
_COUNTED_EN_UNITS = {"day": ("day", "天"), "week": ("week", "周"), "month": ("month", "个月")}
_COUNTED_EN_UNITS |= {"quarter": ("quarter", "个季度"), "year": ("year", "年")}


@dataclass(frozen=True)
class _Counted:
    """A count of periods back or on, as written (前一个月, 后3天), which says from what only
    beside another period."""

    start: int
    end: int
    back: bool
    count: int
    unit: str
    label: str
    ago: str = ""  # the unit of 一周前 or 三天前, which names one day back


def _counted(text: str, found: list[_Found]) -> list[_Counted]:
    """Every count of periods that no longer expression holds: 前一个月 read alone counts, the
    前10天 of 上个月前10天 does not."""
    held = _holds(found)
    starts = {item.start for item in found if not item.joined_part}
    counted: list[_Counted] = []
    for match in _COUNTED_RE.finditer(text):
        if held(*match.span()) and match.start() not in starts:
            continue
        count = _number(match["count"])
        if count:
            back = bool(match["back"])
            label = ("前" if back else "后") + match["count"] + match["unit"]  # 再往前一个月 too
            unit = _COUNTED_UNITS[match["unit"]]
            counted.append(_Counted(*match.span(), back, count, unit, label))
    for match in _AGO_RE.finditer(text):
        if held(*match.span()):
            continue
        if count := _number(match["count"]):
            unit = match["unit"]
            counted.append(
                _Counted(*match.span(), True, count, _COUNTED_UNITS[unit], match[0], ago=unit)
            )
    for match in _COUNTED_EN_RE.finditer(text):
        if held(*match.span()) and match.start() not in starts:
            continue
        unit, written = _COUNTED_EN_UNITS[(match["after"] or match["before"]).lower()]
        counted.append(_Counted(*match.span(), True, 1, unit, "前一" + written))
    return counted


def _gap_start(text: str, end: int) -> int:
    """Where the blanks and 的 that end at `end` begin; only those characters are walked."""
    while end > 0 and (text[end - 1].isspace() or text[end - 1] == "的"):
        end -= 1
    return end


def _days_counted(
    start: int, day: _Window, count: _Counted, label: str, today: date
) -> _Window | None:
    """The days that `count` counts from the `day` written at `start`, labelled `label`; None
    where they are not over yet. Raises _OpenTime where they are counted back from a day with no
    year written whose next one is near, and have begun before that one too."""
    window = _counted_from(day, count.back, count.count, count.unit, label)
    if window.end > today:
        return None
    if count.back:
        _ask_days_before_next_one(start, count.end, day, window, count.count, count.unit, today)
    return window


def _from_days(
    text: str, found: list[_Found], counted: list[_Counted], today: date
) -> tuple[list[_Found], list[_Counted]]:
    """A day with a count right after it is the days counted from it: 圣诞节前一周, 11月11日的后
    3天. What stood for the count alone (前一个月 as the month before this one) gives way. Days
    not over yet (圣诞节后一周 on 30 December) are left to the user. The days on both sides of a
    day (万圣节前后3天) are read first, with the day between them."""
    found = _around(text, found, today)
    days = {item.end: item for item in found if item.window.kind == "day"}
    replaced: dict[int, _Found] = {}
    dropped: set[int] = set()
    left: list[_Counted] = []
    for count in counted:
        day = days.get(_gap_start(text, count.start))
        if day is None:
            left.append(count)
            continue
        label = re.sub(r"\s+", "", text[day.start : count.end])
        window = _days_counted(day.start, day.window, count, label, today)
        if window is None:
            left.append(count)
            continue
        replaced[day.start] = _Found(day.start, count.end, window)
        dropped.add(count.start)
    kept = [replaced.get(item.start, item) for item in found if item.start not in dropped]
    return kept, left
