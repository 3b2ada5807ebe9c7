"""The days of a week named right after a week word: 上周五, 上周 一 的, 本周一到周三, 上周末,
上上周的周末, 上周六日;
一起 after it, which may open the week's Monday (上周一起到昨天)."""

import re

from kelvra.query.services.planner.time_scope.words import _RANGE_SEPARATOR, _WEEKDAY_CHARACTER

# What narrows a week right after it: 上周五, 本周一到周三, 上周末, 上上周的周末.
_WEEKDAY_NAME = r"(?:周|星期|礼拜)"
_WEEKDAY = _WEEKDAY_NAME + r"?\s*+(" + _WEEKDAY_CHARACTER + ")"
# The two days of the weekend said by their names, and their count after them: 六日, 周六周日,
# 六日两天, 周末两天. No joining word: 周六和周日 names two days, each read apart. 天 names Sunday
# only after 周, 星期 or 礼拜: 上周六天 counts six days.
_BOTH_DAYS = r"(?:\s*+(?:这|那)?\s*+(?:两|二|2)\s*+天)?"
_SATURDAY_SUNDAY = (
    _WEEKDAY_NAME
    + r"?\s*+六\s*+(?:"
    + _WEEKDAY_NAME
    + r"\s*+(?=[日天])|(?=日))"
    + _WEEKDAY_CHARACTER
)
# `gap`: the blanks or 的 between the week word and the day; `named`: 周, 星期 or 礼拜 before it.
_WEEKDAYS_AFTER_RE = re.compile(
    r"(?P<gap>\s*+(?:的\s*+)?)(?:(?P<pair>"
    + _SATURDAY_SUNDAY
    + _BOTH_DAYS
    + r")|(?P<named>"
    + _WEEKDAY_NAME
    + r")?\s*+(?P<first>"
    + _WEEKDAY_CHARACTER
    + r")(?:"
    + _RANGE_SEPARATOR
    + _WEEKDAY_NAME
    + r"?\s*+(?P<last>"
    + _WEEKDAY_CHARACTER
    + r"))?|(?P<weekend>(?:末|(?P<weekend_named>周|星期|礼拜)末)"
    + _BOTH_DAYS
    + r"))"
)
# 一起 after a Monday that no 从 opens and no 到 or 以来 closes: 上周一起卖了多少.
_MONDAY_ONWARDS_RE = re.compile(r"起(?!伏)")
_WEEKDAY_INDEX = {"一": 0, "二": 1, "三": 2, "四": 3, "五": 4, "六": 5, "日": 6, "天": 6}
