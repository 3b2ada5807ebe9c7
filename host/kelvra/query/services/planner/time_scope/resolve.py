"""The window of a question and the period it is compared with, resolved from the time
expressions found in it."""

import re
from dataclasses import replace
from datetime import date

from kelvra.query.services.planner.time_scope.bases import _members_side_by_side, _named_as_base
from kelvra.query.services.planner.time_scope.carried_years import _years_carried
from kelvra.query.services.planner.time_scope.compared_words import (
    _COMPARE_RE,
    _PERIOD_ON_PERIOD_RE,
    _YEAR_ON_YEAR_RE,
    _step_named,
)
from kelvra.query.services.planner.time_scope.comparison import (
    _compared,
    _Comparison,
    _days_before,
    _period_start,
    _previous_period,
    _same_days,
    _shifted,
    _year_on_year,
)
from kelvra.query.services.planner.time_scope.dates import _iso
from kelvra.query.services.planner.time_scope.events import _EVENT_DAYS_RE
from kelvra.query.services.planner.time_scope.festival_counts import _from_festival_said
from kelvra.query.services.planner.time_scope.follow_ups import _ask_pairs_apart
from kelvra.query.services.planner.time_scope.held_festivals import _festivals_held
from kelvra.query.services.planner.time_scope.implied_base import _implied_previous
from kelvra.query.services.planner.time_scope.joined_days import _joined_days
from kelvra.query.services.planner.time_scope.latest_against import _against_latest
from kelvra.query.services.planner.time_scope.listed_months import _months_listed
from kelvra.query.services.planner.time_scope.listed_periods import (
    _ask_about_these_periods,
    _counted_again,
    _periods_listed,
)
from kelvra.query.services.planner.time_scope.near_days import _ask_near_day
from kelvra.query.services.planner.time_scope.open_times import _ask_about_open_times
from kelvra.query.services.planner.time_scope.ranked_months import _months_counted
from kelvra.query.services.planner.time_scope.readers import _candidates, _holds, _read_whole
from kelvra.query.services.planner.time_scope.reading import _UNREAD, _Reading, _reading
from kelvra.query.services.planner.time_scope.relative import _counted, _from_days
from kelvra.query.services.planner.time_scope.same_week import (
    _names_same_week,
    _names_same_weekend,
    _same_week_in,
    _same_weekend_in,
)
from kelvra.query.services.planner.time_scope.so_far import (
    _from_written,
    _so_far_against,
    _up_to_day_widened,
)
from kelvra.query.services.planner.time_scope.two_periods import (
    _compared_back,
    _months_before,
    _two_periods,
)
from kelvra.query.services.planner.time_scope.week_before import _weeks_before
from kelvra.query.services.planner.time_scope.weekdays_before_days import _weekdays_from_days
from kelvra.query.services.planner.time_scope.weekends_against import (
    _weekends_on_weekends,
    _weekends_written_before,
)
from kelvra.query.services.planner.time_scope.windows import (
    _CALENDAR_KINDS,
    _Found,
    _OpenTime,
    _Window,
)
from kelvra.query.services.planner.time_scope.words import (
    _SAME_PERIOD_AFTER_RE,
    _SAME_PERIOD_RE,
    _UNREAD_YEAR_BEFORE_RE,
)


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
    _ask_about_these_periods(text, found or [], today)
    if found is None:
        return _UNREAD
    found = _years_carried(text, _months_counted(text, found), today)
    found = _weeks_before([_marked(text, item) for item in found], today)
    found = _months_before(found, today)
    found = _weekdays_from_days(text, _festivals_held(text, found, today))
    # 节 says a festival again, read before 春节前一周 takes the place of the festival it counts
    # from: 春节前一周和节后一周 counts 节后 from 春节 itself.
    found, counted = _from_festival_said(text, found, _counted(text, found), today)
    found, counted = _from_days(text, found, counted, today)
    if counted and (len(counted) > 1 or len(found) != 1 or found[0].start != counted[0].start):
        # 前一个月 read alone is the month before this one; beside another period it counts
        # from that one.
        return _compared_back(text, found, counted, today)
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
    if joined := _joined_days(text, windows, compared):
        windows = [joined, *windows[2:]]
        read = [*read, joined]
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
        if len(windows) == 2 and len(compared) == 1:
            _ask_pairs_apart(text, windows[0], compared[0], windows[1])
        if len(windows) != 1 or len(compared) != 1:
            return _UNREAD
        window, other = windows[0].window, compared[0]
        if not other.shift and (widened := _up_to_day_widened(window, other.window, today)):
            # 截至昨天的销量和去年同期比: this year up to yesterday
            window, other = widened[0], replace(other, window=widened[1])
        elif not other.shift and (earlier := _from_written(window, other.window, today)):
            # 5月1日到5月20日和上月同期比: April's same days, not November's
            other = replace(other, window=earlier)
        if other.shift:
            comparison = _shifted(window, other.shift, text[other.start : other.end])
        elif _names_same_week(text[other.start : other.end]):
            # 上周和去年同一周比: the week of its number in that year, or asked about.
            comparison = _same_week_in(window, other, today)
        elif _names_same_weekend(text[other.start : other.end]):
            # 上个周末和去年同一个周末比: the weekend 52 weeks before, or asked about.
            comparison = _same_weekend_in(window, other, today)
        elif _inside_kind(window, other.window) and other.window.kind != "year":
            # 本月到昨天和上月同期比: the same days of the period named, as are a week's and a
            # month's in a longer one (10月和上季度同期比: July). A year moves a window by whole
            # years, festivals to their own day, as a comparison with a year does.
            comparison = _same_days(window, other.window) or _compared(window, other.window, today)
        else:
            comparison = _compared(window, other.window, today)
        if not comparison and not other.shift:
            _ask_unmatched_days(window, other)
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
            if weekends := _weekends_on_weekends(only):  # 上两个周末环比: the two before
                previous = weekends
            elif only.kind == "span":  # 近一个月环比: the as many days before it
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
    # 10月、11月和12月同比: each of the list set against its own earlier period, which one window
    # and its one comparison cannot hold; the list alone would drop what was asked.
    if against := _weekends_written_before(windows):
        return _reading(text, windows[0].window, against, read)
    against_own = _YEAR_ON_YEAR_RE.search(text) or _PERIOD_ON_PERIOD_RE.search(text)
    if not against_own and (
        listed := _months_listed(text, windows) or _periods_listed(text, windows)
    ):
        return _reading(text, listed, None, read + _counted_again(text, windows, listed))
    if len(windows) == 3:
        # 美国上周和上上周比 日本本周呢
        _ask_pairs_apart(text, windows[0], windows[1], windows[2])
    if len(windows) > 2:
        return _UNREAD
    return _two_periods(text, windows, read, today)


