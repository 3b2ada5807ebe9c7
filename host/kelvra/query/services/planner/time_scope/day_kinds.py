"""The kinds of day inside a period: 上个月周末和工作日日均销售额, 本月周一到周五的销量, 上周周末.
The template filters no weekday, so the period is read by day, and each kind names the days of it
that are its own, for the answer to total or average them apart. A weekday is Monday to Friday,
with no public holiday taken out, as the label says."""

import re
from collections.abc import Callable
from dataclasses import dataclass, replace
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.compared_words import (
    _COMPARE_RE,
    _DIFFERENCE_RE,
    _EACH_RE,
    _PERIOD_ON_PERIOD_RE,
    _YEAR_ON_YEAR_RE,
)
from kelvra.query.services.planner.time_scope.dates import _iso
from kelvra.query.services.planner.time_scope.readers import _candidates
from kelvra.query.services.planner.time_scope.reading import _merged, _Reading
from kelvra.query.services.planner.time_scope.weekday_words import _WEEKDAY_INDEX
from kelvra.query.services.planner.time_scope.windows import (
    LATEST_SNAPSHOT_SOURCE,
    _OpenTime,
    _Window,
)

_WEEKEND_ZH = "周末（周六、周日）"
_WORKDAY_ZH = "工作日（周一至周五，未扣除节假日）"
# The working days set against a weekend that a week word holds: 上周末和工作日 are the weekend and
# the working days of last week.
_WORKDAYS_AFTER = (
    r"(?=\s*+(?:和|与|跟|、|及|以及|对比|相比|比)\s*+(?:工作日|平时|平日|周一(?:到|至)周五))"
)
# The words of each kind. 周末 right after 上, 本, 这, 下, 个, 每 or 哪 is a weekend of its own
# (上周末, 最近四个周末, 每个周末, 哪个周末), read elsewhere; after 周 it is that week's (上周周末),
# and so is the 末 of 上周末 set against working days.
_KINDS_RE = re.compile(
    r"(?P<weekend>(?:(?<![上下本这个每哪])周末|(?<=[上本这]周)末"
    + _WORKDAYS_AFTER
    + r"|双休日?|周六日|周六(?:和|、|及)?周日|星期六(?:和|、)?星期天)"
    r"(?:\s*+(?:这|那)?\s*+(?:两|二|2)\s*+天)?)"
    r"|(?P<workday>工作日|周一(?:到|至|~|-)周五|星期一(?:到|至)星期五|平时|平日|非周末)"
    # one day of every week: 每周三, 每个星期五, 各周日, and one right after a month (11月的周三)
    r"|(?P<weekday>(?:(?:每|各)\s*+个?\s*+|(?<=月)的?)(?:周|星期|礼拜)(?P<day>[一二三四五六日天]))(?!均)"
)
_PLAIN_DAYS = ("平时", "平日", "非周末")
_WEEKDAY_NUMBERS = {"一": 0, "二": 1, "三": 2, "四": 3, "五": 4, "六": 5, "日": 6, "天": 6}
# Every weekend of the period, each a period of its own: 上个月每个周末, 11月各个周末, and the
# one or the few picked among them (上个月哪个周末卖得最好, 哪几个周末最高).
_EACH_WEEKEND_RE = re.compile(r"(?:每一?个?|各个?|哪一?个?|哪几个?|哪些)\s*+(?:周末|双休日?)")
# Every day of one weekday or a few in the period, each a period of its own: 上个月每个周一,
# 每逢周五, 这个月每周三, 11月所有的周五, 上个月每周一和周三, and the one or the few picked among
# them (上个月哪个周一最高). A weekday that goes on into a count is none (每周三次, 每周五天,
# 每周日均).
_WEEKDAY_OF_EACH = (
    r"[一二三四五六日天](?![一二三四五六七八九十百千万0-9天日共个款名条次均位部项件单台到至~\-末])"
)
_EACH_WEEKDAY_RE = re.compile(
    r"(?:每一?个|每逢|每|各个?|所有的?|全部的?|哪一?个|哪几个?|哪些)\s*+(?:周|星期|礼拜)\s*+(?P<days>"
    + _WEEKDAY_OF_EACH
    + r"(?:\s*+(?:和|、|及|与)\s*+(?:周|星期|礼拜)?\s*+"
    + _WEEKDAY_OF_EACH
    + r")*+)"
)
# The weekdays of a month named right before them, with no 每 (上个月周日, 11月的周一,
# 本月周六和周日): the days of those weekdays in that month, as 每个 would take them.
_MONTH_WEEKDAY_RE = re.compile(
    r"(?:(?<=月)|(?<=月份))(?:的|里的?|中的?|内的?)?\s*+(?:周|星期|礼拜)\s*+(?P<days>"
    + _WEEKDAY_OF_EACH
    + r"(?:\s*+(?:和|、|及|与)\s*+(?:周|星期|礼拜)?\s*+"
    + _WEEKDAY_OF_EACH
    + r")*+)"
)
_MEAN_RE = re.compile(r"平均|日均|均值")
_WEEKDAY_NAMES_ZH = "一二三四五六日"
# Two weekdays or more set side by side with no week named: 周一和周二哪天多, 周三跟周五比. They are
# the days of the last week in which all of them are over, this one or the one before.
_BARE_WEEKDAYS_RE = re.compile(
    r"(?<![上下本这每哪个各周期拜末])(?:周|星期|礼拜)(?P<days>"
    + _WEEKDAY_OF_EACH
    + r"(?:\s*+(?:和|跟|与|、|及|还是|对比|比)\s*+(?:周|星期|礼拜)"
    + _WEEKDAY_OF_EACH
    + r")++)"
)
# What joins two kinds: 周末和工作日, 工作日跟周末.
_JOIN_RE = re.compile(r"\s*+(?:的\s*+)?(?:和|与|跟|、|及|以及|vs\.?|对比|相比|比)\s*+", re.I)
# Which way one kind stands to the other, right after the second: 比工作日高吗, 比周末卖得少.
_WHICH_WAY_RE = re.compile(
    r"\s*+(?:的\s*+)?(?:卖得)?\s*+(?:更|还)?(?:高|低|多|少|好|差)(?:一些|一点|些|点)?(?:吗|么|嘛|不)?"
)


