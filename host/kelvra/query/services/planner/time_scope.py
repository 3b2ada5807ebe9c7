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


# The source and label of the default window that stands in for a time the question names but
# this parser cannot read whole: the user is asked, never answered for another period.
UNREAD_SOURCE = "unread_time_expression"
UNREAD_WINDOW_ZH = "近30天（默认；原文的时间表述未能完整识别，须向用户确认时间范围）"

_DIGITS = {"零": 0, "〇": 0, "一": 1, "二": 2, "两": 2, "三": 3, "四": 4, "五": 5}
_DIGITS |= {"六": 6, "七": 7, "八": 8, "九": 9}
_NUMBER = r"(\d{1,3}|[零〇一二两三四五六七八九十]{1,3})"
_DAY_NUMBER = r"(\d{1,2}|[一二三四五六七八九十]{1,3})"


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
    kind: (
        str  # day, week, month, quarter, half, year or span: how a month-on-month comparison steps
    )
    source: str
    year_source: str
    festival: str | None = None  # 黑五, whose date moves from year to year


@dataclass(frozen=True)
class _Found:
    """A time expression of the question: where it stands and the window it reads."""

    start: int
    end: int
    window: _Window
    same_period: bool = False  # 去年同期, 上月同期: the period the question compares with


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


# Years named relative to this one, and how many years they lie before or after it.
_YEAR_WORDS = {"今年": 0, "本年": 0, "去年": -1, "上年": -1, "上一年": -1}
_YEAR_WORDS |= {"前年": -2, "上上年": -2, "大前年": -3}
_YEAR_WORD = "|".join(sorted(_YEAR_WORDS, key=len, reverse=True))  # 上上年 before 上年
# A year written before a month, quarter, half-year, day or festival: digits, or a relative word.
_YEAR_PREFIX = r"(?:(?:(\d{4})\s*年(?:度)?|(" + _YEAR_WORD + r"))\s*(?:的\s*)?)?"

# A day is never followed by 月: 「2024年1-3月」 is a range of months, not the 3rd of January.
_DATE = r"(?:(\d{4})\s*[-/.年]\s*)?(\d{1,2})\s*[-/.月]\s*(\d{1,2})(?!\s*月)\s*[日号]?"
_RANGE_SEPARATOR = r"\s*(?:到|至|~|～|—|-)\s*"
_RANGE_RE = re.compile(_DATE + _RANGE_SEPARATOR + _DATE)
_SINGLE_DATE_RE = re.compile(
    r"(\d{4})\s*[-/.年]\s*(\d{1,2})\s*[-/.月]\s*(\d{1,2})(?!\s*月)\s*[日号]?"
)
_MONTH_NUMBER = r"(1[0-2]|0?[1-9]|十[一二]?|[一二三四五六七八九])"
# 11月11日, 去年12月25号, 十二月二十五日: a day of a month whose year may be left out.
_MONTH_DAY_RE = re.compile(_YEAR_PREFIX + _MONTH_NUMBER + r"\s*月\s*" + _DAY_NUMBER + r"\s*[日号]")
_MONTH_RANGE_RE = re.compile(
    r"(?:(\d{4})\s*年\s*)?(1[0-2]|0?[1-9])\s*(?:月份?)?"
    + _RANGE_SEPARATOR
    + r"(?:(\d{4})\s*年\s*)?(1[0-2]|0?[1-9])\s*月份?"
)
_QUARTER_RE = re.compile(
    r"(?:(?:(\d{4})\s*(?:年|-)?|(" + _YEAR_WORD + r"))\s*(?:的\s*)?)?"
    r"(?:第\s*([一二三四1-4])\s*(?:个)?季度|q([1-4]))",
    re.I,
)
_HALF_RE = re.compile(_YEAR_PREFIX + r"([上下])半年(?:度)?")
_MONTH_RE = re.compile(_YEAR_PREFIX + _MONTH_NUMBER + r"\s*月份?")
_YEAR_RE = re.compile(r"(\d{4})\s*年(?:度)?(?!\s*(?:\d|第|[一二三四五六七八九十]|[上下]半年))")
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
_RANK_RE = re.compile(r"(?:前|后|倒数)\s*" + _NUMBER + r"\s*(?:名|行|条|位|项|款|种)")
# The same days of another period: 去年同期, 前年同月, 上月同期. Without a period before it, the
# same days of last year: 和同期比.
_SAME_PERIOD = r"同(?:期|月份?|季度?)"
_SAME_PERIOD_RE = re.compile(_SAME_PERIOD)
_SAME_PERIOD_AFTER_RE = re.compile(r"\s*(?:的\s*)?" + _SAME_PERIOD)
# A year this parser does not read, right before a same-period word: 前两年同期.
_UNREAD_YEAR_BEFORE_RE = re.compile(r"年\s*(?:的\s*)?$")
# 两年前同期: a count of years back, read only before the same days it names.
_YEARS_AGO_RE = re.compile(
    r"(?<!\d)" + _NUMBER + r"\s*年前(?=" + _SAME_PERIOD_AFTER_RE.pattern + ")"
)

