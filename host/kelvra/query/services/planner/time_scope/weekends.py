"""Weekends counted back from today: 最近四个周末, 近两个周末, 上三个周末. Their days are read as
one window from the first Saturday to the last Sunday, with each weekend named inside it, so that
rows by day show the weekends apart from the days between them; the weekends before them written
right after (和之前三个周末比) are read as their own window."""

import re
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.dates import _iso
from kelvra.query.services.planner.time_scope.weekends_against import (
    _weekends_before_counted,
    _weekends_window,
)
from kelvra.query.services.planner.time_scope.windows import _Found, _OpenTime, _Window
from kelvra.query.services.planner.time_scope.words import _NUMBER, _number

# 上个周末 is the one weekend before, as 上一个周末 is, and 上上个周末 the weekend before that,
# neither of them this one; 上一个礼拜天 and 最近两个礼拜天 are Sundays, counted elsewhere.
# 之前那个周末 and 前面的那个周末 are the last one too, as 之前那个周五 is the last Friday.
_WEEKENDS_RE = re.compile(
    r"(?:(?:最近|近|过去|前|上)\s*+" + _NUMBER + r"\s*+个\s*+周末"
    r"|(?<!上)(?P<last>上)\s*+个\s*+周末|(?P<that>之前|前面)\s*+(?:的\s*+)?那\s*+个\s*+周末)"
)
# The weekends said again after they are counted: 想看看周末是不是卖得更好.
_WEEKEND_RE = re.compile(r"周末")
# The weekend of a festival, right after it: 黑五周末, 圣诞那个周末, 黑五的那个周末.
_WEEKEND_AFTER_RE = re.compile(r"\s*+(?:的\s*+)?(?:那个|这个|那|这|当周的?)?\s*+周末")
# A festival from Thursday to Sunday has its weekend in its own week, the one that follows it or
# holds it (黑五周末 is the Saturday and Sunday after Black Friday); Cyber Monday closes the
# weekend before it, which is Black Friday's (网一周末). Any other festival earlier in the week has
# two weekends as near, and is asked about, naming both.
_FIRST_WEEKEND_DAY = 3
_WEEKEND_BEFORE = ("网一", "网络星期一")
_WEEKDAYS_ZH = "一二三四五六日"


def _festival_weekend(
    text: str, end: int, day: date, label: str, year_source: str, today: date, name: str = ""
) -> tuple[_Window, int] | None:
    """The Saturday and Sunday of the festival on `day` named right after it, and where their
    words end; None where no weekend is named there, or where it is not over by `today`. Raises
    _OpenTime where the festival falls early in the week, between two weekends as near."""
    match = _WEEKEND_AFTER_RE.match(text, end)
    if not match:
        return None
    if name in _WEEKEND_BEFORE:
        saturday = day - timedelta(days=day.weekday() + 2)
        note = f"，即{label}之前的周六、周日"
    elif day.weekday() < _FIRST_WEEKEND_DAY:
        before = day - timedelta(days=day.weekday() + 2)
        after = day + timedelta(days=5 - day.weekday())
        why = (
            f"没有说是哪个周末：{label}（{_iso(day)}）是周{_WEEKDAYS_ZH[day.weekday()]}，"
            f"可能是它之前的周末 {_iso(before)} 至 {_iso(before + timedelta(days=1))}，"
            f"也可能是它所在那周的周末 {_iso(after)} 至 {_iso(after + timedelta(days=1))}"
        )
        raise _OpenTime(end - len(name), match.end(), why)
    else:
        saturday = day + timedelta(days=5 - day.weekday())
        note = ""
    sunday = saturday + timedelta(days=1)
    if sunday > today:
        return None
    days = f"{_iso(saturday)} 至 {_iso(sunday)} 的周六、周日{note}"
    window = _Window(saturday, sunday, f"{label}周末（{days}）", "span", "festival", year_source)
    return window, match.end()


def _weekends(text: str, today: date) -> list[_Found]:
    """The weekends that are over, counted back from the last one, and each later mention of
    周末, which names the same days."""
    found: list[_Found] = []
    for match in _WEEKENDS_RE.finditer(text):
        count = 1 if match["last"] or match["that"] else _number(match[1])
        if not count:
            continue
        sunday = today - timedelta(days=(today.weekday() + 1) % 7 or 7)
        saturdays = [sunday - timedelta(days=1 + 7 * back) for back in reversed(range(count))]
        parts = tuple(("周末", saturday, saturday + timedelta(days=1)) for saturday in saturdays)
        days = f"{_iso(saturdays[0])} 至 {_iso(sunday)} 的周六、周日"
        label = f"{match.group().replace(' ', '')}（{days}）"
        window = _Window(
            saturdays[0], sunday, label, "span", "relative_expression", "relative", parts=parts
        )
        found.append(_Found(*match.span(), window))
        end = match.end()
        if before := _weekends_before_counted(text, end):
            start, end, back = before
            found.append(_Found(start, end, _weekends_window(window, back)))
        for again in _WEEKEND_RE.finditer(text, end):
            found.append(_Found(*again.span(), window))
        break  # one count of weekends names the days; a second is asked about as unread
    return found
