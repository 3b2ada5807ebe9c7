"""A period asked again in a clause of its own after the question: 上周销量多少 上上周呢, 10月销售额
那11月的呢, 昨天卖了多少 还有前天, sales last week, what about the week before? Each period's figure
is asked on its own: the second stands beside the first, never joined with it into one window."""

import re
from dataclasses import replace

from kelvra.query.services.planner.time_scope.compared_words import (
    _COMPARE_RE,
    _PERIOD_ON_PERIOD_RE,
    _YEAR_ON_YEAR_RE,
)
from kelvra.query.services.planner.time_scope.comparison import _previous_period, _years_moved
from kelvra.query.services.planner.time_scope.windows import _Found, _OpenTime
from kelvra.query.services.planner.time_scope.words import _FIGURE_WORDS

# What leads the clause before its period. 还有, 再看下 and what about ask about it alone; 那, 换成
# and and only beside a word that closes the clause (那11月呢, and the week before?).
_LEAD_RE = re.compile(
    r"(?:(?P<alone>还有|以及|再看一?下|再看看|再查一?下|顺便看一?下|另外|(?<![a-z])(?:what|how)\s++about)"
    r"|那么?|换成|(?<![a-z])and)\s*+$",
    re.I,
)
# What ends the question before the clause where no blank or stop stands: 销量多少上上周呢.
_BREAK_RE = re.compile(
    r"(?:\s|[，,。.；;！!？?～~：:]|多少|几|吗|呢|如何|怎样|咋样)\s*+$"
)  # Or the figure asked of the first period right before 还有 or 另外, which ends its clause as a
# stop would: 双十二的销量还有上一个周六的.
_FIGURE_END_RE = re.compile(rf"(?:{_FIGURE_WORDS})$")
# What closes the clause after its period, which nothing else follows but the two periods' sum:
# 上上周呢, 上上周的呢, 前天也看下, the week before too?, 上上周呢 一共多少, 上上周一共多少,
# 日本上上周是多少, 上上周一共卖了多少.
_TAIL_RE = re.compile(
    r"\s*+(?:的\s*+)?(?P<closed>呢|也看一?下|也看看|也查一?下|也要|也一起|也|[是有]?多少"
    r"|(?<![a-z])(?:too|as\s++well)(?![a-z]))?"
    r"\s*+(?P<asked>[?？])?[\s，,。.；;！!？?～~]*+"
    r"(?:(?P<summed>(?:两周|两个?月|两天|两期)?(?:一共|总共|合计|加起来|加在一起)"
    r"(?:卖了|卖出了?|卖)?(?:是|有)?(?:多少|几)?(?:钱|件|单)?(?:呢|吗)?)[\s，,。.；;！!？?～~]*+)?$",
    re.I,
)

# A figure asked again of the period, in the clause's own words (它上上周卖了多少, 上上周的销售额):
# it closes the clause as 呢 does, and its words are left to the figure readers.
_FIGURE_TAIL_RE = re.compile(
    rf"\s*+(?:的\s*+)?(?:{_FIGURE_WORDS}\s*+(?:是|有)?\s*+(?:多少|几)?"
    r"|卖了\s*+(?:多少|几)\s*+[钱件单]?)\s*+(?:呢|吗)?\s*+[?？]?[\s。.！!～~]*+$"
)


def _figure_asked_end(text: str, at: int) -> int | None:
    """Where the figure asked again of the period at `at` ends (上上周卖了多少钱), or None where no
    figure follows it."""
    figure = _FIGURE_TAIL_RE.match(text, at)
    return figure.end() if figure else None


# A member named in the clause before its period (加拿大上周销量多少 日本上上周呢): the words of a
# name, which the member readers take; what they cannot read is asked about there.
_MEMBER_RE = re.compile(
    r"(?<=[\s，,。.；;！!？?～~：:])(?:那么?|还有|另外)?(?P<member>[\u4e00-\u9fffA-Za-z0-9\-]{1,12})$"
)


