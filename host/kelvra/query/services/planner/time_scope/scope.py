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
from kelvra.query.services.planner.time_scope.bases import _members_side_by_side, _named_as_base
from kelvra.query.services.planner.time_scope.carried_years import _years_carried
from kelvra.query.services.planner.time_scope.clock import TIMEZONE
from kelvra.query.services.planner.time_scope.compared_words import (
    _COMPARE_RE,
    _COUNTED_RE,
    _PERIOD_ON_PERIOD_RE,
    _YEAR_ON_YEAR_RE,
    _step_named,
)
from kelvra.query.services.planner.time_scope.comparison import (
    _compared,
    _Comparison,
    _days_before,
    _previous_period,
    _same_days,
    _shifted,
    _year_on_year,
)
from kelvra.query.services.planner.time_scope.dates import _iso
from kelvra.query.services.planner.time_scope.day_kinds import (
    _ask_about_unnamed_weeks_from_sunday,
    _read_with_kinds,
)
from kelvra.query.services.planner.time_scope.events import _EVENT_DAYS_RE
from kelvra.query.services.planner.time_scope.implied_base import _implied_previous
from kelvra.query.services.planner.time_scope.latest_against import _against_latest
from kelvra.query.services.planner.time_scope.listed_months import _months_listed
from kelvra.query.services.planner.time_scope.lunar import UnknownLunarYear, unknown_year_zh
from kelvra.query.services.planner.time_scope.near_days import _ask_near_day
from kelvra.query.services.planner.time_scope.negation import _refused_periods, negated_spans
from kelvra.query.services.planner.time_scope.open_times import _ask_about_open_times
from kelvra.query.services.planner.time_scope.readers import _candidates, _holds, _read_whole
from kelvra.query.services.planner.time_scope.reading import _UNREAD, _Reading, _reading
from kelvra.query.services.planner.time_scope.relative import _counted, _from_days
from kelvra.query.services.planner.time_scope.so_far import _so_far_against
from kelvra.query.services.planner.time_scope.two_periods import (
    _compared_back,
    _months_before,
    _two_periods,
)
from kelvra.query.services.planner.time_scope.week_starts import (
    _ask_about_weeks_from_sunday,
    _week_starts,
)
from kelvra.query.services.planner.time_scope.windows import (
    _CALENDAR_KINDS,
    DEFAULT_DAYS,
    LATEST_SNAPSHOT_SOURCE,
    _Found,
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
    _SAME_PERIOD_AFTER_RE,
    _SAME_PERIOD_RE,
    _TIME_TOKEN_RE,
    _TOP_PLACE_RE,
    _UNBOUNDED_RE,
    _UNREAD_YEAR_BEFORE_RE,
)

# The source and label of the default window that stands in for a time the question names but
# this parser cannot read whole: the user is asked, never answered for another period.
UNREAD_SOURCE = "unread_time_expression"
UNREAD_WINDOW_ZH = "近30天（默认；原文的时间表述未能完整识别，须向用户确认时间范围）"


_FULL_WIDTH_DIGITS = str.maketrans("０１２３４５６７８９", "0123456789")


def _masked(query: str, week_spans: list[tuple[int, int]]) -> str:
    """The question with negated passages, codes, ranks, the comparison word after a place, the
    day before set against a day picked and the words that say how weeks are counted blanked
    out, full-width digits made ASCII and a place in English (top1) written as 第1, offsets
    unchanged."""
    characters = list(query.translate(_FULL_WIDTH_DIGITS))
    spans = negated_spans(query)
    spans += [match.span() for match in _CODE_RE.finditer(query)]
    spans += [match.span() for match in _RANK_RE.finditer(query)]
    spans += [match.span("word") for match in _PLACE_COMPARED_RE.finditer(query)]
    spans += [match.span(match.lastgroup) for match in _DAY_BEFORE_PICKED_RE.finditer(query)]
    spans += week_spans
    for start, end in spans:
        characters[start:end] = " " * (end - start)
    for match in _TOP_PLACE_RE.finditer(query):
        place = "第" + match.group(1)
        characters[match.start() : match.end()] = place.ljust(match.end() - match.start())
    return "".join(characters)


def _marked(text: str, item: _Found) -> _Found:
    """The expression through the same-period word right after it (去年同期), marked as such."""
    match = _SAME_PERIOD_AFTER_RE.match(text, item.end)
    return replace(item, end=match.end(), same_period=True) if match else item


