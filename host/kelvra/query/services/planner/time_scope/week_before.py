"""前周, which staff say for last week or for the week before it: beside last week itself
(上周比前周) it is the week before, and elsewhere the user is asked which, as for 前月."""

import re
from dataclasses import replace
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.dates import _iso
from kelvra.query.services.planner.time_scope.windows import _Found, _OpenTime, _Window

# 目前, 提前 and 之前 hold 前 before no week; 前周末 and 前周一 are left to the weekend and weekday
# readers.
# 再上周 beside last week is the week before it as well; alone it may be "then last week".
_BEFORE_WEEK_RE = re.compile(
    r"(?:(?<![目提之以当眼从往向天日号月年])前周|再上一?个?(?:周|星期|礼拜))"
    r"(?![末一二三四五六日天年])"
)


def _names_a_week(word: str) -> bool:
    return word.endswith(("周", "星期", "礼拜"))


def _last_week(today: date) -> tuple[date, date]:
    monday = today - timedelta(days=today.weekday() + 7)
    return monday, monday + timedelta(days=6)


def _week_before_words(text: str, today: date) -> list[_Found]:
    """Each 前周 of the text, read for now as last week, to be settled by `_weeks_before`."""
    start, end = _last_week(today)
    window = _Window(start, end, "上周", "week", "relative_expression", "relative")
    return [
        _Found(*match.span(), window, month_before=True, month_word=match.group())
        for match in _BEFORE_WEEK_RE.finditer(text)
    ]


def _open_week_before(found: _Found, today: date) -> _OpenTime:
    start, end = _last_week(today)
    before, before_end = start - timedelta(days=7), start - timedelta(days=1)
    why = (
        f"可指上周即 {_iso(start)} 至 {_iso(end)}，也可指再前一周即 {_iso(before)} 至 "
        f"{_iso(before_end)}"
    )
    return _OpenTime(found.start, found.end, why)


def _weeks_before(found: list[_Found], today: date) -> list[_Found]:
    """前周 beside last week itself as the week before it; alone or beside another period, asked."""
    last = _last_week(today)
    beside = any(
        (item.window.start, item.window.end) == last and not item.month_before for item in found
    )
    read = []
    for item in found:
        if item.month_before and _names_a_week(item.month_word):
            if not beside:
                raise _open_week_before(item, today)
            start = last[0] - timedelta(days=7)
            window = _Window(
                start,
                start + timedelta(days=6),
                f"{item.month_word}（上周的前一周）",
                "week",
                "relative_expression",
                "relative",
            )
            item = replace(item, window=window, month_before=False)
        read.append(item)
    return read
