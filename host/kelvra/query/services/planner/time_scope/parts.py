"""Parts of a period: the tenths, halves, first and last days of a month (上旬, 中下旬, 后半月,
月底, 最后三天), its first or last weeks (前两周, 最后一周), the first or last months of a
quarter, a half or a year (前两个月, 最后一个月), and the days before or after a day (15号之后,
10号之前)."""

import re
from dataclasses import replace
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.compared_words import (
    _JOIN_RE,
)
from kelvra.query.services.planner.time_scope.dates import _add_months, _iso, _month_end
from kelvra.query.services.planner.time_scope.weeks import _week_of
from kelvra.query.services.planner.time_scope.windows import (
    _PERIOD_MONTHS,
    BEFORE_DAY_SOURCE,
    _Found,
    _narrowed,
    _OpenTime,
    _period_end,
    _to_come_zh,
    _Window,
)
from kelvra.query.services.planner.time_scope.words import (
    _APART_DAY_END_RE,
    _FIGURE_WORDS,
    _NUMBER,
    _SHORT_PART,
    _number,
)

# The days of a month that each word names, as (first, last); 0 stands for the month's last day.
# 月初 and 月底 are read as the first and last ten days, 月中 as the middle ten: in a month of 31
# days 月底 is the 22nd to the 31st, in February its last ten days. 下旬, the calendar's word, is
# the 21st to the end.
_MONTH_PARTS = {"上旬": (1, 10), "中旬": (11, 20), "下旬": (21, 0)}
_MONTH_PARTS |= {"上中旬": (1, 20), "中下旬": (11, 0)}
_MONTH_PARTS |= {"月初": (1, 10), "月中": (11, 20), "月底": (-9, 0), "月末": (-9, 0)}
_MONTH_PARTS |= {"月头": (1, 10), "月尾": (-9, 0), "月尾巴": (-9, 0), "头半个月": (1, 15)}
_MONTH_PARTS |= {"上半月": (1, 15), "上半个月": (1, 15), "前半月": (1, 15), "前半个月": (1, 15)}
_MONTH_PARTS |= {"下半月": (16, 0), "下半个月": (16, 0), "后半月": (16, 0), "后半个月": (16, 0)}
_MONTH_PARTS |= {"前半段": (1, 15), "上半段": (1, 15), "后半段": (16, 0), "下半段": (16, 0)}
# Words that name every part of a month at once: the whole month, shown part by part.
_LISTED_PARTS = {"上中下旬": ("上旬", "中旬", "下旬"), "上中下三旬": ("上旬", "中旬", "下旬")}
_MONTH_PARTS |= {word: (1, 0) for word in _LISTED_PARTS}
# The days of any period that each word names, counted as above from its first day.
_PERIOD_PARTS = {"第一天": (1, 1), "首日": (1, 1), "最后一天": (0, 0)}
# After a month word that ends in 月, 初 and 底 stand alone, and so do the colloquial 头 and 尾:
# 上月底, 11月初, 上月尾.
_SHORT_PARTS = {"初": (1, 10), "头": (1, 10), "底": (-9, 0), "末": (-9, 0), "尾": (-9, 0)}
_SHORT_PARTS |= {"尾巴": (-9, 0), "尾巴上": (-9, 0)}