# Festivals that name one day of the year.
_FESTIVAL_RE = re.compile(_YEAR_PREFIX + r"(双十一|双11|双十二|双12|黑五|黑色星期五|网一)")


def _festival(name: str, year: int) -> date:
    if name in ("双十一", "双11"):
        return date(year, 11, 11)
    if name in ("双十二", "双12"):
        return date(year, 12, 12)
    # Black Friday follows the fourth Thursday of November; Cyber Monday comes three days later.
    first = date(year, 11, 1)
    thursday = first + timedelta(days=(3 - first.weekday()) % 7 + 21)
    return thursday + timedelta(days=1 if name in ("黑五", "黑色星期五") else 4)


# The week and month before last come first, so that 上上周 is not read as 上周.
_FIXED_WORDS = (
    "上上周",
    "上上个星期",
    "上上星期",
    "上上个月",
    "上上月",
    "上上个季度",
    "上上季度",
    "大前天",
    "今天",
    "今日",
    "昨天",
    "昨日",
    "前天",
    "本周",
    "这周",
    "这一周",
    "本星期",
    "这个星期",
    "这星期",
    "上一周",
    "上周",
    "上个星期",
    "上星期",
    "本月",
    "这个月",
    "当月",
    "上一个月",
    "上个月",
    "上月",
    "本季度",
    "这个季度",
    "这季度",
    "上一季度",
    "上个季度",
    "上季度",
    *_YEAR_WORDS,
)
_FIXED_RE = re.compile("|".join(_FIXED_WORDS))
_DAY_WORDS = {"今天": 0, "今日": 0, "昨天": 1, "昨日": 1, "前天": 2, "大前天": 3}
_WEEK_WORDS = {"本周": 0, "这周": 0, "这一周": 0, "本星期": 0, "这个星期": 0, "这星期": 0}
_WEEK_WORDS |= {"上一周": 1, "上周": 1, "上个星期": 1, "上星期": 1}
_WEEK_WORDS |= {"上上周": 2, "上上个星期": 2, "上上星期": 2}
_MONTH_WORDS = {"本月": 0, "这个月": 0, "当月": 0, "上一个月": 1, "上个月": 1, "上月": 1}
_MONTH_WORDS |= {"上上个月": 2, "上上月": 2}
_QUARTER_WORDS = {"本季度": 0, "这个季度": 0, "这季度": 0, "上一季度": 1, "上个季度": 1}
_QUARTER_WORDS |= {"上季度": 1, "上上个季度": 2, "上上季度": 2}

# What narrows a week or a month right after it: 上周五, 本周一到周三, 上周末; 上个月1号到15号.
# A count after a week word is no day of it: 上周一共, 本周三个, 本周日均.
_WEEKDAY = r"(?:周|星期|礼拜)?\s*([一二三四五六日天])(?![共个款名条次均位项件单台])"
_WEEKDAYS_AFTER_RE = re.compile(
    r"\s*(?:的\s*)?(?:" + _WEEKDAY + r"(?:" + _RANGE_SEPARATOR + _WEEKDAY + r")?|(末))"
)
_WEEKDAY_INDEX = {"一": 0, "二": 1, "三": 2, "四": 3, "五": 4, "六": 5, "日": 6, "天": 6}
_DAYS_AFTER_RE = re.compile(
    r"\s*(?:的\s*)?(?:"
    + _DAY_NUMBER
    + r"\s*[日号](?:"
    + _RANGE_SEPARATOR
    + _DAY_NUMBER
    + r"\s*[日号]?)?|"
    + _DAY_NUMBER
    + _RANGE_SEPARATOR
    + _DAY_NUMBER
    + r"\s*[日号])"
)
# The last day of a range that starts on a written day: 11月1号到15号.
_DAY_END_RE = re.compile(_RANGE_SEPARATOR + _DAY_NUMBER + r"\s*[日号]")
# Up to today: 11月以来, 3月1日至今, 从今年1月到现在.
_SINCE_RE = re.compile(r"\s*(?:以来|至今|迄今|到现在|到今天|到目前为止|到目前|截至目前|截止目前)")

