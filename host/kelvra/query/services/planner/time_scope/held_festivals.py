"""A festival written as a day of the period right before it: 上个月的双十一, 去年11月黑五,
2025年11月的黑五. The festival is that of the period's year, and inside the period it is the
days asked: the period only says which year's festival is meant."""

import re
from dataclasses import replace
from datetime import date

from kelvra.query.services.planner.time_scope.compared_words import (
    _PERIOD_ON_PERIOD_RE,
    _YEAR_ON_YEAR_RE,
)
from kelvra.query.services.planner.time_scope.joined_ranges import _in_year_of
from kelvra.query.services.planner.time_scope.windows import _CALENDAR_KINDS, _Found

# What may stand between a period and a festival that it holds: 上个月黑五, 上个月的双十一,
# 11月里的黑五, 11月当中的双十一.
_HELD_BY_RE = re.compile(r"\s*+(?:里面|里头|里|当中|中)?\s*+的?\s*+")
# Another festival listed right after the one held, which the period holds too: 11月的黑五和网一,
# 上个月的双十一跟黑五比.
_LISTED_AFTER_RE = re.compile(r"\s*+(?:和|跟|与|同|及|、|以及)\s*+")
_GUESSED = ("reference_year", "previous_year_for_future_month")
# 11月双十一销量占比: a share asked after the festival, in its clause and of no rows (各国家 has
# each row's share of the festival's own days), whose whole is the period that holds it.
_SHARE_AFTER_RE = re.compile(r"[^各每，。,;；!?！？]*?(?:占|比例|份额|百分比)")


def _written_in(text: str, first: _Found, second: _Found) -> bool:
    """Whether the second is a festival written right after the first, a period of the calendar."""
    return (
        first.window.kind in _CALENDAR_KINDS
        and second.window.source == "festival"
        and _HELD_BY_RE.fullmatch(text, first.end, second.start) is not None
    )


def _festival_in_year_of(text: str, first: _Found, second: _Found, today: date) -> _Found:
    """The festival written right after a period of another year, with no year of its own, moved
    into the period's year: 去年11月黑五 is last year's Black Friday."""
    festival = second.window
    if (
        not _written_in(text, first, second)
        or festival.year_source not in _GUESSED
        or festival.start.year == first.window.start.year
    ):
        return second
    return replace(second, window=_in_year_of(festival, first.window, today, same_year=True))


def _festival_held(text: str, first: _Found, second: _Found) -> bool:
    """上个月的双十一: a festival written as a day of the period right before it, which holds it,
    read as 上个月双十一 is: the festival's days alone, unless a share follows, whose whole the
    period is."""
    period, festival = first.window, second.window
    return (
        _written_in(text, first, second)
        and period.start <= festival.start <= festival.end <= period.end
        and _SHARE_AFTER_RE.match(text, second.end) is None
    )


def _share_of_holder(text: str, first: _Found, second: _Found) -> bool:
    """11月的黑五销量占比: a festival written as a day of the period that holds it, with a share
    after it, stands beside the period as 11月黑五销量占比 does: the period is the whole."""
    period, festival = first.window, second.window
    return (
        _written_in(text, first, second)
        and period.start <= festival.start <= festival.end <= period.end
        and _SHARE_AFTER_RE.match(text, second.end) is not None
    )


def _festivals_held(text: str, found: list[_Found], today: date) -> list[_Found]:
    """The expressions read, with each period that holds the festival written right after it
    read with the festival as one, the festival moved into the period's year, and so each
    festival listed right after that one (去年11月的黑五和网一 are last year's two):
    11月的黑五和网一 are two periods, not three, and 去年11月的黑五和它前一个周五 counts from
    last year's."""
    # 上个月的双十一同比: the festival's own year before, or the month's, is asked about.
    if _YEAR_ON_YEAR_RE.search(text) or _PERIOD_ON_PERIOD_RE.search(text):
        return found
    kept: list[_Found] = []
    period: _Found | None = None
    for item in found:
        moved = _festival_in_year_of(text, kept[-1], item, today) if kept else item
        if kept and _festival_held(text, kept[-1], moved):
            period = kept.pop()
            kept.append(replace(moved, start=period.start))
            continue
        if (
            period is not None
            and item.window.source == "festival"
            and _LISTED_AFTER_RE.fullmatch(text, kept[-1].end, item.start)
        ):
            item = _listed_in_year_of(period, item, today)
        else:
            period = None
        kept.append(item)
    return kept


def _listed_in_year_of(period: _Found, festival: _Found, today: date) -> _Found:
    """A festival listed after one that a period of another year holds, moved into that year. Its
    label says where that year's festival falls outside the period (去年11月的黑五和网一: last
    year's Cyber Monday is 1 December), which the user may not know."""
    window, holding = festival.window, period.window
    if window.year_source not in _GUESSED:
        return festival
    if window.start.year != holding.start.year:
        window = _in_year_of(window, holding, today, same_year=True)
    if not holding.start <= window.start <= window.end <= holding.end:
        outside = f"不在{holding.label_zh}之内"
        label = window.label_zh
        label = f"{label[:-1]}，{outside}）" if label.endswith("）") else f"{label}（{outside}）"
        window = replace(window, label_zh=label)
    return replace(festival, window=window)
