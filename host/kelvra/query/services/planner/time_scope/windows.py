"""The windows that time expressions name, and the days that narrow or extend them."""

import re
from dataclasses import dataclass, replace
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.dates import (
    _add_months,
    _calendar_date,
    _iso,
    _month_end,
    _quarter_end,
    _quarter_start,
)
from kelvra.query.services.planner.time_scope.run_bounds import (
    _COUNTED_FROM_RE,
    _DAY_END_RE,
    _DAYS_AFTER_RE,
    _ENGLISH_UP_TO_BEFORE_RE,
    _FROM_BEFORE_RE,
    _FROM_REACH,
    _SINCE_RE,
    _UP_TO_AFTER_RE,
    _UP_TO_BEFORE_RE,
    _UP_TO_OPENING_RE,
)
from kelvra.query.services.planner.time_scope.weekday_words import (
    _MONDAY_ONWARDS_RE,
    _WEEKDAY_INDEX,
    _WEEKDAYS_AFTER_RE,
)
from kelvra.query.services.planner.time_scope.words import (
    _APART_DAY_END_RE,
    _DAY_WORDS,
    _MONTH_WORDS,
    _QUARTER_WORDS,
    _RANGE_SEPARATOR_RE,
    _WEEK_WORDS,
    _YEAR_WORDS,
    _number,
)

DEFAULT_DAYS = 30
# The days of 最近几天, which counts none: the last week, up to yesterday.
FEW_RECENT_DAYS = 7
# The source of 现在 and 目前: the latest day that has a snapshot, within the last DEFAULT_DAYS.
LATEST_SNAPSHOT_SOURCE = "latest_snapshot"
# How far back the English words that close a run are looked for: until, as of.
_ENGLISH_REACH = 8
# The source of 截至12月20日 with no start named: that day alone, which holds a stock level's
# snapshot; a figure added up over days needs the start, which the planner asks for.
UP_TO_DAY_SOURCE = "up_to_day"
# The source of 12月10日以前 with no period named: the day before it, which only a period set
# beside it opens (本月12月10日以前); alone its start is unsaid.
BEFORE_DAY_SOURCE = "before_day"


@dataclass(frozen=True)
class _Window:
    start: date
    end: date
    label_zh: str
    kind: (
        str  # day, week, month, quarter, half, year or span: how a month-on-month comparison steps
    )
    source: str
    year_source: str
    festival: str | None = None  # 黑五, whose date moves from year to year
    # The periods that the question names inside the window (上中下旬, 最近四个周末), as
    # (label, first day, last day): its rows by day show them apart.
    parts: tuple[tuple[str, date, date], ...] = ()
    # How days that the words may name otherwise were read (12月第二周 as a calendar week), which
    # the answer tells.
    reading_zh: str = ""


# How many months each kind of period holds; a week holds seven days.
_PERIOD_MONTHS = {"month": 1, "quarter": 3, "half": 6, "year": 12}
# The kinds of period that the calendar is cut into: every day falls in one week, one month, and so
# on up to one year.
_CALENDAR_KINDS = ("week", "month", "quarter", "half", "year")


def _period_end(window: _Window) -> date:
    """The last day of the whole week, month, quarter, half or year that the window opens, though
    it is still running."""
    if window.kind == "week":
        return window.start + timedelta(days=6)
    return _add_months(window.start, _PERIOD_MONTHS[window.kind]) - timedelta(days=1)


@dataclass(frozen=True)
class _Found:
    """A time expression of the question: where it stands and the window it reads."""

    start: int
    end: int
    window: _Window
    same_period: bool = False  # 去年同期, 上月同期: the period the question compares with
    # 上周同一天: the compared window moved back by (unit, count), unit days, months or years
    shift: tuple[str, int] | None = None
    # 前月: last month, or beside last month itself the month before it; as written, 前月 or 前个月
    month_before: bool = False
    month_word: str = "前月"
    # 上周前3天和后4天: a part of the period before it, whose count (后4天) counts in that period
    joined_part: bool = False
    # 这三天: days that a time written right before them says again (圣诞这三天), or else the
    # recent days they count
    said_again: bool = False