# How long each kind of calendar period is, to tell the shorter of two.
_KIND_DAYS = {"week": 7, "month": 31, "quarter": 92, "half": 184, "year": 366}


def _inside_kind(window: _Window, other: _Window) -> bool:
    """Whether the window is days of no calendar period's own, or a period of a shorter kind than
    the other's, whose same days in the other are meant."""
    if window.kind in ("day", "span"):
        return True
    return _KIND_DAYS.get(window.kind, 0) < _KIND_DAYS.get(other.kind, 0)


# The calendar periods that a same-period word names, as the ask says them.
_UNIT_ZH = {"week": "周", "month": "月", "quarter": "季度", "half": "半年", "year": "年"}


def _ask_unmatched_days(window: _Window, other: _Found) -> None:
    """5月1日到5月20日和上周同期比: the same days of the period compared cannot be set against
    the window, which runs across more than one such period or shares days with them. Raises
    _OpenTime saying which, for the user to name the two periods."""
    unit = _UNIT_ZH.get(other.window.kind)
    if unit is None:
        return
    dates = f"{_iso(window.start)} 至 {_iso(window.end)}"
    days = f"「{window.label_zh}」" + ("" if dates in window.label_zh else f"（{dates}）")
    theirs = other.window
    if _period_start(window.start, theirs.kind) != _period_start(window.end, theirs.kind):
        why = f"要与{days}逐日对应，但这些日子跨了不止一个{unit}，对不上同样的日子"
    elif theirs.start <= window.end and window.start <= theirs.end:
        why = f"要与{days}逐日对应，但它所在的{unit}就是{theirs.label_zh}，对应的日子就是它本身"
    else:
        why = f"要与{days}逐日对应，但两者的日子对不上"
    raise _OpenTime(other.start, other.end, why)


# The rows by the step that an English word of period on period names: 每月 for MoM, 每周 for WoW.
# A day's step stays asked: rows by day are no periods that the planner compares one by one.
_STEP_GRAIN_RE = {
    "month": re.compile(r"每个?月|逐月|按月"),
    "week": re.compile(r"每个?(?:周|星期|礼拜)|逐周|按周"),
    "day": re.compile(r"(?!)"),
}
