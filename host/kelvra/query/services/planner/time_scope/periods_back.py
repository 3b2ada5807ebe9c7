"""Whole periods counted back from the current one (上两周, 上3个月, 上两个礼拜), and the last days
of a month before its end (月底前三天, 上个月底前3天)."""

import re
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.dates import _add_months, _iso, _month_end
from kelvra.query.services.planner.time_scope.windows import _Found, _Window
from kelvra.query.services.planner.time_scope.words import _number

_COUNT = r"(?P<count>[两二三四五六七八九十]{1,3}|[2-9]|1[0-2])"
# 上两周 and 上两个月: the whole weeks or months right before the current one. 上一周 and 上个月
# are the fixed words; 上上, a verb's 上 (算上两周) and 线上 are not this 上, but the 上 after 线上
# or 网上 is (线上上两周).
_BACK_RE = re.compile(
    rf"(?:(?<=[线网]上)|(?<![上算加赶连带线网]))上{_COUNT}(?P<unit>周|个?星期|个?礼拜|个月)(?![末一二三四五六天])"
)
# 上两周日销量: a 日 right after the weeks that may open 日销量 (each day's figure) or close 周日.
_DAY_AFTER_RE = re.compile(r"日(?![期均本])")
# 月底前三天: the month's last days, counted back from its end.
_LAST_DAYS_RE = re.compile(
    r"(?P<month>本月|这个?月|当月|上个?月|上一个月)?(?:月)?(?:底|末)前\s*+"
    r"(?P<count>[一两二三四五六七八九十]{1,3}|[1-9]|1[0-5])\s*+(?:天|日)"
)
_MONTHS_BACK = {"上月": 1, "上个月": 1, "上一个月": 1}


def _weeks_back(count: int, today: date) -> tuple[date, date]:
    monday = today - timedelta(days=today.weekday())
    return monday - timedelta(days=7 * count), monday - timedelta(days=1)


def _months_back(count: int, today: date) -> tuple[date, date]:
    first = today.replace(day=1)
    last = first - timedelta(days=1)
    return _add_months(first, -count), last


def _periods_back(text: str, today: date) -> list[_Found]:
    found = []
    for match in _BACK_RE.finditer(text):
        count = _number(match["count"])
        if not count or count < 2:
            continue
        weeks = match["unit"] != "个月"
        start, end = (_weeks_back if weeks else _months_back)(count, today)
        whole = "个整周" if weeks else "个整月"
        label = f"{match.group()}（本{'周' if weeks else '月'}之前的{match['count']}{whole}）"
        reading = ""
        if weeks and _DAY_AFTER_RE.match(text, match.end()):
            sundays = "、".join(
                _iso(end - timedelta(days=7 * back)) for back in range(count - 1, -1, -1)
            )
            reading = (
                f"原文的「{match.group()}日」按{match.group()}（{_iso(start)} 至 {_iso(end)}）"
                f"每天的数值读取（「日」与后面的字连读）；若指上{match['count']}个周日（{sundays}），请说明"
            )
        window = _Window(
            start, end, label, "span", "relative_expression", "relative", reading_zh=reading
        )
        found.append(_Found(*match.span(), window))
    for match in _LAST_DAYS_RE.finditer(text):
        count = _number(match["count"])
        if not count:
            continue
        back = _MONTHS_BACK.get(match["month"] or "", 0)
        first = _add_months(today.replace(day=1), -back)
        month_end = _month_end(first.year, first.month)
        # 月底前一天 is the day before the month's last: the days counted back from the end stop
        # the day before it. The month's last days themselves are the other reading, told.
        last = month_end - timedelta(days=1)
        start = max(first, last - timedelta(days=count - 1))
        end = min(last, today) if start <= today else last
        days = f"{_iso(start)} 至 {_iso(last)}" if start != last else _iso(last)
        label = f"{match.group()}（月底 {_iso(month_end)} 之前的{match['count']}天：{days}）"
        other = month_end - timedelta(days=count - 1)
        reading = (
            f"「{match.group()}」按月底 {_iso(month_end)} 之前的{match['count']}天（{days}）"
            f"读取；若指该月最后{match['count']}天（{_iso(other)} 至 {_iso(month_end)}），请说明"
        )
        window = _Window(
            start, end, label, "span", "relative_expression", "relative", reading_zh=reading
        )
        found.append(_Found(*match.span(), window))
    return found