@dataclass(frozen=True)
class _Kind:
    label_zh: str
    days: tuple[date, ...]
    span: tuple[int, int]

    def as_dict(self) -> dict[str, object]:
        return {
            "label_zh": self.label_zh,
            "days": len(self.days),
            "dates": [_iso(day) for day in self.days],
        }


def _kind_words(text: str) -> list[re.Match[str]]:
    """The kinds of day the question names, each once, in the order written."""
    seen: set[tuple[str | None, str | None]] = set()
    words = []
    # 平时 and 平日 are the weekdays only set against the weekend (周末和平时); alone they are
    # no days of the week (平时卖多少).
    weekend = any(match.lastgroup == "weekend" for match in _KINDS_RE.finditer(text))
    for match in _KINDS_RE.finditer(text):
        if match[0] in _PLAIN_DAYS and not weekend:
            continue
        key = (match.lastgroup, _WEEKDAY_NUMBERS.get(match["day"] or ""))
        if key not in seen:
            seen.add(key)
            words.append(match)
    return words


def _said_again(text: str, words: list[re.Match[str]]) -> list[re.Match[str]]:
    """The words of a kind that name one already named: the second 周末 of 上个月周末和上上个月
    周末."""
    first = {word.span() for word in words}
    return [match for match in _KINDS_RE.finditer(text) if match.span() not in first]


