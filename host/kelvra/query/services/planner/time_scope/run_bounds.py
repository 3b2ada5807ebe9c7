"""The words that open and close a run of days: 从 and since before its start, the days that narrow
a month after it, 以来 and 截至 up to a day, and the days of a period said again (期间, 这几天)."""

import re

from kelvra.query.services.planner.time_scope.words import (
    _DAY_NUMBER,
    _RANGE_SEPARATOR,
)

# 从 and 自 right before the expression, or since and from, read back over a few characters only.
_FROM_BEFORE_RE = re.compile(r"(?:从|自从|自|(?P<english>(?<![A-Za-z])(?i:since|from)\s))\s*+$")
_FROM_REACH = 8
# The days that narrow a month right after it: 上个月1号到15号, 本月截至20号.
_DAYS_AFTER_RE = re.compile(
    r"\s*+(?:的\s*+)?(?:"
    + _DAY_NUMBER
    + r"\s*+[日号](?:"
    + _RANGE_SEPARATOR
    + _DAY_NUMBER
    # the day that closes it, not the month of a date that does: 15号开始到12月10号
    + r"\s*+[日号]?(?![\d一二三四五六七八九十]|\s*+月))?|"
    + _DAY_NUMBER
    + _RANGE_SEPARATOR
    + _DAY_NUMBER
    + r"\s*+[日号]"
    # the month's days up to one: 本月截至20号, 上个月到25号
    + r"|(?:截至|截止到?|到)\s*+(?P<until_day>\d{1,2}|[一二三四五六七八九十]{1,3})\s*+[日号])"
)
# The last day of a range that starts on a written day: 11月1号到15号.
_DAY_END_RE = re.compile(_RANGE_SEPARATOR + _DAY_NUMBER + r"\s*+[日号]")
# Up to today: 11月以来, 3月1日至今, 从今年1月到现在, 从上月15号开始到现在, Q4 to date, 本月 so far.
_SINCE_WORDS = (
    r"\s*+(?:(?:开始|起)\s*+)?(?:以来|至今|迄今|到现在|到今天|到目前为止|到目前|截至目前|截止目前"
    r"|(?i:to\s++date|so\s++far|till\s++now|until\s++now)(?![A-Za-z]))"
)
_SINCE_RE = re.compile(_SINCE_WORDS)
# Counting from the opening of a period, with nothing after it: 月初开始算, 年初起算, 季初算起.
_COUNTED_FROM_RE = re.compile(r"\s*+(?:(?:开始|起)\s*+(?:算|计算|统计|累计)|算起)")
# The words that close a run up to a day wherever they stand: 截至, 截止(到), and 到 after a verb
# that counts up (卖到12月20日, 累计到昨天): sold up to that day, not on it.
_UP_TO_WORDS = r"截至|截止到?|(?<=[卖计算])到"
# The words that close a run from a start left unsaid up to a day (截至12月20日, 截止到昨天,
# 卖到12月20日, or 到昨天 opening the question), and the word after it (为止).
_UP_TO_BEFORE_RE = re.compile("(?:" + _UP_TO_WORDS + ")$")
_ENGLISH_UP_TO_BEFORE_RE = re.compile(
    r"(?<![A-Za-z])(?:until|till|thru|through|up\s++to|as\s++of)$", re.IGNORECASE
)
_UP_TO_OPENING_RE = re.compile(r"\s*+到\s*+")
_UP_TO_AFTER_RE = re.compile(r"\s*+为止")
# The days of a period said again after it: 黑五到网一期间, 近7天这段时间, 本周这几天. After a
# calendar period that is over, all but 期间 may also be its days that match today's
# (去年这段时间, 上个月这几天): which is the user's to say.
_THESE_DAYS = r"这段时间|这段期间|那段时间|这段日子|这几天|那几天|这些天|那些天"
_DURING_RE = re.compile(r"\s*+(?:的\s*+)?(?:期间|" + _THESE_DAYS + ")")
_THIS_TIME_RE = re.compile(r"\s*+(?:的\s*+)?(?:" + _THESE_DAYS + "|这个时候|这时候|同一时间)")
