"""A year written on the first of two months or days carries to the next one that names none:
2025年10月和11月 is October and November of 2025, 2025年11月11日和12月12日 and 2025年双十一和
双十二 two days of 2025, and so are 去年黑五和双十一 and 去年11月和10月: a list holds its order
of no calendar, and only a period that runs on across the year's end (2025年12月和1月, 去年圣诞和
元旦) is read in the year after.
Read alone, the second would be this year's, and the two would be a year apart. So too for the two
halves named with no year early in a year (上半年和下半年 in January): the second half is last
year's, and the first goes with it."""

import re
from dataclasses import replace
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.dates import _month_end
from kelvra.query.services.planner.time_scope.joined_ranges import _in_year_of
from kelvra.query.services.planner.time_scope.windows import _Found, _Window

# What may stand between the two: a list word or a comparison word, with at most a few words of
# the figure before it (2025年10月的销量和11月比, 2025年10月卖得比11月多).
_BETWEEN_RE = re.compile(
    r"\s*+(?:的\s*+)?(?:[\u4e00-\u9fffA-Za-z]{1,8}?\s*+)?"
    r"(?:[、,，和与及跟]|对比|相比|比较|比|vs\.?)\s*+(?:的\s*+)?",
    re.I,
)
_GUESSED = ("reference_year", "previous_year_for_future_month")
_CARRIED_KINDS = ("month", "day", "quarter", "half")
# How soon after the first the second must begin to be read across the year's end: 12月和1月,
# 第四季度和第一季度, 圣诞节和元旦; 11月和10月 or 黑五和双十一 stay in the year written.
_RUNS_ON = timedelta(days=31)


# A few words of no time between a year and the month after it (今年美国的12月, 2025年九部的第四
# 季度, 去年卖得最多的十二月): neither a list, a comparison, a range nor a part left out of the
# year (今年除了12月, 今年到12月), no question whether the month is the one
# (今年最高的是12月吗), and no share of one in the other (今年销量占11月的比例).
_NOT_BETWEEN = r"[^\s，。,;；!?！？、和与及跟比较对相是除外到至截起从自不没前后每各占0-9]{1,8}"
# members listed between the two join them all the same (今年美国和日本的11月): a list word only
# inside, never at either end, where it would list the year and the month (今年销量和12月)
_WORDS_BETWEEN_RE = re.compile(_NOT_BETWEEN + r"(?:[、和与及跟]" + _NOT_BETWEEN + r"){0,3}")


def _year_over_its_part(text: str, found: list[_Found], today: date) -> list[_Found]:
    """A year, then a few other words, then a month, quarter or day with no year of its own: that
    part of that year, its label telling the reading; so is a month or a day after a half or a
    quarter that holds it (上半年卖得最差的四月). Read apart, the year and the part would be two
    windows of which neither is the one asked."""
    joined: list[_Found] = []
    for item in found:
        year = joined[-1] if joined else None
        if (
            year is not None
            and (
                year.window.kind == "year"
                or year.window.kind in ("half", "quarter")
                and item.window.kind in ("month", "day")
            )
            and (
                year.window.year_source in ("explicit", "relative")
                or year.window.kind != "year"
                and year.window.year_source in _GUESSED
            )
            and item.window.kind in ("month", "quarter", "day")
            and item.window.year_source in _GUESSED
            and not item.window.festival
            and _WORDS_BETWEEN_RE.fullmatch(text, year.end, item.start)
        ):
            moved = _in_year_of(item.window, year.window, today, same_year=True)
            inside = (
                year.window.kind == "year" or year.window.start <= moved.start <= year.window.end
            )
            if moved.start.year == year.window.start.year and inside:
                written = f"{text[year.start : year.end]}…{text[item.start : item.end]}"
                label = (
                    f"{moved.label_zh}（原文「{written}」，按{moved.start.year}年的这一时段读取）"
                )
                moved = replace(moved, label_zh=label)
                joined[-1] = replace(year, window=moved)
                item = replace(item, window=moved)
        joined.append(item)
    return joined


def _years_carried(text: str, found: list[_Found], today: date) -> list[_Found]:
    """The windows, each month, quarter, half or day with no year of its own that follows one
    whose year was written or named (去年10月和11月) moved into that year (or the next, where it
    comes earlier: 2025年12月和1月). One still to come in that year is moved all the same
    (今年1月和2月 in January), and the planner says it has not come: read alone it would be last
    year's. Only where the year moves on (2026年12月和1月 in December) does it keep its own."""
    carried: list[_Found] = []
    for item in _year_over_its_part(text, found, today):
        before = carried[-1] if carried else None
        if (
            before is not None
            and before.window.year_source in ("explicit", "relative")
            and before.window.source != "relative_expression"
            and before.window.kind == item.window.kind
            and item.window.kind in _CARRIED_KINDS
            and item.window.year_source in _GUESSED
            # 12日 alone names no month of its own; 双十二 and 网一 are days of their own
            and (
                item.window.kind != "day"
                or item.window.festival
                or "月" in text[item.start : item.end]
            )
            and _BETWEEN_RE.fullmatch(text, before.end, item.start)
        ):
            moved = _in_year_of(item.window, before.window, today)
            if (
                moved.start.year > before.window.start.year
                and moved.start - before.window.end > _RUNS_ON
            ):
                moved = _in_year_of(item.window, before.window, today, same_year=True)
            if moved.start <= today or moved.start.year == before.window.start.year:
                item = replace(item, window=moved)
        carried.append(item)
    return _halves_of_one_year(carried)


def _halves_of_one_year(found: list[_Found]) -> list[_Found]:
    """上半年和下半年 with no year, while this year's second half is still to come: the first half
    is read in last year too, with its label saying so, rather than this year's few days set
    against the first days of last year's second half."""
    halves = [item for item in found if item.window.kind == "half"]
    if len(halves) != 2 or len(found) != 2:
        return found
    sources = {item.window.year_source for item in halves}
    if sources != set(_GUESSED):
        return found
    year = next(i.window.start.year for i in halves if i.window.year_source == _GUESSED[1])
    moved: list[_Found] = []
    for item in found:
        window = item.window
        if window.year_source == _GUESSED[0] and window.start.month == 1:
            label = f"{year}年上半年（原文没有写年份，与下半年同一年，按 {year} 年读取）"
            window = _Window(
                window.start.replace(year=year),
                _month_end(year, 6),
                label,
                "half",
                window.source,
                "paired_year",
            )
            item = replace(item, window=window)
        moved.append(item)
    return moved
