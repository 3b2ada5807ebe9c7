"""Parts of a period: the tenths, halves, first and last days of a month (上旬, 后半月, 月底,
最后三天), and the days before or after a day (15号之后, 10号之前)."""

import re
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.dates import _iso, _month_end
from kelvra.query.services.planner.time_scope.windows import _Found, _narrowed, _Window
from kelvra.query.services.planner.time_scope.words import _NUMBER, _SHORT_PART, _number

# The days of a month that each word names, as (first, last); 0 stands for the month's last day.
# 月初 and 月底 are read as the first and last ten days, 月中 as the middle ten.
_MONTH_PARTS = {"上旬": (1, 10), "中旬": (11, 20), "下旬": (21, 0)}
_MONTH_PARTS |= {"月初": (1, 10), "月中": (11, 20), "月底": (21, 0), "月末": (21, 0)}
_MONTH_PARTS |= {"月头": (1, 10), "月尾": (21, 0), "头半个月": (1, 15)}
_MONTH_PARTS |= {"上半月": (1, 15), "上半个月": (1, 15), "前半月": (1, 15), "前半个月": (1, 15)}
_MONTH_PARTS |= {"下半月": (16, 0), "下半个月": (16, 0), "后半月": (16, 0), "后半个月": (16, 0)}
_MONTH_PARTS |= {"第一天": (1, 1), "首日": (1, 1), "最后一天": (0, 0)}
# After a month word that ends in 月, 初 and 底 stand alone, and so do the colloquial 头 and 尾:
# 上月底, 11月初, 上月尾.
_SHORT_PARTS = {"初": (1, 10), "头": (1, 10), "底": (21, 0), "末": (21, 0), "尾": (21, 0)}
_PART_WORD = "|".join(sorted(_MONTH_PARTS, key=len, reverse=True))
# A count of days comes first, so that 月底三天 is the last three days rather than 月底.
_FIRST_DAYS = ("前", "头", "月初", "月头")
_MONTH_PART_RE = re.compile(
    r"\s*(?:的\s*)?(?:(前|头|最后|后|末|月初|月头|月底|月末|月尾)\s*(?:的\s*)?"
    + _NUMBER
    + r"\s*[天日](?!均)|(?P<part>"
    + _PART_WORD
    + r"))"
)
_SHORT_PART_RE = re.compile(r"(" + _SHORT_PART + r")(?![\d一二两三四五六七八九十半])")
# The days after or before a day: 15号之后, 本月10号之前, 上周三以后. 前 and 后 alone do not
# count before a number or a half (15号前10名, 15号后半天).
_DAY_BOUND_RE = re.compile(
    r"\s*(?:(之后|以后|往后|后(?![半\d一二三四五六七八九十两]))"
    r"|(之前|以前|前(?![半后\d一二三四五六七八九十两])))"
)


def _month_part(text: str, found: _Found, today: date) -> _Found | None:
    """The part of a month named right after it, or the month as it is; None when the part lies
    outside the month or is not over yet."""
    window = found.window
    match = _MONTH_PART_RE.match(text, found.end)
    if match and match["part"]:
        first, last = _MONTH_PARTS[match["part"]]
    elif match:
        count = _number(match[2])
        if not count:
            return None
        first, last = (1, count) if match[1] in _FIRST_DAYS else (1 - count, 0)
    else:
        match = _SHORT_PART_RE.match(text, found.end) if text[found.end - 1] == "月" else None
        if not match:
            return found
        first, last = _SHORT_PARTS[match[1]]
    if _DAY_BOUND_RE.match(text, match.end()):
        return None  # 月底前, 上旬以后: before or after which day is open
    days = _month_end(window.start.year, window.start.month).day
    first, last = (first if first > 0 else days + first), (last if last > 0 else days)
    if not 1 <= first <= last <= days:
        return None
    start, end = window.start.replace(day=first), window.start.replace(day=last)
    if end > today:
        return None  # 本月底 on the 30th: the part is not over, and its days are not all there
    label = window.label_zh + match.group().strip()
    kind = "day" if start == end else "span"
    return _Found(
        found.start,
        match.end(),
        _Window(start, end, label, kind, window.source, window.year_source),
    )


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
        return None
    if start > end:
        return None
    window = found.window
    label = f"{window.label_zh}{match.group().strip()}（{_iso(start)} 至 {_iso(end)}）"
    bounded = _Window(start, end, label, "span", window.source, window.year_source)
    return _Found(found.start, match.end(), bounded)


def _part_of(text: str, found: _Found, today: date) -> _Found | None:
    """The window as narrowed by what follows it: a part of a month, days of a week or a month
    (上周五, 上月1号到15号), and the days before or after such a day; None when those days do
    not exist."""
    window = found.window
    if window.kind == "month":
        part = _month_part(text, found, today)
        if part is not found:
            return part
    narrowed = _narrowed(text, found)
    if narrowed is None:
        return None
    if narrowed is not found and window.kind in ("week", "month"):
        last = (
            window.start + timedelta(days=6)
            if window.kind == "week"
            else _month_end(window.start.year, window.start.month)
        )
        return _bounded(text, narrowed, (window.start, last), today)
    if narrowed is found and window.source in ("absolute_date", "festival"):
        return _bounded(text, found, None, today)
    return narrowed
