"""A day counted back from the day it is compared with: 昨天跟一周前比 sets 30 December against
23 December, the same weekday, and 今天和三天前比 against 28 December. The count names that one
day, never the days between, and the label gives its date."""

import re
from datetime import timedelta

from kelvra.query.services.planner.time_scope.comparison import _Comparison
from kelvra.query.services.planner.time_scope.dates import _add_months, _iso
from kelvra.query.services.planner.time_scope.windows import _Window

# 一周前, 三天前, 一个月前, 2个星期前; never 前三天 (the days before), nor 一周前后 or 三天前天,
# nor the day of a date before 前 (12月20日前三天, 12月1日前).
_AGO_RE = re.compile(
    r"(?<![0-9一二两三四五六七八九十月])(?P<count>\d{1,3}|[一二两三四五六七八九十]{1,3})"
    r"\s*+(?P<unit>个星期|个礼拜|个月|星期|礼拜|周|天|日)\s*+前(?![天后日])"
)
_AGO_DAYS = {"天": 1, "日": 1, "周": 7, "星期": 7, "个星期": 7, "礼拜": 7, "个礼拜": 7}


def _day_ago(window: _Window, count: int, unit: str, written: str) -> _Comparison | None:
    """The one day `count` units before the window's day; None where the window holds more than
    a day, whose days the count does not say."""
    if window.start != window.end:
        return None
    if unit == "个月":
        day = _add_months(window.start, -count)
    else:
        day = window.start - timedelta(days=count * _AGO_DAYS[unit])
    return _Comparison("custom", f"{window.label_zh}的{written}（{_iso(day)}）", day, day)
