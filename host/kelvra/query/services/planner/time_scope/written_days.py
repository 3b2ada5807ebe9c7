"""Days written in figures as staff write them: a month and a day with a stroke or a dot, alone
(12/1那天, 12.1的销量, stock on 11/15) or around a run (12/1至今, 截至12.20), and a day named
without its month where the run it opens tells which month (20号以来, 一号到昨天) or the day of a
month before it does (12月29号和22号比)."""

import re
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.dates import _calendar_date, _iso
from kelvra.query.services.planner.time_scope.month_words import _MONTH_NUMBER
from kelvra.query.services.planner.time_scope.run_bounds import (
    _SINCE_WORDS,
    _UP_TO_WORDS,
)
from kelvra.query.services.planner.time_scope.windows import _fixed, _Found, _prefixed_year, _Window
from kelvra.query.services.planner.time_scope.words import (
    _DAY_NUMBER,
    _DAY_WORDS,
    _MONTH_WORDS,
    _WEEK_WORDS,
    _YEAR_PREFIX,
    _number,
)

# A day named without its month, read only where it runs up to today or to a day just before it:
# 20号以来, 15号之后, 一号到昨天 (the group `until`). Of which month 1号到15号 is, or 10号之前, is
# the user's to say.
_BARE_DAY_RE = re.compile(
    r"(?<![\d月./\-])(?:\d{1,2}\s*+[日号]|[一二三四五六七八九十]{1,3}\s*+号)"
    r"(?=\s*+(?:(?:开始|起)\s*+)?(?:以来|至今|迄今|到现在|到今天|之后|以后"
    r"|(?:到|至)\s*+(?P<until>昨天|昨日|昨儿|前天)))"
)
# A day written as month and day with a stroke, a dot or a dash, which is read only where it
# opens a run up to today or closes one from a start left unsaid: 12/1至今, 12.1以来, 截至12/20.
# Elsewhere such figures may be a size, a price or a version.
_SHORT_DATE_RE = re.compile(
    r"(?P<up_to>(?:" + _UP_TO_WORDS + r"|^\s*+到)\s*+)?"
    r"(?<![\d./\-年])(1[0-2]|0?[1-9])\s*+(?:[-/.]|月(?=\s*+\d{1,2}(?![\d日号])))"
    r"\s*+(3[01]|[12]\d|0?[1-9])(?![\d./\-]|\s*+[万千百%元件个倍])\s*+[日号]?"
    r"(?P<since>(?=" + _SINCE_WORDS + r"))?"
)
# Such a day standing alone, as staff write it (12/1那天, 12.1的销量, stock on 11/15): neither
# a figure's part (价格12.5, 评分4.5, 前1/3, 尺码5.5, 版本1.2, V12.1, 1.5倍, 3/4袖, 12.5以上,
# 1.5周, 2.5天, 第1.5周) nor of a longer number, nor after a figure's word across blanks
# (售价 12.5, 比例 3/2), and after a Latin word only where it leads to a day or names a figure
# (on 11/15, units 11/20, never iPhone 12/13).
_FIGURE_WORD_ENDS = "价格额分率占约满超于过达近前后数码版本号型寸例第"
# 比 ends a figure's word (占比 1/3) but where it compares one day with another: 12/29对比12/22,
# 12.29比12.22, 相比 11/30.
_RATIO_END = r"(?<![对相\d日号\s])比"
# Of the Latin words, only the vs of 11/28vs11/29 may stand right before one.
_LONE_SHORT_DATE_RE = re.compile(
    r"(?<![\d./\-年¥$￥:：])(?:(?<=[vV][sS])|(?<![A-Za-z]))"
    r"(?<![" + _FIGURE_WORD_ENDS + r"])(?<!" + _RATIO_END + r")"
    r"(1[0-2]|0?[1-9])(?:\s*+/\s*+|\.)(3[01]|[12]\d|0?[1-9])"
    r"(?![\d./\-]|(?!vs)[A-Za-z]|\s*+(?:[万千百%元块件个倍寸码星折分岁斤克米升袖杯层瓶包盒箱套条张片台只双]|对(?!比)"
    r"|美元|英寸|以上|以下|以内|左右|之间|个月|小时|年|天(?!猫)|周(?![一二三四五六七日天末])))"
    r"(?:\s*+[日号])?"
)
_LATIN_WORD_BEFORE_RE = re.compile(r"([A-Za-z]+)\s++$")
# A figure's word with blanks before the figures: 售价 12.5, 比例 3/2.
_FIGURE_WORD_BEFORE_RE = re.compile(
    r"(?:[" + _FIGURE_WORD_ENDS + r"¥$￥:：]|" + _RATIO_END + r")\s++$"
)
_LATIN_WORD_REACH = 12
_WORDS_BEFORE_A_DAY = {"on", "since", "from", "to", "until", "till", "by", "for", "at", "of"}
_WORDS_BEFORE_A_DAY |= {"before", "after", "through", "thru", "and", "between"}
_WORDS_BEFORE_A_DAY |= {"sales", "units", "revenue", "stock", "inventory", "sold"}
_WORDS_BEFORE_A_DAY |= {"vs", "versus", "against", "with", "asin", "asins"}

