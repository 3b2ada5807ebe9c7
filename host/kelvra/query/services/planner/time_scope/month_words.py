r"""The patterns of months: a month by its number, a day of one, a run of them, a year and a month
written with a stroke or a dot, a run of two such, and the months picked by a rank.

Every run of blanks in them is possessive, as in the other time words."""

import re

from kelvra.query.services.planner.time_scope.words import (
    _DAY_NUMBER,
    _RANGE_SEPARATOR,
    _YEAR_PREFIX,
)

_MONTH_NUMBER = r"(1[0-2]|0?[1-9]|十[一二]?|[一二三四五六七八九])"
# 11月11日, 去年12月25号, 十二月二十五日: a day of a month whose year may be left out.
_MONTH_DAY_RE = re.compile(
    _YEAR_PREFIX + _MONTH_NUMBER + r"\s*+月\s*+" + _DAY_NUMBER + r"\s*+[日号]"
)
# The month that opens it is no tail of a year: 2026-12月 is one month, not June to December.
_MONTH_RANGE_RE = re.compile(
    r"(?:(\d{4})\s*+年\s*+)?(?<![\d.])(1[0-2]|0?[1-9])\s*+(?:月份?)?"
    + _RANGE_SEPARATOR
    + r"(?:(\d{4})\s*+年\s*+)?(1[0-2]|0?[1-9])\s*+月份?"
)
_MONTH_RE = re.compile(_YEAR_PREFIX + _MONTH_NUMBER + r"\s*+月份?")
# A year and a month written with a hyphen, a stroke or a dot, with no day after it: 2026-11,
# 2026/11, 2026-12月, 2026.12, 2026.12月. A code (SKU-2026-11) or a day (2026-11-15) is no
# month. Without 月 after it, a dot between digits is a number where a bound, a figure or a price
# stands on either side of it: 超过2026.12, 在2026.12以上, 销售额2026.12以上, 单价2026.12,
# 2026.12元, ¥2026.12.
_DOTTED_MONTH = r"((?:19|20)\d\d)[.](1[0-2]|0?[1-9])"
# What stands after a number rather than a month: a unit, a currency, a bound's words.
_AFTER_A_NUMBER = (
    r"[号元块刀件个单台倍箱套双瓶盒余月]|日(?!本)|美元|日元|欧元|美金|人民币|万|千"
    r"|以[上下内]|[及或]以[上下]|上下|左右|多(?!少)|(?i:usd|cny|rmb|jpy|cad|eur|gbp)(?![a-z])"
)
_YEAR_MONTH_RE = re.compile(
    r"(?<![\dA-Za-z_\-/.])"
    r"(?:((?:19|20)\d\d)[-/](1[0-2]|0?[1-9])(?:\s*+月份?(?!\s*+\d)|(?![\dA-Za-z_\-/.:]|\s*+(?:[月号]|日(?!本))))"
    r"|" + _DOTTED_MONTH + r"\s*+月份?(?!\s*+\d)"
    r"|(?<![超过于到足达在为是约额量价格存<>＜＞=≥≤≧≦$¥￥€£])"
    + _DOTTED_MONTH
    + r"(?![\dA-Za-z_\-/.:%％]|\s*+(?:"
    + _AFTER_A_NUMBER
    + r")))"
)
# Two months written with their years and a dot, a stroke or a hyphen, joined into a run of
# months: 2026.10-2026.11, 2026/10至2026/12, 2026-10-2026-11. A day after either
# (2026.10-2026.11.5) makes them no months, and so does a bound's word or a currency before them
# (超过2024.1-2024.3).
_WRITTEN_MONTH = r"((?:19|20)\d\d)[-./](1[0-2]|0?[1-9])"
_WRITTEN_MONTH_RANGE_RE = re.compile(
    r"(?<![\dA-Za-z_\-/.超过于到足达在为是约<>＜＞=≥≤≧≦$¥￥€£])"
    + _WRITTEN_MONTH
    + r"\s*+(?:-|~|～|—|到|至)\s*+"
    + _WRITTEN_MONTH
    + r"(?![\dA-Za-z_\-/.:%％]|\s*+(?:[号]|日(?!本)))\s*+(?:月份?)?"
)
# A count of months after a rank, with no 个 between (最少的两月): so many months. 两 names no
# month; any other number before 月 is the month of its name (最高的3月, 最火的十一月, 最好的二月),
# unless the months are asked for after it (最高的3月是哪几个月, 最高的3月分别是哪3个月).
_MONTHS_ASKED_AFTER = (
    r"(?=[^，。,;；!?！？\n]{0,16}?哪\s*+"
    r"(?:几|些|[两二三四五六七八九十]|1[0-2]?|[2-9])\s*+(?:个\s*+)?月)"
)
_RANKED_MONTHS_RE = re.compile(
    r"(?:最高|最多|最大|最好|最火|最旺|最强|最猛|最低|最少|最小|最差|最弱|最惨|最烂|最拉胯)\s*+的\s*+"
    r"(?P<count>两\s*+月|(?:1[0-2]|[2-9]|十[一二]?|[二三四五六七八九])\s*+月"
    + _MONTHS_ASKED_AFTER
    + r")(?![份\d]|\s*+\d|\s*+[日号]|\s*+[一二三四五六七八九十]{1,3}\s*+[日号])"
)

# A month named among the months of a longer period, whose place among them is asked: 今年各月里
# 11月是不是最高, 在今年各月中11月, 今年的月份里11月, 今年每个月的销量，11月排第一吗. The window
# is the longer period; with no place asked in the clause (今年各月里11月的销量) the month is no
# place among them.
_PLACED_MONTH_RE = re.compile(
    r"(?:各个?月|每个?月|的?月份|这些月)份?\s*+(?:的?\s*+(?:销量|销售额|业绩|销售|营收))?\s*+"
    r"(?P<opens>(?:里面?|中间?|之中|当中)(?:\s*+[，,])?|[，,])\s*+"
    r"(?P<month>(?:1[0-2]|[1-9]|十[一二]?|[一二三四五六七八九])\s*+月份?)"
    r"(?![份\d]|\s*+\d|\s*+[日号]|\s*+[一二三四五六七八九十]{1,3}\s*+[日号])"
    r"(?=[^，。,;；!?！？]{0,16}?(?:最|第一|排第|排名|名次|垫底|倒数))"
)