class _OpenTime(Exception):
    """A time that the question names but leaves open, so that the user is asked rather than
    answered for a guess: the passage from `start` to `end`, and what it may mean (`why_zh`,
    said after the passage quoted)."""

    def __init__(self, start: int, end: int, why_zh: str) -> None:
        super().__init__(why_zh)
        self.start, self.end, self.why_zh = start, end, why_zh


def _to_come_zh(start: date, end: date, today: date) -> str:
    """Why days of a period still to come, in whole or in part, have no window: 这周末 on a
    Wednesday, 本月底 on the 30th."""
    days = _iso(start) if start == end else f"{_iso(start)} 至 {_iso(end)}"
    if start > today:
        return f"是 {days}，在今天 {_iso(today)} 之后，还没有到，没有数据"
    return (
        f"是 {days}，还没有过完（今天是 {_iso(today)}，{_iso(end)} 还没有到，没有数据）；"
        f"如只看已有的数据，可改为 {_iso(start)} 至今（库存取最新一天的快照）"
    )


def _fixed(word: str, today: date) -> _Window:
    relative = "relative_expression"
    if word in _DAY_WORDS:
        day = today - timedelta(days=_DAY_WORDS[word])
        return _Window(day, day, word, "day", relative, "relative")
    if word in _WEEK_WORDS:
        monday = today - timedelta(days=today.weekday() + 7 * _WEEK_WORDS[word])
        end = today if _WEEK_WORDS[word] == 0 else monday + timedelta(days=6)
        return _Window(monday, end, word, "week", relative, "relative")
    if word in _MONTH_WORDS:
        first = _add_months(today.replace(day=1), -_MONTH_WORDS[word])
        end = today if _MONTH_WORDS[word] == 0 else _month_end(first.year, first.month)
        return _Window(first, end, word, "month", relative, "relative")
    if word in _QUARTER_WORDS:
        index = (today.year * 4 + (today.month - 1) // 3) - _QUARTER_WORDS[word]
        year, quarter = index // 4, index % 4 + 1
        end = today if _QUARTER_WORDS[word] == 0 else _quarter_end(year, quarter)
        return _Window(_quarter_start(year, quarter), end, word, "quarter", relative, "relative")
    year = today.year + _YEAR_WORDS[word]
    end = today if year == today.year else date(year, 12, 31)
    return _Window(date(year, 1, 1), end, word, "year", relative, "relative")


def _open_month_before(found: _Found, today: date, beside: date | None = None) -> _OpenTime:
    """前月 where it may be either last month or the month before it; beside a month of its own
    (9月比前月), also the month before that one; 前周, the two weeks."""
    if found.month_word.endswith(("周", "星期", "礼拜")):
        from kelvra.query.services.planner.time_scope.week_before import _open_week_before

        return _open_week_before(found, today)
    last, before_last = _fixed("上月", today).start, _fixed("上上月", today).start
    why = (
        f"可指上个月即{last.year}年{last.month}月，也可指再前一个月即"
        f"{before_last.year}年{before_last.month}月"
    )
    if beside and beside not in (last, _fixed("本月", today).start):
        before = _add_months(beside, -1)
        why += f"，或{beside.year}年{beside.month}月的前一个月即{before.year}年{before.month}月"
    return _OpenTime(found.start, found.start + len(found.month_word), why)


def _recent(count: int, unit: str, label: str, today: date) -> _Window | None:
    if count <= 0:
        return None
    if unit in ("天", "日"):
        start = today - timedelta(days=count - 1)
    elif unit.removeprefix("个") in ("周", "星期", "礼拜"):
        start = today - timedelta(days=7 * count - 1)
    else:
        months = count * {"个季度": 3, "季度": 3, "年": 12}.get(unit, 1)
        start = _add_months(today, -months) + timedelta(days=1)
    return _Window(start, today, label, "span", "relative_expression", "relative")


def _year_of(text: str | None, month: int, today: date) -> tuple[int, str]:
    """A written year, else this year; a period that starts later this year means last year's."""
    if text:
        return int(text), "explicit"
    if month > today.month:
        return today.year - 1, "previous_year_for_future_month"
    return today.year, "reference_year"


def _prefixed_year(
    digits: str | None, word: str | None, first_day: tuple[int, int], today: date
) -> tuple[int, str]:
    """The year of a period that starts on (month, day): written, named (去年) or the last begun."""
    if digits:
        return int(digits), "explicit"
    if word:
        return today.year + _YEAR_WORDS[word], "relative"
    if first_day > (today.month, today.day):
        return today.year - 1, "previous_year_for_future_month"
    return today.year, "reference_year"


def _up_to_today(start: date, end: date, today: date) -> date:
    """A period still running ends today."""
    return today if start <= today < end else end


def _days_to_come(end: date, today: date) -> str:
    """What the label of a run cut at today says of its days after today, which are not queried."""
    return f"{_iso(today + timedelta(days=1))} 至 {_iso(end)} 还没到，只查到今天"


def _month_window(year: int, month: int, year_source: str, today: date) -> _Window:
    first = date(year, month, 1)
    end = _up_to_today(first, _month_end(year, month), today)
    return _Window(first, end, f"{year}年{month}月", "month", "absolute_period", year_source)


# 上周一天卖多少: Monday, or one day of the week (a day's average); 上周一天猫 is Monday's Tmall.
_ONE_DAY_AFTER_RE = re.compile(r"天(?!猫)")


def _weekdays_after(text: str, found: _Found) -> re.Match | None:
    """The days of the week named right after a week word. A day's character apart from it
    (after blanks or 的, with no 周 before it) is a day only where it ends there: 上周 一 的销量,
    but not 上周 一起出 or 本周 一直, whose words the blank keeps whole. 一起 right after the
    week word, where no 从 opens it and no 到 or 以来 closes it, may be 从周一起 or 一起
    (together): the user is asked."""
    match = _WEEKDAYS_AFTER_RE.match(text, found.end)
    if not match:
        return None
    # The two days of a weekend (上周的六日) start no word of their own.
    named = match["named"] or match["pair"] or match["weekend_named"]
    apart = match["gap"] and not named and not match["last"]
    if apart and not _APART_DAY_END_RE.match(text, match.end()):
        return None
    onwards = match["first"] == "一" and not match["last"]
    if onwards and not apart and _ONE_DAY_AFTER_RE.match(text, match.end()):
        label = found.window.label_zh
        raise _OpenTime(
            found.start, match.end() + 1, f"可指{label}一当天，也可指{label}中的一天（如日均）"
        )
    if (
        onwards
        and _MONDAY_ONWARDS_RE.match(text, match.end())
        and not _FROM_BEFORE_RE.search(text, max(0, found.start - _FROM_REACH), found.start)
        and not _SINCE_RE.match(text, match.end())
        and not _RANGE_SEPARATOR_RE.match(text, match.end())
    ):
        raise _OpenTime(
            found.start,
            match.end() + 1,
            f"可指从{found.window.label_zh}一起算至今，也可指{found.window.label_zh}整周一起（合计）",
        )
    return match


def _together(text: str, found: _Found) -> _Found:
    """The week as it is; where 一起 follows it (上周一起出), its label says that 一起 was read as
    together, not as from Monday on."""
    if not text.startswith("一起", found.end):
        return found
    window = replace(
        found.window, label_zh=f"{found.window.label_zh}（「一起」读作合在一起，不是从周一起算）"
    )
    return replace(found, window=window)


def _narrowed(text: str, found: _Found) -> _Found | None:
    """The days named right after a week or a month (上周五, 上月1号到15号), or the window as it is;
    None when those days do not exist in it."""
    window = found.window
    if window.kind == "week":
        match = _weekdays_after(text, found)
        if not match:
            return _together(text, found)
        first, last = (
            (5, 6)
            if match["weekend"] or match["pair"]
            else (_WEEKDAY_INDEX[match["first"]], _WEEKDAY_INDEX[match["last"] or match["first"]])
        )
        label = window.label_zh + match.group().strip()
    elif window.kind == "month":
        match = _DAYS_AFTER_RE.match(text, found.end)
        if not match:
            return found
        numbers = [_number(group) for group in match.groups() if group]
        if any(not number for number in numbers):
            return None
        first, last = 0 if match["until_day"] else numbers[0] - 1, numbers[-1] - 1
        label = window.label_zh + match.group().strip()
    elif window.kind == "day" and window.source == "absolute_date":
        match = _DAY_END_RE.match(text, found.end)
        if not match:
            return found
        last_day = _number(match[1])
        end = _calendar_date(window.start.year, window.start.month, last_day or 0)
        if not end or end < window.start:
            return None
        label = f"{_iso(window.start)} 至 {_iso(end)}"
        span = _Window(window.start, end, label, "span", window.source, window.year_source)
        return _Found(found.start, match.end(), span)
    else:
        return found
    start, end = window.start + timedelta(days=first), window.start + timedelta(days=last)
    if first > last or end > _period_end(window):
        return None  # no such days
    if end > window.end:  # days still to come: 这周末 and 本周三到周日 on a Wednesday
        raise _OpenTime(found.start, match.end(), _to_come_zh(start, end, window.end))
    kind = "day" if start == end else "span"
    narrowed = _Window(start, end, label, kind, window.source, window.year_source)
    return _Found(found.start, match.end(), narrowed)


def _since(text: str, found: _Found, today: date) -> _Found:
    """A window followed by 以来 or 至今, or by the words of counting from it (开始算, 起算), runs
    from its start up to today."""
    match = _SINCE_RE.match(text, found.end) or _COUNTED_FROM_RE.match(text, found.end)
    if not match or found.window.start > today:
        return found
    window = found.window
    written = match.group().strip()
    if match.re is _COUNTED_FROM_RE:
        written = "起至今"
    label = window.label_zh + ("至今" if written.isascii() else written)
    since = _Window(window.start, today, label, "span", window.source, window.year_source)
    return _Found(found.start, match.end(), since)


def _latest_snapshot(label: str, today: date) -> _Window:
    """Now, for a stock level: the latest day with a snapshot. The window reaches back far enough
    for the backend to find it."""
    start = today - timedelta(days=DEFAULT_DAYS - 1)
    return _Window(
        start, today, f"{label}（最新快照日）", "span", LATEST_SNAPSHOT_SOURCE, "relative"
    )


def _up_to(text: str, found: _Found, today: date) -> _Found:
    """A window after 截至 or 截止 (until, as of) that no start opens, or after 到 at the start of
    the question: its last day alone (截至12月20日, 截止到上月底, as of 12/20), or now when it
    runs up to today (截至今天)."""
    if found.same_period or found.shift:
        return found
    start = found.start
    while start > 0 and text[start - 1].isspace():
        start -= 1
    # 到 after other words closes what they name: 卖到12月20日.
    word = (
        _UP_TO_BEFORE_RE.search(text, max(0, start - 3), start)
        or _ENGLISH_UP_TO_BEFORE_RE.search(text, max(0, start - _ENGLISH_REACH), start)
        or _UP_TO_OPENING_RE.fullmatch(text, 0, found.start)
    )
    if not word:
        return found
    after = _UP_TO_AFTER_RE.match(text, found.end)
    end = after.end() if after else found.end
    written = text[word.start() : end]
    label = " ".join(written.split()) if written.isascii() else re.sub(r"\s+", "", written)
    day = found.window.end
    if day >= today:
        return _Found(word.start(), end, _latest_snapshot(label, today))
    window = _Window(day, day, label, "day", UP_TO_DAY_SOURCE, found.window.year_source)
    return _Found(word.start(), end, window)
