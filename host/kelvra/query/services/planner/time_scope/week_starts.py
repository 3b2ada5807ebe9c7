"""How the question says its weeks are counted: 周一到周日算, 每周从周一开始, 周日为一周的开始,
周日到周六算一周. Such a passage names no days of its own: the parser reads it and blanks it
before the days are read, so that 周一到周日 is no range of this week's days, and tells the
planner where a week counted from Sunday begins; a week counted from Monday is its own."""

import re

from kelvra.query.services.planner.time_scope.windows import _OpenTime
from kelvra.query.services.planner.time_scope.words import _WEEK_WORDS

_MONDAY = r"(?:周|星期|礼拜)一"
_SUNDAY = r"(?:周|星期|礼拜)[日天]"
_SATURDAY = r"(?:周|星期|礼拜)六"
_TO = r"\s*+(?:到|至|~|～|-|—)\s*+"
# What closes a range of weekdays that counts a week: 周一到周日算, 周日至周六为一周.
_COUNTED = (
    r"\s*+(?:来|去)?\s*+(?:(?:算|计算?|统计)(?:\s*+(?:为\s*+)?一\s*+周)?|为\s*+一\s*+周"
    r"|作为\s*+一\s*+周|为准)"
)
# What follows the weekday that opens a week: 周日为一周的开始, 周一开始算, 周日作为每周第一天.
_OPENS = (
    r"\s*+(?:(?:开始|起)\s*+(?:算|计)|(?:为|作为|是)\s*+(?:一周|每周|每个?星期|每个?礼拜)?\s*+"
    r"(?:的\s*+)?(?:开始|第一天|起点|首日|起始日?))"
)
# The week word before a weekday that opens it: 每周从周一开始, 一周从周日起算.
_WEEK_BEFORE = r"(?:一周|每周|每个?星期|每个?礼拜)\s*+(?:都\s*+)?(?:从|以|由)?\s*+"
# A weekday right after a week word or a date is a day: 从上周日开始算, 12月6日周日开始算.
_NOT_A_DAY = r"(?<![上本这下今个号日\d])"
_WEEK_START_RE = re.compile(
    r"(?:(?P<lead>按|以|从)\s*+)?"
    + _NOT_A_DAY
    + r"(?:(?P<monday_range>"
    + _MONDAY
    + _TO
    + _SUNDAY
    + r")|(?P<sunday_range>"
    + _SUNDAY
    + _TO
    + _SATURDAY
    + r"))(?P<counted>"
    + _COUNTED
    + r")?"
    r"|(?P<week>"
    + _WEEK_BEFORE
    + r")?(?:(?:以|从|由)\s*+)?"
    + _NOT_A_DAY
    + r"(?:(?P<monday>"
    + _MONDAY
    + r")"
    r"|(?P<sunday>" + _SUNDAY + r"))(?:(?P<opens>" + _OPENS + r")|(?P<begins>\s*+(?:开始|起)))?"
    # never the start of a run of days: 从周一开始算到今天
    r"(?!\s*+(?:到|至|以来|截至|截止))"
)


# The same in English: weeks start on Sunday, with weeks beginning Monday, Sunday to Saturday weeks,
# weeks running from Sunday to Saturday, Sunday as the first day of the week.
_SUNDAY_EN = r"(?:sunday|sun)"
_FIRST_EN = r"(?P<first>sunday|sun|monday|mon)"
_LAST_EN = r"(?P<last>saturday|sat|sunday|sun)"
_TO_EN = r"\s*+(?:to|through|thru|till|until|-|–|~)\s*+"
# The week starting Monday Dec 21 is one week, named by its first day: no way of counting weeks.
_NO_DATE_AFTER_EN = (
    r"(?![a-z])(?!\s*+,?\s*+(?:the\s++)?(?:\d|(?:jan|feb|mar|apr|may|jun|jul|aug|sep|oct|nov|dec)"
    r"[a-z]*+(?![a-z])))"
)
_ENGLISH_WEEK_STARTS = tuple(
    re.compile(r"(?<![A-Za-z])" + form + r"(?![A-Za-z])", re.IGNORECASE)
    for form in (
        r"weeks?\s++(?:that\s++|which\s++)?(?:starts?|starting|begins?|beginning|opens?|opening)"
        r"\s++(?:on\s++|from\s++|with\s++)?(?:a\s++)?" + _FIRST_EN + r"s?" + _NO_DATE_AFTER_EN,
        r"weeks?\s++(?:that\s++|which\s++)?(?:runs?\s++|running\s++|going\s++|goes\s++)?"
        r"from\s++" + _FIRST_EN + _TO_EN + _LAST_EN,
        _FIRST_EN + _TO_EN + _LAST_EN + r"\s++weeks?",
        _FIRST_EN + r"\s++as\s++(?:the\s++)?(?:first\s++day|start)\s++of\s++"
        r"(?:the\s++|each\s++|a\s++)?week",
    )
)


