"""The readers of periods named from today: 近7天, 最近, 前3个月, 上月, 年初至今, 当前, 上周同一天,
三年前."""

from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.dates import _add_months
from kelvra.query.services.planner.time_scope.recent_words import (
    _BARE_RECENT_RE,
    _ENGLISH_RECENT_RE,
    _ENGLISH_SHORT_RECENT_RE,
    _ENGLISH_SHORT_UNITS,
    _ENGLISH_UNITS,
    _FEW_RECENT_DAYS_RE,
    _PREVIOUS_MONTHS_RE,
    _RECENT_RE,
    _SPAN_BEFORE_RE,
    _THESE_DAYS_RE,
)
from kelvra.query.services.planner.time_scope.run_bounds import (
    _COUNTED_FROM_RE,
    _SINCE_RE,
)
from kelvra.query.services.planner.time_scope.week_before import _week_before_words
from kelvra.query.services.planner.time_scope.windows import (
    FEW_RECENT_DAYS,
    _fixed,
    _Found,
    _latest_snapshot,
    _recent,
    _Window,
)
from kelvra.query.services.planner.time_scope.words import (
    _BEFORE_MONTH_RE,
    _COUNTING_IN,
    _CURRENT_RE,
    _FIXED_RE,
    _NOT_ADDING,
    _PERIOD_OPENING_RE,
    _RANGE_SEPARATOR_RE,
    _SAME_DAY_RE,
    _SAME_DAY_SHIFTS,
    _YEARS_AGO_RE,
    _fixed_word,
    _number,
)


def _relative(text: str, today: date) -> list[_Found]:
    found: list[_Found] = []
    for match in _RECENT_RE.finditer(text):
        # 半年 is six months, and 半个月 fifteen days, as the label says; half of any other unit
        # is no window.
        half = match[1] == "半"
        label = match.group().replace(" ", "")
        # 最近这三个月: 这 points at the recent months themselves, told as read
        read = label.replace("这", "")
        if half and match[2] in ("个月", "月"):
            count, unit = 15, "天"
            # told as fifteen days, the recent ones where 这 points at them: 最近这半个月
            read = read.removesuffix(f"半{match[2]}") + "15天" if read != label else "15天"
        else:
            count = (6 if match[2] == "年" else 0) if half else _number(match[1])
            unit = "个月" if half else match[2]
        if read != label:
            label = f"{label}（按{read}计）"
        window = _recent(count, unit, label, today) if count else None
        if window:
            found.append(_Found(*match.span(), window))
    for match in _BARE_RECENT_RE.finditer(text):
        label = f"{match.group()}（未写明天数，按近30天）"
        found.append(_Found(*match.span(), _recent(30, "天", label, today)))
    for match in _FEW_RECENT_DAYS_RE.finditer(text):
        # 最近几天: the last week up to yesterday, whose rows are all in, as the label says
        yesterday = today - timedelta(days=1)
        first = yesterday - timedelta(days=FEW_RECENT_DAYS - 1)
        label = f"{match.group()}（未写明天数，按截至昨天的最近{FEW_RECENT_DAYS}天计）"
        window = _Window(first, yesterday, label, "span", "relative_expression", "relative")
        found.append(_Found(*match.span(), window))
    for match in _THESE_DAYS_RE.finditer(text):
        count = _number(match[1])
        if _SPAN_BEFORE_RE.search(text, max(0, match.start() - 12), match.start()):
            continue
        if count and count >= 3:
            label = match.group().replace(" ", "")
            window = _recent(count, "天", f"{label}（按近{count}天计）", today)
            if window:
                found.append(_Found(*match.span(), window, said_again=True))
    for match in _PREVIOUS_MONTHS_RE.finditer(text):
        count = _number(match[1])
        if count:
            first = _add_months(today.replace(day=1), -count)
            last = today.replace(day=1) - timedelta(days=1)
            window = _Window(
                first, last, f"前{count}个月", "span", "relative_expression", "relative"
            )
            found.append(_Found(*match.span(), window))
    found += _week_before_words(text, today)
    for match in _BEFORE_MONTH_RE.finditer(text):
        word = match.group().removesuffix("份")
        found.append(
            _Found(*match.span(), _fixed("上月", today), month_before=True, month_word=word)
        )
    for match in _ENGLISH_RECENT_RE.finditer(text):
        count, unit = int(match[1] or 1), _ENGLISH_UNITS[match[2].lower()]
        window = _recent(count, unit, f"近{count}{unit}", today) if count else None
        if window:
            found.append(_Found(*match.span(), window))
    for match in _ENGLISH_SHORT_RECENT_RE.finditer(text):
        count, unit = int(match[1]), _ENGLISH_UNITS[_ENGLISH_SHORT_UNITS[match[2].lower()]]
        window = _recent(count, unit, f"近{count}{unit}", today) if count else None
        if window:
            found.append(_Found(*match.span(), window))
    period_before = False
    for match in _FIXED_RE.finditer(text):
        start = match.start()
        if start >= 2 and text[start - 1] == "上":
            verb = text[start - 2]
            # 算上上周: the verb that counts the period in is read with it; 这周赶上上周了吗
            # compares the period before with it, and 赶上 alone is left unread, to be asked
            other_verb = start >= 3 and verb == "加" and text[start - 3] in _NOT_ADDING
            if (verb in _COUNTING_IN and not other_verb) or (verb == "赶" and period_before):
                start -= 2
        period_before = True
        found.append(_Found(start, match.end(), _fixed(_fixed_word(match.group()), today)))
    for match in _PERIOD_OPENING_RE.finditer(text):
        # 年初至今, 季初以来: the days of this year or quarter up to the day the run goes to
        # and 月初开始算, where the words of counting from it are read with it
        counted = _COUNTED_FROM_RE.match(text, match.end())
        if (
            counted
            or _SINCE_RE.match(text, match.end())
            or _RANGE_SEPARATOR_RE.match(text, match.end())
        ):
            word = "今年" if match["year"] else "本月" if match["month"] else "本季度"
            window = _fixed(word, today)
            if counted:
                label = f"{word}初起至今"
                window = _Window(
                    window.start, window.end, label, "span", window.source, window.year_source
                )
            end = counted.end() if counted else match.end()
            found.append(_Found(match.start(), end, window))
    for match in _CURRENT_RE.finditer(text):
        # now and current stock are 当前: the latest day with a snapshot
        word = "当前" if match.group().isascii() else match.group()
        found.append(_Found(*match.span(), _latest_snapshot(word, today)))
    for match in _SAME_DAY_RE.finditer(text):
        # Its window stands in until the day it moves is known.
        placeholder = _fixed("今天", today)
        found.append(_Found(*match.span(), placeholder, True, _SAME_DAY_SHIFTS[match[1]]))
    for match in _YEARS_AGO_RE.finditer(text):
        count = _number(match[1])
        if count:
            year = today.year - count
            label = match.group().replace(" ", "")
            window = _Window(
                date(year, 1, 1),
                date(year, 12, 31),
                label,
                "year",
                "relative_expression",
                "relative",
            )
            found.append(_Found(*match.span(), window))
    return found
