"""Everyday words whose characters a period word may start with, read as what they say before
the question's times are read: the 一下 after a verb (看一下月底, 查一下周的销量) is no 下 of
the next period, the 本 of 日本 (日本周末, 日本本周) no 本 of this one, and the 日 of 日元 after
an amount (低于500日元) no day of a month. Each is rewritten in place, one character for one,
so that every offset still points into the question."""

import re
from dataclasses import dataclass

# The verbs that 一下 or 下 follows as "a bit" in a request: 看一下, 查下, 统计一下, 比较一下,
# 帮我看下.
_VERB = r"(?:(?<=[看查瞧瞅对比算列拉])|(?<=统计|比较|汇总|盘点|了解|整理|分析))"
# The period of now that the word after such a tail names alone: 月底 is this month's end and 周
# this week, where no 上, 下 or number stands before them. 周末, 周一 and their like are left to be
# read as they stand, 周转, 周期 and 周报 name no week, and 下 after the tail (看一下下周) stays the
# next period.
_NOW_PART = (
    r"月(?:底|末|初|中)(?![座盘部板裤妆衫漆膜端])|周(?![末一二三四五六日天0-9转期报边年岁围])|季度"
)
# 下 alone is the tail only after the verbs of looking (看下月底, 帮我查下周); after others it is
# the next period's (针对下周, 预算下月底).
_LOOK = r"(?:(?<=[看查瞧瞅])|(?<=统计))"
_TAILS = rf"(?:{_VERB}(?P<tail>一下)|{_LOOK}(?P<bare>下))"
_TAIL_RE = re.compile(rf"{_TAILS}(?=(?P<part>{_NOW_PART}))")
# 一下 before any other word of 周, 月 or 季 (周末, 周一, 周报, 季节): the tail is no part of it,
# which is read as it stands.
_TAIL_BEFORE_WEEKEND_RE = re.compile(rf"{_VERB}一下(?=[周月季])")
# 日本 before a week or day word: its 本 is no 本周 or 本日, but for the 日 of a date (12月1日本周).
# 日本月 and 日本年 stay read as the month or year the name runs into.
_PLACE_RE = re.compile(
    r"(?<![0-9一二三四五六七八九十])日本"
    r"(?=[周日天上下这本今去前近])"
)
# 日元 (and 日圆, 日币) after an amount is the yen.
_YEN_RE = re.compile(r"(?<=[0-9万千百亿kKwW])[ \t]{0,3}(?P<yen>日(?:元|圆|币))")


@dataclass(frozen=True)
class _Rewrite:
    start: int
    end: int
    written: str
    reading_zh: str = ""
    now: str = ""  # the period read in place of the tail's: 本月底


def everyday_rewrites(text: str) -> list[_Rewrite]:
    """The rewrites of the everyday words in the text, in order, none overlapping."""
    rewrites = []
    for match in _TAIL_RE.finditer(text):
        tail, part = match["tail"] or match["bare"], match["part"]
        now = "本" + part
        # 下 alone is quoted with its verb (看下月底), which 一下 needs not (一下月底).
        verb = ""
        if match["bare"]:
            verb = "统计" if text.endswith("统计", 0, match.start()) else text[match.start() - 1]
        asked = verb + tail + part
        # The tail is blanked but for its last character, which says 本: 一下月底 as 本月底.
        written = " " * (len(tail) - 1) + "本"
        reading = f"原文的「{asked}」按「{now}」{{dates}}读取："
        reading += f"「{tail}」是动词后的“一下”，不是下一个时间"
        if tail == "下":
            reading += f"；若指「下{part}」，那在今天之后，还没有数据"
        rewrites.append(_Rewrite(match.start(), match.end(), written, reading, now))
    for match in _TAIL_BEFORE_WEEKEND_RE.finditer(text):
        rewrites.append(_Rewrite(*match.span(), "  "))
    for match in _PLACE_RE.finditer(text):
        rewrites.append(_Rewrite(*match.span(), "  "))
    for match in _YEN_RE.finditer(text):
        start, end = match.span("yen")
        rewrites.append(_Rewrite(start, end, " " * (end - start)))
    rewrites.sort(key=lambda rewrite: rewrite.start)
    kept: list[_Rewrite] = []
    for rewrite in rewrites:
        if not kept or rewrite.start >= kept[-1].end:
            kept.append(rewrite)
    return kept


def rewritten(text: str, rewrites: list[_Rewrite]) -> str:
    """The text with each rewrite in place."""
    characters = list(text)
    for rewrite in rewrites:
        characters[rewrite.start : rewrite.end] = rewrite.written
    return "".join(characters)


def reading_of(
    rewrites: list[_Rewrite], spans: list[tuple[int, int]], label: str = "", dates: str = ""
) -> str:
    """How the rewritten words that a reading's spans take in were read, for the answer to tell:
    with the dates of the window where it is the period the tail was taken from (labelled
    `label`), and without where the words after it make another (看一下月底前三天)."""
    told = [
        rewrite.reading_zh.format(dates=f"（{dates}）" if label.endswith(rewrite.now) else "")
        for rewrite in rewrites
        if rewrite.reading_zh
        and any(start < rewrite.end and rewrite.start < end for start, end in spans)
    ]
    return "；".join(told)


def tails_before(rewrites: list[_Rewrite], at: int) -> list[int]:
    """The ends of the verb tails that a passage read from `at` begins inside."""
    return [
        rewrite.end
        for rewrite in rewrites
        if rewrite.reading_zh and rewrite.start <= at < rewrite.end
    ]
