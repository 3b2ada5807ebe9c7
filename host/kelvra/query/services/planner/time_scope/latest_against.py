"""A stock level now against a day the question names: 在途库存比上个月底多了还是少了, 和上周五相比,
vs yesterday. Now is the latest day with a snapshot; the day named is the other. One window by day
runs from that day to today, and shows the two apart. A figure added up over days has no now, so the
window keeps the source of now, which a plan of such a figure asks about."""

import re
from dataclasses import replace
from datetime import date

from kelvra.query.services.planner.time_scope.windows import (
    LATEST_SNAPSHOT_SOURCE,
    _Found,
    _latest_snapshot,
    _Window,
)
from kelvra.query.services.planner.time_scope.words import _COMPARE_RE, _DIFFERENCE_RE

# The word right before the day that makes it what now is measured against: 比上周五, 和上月底,
# vs last friday, compared to end of last month. A joining word touches the day: a blank before
# it may stand for a code blanked out, a member of its own (B0D3456789 和 B0C2345678 昨天).
_AGAINST_RE = re.compile(
    r"(?:(?:比|较|相比于|相较于|对比|vs\.?|versus|against|compared\s++(?:to|with))\s*+"
    r"|(?P<join>和|跟|与|同))\Z",
    re.I,
)
# Words that say a stock level now, which the day is then compared with by the two periods' reading.
_NOW_RE = re.compile(r"现在|目前|此刻|眼下|当前|\bnow\b|\btoday\b|今天|本周|本月|今年", re.I)


def _day_named(window: _Window, today: date) -> _Window | None:
    """The day whose level is read: a day before today, or the last day of a month's end (上个月底
    is its last day for a level)."""
    if window.end >= today:
        return None
    if window.start == window.end:
        return window
    if window.label_zh.endswith("月底"):
        return _Window(window.end, window.end, window.label_zh, "day", window.source, "relative")
    return None


def _against_latest(text: str, found: _Found, today: date) -> _Window | None:
    """The window from the day named to today, with now and that day as its periods, where the
    question compares now with that day and names no other period; None otherwise."""
    against = _AGAINST_RE.search(text, 0, found.start)
    if not against or _NOW_RE.search(text):
        return None
    if against.group("join") and not (
        _COMPARE_RE.search(text, found.end) or _DIFFERENCE_RE.search(text, found.end)
    ):
        return None
    return _now_against(_latest_snapshot("现在", today), found.window, today)


def _now_against(now: _Window, other: _Window, today: date) -> _Window | None:
    """The window by day that holds now and the day named, each as a period; None when the other
    names no single day before today."""
    day = _day_named(other, today)
    if day is None:
        return None
    parts = ((now.label_zh, now.start, now.end), (day.label_zh, day.start, day.start))
    label = f"{now.label_zh}和{day.label_zh}"
    start = min(now.start, day.start)
    return replace(
        _Window(start, today, label, "span", LATEST_SNAPSHOT_SOURCE, "relative"), parts=parts
    )
