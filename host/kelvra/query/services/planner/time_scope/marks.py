"""The words that mark where a window opens or closes around the expression they stand by: 从 or
自 before its start (从11月15号到12月10号, 从上周一开始, 自12月1日起, since 12/1, between 12/1 and
12/5), and a day that 截至 closes set beside the period it ends (截止到上周日，本月的销售额;
本月，截至昨天)."""

import re
from dataclasses import replace
from datetime import date

from kelvra.query.services.planner.time_scope.compared_words import _COMPARE_RE, _LISTED_RE
from kelvra.query.services.planner.time_scope.dates import _iso
from kelvra.query.services.planner.time_scope.run_bounds import (
    _FROM_BEFORE_RE,
    _FROM_REACH,
)
from kelvra.query.services.planner.time_scope.windows import (
    _CALENDAR_KINDS,
    BEFORE_DAY_SOURCE,
    LATEST_SNAPSHOT_SOURCE,
    UP_TO_DAY_SOURCE,
    _Found,
    _OpenTime,
    _Window,
)
from kelvra.query.services.planner.time_scope.words import _SAME_PERIOD_AFTER_RE

# between and and around two days: between 12/1 and 12/5.
_BETWEEN_BEFORE_RE = re.compile(r"(?<![A-Za-z])(?i:between)\s++$")
_AND_RE = re.compile(r"\s++(?i:and)\s++")
# 开始 or 起 after a start with no end named: from then up to today. 起伏 is no start.
_ONWARDS_RE = re.compile(
    r"\s*+(?:开始|起(?!伏)|算起|计起)(?:计算|算|计)?(?!\s*+(?:到|至|截至|截止))"
)
# The same words after a start that no 从 opens (12月6日开始算, 上周三起): 起来, 起码 and the
# 一起 of a Monday (上周一起卖了多少: together) start nothing.
_BARE_ONWARDS_RE = re.compile(
    r"(?:\s*+(?:开始|算起|计起)(?:计算|算|计)?|(?<!一)起(?:算|计)?(?![伏来码]))"
    r"(?!\s*+(?:到|至|截至|截止))"
)
# 打 may open such a start as 从 does: 打12月6号起.
_DA_BEFORE_RE = re.compile(r"打\s*+$")
# What may stand between a day closed by 截至 and the period it ends: a comma, or blanks.
_BESIDE_RE = re.compile(r"\s*+(?:[，,、；;]\s*+)?(?:的\s*+)?")


def _opened(text: str, found: _Found, today: date) -> _Found:
    """The expression with the 从 before it: a range it opens is read through it, and a start it
    sets with 开始 or 起 after it runs up to today (从12月1号开始). A 从 before anything else is
    left for the question's other readers."""
    lead = _FROM_BEFORE_RE.search(text, max(0, found.start - _FROM_REACH), found.start)
    if found.same_period or found.shift:
        return found
    if not lead:
        return _started(text, found, today)
    window = found.window
    onwards = _ONWARDS_RE.match(text, found.end)
    if lead["english"] and window.kind == "day" and window.end < today:  # since 12/1, from 12/1
        label = f"{window.label_zh}以来（{_iso(window.start)} 至 {_iso(today)}）"
        since = _Window(window.start, today, label, "span", window.source, window.year_source)
        return _Found(lead.start(), found.end, since)
    if onwards and window.start <= today and window.end < today:
        label = (
            f"{window.label_zh}{onwards.group().strip()}（{_iso(window.start)} 至 {_iso(today)}）"
        )
        since = _Window(window.start, today, label, "span", window.source, window.year_source)
        return _Found(lead.start(), onwards.end(), since)
    if onwards and window.end == today:
        return replace(found, start=lead.start(), end=onwards.end())
    if window.kind == "span" or window.end == today:
        return replace(found, start=lead.start())
    return found