def _year_right_before(text: str, end: int) -> bool:
    """Whether a year word ends right before `end`, but for blanks and 的: 前两年同期. Only the
    blanks and 的 before `end` are searched, never the question from its start."""
    start = end
    while start > 0 and (text[start - 1].isspace() or text[start - 1] == "的"):
        start -= 1
    return _UNREAD_YEAR_BEFORE_RE.search(text, max(0, start - 1), end) is not None


def _resolved(text: str, today: date) -> _Reading | str | None:
    """The window of the question and the period it is compared with; None when the question
    names no time, and _UNREAD when its time cannot be read whole or its comparison cannot be
    made day for day, so that the planner asks rather than answer for another period. Raises
    _OpenTime for a time that the question leaves open."""
    if event := _EVENT_DAYS_RE.search(text):
        if event["day"]:
            why = f"是{event['event']}的日期，不是所查数据的时间范围"
        else:
            why = f"是相对{event['event']}计算的时长，不是日历日期"
        raise _OpenTime(*event.span(), why)
    found = _candidates(text, today)
    _ask_about_open_times(text, found or [], today)
    if found is None:
        return _UNREAD
    found = _years_carried(text, found, today)
    found = _months_before([_marked(text, item) for item in found], today)
    found, counted = _from_days(text, found, _counted(text, found), today)
    if counted and (len(counted) > 1 or len(found) != 1 or found[0].start != counted[0].start):
        # 前一个月 read alone is the month before this one; beside another period it counts
        # from that one.
        return _compared_back(text, found, counted)
    # A same-period word after no period (和同期比) is read beside the question's window.
    held = _holds(found)
    bare = [
        match
        for match in _SAME_PERIOD_RE.finditer(text)
        if not held(match.start(), match.start() + 1)
    ]
    if any(_year_right_before(text, match.start()) for match in bare):
        return _UNREAD
    same_period = [_Found(*match.span(), found[0].window) for match in bare] if found else []
    if not _read_whole(text, found + same_period):
        return _UNREAD
    read = found + same_period
    distinct: list[_Found] = []
    for item in found:
        if all(
            (other.window, other.same_period) != (item.window, item.same_period)
            for other in distinct
        ):
            distinct.append(item)
    windows = [item for item in distinct if not item.same_period]
    compared = [item for item in distinct if item.same_period]
    if not distinct:
        return None
    if not windows and len(compared) == 1 and compared[0].shift:
        # 去年今天, 上周的今天: today moved back, as the window itself.
        other = compared[0]
        moved = _shifted(other.window, other.shift, text[other.start : other.end])
        day = _Window(
            moved.start, moved.end, moved.label_zh, "day", "relative_expression", "relative"
        )
        return _reading(text, day, None, read)
    if not windows and len(compared) == 1:  # 销量比上周同期呢
        return _reading(text, *_so_far_against(text, compared[0], today), read)
    if compared:
        # 本月和去年同期比, 和前年同期相比本季度: the marked period is the comparison, wherever
        # it stands; 昨天和上周同一天: the same day, moved back.
        if len(windows) != 1 or len(compared) != 1:
            return _UNREAD
        window, other = windows[0].window, compared[0]
        if other.shift:
            comparison = _shifted(window, other.shift, text[other.start : other.end])
        elif window.kind in ("day", "span") and other.window.kind != "year":
            # 本月到昨天和上月同期比: the same days of the period named. A year moves a window
            # by whole years, festivals to their own day, as a comparison with a year does.
            comparison = _same_days(window, other.window) or _compared(window, other.window, today)
        else:
            comparison = _compared(window, other.window, today)
        return _reading(text, window, comparison, read) if comparison else _UNREAD
    if len(windows) == 1:
        _ask_near_day(windows[0], today, moving_only=True)
        if based := _named_as_base(text, windows[0], today):
            # 同比去年11月, 跟上周比: the period named is the base of today's matching one
            return _reading(text, based.window, based.comparison, read + based.read)
        only = windows[0].window
        year_on_year = same_period or _YEAR_ON_YEAR_RE.search(text)
        period_on_period = _PERIOD_ON_PERIOD_RE.search(text)
        if year_on_year and period_on_period:
            return _UNREAD  # 同比和环比: one window holds one comparison
        if year_on_year:
            return _reading(text, only, _year_on_year(only), read)
        if period_on_period:
            # 上月WoW names a week's step on a month: which two periods it means is asked, unless
            # the question steps through the window by it (上季度每月mom变化).
            step = _step_named(period_on_period)
            if (
                step
                and only.kind in ("day", *_CALENDAR_KINDS)
                and only.kind != step
                and not _STEP_GRAIN_RE[step].search(text)
            ):
                return _UNREAD
            if only.kind == "span":  # 近一个月环比: the as many days before it
                previous = _days_before(only, "环比（上一周期）")
            else:
                previous = _Comparison("mom", "环比（上一周期）", *_previous_period(only))
            return _reading(text, only, previous, read)
        if latest := _against_latest(text, windows[0], today):
            return _reading(text, latest, None, read)
        compared = _COMPARE_RE.search(text, windows[0].end)
        if compared and not _members_side_by_side(text, windows[0]):
            return _UNREAD  # 和前月比: a comparison whose other period was not read is not dropped
        return _reading(text, only, _implied_previous(text, windows[0]), read)
    if listed := _months_listed(text, windows):
        return _reading(text, listed, None, read)
    if len(windows) > 2:
        return _UNREAD
    return _two_periods(text, windows, read, today)


