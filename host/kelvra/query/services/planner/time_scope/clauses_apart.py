"""Two periods with no word between them that joins or compares them: the second asked again in
a clause of its own (上周销量多少 上上周呢), each with its own figure, and a member picked by its
place in the first period placed in the second (上个月销售额第一的asin 这个月排第几)."""

import re
from dataclasses import replace

from kelvra.query.services.planner.time_scope.comparison import _Comparison, _side_by_side
from kelvra.query.services.planner.time_scope.covering_days import _each_part, _gapped
from kelvra.query.services.planner.time_scope.follow_ups import _figure_asked_end
from kelvra.query.services.planner.time_scope.near_days import _year_told
from kelvra.query.services.planner.time_scope.reading import _UNREAD, _merged, _Reading, _reading
from kelvra.query.services.planner.time_scope.windows import _Found

# The sum of the two periods asked after the follow-up: 上上周呢 一共多少.
_SUMMED_AFTER_RE = re.compile(r"一共|总共|合计|加起来|加在一起")


def _beside_again(
    text: str, first: _Found, second: _Found, read: list[_Found], words: list[tuple[int, int]]
) -> _Reading | str:
    """上周销量多少 上上周呢: the period asked again stands beside the first, each with its own
    figure, and the answer is told how the follow-up was read."""
    if _gapped(first.window) or _gapped(second.window):
        return _each_part(text, first, second, read)
    comparison = _side_by_side(first.window, second.window)
    if not comparison:
        return _UNREAD
    comparison = _year_told(comparison, second.window)
    return _told_apart(text, first, second, comparison, second.window.label_zh, read, words)


def _told_apart(
    text: str,
    first: _Found,
    second: _Found,
    comparison: _Comparison,
    label: str,
    read: list[_Found],
    words: list[tuple[int, int]],
) -> _Reading:
    """The reading of a period asked again in a clause of its own, `label` the period's name."""
    # 上上周卖了多少钱 is quoted with its figure, which may be another than the first clause's.
    end = _figure_asked_end(text, second.end) or (
        words[-1][1] if words and words[-1][0] >= second.end else second.end
    )
    asked = text[second.start : end]
    # 上上周呢 一共多少 asks their sum beside each one's figure.
    summed = _SUMMED_AFTER_RE.search(asked)
    comparison = replace(
        comparison,
        reading_zh=(
            f"原文在后一句追问了「{asked.strip()}」，读作分别问「{first.window.label_zh}」和"
            f"「{label}」各自的数值：后者作为对比期与前者并列返回，作答时须分别给出"
            + (
                f"两期的数值，并按原文（{summed.group()}）另给出两期相加的合计"
                if summed
                else "两期的数值，不得相加后当作一个数值汇报"
            )
        ),
        asked_apart=True,
    )
    reading = _reading(text, first.window, comparison, read)
    return replace(reading, spans=_merged(reading.spans + words))


# A place asked of the period named last: 这个月排第几, 本周排名多少, 现在第几名.
_PLACE_ASKED_RE = re.compile(
    r"排(?:名|在)?\s*+(?:第\s*+)?(?:几|多少)|排名\s*+(?:怎么样|如何|咋样)|第几|名次"
)
# A member picked by its place, or as the top or the bottom, in the period named first.
_PICKED_RE = re.compile(
    r"第\s*+(?:[0-9]++|[一二三四五六七八九十]++)|no\.?\s*+[0-9]++|冠军|榜首|头名|垫底|倒数"
    r"|最(?:高|低|多|少|好|差|畅销|能卖)",
    re.I,
)


def _placed_across(text: str, first: _Found, second: _Found, read: list[_Found]) -> _Reading | str:
    """上个月销售额第一的asin 这个月排第几: a member picked by its place in the first period and
    placed in the second. The second is the window, and the first the period compared, whose rows
    pick the member; the planner tells how to read the place. Anything else between two periods
    with no word that joins or compares them stays unread."""
    if not _PICKED_RE.search(text, first.end, second.start):
        return _UNREAD
    if not _PLACE_ASKED_RE.search(text, second.end) or second.window.start <= first.window.end:
        return _UNREAD
    comparison = _side_by_side(second.window, first.window)
    return _reading(text, second.window, comparison, read) if comparison else _UNREAD