# A word that names an identifier right before eight figures: 订单号 20261215 is an order.
_IDENTIFIER_BEFORE_RE = re.compile(r"(?:单号?|编号|号码|[Ii][Dd]|[Nn][Oo]\.?|#)\s*+[:：]?\s*+$")
_IDENTIFIER_REACH = 12

# What may stand between a day and the join to the day it is compared with: the figure asked of
# it (29号的销量和22号比, 12月29号卖了多少跟22号比).
_FIGURE_BETWEEN = r"[A-Za-z\u4e00-\u9fff]{1,6}?"

# A day named without its month right after a day of a month, across a join or a comparison word:
# 12月29号和22号, 11月1日跟15日比, 12/29和22号. It is a day of that month; a month after it
# (和1月5号) makes it no bare day.
_DAY_BESIDE_RE = re.compile(
    r"(?:" + _YEAR_PREFIX + _MONTH_NUMBER + r"\s*+月\s*+" + _DAY_NUMBER + r"\s*+[日号]"
    r"|(?<![\d./\-])(?P<short_month>1[0-2]|0?[1-9])\s*+[/.]\s*+"
    r"(?P<short_day>3[01]|[12]\d|0?[1-9])(?![\d./\-])\s*+[日号]?"
    r"|(?P<month_word>" + "|".join(sorted(_MONTH_WORDS, key=len, reverse=True)) + r")\s*+"
    r"(?P<month_word_day>\d{1,2}|[一二三四五六七八九十]{1,3})\s*+[日号])"
    r"(?:\s*+的?\s*+(?:" + _FIGURE_BETWEEN + r"))?"
    r"\s*+(?:的\s*+)?(?:和|与|跟|及|、|对比|相比|比|vs|较)\s*+"
    r"(?P<day>\d{1,2}|[一二三四五六七八九十]{1,3})\s*+[日号](?!\s*+月)",
    re.I,
)

# A weekday named without its week right after a day of a named week, across a join or a
# comparison word: 上周三和周四, 本周一的销量跟周二比. It is a day of that week.
_WEEKDAY_NUMBERS = {"一": 0, "二": 1, "三": 2, "四": 3, "五": 4, "六": 5, "日": 6, "天": 6}
_WEEKDAY_BESIDE_RE = re.compile(
    r"(?P<week>" + "|".join(sorted(_WEEK_WORDS, key=len, reverse=True)) + r")\s*+(?:的\s*+)?"
    r"(?:周|星期|礼拜)?\s*+[一二三四五六日天](?![一二三四五六日天末几])"
    r"(?:\s*+的?\s*+(?:" + _FIGURE_BETWEEN + r"))?"
    r"\s*+(?:的\s*+)?(?:和|与|跟|及|、|对比|相比|比|vs|较)\s*+"
    r"(?P<named>(?:周|星期|礼拜)\s*+(?P<day>[一二三四五六日天]))(?![一二三四五六日天末几])",
    re.I,
)

