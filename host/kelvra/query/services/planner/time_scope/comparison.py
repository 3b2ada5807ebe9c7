"""The period a window is compared with: year on year, the period before, or one named."""

from dataclasses import dataclass, replace
from datetime import date, timedelta
from typing import Any

from kelvra.query.services.planner.time_scope.dates import (
    _add_months,
    _calendar_date,
    _festival,
    _iso,
    _month_end,
)
from kelvra.query.services.planner.time_scope.windows import _PERIOD_MONTHS, _period_end, _Window


def _length(window: _Window) -> int:
    return (window.end - window.start).days + 1


def _running(window: _Window) -> bool:
    """Whether the window is a calendar period cut short at today: 本周 up to Wednesday."""
    if window.kind in _PERIOD_MONTHS or window.kind == "week":
        return window.end < _period_end(window)
    return False


def _as_many_days(window: _Window, start: date) -> date:
    """The last day of the period that opens on `start`, when it runs as far into itself as the
    window does: 12月1日至30日 from 2025年12月1日 ends on 2025年12月30日, and a quarter up to the
    end of its first month from 1月1日 ends on 1月31日."""
    months = _PERIOD_MONTHS.get(window.kind)
    if not months:
        return start + (window.end - window.start)
    moved = (start.year - window.start.year) * 12 + start.month - window.start.month
    end = _add_months(window.end, moved)
    if window.end == _month_end(window.end.year, window.end.month):
        return _month_end(end.year, end.month)
    return end


def _previous_period(window: _Window) -> tuple[date, date]:
    """The calendar period before the window, or the equal span just before it. A period still
    running is compared with as many of its days in the period before: 本周 up to Wednesday with
    Monday to Wednesday of last week."""
    months = _PERIOD_MONTHS.get(window.kind)
    if months:
        first = _add_months(window.start, -months)
    elif window.kind == "week":
        first = window.start - timedelta(days=7)
    else:
        first = window.start - timedelta(days=_length(window))
    if _running(window):
        return first, _as_many_days(window, first)
    return first, window.start - timedelta(days=1)


def _years_moved(window: _Window, years: int) -> tuple[date, date]:
    """The same days `years` years away. Whole months stay whole (February of a leap year keeps
    its 29th); a 29 February alone becomes the 28th. A festival is that year's own: 黑五 a year
    before 2026-11-27 is 2025-11-28."""
    if window.festival:
        day = _festival(window.festival, window.start.year + years)
        return day, day

    def moved(day: date) -> date:
        return _calendar_date(day.year + years, day.month, day.day) or date(
            day.year + years, day.month, 28
        )

    end = window.end
    if window.start.day == 1 and end == _month_end(end.year, end.month):
        return moved(window.start), _month_end(end.year + years, end.month)
    return moved(window.start), moved(end)


@dataclass(frozen=True)
class _Comparison:
    """The period a window is compared with, and how it was chosen (yoy, mom or custom)."""

    type: str
    label_zh: str
    start: date
    end: date
    # How a span counted back from today was set against the days before it, for the answer.
    reading_zh: str = ""
    # Each period is asked on its own (上周卖得最好的ASIN 上上周呢): a rank runs in each.
    asked_apart: bool = False
    # Two periods listed before a rank (11月和10月销量最高的ASIN): the rank runs in each.
    ranked_apart: bool = False
    # Where two periods listed side by side end, for a rank after them that the question's
    # text read for times no longer holds (前3名 is blanked there): -1 for other comparisons.
    listed_end: int = -1
    # Two periods of unequal days set side by side for their totals: the reading holds only where
    # each period's total is returned, not for rows by day nor for a stock level.
    totals_apart: bool = False

    def as_dict(self) -> dict[str, Any]:
        compared = {
            "type": self.type,
            "label_zh": self.label_zh,
            "start": _iso(self.start),
            "end": _iso(self.end),
        }
        if self.reading_zh:
            compared["reading_zh"] = self.reading_zh
        if self.asked_apart:
            compared["asked_apart"] = True
        if self.ranked_apart:
            compared["ranked_apart"] = True
        if self.totals_apart:
            compared["totals_apart"] = True
        return compared


