"""The time window of a Chinese data question, in absolute dates of the Asia/Shanghai calendar.

`parse` reads the first time expression of a question into an inclusive window of "YYYY-MM-DD"
texts; a question without one gets the last 30 days, marked `is_default`. `negated_spans` finds
the passages that the question refuses ("不含在途", "排除亚马逊VC"), which the parser skips and the
planner's field matching reads alike.
"""

import re
from dataclasses import replace
from datetime import date, timedelta
from typing import Any

from kelvra.query.services.planner.time_scope import clock
from kelvra.query.services.planner.time_scope.clock import TIMEZONE
from kelvra.query.services.planner.time_scope.compared_words import _COUNTED_RE
from kelvra.query.services.planner.time_scope.comparison import _Comparison
from kelvra.query.services.planner.time_scope.dates import _iso
from kelvra.query.services.planner.time_scope.day_kinds import (
    _ask_about_unnamed_weeks_from_sunday,
    _read_with_kinds,
)
from kelvra.query.services.planner.time_scope.everyday_words import (
    everyday_rewrites,
    reading_of,
    rewritten,
    tails_before,
)
from kelvra.query.services.planner.time_scope.fiscal_years import _ask_about_fiscal_years
from kelvra.query.services.planner.time_scope.lunar import UnknownLunarYear, unknown_year_zh
from kelvra.query.services.planner.time_scope.month_edge_against import this_month_spans
from kelvra.query.services.planner.time_scope.month_end_levels import (
    _ask_about_level_without_month_end,
    level_at_end_spans,
    level_at_end_written,
    level_at_end_zh,
)
from kelvra.query.services.planner.time_scope.month_words import _PLACED_MONTH_RE, _RANKED_MONTHS_RE
from kelvra.query.services.planner.time_scope.negation import _refused_periods, negated_spans
from kelvra.query.services.planner.time_scope.readers import _candidates
from kelvra.query.services.planner.time_scope.reading import _UNREAD, _merged, _Reading
from kelvra.query.services.planner.time_scope.resolve import _resolved
from kelvra.query.services.planner.time_scope.shares import share_spans
from kelvra.query.services.planner.time_scope.week_starts import (
    _ask_about_weeks_from_sunday,
    _week_starts,
)
from kelvra.query.services.planner.time_scope.week_weekend import _padding_read, _week_weekend
from kelvra.query.services.planner.time_scope.windows import (
    DEFAULT_DAYS,
    LATEST_SNAPSHOT_SOURCE,
    _OpenTime,
    _Window,
)
from kelvra.query.services.planner.time_scope.words import (
    _CODE_RE,
    _CURRENT_RE,
    _DAY_BEFORE_PICKED_RE,
    _FIXED_RE,
    _PLACE_COMPARED_RE,
    _RANK_RE,
    _SAME_PERIOD_RE,
    _TIME_TOKEN_RE,
    _TOP_PLACE_RE,
    _UNBOUNDED_RE,
)

# The source and label of the default window that stands in for a time the question names but
# this parser cannot read whole: the user is asked, never answered for another period.
UNREAD_SOURCE = "unread_time_expression"
UNREAD_WINDOW_ZH = "近30天（默认；原文的时间表述未能完整识别，须向用户确认时间范围）"


_FULL_WIDTH_DIGITS = str.maketrans("０１２３４５６７８９", "0123456789")
# A full-width mark between two digits writes a date with them (２０２６－１１－０１, 2026／11／01),
# as its ASCII form does; elsewhere it is no date's (上月－本月销量差多少 subtracts).
_DATE_MARK_RE = re.compile(r"(?<=[0-9])[－／．](?=[0-9])")
_DATE_MARKS = {"－": "-", "／": "/", "．": "."}


def _ascii_digits(text: str) -> str:
    """The text with full-width digits, and the marks between them, in their ASCII forms: one
    character for one."""
    digits = text.translate(_FULL_WIDTH_DIGITS)
    return _DATE_MARK_RE.sub(lambda mark: _DATE_MARKS[mark.group()], digits)


