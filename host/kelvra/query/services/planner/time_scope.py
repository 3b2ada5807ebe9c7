"""The time window of a Chinese data question, in absolute dates of the Asia/Shanghai calendar.

`parse` reads the first time expression of a question into an inclusive window of "YYYY-MM-DD"
texts; a question without one gets the last 30 days, marked `is_default`. `negated_spans` finds
the passages that the question refuses ("不含在途", "排除亚马逊VC"), which the parser skips and the
planner's field matching reads alike.
"""

import calendar
import re
from dataclasses import dataclass
from datetime import UTC, date, datetime, timedelta
from typing import Any
from zoneinfo import ZoneInfo

TIMEZONE = "Asia/Shanghai"
DEFAULT_DAYS = 30

# Words that refuse what follows them: 「不含在途」, 「排除九部」. A bare 不, 非 or 无 negates
# nothing on its own.
NEGATION_WORDS = (
    "不包含",
    "不包括",
    "不等于",
    "不统计",
    "不考虑",
    "排除",
    "剔除",
    "除了",
    "除去",
    "去掉",
    "去除",
    "扣除",
    "扣掉",
    "不含",
    "不要",
    "不算",
    "不计",
    "不加",
    "不看",
    "不按",
    "不是",
    "不为",
    "!=",
    "≠",
    "<>",
)
# Words that refuse what stands before them: 「九部不算」, 「VC除外」, 「美国以外的销量」. Each word
# but the first three refuses what follows it too, and stands after its value only where the
# clause ends with it: 「九部不算」, but 「不算九部」.
TRAILING_NEGATION_WORDS = (
    "除外",
    "以外",
    "之外",
    "不算在内",
    "不计在内",
    "不包括在内",
    "不包含在内",
    "排除在外",
    "剔除在外",
    "排除掉",
    "剔除掉",
    "不计入",
    "不统计",
    "不考虑",
    "不包括",
    "不包含",
    "排除",
    "剔除",
    "去掉",
    "去除",
    "扣除",
    "扣掉",
    "不算",
    "不计",
    "不要",
    "不含",
    "不看",
)
_ALWAYS_TRAILING = TRAILING_NEGATION_WORDS[:3]
_NEGATION_RE = re.compile(  # longest first, so that 不包含 is read whole
    "|".join(
        re.escape(word)
        for word in sorted({*NEGATION_WORDS, *TRAILING_NEGATION_WORDS}, key=len, reverse=True)
    )
)
# 「除九部外」: 除 and 外 around what they refuse.
_EXCEPT_RE = re.compile(r"除(?![了去以外数])[^,.;:!?，。；：！？、\s的]{1,30}?外")
# A negated passage ends at punctuation, a closing bracket, 的, 以外 or 之外.
_SPAN_END_RE = re.compile(r"[,.;:!?，。；：！？、)）\]】」』》\n]|的|以外|之外")
# What may follow a word that stands after its value, up to the end of the clause: 「九部不算了」,
# 「VC不要的销量」, 「九部不算在内吧」.
_CLAUSE_END_RE = re.compile(
    r"(?:了|掉|吧|呢|啊|哈|哦|在内|进去|进来)*\s*(?:[,.;:!?，。；：！？、)）\]】」』》\n]|的|$)"
)
# Words and blanks between a value and the word after it: 「九部就不算」, 「VC的不要」,
# 「日本先不看」, 「九部的话不算」, 「VC 不要」, and the field's name: 「Zeta品牌不算」.
_PARTICLES_RE = re.compile(
    r"(?:\s*(?:的话|[的就先都也全均请]|暂时?|统统|一律|直接"
    r"|(?:这个|这些|那个|那些)?(?:品牌|部门|国家|渠道|店铺|平台|站点)))*\s*$"
)
# What a refused value is made of, read backwards from the word after it. It stops at punctuation,
# 的, 把 and 将, and where Latin letters meet Chinese ones other than across a hyphen
# (「亚马逊VC不要」 refuses VC; 「远川-美国不算」 and 「TikTok-美国不算」 refuse the channel).
_VALUE_CHARACTER_RE = re.compile(r"[\w\-.&·]")


def _is_latin(character: str) -> bool:
    return character.isascii() or "０" <= character <= "ｚ"


