"""Holidays of the moon's calendar and of the solar terms, by their Gregorian dates: 春节 is the
first day of the first lunar month, 除夕 the day before it, 元宵 its fifteenth day, 端午 the fifth
of the fifth month, 七夕 the seventh of the seventh, 中秋 the fifteenth of the eighth, and 清明 the
day of the solar term. No rule short of an astronomical one gives these dates, so the years that
the table holds are the years they are known for; any other year is asked about."""

from datetime import date, timedelta

# Each year's New Year's Day, 端午, 七夕 and 中秋, as (month, day).
_LUNAR_DATES = {
    2019: ((2, 5), (6, 7), (8, 7), (9, 13)),
    2020: ((1, 25), (6, 25), (8, 25), (10, 1)),
    2021: ((2, 12), (6, 14), (8, 14), (9, 21)),
    2022: ((2, 1), (6, 3), (8, 4), (9, 10)),
    2023: ((1, 22), (6, 22), (8, 22), (9, 29)),
    2024: ((2, 10), (6, 10), (8, 10), (9, 17)),
    2025: ((1, 29), (5, 31), (8, 29), (10, 6)),
    2026: ((2, 17), (6, 19), (8, 19), (9, 25)),
    2027: ((2, 6), (6, 9), (8, 8), (9, 15)),
    2028: ((1, 26), (5, 28), (8, 26), (10, 3)),
    2029: ((2, 13), (6, 16), (8, 16), (9, 22)),
    2030: ((2, 3), (6, 5), (8, 5), (9, 12)),
    2031: ((1, 23), (6, 24), (8, 24), (10, 1)),
}
_FIRST_YEAR, _LAST_YEAR = min(_LUNAR_DATES), max(_LUNAR_DATES)
# The names of each holiday, as the question may write them, and its place in a year's dates:
# the days counted from New Year's Day stand beside it.
_NEW_YEAR_DAYS = {"春节": 0, "除夕": -1, "元宵": 14, "元宵节": 14}
_MONTH_DAYS = {"端午": 1, "端午节": 1, "七夕": 2, "七夕节": 2, "中秋": 3, "中秋节": 3}
_SOLAR_TERMS = ("清明", "清明节")
LUNAR_HOLIDAYS = frozenset(_NEW_YEAR_DAYS) | frozenset(_MONTH_DAYS) | frozenset(_SOLAR_TERMS)
# What a day of them is called in a label, and how it is counted.
_RECKONED = {"春节": "农历正月初一", "除夕": "农历除夕，正月初一的前一天", "元宵": "农历正月十五"}
_RECKONED |= {"端午": "农历五月初五", "七夕": "农历七月初七", "中秋": "农历八月十五"}
_RECKONED |= {"清明": "清明节气当天"}


def known_year(year: int) -> bool:
    """Whether the table holds the holidays of `year`."""
    return _FIRST_YEAR <= year <= _LAST_YEAR


def unknown_year_zh(year: int) -> str:
    """Why a holiday is asked about where its day is needed in `year`, which the table lacks."""
    known = f"{_FIRST_YEAR} 至 {_LAST_YEAR} 年"
    return f"按农历计，日期每年不同，这里只知道{known}的日期，所需的 {year} 年不在其中"


class UnknownLunarYear(ValueError):
    """The day of a holiday was wanted in a year whose dates are not known: 2019年中秋同比 needs
    the 中秋 of 2018. `name` is the holiday as written."""

    def __init__(self, name: str, year: int) -> None:
        super().__init__(f"{year}年{name}")
        self.name, self.year = name, year


def lunar_holiday(name: str, year: int) -> date:
    """The day of the holiday `name` in `year`; raises UnknownLunarYear where the year is not
    known."""
    dates = _LUNAR_DATES.get(year)
    if dates is None:
        raise UnknownLunarYear(name, year)
    if name in _SOLAR_TERMS:
        # 清明 falls on 4 or 5 April in this century: the term's day by its mean year.
        rest = year % 100
        return date(year, 4, int(rest * 0.2422 + 4.81) - rest // 4)
    if name in _MONTH_DAYS:
        return date(year, *dates[_MONTH_DAYS[name]])
    return date(year, *dates[0]) + timedelta(days=_NEW_YEAR_DAYS[name])


def reckoned_zh(name: str) -> str:
    """How the day of the holiday `name` is counted, for its label: 农历八月十五."""
    return _RECKONED.get(name) or _RECKONED[name.removesuffix("节")]