# The vs right before a code sets two codes against each other (B0C1234567 vs B0D3456789上月), and
# no period after the code against the one asked about; looked for a few characters back only.
_VS_BEFORE_CODE_RE = re.compile(r"(?<![A-Za-z])(?i:vs)\.?[ \t]{0,3}$")
_VS_REACH = 6


# The 上 of 比不上 or 赶不上 before a period (比不上上个月) is no period's: 上上个月 is not read
# there.
_FALLS_SHORT_RE = re.compile(r"(?<=[比赶跟]不)上(?=\s*+上)")


def _masked(query: str, week_spans: list[tuple[int, int]], shares: list[tuple[int, int]]) -> str:
    """The question with negated passages, codes, ranks, the comparison word after a place, the
    day before set against a day picked, the words that say how weeks are counted and the
    fractions of a figure blanked out, full-width digits made ASCII and a place in English
    (top1) written as 第1, offsets unchanged."""
    characters = list(_ascii_digits(query))
    spans = negated_spans(query) + shares
    for code in _CODE_RE.finditer(query):
        spans.append(code.span())
        reach = max(0, code.start() - _VS_REACH)
        if vs := _VS_BEFORE_CODE_RE.search(query, reach, code.start()):
            spans.append(vs.span())
    spans += [match.span() for match in _RANK_RE.finditer(query)]
    spans += [match.span("count") for match in _RANKED_MONTHS_RE.finditer(query)]
    spans += [match.span("word") for match in _PLACE_COMPARED_RE.finditer(query)]
    spans += [match.span(match.lastgroup) for match in _DAY_BEFORE_PICKED_RE.finditer(query)]
    spans += [match.span() for match in _FALLS_SHORT_RE.finditer(query)]
    # 各月中，11月: the 中 that opens the month is no middle of a month.
    spans += [
        (match.start("opens"), match.end("month")) for match in _PLACED_MONTH_RE.finditer(query)
    ]
    spans += week_spans
    for start, end in spans:
        characters[start:end] = " " * (end - start)
    for match in _TOP_PLACE_RE.finditer(query):
        place = "第" + match.group(1)
        characters[match.start() : match.end()] = place.ljust(match.end() - match.start())
    return "".join(characters)


def _read_times(text: str, today: date) -> _Reading | str | None:
    """The reading of the question's times, where a holiday of the moon's calendar whose day is
    needed in a year whose dates are not known (2019年中秋同比, 2031年中秋到春节) is asked about."""
    try:
        _ask_about_fiscal_years(text, today)
        written, padded = _week_weekend(text)
        return _padding_read(_read_with_kinds(written, today, _resolved), padded)
    except UnknownLunarYear as unknown:
        at = text.find(unknown.name)
        if at < 0:
            raise
        raise _OpenTime(at, at + len(unknown.name), unknown_year_zh(unknown.year)) from None


def _unread_passage(query: str, text: str, today: date, rewrites: list[Any]) -> str:
    """The stretch of the question from its first time word to its last, as the user wrote it:
    what the user is asked about when its time cannot be read whole."""
    try:
        found = _candidates(text, today) or []
    except (_OpenTime, ValueError, OverflowError):
        found = []
    spans = [(item.start, item.end) for item in found]
    for words in (_TIME_TOKEN_RE, _FIXED_RE, _COUNTED_RE, _SAME_PERIOD_RE):
        spans += [match.span() for match in words.finditer(text)]
    if not spans:
        return ""
    first = min(start for start, _ in spans)
    first = max([first, *tails_before(rewrites, first)])  # 看一下月底: 月底, never its 下
    return query[first : max(end for _, end in spans)].strip()


def _refused_days(passage: str, today: date) -> tuple[date, date] | None:
    """The first and last day of the period that a refused passage names, with its negation words
    blanked; None when it cannot be read whole."""
    try:
        refused = _resolved(_ascii_digits(passage), today)
    except (_OpenTime, ValueError, OverflowError):
        return None
    return (refused.window.start, refused.window.end) if isinstance(refused, _Reading) else None


