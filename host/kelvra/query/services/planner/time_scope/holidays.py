"""Public holidays whose day is fixed, and the days around them that have days of their own:
国庆期间 and the National Day golden week are 1 to 7 October, though the days off that the state
sets around them (国庆假期) move from year to year and are asked about."""

import re
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.dates import _iso
from kelvra.query.services.planner.time_scope.windows import _up_to_today, _Window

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


def _golden_week(
    text: str, end: int, name: str, day: date, year_source: str, today: date
) -> tuple[_Window, int] | None:
    """The window of the golden week that the words after 国庆 name, and where those words end;
    None when they name none."""
    if name not in _GOLDEN_WEEK:
        return None
    match = _GOLDEN_WEEK_AFTER_RE.match(text, end)
    if not match:
        return None
    last = _up_to_today(day, day + timedelta(days=_GOLDEN_WEEK_DAYS - 1), today)
    label = f"{day.year}年国庆（按10月1日至7日计：{_iso(day)} 至 {_iso(last)}）"
    return _Window(day, last, label, "span", "festival", year_source), match.end()
