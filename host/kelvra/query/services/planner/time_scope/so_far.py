"""A same-period word with no period of its own before the comparison: 销量比上周同期呢 compares
this week so far with the same days of last week, 本月 so far with 上月同期. Today is the last day
of the window; the planner tells that its rows may not be there yet, as for any period still
running."""

from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.bases import _base_words
from kelvra.query.services.planner.time_scope.comparison import (
    _Comparison,
    _period_start,
    _same_days,
)
from kelvra.query.services.planner.time_scope.dates import _add_months, _iso
from kelvra.query.services.planner.time_scope.windows import (
    _PERIOD_MONTHS,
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


def _period_named(first: date, kind: str) -> str:
    """The calendar period of that kind that opens on `first`, by its year and place."""
    return {
        "week": f"{_iso(first)} 起的那一周",
        "month": f"{first.year}年{first.month}月",
        "quarter": f"{first.year}年第{'一二三四'[(first.month - 1) // 3]}季度",
        "half": f"{first.year}年{'上' if first.month == 1 else '下'}半年",
    }.get(kind, f"{first.year}年")


# The period that holds a day, as the label of the period counted back from it names it.
_THIS_ONE_ZH = {
    "week": "这一周",
    "month": "这个月",
    "quarter": "这一季度",
    "half": "这半年",
    "year": "这一年",
}


def _counted_back_from(first: date, other: _Window, today: date) -> _Window | None:
    """截至2026年5月31日和上季度同期比: a period counted back from today (上季度, the third
    quarter), counted as many periods back from the period that holds the day instead: the first
    quarter. 截至9月15日 against 上季度 on 31 December is the second quarter, and 上上月 after
    11月20日 is September. None for a period named by its date."""
    if other.source != "relative_expression":
        return None
    current = _period_start(today, other.kind)
    if current is None:
        return None
    if other.kind == "week":
        back = (current - other.start).days // 7
        start = first - timedelta(days=7 * back)
        end = start + timedelta(days=6)
    else:
        months = _PERIOD_MONTHS[other.kind]
        back = (
            (current.year - other.start.year) * 12 + current.month - other.start.month
        ) // months
        start = _add_months(first, -months * back)
        end = _add_months(start, months) - timedelta(days=1)
    if back < 1:
        return None
    return _Window(
        start, end, _period_named(start, other.kind), other.kind, other.source, "relative"
    )


def _up_to_day_widened(
    window: _Window, other: _Window, today: date
) -> tuple[_Window, _Window] | None:
    """截至昨天 beside a same-period word (去年同期, 上月同期, 上周同期): the period of that word's
    kind that holds the day, from its first day up to the day, so that the same days of the
    earlier period can be set against it, and that earlier period. The label says how the start
    was read, and how the earlier period was counted where it was counted back from the day's
    rather than from today's. None where the window is no day named after 截至, or the word names
    no period of the calendar."""
    if window.source != UP_TO_DAY_SOURCE or window.start != window.end:
        return None
    first = _period_start(window.end, other.kind)
    name = _CURRENT_ZH.get(other.kind)
    if first is None or name is None:
        return None
    counted, label_zh = "", other.label_zh
    own = first == _period_start(today, other.kind)
    # A day counted from today (截至昨天 on a Monday against 上周同期) holds no days of the period
    # that the word counts from; a day written by its date is counted back from.
    written = window.year_source != "relative" or other.start > first
    earlier = None if own or not written else _counted_back_from(first, other, today)
    if earlier and (earlier.start, earlier.end) != (other.start, other.end):
        counted = f"；「{other.label_zh}」从{_THIS_ONE_ZH[other.kind]}往前数，是{earlier.label_zh}"
        other = earlier
    elif other.end >= first:
        return None
    if first != _period_start(today, other.kind):
        name = _period_named(first, other.kind)
    label = (
        f"{name}（截至{_iso(window.end)}；原文「{window.label_zh}」没有写从哪天起，"
        f"与{label_zh}同期相比，从 {_iso(first)} 起读取{counted}）"
    )
    widened = _Window(first, window.end, label, "span", "relative_expression", window.year_source)
    return widened, other


def _from_written(window: _Window, other: _Window, today: date) -> _Window | None:
    """上月同期 after a period written by its dates (5月1日到5月20日和上月同期比,
    双十一和上周同期比): 上月 counts back from the period that holds the days written, not from
    today, and is April; a year too, where the window writes its own (2025年5月和去年同期比 is
    May 2024). None for a window counted from today (本月到昨天), one in today's own period,
    and a day closed by 截至, which `_up_to_day_widened` reads (截至上月20号和上月同期比 closes last
    month itself, and is asked about)."""
    if window.source in ("relative_expression", UP_TO_DAY_SOURCE):
        return None
    if other.kind == "year" and window.year_source != "explicit":
        # 去年11月和前年同期比, 12月和去年同期比 on 1 January: a year counts from today
        return None
    first = _period_start(window.start, other.kind)
    if first is None or _period_start(today, other.kind) == first:
        return None
    return _counted_back_from(first, other, today)