def _year_on_year(window: _Window) -> _Comparison:
    return _Comparison("yoy", "同比（去年同期）", *_years_moved(window, -1))


def _in_year(window: _Window, year: _Window, today: date) -> _Comparison | None:
    """The window's days in the year named (上月和去年比: last November); None when they are the
    window's own days or not over yet."""
    years = year.start.year - window.end.year
    if years == 0 and _counted_back_into(window, year, today):
        return _year_before_own(window, year)
    start, end = _years_moved(window, years)
    if years == 0 or end > today:
        return None
    label = year.label_zh if (start, end) == (year.start, year.end) else f"{year.label_zh}同期"
    return _Comparison("yoy" if years == -1 else "custom", label, start, end)


# The year of a month or a day named without one that is still to come this year: the last one.
_LAST_OF_ITS_NAME = "previous_year_for_future_month"


def _counted_back_into(window: _Window, year: _Window, today: date) -> bool:
    """Whether a period counted back from today (上月, 上周, 昨天), or a month read as the last one
    of its name (12月 in January), fell into the year before, which the question names too:
    上月和去年同期比 on 1 January. A period named with its year, or a year itself
    (去年和去年同期比), is no such window."""
    relative = "relative_expression"
    counted = window.source == relative or window.year_source == _LAST_OF_ITS_NAME
    return (
        counted
        and window.kind != "year"
        and year.source == relative
        and year.start.year == today.year - 1
    )


def _year_before_own(window: _Window, year: _Window) -> _Comparison:
    """上月和去年同期比 in January: last month lies in last year itself, and its own days are no
    comparison. 去年 then counts a year back from the window, and the answer is told so."""
    start, end = _years_moved(window, -1)
    label = f"{year.label_zh}同期"
    reading = (
        f"「{window.label_zh}」（{_iso(window.start)} 至 {_iso(window.end)}）本身就在"
        f"「{year.label_zh}」（{year.start.year}年）之内，对比期「{label}」按其前一年的同样日期 "
        f"{_iso(start)} 至 {_iso(end)} 读取；作答时须写明两期各自的起止日期"
    )
    return _Comparison("yoy", label, start, end, reading)


def _opened_period(window: _Window, kind: str) -> _Window:
    """A span that opens a period of that kind and ends inside it, as that period still running:
    本季度到现在 against 上季度 is this quarter so far. Any other window as it is."""
    if window.kind != "span" or _period_start(window.start, kind) != window.start:
        return window
    opened = replace(window, kind=kind)
    return opened if window.end < _period_end(opened) else window


def _with_period(window: _Window, other: _Window) -> _Comparison | None:
    """The other period as named, or as many of its days as a running window has; None when the
    two cannot be compared day for day: a month with a week, a whole week with a running one."""
    window = _opened_period(window, other.kind)
    if other.kind != window.kind or window.kind in ("day", "span"):
        if _length(other) != _length(window):
            return None
        end = other.end
    elif _running(other):
        return None
    else:
        end = min(other.end, _as_many_days(window, other.start)) if _running(window) else other.end
    label = other.label_zh if end == other.end else f"{other.label_zh}同期"
    return _Comparison("custom", label, other.start, end)


def _compared(window: _Window, other: _Window, today: date) -> _Comparison | None:
    """The comparison of the window with another period the question names; None when there is
    none to make: a period compared with itself (本月和12月比), and 近7天和上周比 on a Wednesday,
    a period that shares days with the window."""
    if other.kind == "year":
        comparison = _in_year(window, other, today)
    else:
        comparison = _with_period(window, other)
    if comparison and comparison.start <= window.end and window.start <= comparison.end:
        return None
    return comparison


def _shifted(window: _Window, shift: tuple[str, int], label: str) -> _Comparison | None:
    """The same day a week, a month or a year before the day of the window: 昨天和上周同一天.
    None for a window of more than a day."""
    if window.start != window.end:
        return None
    unit, count = shift
    if unit == "days":
        day = window.start - timedelta(days=count)
    elif unit == "months":
        day = _add_months(window.start, -count)
    else:
        day = _years_moved(window, -count)[0]
    kind = "yoy" if unit == "years" else "custom"
    return _Comparison(kind, f"{label}（{_iso(day)}）", day, day)


