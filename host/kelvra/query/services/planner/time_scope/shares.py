"""A fraction written with a slash beside a figure is a share of it, not a day: 1/2的销量 and
销量的1／2 ask half of the units; 1/2号的销量 and 12/25的销量 are days. Only a proper fraction
with a small denominator (1/2, 2/3, 3/10) is read so, and only right before 的 and a figure, or
right after a figure and its 的. Before the figure, another day written with a slash in the
question (1/2的销量和1/3的销量比, 1/2的销量和12/25比) makes it a day too. So does a year or a
range written right before it (去年1/2的销量, 2025年1/2的销量, 1月2日至1/5的销量, 截至1/2的库存),
and a range right after it (销量的1/2到1/5)."""

import re

# The figures a share may be taken of, as staff write them.
_FIGURES = r"(?:销量|销售额|销售|单量|订单|业绩|营业额|收入|流水|库存|可售|在途|预留|GMV|gmv)"
_FRACTION = r"(?<![0-9/.\-])(?P<top>[1-9])\s*+/\s*+(?P<bottom>10|[2-9])(?![0-9/.\-])"
_SLASHED_RE = re.compile(r"(?<![0-9])[0-9]{1,4}\s*+/\s*+[0-9]")
_BEFORE_RE = re.compile(rf"{_FRACTION}(?=\s*+的\s*+{_FIGURES})")
_AFTER_RE = re.compile(rf"{_FIGURES}\s*+的\s*+(?P<share>{_FRACTION})(?!\s*+[号日到至~～〜—–])")

# The words right before a slash that make what follows a day: the year it falls in, the range
# it ends, or the day it runs from or up to.
_DAY_BEFORE = ("年", "到", "至", "~", "～", "〜", "-", "—", "–", "从", "自", "截至", "截止")


def _after_a_day_word(text: str, start: int) -> bool:
    """Whether the text before `start`, its blanks skipped, ends with a word that makes a day."""
    at = start
    while at > 0 and text[at - 1].isspace():
        at -= 1
    return text.endswith(_DAY_BEFORE, 0, at)


def share_spans(text: str) -> list[tuple[int, int]]:
    """Where the text, its digits and marks already ASCII, writes a fraction of a figure."""
    spans = []
    if len(_SLASHED_RE.findall(text)) == 1:
        spans = [
            match.span()
            for match in _BEFORE_RE.finditer(text)
            if int(match["top"]) < int(match["bottom"])
            and not _after_a_day_word(text, match.start())
        ]
    for match in _AFTER_RE.finditer(text):
        if int(match["top"]) < int(match["bottom"]):
            spans.append(match.span("share"))
    return spans
