"""Three periods or more listed one after another (去年元旦、春节和国庆, 11月、10月和9月): one
window holds one period and at most one compared with it, so the window runs from the first day
of the earliest to the last day of the latest, and names each period inside it, whose rows by
day the planner adds up apart. The days between them belong to none. Months or weeks pointed at
with no list before them (这三个月) are asked about, naming the readings they have."""

import re
from datetime import date, timedelta
from itertools import pairwise

from kelvra.query.services.planner.time_scope.carried_years import _GUESSED
from kelvra.query.services.planner.time_scope.compared_words import (
    _ADDED_WORDS,
    _EACH_RE,
    _TOTAL_RE,
)
from kelvra.query.services.planner.time_scope.dates import _add_months, _iso
from kelvra.query.services.planner.time_scope.windows import _Found, _OpenTime, _Window
from kelvra.query.services.planner.time_scope.words import _number

# What may stand between two periods of the list; 加 and + add them up (10月加11月加12月).
_BETWEEN_RE = re.compile(
    r"\s*+(?:(?:[、,，和与及跟]|还有|以及|(?P<added>" + _ADDED_WORDS + r"))\s*+)?"
)


def _periods_listed(text: str, found: list[_Found]) -> _Window | None:
    """The window that holds three or more periods listed side by side, each named as a part of
    it, or their one window where their sum is asked; None where they are not all listed so, one
    of them names parts of its own, two share days, or days between them part a sum. Raises
    _OpenTime where periods with no year turn back in the calendar."""
    if len(found) < 3:
        return None
    items = sorted(found, key=lambda item: item.start)
    added = False
    for before, after in pairwise(items):
        between = _BETWEEN_RE.fullmatch(text, before.end, after.start)
        if before.end > after.start or not between:
            return None
        added = added or between["added"] is not None
    if any(item.window.parts or item.same_period or item.shift for item in items):
        return None
    # 平安夜、圣诞和元旦, 11月、12月和1月: a list whose years were not written and that turns back
    # in the calendar may run on across a year's end, into a year the reader did not take.
    starts = [item.window.start for item in items]
    rising = all(before < after for before, after in pairwise(starts))
    falling = all(before > after for before, after in pairwise(starts))
    if not (rising or falling) and any(item.window.year_source in _GUESSED for item in items):
        read = "、".join(item.window.label_zh for item in items)
        why = f"没有写年份，且在日历上前后折返（都按同一年读是{read}），其中有的可能是另一年的"
        raise _OpenTime(items[0].start, items[-1].end, why)
    # 上上周和大上周 name one week twice, and 上月，今年，本周 periods inside another: which were
    # meant is asked.
    spans = sorted((item.window.start, item.window.end) for item in items)
    if any(after[0] <= before[1] for before, after in pairwise(spans)):
        return None
    first = min(item.window.start for item in items)
    last = max(item.window.end for item in items)
    names = "、".join(item.window.label_zh for item in items)
    met = all(after[0] <= before[1] + timedelta(days=1) for before, after in pairwise(spans))
    if (added or _TOTAL_RE.search(text)) and not _EACH_RE.search(text) and met:
        # 9月、10月和11月一共, 10月加11月加12月: one sum, which one window holds where no day lies
        # between them; 1月、3月和5月一共 names each period, for the planner to tell the answer to
        # add them up.
        label = f"{names}（{_iso(first)} 至 {_iso(last)}）"
        window = items[0].window
        return _Window(first, last, label, "span", window.source, window.year_source)
    parts = tuple(
        (item.window.label_zh, item.window.start, item.window.end)
        for item in sorted(items, key=lambda item: (item.window.start, item.window.end))
    )
    label = f"{names}（{_iso(first)} 至 {_iso(last)} 中的这 {len(items)} 个时段）"
    return _Window(
        first, last, label, "span", items[0].window.source, items[0].window.year_source, parts=parts
    )


# Months or weeks pointed at with no period before them: 这三个月, 这两周, 这俩月, 这几个月. After
# a list (9月10月11月这三个月) they are its own, and read with it.
_THESE_RE = re.compile(
    r"这\s*+(?P<count>\d{1,2}|[两俩二三四五六七八九十几])\s*+(?:个\s*+)?"
    r"(?P<unit>月(?!份?\s*+[0-9一二三四五六七八九十])|周(?![一二三四五六日天末])|星期|礼拜)"
)


def _ask_about_these_periods(text: str, found: list[_Found], today: date) -> None:
    """Raises _OpenTime for months or weeks that 这 points at with no period before it to point
    at: the ones still running up to today, or as many whole ones before, are both read so."""
    ending = {item.end for item in found}
    for match in _THESE_RE.finditer(text):
        at = match.start()
        while at > 0 and text[at - 1] in " 的、，,":
            at -= 1
        if at in ending or any(item.start < match.start() < item.end for item in found):
            # 最近这三个月: the months are the recent ones already read
            continue
        weeks = match["unit"] != "月"
        unit = "周" if weeks else "个月"
        count = _number(match["count"].replace("俩", "两")) if match["count"] != "几" else None
        if not count:
            raise _OpenTime(*match.span(), f"没有说是哪几{unit}，也没有写出时间")
        if weeks:
            running = today - timedelta(days=7 * count - 1)
            first_whole = today - timedelta(days=today.weekday() + 7 * count)
            last_whole = today - timedelta(days=today.weekday() + 1)
        else:
            running = _add_months(today, -count) + timedelta(days=1)
            first_whole = _add_months(today.replace(day=1), -count)
            last_whole = today.replace(day=1) - timedelta(days=1)
        near = f"近{count}{unit}（{_iso(running)} 至今天 {_iso(today)}）"
        whole = f"之前完整的{count}{unit}（{_iso(first_whole)} 至 {_iso(last_whole)}）"
        why = f"没有说是哪{count}{unit}：可指{near}，也可指{whole}"
        raise _OpenTime(*match.span(), why)


# The periods listed, counted again after them: 这三个月, 三个月, 共3个月, 这几周.
_COUNTED_AGAIN_RE = re.compile(
    r"(?:这|那|共|一共)?\s*+(?P<count>\d{1,2}|[两二三四五六七八九十几])\s*+(?:个\s*+)?"
    r"(?:(?P<month>月)(?!份?\s*+[0-9一二三四五六七八九十])|(?P<week>周(?![一二三四五六日天末])|星期|礼拜)"
    r"|时段|(?P<day>天|日))"
)


def _counted_again(text: str, found: list[_Found], window: _Window) -> list[_Found]:
    """The words that point again at the periods listed, counting them (9月10月11月这三个月), read
    with the window they make; none where no such words follow the last of them."""
    end = max(item.end for item in found)
    while end < len(text) and text[end] in " 的、，,":
        end += 1
    match = _COUNTED_AGAIN_RE.match(text, end)
    if not match or match["count"] != "几" and _number(match["count"]) != len(found):
        return []
    # 三个月 counts months and 三天 days: 9月、10月和11月3天 counts none of the list.
    unit = next((kind for kind in ("month", "week", "day") if match[kind]), None)
    if unit and any(item.window.kind != unit for item in found):
        return []
    return [_Found(*match.span(), window)]
