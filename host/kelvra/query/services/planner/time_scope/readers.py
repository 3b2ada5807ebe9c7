"""The readers of every time expression of a question, and whether they read it whole."""

import bisect
import itertools
import re
from collections.abc import Callable, Iterable
from datetime import date

from kelvra.query.services.planner.time_scope.compact_days import _compact_days
from kelvra.query.services.planner.time_scope.counted_weekdays import _counted_weekdays
from kelvra.query.services.planner.time_scope.dates import (
    _calendar_date,
    _festival,
    _iso,
    _month_end,
    _quarter_end,
    _quarter_start,
)
from kelvra.query.services.planner.time_scope.end_first import _day_range, _month_range
from kelvra.query.services.planner.time_scope.english import _english
from kelvra.query.services.planner.time_scope.events import (
    _BLACK_FRIDAY,
    _CYBER_MONDAY_AFTER_RE,
    _FESTIVAL_RE,
    _TWO_DAYS_AFTER_RE,
)
from kelvra.query.services.planner.time_scope.half_codes import _check_bare_half
from kelvra.query.services.planner.time_scope.holidays import _holiday_span
from kelvra.query.services.planner.time_scope.joined_ranges import _ranges_joined
from kelvra.query.services.planner.time_scope.listed_months import _bare_listed_months
from kelvra.query.services.planner.time_scope.lunar import (
    LUNAR_HOLIDAYS,
    known_year,
    reckoned_zh,
    unknown_year_zh,
)
from kelvra.query.services.planner.time_scope.marks import _closed_periods, _opened
from kelvra.query.services.planner.time_scope.month_edge_against import _edges_against
from kelvra.query.services.planner.time_scope.month_holding import _month_holding
from kelvra.query.services.planner.time_scope.month_words import (
    _MONTH_DAY_RE,
    _MONTH_RANGE_RE,
    _MONTH_RE,
    _WRITTEN_MONTH_RANGE_RE,
    _YEAR_MONTH_RE,
)
from kelvra.query.services.planner.time_scope.parts import (
    _bounded,
    _part_of,
    _sibling_parts,
    _week_holding,
)
from kelvra.query.services.planner.time_scope.periods_back import _periods_back
from kelvra.query.services.planner.time_scope.relative_words import _relative
from kelvra.query.services.planner.time_scope.shared_parts import (
    _part_carried_back,
    _year_part_carried_back,
)
from kelvra.query.services.planner.time_scope.weekdays import _weekdays
from kelvra.query.services.planner.time_scope.weekdays_before_days import _weekdays_after
from kelvra.query.services.planner.time_scope.weekends import _festival_weekend, _weekends
from kelvra.query.services.planner.time_scope.weeks import _numbered_weeks
from kelvra.query.services.planner.time_scope.windows import (
    BEFORE_DAY_SOURCE,
    _Found,
    _month_window,
    _narrowed,
    _open_month_before,
    _OpenTime,
    _prefixed_year,
    _since,
    _up_to,
    _up_to_today,
    _Window,
)
from kelvra.query.services.planner.time_scope.words import (
    _COMPACT_DATE_RE,
    _HALF_CODE_RE,
    _HALF_RE,
    _QUARTER_RE,
    _RANGE_RE,
    _SINGLE_DATE_RE,
    _TIME_TOKEN_RE,
    _YEAR_RE,
    _number,
)
from kelvra.query.services.planner.time_scope.written_days import (
    _bare_days,
    _bare_pairs,
    _dashed_pairs,
    _days_beside,
    _names_an_identifier,
    _short_dates,
    _weekdays_beside,
)


def _ranges(text: str, today: date) -> list[_Found]:
    found: list[_Found] = []
    for match in _RANGE_RE.finditer(text):
        y1, m1, d1, y2, m2, d2 = match.groups()
        window = _day_range((y1, y2), (int(m1), int(d1)), (int(m2), int(d2)), today)
        if window:
            found.append(_Found(*match.span(), window))
    for match in _WRITTEN_MONTH_RANGE_RE.finditer(text):  # 2026.10-2026.11
        years = (match[1], match[3])
        window = _month_range(years, int(match[2]), int(match[4]), today)
        if window:
            found.append(_Found(*match.span(), window))
    for match in _MONTH_RANGE_RE.finditer(text):
        window = _month_range((match[1], match[3]), int(match[2]), int(match[4]), today)
        if window:
            found.append(_Found(*match.span(), window))
    return found


def _check_lunar_year(match: re.Match[str], year: int) -> None:
    """Raises _OpenTime where the festival matched is one of the moon's calendar in a year whose
    dates are not known."""
    if match[3] in LUNAR_HOLIDAYS and not known_year(year):
        raise _OpenTime(*match.span(), unknown_year_zh(year))


