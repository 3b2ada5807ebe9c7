"""A day of the week counted from a day that the question names before it: in 双十一比前一个周三,
黑五对比上一个周五 and 圣诞节跟它前一个周日比 the weekday is the last one before that day, not the
last one before today, as 双十一和前一个周末比 is the weekend before it and 黑五和后一个周五比 the
Friday after it. Written right after its day (黑五前一个周五的销量), the weekday is that one day."""

import re
from dataclasses import replace
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.counted_weekdays import (
    _COUNTED_WEEKDAYS_RE,
    _NAMES_ZH,
    _count_of,
)
from kelvra.query.services.planner.time_scope.dates import _iso
from kelvra.query.services.planner.time_scope.weekday_words import _WEEKDAY_INDEX
from kelvra.query.services.planner.time_scope.windows import _Found, _OpenTime, _Window
from kelvra.query.services.planner.time_scope.words import (
    _NUMBER,
    _WEEKDAY_CHARACTER,
    _number,
)

# Only a weekday counted from the one before (前一个周三, 上一个周五) leans on a day named before
# it; 最近两个周六 and 过去三个周日 count back from today wherever they stand.
_BACK_WORDS = ("前", "上", "之")
# The weekday or the weekends after (后一个周五, 下一个周日), which only a day named before them
# holds in the past: read from today, they are still to come.
_WEEKDAYS_AFTER_RE = re.compile(
    r"(?:(?:后|下)\s*+"
    + _NUMBER
    + r"\s*+个|(?P<that>之后|后面)\s*+(?:的\s*+)?那\s*+个)\s*+(?:(?:周|星期|礼拜)\s*+(?P<day>"
    + _WEEKDAY_CHARACTER
    + r")|(?P<weekend>周末))"
)
# 前一个周末, 上两个周末: weekends counted back, as weekends.py reads them from today.
_WEEKENDS_BACK_RE = re.compile(
    r"(?:(?:前|上)\s*+" + _NUMBER + r"\s*+个|(?P<that>之前|前面)\s*+(?:的\s*+)?那\s*+个)\s*+周末"
)
# The weekday that a weekend starts on.
_SATURDAY = 5
# What ends the clause of the day named, or lists another period after it: in 上个月15号的销量，
# 还有上一个周五的 the Friday is last Friday, as 上周五 would be.
_CLAUSE_BREAK_RE = re.compile(r"[，,；;。！!？?\n]|还有|以及|另外")
# A clause that sets the weekday against the day named (双十一的销量，跟上一个周三比呢) counts it
# from that day, as one clause does; how near the comparison word stands to the weekday.
_COMPARED_NEAR_RE = re.compile(r"(?<![占分百])比(?![例重率])|较")
_CLAUSE_END_RE = re.compile(r"[，,；;。！!？?\n]")
_NEAR = 10
# Between a weekday counted back and the festival after it, the word that sets one against the
# other, in one clause: 比, 跟, 和, 对比, the figure's name before it (的销量比).
_SET_AGAINST_RE = re.compile(
    r"\s*+(?:的[^，,；;。！!？?\n比跟和与同较]{0,6}?)?\s*+"
    r"(?:对比|相比|比较|比起|比|跟|和|与|同|较|vs\.?|VS)\s*+"
)


def _weekdays_after(text: str, today: date) -> list[_Found]:
    """Each weekday or weekend counted on from today (后一个周五, 下一个周末), which lies ahead,
    until a day named before it gives it the day it is counted from."""
    found: list[_Found] = []
    for match in _WEEKDAYS_AFTER_RE.finditer(text):
        count = _count_of(match)
        if not count:
            continue
        window = _counted_window(text, match, today, None, count, back=False)
        found.append(_Found(*match.span(), window))
    return found


def _weekdays_from_days(text: str, found: list[_Found]) -> list[_Found]:
    """Each weekday or weekend counted from the one before or after, reckoned from the nearest
    single day read before it in the question (a festival, a date, 上周五), with the day it was
    counted from in its label, so that the answer says which dates were read. One written right
    after that day stands for it: the two are one day."""
    kept: list[_Found] = []
    anchor: _Found | None = None
    # Whether a clause ends after the day named, looked for once in each stretch of the question.
    broken, seen = False, 0
    moved: list[tuple[_Window, _Window]] = []  # 周末 said again names the weekends counted
    for at, item in enumerate(found):
        if anchor is not None and item.start > seen:
            broken = broken or _CLAUSE_BREAK_RE.search(text, seen, item.start) is not None
        seen = max(seen, item.end)
        if again := next((new for old, new in moved if item.window is old), None):
            kept.append(replace(item, window=again))
            continue
        counted = _counted_at(text, item)
        if counted is None:
            if item.window.kind == "day" and not item.same_period and not item.shift:
                anchor, broken = item, False
            kept.append(item)
            continue
        match, count, back = counted
        if anchor is None and back and (festival := _festival_after(text, found, at)):
            # 前一个周五比黑五: the weekday set against the festival after it counts from it.
            window = _counted_window(text, match, festival.window.start, festival, count, back)
            if text[item.start] == "上":
                # 上一个周日跟双十一比, 上两个周末和黑五比: counted from today as anywhere else,
                # or from the festival, which is asked.
                why = f"可指按今天数的「{item.window.label_zh}」，也可指「{window.label_zh}」"
                raise _OpenTime(item.start, item.end, why + "：须确认是哪一个")
            moved.append((item.window, window))
            kept.append(replace(item, window=window))
            continue
        pointed = _day_word_before(text, anchor.end, item.start) if anchor else None
        # 上一个周五 in a clause of its own is last Friday, as 上周五 would be; 前一个, 之前那个
        # and 它 say the one before the day wherever they stand.
        if anchor is None or (
            pointed is None and broken and text[item.start] == "上" and not _compared(text, item)
        ):
            kept.append(item)
            continue
        window = _counted_window(text, match, anchor.window.start, anchor, count, back)
        moved.append((item.window, window))
        if _only_gap(text, anchor.end, item.start) and kept and kept[-1] is anchor:
            label = _joined(text, anchor, item, window)
            kept[-1] = _Found(anchor.start, item.end, replace(window, label_zh=label))
        else:
            # The 它 read with it is the time's, and no member's.
            start = item.start if pointed is None else pointed
            kept.append(replace(item, start=start, window=window))
    return kept