def _started(text: str, found: _Found, today: date) -> _Found:
    """A day or a period that 开始 or 起 follows with no 从 before it (12月6日开始算的销量,
    上周三起, 打12月6号起) opens a run up to today, as it does after 从: never that day alone."""
    window = found.window
    onwards = _BARE_ONWARDS_RE.match(text, found.end)
    if not onwards or not window.start <= today or window.end >= today:
        return found
    lead = _DA_BEFORE_RE.search(text, max(0, found.start - 2), found.start)
    label = f"{window.label_zh}{onwards.group().strip()}（{_iso(window.start)} 至 {_iso(today)}）"
    since = _Window(window.start, today, label, "span", window.source, window.year_source)
    return _Found(lead.start() if lead else found.start, onwards.end(), since)


# The words that close a run, where they open the expression found: 截至, 截止, 到.
_CLOSING_WORDS = ("截", "到")


def _between(text: str, first: _Found, second: _Found) -> int | None:
    """Where between starts, when it and and join the two expressions into one range."""
    if not _AND_RE.fullmatch(text, first.end, second.start):
        return None
    lead = _BETWEEN_BEFORE_RE.search(text, max(0, first.start - _FROM_REACH), first.start)
    return lead.start() if lead else None


def _set_apart(text: str, first: _Found, second: _Found) -> bool:
    """Whether a word that lists or compares stands between the two: 截至上月底的库存和本月比
    sets the day beside the period rather than closing it."""
    start, end = min(first.end, second.end), max(first.start, second.start)
    if _BESIDE_RE.fullmatch(text, start, end):
        return False
    return bool(_COMPARE_RE.search(text, start, end) or _LISTED_RE.search(text, start, end))


def _closed_by(text: str, up_to: _Found, period: _Found) -> _Found | None:
    """The period cut at the day that 截至 closes, when the day lies inside it; None otherwise.
    Now alone (现在本月) closes nothing: a stock level now is no period's."""
    window, day = period.window, up_to.window.end
    source = up_to.window.source
    if source not in (UP_TO_DAY_SOURCE, BEFORE_DAY_SOURCE) and not (
        source == LATEST_SNAPSHOT_SOURCE and text.startswith(_CLOSING_WORDS, up_to.start)
    ):
        return None
    if _SAME_PERIOD_AFTER_RE.match(text, period.end):
        # 截至11月20日和上月同期比: 上月同期 is the period compared with, which the day closes not
        return None
    if (
        window.kind in _CALENDAR_KINDS
        and day < window.start
        and source != LATEST_SNAPSHOT_SOURCE
        and not _set_apart(text, up_to, period)
    ):
        # 本月截至昨天 on the 1st, 截止到上周日，本月 in a week that began last month: no day of
        # the period comes before the day it is closed at.
        why = (
            f"截止的 {_iso(day)} 在「{window.label_zh}」的第一天 {_iso(window.start)} 之前，"
            "这段时间里还没有任何一天"
        )
        raise _OpenTime(min(up_to.start, period.start), max(up_to.end, period.end), why)
    if window.kind not in _CALENDAR_KINDS or not window.start <= day <= window.end:
        return None
    label = f"{window.label_zh}（截至{_iso(day)}）"
    cut = _Window(window.start, day, label, "span", window.source, window.year_source)
    return _Found(min(up_to.start, period.start), max(up_to.end, period.end), cut)


def _closed_periods(text: str, found: list[_Found]) -> list[_Found]:
    """A day closed by 截至 and a period beside it, in either order, as that period up to the day:
    截止到上周日，本月 is 1 December to last Sunday, 今年，截至11月底 1 January to 30 November. A
    day closed by 以前 is left out: 本月12月10日以前 is 1 to 9 December. Where these two are the
    question's only times, words may stand between them (今年的销量截止到9月15日): each keeps its
    place and reads the cut period."""
    if len(found) == 2 and not _BESIDE_RE.fullmatch(text, found[0].end, found[1].start):
        first, second = found
        cut = _closed_by(text, first, second) or _closed_by(text, second, first)
        return [replace(item, window=cut.window) for item in found] if cut else found
    joined: list[_Found] = []
    for item in found:
        before = joined[-1] if joined else None
        if before and _BESIDE_RE.fullmatch(text, before.end, item.start):
            cut = _closed_by(text, before, item) or _closed_by(text, item, before)
            if cut:
                joined[-1] = cut
                continue
        joined.append(item)
    return joined
