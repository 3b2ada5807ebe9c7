"""Two windows joined by 到 or 至 as one span: 今年9月到11月, 平安夜到元旦, 20261101到20261130."""

import re
from dataclasses import replace
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.dates import (
    _add_months,
    _calendar_date,
    _festival,
    _iso,
)
from kelvra.query.services.planner.time_scope.festival_span_days import _miscounted
from kelvra.query.services.planner.time_scope.marks import _between
from kelvra.query.services.planner.time_scope.windows import (
    _CALENDAR_KINDS,
    _PERIOD_MONTHS,
    _days_to_come,
    _Found,
    _month_window,
    _open_month_before,
    _OpenTime,
    _up_to_today,
    _Window,
)
from kelvra.query.services.planner.time_scope.words import _JOINED_RANGE_RE


def _in_year_of(window: _Window, first: _Window, today: date, same_year: bool = False) -> _Window:
    """A month, a quarter, a half or a day whose year the question left out, in the year of the
    window that opens its range: 去年9月到11月 ends in last year's November. One that comes
    earlier in that year is read in the next (平安夜到元旦), unless `same_year` keeps it there."""
    guessed = ("reference_year", "previous_year_for_future_month")
    if window.festival and window.year_source in guessed:
        # 平安夜到元旦: the first such festival from the range's start on
        day = _festival(window.festival, first.start.year)
        if day < first.start and not same_year:
            day = _festival(window.festival, first.start.year + 1)
        label = f"{day.year}年{window.festival}（{_iso(day)}）"
        return _Window(day, day, label, "day", window.source, first.year_source, window.festival)
    if (
        window.source not in ("absolute_period", "absolute_date")
        or window.year_source not in guessed
    ):
        return window
    earlier = window.start.month < first.start.month and not same_year
    year = first.start.year + (1 if earlier else 0)
    if window.kind == "month":
        return _month_window(year, window.start.month, first.year_source, today)
    if window.kind in ("quarter", "half"):  # 2025年第一季度到第三季度, 去年上半年和下半年
        start = window.start.replace(year=year)
        if start > today and year > first.start.year:
            return window  # 三季度到一季度 in December: next year's has not begun
        last = _add_months(start, _PERIOD_MONTHS[window.kind]) - timedelta(days=1)
        label = f"{year}年{window.label_zh.removeprefix(f'{window.start.year}年')}"
        end = _up_to_today(start, last, today)
        return _Window(start, end, label, window.kind, window.source, first.year_source)
    day = _calendar_date(year, window.start.month, window.start.day)
    if window.kind != "day" or not day:
        return window
    return _Window(day, day, _iso(day), "day", window.source, first.year_source)


def _ranges_joined(text: str, kept: list[_Found], today: date) -> list[_Found] | None:
    """Two windows joined by 到 or 至 as one span from the first's start to the second's end:
    今年9月到11月, 这周一到昨天, 20261101到20261130. None when the second ends before the
    first begins."""
    joined: list[_Found] = []
    spans = 0  # the range last made: 1-1-1 joins no third window to it
    for item in kept:
        before = joined[-1] if len(joined) > spans else None
        between = _between(text, before, item) if before and not item.shift else None
        if (
            not before
            or item.shift
            or not (between is not None or _JOINED_RANGE_RE.fullmatch(text, before.end, item.start))
        ):
            joined.append(item)
            continue
        for end in (before, item):
            if end.month_before:
                raise _open_month_before(end, today)
        spans = len(joined)
        first = before.window
        last = _in_year_of(item.window, first, today)
        back = _in_year_of(item.window, first, today, same_year=True)
        if (
            last.start.year > first.start.year
            and back.end < first.start
            and 2 * (first.end - back.start) < last.end - first.start
        ):
            # 去年12月15日到11月1日: written from its last day back, the same days in order
            written = re.sub(r"\s+", "", text[before.start : item.end])
            end = _up_to_today(back.start, first.end, today)
            label = (
                f"{written}（{_iso(back.start)} 至 {_iso(end)}：原文先写较晚的一段、"
                "后写较早的一段，按从早到晚的同一段日子读取）"
            )
            span = _Window(back.start, end, label, "span", first.source, first.year_source)
            spans = len(joined)
            joined[-1] = _Found(before.start if between is None else between, item.end, span)
            continue
        if last.end < first.start:
            if first.source == "relative_expression" and first.kind in _CALENDAR_KINDS:
                # 本月到昨天 on the 1st, 本周截至昨天 on a Monday: the period has only today
                why = (
                    f"止于 {_iso(last.end)}，在「{first.label_zh}」的第一天 {_iso(first.start)} "
                    "之前，这段时间里还没有任何一天"
                )
                raise _OpenTime(before.start, item.end, why)
            return None
        label = re.sub(r"\s+", "", text[before.start : item.end])
        end = last.end
        reading = ""
        if last.festival:  # 平安夜到元旦: the days, up to today at the latest
            end = min(end, today) if first.start <= today else end
            label += f"（{_iso(first.start)} 至 {_iso(end)}）"
            if miscounted := _miscounted(text, item.end, first.start, end):
                item, reading = replace(item, end=miscounted[0]), miscounted[1]
        elif first.start <= today < end:
            # 20261228到20270103 on 31 December: up to today, and the days to come told.
            label += f"（{_iso(first.start)} 至 {_iso(today)}；{_days_to_come(end, today)}）"
            end = today
        span = _Window(
            first.start, end, label, "span", first.source, first.year_source, reading_zh=reading
        )
        joined[-1] = _Found(before.start if between is None else between, item.end, span)
    return joined