def _refused_beside(query: str, reading: _Reading, today: date) -> list[tuple[int, int]]:
    """The periods refused beside the one read, which are read with it: 不要本月，看上月. A
    refused period that shares days with the period read or compared says two things of those
    days (不要上个月，看上月, 不要本月，看近7天), and stays unread, so that the plan asks."""
    read = [(reading.window.start, reading.window.end)]
    if reading.comparison:
        read.append((reading.comparison.start, reading.comparison.end))
    known: dict[str, tuple[date, date] | None] = {}  # a run of one refusal is read once
    beside = []
    for (start, end), times in _refused_periods(query):
        characters = [" "] * (end - start)
        for at, stop in times:
            characters[at - start : stop - start] = query[at:stop]
        passage = "".join(characters)
        if passage not in known:
            known[passage] = _refused_days(passage, today)
        days = known[passage]
        if days and all(days[1] < first or last < days[0] for first, last in read):
            beside.append((start, end))
    return beside


def parse(query: str) -> dict[str, Any]:
    """The question's window, counted from today's date in Shanghai."""
    if not isinstance(query, str):
        raise TypeError("query must be a string")
    return _parse(query, clock._today(), level_words=True)


def _parse(query: str, today: date, level_words: bool) -> dict[str, Any]:
    """The window of `parse`; `level_words`: 按月底的数 and its like are read as the day a level
    is read on, which holds only where the question names a time beside them."""
    # 周日为一周的开始: the passage is read, and weeks counted from Sunday are told.
    week_spans, week_start = _week_starts(query)
    # 按月底的数: the day a level is read on, which is no time of its own.
    at_end = level_at_end_spans(query) if level_words else []
    # 这个月…比月初: the month said again with its edge, read with it.
    week_spans = sorted(week_spans + at_end + this_month_spans(query))
    shares = share_spans(_ascii_digits(query))
    rewrites = everyday_rewrites(_ascii_digits(query))
    text = rewritten(_masked(query, week_spans, shares), rewrites)
    reference = {"timezone": TIMEZONE, "reference_date": _iso(today), "reference_year": today.year}
    unbounded = _UNBOUNDED_RE.search(text)
    if unbounded:
        return {
            "start": None,
            "end": None,
            "label_zh": "全部时间",
            **reference,
            "resolution_source": "explicit_unbounded",
            "year_source": "none",
            "is_default": False,
            "unbounded": True,
            "matched": True,
            "comparison": None,
            "consumed_spans": [list(unbounded.span())],
            "share_spans": [list(span) for span in shares],
        }
    unread_label = UNREAD_WINDOW_ZH
    open_spans: list[tuple[int, int]] = []
    open_why: dict[str, str] = {}
    try:
        resolved = _read_times(text, today)
        if week_start and isinstance(resolved, _Reading):
            _ask_about_weeks_from_sunday(text)
            _ask_about_unnamed_weeks_from_sunday(text)
        if at_end and isinstance(resolved, _Reading):
            _ask_about_level_without_month_end(at_end, _periods_read(resolved), today)
    except _OpenTime as open_time:
        # 看一下月底 on a day the month has not ended: the passage is 月底, never its 下.
        open_time.start = max([open_time.start] + tails_before(rewrites, open_time.start))
        passage = query[open_time.start : open_time.end].strip()
        unread_label = (
            f"近30天（默认；原文的「{passage}」{open_time.why_zh}，须向用户确认时间范围）"
        )
        resolved = _UNREAD
        # The passage was read, and is what the user is asked about: never an unknown word.
        open_spans = [(open_time.start, open_time.end)]
        open_why = {"open_time_zh": f"原文的「{passage}」{open_time.why_zh}"}
    except (ValueError, OverflowError):  # a year the calendar does not hold: 0000年, 0001年1月同比
        resolved = _UNREAD
    if at_end and resolved is None:
        # 取月底的库存 with no other time: 月底 is the time asked, read as any other.
        return _parse(query, today, level_words=False)
    days: dict[str, Any] = {}
    if isinstance(resolved, _Reading):
        window, spans = resolved.window, resolved.spans
        # 看一下月底: the tail is read with the period it was taken from, and the answer told so.
        dates = f"{_iso(window.start)} 至 {_iso(window.end)}"
        told = reading_of(rewrites, spans, window.label_zh, dates)
        tails = [
            (rewrite.start, rewrite.end) for rewrite in rewrites if reading_of([rewrite], spans)
        ]
        spans = _merged(spans + tails)
        spans = sorted(spans + _refused_beside(query, resolved, today) + week_spans)
        comparison = _ranks_listed(query, resolved.comparison)
        matched, is_default, unread = True, False, False
        days = _days_asked(resolved)
        if told:
            days["window_reading_zh"] = "；".join(filter(None, (window.reading_zh, told)))
        if at_end:
            # Said of a level only: the planner asks where the figure is added up over days.
            days["level_at_end_written"] = level_at_end_written(query, at_end)
            days["level_at_end_zh"] = level_at_end_zh(
                days["level_at_end_written"], _periods_read(resolved), today
            )
    else:
        # No time named, or one that was not read whole: the last 30 days, to be confirmed.
        unread = resolved == _UNREAD
        window = _Window(
            today - timedelta(days=DEFAULT_DAYS - 1),
            today,
            unread_label if unread else "近30天（默认）",
            "span",
            UNREAD_SOURCE if unread else "default_window",
            "relative",
        )
        comparison, matched, is_default = None, False, True
        spans = sorted(open_spans + week_spans)
    if week_start:
        days["week_starts_on"] = week_start
    unread_passage = (
        {"unread_passage": _unread_passage(query, text, today, rewrites)} if unread else {}
    )
    # vs 12/22 with no now written: a stock level now is read against the day, and a figure added
    # up over days has no other period to set against it.
    if window.source == LATEST_SNAPSHOT_SOURCE and not _CURRENT_RE.search(text):
        days["now_implied"] = True
    return {
        "start": _iso(window.start),
        "end": _iso(window.end),
        "label_zh": window.label_zh,
        **reference,
        "resolution_source": window.source,
        "year_source": window.year_source,
        "is_default": is_default,
        "unbounded": False,
        "matched": matched,
        "comparison": comparison,
        # What the time reader consumed, as [start, end] code-point offsets into the question.
        "consumed_spans": [list(span) for span in spans],
        # The fractions written with a slash that were read as shares of a figure, not as days.
        "share_spans": [list(span) for span in shares],
        # The time passage that could not be read, for the planner to quote back, and what a
        # time left open may mean.
        **unread_passage,
        **open_why,
        # The periods named inside the window, the kinds of day it is read by, whether each of
        # its days is asked for, and the day its weeks begin on where that is Sunday.
        **days,
    }