# Two days compared, each written as month and day with a dash (12-29对比12-22, 12-29 vs 12-22),
# or each named without its month (29号和22号比, 29号比22号). A dash alone may be a range or a
# code, and a bare day alone may be any month's; the pair read is two days of one calendar.
_COMPARED_WORD = r"\s*+(?:的\s*+)?(?:和|与|跟|同|对比|相比|比较|比|vs\.?|versus|较)\s*+"
_DASHED_PAIR_RE = re.compile(
    r"(?<![\d./\-A-Za-z" + _FIGURE_WORD_ENDS + r"])"
    r"(1[0-2]|0?[1-9])-(3[01]|[12]\d|0?[1-9])(?![\d./\-])\s*+[日号]?"
    + _COMPARED_WORD
    + r"(1[0-2]|0?[1-9])-(3[01]|[12]\d|0?[1-9])(?![\d./\-]|\s*+[万千百%元块件个倍])\s*+[日号]?",
    re.I,
)
_SHORT_DAY_COMPARED_RE = re.compile(
    _COMPARED_WORD + r"(?:1[0-2]|0?[1-9])\s*+[/.]\s*+(?:3[01]|[12]\d|0?[1-9])(?![\d./\-])", re.I
)
_BARE_DAY = r"((\d{1,2}|[一二三四五六七八九十]{1,3})\s*+[日号](?![本仓店线楼库]))"
_BARE_PAIR_RE = re.compile(
    r"(?<![\d./\-月年])(?<!\d\s)"
    + _BARE_DAY
    + r"(?:\s*+的?\s*+(?:"
    + _FIGURE_BETWEEN
    + r"))?"
    + _COMPARED_WORD
    + _BARE_DAY
    + r"(?!\s*+月)",
    re.I,
)

# The month a day named without one is read in, by how many months it lies before this one.
_MONTHS_BACK = ("本月", "上月", "上上月")


def _leads_to_a_day(text: str, start: int) -> bool:
    """Whether what stands before `start` lets a day written alone begin there: anything but a
    figure's word across blanks (售价 12.5) or a Latin word other than those that lead to a day
    (on 11/15, but iPhone 12/13)."""
    reach = max(0, start - _LATIN_WORD_REACH)
    if _FIGURE_WORD_BEFORE_RE.search(text, reach, start):
        return False
    word = _LATIN_WORD_BEFORE_RE.search(text, reach, start)
    return word is None or word[1].lower() in _WORDS_BEFORE_A_DAY


def _names_an_identifier(text: str, start: int) -> bool:
    """Whether the figures at `start` follow a word that names them an identifier (订单号)."""
    return bool(_IDENTIFIER_BEFORE_RE.search(text, max(0, start - _IDENTIFIER_REACH), start))


def _short_dates(text: str, today: date) -> list[_Found]:
    """Every month and day written with a stroke or a dot: the last such day up to today."""
    short = [
        (match.start(2), match.end(), match[2], match[3])
        for match in _SHORT_DATE_RE.finditer(text)  # 12/1至今, 截至12.20
        if match["up_to"] is not None or match["since"] is not None
    ]
    short += [  # 12/1那天, 12.1的销量; sku 12/29 vs 12/22, a day compared with a day
        (*match.span(), match[1], match[2])
        for match in _LONE_SHORT_DATE_RE.finditer(text)
        if _leads_to_a_day(text, match.start()) or _SHORT_DAY_COMPARED_RE.match(text, match.end())
    ]
    found: list[_Found] = []
    for start, end, month_text, day_text in short:
        month, day_number = int(month_text), int(day_text)
        year, year_source = _prefixed_year(None, None, (month, day_number), today)
        day = _calendar_date(year, month, day_number)
        if day:
            window = _Window(day, day, _iso(day), "day", "absolute_date", year_source)
            found.append(_Found(start, end, window))
    return found


