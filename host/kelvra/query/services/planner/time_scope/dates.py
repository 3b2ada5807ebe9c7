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


def _festival(name: str, year: int) -> date:
    if name in ("双十一", "双11"):
        return date(year, 11, 11)
    if name in ("双十二", "双12"):
        return date(year, 12, 12)
    # Black Friday follows the fourth Thursday of November; Cyber Monday comes three days later.
    first = date(year, 11, 1)
    thursday = first + timedelta(days=(3 - first.weekday()) % 7 + 21)
    return thursday + timedelta(days=1 if name in ("黑五", "黑色星期五") else 4)