# Time words that a window must have read; one left over means the question was read in part.
_TIME_TOKEN_RE = re.compile(
    r"\d{1,2}\s*[日号](?![本仓店线楼库])|[一二三四五六七八九十]{1,3}\s*号"
    r"|(?:周|星期|礼拜)(?:[一二三四五六日天](?![共个款名条次均位项件单台])|末)|[上下]半年|以来|至今|迄今|到现在|同期"
    r"|双十一|双11|双十二|双12|黑五|黑色星期五"
    # the parts of a period that no window reads: 上月上旬, 本月月底, 今年年初, 上月前10天
    r"|[上中下]旬|月初|月底|月末|年初|年底|年末|季初|季末|最后一天"
    r"|(?:前|头|后|最后)\s*(?:\d+|[一二两三四五六七八九十]+)\s*(?:天|日(?!均)|周(?!转)|个?星期|个?礼拜|个月)"
    # a week or a day counted inside a period, and days of a kind: 上月第二周, 上月工作日
    r"|第\s*(?:\d+|[一二两三四五六七八九十]+)\s*(?:个)?(?:周(?!转)|星期|礼拜|天|日(?!均))"
    r"|工作日|节假日|假日|周中"
)
# Words that join two windows into one period, and words that compare one period with another.
_JOIN_RE = re.compile(r"\s*(?:的\s*)?(?:和|与|及|以及|跟|、|,|，)\s*")
# 占比, 比例 and 比率 are figures, not comparisons.
# 较高, 比如 and 比利时 compare nothing either.
_COMPARE_RE = re.compile(
    r"对比|相比|比较|比起|环比|同比|vs|较(?![高低好差多少大小快慢])|(?<!占)比(?![例率重如利])", re.I
)


_FULL_WIDTH_DIGITS = str.maketrans("０１２３４５６７８９", "0123456789")


def _masked(query: str) -> str:
    """The question with negated passages, codes and ranks blanked out and full-width digits
    made ASCII, offsets unchanged."""
    characters = list(query.translate(_FULL_WIDTH_DIGITS))
    spans = negated_spans(query)
    spans += [match.span() for match in _CODE_RE.finditer(query)]
    spans += [match.span() for match in _RANK_RE.finditer(query)]
    for start, end in spans:
        characters[start:end] = " " * (end - start)
    return "".join(characters)


