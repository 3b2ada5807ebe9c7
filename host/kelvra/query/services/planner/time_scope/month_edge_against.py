"""A month's start or end set against the stock now with no month written before it:
可售库存比月初少了多少, 各ASIN可售库存跟月底相比. The month is this one, and a 这个月 or 本月 said
before it in the question (这个月各ASIN可售库存比月初少了多少) names that month again: it is read
with the edge, which is the day compared, while the level set against it is the latest. Where any
other time stands before the edge (上个月可售库存比月初), which month is meant is left to the
readers, which ask."""

import re
from datetime import date

from kelvra.query.services.planner.time_scope.windows import _Found, _Window

# The comparison word right before the bare 月 of the edge.
_EDGE_AGAINST_RE = re.compile(r"(?:比|和|跟|与|较|对比)\s*+(?P<month>月)(?=初|底|末)")
_THIS_MONTH_RE = re.compile(r"这个月|本月|这月|当月")
# Any other time word before the edge: a month, a week, a year, a quarter or a day; 日 of 日本 and
# 天 of 天猫 name a place.
_OTHER_TIME_RE = re.compile(r"[月周年季号]|日(?!本)|天(?!猫)|星期|礼拜|昨|前|近|最近")


def _edge(text: str) -> re.Match[str] | None:
    """The first bare edge set against, with no time but this month's before it."""
    match = _EDGE_AGAINST_RE.search(text)
    if not match:
        return None
    before = _THIS_MONTH_RE.sub(lambda word: " " * len(word[0]), text[: match.start()])
    return None if _OTHER_TIME_RE.search(before) else match


def this_month_spans(query: str) -> list[tuple[int, int]]:
    """Where 这个月 or 本月 names again the month of such an edge: blanked before the times are
    read, and counted as read."""
    match = _edge(query)
    if not match:
        return []
    return [word.span() for word in _THIS_MONTH_RE.finditer(query, 0, match.start())]


def _edges_against(text: str, today: date) -> list[_Found]:
    """The bare 月 of such an edge, as this month, whose part after it the readers take."""
    match = _edge(text)
    if not match:
        return []
    window = _Window(
        today.replace(day=1), today, "本月", "month", "relative_expression", "relative"
    )
    return [_Found(*match.span("month"), window)]
