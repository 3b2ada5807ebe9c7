"""One window by day over two periods, which shows each apart where they cannot be set side by
side day for day (上半年和下半年, 上月和上周比), and the whole that a share of the first period is
taken of (上个月销量占今年的比例)."""

from datetime import date

from kelvra.query.services.planner.time_scope.compared_words import _COMPARE_RE
from kelvra.query.services.planner.time_scope.reading import _UNREAD, _Reading, _reading
from kelvra.query.services.planner.time_scope.windows import _CALENDAR_KINDS, _Found, _Window


def _share_whole(text: str, first: _Found, second: _Found, read: list[_Found]) -> _Reading | None:
    """The second period named right after 占, the whole of a share of the first. The first
    period again (上个月各SKU销量占上月总销量的比例) or pointed back at (上月销量占当月的几成) is
    the window's own whole; one that holds the first (上个月销量占今年的比例, 上周占本月), one held
    by it (今年销量占上个月的比例, a share above the whole) and one apart from it where no
    comparison is asked (上月销量占去年的比例), unless it is one day, are read by day over both,
    each told apart. None for any other, which is set against the first."""
    low, high = first.window, second.window
    if (low.start, low.end) == (high.start, high.end) or (
        text.startswith("当", second.start) and low.kind == high.kind
    ):
        return _reading(text, low, None, read)
    nested = (high.start <= low.start and low.end <= high.end) or (
        low.start <= high.start and high.end <= low.end
    )
    if nested:
        covering = _covering(low, high, year_held=True)
    elif low.start == low.end or (_asks_ratio(text, first.end) and low.kind == high.kind):
        # A day outside the period named (双十一销量占12月的比例) is no part of it, and one period
        # as a share of another of its kind (本月占上月的几成) is set against it.
        return None
    else:
        covering = _covering(low, high, apart=True)
    return _reading(text, covering, None, read) if covering else None


def _asks_ratio(text: str, start: int) -> bool:
    """Whether the share after `start` is asked as one period's multiple or share of the other
    (占上月的几成), which the two periods compared side by side answer."""
    return bool(_COMPARE_RE.search(text, start))


def _gapped(window: _Window) -> bool:
    """Whether the window's own parts leave days out between them: 最近两个周六, 前两个周末."""
    days = sum((last - first).days + 1 for _, first, last in window.parts)
    return bool(window.parts) and days < (window.end - window.start).days + 1


def _each_part(text: str, first: _Found, second: _Found, read: list[_Found]) -> _Reading | str:
    """双十一和最近两个周六比: two periods, one of them days apart (two Saturdays), which no total
    from its first day to its last holds, so the rows by day show each of its days beside the
    other period."""
    covering = _covering(first.window, second.window)
    return _reading(text, covering, None, read) if covering else _UNREAD


def _own_parts(window: _Window) -> tuple[tuple[str, date, date], ...]:
    """The window as parts of a longer one: itself, or each of its own parts where they leave days
    out, named as its: 最近两个周六中的周六."""
    if not _gapped(window):
        return ((window.label_zh, window.start, window.end),)
    name = window.label_zh.split("（", 1)[0]
    return tuple((f"{name}中的{label}", first, last) for label, first, last in window.parts)


def _covering(
    first: _Window, second: _Window, apart: bool = False, year_held: bool = False
) -> _Window | None:
    """One window by day from the first day of two periods to the last, which shows each apart,
    where they cannot be compared day for day: 上半年和下半年, a part of a month of ten days with
    one of eleven, or a week beside a month that holds some or all of its days (上月和上周比 when
    last week lies in last month, or runs on into this one), each summed over its own days. None
    when they share all their days; when spans share some (近7天和上周比 on a Wednesday), which
    the user may take for days apart; and for a period beside the year that holds it (上月和今年
    比), where the year names the same days of another year as often as the year itself, unless
    `year_held`, where no comparison is asked. With `apart`, only periods that share no day."""
    low, high = sorted((first, second), key=lambda window: (window.start, -window.end.toordinal()))
    if apart and high.start <= low.end:
        return None
    if high.start <= low.end:
        nested = high.end <= low.end and (low.start, low.end) != (high.start, high.end)
        crossed = first.kind != second.kind and {first.kind, second.kind} <= set(_CALENDAR_KINDS)
        if not (nested or crossed) or ("year" in (first.kind, second.kind) and not year_held):
            return None
    label = f"{first.label_zh}和{second.label_zh}"
    parts = (*_own_parts(first), *_own_parts(second))
    end = max(low.end, high.end)
    # How either period's days were read (黑五前一周 as the seven days before it) still holds.
    reading = "；".join(window.reading_zh for window in (first, second) if window.reading_zh)
    return _Window(
        low.start, end, label, "span", low.source, low.year_source, parts=parts, reading_zh=reading
    )
