"""Days written in figures as staff write them: a month and a day with a stroke or a dot, alone
(12/1那天, 12.1的销量, stock on 11/15) or around a run (12/1至今, 截至12.20), and a day named
without its month where the run it opens tells which month (20号以来, 一号到昨天) or the day of a
month before it does (12月29号和22号比)."""

import re
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.dates import _calendar_date, _iso
from kelvra.query.services.planner.time_scope.windows import _fixed, _Found, _prefixed_year, _Window
from kelvra.query.services.planner.time_scope.words import (
    _DAY_NUMBER,
    _DAY_WORDS,
    _MONTH_NUMBER,
    _SINCE_WORDS,
    _UP_TO_WORDS,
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
_LONE_SHORT_DATE_RE = re.compile(
    r"(?<![\d./\-年A-Za-z¥$￥:：])(?<![" + _FIGURE_WORD_ENDS + r"])(?<!" + _RATIO_END + r")"
    r"(1[0-2]|0?[1-9])(?:\s*+/\s*+|\.)(3[01]|[12]\d|0?[1-9])"
    r"(?![\d./\-A-Za-z]|\s*+(?:[万千百%元块件个倍寸码星折分岁斤克米升袖杯层瓶包盒箱套条张片台只双]|对(?!比)"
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

# A day named without its month right after a day of a month, across a join or a comparison word:
# 12月29号和22号, 11月1日跟15日比, 12/29和22号. It is a day of that month; a month after it
# (和1月5号) makes it no bare day.
_DAY_BESIDE_RE = re.compile(
    r"(?:" + _YEAR_PREFIX + _MONTH_NUMBER + r"\s*+月\s*+" + _DAY_NUMBER + r"\s*+[日号]"
    r"|(?<![\d./\-])(?P<short_month>1[0-2]|0?[1-9])\s*+[/.]\s*+"
    r"(?P<short_day>3[01]|[12]\d|0?[1-9])(?![\d./\-])\s*+[日号]?)"
    r"\s*+(?:的\s*+)?(?:和|与|跟|及|、|对比|相比|比|vs|较)\s*+"
    r"(?P<day>\d{1,2}|[一二三四五六七八九十]{1,3})\s*+[日号](?!\s*+月)",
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
    short += [  # 12/1那天, 12.1的销量
        (*match.span(), match[1], match[2])
        for match in _LONE_SHORT_DATE_RE.finditer(text)
        if _leads_to_a_day(text, match.start())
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
        month = _number(match[3] or match["short_month"])
        first, second = _number(match[4] or match["short_day"]), _number(match["day"])
        if not month or not first or not second or month > 12:
            continue
        year, year_source = _prefixed_year(match[1], match[2], (month, first), today)
        day = _calendar_date(year, month, second)
        if day:
            window = _Window(day, day, _iso(day), "day", "absolute_date", year_source)
            found.append(_Found(match.start("day"), match.end(), window))
    return found