def _days(text: str, today: date) -> list[_Found]:
    found: list[_Found] = []
    written = [*_SINGLE_DATE_RE.finditer(text)]
    written += [  # 20261101, but not 订单号 20261101
        match
        for match in _COMPACT_DATE_RE.finditer(text)
        if not _names_an_identifier(text, match.start())
    ]
    for match in written:  # 2026-11-01, 2026年11月1日, 20261101
        day = _calendar_date(int(match[1]), int(match[2]), int(match[3]))
        if day:
            window = _Window(day, day, _iso(day), "day", "absolute_date", "explicit")
            found.append(_Found(*match.span(), window))
    for match in _MONTH_DAY_RE.finditer(text):
        month, day_number = _number(match[3]), _number(match[4])
        if not month or not day_number or month > 12:
            continue
        year, year_source = _prefixed_year(match[1], match[2], (month, day_number), today)
        day = _calendar_date(year, month, day_number)
        if day:
            window = _Window(day, day, _iso(day), "day", "absolute_date", year_source)
            found.append(_Found(*match.span(), window))
    found += _short_dates(text, today) + _compact_days(text, today)
    for match in _FESTIVAL_RE.finditer(text):
        year, year_source = _prefixed_year(match[1], match[2], (1, 1), today)
        _check_lunar_year(match, year)
        day = _festival(match[3], year)
        if not (match[1] or match[2]) and day > today:
            year, year_source = year - 1, "previous_year_for_future_month"
            _check_lunar_year(match, year)
            day = _festival(match[3], year)
        cyber = (
            _CYBER_MONDAY_AFTER_RE.match(text, match.end()) if match[3] in _BLACK_FRIDAY else None
        )
        if cyber and _TWO_DAYS_AFTER_RE.match(text, cyber.end()):
            cyber = None  # 黑五 网一 两天: the two days, each its own
        if cyber:  # 黑五网一: the days from Black Friday to Cyber Monday
            end = _up_to_today(day, _festival("网一", year), today)
            label = f"{year}年黑五网一（{_iso(day)} 至 {_iso(end)}）"
            window = _Window(day, end, label, "span", "festival", year_source)
            found.append(_Found(match.start(), cyber.end(), window))
            continue
        festival = f"{year}年{match[3]}"
        weekend = _festival_weekend(text, match.end(), day, festival, year_source, today, match[3])
        if weekend:
            found.append(_Found(match.start(), weekend[1], weekend[0]))  # 黑五周末
            continue
        if golden := _holiday_span(text, match.end(), match[3], day, year_source, today):
            found.append(_Found(match.start(), golden[1], golden[0]))  # 国庆期间
            continue
        label = f"{year}年{match[3]}（{_iso(day)}）"
        if match[3] in LUNAR_HOLIDAYS:
            label = f"{year}年{match[3]}（{reckoned_zh(match[3])}：{_iso(day)}）"
        window = _Window(day, day, label, "day", "festival", year_source, match[3])
        found.append(_Found(*match.span(), window))
    found += _bare_days(text, today)
    found += _days_beside(text, today)
    found += _weekdays_beside(text, today)
    found += _dashed_pairs(text, today)
    found += _bare_pairs(text, today)
    return found


def _periods(text: str, today: date) -> list[_Found]:
    found: list[_Found] = []
    for match in _QUARTER_RE.finditer(text):
        quarter = _number(match[3] or match[5]) if match[3] or match[5] else int(match[4])
        year, year_source = _prefixed_year(match[1], match[2], (3 * quarter - 2, 1), today)
        start = _quarter_start(year, quarter)
        end = _up_to_today(start, _quarter_end(year, quarter), today)
        label = f"{year}年第{'一二三四'[quarter - 1]}季度"
        window = _Window(start, end, label, "quarter", "absolute_period", year_source)
        found.append(_Found(*match.span(), window))
    halves = [  # 上半年, 去年后半年; 前半年 alone may be the last six months
        (match, match[1], match[2], match[3])
        for match in _HALF_RE.finditer(text)
        if match[3] in "上下" or match[1] or match[2]
    ]
    for match in _HALF_CODE_RE.finditer(text):  # 2026H1, 去年H2, H1 2026
        if match[4] and (match[1] or match[2]):
            continue
        if not (match[1] or match[2] or match[4]):
            _check_bare_half(text, *match.span())  # H1的销量, but 华为H1手机壳 asks
        halves.append((match, match[1] or match[4], match[2], "上" if match[3] == "1" else "下"))
    for match, digits, word, half in halves:
        first_month = 1 if half in "上前" else 7
        year, year_source = _prefixed_year(digits, word, (first_month, 1), today)
        start = date(year, first_month, 1)
        end = _up_to_today(start, _month_end(year, first_month + 5), today)
        window = _Window(start, end, f"{year}年{half}半年", "half", "absolute_period", year_source)
        found.append(_Found(*match.span(), window))
    for match in _MONTH_RE.finditer(text):
        month = _number(match[3])
        if not month or month > 12 or _counted_month(text, match.start()):
            continue
        year, year_source = _prefixed_year(match[1], match[2], (month, 1), today)
        found.append(_Found(*match.span(), _month_window(year, month, year_source, today)))
    for match in _YEAR_MONTH_RE.finditer(text):
        year, month = (int(digits) for digits in match.groups() if digits)
        found.append(_Found(*match.span(), _month_window(year, month, "explicit", today)))
    for match in _YEAR_RE.finditer(text):
        year = int(match[1])
        end = today if year == today.year else date(year, 12, 31)
        window = _Window(date(year, 1, 1), end, f"{year}年", "year", "absolute_period", "explicit")
        found.append(_Found(*match.span(), window))
    return found


