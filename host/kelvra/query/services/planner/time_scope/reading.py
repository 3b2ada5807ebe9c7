"""The reading of a question's time: its window, the period it is compared with, and the
passages read for them, which the planner's ledger counts as consumed."""

import re
from dataclasses import dataclass
from typing import Any

from kelvra.query.services.planner.time_scope.compared_words import (
    _COMPARE_RE,
    _DIFFERENCE_RE,
    _EACH_RE,
    _JOIN_RE,
    _PERIOD_ON_PERIOD_RE,
    _YEAR_ON_YEAR_RE,
)
from kelvra.query.services.planner.time_scope.comparison import _Comparison
from kelvra.query.services.planner.time_scope.run_bounds import (
    _DURING_RE,
)
from kelvra.query.services.planner.time_scope.weekends_against import _weekends_a_year_before
from kelvra.query.services.planner.time_scope.windows import _Found, _Window
from kelvra.query.services.planner.time_scope.words import (
    _number,
)

# What the parser returns for a time it cannot read whole, or a comparison it cannot make day
# for day.
_UNREAD = "unread"


@dataclass(frozen=True)
class _Reading:
    """The window of a question, the period it is compared with, and the passages read for them."""

    window: _Window
    comparison: _Comparison | None
    spans: list[tuple[int, int]]
    each_day: bool = False  # 月底那几天: each day's figure is asked for, not the window's
    # 周末和工作日: the kinds of day read inside the window, each with its days
    kinds: tuple[dict[str, Any], ...] = ()


# The days of a period said again as days: 那几天, 这些天, each of which is asked about.
_EACH_DAY_RE = re.compile(r"几天|些天")
# The days, weeks or months listed before, counted again: 两天, 这两天, 那几天, 两个月, 这两周.
_DAYS_COUNTED_RE = re.compile(
    r"\s*+(?:的\s*+)?(?:这|那)?\s*+(?P<count>[2-9]|[两三四五六七八九]|几)\s*+(?:个\s*+)?"
    r"(?P<unit>天|日(?!均)|周|星期|礼拜|月)"
)
_COUNTED_KINDS = {"天": "day", "日": "day", "周": "week", "星期": "week", "礼拜": "week"}
_COUNTED_KINDS |= {"月": "month"}
_THAT_DAY_RE = re.compile(r"\s*+(?:当天|当日|那天|那一天|这一天|这天)")


def _reading(
    text: str, window: _Window, comparison: _Comparison | None, items: list[_Found]
) -> _Reading:
    """The reading, with the spans of its expressions, the words that join them and, for a
    comparison, the comparison words of the question."""
    if comparison is not None:
        # 上个周末同比, 上周末和去年同期比: weekends against weekends, whichever words set them
        comparison = _weekends_a_year_before(window, comparison)
    ordered = sorted(items, key=lambda item: item.start)
    spans = [(item.start, item.end) for item in ordered]
    each_day = False
    for item in ordered:
        # The days read, said again: 11月11日当天 of a day, 黑五到网一期间 of a period.
        again = _THAT_DAY_RE if item.window.kind == "day" else _DURING_RE
        if said := again.match(text, item.end):
            spans.append(said.span())
            each_day |= _EACH_DAY_RE.search(said.group()) is not None
    # 平安夜和圣诞两天, 昨天前天这两天, 10月和11月两个月: the periods listed, counted again.
    counted = len(ordered) > 1 and _DAYS_COUNTED_RE.match(text, ordered[-1].end)
    if (
        counted
        and all(item.window.kind == _COUNTED_KINDS[counted["unit"]] for item in ordered)
        and _number(counted["count"]) in (len(ordered), None)
    ):
        spans.append(counted.span())
    for before, after in zip(ordered, ordered[1:], strict=False):
        if before.end < after.start and _JOIN_RE.fullmatch(text, before.end, after.start):
            spans.append((before.end, after.start))
    if comparison or window.parts:
        for words in (
            _COMPARE_RE,
            _DIFFERENCE_RE,
            _EACH_RE,
            _YEAR_ON_YEAR_RE,
            _PERIOD_ON_PERIOD_RE,
        ):
            spans += [match.span() for match in words.finditer(text)]
    return _Reading(window, comparison, _merged(spans), each_day and window.start < window.end)


def _merged(spans: list[tuple[int, int]]) -> list[tuple[int, int]]:
    """The spans in order, those that overlap or touch made one."""
    merged: list[tuple[int, int]] = []
    for start, end in sorted(spans):
        if merged and start <= merged[-1][1]:
            merged[-1] = (merged[-1][0], max(merged[-1][1], end))
        else:
            merged.append((start, end))
    return merged