def _value_start(text: str, end: int) -> int:
    """Where the refused value that ends at `end` begins."""
    start = end
    while start > 0:
        character = text[start - 1]
        if character in "的把将":
            break
        after = text[start] if start < end else None
        if character == " ":  # only between the words of a Latin value: 「Amazon VC不要」
            inside_value = after is not None and _is_latin(after)
        else:  # Latin meets Chinese only across a hyphen
            inside_value = _VALUE_CHARACTER_RE.match(character) is not None and (
                not after or "-" in (character, after) or _is_latin(character) == _is_latin(after)
            )
        if not inside_value:
            break
        start -= 1
    while start < end and text[start] == " ":
        start += 1
    return start


def _after_time_words(text: str, start: int, end: int) -> int:
    """`start` moved past the time words that open the value: 「上月九部」 refuses 九部."""
    moved = start
    for pattern in (
        _RANGE_RE,
        _SINGLE_DATE_RE,
        _MONTH_RANGE_RE,
        _MONTH_RE,
        _YEAR_RE,
        _QUARTER_RE,
        _RECENT_RE,
        _FIXED_RE,
    ):
        for match in pattern.finditer(text, start, end):
            moved = max(moved, match.end())
    return moved if moved < end else start


def _trailing_span(text: str, match: re.Match) -> tuple[int, int] | None:
    """The value before a word that stands after it, through the word; None when none stands."""
    word = match.group()
    if word not in TRAILING_NEGATION_WORDS:
        return None
    if word not in _ALWAYS_TRAILING and not _CLAUSE_END_RE.match(text, match.end()):
        return None
    particles = _PARTICLES_RE.search(text, max(0, match.start() - 12), match.start())
    end = particles.start()
    start = _value_start(text, end)
    if start == end:
        return None
    return _after_time_words(text, start, end), match.end()


def negated_spans(text: str) -> list[tuple[int, int]]:
    """The (start, end) offsets of every negated passage, in order and without overlap: from a
    negation word to the end of its passage, or from a refused value to the word after it."""
    if not isinstance(text, str):
        raise TypeError("text must be a string")
    found: list[tuple[int, int]] = [match.span() for match in _EXCEPT_RE.finditer(text)]
    covered = 0  # a word inside the passage of an earlier one opens none of its own
    for match in _NEGATION_RE.finditer(text):
        if match.start() < covered:
            continue
        span = _trailing_span(text, match)
        # Not after its value, a word refuses what follows it, as its leading part does:
        # 「排除掉九部」 as 「排除九部」, 「不计入九部」 as 「不计九部」.
        if not span and match.group().startswith(NEGATION_WORDS):
            stop = _SPAN_END_RE.search(text, match.end())
            span = (match.start(), stop.start() if stop else len(text))
        if span:
            found.append(span)
            covered = span[1]
    spans: list[tuple[int, int]] = []
    for start, end in sorted(found):
        if not spans or start >= spans[-1][1]:  # 「除了VC以外」 is one passage
            spans.append((start, end))
    return spans


_DIGITS = {"零": 0, "〇": 0, "一": 1, "二": 2, "两": 2, "三": 3, "四": 4, "五": 5}
_DIGITS |= {"六": 6, "七": 7, "八": 8, "九": 9}
_NUMBER = r"(\d{1,3}|[零〇一二两三四五六七八九十]{1,3})"


def _number(text: str) -> int | None:
    """An Arabic number, or a Chinese one below a hundred (十, 十二, 二十, 三十五)."""
    if text.isdigit():
        return int(text)
    if "十" not in text:
        return _DIGITS.get(text) if len(text) == 1 else None
    tens, _, ones = text.partition("十")
    if len(tens) > 1 or len(ones) > 1 or any(c not in _DIGITS for c in tens + ones):
        return None
    return (_DIGITS[tens] if tens else 1) * 10 + (_DIGITS[ones] if ones else 0)


@dataclass(frozen=True)
class _Window:
    start: date
    end: date
    label_zh: str
    kind: str  # day, week, month, quarter, year or span: how a month-on-month comparison steps
    source: str
    year_source: str


def _month_end(year: int, month: int) -> date:
    return date(year, month, calendar.monthrange(year, month)[1])


def _add_months(day: date, months: int) -> date:
    index = day.year * 12 + day.month - 1 + months
    year, month = divmod(index, 12)
    return date(year, month + 1, min(day.day, calendar.monthrange(year, month + 1)[1]))


def _quarter_start(year: int, quarter: int) -> date:
    return date(year, 3 * quarter - 2, 1)


def _quarter_end(year: int, quarter: int) -> date:
    return _month_end(year, 3 * quarter)


def _iso(day: date) -> str:
    return day.isoformat()


def _calendar_date(year: int, month: int, day: int) -> date | None:
    try:
        return date(year, month, day)
    except ValueError:
        return None


