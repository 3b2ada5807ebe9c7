"""A same-period word with no period of its own before the comparison: 销量比上周同期呢 compares
this week so far with the same days of last week, 本月 so far with 上月同期. Today is the last day
of the window; the planner tells that its rows may not be there yet, as for any period still
running."""

from datetime import date

from kelvra.query.services.planner.time_scope.compared_words import _COMPARE_RE
from kelvra.query.services.planner.time_scope.comparison import (
    _Comparison,
    _period_start,
    _same_days,
)
from kelvra.query.services.planner.time_scope.windows import _Found, _Window

# The period still running that a same-period word of each kind stands against.
_SO_FAR_ZH = {"week": "本周至今", "month": "本月至今", "quarter": "本季度至今"}


def _so_far_against(
    text: str, compared: list[_Found], today: date
) -> tuple[_Window, _Comparison] | None:
    """This week, month or quarter up to today and the same days of the earlier period that the
    one same-period word of a comparison names; None where the question compares nothing, for a
    period of another kind, for one that is not before the current one, or where the two share
    days."""
    if len(compared) != 1 or not _COMPARE_RE.search(text):
        return None
    other = compared[0].window
    label = _SO_FAR_ZH.get(other.kind)
    first = _period_start(today, other.kind)
    if label is None or first is None or other.end >= first:
        return None
    window = _Window(first, today, label, "span", "relative_expression", "relative")
    comparison = _same_days(window, other)
    return (window, comparison) if comparison else None