def _english_week_starts(text: str) -> tuple[list[tuple[int, int]], bool]:
    """The English passages that say how weeks are counted, and whether one counts from Sunday. A
    range whose last day is not the one before its first (Sunday to Sunday) counts no week."""
    spans: list[tuple[int, int]] = []
    sunday = False
    for match in (found for form in _ENGLISH_WEEK_STARTS for found in form.finditer(text)):
        first = match["first"].lower()
        last = (match.groupdict().get("last") or "").lower()
        from_sunday = re.fullmatch(_SUNDAY_EN, first) is not None
        if last and (re.fullmatch(_SUNDAY_EN, last) is not None) == from_sunday:
            continue
        spans.append(match.span())
        sunday |= from_sunday
    return spans, sunday


def _week_starts(text: str) -> tuple[list[tuple[int, int]], str | None]:
    """The passages that say how the question's weeks are counted, and the day they begin on
    where it is Sunday (None where it is Monday or unsaid). A range of weekdays counts weeks
    only after 按 or 以, or before the word that counts (算, 为一周); a weekday opens weeks only
    before such a word (为一周的开始, 开始算) or after a week word (每周从周一开始), and never
    where a run of days goes on from it: 周一到周日的销量, 从周一开始 and 从周一开始算到今天 are
    days of a week."""
    spans: list[tuple[int, int]] = []
    sunday = False
    for match in _WEEK_START_RE.finditer(text):
        ranged = match["monday_range"] or match["sunday_range"]
        if ranged and not (match["counted"] or match["lead"] in ("按", "以")):
            continue
        if not ranged and not (match["opens"] or (match["week"] and match["begins"])):
            continue
        written = match.group()
        spans.append((match.end() - len(written.lstrip()), match.end()))
        sunday |= bool(match["sunday_range"] or match["sunday"])
    english, from_sunday = _english_week_starts(text)
    return spans + english, "sunday" if sunday or from_sunday else None


# The words of a week that this parser counts from Monday: 上周, 本周, 这个礼拜, last week.
_WEEK_WORD_RE = re.compile(
    "|".join(sorted(_WEEK_WORDS, key=len, reverse=True))
    + r"|(?i:(?<![A-Za-z])(?:last|this)\s++week(?![A-Za-z]))"
)


def _ask_about_weeks_from_sunday(text: str) -> None:
    """Raises _OpenTime where weeks are counted from Sunday and the question names a week by a
    word that is read from Monday to Sunday (上周销量 周日为一周的开始): which days it holds is
    the user's to say. A weekday of it from Monday to Saturday alone (上周三) is the same day
    whichever day the week starts on."""
    for match in _WEEK_WORD_RE.finditer(text):
        if _SAME_WEEKDAY_RE.match(text, match.end()):
            continue
        why = (
            "按周一至周日计算，原文又要求以周日为一周的开始，两种算法的起止日期不同（以周日开始的"
            "一周比按周一开始的早一天）"
        )
        raise _OpenTime(*match.span(), why)


# 上周三 but not 上周三到周日: one weekday that falls on the same date in both counts.
_SAME_WEEKDAY_RE = re.compile(
    r"(?:(?:周|星期|礼拜)?(?:一|二|三|四|五|六|[1-6]))(?![\d一二三四五六七八九十]|\s*+(?:到|至|~|～|-|—))"
)