def _periods_read(reading: _Reading) -> list[tuple[str, date, date]]:
    """The window read, and the period it is compared with, as (label, first day, last day)."""
    window, compared = reading.window, reading.comparison
    periods = [(window.label_zh, window.start, window.end)]
    if compared is not None:
        periods.append((compared.label_zh, compared.start, compared.end))
    return periods


def _ranks_listed(query: str, comparison: _Comparison | None) -> dict[str, Any] | None:
    """The comparison as the plan reads it, told to rank in each period where a count of ranks
    (前3名, 后三名, 倒数5位) follows two periods listed side by side."""
    if comparison is None:
        return None
    if comparison.listed_end >= 0 and _RANK_RE.search(query, comparison.listed_end):
        comparison = replace(comparison, ranked_apart=True)
    return comparison.as_dict()


def _days_asked(reading: _Reading) -> dict[str, Any]:
    """`periods`: the periods that the question names inside the window, each with its label and
    days, which rows by day show apart; `each_day`: the question asks for the figure of each
    day (那几天); `window_reading_zh`: how days that the words may name otherwise were read. No
    key is there when the question asks for none of these."""
    asked: dict[str, Any] = {}
    if reading.window.parts:
        asked["periods"] = [
            {"label_zh": label, "start": _iso(first), "end": _iso(last)}
            for label, first, last in reading.window.parts
        ]
    if reading.kinds:
        asked["day_kinds"] = list(reading.kinds)
    if reading.each_day:
        asked["each_day"] = True
    if reading.window.reading_zh:
        asked["window_reading_zh"] = reading.window.reading_zh
    return asked
