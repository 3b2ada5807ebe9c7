"""A stock level now against a day the question names: 在途库存比上个月底多了还是少了, 和上周五相比,
vs yesterday. Now is the latest day with a snapshot; the day named is the other. One window by day
runs from that day to today, and shows the two apart. A figure added up over days has no now, so the
window keeps the source of now, which a plan of such a figure asks about."""

import re
from dataclasses import replace
from datetime import date

from kelvra.query.services.planner.time_scope.compared_words import (
    _COMPARE_RE,
    _DIFFERENCE_RE,
)
from kelvra.query.services.planner.time_scope.windows import (
    LATEST_SNAPSHOT_SOURCE,
    _Found,
    _latest_snapshot,
    _Window,
)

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
    """The day whose level is read: a day before today, the last day of a month's end or of a
    weekend (上个月底 and 上周末 are their last days for a level), or the first day of a month's
    start (本月初 is 1 December)."""
    if window.end >= today:
        return None
    if window.start == window.end:
        return window
    one_weekend = (window.end - window.start).days == 1 and (
        window.label_zh.endswith("周末") or [part[0] for part in window.parts or ()] == ["周末"]
    )
    if window.label_zh.endswith(("月底", "月末")) or one_weekend:
        day = window.end
    elif window.label_zh.endswith(("月初", "月头")):
        day = window.start
    else:
        return None
    # 上个周末（… 的周六、周日）: the days written after the word are no longer the ones read.
    label = window.label_zh.split("（")[0] if one_weekend else window.label_zh
    return _Window(day, day, label, "day", window.source, "relative")


def _against_latest(text: str, found: _Found, today: date) -> _Window | None:
    """The window from the day named to today, with now and that day as its periods, where the
    question compares now with that day and names no other period; None otherwise."""
    against = _AGAINST_RE.search(text, 0, found.start)
    # The 本月 of 本月初 is the day named, not now.
    if not against or _NOW_RE.search(text, 0, found.start) or _NOW_RE.search(text, found.end):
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
