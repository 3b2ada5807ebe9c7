"""A festival written as a day of the period right before it: 上个月的双十一, 去年11月黑五,
2025年11月的黑五. The festival is that of the period's year, and inside the period it is the
days asked: the period only says which year's festival is meant."""

import re
from dataclasses import replace
from datetime import date

from kelvra.query.services.planner.time_scope.joined_ranges import _in_year_of
from kelvra.query.services.planner.time_scope.windows import _CALENDAR_KINDS, _Found

# What may stand between a period and a festival that it holds: 上个月黑五, 上个月的双十一.
_HELD_BY_RE = re.compile(r"\s*+的?\s*+")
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
