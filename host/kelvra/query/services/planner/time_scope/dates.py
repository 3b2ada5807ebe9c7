"""Calendar arithmetic on dates of the business calendar."""

import calendar
from datetime import date, timedelta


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
_FIXED_FESTIVALS |= {"劳动节": (5, 1), "五一": (5, 1)}
# Festivals that follow the fourth Thursday of November, and how many days after it.
_THANKSGIVING_FESTIVALS = {"感恩节": 0, "黑五": 1, "黑色星期五": 1, "网一": 4}


def _festival(name: str, year: int) -> date:
    if name in _FIXED_FESTIVALS:
        return date(year, *_FIXED_FESTIVALS[name])
    first = date(year, 11, 1)
    thursday = first + timedelta(days=(3 - first.weekday()) % 7 + 21)
    return thursday + timedelta(days=_THANKSGIVING_FESTIVALS[name])