def _asked_again(text: str, first: _Found, second: _Found) -> list[tuple[int, int]] | None:
    """The spans of the words that make the second period a follow-up of the first (那, 呢, 还有,
    what about), or None where no clause of its own asks it."""
    between = text[first.end : second.start]
    lead = _LEAD_RE.search(between)
    head = between[: lead.start()] if lead else between
    lead_end = second.start
    # 日本上上周呢 asks another member in another period: the lead stands before the member.
    if not lead and (member := _MEMBER_RE.search(head)):
        lead_end = first.end + member.start("member")
        lead = _LEAD_RE.search(head, 0, member.start("member"))
        head = head[: lead.start() if lead else member.start("member")]
    if not head.strip() or not (
        _BREAK_RE.search(head) or (lead and lead.group("alone") and _FIGURE_END_RE.search(head))
    ):
        return None
    tail = _TAIL_RE.match(text, second.end)
    if not tail:
        if _figure_asked_end(text, second.end) is None:
            return None
        return [(first.end + lead.start(), lead_end)] if lead else []
    # 上周销量 上上周一共多少 closes the clause with the sum: each week's figure is asked, and
    # the two weeks' sum beside them, which 一共 may mean of the two or of the second alone.
    closed = bool(tail.group("closed") or tail.group("asked") or tail.group("summed"))
    if not (closed or (lead and lead.group("alone"))):
        return None
    spans = [(first.end + lead.start(), lead_end)] if lead else []
    if tail.end() > second.end:
        spans.append((second.end, tail.end()))
    return spans


def _ask_pairs_apart(text: str, first: _Found, compared: _Found | None, last: _Found) -> None:
    """美国本月销量同比 加拿大上个月呢: the first clause sets its period against another (同比,
    环比, 和上周比, 和去年同期比: from `first` to `compared`, None where the word names the other
    period) and a follow-up asks another member in a period of its own (`last`). Each member would
    need its own pair of periods, and one plan holds one: the user is asked, never answered with
    the second period taken for the first one's comparison, nor with the comparison dropped."""
    if last.window in (first.window, compared.window if compared else None):
        return
    before = compared if compared and compared.end > first.end else first
    # The word compares the first clause's periods, not the later period with them (12/28 相比
    # 12/21): a member or another word stands between it and the later period, or the later one
    # is asked again after a word that names its other period itself (本月销量同比 上个月呢) or
    # closes the pair after it (本月销量和上月比 上周呢).
    words = list(_COMPARE_RE.finditer(text, first.end, last.start))
    if not words:
        return
    word = words[-1]
    again = _asked_again(text, before, last)
    named = _YEAR_ON_YEAR_RE.fullmatch(word.group()) or _PERIOD_ON_PERIOD_RE.fullmatch(word.group())
    closes = compared is not None and word.start() >= compared.end
    if again is None or not (
        text[word.end() : last.start].strip() or ((named or closes) and again)
    ):
        return
    against = (
        f"「{text[compared.start : compared.end]}」"
        if compared
        else f"它的对比期（{word.group()}）"
    )
    why = (
        f"是后一句追问里另换的时间，而前一句拿「{first.window.label_zh}」和{against}比：后一句要"
        f"另一组本期和对比期，一次查询只能放一组；请分开问，或说明后一句也看"
        f"「{first.window.label_zh}」、或后一句不要对比"
    )
    raise _OpenTime(last.start, last.end, why)


def _ask_later_pair(text: str, first: _Found, last: _Found) -> None:
    """上个月销量 本月同比呢, 美国上周销量 日本这周环比呢: the later period, asked in a clause of
    its own, is set against its own other period by the word after it. Where that is not the
    first period, one plan holds neither both pairs nor the pair asked, and the two periods read
    against each other would answer another question: the user is asked."""
    at = last.end
    while at < len(text) and text[at].isspace():
        at += 1
    word = _YEAR_ON_YEAR_RE.match(text, at) or _PERIOD_ON_PERIOD_RE.match(text, at)
    if not word or _asked_again(text, first, replace(last, end=word.end())) is None:
        return
    yearly = _YEAR_ON_YEAR_RE.fullmatch(word.group())
    other, _ = _years_moved(last.window, -1) if yearly else _previous_period(last.window)
    if other == first.window.start:
        return
    why = (
        f"是后一句追问里另换的时间，并要它和自己的对比期比，而前一句问的是「{first.window.label_zh}」："
        f"一次查询只能放一组本期和对比期；请分开问，或说明后一句是拿「{last.window.label_zh}」和"
        f"「{first.window.label_zh}」比"
    )
    raise _OpenTime(last.start, word.end(), why)
