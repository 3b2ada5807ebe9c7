"""Two days side by side, joined by 和 or 加 (平安夜加圣诞两天跟去年比, 12月24日和25日跟去年同期比),
then a period of another kind that they are set against: the two days are one span, whose same
days in that period are the comparison, as 平安夜到圣诞 would be."""

from dataclasses import replace
from datetime import timedelta

from kelvra.query.services.planner.time_scope.compared_words import _JOIN_RE
from kelvra.query.services.planner.time_scope.reading import _DAYS_COUNTED_RE
from kelvra.query.services.planner.time_scope.windows import _Found
from kelvra.query.services.planner.time_scope.words import _number


def _joined_days(text: str, windows: list[_Found], compared: list[_Found]) -> _Found | None:
    """The span of the first two windows where they are days in a row joined by a list word, and
    one period of no day's kind follows them to compare with; None otherwise."""
    if len(windows) + len(compared) != 3 or len(windows) < 2:
        return None
    first, second = windows[0], windows[1]
    other = windows[2] if len(windows) == 3 else compared[0]
    if first.window.kind != "day" or second.window.kind != "day" or other.window.kind == "day":
        return None
    # 圣诞加平安夜: the later day may be written first.
    earlier, later = sorted((first.window, second.window), key=lambda window: window.start)
    if later.start != earlier.end + timedelta(days=1) or other.start < second.end:
        return None
    if not _JOIN_RE.fullmatch(text, first.end, second.start):
        return None
    end = second.end
    # 平安夜加圣诞两天: the days counted again.
    if (counted := _DAYS_COUNTED_RE.match(text, end)) and _number(counted["count"]) in (2, None):
        end = counted.end()
    label = f"{first.window.label_zh}和{second.window.label_zh}"
    window = replace(
        earlier, end=later.end, label_zh=label, kind="span", festival=None, reading_zh=""
    )
    return _Found(first.start, end, window)