# The rows by the step that an English word of period on period names: 每月 for MoM, 每周 for WoW.
# A day's step stays asked: rows by day are no periods that the planner compares one by one.
_STEP_GRAIN_RE = {
    "month": re.compile(r"每个?月|逐月|按月"),
    "week": re.compile(r"每个?(?:周|星期|礼拜)|逐周|按周"),
    "day": re.compile(r"(?!)"),
}


def _read_times(text: str, today: date) -> _Reading | str | None:
    """The reading of the question's times, where a holiday of the moon's calendar whose day is
    needed in a year whose dates are not known (2019年中秋同比, 2031年中秋到春节) is asked about."""
    try:
        return _read_with_kinds(text, today, _resolved)
    except UnknownLunarYear as unknown:
        at = text.find(unknown.name)
        if at < 0:
            raise
        raise _OpenTime(at, at + len(unknown.name), unknown_year_zh(unknown.year)) from None


def _unread_passage(query: str, text: str, today: date) -> str:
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
    return query[min(start for start, _ in spans) : max(end for _, end in spans)].strip()


def _refused_days(passage: str, today: date) -> tuple[date, date] | None:
    """The first and last day of the period that a refused passage names, with its negation words
    blanked; None when it cannot be read whole."""
    try:
        refused = _resolved(passage.translate(_FULL_WIDTH_DIGITS), today)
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
    today = clock._today()
    # 周日为一周的开始: the passage is read, and weeks counted from Sunday are told.
    week_spans, week_start = _week_starts(query)
    text = _masked(query, week_spans)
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
        }
    unread_label = UNREAD_WINDOW_ZH
    open_spans: list[tuple[int, int]] = []
    open_why: dict[str, str] = {}
    try:
        resolved = _read_times(text, today)
        if week_start and isinstance(resolved, _Reading):
            _ask_about_weeks_from_sunday(text)
            _ask_about_unnamed_weeks_from_sunday(text)
    except _OpenTime as open_time:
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
    days: dict[str, Any] = {}
    if isinstance(resolved, _Reading):
        window, spans = resolved.window, resolved.spans
        spans = sorted(spans + _refused_beside(query, resolved, today) + week_spans)
        comparison = resolved.comparison.as_dict() if resolved.comparison else None
        matched, is_default, unread = True, False, False
        days = _days_asked(resolved)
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
    unread_passage = {"unread_passage": _unread_passage(query, text, today)} if unread else {}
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
        # The time passage that could not be read, for the planner to quote back, and what a
        # time left open may mean.
        **unread_passage,
        **open_why,
        # The periods named inside the window, the kinds of day it is read by, whether each of
        # its days is asked for, and the day its weeks begin on where that is Sunday.
        **days,
    }


def _days_asked(reading: _Reading) -> dict[str, Any]:
    """`periods`: the periods that the question names inside the window, each with its label and
    days, which rows by day show apart; `each_day`: the question asks for the figure of each
    day (那几天). Neither key is there when the question asks for neither."""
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
    return asked
