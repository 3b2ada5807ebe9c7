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
from kelvra.query.services.planner.time_scope.dates import _iso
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
# The period of each kind that holds a day, named from today's.
_CURRENT_ZH = {
    "week": "本周",
    "month": "本月",
    "quarter": "本季度",
    "half": "本半年",
    "year": "今年",
}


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


def _up_to_day_widened(window: _Window, other: _Window, today: date) -> _Window | None:
    """截至昨天 beside a same-period word (去年同期, 上月同期, 上周同期): the period of that word's
    kind that holds the day, from its first day up to the day, so that the same days of the
    earlier period can be set against it. The label says how the start was read. None where the
    window is no day named after 截至, or the word names no period of the calendar."""
    if window.source != UP_TO_DAY_SOURCE or window.start != window.end:
        return None
    first = _period_start(window.end, other.kind)
    name = _CURRENT_ZH.get(other.kind)
    if first is None or name is None or other.end >= first:
        return None
    if first != _period_start(today, other.kind):
        name = {
            "week": f"{_iso(first)} 起的那一周",
            "month": f"{first.year}年{first.month}月",
            "quarter": f"{first.year}年第{'一二三四'[(first.month - 1) // 3]}季度",
            "half": f"{first.year}年{'上' if first.month == 1 else '下'}半年",
        }.get(other.kind, f"{first.year}年")
    label = (
        f"{name}（截至{_iso(window.end)}；原文「{window.label_zh}」没有写从哪天起，"
        f"与{other.label_zh}同期相比，从 {_iso(first)} 起读取）"
    )
    return _Window(first, window.end, label, "span", "relative_expression", window.year_source)
