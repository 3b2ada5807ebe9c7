"""The start or the end of a year or a quarter: 去年年底, 2025年底, 上季度末, 年初, 季末. Staff mean
by it the period's first or last month, its first or last days, or, of a stock level, the level
on its first or last day: the user is asked which, with each one's days."""

import re
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.dates import _add_months, _iso
from kelvra.query.services.planner.time_scope.readers import _holds
from kelvra.query.services.planner.time_scope.windows import (
    _fixed,
    _Found,
    _OpenTime,
    _period_end,
    _Window,
)
from kelvra.query.services.planner.time_scope.words import _SHORT_PART

# The character of an edge, but where it starts the name of a thing (年底座, 末端) or a word of
# its own (年终奖, 年终总结).
_EDGE = r"(?P<edge>" + _SHORT_PART + r"|终(?![奖总结端点]))"
# An edge right after a year or a quarter: 去年年底, 去年底, 2025年底, 今年的年初, 上季度末,
# 本季度的季初.
_EDGE_AFTER_RE = re.compile(r"\s*+(?:的\s*+)?(?:年|季度?)?" + _EDGE)
# An edge with no period before it, of the running year or quarter: 年底的库存, 季末冲量; or of
# the quarter that 上, 上上 or 本 name in their short form (上季末, 本季初). 年初至今 and 季初以来,
# read as runs of days, are held by their windows and never reach this.
_BARE_EDGE_RE = re.compile(
    r"(?<![年季度月\d上下本这同])(?:(?P<which>上上|上|本|这)(?=季))?(?P<unit>年|季度?)" + _EDGE
)
_QUARTERS_NAMED = {"上上": "上上季度", "上": "上季度"}
_STARTS = ("初", "头")
# The first or last days offered are those that 月初 and 月底 read in the first or last month:
# its first ten days or its last ten.
_EDGE_DAYS = 10


def _edge_zh(window: _Window, start: bool, today: date) -> str:
    """Why the edge of a year or a quarter is asked: the month, the days and the day it may be."""
    first, last = window.start, _period_end(window)
    if start:
        month = (first, _add_months(first, 1) - timedelta(days=1))
        days = (first, first + timedelta(days=_EDGE_DAYS - 1))
        day, which, few = first, "第一个月", "头几天"
    else:
        month = (_add_months(last + timedelta(days=1), -1), last)
        days = (last - timedelta(days=_EDGE_DAYS - 1), last)
        day, which, few = last, "最后一个月", "最后几天"
    why = (
        f"可指{window.label_zh}的{which}（{_iso(month[0])} 至 {_iso(month[1])}），也可指{few}"
        f"（如 {_iso(days[0])} 至 {_iso(days[1])}）；问库存时一般指 {_iso(day)} 当天的快照"
    )
    if last > today and not start:
        why += f"。{_iso(today)} 之后的日子还没有到，没有数据"
    return why


def _ask_about_period_edges(text: str, found: list[_Found], today: date) -> None:
    """Raises _OpenTime for the start or the end of a year or a quarter, named after one
    (去年年底, 上季度末) or alone (年底, 季末, of the running one)."""
    for item in found:
        if item.window.kind not in ("year", "quarter"):
            continue
        if match := _EDGE_AFTER_RE.match(text, item.end):
            why = _edge_zh(item.window, match["edge"] in _STARTS, today)
            raise _OpenTime(item.start, match.end(), why)
    held = _holds(found)
    for match in _BARE_EDGE_RE.finditer(text):
        if held(match.start(), match.start() + 1):
            continue
        named = "今年" if match["unit"] == "年" else _QUARTERS_NAMED.get(match["which"], "本季度")
        window = _fixed(named, today)
        raise _OpenTime(*match.span(), _edge_zh(window, match["edge"] in _STARTS, today))
