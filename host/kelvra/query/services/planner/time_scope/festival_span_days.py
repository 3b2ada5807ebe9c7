"""The days of a span from one festival to another, counted again right after it: 黑五到网一这四
天 says the four days again. A count that is not the span's (黑五到网一这三天) is read with the
span, whose dates the answer then gives, told that the count written differs."""

import re
from datetime import date

from kelvra.query.services.planner.time_scope.dates import _iso
from kelvra.query.services.planner.time_scope.words import _NUMBER, _number

_COUNTED_AFTER_RE = re.compile(
    r"\s*+(?:的\s*+)?(?:这|那)\s*+(" + _NUMBER[1:-1] + r")\s*+天(?!\s*+[前后内里])"
)


def _miscounted(text: str, end: int, first: date, last: date) -> tuple[int, str] | None:
    """Where the days counted right after the span at `end` end, and how the span was read,
    where they count other than its days; None where no count follows or it agrees."""
    match = _COUNTED_AFTER_RE.match(text, end)
    days = (last - first).days + 1
    if not match or (count := _number(match[1])) is None or count == days:
        return None
    written = re.sub(r"\s+", "", match.group()).removeprefix("的")
    told = (
        f"原文「{written}」与所问时段的天数不符：本次按 {_iso(first)} 至 {_iso(last)} 共 {days} 天"
        f"（首尾两天都算）查询，不是{count}天；作答时须写明所取的起止日期和天数"
    )
    return match.end(), told