# A count of days, weeks or months from the start or the end of a period: 前10天, 最后三天, 头两周,
# 最后一个月. A count comes before a part word, so that 月底三天 is the last three days rather
# than 月底.
_FROM_START = ("前", "头", "月初", "月头")
_FROM_END = ("最后", "后", "末", "月底", "月末", "月尾")
_MONTH_ONLY = ("末", "月初", "月头", "月底", "月末", "月尾")
# Each unit a part is counted in, as (days, months).
_UNITS = {"天": (1, 0), "日": (1, 0), "周": (7, 0), "星期": (7, 0), "个星期": (7, 0)}
_UNITS |= {"礼拜": (7, 0), "个礼拜": (7, 0), "月": (0, 1), "个月": (0, 1)}
_UNITS |= {"季度": (0, 3), "个季度": (0, 3)}
_COUNTED_RE = re.compile(
    r"\s*+(?:的\s*+)?("
    + "|".join(sorted(_FROM_START + _FROM_END, key=len, reverse=True))
    + r")\s*+(?:的\s*+)?"
    + _NUMBER
    + r"\s*+(个?月(?![份初底末中头尾])|个?季度|个?星期|个?礼拜|天|日(?!均)|周(?!转))"
)
_PART_WORD = "|".join(sorted(_MONTH_PARTS | _PERIOD_PARTS, key=len, reverse=True))
_PART_RE = re.compile(r"\s*+(?:的\s*+)?(" + _PART_WORD + r")")
_SHORT_PART_RE = re.compile(r"(" + _SHORT_PART + r")(?![\d一二两三四五六七八九十半])")
_APART_PART_RE = re.compile(r"\s++(" + _SHORT_PART + r")(?![\d一二两三四五六七八九十半])")
# The nth day, week or month of a period: 第3天, 第二周, 第3个月, 第一个星期.
_NTH_RE = re.compile(
    r"\s*+(?:的\s*+)?第\s*+" + _NUMBER + r"\s*+(个月|个?星期|个?礼拜|周(?!转)|天|日(?!均))"
)
# The week that holds a day named before it: 双十一那周, 圣诞当周, 黑五那个星期.
_WEEK_OF_DAY_RE = re.compile(
    r"\s*+(?:的\s*+)?(?:那一?周|当周|那个?星期|那个?礼拜)(?![一二三四五六日天末])"
)
# The days after or before a day: 15号之后, 本月10号之前, 上周三以后. 前 and 后 alone do not
# count before a number or a half (15号前10名, 15号后半天).
# 之前那个周五 and 前面那个周末 after a day are that weekday or weekend, counted from it
# (weekdays_before_days.py).
_DAY_BOUND_RE = re.compile(
    r"\s*+(?:(之后|以后|往后|后(?![半\d一二三四五六七八九十两]))"
    r"|(之前|以前|前(?![半后\d一二三四五六七八九十两])))"
    r"(?!\s*+(?:面\s*+)?(?:的\s*+)?那\s*+个\s*+(?:周|星期|礼拜))"
)


def _days_of(window: _Window, first: int, last: int) -> tuple[date, date] | None:
    """The days `first` to `last` of the period, counted from 1, with 0 for its last day and a
    negative number for as many days before it; None when they lie outside it."""
    days = (_period_end(window) - window.start).days + 1
    first, last = (first if first > 0 else days + first), (last if last > 0 else days)
    if not 1 <= first <= last <= days:
        return None
    return window.start + timedelta(days=first - 1), window.start + timedelta(days=last - 1)


def _months_of(window: _Window, first: int, last: int) -> tuple[date, date] | None:
    """The months `first` to `last` of a quarter, a half or a year, counted from 1."""
    months = _PERIOD_MONTHS[window.kind]
    if not 1 <= first <= last <= months:
        return None
    start = _add_months(window.start, first - 1)
    end = _add_months(window.start, last) - timedelta(days=1)
    return start, end


def _counts_in(window: _Window, side: str, unit: str) -> bool:
    """Whether a count of `unit` from this side names a part of the window: months count inside a
    quarter, a half or a year, weeks inside anything longer than a week, and 月底三天 only in a
    month. Elsewhere the words are no part of it: 上周末两天 is last weekend's two days."""
    days, months = _UNITS[unit]
    if side in _MONTH_ONLY and window.kind != "month":
        return False
    if months:
        return _PERIOD_MONTHS.get(window.kind, 0) > months
    return days == 1 or window.kind != "week"