def _period_start(day: date, kind: str) -> date | None:
    """The first day of the calendar period of that kind that holds the day."""
    if kind == "week":
        return day - timedelta(days=day.weekday())
    months = _PERIOD_MONTHS.get(kind)
    if not months:
        return None
    return date(day.year, (day.month - 1) // months * months + 1, 1)


def _same_days(window: _Window, other: _Window) -> _Comparison | None:
    """The window's days moved into the other period, counted from the start of the period that
    holds them: 本月到昨天 against 上月同期 is 1 to 29 November. None when the window is no part
    of one period of the other's kind."""
    first = _period_start(window.start, other.kind)
    if first is None:
        return None
    # 11/27~11/30 against 上周同期: days that run across two weeks, a week long at most, move back
    # by whole weeks as they stand, a day for the same weekday.
    crosses = False
    if other.kind == "week":
        moved = other.start - first
        crosses = window.end >= first + timedelta(days=7)
        if crosses and _length(window) > 7:
            return None
        start, end = window.start + moved, window.end + moved
    else:
        months = _PERIOD_MONTHS[other.kind]
        if window.end >= _add_months(first, months):
            return None
        moved = (other.start.year - first.year) * 12 + other.start.month - first.month
        start, end = _add_months(window.start, moved), _add_months(window.end, moved)
        if window.end == _month_end(window.end.year, window.end.month):
            end = _month_end(end.year, end.month)
            if window.start == window.end:  # 6月30日 against 5月31日 alone, a day for a day
                start = end
    if (end > other.end and not crosses) or (start <= window.end and window.start <= end):
        return None
    label = other.label_zh if (start, end) == (other.start, other.end) else f"{other.label_zh}同期"
    if crosses:
        label = f"提前 {(window.start - start).days} 天的同样 {_length(window)} 天"
        label += f"（{_iso(start)} 至 {_iso(end)}）"
    if other.kind == "week":
        return _Comparison("custom", label, start, end)
    # The window's last day counted into the other period: the 76th day of the quarter.
    counted = other.start + (window.end - first)
    counted_end = counted if other.kind != "month" and counted <= other.end else end
    return _Comparison("custom", label, start, end, _paired_zh(window, start, end, counted_end))


def _paired_zh(window: _Window, start: date, end: date, counted_end: date) -> str:
    """How the days of the window were paired with those of the period it is set against: each
    day with the same day of the month that answers to its own (10月1日至12月15日 against
    7月1日至9月15日), a month's last day with that month's last day; and, where it differs, the
    end counted by the day of the period instead (the 76th day of the quarter is 9月14日), with
    the days of each and how to compare them."""
    days, other_days = _length(window), (end - start).days + 1
    told = (
        f"对比期按对应月份的同一日对齐：本期 {_iso(window.start)} 至 {_iso(window.end)}"
        f"（共 {days} 天）对 {_iso(start)} 至 {_iso(end)}（共 {other_days} 天），"
        f"{window.end.month}月{window.end.day}日对{end.month}月{end.day}日"
    )
    if window.end == _month_end(window.end.year, window.end.month) and window.end.day != end.day:
        told += "（月末对月末）"
    if counted_end != end:
        told += (
            f"；若按期内的第几天对齐，本期最后一天是第 {days} 天，对比期则到 {_iso(counted_end)}"
            f"（{_iso(start)} 至 {_iso(counted_end)}）"
        )
    if days != other_days:
        told += (
            "；两期天数不同，两个合计之差含天数之差：作答时须给出两期的合计并写明各自的天数，要说增减或增长率须先按"
            "各自天数折算成日均再比较，并说明是按日均比较的"
        )
    return told + "；作答时须写明两期的日子是这样对齐的"


def _side_by_side(window: _Window, other: _Window) -> _Comparison | None:
    """The other period as named, beside the window: 昨天和前天, 10月和11月各自. None when the
    two share days, which no pair of figures can show apart."""
    if other.start <= window.end and window.start <= other.end:
        return None
    return _Comparison("custom", other.label_zh, other.start, other.end)


_UNIT_DAYS = {"day": 1, "week": 7}


def _days_before(window: _Window, label: str) -> _Comparison:
    """As many days as a span, right before it, and how they were read: 最近一个月 of 30 days to
    today against the 30 days before it. Months counted back from another day would hold another
    number of days (10月31日至11月30日 are 31), and the two sums would not compare."""
    end = window.start - timedelta(days=1)
    start = end - (window.end - window.start)
    days = _length(window)
    # 12月1日 to today against 30 days back is all of November: the days happen to be a month's.
    if start.day == 1 and end == _month_end(end.year, end.month) and window.start.day == 1:
        how = (
            f"对比期恰好是 {start.year}年{start.month}月整月，本期从 {_iso(window.start)} 月初起算"
        )
    else:
        how = "按连续天数而不是自然月或自然周比较"
    reading = (
        f"「{window.label_zh}」按 {_iso(window.start)} 至 {_iso(window.end)} 这 {days} 天读取，"
        f"对比期「{label}」取紧邻其前、同样 {days} 天的 {_iso(start)} 至 {_iso(end)}："
        f"两段天数相同、首尾相接，{how}；作答时须写明两段各自的起止日期"
    )
    return _Comparison("mom", label, start, end, reading)


def _period_before(window: _Window, count: int, unit: str, label: str) -> _Comparison | None:
    """The period just before the window that the count names: 前一个月 after 上个月, 前一周
    after 上周, 前7天 after 近7天, 前3个月 after 近3个月, the last two as many days as the
    window. None for a count that is no period of the window's kind or length."""
    label = f"{window.label_zh}的{label}"
    if window.kind == unit and count == 1:
        return _Comparison("mom", label, *_previous_period(window))
    if window.kind != "span":
        return None
    months = count * _PERIOD_MONTHS.get(unit, 0)
    if count * _UNIT_DAYS.get(unit, 0) == _length(window) or (
        months and _add_months(window.end, -months) + timedelta(days=1) == window.start
    ):
        return _days_before(window, label)
    return None


def _counted_from(day: _Window, back: bool, count: int, unit: str, label: str) -> _Window:
    """The days counted back or on from a day, the day itself left out: 圣诞节前一周 is 18 to 24
    December, 双十一后3天 is 12 to 14 November."""
    months = count * _PERIOD_MONTHS.get(unit, 0)
    days = timedelta(days=count * _UNIT_DAYS.get(unit, 0))
    if back:
        start = _add_months(day.start, -months) if months else day.start - days
        end = day.start - timedelta(days=1)
    else:
        start = day.end + timedelta(days=1)
        end = _add_months(day.end, months) if months else day.end + days
    reading = _week_counted_zh(day, start, end, back, count, label) if unit == "week" else ""
    return _Window(start, end, label, "span", day.source, day.year_source, reading_zh=reading)


def _week_counted_zh(
    day: _Window, start: date, end: date, back: bool, count: int, label: str
) -> str:
    """How weeks counted from a day were read: 黑五前一周 as the seven days right before it, not
    the calendar week before the one that holds it, which the words may name too."""
    monday = day.start - timedelta(days=day.start.weekday())
    if back:
        other = (monday - timedelta(days=7 * count), monday - timedelta(days=1))
    else:
        other = (monday + timedelta(days=7), monday + timedelta(days=7 * count + 6))
    side = "之前" if back else "之后"
    return (
        f"「{label}」按 {_iso(day.start)} {side}紧邻的 {7 * count} 天即 {_iso(start)} 至 "
        f"{_iso(end)} 读取（不含 {_iso(day.start)} 当天），"
        f"不是它所在那周{side}的自然周（周一至周日，{_iso(other[0])} 至 {_iso(other[1])}）："
        f"作答时须写明所取的起止日期；如要按自然周，请在问题中写明"
    )
