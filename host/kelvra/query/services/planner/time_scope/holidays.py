"""Public holidays whose day is fixed, and the days around them that have days of their own:
国庆期间 and the National Day golden week are 1 to 7 October. The days off that the state sets
around a holiday (元旦三天假期, 五一假期) move from year to year: those of the years whose
schedule is known are read from it, and said to be so; those of other years are asked about."""

import re
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.dates import _iso
from kelvra.query.services.planner.time_scope.windows import _OpenTime, _up_to_today, _Window
from kelvra.query.services.planner.time_scope.words import _number

# The holidays whose days off follow them, so that 期间 after one names its days off, not a
# seller's campaign around it.
_HOLIDAYS_WITH_DAYS_OFF = ("国庆", "国庆节", "十一", "劳动节", "五一", "元旦", "春节", "除夕")
_HOLIDAYS_WITH_DAYS_OFF += ("端午", "端午节", "中秋", "中秋节", "清明", "清明节")
_GOLDEN_WEEK = ("国庆", "国庆节", "十一")
_GOLDEN_WEEK_DAYS = 7
# The golden week, right after 国庆: 国庆期间, 国庆黄金周, 国庆七天, 国庆那7天, 国庆那几天,
# 国庆那周.
_GOLDEN_WEEK_AFTER_RE = re.compile(
    r"\s*+(?:的\s*+)?(?:期间|黄金周|(?:那|这)?\s*+(?:七|7)\s*+天|那几天|这几天|那段时间|这段时间"
    r"|(?:那一?)?周(?![一二三四五六七日天末转]))"
)


# The days off of each holiday, as the state's yearly schedule sets them, by the holiday's name and
# year: the first and last day, weekends and moved working days included.
_HOLIDAY_NAMES = {"国庆节": "国庆", "十一": "国庆", "五一": "劳动节", "端午节": "端午"}
_HOLIDAY_NAMES |= {"中秋节": "中秋", "清明节": "清明"}
_DAYS_OFF = {
    ("元旦", 2024): ((2023, 12, 30), (2024, 1, 1)),
    ("元旦", 2025): ((2025, 1, 1), (2025, 1, 1)),
    ("元旦", 2026): ((2026, 1, 1), (2026, 1, 3)),
    ("春节", 2024): ((2024, 2, 10), (2024, 2, 17)),
    ("春节", 2025): ((2025, 1, 28), (2025, 2, 4)),
    ("春节", 2026): ((2026, 2, 15), (2026, 2, 23)),
    ("清明", 2024): ((2024, 4, 4), (2024, 4, 6)),
    ("清明", 2025): ((2025, 4, 4), (2025, 4, 6)),
    ("清明", 2026): ((2026, 4, 4), (2026, 4, 6)),
    ("劳动节", 2024): ((2024, 5, 1), (2024, 5, 5)),
    ("劳动节", 2025): ((2025, 5, 1), (2025, 5, 5)),
    ("劳动节", 2026): ((2026, 5, 1), (2026, 5, 5)),
    ("端午", 2024): ((2024, 6, 8), (2024, 6, 10)),
    ("端午", 2025): ((2025, 5, 31), (2025, 6, 2)),
    ("端午", 2026): ((2026, 6, 19), (2026, 6, 21)),
    ("中秋", 2024): ((2024, 9, 15), (2024, 9, 17)),
    ("中秋", 2025): ((2025, 10, 1), (2025, 10, 8)),  # one run of days off with 国庆
    ("中秋", 2026): ((2026, 9, 25), (2026, 9, 27)),
    ("国庆", 2024): ((2024, 10, 1), (2024, 10, 7)),
    ("国庆", 2025): ((2025, 10, 1), (2025, 10, 8)),
    ("国庆", 2026): ((2026, 10, 1), (2026, 10, 7)),
}
# The days off right after a holiday, with the count of them or without: 元旦三天假期,
# 五一5天小长假, 国庆假期, 清明3天假. 期间 alone may be a seller's campaign around the holiday,
# and stays asked.
_DAYS_OFF_AFTER_RE = re.compile(
    r"\s*+(?:的\s*+)?(?:(?:那|这)\s*+)?(?:(?P<count>\d{1,2}|[一二两三四五六七八九十]{1,2})\s*+天\s*+"
    r"(?:的\s*+)?(?:假期|小长假|长假|假日|假(?![期日]))|(?:假期|小长假|长假))(?:\s*+期间)?"
)


def _days_off(
    text: str, end: int, name: str, year: int, year_source: str, today: date
) -> tuple[_Window, int] | None:
    """The days off that the words after a holiday name, from the year's schedule, and where those
    words end; None when they name none, or when the year's schedule is not known (the days off
    are then asked about). Raises _OpenTime where the count of days written is not that of the
    schedule (元旦五天假期 of a three-day holiday), rather than read the holiday's day alone."""
    match = _DAYS_OFF_AFTER_RE.match(text, end)
    if not match:
        return None
    holiday = _HOLIDAY_NAMES.get(name, name)
    known = _DAYS_OFF.get((holiday, year))
    if known is None:
        return None  # asked about as days off that move from year to year
    first, last = date(*known[0]), date(*known[1])
    days = (last - first).days + 1
    written = match.group().strip()
    if match["count"] and _number(match["count"]) != days:
        why = (
            f"与{year}年的放假安排不符：{year}年{name}放假 {_iso(first)} 至 {_iso(last)}，"
            f"共{days}天"
        )
        raise _OpenTime(end - len(name), match.end(), why)
    # Days off still running end today, and the name says so beside the schedule's own days.
    ran = _up_to_today(first, last, today)
    label = (
        f"{year}年{name}{written}（按{year}年的放假安排：{_iso(first)} 至 {_iso(last)}，"
        f"共{days}天" + (f"；截至今天 {_iso(ran)}" if ran != last else "") + "）"
    )
    return _Window(first, ran, label, "span", "festival", year_source), match.end()


def _holiday_span(
    text: str, end: int, name: str, day: date, year_source: str, today: date
) -> tuple[_Window, int] | None:
    """The window of the days off or the golden week that the words after a holiday name, and
    where those words end; None when they name none."""
    if name in _HOLIDAYS_WITH_DAYS_OFF and (
        off := _days_off(text, end, name, day.year, year_source, today)
    ):
        return off
    if name not in _GOLDEN_WEEK:
        return None
    match = _GOLDEN_WEEK_AFTER_RE.match(text, end)
    if not match:
        return None
    last = _up_to_today(day, day + timedelta(days=_GOLDEN_WEEK_DAYS - 1), today)
    label = f"{day.year}年国庆（按10月1日至7日计：{_iso(day)} 至 {_iso(last)}）"
    return _Window(day, last, label, "span", "festival", year_source), match.end()