def _bare_days(text: str, today: date) -> list[_Found]:
    """The month of every day named without one, standing before it: the month of the day the
    run goes up to (today, or yesterday in 一号到昨天), or the one before when the day has not
    come yet in that month."""
    found: list[_Found] = []
    for match in _BARE_DAY_RE.finditer(text):
        number = _number(re.sub(r"\s*[日号]$", "", match.group()))
        last = today - timedelta(days=_DAY_WORDS[match["until"]] if match["until"] else 0)
        back = (today.year - last.year) * 12 + today.month - last.month
        back += 0 if number and number <= last.day else 1
        found.append(_Found(match.start(), match.start(), _fixed(_MONTHS_BACK[back], today)))
    return found


def _days_beside(text: str, today: date) -> list[_Found]:
    """The day named without its month after a day of a month, in that month and its year."""
    found: list[_Found] = []
    for match in _DAY_BESIDE_RE.finditer(text):
        if match["short_month"] and not (
            _LONE_SHORT_DATE_RE.match(text, match.start()) and _leads_to_a_day(text, match.start())
        ):
            continue  # 价格12.5和3号: the figures before are no day, nor the day after them
        if match["month_word"]:  # 上个月29号和22号比: a day of last month
            named = _fixed(match["month_word"], today).start
            year, month, year_source = named.year, named.month, "relative"
            first = _number(match["month_word_day"])
        else:
            month = _number(match[3] or match["short_month"])
            first = _number(match[4] or match["short_day"])
            year, year_source = 0, ""
        second = _number(match["day"])
        if not month or not first or not second or month > 12:
            continue
        if not match["month_word"]:
            year, year_source = _prefixed_year(match[1], match[2], (month, first), today)
        day = _calendar_date(year, month, second)
        if day:
            window = _Window(day, day, _iso(day), "day", "absolute_date", year_source)
            found.append(_Found(match.start("day"), match.end(), window))
    return found


def _weekdays_beside(text: str, today: date) -> list[_Found]:
    """The weekday named without its week after a day of a named week, in that week; the label
    says which week it was read in."""
    found: list[_Found] = []
    for match in _WEEKDAY_BESIDE_RE.finditer(text):
        monday = _fixed(match["week"], today).start
        day = monday + timedelta(days=_WEEKDAY_NUMBERS[match["day"]])
        label = f"{_iso(day)}（原文只写了{match['named']}，按{match['week']}读取）"
        window = _Window(day, day, label, "day", "relative_expression", "relative")
        found.append(_Found(match.start("named"), match.end("named"), window))
    return found


def _dashed_pairs(text: str, today: date) -> list[_Found]:
    """Two days written with a dash and compared: the last of each up to today."""
    found: list[_Found] = []
    for match in _DASHED_PAIR_RE.finditer(text):
        if not _leads_to_a_day(text, match.start()):
            continue  # 尺码12-29和12-22
        days = []
        for at, (month, number) in ((1, match.group(1, 2)), (3, match.group(3, 4))):
            year, year_source = _prefixed_year(None, None, (int(month), int(number)), today)
            day = _calendar_date(year, int(month), int(number))
            if day is None:
                break
            window = _Window(day, day, _iso(day), "day", "absolute_date", year_source)
            days.append(_Found(match.start(at), match.end(at + 1), window))
        if len(days) == 2:
            found += days
    return found


def _bare_pairs(text: str, today: date) -> list[_Found]:
    """Two days named without their month and compared, in the last month in which both have
    come: on 30 December 29号和22号 are 29 and 22 December. The label says so."""
    found: list[_Found] = []
    for match in _BARE_PAIR_RE.finditer(text):
        numbers = (_number(match[2]), _number(match[4]))
        if not all(numbers):
            continue
        first = today.replace(day=1)
        if max(numbers) > today.day:
            first = (first - timedelta(days=1)).replace(day=1)
        month = "本月" if first.month == today.month else "上月"
        days = [_calendar_date(first.year, first.month, number) for number in numbers]
        if None in days:
            continue  # 3号和31号 on 30 December: no month before holds both that has come
        for at, number, day in zip((1, 3), numbers, days, strict=True):
            label = f"{_iso(day)}（原文只写了{number}号，没有写月份，按{month}读取）"
            window = _Window(day, day, label, "day", "absolute_date", "reference_year")
            found.append(_Found(match.start(at), match.end(at), window))
    return found