def _counted(window: _Window, match: re.Match) -> tuple[tuple[date, date] | None, str]:
    """The days that a count from the start or the end of the period names, and what the label
    adds for weeks: a period does not start on a Monday as a rule, so its weeks are counted as
    runs of seven days from its first or its last day, and the label says so."""
    side, count, unit = match[1], _number(match[2]), match[3]
    if not count:
        return None, ""
    from_start = side in _FROM_START
    size, months = _UNITS[unit]
    if months:
        held, count = _PERIOD_MONTHS[window.kind], count * months
        first, last = (1, count) if from_start else (held - count + 1, held)
        return _months_of(window, first, last), ""
    days = count * size
    within = _days_of(window, 1, days) if from_start else _days_of(window, 1 - days, 0)
    if size == 1:
        return within, ""
    return within, f"（按7天一周计，取{'前' if from_start else '最后'}{days}天）"


# The fewest days of the period that the week holding its first day keeps for the weeks to be
# counted from it: a month opening on a Friday or later leaves its first week mostly another's.
_FIRST_WEEK_DAYS = 4


def _nth(window: _Window, match: re.Match) -> tuple[tuple[date, date] | None, str]:
    """The nth day of a period, the nth month of a quarter, a half or a year, or the nth week of
    a period, with what the label adds. Of a period that starts on another day than Monday, the
    nth week is the nth calendar week counted from the one that holds its first day, kept to the
    period's own days, and the label names the other readings; where that week keeps fewer than
    four of its days (上月第一周 of a November that opens on a Sunday), where the last week is
    asked beside it, or in a year, the user is asked which."""
    count, unit = _number(match[1]), match[2]
    if not count:
        return None, ""
    if _UNITS[unit][0] == 1:
        return _days_of(window, count, count), ""
    if _UNITS[unit][1]:
        months = (
            _months_of(window, count, count) if _PERIOD_MONTHS.get(window.kind, 0) > 1 else None
        )
        return months, ""
    if window.kind == "week" or 7 * count - 6 > (_period_end(window) - window.start).days + 1:
        return None, ""
    if window.start.weekday() == 0:
        return _days_of(window, 7 * count - 6, 7 * count), ""
    holding = window.start - timedelta(days=window.start.weekday()) + timedelta(weeks=count - 1)
    whole = holding + timedelta(weeks=1)
    run = window.start + timedelta(days=7 * count - 7)
    whole_zh = f"从第一个完整的周数起是{_iso(whole)} 至 {_iso(whole + timedelta(days=6))}"
    run_zh = f"从首日起的第{count}个连续7天（{_iso(run)} 至 {_iso(run + timedelta(days=6))}）"
    others = f"{whole_zh}；也可指{run_zh}"
    # A year's weeks are numbered as the calendar numbers them, which another reader reads.
    mostly_another = 7 - window.start.weekday() < _FIRST_WEEK_DAYS
    if window.kind == "year" or mostly_another or _last_week_after(match.string, match.end()):
        raise _OpenTime(
            match.string.index("第", match.start()),
            match.end(),
            f"可指该期间的第{count}个自然周（周一至周日）：从含首日的那周数起是"
            f"{_iso(holding)} 至 {_iso(holding + timedelta(days=6))}，{others}",
        )
    start, end = max(holding, window.start), min(holding + timedelta(days=6), _period_end(window))
    days = f"{_iso(start)} 至 {_iso(end)}"
    if (start, end) != (holding, holding + timedelta(days=6)):
        days = f"{_iso(holding)} 至 {_iso(holding + timedelta(days=6))} 中本期之内的 {days}"
    note = (
        f"按第{count}个自然周（周一至周日）读取：从含首日 {_iso(window.start)} 的那周数起，"
        f"是 {days}；另有两种读法：{whole_zh}，{run_zh}"
    )
    return (start, end), f"（{note}）"


def _last_week_after(text: str, end: int) -> re.Match | None:
    """The last week joined after the nth (第一周和最后一周), which may be counted in more than one
    way too."""
    join = _JOIN_RE.match(text, end)
    last = _COUNTED_RE.match(text, join.end()) if join else None
    if not last or last[1] not in _FROM_END or _UNITS[last[3]] != (7, 0) or _number(last[2]) != 1:
        return None
    return last


