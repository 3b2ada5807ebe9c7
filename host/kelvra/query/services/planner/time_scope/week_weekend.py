"""The weekend of a week set against that week's working days: 上个周末和工作日 is
上周末和工作日, and so are 上一个周末 and 最近一个周末 there (上上个周末 is 上上周末), the
Saturday and Sunday of that week beside its Monday to Friday. Alone, 上个周末 is the weekend
before today, which the weekends counted back read."""

import re
from dataclasses import replace

from kelvra.query.services.planner.time_scope.day_kinds import _WORKDAYS_AFTER
from kelvra.query.services.planner.time_scope.reading import _merged, _Reading

_WEEK_WEEKEND_RE = re.compile(
    r"(?<![上下])(?:上上?(?P<word>一?个周末)|(?P<latest>最近一个周末))"
    + _WORKDAYS_AFTER
    # 上上个周末 is the weekend of the week before last, 上上周末, wherever it stands.
    + r"|(?<![上下])上上(?P<word_before_last>一?个周末)"
)


def _week_weekend(text: str) -> tuple[str, list[tuple[int, int]]]:
    """The text with each 上个周末 set against working days written 上周末, padded to its length,
    and where each written word ends and its padding ends."""
    padded = []
    for match in _WEEK_WEEKEND_RE.finditer(text):
        word = next(name for name in ("word", "word_before_last", "latest") if match[name])
        start, end = match.span(word)
        written = "上周末" if word == "latest" else "周末"
        text = text[:start] + written.ljust(end - start) + text[end:]
        padded.append((start + len(written), end))
    return text, padded


def _padding_read(reading: object, padded: list[tuple[int, int]]) -> object:
    """The reading with each padding counted in the passage read right before it."""
    if not padded or not isinstance(reading, _Reading):
        return reading
    ends = dict(padded)
    spans = [(start, ends.get(end, end)) for start, end in reading.spans]
    return replace(reading, spans=_merged(spans))
