"""The days on both sides of a day: 万圣节前后3天, 圣诞前后一周, 双十一前后各两天, 15号左右3天.
The day itself lies between them, so 万圣节前后3天 is 28 October to 3 November; so do the days of
festivals named as one, so 黑五网一前后两天 is 25 November to 2 December."""

import re
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.dates import _iso
from kelvra.query.services.planner.time_scope.windows import _Found, _OpenTime, _to_come_zh, _Window
from kelvra.query.services.planner.time_scope.words import _NUMBER, _number

_AROUND_RE = re.compile(
    r"(?:前后|左右)\s*+(?:各\s*+)?"
    + _NUMBER
    + r"\s*+(?P<unit>天|日(?!均)|周(?![转一二三四五六日天末])|个?星期|个?礼拜)"
)
_GAP_RE = re.compile(r"\s*+(?:的\s*+)?")


def _around(text: str, found: list[_Found], today: date) -> list[_Found]:
    """Each day with days on both sides of it named right after it, read as those days with the
    day between them. Raises _OpenTime where some of them are still to come (圣诞前后一周 on 30
    December), which the user is asked about rather than answered for the days that are in."""
    kept: list[_Found] = []
    for item in found:
        match = _AROUND_RE.match(text, _GAP_RE.match(text, item.end).end())
        # a day, or the festival days named as one (黑五网一前后两天)
        around = item.window.kind == "day" or item.window.source == "festival"
        count = _number(match[1]) if match and around else None
        if not count:
            kept.append(item)
            continue
        days = count * (1 if match["unit"] in ("天", "日") else 7)
        start = item.window.start - timedelta(days=days)
        end = item.window.end + timedelta(days=days)
        if end > today:
            raise _OpenTime(item.start, match.end(), _to_come_zh(start, end, today))
        written = re.sub(r"\s+", "", match.group())
        label = f"{item.window.label_zh}{written}（{_iso(start)} 至 {_iso(end)}，含当天）"
        window = _Window(start, end, label, "span", item.window.source, item.window.year_source)
        kept.append(_Found(item.start, match.end(), window))
    return kept