# A day is never followed by 月: 「2024年1-3月」 is a range of months, not the 3rd of January.
_DATE = r"(?:(\d{4})\s*[-/.年]\s*)?(\d{1,2})\s*[-/.月]\s*(\d{1,2})(?!\s*月)\s*[日号]?"
_RANGE_SEPARATOR = r"\s*(?:到|至|~|～|—|-)\s*"
_RANGE_RE = re.compile(_DATE + _RANGE_SEPARATOR + _DATE)
_SINGLE_DATE_RE = re.compile(
    r"(\d{4})\s*[-/.年]\s*(\d{1,2})\s*[-/.月]\s*(\d{1,2})(?!\s*月)\s*[日号]?"
)
_MONTH_RANGE_RE = re.compile(
    r"(?:(\d{4})\s*年\s*)?(1[0-2]|0?[1-9])\s*(?:月份?)?"
    + _RANGE_SEPARATOR
    + r"(?:(\d{4})\s*年\s*)?(1[0-2]|0?[1-9])\s*月份?"
)
_QUARTER_RE = re.compile(
    r"(?:(\d{4})\s*(?:年|-)?\s*)?(?:第\s*([一二三四1-4])\s*季度|q([1-4]))", re.I
)
_MONTH_RE = re.compile(
    r"(?:(\d{4})\s*年\s*)?(1[0-2]|0?[1-9]|十[一二]?|[一二三四五六七八九])\s*月份?"
)
_YEAR_RE = re.compile(r"(\d{4})\s*年(?!\s*(?:\d|第|[一二三四五六七八九十]))")
_RECENT_RE = re.compile(
    r"(?:最近|近|过去)\s*(" + _NUMBER[1:-1] + r"|半)\s*(天|日|周|星期|个月|月|个季度|季度|年)"
)
_PREVIOUS_MONTHS_RE = re.compile(r"前\s*" + _NUMBER + r"\s*个月")
_UNBOUNDED_RE = re.compile(r"不限时间|全部时间|所有时间|全部日期|不限日期")
# Identifiers whose digits are no dates: ASINs, SKUs and other codes with letters in them, but
# not a quarter such as 2024Q3.
_CODE_RE = re.compile(
    r"(?<![A-Za-z0-9_-])(?![0-9]{4}-?[Qq][1-4](?![A-Za-z0-9_-]))"
    r"(?=[A-Za-z0-9_-]*[A-Za-z])(?=[A-Za-z0-9_-]*\d)[A-Za-z0-9_-]{4,}(?![A-Za-z0-9_-])"
)
_RANK_RE = re.compile(r"前\s*" + _NUMBER + r"\s*(?:名|行|条|位|项|款|种)")

# The week and month before last come first, so that 上上周 is not read as 上周.
_FIXED_WORDS = (
    "上上周",
    "上上个月",
    "上上月",
    "今天",
    "昨天",
    "前天",
    "本周",
    "这周",
    "上周",
    "本月",
    "这个月",
    "上个月",
    "上月",
    "本季度",
    "上季度",
    "今年",
    "去年",
)
_FIXED_RE = re.compile("|".join(_FIXED_WORDS))


def _masked(query: str) -> str:
    """The question with negated passages, codes and ranks blanked out, offsets unchanged."""
    characters = list(query)
    spans = negated_spans(query)
    spans += [match.span() for match in _CODE_RE.finditer(query)]
    spans += [match.span() for match in _RANK_RE.finditer(query)]
    for start, end in spans:
        characters[start:end] = " " * (end - start)
    return "".join(characters)


def _fixed(word: str, today: date) -> _Window:
    relative = "relative_expression"
    if word in ("今天", "昨天", "前天"):
        day = today - timedelta(days=("今天", "昨天", "前天").index(word))
        return _Window(day, day, word, "day", relative, "relative")
    if word in ("本周", "这周", "上周", "上上周"):
        monday = today - timedelta(days=today.weekday())
        if word != "本周" and word != "这周":
            weeks = 2 if word == "上上周" else 1
            return _Window(
                monday - timedelta(days=7 * weeks),
                monday - timedelta(days=7 * weeks - 6),
                word,
                "week",
                relative,
                "relative",
            )
        return _Window(monday, today, word, "week", relative, "relative")
    if word in ("本月", "这个月"):
        return _Window(today.replace(day=1), today, word, "month", relative, "relative")
    if word in ("上月", "上个月", "上上月", "上上个月"):
        first = _add_months(today.replace(day=1), -2 if word.startswith("上上") else -1)
        return _Window(
            first, _month_end(first.year, first.month), word, "month", relative, "relative"
        )
    quarter = (today.month - 1) // 3 + 1
    if word == "本季度":
        return _Window(
            _quarter_start(today.year, quarter), today, word, "quarter", relative, "relative"
        )
    if word == "上季度":
        year, quarter = (today.year, quarter - 1) if quarter > 1 else (today.year - 1, 4)
        return _Window(
            _quarter_start(year, quarter),
            _quarter_end(year, quarter),
            word,
            "quarter",
            relative,
            "relative",
        )
    if word == "今年":
        return _Window(date(today.year, 1, 1), today, word, "year", relative, "relative")
    return _Window(
        date(today.year - 1, 1, 1), date(today.year - 1, 12, 31), word, "year", relative, "relative"
    )


