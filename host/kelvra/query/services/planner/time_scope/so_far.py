"""A same-period word with no period of its own before the comparison: 销量比上周同期呢 compares
this week so far with the same days of last week, 本月 so far with 上月同期. Today is the last day
of the window; the planner tells that its rows may not be there yet, as for any period still
running."""

from datetime import date

from kelvra.query.services.planner.time_scope.bases import _base_words
from kelvra.query.services.planner.time_scope.comparison import (
    _Comparison,
    _period_start,
    _same_days,
)
from kelvra.query.services.planner.time_scope.windows import (
    UP_TO_DAY_SOURCE,
    _Found,
    _OpenTime,
    _Window,
)

# The same days of another period, where no period says which.
_UNMATCHED_ZH = "指与某段时间对应的那几天，但原文没有写出是与哪段时间（如本周至今、今年至今）对应"
# The period still running that a same-period word of each kind stands against.
_SO_FAR_ZH = {"week": "本周至今", "month": "本月至今", "quarter": "本季度至今"}
_RUNNING_ZH = {"week": "本周", "month": "本月", "quarter": "本季度"}


def _so_far_against(text: str, compared: _Found, today: date) -> tuple[_Window, _Comparison]:
    """This week, month or quarter up to today and the same days of the earlier period that the
    question compares it with. Raises _OpenTime where no comparison word names the period as the
    one compared against (上周同期销量多少, 上周同期日本和美国对比: members set side by side in
    days not said), for a period of another kind (销量比去年同期呢: this year so far, this month
    or today), for one that is not before the current one, or where the two share days."""
    other = compared.window
    label = _SO_FAR_ZH.get(other.kind)
    first = _period_start(today, other.kind)
    if _base_words(text, compared) and label and first and other.end < first:
        window = _Window(first, today, label, "span", "relative_expression", "relative")
        if comparison := _same_days(window, other):
            return window, comparison
    raise _OpenTime(compared.start, compared.end, _UNMATCHED_ZH)


def _so_far_up_to(window: _Window, compared: _Found) -> _Window:
    """A day closed by 截至 before a same-period word (截至昨天销量比上周同期): the week, month or
    quarter that holds it, of the kind compared with, from its first day up to that day. The window
    as it was where that period is not after the one compared with (截至昨天 on a Monday)."""
    other = compared.window
    name = _RUNNING_ZH.get(other.kind)
    first = _period_start(window.end, other.kind)
    if window.source != UP_TO_DAY_SOURCE or not name or not first or other.end >= first:
        return window
    label = f"{name}{window.label_zh}"
    return _Window(first, window.end, label, "span", "relative_expression", window.year_source)
