"""Days written as four figures, month then day, as staff type them: 1130那天, 1201-1215的销量,
1130的销售额, 1128和1129的销量. Four figures may as well be a code, a bound or a count, so they
are read as a day only where the month and the day are real and the words around them name a day
or a figure of it, never after a letter, a code's name (SKU 1130), a figure's word (超过1130,
前1130, 编号1130, 订单1130, 销量1130) or a day (今天1030-1130 is a time of that day), nor
before a unit (1130件); the label says how they were read."""

import re
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.dates import _calendar_date, _iso
from kelvra.query.services.planner.time_scope.windows import (
    _Found,
    _prefixed_year,
    _up_to_today,
    _Window,
)
from kelvra.query.services.planner.time_scope.written_days import _FIGURE_WORD_ENDS

# The vs of 1128vs1129 sets one day against another, and is the one word of letters that may stand
# right before a day.
_NOT_A_DAY_BEFORE = (
    r"(?<![\d./\-年天日号¥$￥:：#])(?:(?<=[vV][sS])|(?<![A-Za-z]))(?:(?<=[vV][sS]\s)|(?<![A-Za-z]\s))"
    r"(?<![" + _FIGURE_WORD_ENDS + r"是为有量单])"
)
_MONTH_DAY = r"(1[0-2]|0[1-9])(3[01]|[12]\d|0[1-9])"
# 日 of a day, not of 日本, 日元 or 日站.
_DAY_MARK = r"[日号](?![本元币圆区站韩亚语文系])"
_NOT_A_DAY_AFTER = (
    r"(?![\d./]|\s*+(?:[万千百%元块件个倍单名位次条款]|以上|以下|以内|左右|之间|美元|小时))"
)
_COMPACT_RANGE_RE = re.compile(
    _NOT_A_DAY_BEFORE
    + _MONTH_DAY
    + r"\s*+(?:-|~|～|—|至|到)\s*+"
    + _MONTH_DAY
    + _NOT_A_DAY_AFTER
    + r"(?:\s*+"
    + _DAY_MARK
    + r")?"
)
# A lone day needs a word after it: 那天, 当天, 号, the figure asked of it (1130的销量,
# 1130各渠道卖了多少), the day it is compared with (1129比) or the question of which (1129哪天).
_COMPACT_DAY_RE = re.compile(
    _NOT_A_DAY_BEFORE
    + _MONTH_DAY
    + r"(?![\d\-~～—]|\s*+(?:至|到))"
    + r"(?=\s*+(?:那一?天|这一?天|哪一?天|当天|当日|那日|"
    + _DAY_MARK
    + r"|比(?![例率重])|(?:的\s*+)?(?:销量|销售|营收|订单|出单|单量|卖|库存|可售|在途|各)))"
    + r"(?:\s*+"
    + _DAY_MARK
    + r")?"
)

# A day joined to one that is read (1130和1201的销量, 1128跟1129比): a day of its own as well.
_COMPACT_JOINED_RE = re.compile(
    _NOT_A_DAY_BEFORE
    + _MONTH_DAY
    + r"(?:\s*+"
    + _DAY_MARK
    + r")?(?=\s*+(?:和|与|跟|同|及|、|对比|相比|比|vs|较)\s*+(?P<next>\d))",
    re.I,
)

# A figure and the words that set a bound of it before four figures (销售额在1101-1130的ASIN,
# 销量从1101到1130的SKU) bound the figure, not the days; 九部在1201-1215 is a run of days.
_VALUE_ENDS = "量额价格率数存途入"
_BOUND_LINKS = "在从落都处介位于是为有"
_MOST_LINKS = 3


def _bounds_a_figure(text: str, start: int) -> bool:
    at = start
    while at > 0 and start - at < _MOST_LINKS and text[at - 1] in _BOUND_LINKS:
        at -= 1
    return at < start and at > 0 and text[at - 1] in _VALUE_ENDS


def _day(month: str, number: str, today: date) -> tuple[date | None, str]:
    year, year_source = _prefixed_year(None, None, (int(month), int(number)), today)
    return _calendar_date(year, int(month), int(number)), year_source


def _compact_days(text: str, today: date) -> list[_Found]:
    """Every day and run of days written as four figures: the last such day up to today, and a
    run that passes the new year ends in the next one, told where it runs past today."""
    found: list[_Found] = []
    held: list[tuple[int, int]] = []  # runs back in a month joined by a hyphen: neither is a day
    for match in _COMPACT_RANGE_RE.finditer(text):
        if _bounds_a_figure(text, match.start()):
            continue
        start, year_source = _day(match[1], match[2], today)
        if start is None:
            continue
        # Only a later month may stand in the next year (1220-0105); a day back in the same
        # month written with 到 or 至 (1215到1201) is the same days written end first, read in
        # order and told so. Joined by a hyphen (1215-1201) it is as likely a code as two days.
        end_year = start.year + 1 if int(match[3]) < int(match[1]) else start.year
        end = _calendar_date(end_year, int(match[3]), int(match[4]))
        if end is None:
            continue
        reversed_zh = ""
        if end < start and text[match.end(2) : match.start(3)].strip() == "-":
            held.append(match.span())
            continue
        if end < start:  # read as the run written in order: 1201-1215
            start, year_source = _day(match[3], match[4], today)
            end = _calendar_date(start.year, int(match[1]), int(match[2])) if start else None
            if start is None or end is None:
                continue
            reversed_zh = "，起止写反了"
        written = end
        end = _up_to_today(start, end, today)
        still_to_come = (
            f"；{_iso(end + timedelta(days=1))} 至 {_iso(written)} 还没到，只查到今天"
            if written > end
            else ""
        )
        label = (
            f"{_iso(start)} 至 {_iso(end)}（原文写作“{match.group().strip()}”{reversed_zh}，"
            f"按{start.month}月{start.day}日至{written.month}月{written.day}日读取"
            f"{still_to_come}）"
        )
        window = _Window(start, end, label, "span", "absolute_date", year_source)
        found.append(_Found(*match.span(), window))
    lone = [*_COMPACT_DAY_RE.finditer(text)]
    starts = {match.start() for match in lone}
    lone += [match for match in _COMPACT_JOINED_RE.finditer(text) if match.start("next") in starts]
    for match in sorted(lone, key=lambda match: match.start()):
        day, year_source = _day(match[1], match[2], today)
        if day is None or _bounds_a_figure(text, match.start()):
            continue
        if any(start <= match.start() < end for start, end in held):
            continue
        written = match.group().strip()
        label = f"{_iso(day)}（原文写作“{written}”，按{int(match[1])}月{int(match[2])}日读取）"
        window = _Window(day, day, label, "day", "absolute_date", year_source)
        found.append(_Found(*match.span(), window))
    return found
