r"""The patterns of spans that end today: 近7天, 最近, 最近几天, 前3个月, and in English last 7 days
and L30D.

Every run of blanks in them is possessive, as in the other time words."""

import re

from kelvra.query.services.planner.time_scope.words import _ENGLISH_WORD, _NUMBER

# 过去的一周 is the last week as 过去一周 is, and 最近这三个月 the last three months as 最近三个月
# is; 最近的一天 names no span.
_RECENT_RE = re.compile(
    r"(?:最近|近|过去(?:\s*+的)?)\s*+(?:这\s*+)?(" + _NUMBER[1:-1] + r"|半)\s*+"
    r"(天|日|个?周|个?星期|个?礼拜|个月|月|个季度|季度|年)"
)
# Recent days with no count of them: 最近, 近期, 最近这段时间. Read as the last 30 days, as the
# label says. A count, a unit or a kind of day after it (最近3天, 最近几天, 最近一周, 最近7到14天)
# is another reader's, and 最近一次 or 最近的一天 names no span.
_COUNT_WORD = "[零〇一二两三四五六七八九十几半]{1,4}"
_BARE_RECENT_RE = re.compile(
    r"(?:最近一段时间|最近这段时间|近一段时间|最近这阵子|这段时间|近期|近来"
    r"|最近(?!\s*+[0-9０-９]|\s*+(?:"
    + _COUNT_WORD
    + r"\s*+(?:(?:到|至|[-~])\s*+"
    + _COUNT_WORD
    + r"\s*+)?)?(?:个|天|日|号|周|月|年|季|星期|礼拜|次|回|笔|单|段|阵|些|期|来)"
    r"|\s*+的\s*+[0-9一二两三四五六七八九十几]|\s*+[这那]))"
)
# A few recent days, uncounted: 最近几天, 近几日, 过去的几天. 前几天 and 这几天 are no such run.
_FEW_RECENT_DAYS_RE = re.compile(r"(?:最近|近|过去)\s*+(?:的\s*+)?几\s*+(?:天|日(?!均))")
# These few days, counted: 这三天, 这7天 are the recent days as 近3天 are. After a period, a day or
# a feast they say its days again (本周这三天, 12月1日到3日这3天, 国庆这7天, 黑五到网一这4天), and
# 这两天 is a few days, uncounted.
_THESE_DAYS_RE = re.compile(
    r"(?<![周月年天日号期末初底旬节庆假促一二三四五六七八九十0-9])这\s*+("
    + _NUMBER[1:-1]
    + r")\s*+(?:天|日(?!均))(?!\s*+[前后])"
)
# Before those days, a span that they may say again: 黑五到网一这4天.
_SPAN_BEFORE_RE = re.compile(r"到|至|~|-|—")
_PREVIOUS_MONTHS_RE = re.compile(r"前\s*+" + _NUMBER + r"\s*+个月")
_ENGLISH_UNITS = {"day": "天", "week": "周", "month": "个月", "year": "年"}
# The units shortened in chat: past 3 mo, last 2 wks.
_ENGLISH_UNITS |= {"wk": "周", "mo": "个月"}
# last 7 days, past 2 weeks, last 3 months; past week and past month are one of them; sales over
# 30 days and over the last 30 days are sales of the last 30 days
_ENGLISH_RECENT_RE = re.compile(
    _ENGLISH_WORD.format(
        r"(?:(?:(?:over\s++the\s++)?(?:last|past)|over)\s++(\d{1,3})\s++"
        r"|past\s++(?=(?:day|week|month|year)(?![A-Za-z])))"
        r"(day|week|month|year|wk|mo)s?"
    ),
    re.I,
)
# L7D, l30d, L4W, L3M: the last days, weeks or months, as a report's column names them.
_ENGLISH_SHORT_RECENT_RE = re.compile(r"(?<![A-Za-z0-9])[Ll]([0-9]{1,3})([DdWwMm])(?![A-Za-z0-9])")
_ENGLISH_SHORT_UNITS = {"d": "day", "w": "week", "m": "month"}