def _recent(count: int, unit: str, label: str, today: date) -> _Window | None:
    if count <= 0:
        return None
    if unit in ("天", "日"):
        start = today - timedelta(days=count - 1)
    elif unit in ("周", "星期"):
        start = today - timedelta(days=7 * count - 1)
    else:
        months = count * {"个季度": 3, "季度": 3, "年": 12}.get(unit, 1)
        start = _add_months(today, -months) + timedelta(days=1)
    return _Window(start, today, label, "span", "relative_expression", "relative")


def _year_of(text: str | None, month: int, today: date) -> tuple[int, str]:
    """A written year, else this year; a period that starts later this year means last year's."""
    if text:
        return int(text), "explicit"
    if month > today.month:
        return today.year - 1, "previous_year_for_future_month"
    return today.year, "reference_year"


def _candidates(text: str, today: date) -> list[tuple[int, _Window]]:
    """Every time expression of the text with its offset; the earliest one is the window."""
    found: list[tuple[int, _Window]] = []
    for match in _RANGE_RE.finditer(text):
        y1, m1, d1, y2, m2, d2 = match.groups()
        first_year, year_source = _year_of(y1 or y2, int(m1), today)
        start = _calendar_date(first_year, int(m1), int(d1))
        end = _calendar_date(int(y2) if y2 else first_year, int(m2), int(d2))
        if start and end and end < start and not y2:
            # 12月1日到1月5日 crosses a new year: the written one, else the last that has begun,
            # which ends today at the latest.
            begun = _calendar_date(today.year, int(m1), int(d1))
            year = int(y1) if y1 else today.year if begun and begun <= today else today.year - 1
            start = _calendar_date(year, int(m1), int(d1))
            end = _calendar_date(year + 1, int(m2), int(d2))
            if not y1 and start and end and start <= today < end:
                end = today
        if start and end and start <= end:
            label = f"{_iso(start)} 至 {_iso(end)}"
            found.append(
                (match.start(), _Window(start, end, label, "span", "absolute_date", year_source))
            )
    for match in _MONTH_RANGE_RE.finditer(text):
        y1, m1, y2, m2 = match[1], int(match[2]), match[3], int(match[4])
        first_year, year_source = _year_of(y1 or y2, m1, today)
        last_year = int(y2) if y2 else first_year + (1 if m2 < m1 else 0)
        if not (y1 or y2) and last_year > first_year:
            # 11月到2月 crosses a new year: the last one that has begun.
            first_year = today.year if m1 <= today.month else today.year - 1
            last_year = first_year + 1
        start, end = date(first_year, m1, 1), _month_end(last_year, m2)
        if start <= today < end:
            end = today
        if start <= end:
            label = f"{first_year}年{m1}月 至 {last_year}年{m2}月"
            found.append(
                (match.start(), _Window(start, end, label, "span", "absolute_period", year_source))
            )
    for match in _SINGLE_DATE_RE.finditer(text):
        day = _calendar_date(int(match[1]), int(match[2]), int(match[3]))
        if day:
            found.append(
                (match.start(), _Window(day, day, _iso(day), "day", "absolute_date", "explicit"))
            )
    for match in _QUARTER_RE.finditer(text):
        quarter = _number(match[2]) if match[2] else int(match[3])
        year, year_source = _year_of(match[1], 3 * quarter - 2, today)
        label = f"{year}年第{'一二三四'[quarter - 1]}季度"
        # The current quarter ends today, with or without its year written.
        start, end = _quarter_start(year, quarter), _quarter_end(year, quarter)
        if start <= today < end:
            end = today
        found.append(
            (
                match.start(),
                _Window(
                    start,
                    end,
                    label,
                    "quarter",
                    "absolute_period",
                    year_source,
                ),
            )
        )
    for match in _MONTH_RE.finditer(text):
        month = _number(match[2])
        if not month or month > 12 or text[match.start() - 1 : match.start()] in ("个", "前"):
            continue
        year, year_source = _year_of(match[1], month, today)
        end = _month_end(year, month)
        if (year, month) == (today.year, today.month):
            end = today
        found.append(
            (
                match.start(),
                _Window(
                    date(year, month, 1),
                    end,
                    f"{year}年{month}月",
                    "month",
                    "absolute_period",
                    year_source,
                ),
            )
        )
    for match in _YEAR_RE.finditer(text):
        year = int(match[1])
        end = today if year == today.year else date(year, 12, 31)
        found.append(
            (
                match.start(),
                _Window(date(year, 1, 1), end, f"{year}年", "year", "absolute_period", "explicit"),
            )
        )
    for match in _RECENT_RE.finditer(text):
        # 半年 is six months; half of any other unit is no window.
        half = match[1] == "半"
        count = (6 if match[2] == "年" else 0) if half else _number(match[1])
        unit = "个月" if half else match[2]
        window = _recent(count, unit, match.group().replace(" ", ""), today) if count else None
        if window:
            found.append((match.start(), window))
    for match in _PREVIOUS_MONTHS_RE.finditer(text):
        count = _number(match[1])
        if count:
            first = _add_months(today.replace(day=1), -count)
            last = today.replace(day=1) - timedelta(days=1)
            found.append(
                (
                    match.start(),
                    _Window(
                        first, last, f"前{count}个月", "span", "relative_expression", "relative"
                    ),
                )
            )
    for match in _FIXED_RE.finditer(text):
        found.append((match.start(), _fixed(match.group(), today)))
    return found