def _fixed(word: str, today: date) -> _Window:
    relative = "relative_expression"
    if word in _DAY_WORDS:
        day = today - timedelta(days=_DAY_WORDS[word])
        return _Window(day, day, word, "day", relative, "relative")
    if word in _WEEK_WORDS:
        monday = today - timedelta(days=today.weekday() + 7 * _WEEK_WORDS[word])
        end = today if _WEEK_WORDS[word] == 0 else monday + timedelta(days=6)
        return _Window(monday, end, word, "week", relative, "relative")
    if word in _MONTH_WORDS:
        first = _add_months(today.replace(day=1), -_MONTH_WORDS[word])
        end = today if _MONTH_WORDS[word] == 0 else _month_end(first.year, first.month)
        return _Window(first, end, word, "month", relative, "relative")
    if word in _QUARTER_WORDS:
        index = (today.year * 4 + (today.month - 1) // 3) - _QUARTER_WORDS[word]
        year, quarter = index // 4, index % 4 + 1
        end = today if _QUARTER_WORDS[word] == 0 else _quarter_end(year, quarter)
        return _Window(_quarter_start(year, quarter), end, word, "quarter", relative, "relative")
    year = today.year + _YEAR_WORDS[word]
    end = today if year == today.year else date(year, 12, 31)
    return _Window(date(year, 1, 1), end, word, "year", relative, "relative")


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


def _prefixed_year(
    digits: str | None, word: str | None, first_day: tuple[int, int], today: date
) -> tuple[int, str]:
    """The year of a period that starts on (month, day): written, named (去年) or the last begun."""
    if digits:
        return int(digits), "explicit"
    if word:
        return today.year + _YEAR_WORDS[word], "relative"
    if first_day > (today.month, today.day):
        return today.year - 1, "previous_year_for_future_month"
    return today.year, "reference_year"


def _up_to_today(start: date, end: date, today: date) -> date:
    """A period still running ends today."""
    return today if start <= today < end else end


def _month_window(year: int, month: int, year_source: str, today: date) -> _Window:
    first = date(year, month, 1)
    end = _up_to_today(first, _month_end(year, month), today)
    return _Window(first, end, f"{year}年{month}月", "month", "absolute_period", year_source)


def _ranges(text: str, today: date) -> list[_Found]:
    found: list[_Found] = []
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
            window = _Window(start, end, label, "span", "absolute_date", year_source)
            found.append(_Found(*match.span(), window))
    for match in _MONTH_RANGE_RE.finditer(text):
        y1, m1, y2, m2 = match[1], int(match[2]), match[3], int(match[4])
        first_year, year_source = _year_of(y1 or y2, m1, today)
        last_year = int(y2) if y2 else first_year + (1 if m2 < m1 else 0)
        if not (y1 or y2) and last_year > first_year:
            # 11月到2月 crosses a new year: the last one that has begun.
            first_year = today.year if m1 <= today.month else today.year - 1
            last_year = first_year + 1
        start = date(first_year, m1, 1)
        end = _up_to_today(start, _month_end(last_year, m2), today)
        if start <= end:
            label = f"{first_year}年{m1}月 至 {last_year}年{m2}月"
            window = _Window(start, end, label, "span", "absolute_period", year_source)
            found.append(_Found(*match.span(), window))
    return found


def _days(text: str, today: date) -> list[_Found]:
    found: list[_Found] = []
    for match in _SINGLE_DATE_RE.finditer(text):
        day = _calendar_date(int(match[1]), int(match[2]), int(match[3]))
        if day:
            window = _Window(day, day, _iso(day), "day", "absolute_date", "explicit")
            found.append(_Found(*match.span(), window))
    for match in _MONTH_DAY_RE.finditer(text):
        month, day_number = _number(match[3]), _number(match[4])
        if not month or not day_number or month > 12:
            continue
        year, year_source = _prefixed_year(match[1], match[2], (month, day_number), today)
        day = _calendar_date(year, month, day_number)
        if day:
            window = _Window(day, day, _iso(day), "day", "absolute_date", year_source)
            found.append(_Found(*match.span(), window))
    for match in _FESTIVAL_RE.finditer(text):
        year, year_source = _prefixed_year(match[1], match[2], (1, 1), today)
        day = _festival(match[3], year)
        if not (match[1] or match[2]) and day > today:
            year, year_source = year - 1, "previous_year_for_future_month"
            day = _festival(match[3], year)
        window = _Window(
            day, day, f"{year}年{match[3]}（{_iso(day)}）", "day", "festival", year_source, match[3]
        )
        found.append(_Found(*match.span(), window))
    return found


def _periods(text: str, today: date) -> list[_Found]:
    found: list[_Found] = []
    for match in _QUARTER_RE.finditer(text):
        quarter = _number(match[3]) if match[3] else int(match[4])
        year, year_source = _prefixed_year(match[1], match[2], (3 * quarter - 2, 1), today)
        start = _quarter_start(year, quarter)
        end = _up_to_today(start, _quarter_end(year, quarter), today)
        label = f"{year}年第{'一二三四'[quarter - 1]}季度"
        window = _Window(start, end, label, "quarter", "absolute_period", year_source)
        found.append(_Found(*match.span(), window))
    for match in _HALF_RE.finditer(text):
        first_month = 1 if match[3] == "上" else 7
        year, year_source = _prefixed_year(match[1], match[2], (first_month, 1), today)
        start = date(year, first_month, 1)
        end = _up_to_today(start, _month_end(year, first_month + 5), today)
        window = _Window(
            start, end, f"{year}年{match[3]}半年", "half", "absolute_period", year_source
        )
        found.append(_Found(*match.span(), window))
    for match in _MONTH_RE.finditer(text):
        month = _number(match[3])
        if not month or month > 12 or text[match.start() - 1 : match.start()] in ("个", "前"):
            continue
        year, year_source = _prefixed_year(match[1], match[2], (month, 1), today)
        found.append(_Found(*match.span(), _month_window(year, month, year_source, today)))
    for match in _YEAR_RE.finditer(text):
        year = int(match[1])
        end = today if year == today.year else date(year, 12, 31)
        window = _Window(date(year, 1, 1), end, f"{year}年", "year", "absolute_period", "explicit")
        found.append(_Found(*match.span(), window))
    return found


def _relative(text: str, today: date) -> list[_Found]:
    found: list[_Found] = []
    for match in _RECENT_RE.finditer(text):
        # 半年 is six months; half of any other unit is no window.
        half = match[1] == "半"
        count = (6 if match[2] == "年" else 0) if half else _number(match[1])
        unit = "个月" if half else match[2]
        window = _recent(count, unit, match.group().replace(" ", ""), today) if count else None
        if window:
            found.append(_Found(*match.span(), window))
    for match in _PREVIOUS_MONTHS_RE.finditer(text):
        count = _number(match[1])
        if count:
            first = _add_months(today.replace(day=1), -count)
            last = today.replace(day=1) - timedelta(days=1)
            window = _Window(
                first, last, f"前{count}个月", "span", "relative_expression", "relative"
            )
            found.append(_Found(*match.span(), window))
    for match in _FIXED_RE.finditer(text):
        found.append(_Found(*match.span(), _fixed(match.group(), today)))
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


def _narrowed(text: str, found: _Found) -> _Found | None:
    """The days named right after a week or a month (上周五, 上月1号到15号), or the window as it is;
    None when those days do not exist in it."""
    window = found.window
    if window.kind == "week":
        match = _WEEKDAYS_AFTER_RE.match(text, found.end)
        if not match:
            return found
        first, last = (
            (5, 6) if match[3] else (_WEEKDAY_INDEX[match[1]], _WEEKDAY_INDEX[match[2] or match[1]])
        )
        label = window.label_zh + match.group().strip()
    elif window.kind == "month":
        match = _DAYS_AFTER_RE.match(text, found.end)
        if not match:
            return found
        numbers = [_number(group) for group in match.groups() if group]
        if any(not number for number in numbers):
            return None
        first, last = numbers[0] - 1, numbers[-1] - 1
        label = window.label_zh + match.group().strip()
    elif window.kind == "day" and window.source == "absolute_date":
        match = _DAY_END_RE.match(text, found.end)
        if not match:
            return found
        last_day = _number(match[1])
        end = _calendar_date(window.start.year, window.start.month, last_day or 0)
        if not end or end < window.start:
            return None
        label = f"{_iso(window.start)} 至 {_iso(end)}"
        span = _Window(window.start, end, label, "span", window.source, window.year_source)
        return _Found(found.start, match.end(), span)
    else:
        return found
    start, end = window.start + timedelta(days=first), window.start + timedelta(days=last)
    period_end = (
        window.start + timedelta(days=6)
        if window.kind == "week"
        else _month_end(window.start.year, window.start.month)
    )
    if first > last or end > period_end:
        return None
    kind = "day" if start == end else "span"
    narrowed = _Window(start, end, label, kind, window.source, window.year_source)
    return _Found(found.start, match.end(), narrowed)


def _since(text: str, found: _Found, today: date) -> _Found:
    """A window followed by 以来 or 至今 runs from its start up to today."""
    match = _SINCE_RE.match(text, found.end)
    if not match or found.window.start > today:
        return found
    window = found.window
    label = window.label_zh + match.group().strip()
    since = _Window(window.start, today, label, "span", window.source, window.year_source)
    return _Found(found.start, match.end(), since)


def _candidates(text: str, today: date) -> list[_Found] | None:
    """Every time expression of the text, in order, none inside another; None when one of them
    names days that do not exist (上月31号 in a month of thirty)."""
    found: list[_Found] = []
    for reader in (_ranges, _days, _periods, _relative):
        found.extend(reader(text, today))
    # The longest reading of a place wins: 11月11日 over 11月, 2025年12月 over 2025年.
    found.sort(key=lambda item: (item.start, -item.end))
    kept: list[_Found] = []
    for item in found:
        if kept and item.start < kept[-1].end:
            continue
        narrowed = _narrowed(text, item)
        if narrowed is None:
            return None
        kept.append(_since(text, narrowed, today))
    return kept


def _read_whole(text: str, found: list[_Found]) -> bool:
    """Whether every time word of the text lies inside an expression that was read."""
    return all(
        any(item.start <= token.start() and token.end() <= item.end for item in found)
        for token in _TIME_TOKEN_RE.finditer(text)
    )


_PERIOD_MONTHS = {"month": 1, "quarter": 3, "half": 6, "year": 12}


def _length(window: _Window) -> int:
    return (window.end - window.start).days + 1


def _running(window: _Window) -> bool:
    """Whether the window is a calendar period cut short at today: 本周 up to Wednesday."""
    months = _PERIOD_MONTHS.get(window.kind)
    if months:
        return window.end < _add_months(window.start, months) - timedelta(days=1)
    return window.kind == "week" and window.end < window.start + timedelta(days=6)


def _as_many_days(window: _Window, start: date) -> date:
    """The last day of the period that opens on `start`, when it runs as far into itself as the
    window does: 12月1日至30日 from 2025年12月1日 ends on 2025年12月30日, and a quarter up to the
    end of its first month from 1月1日 ends on 1月31日."""
    months = _PERIOD_MONTHS.get(window.kind)
    if not months:
        return start + (window.end - window.start)
    moved = (start.year - window.start.year) * 12 + start.month - window.start.month
    end = _add_months(window.end, moved)
    if window.end == _month_end(window.end.year, window.end.month):
        return _month_end(end.year, end.month)
    return end


def _previous_period(window: _Window) -> tuple[date, date]:
    """The calendar period before the window, or the equal span just before it. A period still
    running is compared with as many of its days in the period before: 本周 up to Wednesday with
    Monday to Wednesday of last week."""
    months = _PERIOD_MONTHS.get(window.kind)
    if months:
        first = _add_months(window.start, -months)
    elif window.kind == "week":
        first = window.start - timedelta(days=7)
    else:
        first = window.start - timedelta(days=_length(window))
    if _running(window):
        return first, _as_many_days(window, first)
    return first, window.start - timedelta(days=1)


def _years_moved(window: _Window, years: int) -> tuple[date, date]:
    """The same days `years` years away. Whole months stay whole (February of a leap year keeps
    its 29th); a 29 February alone becomes the 28th. A festival is that year's own: 黑五 a year
    before 2026-11-27 is 2025-11-28."""
    if window.festival:
        day = _festival(window.festival, window.start.year + years)
        return day, day

    def moved(day: date) -> date:
        return _calendar_date(day.year + years, day.month, day.day) or date(
            day.year + years, day.month, 28
        )

    end = window.end
    if window.start.day == 1 and end == _month_end(end.year, end.month):
        return moved(window.start), _month_end(end.year + years, end.month)
    return moved(window.start), moved(end)


@dataclass(frozen=True)
class _Comparison:
    """The period a window is compared with, and how it was chosen (yoy, mom or custom)."""

    type: str
    label_zh: str
    start: date
    end: date

    def as_dict(self) -> dict[str, Any]:
        return {
            "type": self.type,
            "label_zh": self.label_zh,
            "start": _iso(self.start),
            "end": _iso(self.end),
        }


def _year_on_year(window: _Window) -> _Comparison:
    return _Comparison("yoy", "同比（去年同期）", *_years_moved(window, -1))


def _in_year(window: _Window, year: _Window, today: date) -> _Comparison | None:
    """The window's days in the year named (上月和去年比: last November); None when they are the
    window's own days or not over yet."""
    years = year.start.year - window.end.year
    start, end = _years_moved(window, years)
    if years == 0 or end > today:
        return None
    label = year.label_zh if (start, end) == (year.start, year.end) else f"{year.label_zh}同期"
    return _Comparison("yoy" if years == -1 else "custom", label, start, end)


def _with_period(window: _Window, other: _Window) -> _Comparison | None:
    """The other period as named, or as many of its days as a running window has; None when the
    two cannot be compared day for day: a month with a week, a whole week with a running one."""
    if other.kind != window.kind or window.kind in ("day", "span"):
        if _length(other) != _length(window):
            return None
        end = other.end
    elif _running(other):
        return None
    else:
        end = min(other.end, _as_many_days(window, other.start)) if _running(window) else other.end
    label = other.label_zh if end == other.end else f"{other.label_zh}同期"
    return _Comparison("custom", label, other.start, end)


def _compared(window: _Window, other: _Window, today: date) -> _Comparison | None:
    """The comparison of the window with another period the question names; None when there is
    none to make: 上月对比前一个月, a period compared with itself, and 近7天和上周比 on a
    Wednesday, a period that shares days with the window."""
    if other.kind == "year":
        comparison = _in_year(window, other, today)
    else:
        comparison = _with_period(window, other)
    if comparison and comparison.start <= window.end and window.start <= comparison.end:
        return None
    return comparison


_UNREAD = "unread"


def _marked(text: str, item: _Found) -> _Found:
    """The expression through the same-period word right after it (去年同期), marked as such."""
    match = _SAME_PERIOD_AFTER_RE.match(text, item.end)
    return _Found(item.start, match.end(), item.window, True) if match else item


def _resolved(text: str, today: date) -> tuple[_Window, _Comparison | None] | str | None:
    """The window of the question and the period it is compared with; None when the question
    names no time, and _UNREAD when its time cannot be read whole or its comparison cannot be
    made day for day, so that the planner asks rather than answer for another period."""
    found = _candidates(text, today)
    if found is None:
        return _UNREAD
    found = [_marked(text, item) for item in found]
    # A same-period word after no period (和同期比) is read beside the question's window.
    bare = [
        match
        for match in _SAME_PERIOD_RE.finditer(text)
        if not any(item.start <= match.start() < item.end for item in found)
    ]
    if any(_UNREAD_YEAR_BEFORE_RE.search(text, 0, match.start()) for match in bare):
        return _UNREAD
    same_period = [_Found(*match.span(), found[0].window) for match in bare] if found else []
    if not _read_whole(text, found + same_period):
        return _UNREAD
    distinct: list[_Found] = []
    for item in found:
        if all(
            (other.window, other.same_period) != (item.window, item.same_period)
            for other in distinct
        ):
            distinct.append(item)
    windows = [item for item in distinct if not item.same_period]
    compared = [item for item in distinct if item.same_period]
    if not distinct:
        return None
    if compared:
        # 本月和去年同期比, 和前年同期相比本季度: the marked period is the comparison, wherever
        # it stands.
        if len(windows) != 1 or len(compared) != 1:
            return _UNREAD
        window = windows[0].window
        comparison = _compared(window, compared[0].window, today)
        return (window, comparison) if comparison else _UNREAD
    if len(windows) == 1:
        only = windows[0].window
        if ("同比" in text or same_period) and "环比" in text:
            return _UNREAD  # 同比和环比: one window holds one comparison
        if same_period or "同比" in text:
            return only, _year_on_year(only)
        if "环比" in text:
            return only, _Comparison("mom", "环比（上一周期）", *_previous_period(only))
        if _COMPARE_RE.search(text, windows[0].end):
            return _UNREAD  # 和前月比: a comparison whose other period was not read is not dropped
        return only, None
    if len(windows) > 2:
        return _UNREAD
    first, second = windows
    if _COMPARE_RE.search(text, first.end):
        comparison = _compared(first.window, second.window, today)
        return (first.window, comparison) if comparison else _UNREAD
    if _JOIN_RE.fullmatch(text, first.end, second.start):
        # 昨天和前天: one period when the two touch or overlap; 1月和3月 is no single window.
        low, high = sorted((first.window, second.window), key=lambda window: window.start)
        if high.start > low.end + timedelta(days=1):
            return _UNREAD
        label = f"{first.window.label_zh}和{second.window.label_zh}"
        end = max(low.end, high.end)
        return _Window(low.start, end, label, "span", low.source, low.year_source), None
    return _UNREAD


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
    try:
        resolved = _resolved(text, today)
    except (ValueError, OverflowError):  # a year the calendar does not hold: 0000年, 0001年1月同比
        resolved = _UNREAD
    if isinstance(resolved, tuple):
        window, compared = resolved
        comparison = compared.as_dict() if compared else None
        matched, is_default = True, False
    else:
        # No time named, or one that was not read whole: the last 30 days, to be confirmed.
        unread = resolved == _UNREAD
        window = _Window(
            today - timedelta(days=DEFAULT_DAYS - 1),
            today,
            UNREAD_WINDOW_ZH if unread else "近30天（默认）",
            "span",
            UNREAD_SOURCE if unread else "default_window",
            "relative",
        )
        comparison, matched, is_default = None, False, True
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
        "comparison": comparison,
    }