# A count or run before a month number makes it no month of the calendar: 前3月, 两个12月. A
# light verb before 个 (拉个12月, 来个3月) leaves the month as it is.
_MONTH_COUNT_MARKS = frozenset("0123456789一二三四五六七八九十两几多每")


def _counted_month(text: str, start: int) -> bool:
    before = text[start - 1 : start]
    return before == "前" or (before == "个" and text[start - 2 : start - 1] in _MONTH_COUNT_MARKS)


def _time_before(text: str, item: _Found, ends: set[int]) -> bool:
    """Whether a time expression ends right before the item, but for blanks and one 的."""
    at = item.start
    while at > 0 and text[at - 1].isspace():
        at -= 1
    if at > 0 and text[at - 1] == "的":
        at -= 1
        while at > 0 and text[at - 1].isspace():
            at -= 1
    return at in ends


def _candidates(text: str, today: date) -> list[_Found] | None:
    """Every time expression of the text, in order, none inside another; None when one of them
    names days that do not exist (上月31号 in a month of thirty)."""
    found: list[_Found] = []
    readers = (
        _ranges,
        _days,
        _periods,
        _relative,
        _english,
        _weekdays,
        _weekends,
        _counted_weekdays,
        _weekdays_after,
        _numbered_weeks,
        _bare_listed_months,
        _edges_against,
        _periods_back,
    )
    for reader in readers:
        found.extend(reader(text, today))
    # 圣诞这三天, 12月25日 这三天: the days counted right after a time are its days again, which
    # that time alone does not tell; they are no recent days of their own.
    ends = {item.end for item in found if not item.said_again}
    found = [item for item in found if not (item.said_again and _time_before(text, item, ends))]
    # The longest reading of a place wins: 11月11日 over 11月, 2025年12月 over 2025年.
    found.sort(key=lambda item: (item.start, -item.end))
    kept: list[_Found] = []
    whole = False  # whether the last one kept is a period read as it was found
    for item in found:
        if kept and item.start < kept[-1].end:
            continue
        if item.start == item.end:  # the month of a day named without one: up to today
            narrowed = _narrowed(text, item)
            narrowed = _bounded(text, narrowed, None, today) if narrowed else None
        else:
            narrowed = _part_of(text, item, today)
        siblings = _sibling_parts(text, item, today) if narrowed else []
        if narrowed is None or siblings is None:
            return None
        held = _month_holding(text, _week_holding(text, narrowed, today), today)
        narrowed = _since(text, held, today)
        if narrowed is not item and item.month_before:
            raise _open_month_before(item, today)  # 前月底: the end of which month
        last = kept[-1] if whole else None
        if carried := _part_carried_back(
            text, last, item, narrowed, today
        ) or _year_part_carried_back(text, last, item, narrowed, today, _candidates):
            kept[-1] = carried
        whole = narrowed is item and not siblings
        kept.append(narrowed)
        kept.extend(siblings)
    joined = _ranges_joined(text, kept, today)
    if joined is None:
        return None
    # 黑五到网一这段时间, 11月1日到5日这段时间: a range's days said again, no recent days; after
    # a calendar period (上个月这段时间) the words may name the days matching today's, and ask.
    ranges = {item.end for item in joined if item.window.kind == "span"}
    joined = [
        item
        for item in joined
        if not (text.startswith("这段时间", item.start) and _time_before(text, item, ranges))
    ]
    closed = _closed_periods(
        text, [_up_to(text, _opened(text, item, today), today) for item in joined]
    )
    # the days before a day that no period beside it opens have no start
    if any(item.window.source == BEFORE_DAY_SOURCE for item in closed):
        return None
    return closed


def _holds(found: Iterable[_Found]) -> Callable[[int, int], bool]:
    """Whether one of the expressions holds the passage from start to end: one bisection of the
    expressions by their starts, with the farthest end that each prefix reaches."""
    ordered = sorted((item.start, item.end) for item in found)
    starts = [start for start, _ in ordered]
    reach = list(itertools.accumulate((end for _, end in ordered), max))

    def held(start: int, end: int) -> bool:
        index = bisect.bisect_right(starts, start) - 1
        return index >= 0 and reach[index] >= end

    return held


def _read_whole(text: str, found: list[_Found]) -> bool:
    """Whether every time word of the text lies inside an expression that was read."""
    held = _holds(found)
    return all(held(*token.span()) for token in _TIME_TOKEN_RE.finditer(text))