def _previous_period(window: _Window) -> tuple[date, date]:
    """The calendar period before the window, or the equal span just before it."""
    if window.kind == "month":
        first = _add_months(window.start, -1)
        return first, _month_end(first.year, first.month)
    if window.kind == "quarter":
        first = _add_months(window.start, -3)
        return first, _month_end(_add_months(first, 2).year, _add_months(first, 2).month)
    if window.kind == "year":
        return date(window.start.year - 1, 1, 1), date(window.start.year - 1, 12, 31)
    if window.kind == "week":
        return window.start - timedelta(days=7), window.start - timedelta(days=1)
    length = (window.end - window.start).days + 1
    return window.start - timedelta(days=length), window.start - timedelta(days=1)


def _year_before(day: date) -> date:
    return _calendar_date(day.year - 1, day.month, day.day) or date(day.year - 1, day.month, 28)


def _comparison(text: str, window: _Window) -> dict[str, Any] | None:
    if "同比" in text:
        start, end = _year_before(window.start), _year_before(window.end)
        return {
            "type": "yoy",
            "label_zh": "同比（去年同期）",
            "start": _iso(start),
            "end": _iso(end),
        }
    if "环比" in text:
        start, end = _previous_period(window)
        return {
            "type": "mom",
            "label_zh": "环比（上一周期）",
            "start": _iso(start),
            "end": _iso(end),
        }
    return None


def _now() -> datetime:
    """The one clock of the time layer: this instant, in UTC."""
    return datetime.now(UTC)


def _today() -> date:
    """The business day: the date in Shanghai now, whatever the machine's own zone."""
    return _now().astimezone(ZoneInfo(TIMEZONE)).date()


def parse(query: str) -> dict[str, Any]:
    """The question's window, counted from today's date in Shanghai."""
    if not isinstance(query, str):
        raise TypeError("query must be a string")
    today = _today()
    text = _masked(query)
    clock = {"timezone": TIMEZONE, "reference_date": _iso(today), "reference_year": today.year}
    if _UNBOUNDED_RE.search(text):
        return {
            "start": None,
            "end": None,
            "label_zh": "全部时间",
            **clock,
            "resolution_source": "explicit_unbounded",
            "year_source": "none",
            "is_default": False,
            "unbounded": True,
            "matched": True,
            "comparison": None,
        }
    found = _candidates(text, today)
    if found:
        window = min(found, key=lambda item: item[0])[1]
        matched, is_default = True, False
    else:
        window = _Window(
            today - timedelta(days=DEFAULT_DAYS - 1),
            today,
            "近30天（默认）",
            "span",
            "default_window",
            "relative",
        )
        matched, is_default = False, True
    return {
        "start": _iso(window.start),
        "end": _iso(window.end),
        "label_zh": window.label_zh,
        **clock,
        "resolution_source": window.source,
        "year_source": window.year_source,
        "is_default": is_default,
        "unbounded": False,
        "matched": matched,
        "comparison": _comparison(text, window),
    }
