"""A level read at each month's end, said beside the period asked: 按月底的数, 按月末的库存,
以月底为准, 取每月月底的值. The words name the day on which a level is read, not the last ten
days of a month: the time reader never sees them, and the plan is told which day is read."""

import re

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


def level_at_end_zh(written: str) -> str:
    """How the words are read, for the answer to say which day each level is."""
    return (
        f"原文的「{written}」指取月底那一天的库存水平：每月（或所问时段）取其最后一个有快照的日子的水平，"
        "即月底当天（该日没有快照时为此前最近一个有快照的日期），不是月底那几天的累计；作答时须写明每个数值是哪一天的"
    )
