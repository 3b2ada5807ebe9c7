"""The month that holds a day named before it: 双十二那个月, 黑五当月, 圣诞节那月. Like the week
that holds such a day, it runs up to today while it is not over."""

import re
from datetime import date

from kelvra.query.services.planner.time_scope.dates import _iso, _month_end
from kelvra.query.services.planner.time_scope.windows import _Found, _Window

# 那个月 and its siblings right after the day; 那个月份 says the same. 当月底 and 那个月初 name a
# part of the month, which this reading does not give, so they stay unread.
_MONTH_OF_DAY_RE = re.compile(
    r"\s*+(?:的\s*+)?(?:那一?个月份?|那月份?|当月份?|所在的?月份?)(?![初底末中头尾上下前后])"
)


def _month_holding(text: str, found: _Found, today: date) -> _Found:
    """The calendar month of the day found, where the question names it after the day."""
    window = found.window
    if window.kind != "day":
        return found
    match = _MONTH_OF_DAY_RE.match(text, found.end)
    if not match:
        return found
    day = window.start
    start = day.replace(day=1)
    end = min(_month_end(day.year, day.month), today)
    # a month not over yet is told as the days it has so far
    so_far = f"，截至{_iso(end)}" if end < _month_end(day.year, day.month) else ""
    label = f"{window.label_zh}{match.group().strip()}（{day.year}年{day.month}月{so_far}）"
    month = _Window(start, end, label, "month", window.source, window.year_source)
    return _Found(found.start, match.end(), month)
