"""A range of days written with no year of its end, whose end comes earlier in the calendar than
its start: 12月1日到1月5日 runs on across the year's end, while 12月15日到11月1日 and 11.30-10.1
are the same days written from the last one back, and are read from the first one on, with the
label saying so, rather than run to the next year's November and into days to come. The
shorter reading wins: by twice the days, so that 8月1日到2月1日 still runs on across the year."""

from datetime import date

from kelvra.query.services.planner.time_scope.dates import _calendar_date, _iso, _month_end
from kelvra.query.services.planner.time_scope.windows import (
    _days_to_come,
    _up_to_today,
    _Window,
    _year_of,
)


def _to_come_cut(start: date, end: date, today: date) -> tuple[date, str]:
    """The last day of a run up to today, and what its label adds where the run goes on past
    today: the days still to come, which are not queried."""
    if not start <= today < end:
        return end, ""
    return today, f"（{_days_to_come(end, today)}）"


def _turned(
    back: date, first: date, start: tuple[int, int], end: tuple[int, int], today: date, source: str
) -> _Window:
    """The days from `back` to `first` of a range written from (month, day) `start`, the later,
    back to `end`: the same days in order, up to today at the latest, the label saying so."""
    ran = _up_to_today(back, first, today)
    label = (
        f"{_iso(back)} 至 {_iso(ran)}（原文先写较晚的 {start[0]}月{start[1]}日、"
        f"后写较早的 {end[0]}月{end[1]}日，按从早到晚的同一段日子读取）"
    )
    return _Window(back, ran, label, "span", "absolute_date", source)


def _day_range(
    years: tuple[str | None, str | None], start: tuple[int, int], end: tuple[int, int], today: date
) -> _Window | None:
    """The window of a range from (month, day) `start` to `end`, each with the year written or
    None; None where either day does not exist or the range ends before it begins."""
    y1, y2 = years
    first_year, year_source = _year_of(y1 or y2, start[0], today)
    first = _calendar_date(first_year, *start)
    last = _calendar_date(int(y2) if y2 else first_year, *end)
    if not (first and last):
        return None
    if last < first and not y2:
        # 12月1日到1月5日 crosses a new year: the written one, else the last that has begun,
        # which ends today at the latest.
        begun = _calendar_date(today.year, *start)
        year = int(y1) if y1 else today.year if begun and begun <= today else today.year - 1
        first = _calendar_date(year, *start)
        last = _calendar_date(year + 1, *end)
        if not (first and last):
            return None
        back = _calendar_date(year, *end)
        if back and 2 * (first - back) < (last - first):
            # written from its last day back: the same days, which read on across the year's
            # end would run for most of a year, and often into days to come
            if not y1:
                year, year_source = _year_of(None, end[0], today)
                back, first = _calendar_date(year, *end), _calendar_date(year, *start)
            return _turned(back, first, start, end, today, year_source) if back and first else None
        if not y1 and first <= today < last:
            # 12月20日到1月5日 on 31 December: the label says the rest of it is still to come
            label = (
                f"{_iso(first)} 至 {_iso(today)}（按{_iso(first)}至{_iso(last)}读取；"
                f"{_days_to_come(last, today)}）"
            )
            return _Window(first, today, label, "span", "absolute_date", year_source)
    if last < first and y2 and (not y1 or y1 == y2):
        # 2026.12.10-2026.11.20: both days of one year written, the later first
        return _turned(last, first, start, end, today, year_source)
    if first > last:
        return None
    # 2026年12月28日到2027年1月3日 on 31 December: up to today, told so
    last, to_come = _to_come_cut(first, last, today)
    label = f"{_iso(first)} 至 {_iso(last)}{to_come}"
    return _Window(first, last, label, "span", "absolute_date", year_source)


def _month_range(
    years: tuple[str | None, str | None], m1: int, m2: int, today: date
) -> _Window | None:
    """The window of a range of months from `m1` to `m2`, each with the year written or None:
    11月到2月 runs on across the year's end, 12月到11月 and 2026年12月到2026年11月 are November
    and December. None where the range ends in a year before it begins."""
    y1, y2 = years
    first_year, year_source = _year_of(y1 or y2, m1, today)
    last_year = int(y2) if y2 else first_year + (1 if m2 < m1 else 0)
    turned = m2 < m1 and (
        (not y2 and 2 * (m1 - m2 + 1) < 12 - m1 + m2 + 1) or (bool(y2) and last_year == first_year)
    )
    if turned:
        # written from its last month back
        year, year_source = (first_year, year_source) if y1 or y2 else _year_of(None, m2, today)
        start = date(year, m2, 1)
        end = _up_to_today(start, _month_end(year, m1), today)
        label = (
            f"{year}年{m2}月 至 {year}年{m1}月（原文先写较晚的 {m1}月、后写较早的 {m2}月，"
            "按从早到晚的同一段月份读取）"
        )
        return _Window(start, end, label, "span", "absolute_period", year_source)
    if not (y1 or y2) and last_year > first_year:
        # 11月到2月 crosses a new year: the last one that has begun.
        first_year = today.year if m1 <= today.month else today.year - 1
        last_year = first_year + 1
    start = date(first_year, m1, 1)
    end, to_come = _to_come_cut(start, _month_end(last_year, m2), today)
    if end < start:
        return None
    label = f"{first_year}年{m1}月 至 {last_year}年{m2}月{to_come}"
    return _Window(start, end, label, "span", "absolute_period", year_source)