def _festival_after(text: str, found: list[_Found], at: int) -> _Found | None:
    """The festival that the weekday or weekends counted back at `at` are set against right after
    them, in their clause: 前一个周五比黑五, 前一个周日跟双十一比, 前一个周末的销量和黑五比."""
    if at + 1 >= len(found):
        return None
    item, festival = found[at], found[at + 1]
    if festival.window.source != "festival" or festival.window.kind != "day":
        return None
    if _SET_AGAINST_RE.fullmatch(text, item.end, festival.start) is None:
        return None
    return festival


def _compared(text: str, item: _Found) -> bool:
    """Whether a comparison word stands near `item` in its own clause: 跟上一个周三比,
    和上一个周五的相比."""
    before = text[max(0, item.start - _NEAR) : item.start]
    after = text[item.end : item.end + _NEAR]
    before = _CLAUSE_END_RE.split(before)[-1]
    after = _CLAUSE_END_RE.split(after, maxsplit=1)[0]
    return bool(_COMPARED_NEAR_RE.search(before) or _COMPARED_NEAR_RE.search(after))


def _day_word_before(text: str, after: int, start: int) -> int | None:
    """Where 它 (它的) stands right before `start` and after `after`, which says that the weekday
    counts from the day named: 圣诞节跟它前一个周日比. Only the blanks and 的 before `start` are
    looked at."""
    at = start
    while at > after and text[at - 1].isspace():
        at -= 1
    if at > after and text[at - 1] == "的":
        at -= 1
        while at > after and text[at - 1].isspace():
            at -= 1
    return at - 1 if at > after and text[at - 1] == "它" else None


def _counted_at(text: str, item: _Found) -> tuple[re.Match[str], int, bool] | None:
    """The weekday or weekends counted from a day that `item` reads, its count and whether back."""
    for pattern, back in ((_COUNTED_WEEKDAYS_RE, True), (_WEEKENDS_BACK_RE, True)):
        match = pattern.match(text, item.start)
        if match and match.end() == item.end and text[item.start] in _BACK_WORDS:
            count = (
                _count_of(match)
                if pattern is _COUNTED_WEEKDAYS_RE or match["that"]
                else _number(match[1])
            )
            return (match, count, back) if count else None
    match = _WEEKDAYS_AFTER_RE.match(text, item.start)
    if match and match.end() == item.end and (count := _count_of(match)):
        return match, count, False
    return None


def _only_gap(text: str, start: int, end: int) -> bool:
    """Whether only blanks and 的 stand between `start` and `end`."""
    return start <= end and all(c.isspace() or c == "的" for c in text[start:end])


def _counted_window(
    text: str, match: re.Match[str], day: date, anchor: _Found | None, count: int, back: bool
) -> _Window:
    """The weekdays or weekends of `match`, `count` of them counted from `day` on the side that
    `back` says, `day` itself never among them."""
    groups = match.groupdict()
    weekend = "day" not in groups or groups.get("weekend") is not None
    weekday = _SATURDAY if weekend else _WEEKDAY_INDEX[match["day"]]
    step = 7 if back else -7
    if back:
        nearest = day - timedelta(days=(day.weekday() - weekday) % 7 or 7)
        if weekend and nearest + timedelta(days=1) >= day:  # 前一个周末 of a Sunday
            nearest -= timedelta(days=7)
    else:
        nearest = day + timedelta(days=(weekday - day.weekday()) % 7 or 7)
    firsts = sorted(nearest - timedelta(days=step * n) for n in range(count))
    written = re.sub(r"\s+", "", match.group())
    if anchor is not None:
        named = re.sub(r"\s+", "", text[anchor.start : anchor.end])
        written = f"{named}{'' if written.startswith('之') else '的'}{written}"
    length = 1 if weekend else 0
    if weekend:
        days = f"{_iso(firsts[0])} 至 {_iso(firsts[-1] + timedelta(days=1))} 的周六、周日"
        parts = tuple(("周末", first, first + timedelta(days=1)) for first in firsts)
    else:
        days = "、".join(_iso(first) for first in firsts)
        name = f"周{_NAMES_ZH[weekday]}"
        parts = tuple((name, first, first) for first in firsts) if count > 1 else ()
    label = f"{written}（{days}）"
    end = firsts[-1] + timedelta(days=length)
    kind = "day" if count == 1 and not weekend else "span"
    return _Window(firsts[0], end, label, kind, "relative_expression", "relative", parts=parts)


def _joined(text: str, anchor: _Found, item: _Found, window: _Window) -> str:
    """The label of a weekday written right after its day: 黑五前一个周五（2026-11-20）."""
    written = re.sub(r"\s+", "", text[anchor.start : item.end])
    return written + window.label_zh[window.label_zh.index("（") :]