def _part_match(text: str, found: _Found) -> tuple[re.Match, tuple[date, date] | None, str] | None:
    """The part of the period named right after it, with its days (None when they lie outside
    the period) and what its label adds; None when no part is named."""
    window = found.window
    match = _COUNTED_RE.match(text, found.end)
    if match and _counts_in(window, match[1], match[3]):
        return match, *_counted(window, match)
    if match := _NTH_RE.match(text, found.end):
        return match, *_nth(window, match)
    match = _PART_RE.match(text, found.end)
    if match and (match[1] in _PERIOD_PARTS or window.kind == "month"):
        return match, _days_of(window, *(_MONTH_PARTS | _PERIOD_PARTS)[match[1]]), ""
    if window.kind == "month" and text[found.end - 1] == "月":
        # 上月底, and 上月 底 where the character stands apart: 上月 初步 is no part
        match = _SHORT_PART_RE.match(text, found.end) or _APART_PART_RE.match(text, found.end)
        if match and (
            match.end() == found.end + len(match[1]) or _APART_DAY_END_RE.match(text, match.end())
        ):
            return match, _days_of(window, *_SHORT_PARTS[match[1]]), ""
    return None


def _with_last_week(text: str, window: _Window, open_week: _OpenTime) -> _OpenTime:
    """The ask of the nth week of a period (第一周), saying also how the last week joined after it
    may be counted (11月第一周和最后一周): the calendar week that holds the period's last day, the
    last whole one, or its last seven days."""
    last = _last_week_after(text, open_week.end)
    if not last:
        return open_week
    end = _period_end(window)
    holding = end - timedelta(days=end.weekday())
    whole = end - timedelta(days=(end.weekday() + 1) % 7)
    why = (
        f"中，「{text[open_week.start : open_week.end].strip()}」{open_week.why_zh}；"
        f"「{last.group().strip()}」可指最后一个自然周：含末日的那周是"
        f"{_iso(holding)} 至 {_iso(holding + timedelta(days=6))}，最后一个完整的周是"
        f"{_iso(whole - timedelta(days=6))} 至 {_iso(whole)}；也可指最后7天"
        f"（{_iso(end - timedelta(days=6))} 至 {_iso(end)}）"
    )
    return _OpenTime(open_week.start, last.end(), why)


def _period_part(text: str, found: _Found, today: date) -> _Found | None:
    """The part of a period named right after it, or the period as it is; None when the part lies
    outside the period or is not over yet."""
    window = found.window
    if window.kind not in _PERIOD_MONTHS and window.kind != "week":
        return found
    try:
        part = _part_match(text, found)
    except _OpenTime as open_week:
        raise _with_last_week(text, window, open_week) from None
    if part is None:
        return found
    match, days, note = part
    if _DAY_BOUND_RE.match(text, match.end()):
        return None  # 月底前, 上旬以后: before or after which day is open
    if days is None:
        return None
    start, end = days
    if end > today:
        # 本月底 on the 30th: the part is not over, and its days are not all there
        raise _OpenTime(found.start, match.end(), _to_come_zh(start, end, today))
    # One whole month of a longer period steps by months when it is compared: 上季度最后一个月环比.
    whole_month = (start.year, start.month, start.day) == (end.year, end.month, 1) and (
        end == _month_end(end.year, end.month)
    )
    kind = "day" if start == end else "month" if whole_month else "span"
    label = window.label_zh + match.group().strip() + note
    reading = ""
    if note.startswith("（按第"):
        reading = (
            f"「{window.label_zh}{match.group().strip()}」{note[1:-1]}；作答时须写明所查的是哪几天、"
            "周是怎样数的，并说明另有这两种读法"
        )
    listed = []
    for part in _LISTED_PARTS.get(match[1], ()):
        first, last = _days_of(window, *_MONTH_PARTS[part])
        listed.append((window.label_zh + part, first, last))
    return _Found(
        found.start,
        match.end(),
        _Window(
            start,
            end,
            label,
            kind,
            window.source,
            window.year_source,
            parts=tuple(listed),
            reading_zh=reading,
        ),
    )


