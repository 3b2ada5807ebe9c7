"""Weekends set against weekends: 上两个周末环比 compares the two weekends with the two before
them, 最近三个周末和之前三个周末比 names those before, and 上个周末同比 takes the weekend 52 weeks
back. Each side is its Saturdays and Sundays alone, never the working days between them, nor the
days right before the first weekend."""

import re
from dataclasses import replace
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.comparison import _Comparison
from kelvra.query.services.planner.time_scope.dates import _iso
from kelvra.query.services.planner.time_scope.windows import _Found, _Window
from kelvra.query.services.planner.time_scope.words import _FIGURE_WORDS, _NUMBER, _number

# The weekends before those just counted, written after them: 和之前三个周末比, 跟此前两个周末,
# vs 再往前两个周末, 的销量和前两个周末比 (after a count of weekends, 前 counts on from them).
_BEFORE_COUNTED_RE = re.compile(
    r"\s*+(?:的\s*+)?(?:" + _FIGURE_WORDS + r"\s*+)?(?:和|跟|与|同|比|对比|相比|vs\.?|VS)\s*+"
    r"(?:它们\s*+|这些\s*+)?(?P<words>(?:之前|此前|再往前|更早|前面|往前|前)\s*+(?:的\s*+)?"
    r"(?P<count>" + _NUMBER + r")\s*+个\s*+周末)"
)
_COUNT_ZH = "一两三四五六七八九十"


def _counted_weekends(window: _Window) -> bool:
    """Whether the window is weekends counted back from today, named each as a part."""
    return bool(window.parts) and all(
        label == "周末" and first.weekday() == 5 and last == first + timedelta(days=1)
        for label, first, last in window.parts
    )


def _weekends_before_counted(text: str, end: int) -> tuple[int, int, int] | None:
    """The weekends written right after a count of weekends as the ones before them: where their
    words begin and end, and how many; None where none follow."""
    match = _BEFORE_COUNTED_RE.match(text, end)
    if not match or not (count := _number(match["count"])):
        return None
    return match.start("words"), match.end(), count


def _saturdays_before(window: _Window, count: int) -> list[date]:
    first = window.parts[0][1] if window.parts else window.start
    return [first - timedelta(days=7 * back) for back in range(count, 0, -1)]


def _weekend_days_zh(saturdays: list[date]) -> str:
    listed = "、".join(f"{_iso(day)} 至 {_iso(day + timedelta(days=1))}" for day in saturdays)
    return f"{listed} 的周六、周日"


def _weekends_window(window: _Window, count: int) -> _Window:
    """The `count` weekends right before the window's first, as a window of their own."""
    saturdays = _saturdays_before(window, count)
    number = _COUNT_ZH[count - 1] if count <= len(_COUNT_ZH) else str(count)
    label = f"之前{number}个周末（{_weekend_days_zh(saturdays)}）"
    parts = tuple(("周末", day, day + timedelta(days=1)) for day in saturdays)
    return _Window(
        saturdays[0],
        saturdays[-1] + timedelta(days=1),
        label,
        "span",
        "relative_expression",
        "relative",
        parts=parts,
    )


def _weekends_compared(window: _Window, before: _Window, kind: str) -> _Comparison:
    """The weekends before set against the window's, each side summed over its weekend days."""
    between = "，周末之间的周一至周五不属于所问范围，不得计入" if len(window.parts) > 1 else ""
    reading = (
        f"「{window.label_zh}」与对比期「{before.label_zh}」比的是周末对周末：两期各自只把所含的"
        f"周六、周日相加得出合计再比较{between}；逐日对齐时并列的两天同为周六或同为周日，"
        "作答时须写明两期各自含哪几天"
    )
    return _Comparison(kind, before.label_zh, before.start, before.end, reading)


def _weekends_on_weekends(window: _Window) -> _Comparison | None:
    """上两个周末环比, 上周末环比: as many weekends right before the window's weekends."""
    if not _weekend_days(window):
        return None
    return _weekends_compared(window, _weekends_window(window, len(window.parts) or 1), "mom")


def _weekends_written_before(windows: list[_Found]) -> _Comparison | None:
    """最近三个周末和之前三个周末比: the weekends written before, read as those right before the
    counted ones, against them."""
    if len(windows) != 2 or not _counted_weekends(windows[0].window):
        return None
    window, other = windows[0].window, windows[1].window
    # 最近三个周末和之前两个周末比: sums of six days and of four are no change of weekends
    if len(other.parts) != len(window.parts) or other != _weekends_window(window, len(other.parts)):
        return None
    return _weekends_compared(window, other, "custom")


# A year back in whole weeks: the weekend of the same week of last year is a weekend again.
_YEAR_OF_WEEKS = timedelta(days=364)


def _one_weekend(window: _Window) -> bool:
    """Whether the window is one Saturday and the Sunday after it."""
    return window.start.weekday() == 5 and window.end == window.start + timedelta(days=1)


def _weekend_days(window: _Window) -> bool:
    """Whether the window holds weekends alone: weekends counted back, or one weekend named as
    one (上周末, 黑五周末); dates that happen to fall on a weekend are days like any others."""
    return ("周末" in window.label_zh and _one_weekend(window)) or _counted_weekends(window)


def _weekends_a_year_before(window: _Window, compared: _Comparison) -> _Comparison:
    """上个周末同比: the same dates of last year fall on other weekdays, and weekend days would
    meet working days; the weekends 52 weeks before are compared instead, and the answer told
    which days were taken. The comparison as it is for any other window, another year, or days
    written as dates (上周末和2025年12月26日到27日比), which are the days asked."""
    year_back = (
        compared.type == "yoy"
        and compared.start.year == window.start.year - 1
        and (compared.start.month, compared.start.day) == (window.start.month, window.start.day)
    )
    if not year_back or not _weekend_days(window):
        return compared
    saturdays = [first - _YEAR_OF_WEEKS for _, first, _ in window.parts] or [
        window.start - _YEAR_OF_WEEKS
    ]
    start, end = saturdays[0], saturdays[-1] + timedelta(days=1)
    label = f"{compared.label_zh}的周末（{_weekend_days_zh(saturdays)}）"
    reading = (
        f"「{window.label_zh}」与去年比的是周末对周末：去年同一日期（{_iso(compared.start)} 至 "
        f"{_iso(compared.end)}）不全是周六、周日，对比期取向前 52 周（364 天）的 {_iso(start)} 至 "
        f"{_iso(end)}，并列的两天同为周六或同为周日；两期各自只把所含的周六、周日相加得出合计再比较，"
        "作答时须写明两期各自含哪几天"
    )
    return replace(compared, label_zh=label, start=start, end=end, reading_zh=reading)