def _kinds_apart(text: str, blanked: str, today: date) -> bool:
    """Whether two periods are each said with kinds of their own that differ (上个月周末和上上个月
    工作日比): each period's kinds are then not all the kinds, and the question is no kind of day
    of two periods side by side."""
    periods = sorted(_candidates(blanked, today) or [], key=lambda item: item.start)
    if len(periods) != 2:
        return False
    second = periods[1].start
    mentions = list(_KINDS_RE.finditer(text))

    def kinds(before: bool) -> set[tuple[str | None, int | None]]:
        return {
            (match.lastgroup, _WEEKDAY_NUMBERS.get(match["day"] or ""))
            for match in mentions
            if (match.start() < second) == before
        }

    return bool(kinds(before=True)) and kinds(before=True) != kinds(before=False)


def _each_weekend(text: str) -> re.Match[str] | None:
    return _EACH_WEEKEND_RE.search(text)


def _weekdays_of(
    each: re.Match[str], first: date, last: date
) -> tuple[tuple[str, date, date], ...]:
    """The days of the weekdays named from `first` to `last`, each a period of its own."""
    picked = {
        _WEEKDAY_INDEX[character] for character in each["days"] if character in _WEEKDAY_INDEX
    }
    days = (first + timedelta(days=offset) for offset in range((last - first).days + 1))
    return tuple(
        (f"周{_WEEKDAY_NAMES_ZH[day.weekday()]}", day, day)
        for day in days
        if day.weekday() in picked
    )


def _bare_weekdays(
    text: str, today: date, _resolved: Callable[[str, date], _Reading | str | None]
) -> _Reading | None:
    """The weekdays set side by side where the question names no other time, as the days of the
    last week in which they are all over, each a period of its own; the label says which week was
    taken, as the question leaves it unsaid."""
    listed = _BARE_WEEKDAYS_RE.search(text)
    if not listed:
        return None
    blanked, compared = _compared_blanked(_blanked(text, [listed]))
    if _resolved(blanked, today) is not None:
        return None
    picked = sorted({_WEEKDAY_INDEX[day] for day in listed["days"] if day in _WEEKDAY_INDEX})
    if len(picked) < 2:
        return None
    monday = today - timedelta(days=today.weekday())
    this_week = monday + timedelta(days=picked[-1]) < today
    if not this_week:
        monday -= timedelta(days=7)
    names = "、".join(f"周{_WEEKDAY_NAMES_ZH[day]}" for day in picked)
    why = "按本周" if this_week else "本周的还没有都过完，按上周"
    label = f"{'本周' if this_week else '上周'}的{names}（原文未写明哪一周，{why}）"
    parts = tuple(
        (f"周{_WEEKDAY_NAMES_ZH[day]}", monday + timedelta(days=day), monday + timedelta(days=day))
        for day in picked
    )
    window = _Window(
        parts[0][1], parts[-1][1], label, "span", "relative_expression", "relative", parts=parts
    )
    return _Reading(window, None, _merged([*compared, listed.span()]))


def _ask_about_unnamed_weeks_from_sunday(text: str) -> None:
    """Raises _OpenTime where weeks are counted from Sunday and a Sunday stands among weekdays of
    a week left unnamed (周六和周日哪天多): the week is taken from Monday, and a week from Sunday
    holds another Sunday, so which one is meant is the user's to say."""
    listed = _BARE_WEEKDAYS_RE.search(text)
    if listed and any(day in "日天" for day in listed["days"]):
        why = (
            "没有写明是哪一周，原文又要求以周日为一周的开始，按周一或周日开始算的一周所含的周日不同"
        )
        raise _OpenTime(*listed.span(), why)


def _weekends_of(first: date, last: date) -> tuple[tuple[str, date, date], ...]:
    """The weekends of the window from `first` to `last`, each cut to the window: November 2026
    opens on a Sunday, its first weekend that day alone."""
    weekends: list[tuple[str, date, date]] = []
    day = first
    while day <= last:
        if day.weekday() >= 5:
            end = min(day + timedelta(days=6 - day.weekday()), last)
            weekends.append(("周末", day, end))
            day = end
        day += timedelta(days=1)
    return tuple(weekends)


