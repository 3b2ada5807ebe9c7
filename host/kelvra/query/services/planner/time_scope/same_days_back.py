"""The same days a week or some days before a span of days: 黑五到网一这4天比前一周同样4天 compares
27 to 30 November with 20 to 23 November. The span is moved back whole, day for day, and the
label names the days it reads."""

import re
from datetime import timedelta

from kelvra.query.services.planner.time_scope.comparison import _Comparison, _length
from kelvra.query.services.planner.time_scope.dates import _iso
from kelvra.query.services.planner.time_scope.windows import _Window
from kelvra.query.services.planner.time_scope.words import _NUMBER, _number

# Right after the count back: 同样4天, 相同的四天, 对应的那几天, 同样几天; of a single day, 同一天,
# 同一日, 同日, 对应的那天 (黑五当天跟前一周同一天比); of the window's days however many, 同期 and
# 同一时段 (11/27~11/30和前一周同期比).
_SAME_DAYS_RE = re.compile(
    r"\s*+(?:的\s*+)?(?:(?:同样|相同|对应)\s*+(?:的\s*+)?(?:这|那)?\s*+(?P<count>"
    + _NUMBER[1:-1]
    + r"|几)\s*+(?:个\s*+)?天"
    + r"|(?P<one>同一\s*+[天日]|同[天日]|(?:对应|相同|同样)\s*+的?\s*+(?:那|这)一?\s*+天)"
    + r"|同期|同一?时[段期])"
)
_SHIFT_DAYS = {"day": 1, "week": 7}


def _same_days_back(
    text: str, window: _Window, at: int, count: int, unit: str, written: str
) -> tuple[_Comparison, int] | None:
    """The days of the window moved back by the count of days or weeks written at `at`, and where
    the words that say so end; None where no such words follow, where the days they count are
    not the window's, or where the two would share days."""
    same = _SAME_DAYS_RE.match(text, at)
    if not same or unit not in _SHIFT_DAYS:
        return None
    days = _length(window)
    if same["one"] and days != 1:
        return None
    if same["count"] and same["count"] != "几" and _number(same["count"]) != days:
        return None
    shift = count * _SHIFT_DAYS[unit]
    if shift < days:
        return None
    start, end = window.start - timedelta(days=shift), window.end - timedelta(days=shift)
    if days == 1:
        label = f"{written}同一天（{_iso(start)}）"
    else:
        label = f"{written}同样的{days}天（{_iso(start)} 至 {_iso(end)}）"
    return _Comparison("mom", label, start, end), same.end()
