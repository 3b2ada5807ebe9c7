"""Calendar arithmetic on dates of the business calendar."""

import calendar
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.lunar import LUNAR_HOLIDAYS, lunar_holiday


def _month_end(year: int, month: int) -> date:
    return date(year, month, calendar.monthrange(year, month)[1])


def _add_months(day: date, months: int) -> date:
    index = day.year * 12 + day.month - 1 + months
    year, month = divmod(index, 12)
    return date(year, month + 1, min(day.day, calendar.monthrange(year, month + 1)[1]))


def _quarter_start(year: int, quarter: int) -> date:
    return date(year, 3 * quarter - 2, 1)


def _quarter_end(year: int, quarter: int) -> date:
    return _month_end(year, 3 * quarter)


def _iso(day: date) -> str:
    return day.isoformat()


def _calendar_date(year: int, month: int, day: int) -> date | None:
    try:
        return date(year, month, day)
    except ValueError:
        return None


# Festivals on the same day every year, as (month, day).
_FIXED_FESTIVALS = {"双十一": (11, 11), "双11": (11, 11), "双十二": (12, 12), "双12": (12, 12)}
_FIXED_FESTIVALS |= {"圣诞节": (12, 25), "圣诞": (12, 25), "平安夜": (12, 24), "元旦": (1, 1)}
_FIXED_FESTIVALS |= {"情人节": (2, 14), "万圣节": (10, 31), "618": (6, 18)}
_FIXED_FESTIVALS |= {"国庆": (10, 1), "国庆节": (10, 1), "十一": (10, 1)}
_FIXED_FESTIVALS |= {"劳动节": (5, 1), "五一": (5, 1), "跨年夜": (12, 31), "光棍节": (11, 11)}
# Festivals that follow the fourth Thursday of November, and how many days after it.
_THANKSGIVING_FESTIVALS = {"感恩节": 0, "黑五": 1, "黑色星期五": 1, "网一": 4, "网络星期一": 4}
# Festivals on the nth Sunday of a month, as (month, n): 母亲节 is the second Sunday of May.
_SUNDAY_FESTIVALS = {"母亲节": (5, 2), "父亲节": (6, 3)}
# Festivals whose date moves from year to year with the weekday or the moon: only their own rule
# gives their day in another year.
_MOVING_FESTIVALS = frozenset(_THANKSGIVING_FESTIVALS) | frozenset(_SUNDAY_FESTIVALS) | {"复活节"}
_MOVING_FESTIVALS |= LUNAR_HOLIDAYS


def _easter(year: int) -> date:
    """Easter Sunday of the Gregorian calendar: the Sunday after the first full moon of spring,
    by the church's tables."""
    golden, century, rest = year % 19, year // 100, year % 100
    moon = (
        19 * golden + century - century // 4 - (century - (century + 8) // 25 + 1) // 3 + 15
    ) % 30
    sunday = (32 + 2 * (century % 4) + 2 * (rest // 4) - moon - rest % 4) % 7
    shift = (golden + 11 * moon + 22 * sunday) // 451
    month, day = divmod(moon + sunday - 7 * shift + 114, 31)
    return date(year, month, day + 1)


def _festival(name: str, year: int) -> date:
    if name in _FIXED_FESTIVALS:
        return date(year, *_FIXED_FESTIVALS[name])
    if name in _SUNDAY_FESTIVALS:
        month, nth = _SUNDAY_FESTIVALS[name]
        first = date(year, month, 1)
        return first + timedelta(days=(6 - first.weekday()) % 7 + 7 * (nth - 1))
    if name == "复活节":
        return _easter(year)
    if name in LUNAR_HOLIDAYS:
        return lunar_holiday(name, year)
    first = date(year, 11, 1)
    thursday = first + timedelta(days=(3 - first.weekday()) % 7 + 21)
    return thursday + timedelta(days=_THANKSGIVING_FESTIVALS[name])