def _blanked(text: str, words: list[re.Match[str]]) -> str:
    """The text with the kinds' words and what joins them blanked, offsets unchanged."""
    characters = list(text)
    spans = [word.span() for word in words]
    for before, after in zip(words, words[1:], strict=False):
        if _JOIN_RE.fullmatch(text, before.end(), after.start()):
            spans.append((before.end(), after.start()))
    for start, end in spans:
        characters[start:end] = " " * (end - start)
    return "".join(characters)


def _kinds(text: str, words: list[re.Match[str]], first: date, last: date) -> list[_Kind]:
    """Each kind's days of the window from `first` to `last`."""
    days = [first + timedelta(days=offset) for offset in range((last - first).days + 1)]
    kinds = []
    for word in words:
        weekend = word.lastgroup == "weekend"
        if word.lastgroup == "weekday":
            number = _WEEKDAY_NUMBERS[word["day"]]
            label = f"每周{'日' if number == 6 else word['day']}"
            own = tuple(day for day in days if day.weekday() == number)
        else:
            label = (
                _WEEKEND_ZH
                if weekend
                else _WORKDAY_ZH
                if word[0] == "工作日" or word[0] in _PLAIN_DAYS
                else "周一至周五"
            )
            own = tuple(day for day in days if (day.weekday() >= 5) == weekend)
        span = word.span()
        if kinds:
            join = _JOIN_RE.fullmatch(text, kinds[-1].span[1], word.start())
            span = (kinds[-1].span[1], word.end()) if join else span
        if kinds and (way := _WHICH_WAY_RE.match(text, span[1])):
            span = (span[0], way.end())
        kinds.append(_Kind(label, own, span))
    return kinds


def _holds_kinds(reading: _Reading | str | None) -> _Reading | None:
    """The reading where it is one window of several days, compared with nothing, whose days a
    kind of day may be taken from; None otherwise."""
    if not isinstance(reading, _Reading) or reading.comparison or reading.window.parts:
        return None
    window = reading.window
    return (
        reading if window.start < window.end and window.source != LATEST_SNAPSHOT_SOURCE else None
    )


def _periods_of_kinds(reading: _Reading | str | None) -> _Reading | None:
    """Two periods set side by side whose kinds of day are asked (上个月和上上个月的周末, 11月和10月
    周末的销量对比): one window from the first day of the earlier to the last of the later, each
    period a part of it, for the kinds' days of each to be totalled apart; None where they share
    days or either is a single day. The kinds of each are then told apart, not the periods."""
    if not isinstance(reading, _Reading) or not reading.comparison or reading.window.parts:
        return None
    window, other = reading.window, reading.comparison
    periods = sorted(
        [(window.label_zh, window.start, window.end), (other.label_zh, other.start, other.end)],
        key=lambda period: period[1],
    )
    if periods[0][2] >= periods[1][1] or any(start == end for _, start, end in periods):
        return None
    first, last = periods[0][1], periods[1][2]
    label = f"{window.label_zh}和{other.label_zh}（{_iso(first)} 至 {_iso(last)} 中的这 2 个时段）"
    joined = _Window(
        first, last, label, "span", window.source, window.year_source, parts=tuple(periods)
    )
    return replace(reading, window=joined, comparison=None)


def _within(kinds: list[_Kind], periods: tuple[tuple[str, date, date], ...]) -> list[_Kind]:
    """Each kind of each period, its days those of the kind that fall in the period: 上个月的周末
    and 上上个月的周末 are totalled apart."""
    return [
        _Kind(
            f"{label}的{kind.label_zh}",
            tuple(day for day in kind.days if start <= day <= end),
            kind.span,
        )
        for label, start, end in periods
        for kind in kinds
    ]


def _compared_blanked(text: str) -> tuple[str, list[tuple[int, int]]]:
    """The text with its comparison words blanked, which set the kinds of day or the weekends
    against each other rather than the window against another period, and where they stood."""
    compared = [
        match.span()
        for words in (_COMPARE_RE, _DIFFERENCE_RE, _EACH_RE)
        for match in words.finditer(text)
    ]
    characters = list(text)
    for start, end in compared:
        characters[start:end] = " " * (end - start)
    return "".join(characters), compared


