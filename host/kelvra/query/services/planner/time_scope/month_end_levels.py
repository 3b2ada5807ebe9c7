"""A level read at each month's end, said beside the period asked: 按月底的数, 按月末的库存,
以月底为准, 取每月月底的值. The words name the day on which a level is read, not the last ten
days of a month: the time reader never sees them, and the plan is told which day is read. A
month still running, or cut short by the period asked, has no month end in it, and the answer is
told which day stands for it; a period that holds no month end at all is asked about."""

import re
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.dates import _add_months, _iso
from kelvra.query.services.planner.time_scope.windows import _OpenTime

_EDGE = r"(?:每个?月\s*+)?(?:的\s*+)?(?:月底|月末|月尾)(?:\s*+(?:那一?天|最后一天))?"
_VALUE = r"(?:\s*+(?:的\s*+)?(?:数据|数字|数值|数(?!量)|值|库存|水平|快照))?"
_LEVEL_AT_END_RE = re.compile(
    r"(?:按照?|取)\s*+" + _EDGE + _VALUE + r"(?:\s*+为准)?"
    r"|以\s*+" + _EDGE + _VALUE + r"\s*+为准"
)
# A day of the month after the words is that day, not the month's end: 按月底前, 取月末3天.
_NOT_AT_END_RE = re.compile(
    r"\s*+(?:前|之前|以前|后|之后|以后|[0-9一二两三四五六七八九十几]|至|到)"
)


def level_at_end_spans(query: str) -> list[tuple[int, int]]:
    """Where the question says that a level is read at the month's end."""
    return [
        match.span()
        for match in _LEVEL_AT_END_RE.finditer(query)
        if not _NOT_AT_END_RE.match(query, match.end())
    ]


def level_at_end_written(query: str, spans: list[tuple[int, int]]) -> str:
    """The words as the question wrote them, for the plan to quote."""
    return "」「".join(query[start:end].strip() for start, end in spans)


def _month_end(day: date) -> date:
    return _add_months(day.replace(day=1), 1) - timedelta(days=1)


def _month_zh(day: date) -> str:
    return f"{day.year}年{day.month}月"


def _end_lacking_zh(first: date, last: date, today: date) -> str:
    """What stands for the month end that the days first..last lack, where their last month is
    still running or ends after them; nothing where it ends inside them."""
    if last >= today:
        latest = (
            f"一般为昨天 {_iso(today - timedelta(days=1))}"
            if first < today
            else "今天还没有快照时即没有数据"
        )
        return (
            f"；{_month_zh(today)}还没有过完（今天 {_iso(today)} 尚未结束），没有月底的水平："
            f"该月取所问时段内最后一个有快照的日子的水平（今天的日终快照通常尚未生成，{latest}），"
            "不是月底的水平"
        )
    if last != _month_end(last):
        return (
            f"；所问时段在{_month_zh(last)}只到 {_iso(last)}，不含该月的月底 "
            f"{_iso(_month_end(last))}：该月取 {_iso(last)}"
            "（该日没有快照时为此前最近一个有快照的日期）的水平，不是月底的水平"
        )
    return ""


# A period asked, as (label, first day, last day).
_Period = tuple[str, date, date]


def level_at_end_zh(written: str, periods: list[_Period], today: date) -> str:
    """How the words are read over the periods asked (the window, and the one it is compared
    with), for the answer to say which day each level is: the last month of a period may still
    be running, or end after the period does."""
    told = (
        f"原文的「{written}」指取月底那一天的库存水平：每月（或所问时段）取其最后一个有快照的日子的水平，"
        "即月底当天（该日没有快照时为此前最近一个有快照的日期），不是月底那几天的累计"
    )
    lacking: list[str] = []
    for _, first, last in periods:
        said = _end_lacking_zh(first, last, today)
        if said and said not in lacking:
            lacking.append(said)
    return told + "".join(lacking) + "；作答时须写明每个数值是哪一天的"


def _ask_about_level_without_month_end(
    spans: list[tuple[int, int]], periods: list[_Period], today: date
) -> None:
    """Raises _OpenTime where every period asked is over and holds no month's end (上周, 昨天):
    the words have no day to read the level on inside them."""
    if any(last >= today or _month_end(first) <= last for _, first, last in periods):
        return
    asked = "与".join(
        f"「{label.split('（')[0]}」（{_iso(first)} 至 {_iso(last)}）"
        for label, first, last in periods
    )
    why = f"要取月底那一天的库存，但所问时段{asked}之内没有月底"
    raise _OpenTime(spans[0][0], spans[0][1], why)