# A word that compares the part before it with the next, after a figure or none: 上旬销量比中旬,
# 上半月的销售额跟下半月, 上半月比下半月.
_PART_COMPARED_RE = re.compile(
    rf"\s*+(?:(?:的\s*+)?{_FIGURE_WORDS}\s*+)?"
    r"(?:比|较|和|跟|与|同|对比|相比)\s*+"
)


def _sibling_parts(text: str, found: _Found, today: date) -> list[_Found] | None:
    """The parts of the same period named after the part that follows it, each joined to the one
    before: 上个月月初和月底, 本月上旬跟中旬, 上个月前半个月和后半个月, 上周前3天和后4天. None
    when one of them lies outside the period or is not over yet."""
    window = found.window
    named = window.kind in _PERIOD_MONTHS or window.kind == "week"
    first = _part_match(text, found) if named else None
    if first is None:
        return []
    siblings: list[_Found] = []
    end = first[0].end()
    while join := _JOIN_RE.match(text, end) or _PART_COMPARED_RE.match(text, end):
        bare = _Found(join.end(), join.end(), window)
        if _part_match(text, bare) is None:
            break
        sibling = _period_part(text, bare, today)
        if sibling is None:
            return None
        siblings.append(replace(sibling, joined_part=True))
        end = sibling.end
    return siblings


def _week_holding(text: str, found: _Found, today: date) -> _Found:
    """The week, Monday to Sunday, that holds the day found, where the question names it after the
    day: 双十一那周, 圣诞节当周; up to today while it runs."""
    window = found.window
    match = _WEEK_OF_DAY_RE.match(text, found.end)
    if not match or window.kind != "day":
        return found
    monday = window.start - timedelta(days=window.start.weekday())
    end = min(monday + timedelta(days=6), today)
    label = f"{window.label_zh}{match.group().strip()}（{_iso(monday)} 至 {_iso(end)}）"
    week = _Window(monday, end, label, "week", window.source, window.year_source)
    return _Found(found.start, match.end(), week)


def _bounded(
    text: str, found: _Found, period: tuple[date, date] | None, today: date
) -> _Found | None:
    """The days after or before the day found, inside the period it was named in (上月15号之后 up
    to the end of last month); after a day of no period, up to today. None when there are no
    such days, or when the days before a day of no period have no start."""
    match = _DAY_BOUND_RE.match(text, found.end)
    day = found.window.start
    if not match or found.window.end != day:
        return found
    if match[1]:
        start = day + timedelta(days=1)
        end = min(period[1], today) if period else today
    elif period:
        start, end = period[0], day - timedelta(days=1)
    else:
        last = day - timedelta(days=1)
        label = f"{found.window.label_zh}{match.group().strip()}"
        before = _Window(last, last, label, "day", BEFORE_DAY_SOURCE, found.window.year_source)
        return _Found(found.start, match.end(), before)
    if start > end:
        return None
    window = found.window
    label = f"{window.label_zh}{match.group().strip()}（{_iso(start)} 至 {_iso(end)}）"
    bounded = _Window(start, end, label, "span", window.source, window.year_source)
    return _Found(found.start, match.end(), bounded)


def _part_of(text: str, found: _Found, today: date) -> _Found | None:
    """The window as narrowed by what follows it: a part of a period, days of a week or a month
    (上周五, 上月1号到15号), and the days before or after such a day; None when those days do
    not exist."""
    window = found.window
    part = _period_part(text, found, today)
    if part is not found:
        return part
    narrowed = _narrowed(text, found)
    if narrowed is None:
        return None
    if narrowed is not found and window.kind in ("week", "month"):
        return _bounded(text, narrowed, (window.start, _period_end(window)), today)
    if narrowed is found and window.source in ("absolute_date", "festival"):
        return _week_of(text, found, today) or _bounded(text, found, None, today)
    return narrowed