def _read_with_kinds(
    text: str, today: date, _resolved: Callable[[str, date], _Reading | str | None]
) -> _Reading | str | None:
    """The reading of the question and the kinds of day it names inside its one window (上个月周末
    和工作日, 上个月每个周末): the window is read with the kinds' words blanked, and with the words
    that compare them where it names two, and the reading holds what was read for them. A window
    compared with another, one of a single day, one that names periods of its own or one that
    holds no day of a kind keeps the kinds unread, so that the plan asks. 同比 and 环比 set the
    window against another period, which blanking the words that compare the kinds would drop."""
    if _YEAR_ON_YEAR_RE.search(text) or _PERIOD_ON_PERIOD_RE.search(text):
        return _resolved(text, today)
    if bare := _bare_weekdays(text, today, _resolved):
        return bare
    # A mean over one weekday of every week (10月每周三的平均销量) is one mean over all those days,
    # which the kinds below read: a period of each day would leave each its own value.
    each = _EACH_WEEKDAY_RE.search(text) or _MONTH_WEEKDAY_RE.search(text)
    if each and not _MEAN_RE.search(text):
        blanked, compared = _compared_blanked(_blanked(text, [each]))
        reading = _holds_kinds(_resolved(blanked, today))
        parts = _weekdays_of(each, reading.window.start, reading.window.end) if reading else ()
        if reading and parts:
            spans = _merged([*reading.spans, *compared, each.span()])
            return replace(reading, window=replace(reading.window, parts=parts), spans=spans)
    if each := _each_weekend(text):
        blanked, compared = _compared_blanked(_blanked(text, [each]))
        resolved = _resolved(blanked, today)
        reading = _holds_kinds(resolved)
        parts = _weekends_of(reading.window.start, reading.window.end) if reading else ()
        two = None if reading else _periods_of_kinds(resolved)
        if two and isinstance(whole := _resolved(text, today), _Reading):
            return whole
        if two:
            # 上个月和上上个月每个周末: each weekend of each, named by its period
            reading = replace(two, window=replace(two.window, parts=()))
            parts = tuple(
                (f"{label}的周末", *weekend[1:])
                for label, start, end in two.window.parts
                for weekend in _weekends_of(start, end)
            )
        if reading and parts:
            spans = _merged([*reading.spans, *compared, each.span()])
            return replace(reading, window=replace(reading.window, parts=parts), spans=spans)
    if words := _kind_words(text):
        blanked, compared = _blanked(text, words), []
        if len(words) > 1:
            blanked, compared = _compared_blanked(blanked)
        resolved = _resolved(blanked, today)
        reading = _holds_kinds(resolved)
        again = _said_again(text, words)
        if not reading and not _periods_of_kinds(resolved) and again:
            # 上个月周末和上上个月周末比: the kind said again after each period
            blanked, compared = _compared_blanked(_blanked(text, words + again))
            resolved = _resolved(blanked, today)
        if not reading and _periods_of_kinds(resolved):
            # 上周和上上周的周末 are two weekends, which the question read whole holds
            if isinstance(whole := _resolved(text, today), _Reading):
                return whole
            if _kinds_apart(text, blanked, today):
                return _resolved(text, today)
            reading = _periods_of_kinds(resolved)
            compared += [word.span() for word in again]
        if reading:
            kinds = _kinds(text, words, reading.window.start, reading.window.end)
            if reading.window.parts:
                kinds = _within(kinds, reading.window.parts)
                reading = replace(reading, window=replace(reading.window, parts=()))
            if all(kind.days for kind in kinds):
                spans = _merged(reading.spans + compared + [kind.span for kind in kinds])
                return replace(reading, spans=spans, kinds=tuple(kind.as_dict() for kind in kinds))
    return _resolved(text, today)
