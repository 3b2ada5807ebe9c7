"""A period named right after a comparison word is the one compared against, not the one asked
about: 同比去年11月 is this November against last year's, 环比上月 this month against the last,
跟上周比 and 比上个月 this week or month against the one before, vs last month alike. Named
before its comparison word (去年11月同比, 去年11月的同比) the period is the one asked about, and
the comparison is counted from it, as elsewhere."""

import re
from dataclasses import dataclass, replace
from datetime import date

from kelvra.query.services.planner.time_scope.comparison import (
    _compared,
    _Comparison,
    _previous_period,
    _year_on_year,
    _years_moved,
)
from kelvra.query.services.planner.time_scope.dates import _iso
from kelvra.query.services.planner.time_scope.windows import _fixed, _Found, _OpenTime, _Window
from kelvra.query.services.planner.time_scope.words import (
    _DAY_WORDS,
    _MONTH_WORDS,
    _QUARTER_WORDS,
    _WEEK_WORDS,
    _YEAR_WORDS,
)

# The comparison word right before the period: 同比, 环比, 比, 较, 相比, 对比, vs, compared to.
_BEFORE_RE = re.compile(
    r"(?:(?P<yoy>同比)|(?P<mom>环比)|(?P<verb>对比|比较)|相比于?|相较于?|比起|较之?|(?<![占无分价配])比"
    r"|(?i:(?<![A-Za-z])(?:vs\.?|versus|compared\s++(?:to|with))))\s*+(?:一下\s*+)?$"
)
# Any comparison word after 之间 sets side by side what stands before it (国家之间比一比 上周,
# 部门之间对比一下 上月), and so do 比一比 and 比比 after members where the period goes on into
# what is set (各部门比比 上月销量, 美国和日本比一比上个月销量), and 放一起比, which sets
# together what stands before it however it is listed (九部二部放一起比上周销量): the period
# after it is the one asked about. Ending the clause it is the base (各部门销量比一比上月, 销量比比
# 上周的), and so it is where what follows says how the figure moved against it (各部门销量比一比
# 上月多了多少, 比比上月的变化).
_BETWEEN_BEFORE_RE = re.compile(r"(?:之间|相互|互相|彼此)\s*+(?:的\s*+)?$")
_TWICE_BEFORE_RE = re.compile(r"(?:比\s*+一?|(?P<together>放\s*+在?\s*+一起))\s*+$")
_GOES_ON_RE = re.compile(
    r"\s*+(?:的\s*+)?+(?!变|增|减|涨|跌|升|降|波动|多|少|高|低|差|如何|怎|咋|情况|表现)"
    r"[^\s，。,;；!?！？吗呢吧啊呀]"
)
_REACH = 16
# 跟上周比, 和去年11月相比, 与上月对比: a joining word before the period, a comparison word after.
_WITH_BEFORE_RE = re.compile(r"(?:跟|和|与)\s*+$")
# 和上月比例 and 与上月比重 ask a share, no comparison; 和上月比如何 and 跟上月比利润 compare.
_COMPARE_AFTER_RE = re.compile(
    r"\s*+(?:的\s*+)?(?:相比较?|对比|比较|比起来|比一比|比比|比(?![例率重]|如说|利时))"
)
# A comparison word right after the period: it is the one asked about (去年11月同比, 上月的环比).
_SUBJECT_AFTER_RE = re.compile(r"\s*+(?:的\s*+)?(?:同比|环比|对比|相比|比)")
# 对比 and 比较 may compare what follows the period instead (对比上月各部门的销量, 比较上周九部和
# 二部): the period is the base only where nothing after it is set side by side.
_SIDE_BY_SIDE_AFTER_RE = re.compile(r"各|每个|分别|和|与|跟|、|(?i:\bvs\b)")

# After the one period named, a word that sets members side by side compares no periods where the
# question names members to set so: 各国家上月销量对比, 国家之间上周销售额比一比. 比较高 is an
# adverb of degree.
_SIDE_BY_SIDE_WORD_RE = re.compile(
    r"对比|比较(?![高低多少好差大小快慢稳强弱])|比\s*+一\s*+(?:比|下)|比比"
    r"|(?i:(?<![a-z0-9])pk(?![a-z0-9]))"
)
# Members set side by side: 各, 之间, or counted (两个部门, 三家店, 这两个sku), where the count is
# of no period (两个月, 三个星期).
_MEMBERS_RE = re.compile(
    r"各|之间|相互|互相|彼此|每个|每一个"
    r"|(?:[两三四五六七八九十几]|(?<![0-9])[2-9](?![0-9]))\s*+"
    r"(?:个(?!\s*+(?:月|季度|星期|礼拜|周|工作日|小时|半月|钟))|家|款|位|条)"
)


def _members_side_by_side(text: str, found: _Found) -> bool:
    """Whether the comparison word after the period sets the members the question names side by
    side, rather than the period against one it does not name."""
    word = _SIDE_BY_SIDE_WORD_RE.search(text, found.end)
    return bool(word and _MEMBERS_RE.search(text))


# The current period of each kind, for a period named by a word that counts back from it.
_CURRENT_WORDS = {
    "day": "今天",
    "week": "本周",
    "month": "本月",
    "quarter": "本季度",
    "year": "今年",
}
_COUNTED_BACK = {**_DAY_WORDS, **_WEEK_WORDS, **_MONTH_WORDS, **_QUARTER_WORDS, **_YEAR_WORDS}
# The kinds of period that a year named before them moves whole into this year: 去年11月, 2025年Q4.
_IN_A_YEAR = ("day", "month", "quarter", "half", "year")


@dataclass(frozen=True)
class _Based:
    """The window asked about, the period named as its base, and the passages read for them."""

    window: _Window
    comparison: _Comparison
    read: list[_Found]


def _counterpart(base: _Window, today: date) -> _Window | None:
    """The period of today's that matches the one named: this week for 上周, this year's November
    for 去年11月, up to today while it runs; None when the period named is today's own (本月,
    今年11月), which is then the one asked about."""
    back = -_YEAR_WORDS[base.label_zh] if base.label_zh in _YEAR_WORDS else None
    back = _COUNTED_BACK.get(base.label_zh) if back is None else back
    if base.source == "relative_expression" and back is not None:
        return _fixed(_CURRENT_WORDS[base.kind], today) if back > 0 else None
    years = today.year - base.start.year
    if base.year_source not in ("relative", "explicit") or years <= 0:
        return None
    start, end = _years_moved(base, years)
    if base.festival:
        label = f"{start.year}年{base.festival}（{_iso(start)}）"
    elif base.label_zh.startswith(str(base.start.year)):
        label = str(start.year) + base.label_zh[len(str(base.start.year)) :]
    else:
        label = f"{_iso(start)} 至 {_iso(end)}"
    return replace(base, start=start, end=min(end, today), label_zh=label, year_source="relative")


@dataclass(frozen=True)
class _BaseWords:
    """The words that name a period as the base: where they open, the comparison word before the
    period (比上周) and the one after it (跟上周比)."""

    opening: int
    lead: re.Match | None
    after: re.Match | None


# Two names joined right before 相比, 对比 or 比一下, or before its comma (美国和日本相比上周销量,
# 美国和日本，相比上周销量, 美国和日本比一下上个月销量): the two are what is compared.
_PAIR_BEFORE_RE = re.compile(
    r"(?:^|[\s，。,;；!?！？])[\u4e00-\u9fffA-Za-z0-9]{1,8}(?:和|与|跟)[\u4e00-\u9fffA-Za-z0-9]{1,8}"
    r"\s*+(?:[，,]\s*+)?$"
)
# The figure right after the period, and nothing after it that moves or sets apart (涨, 多少, 差).
_FIGURE_ONLY_AFTER_RE = re.compile(
    r"\s*+(?:的\s*+)?[\u4e00-\u9fffA-Za-z]{1,6}?\s*+(?:[呢吧啊呀吗]|[?？。!！])*+\s*+$"
)
_MOVES_RE = re.compile(r"变|增|减|涨|跌|升|降|波动|多|少|高|低|差|如何|怎|咋|情况|表现|比")


_PAIR_LEADS = {"相比", "对比", "对比一下", "比一下", "比较", "比较一下"}


def _pair_compared_in(text: str, reach: int, lead: re.Match, found: _Found) -> bool:
    """Whether 相比, 对比 or 比一下 after two joined names, then the period and its figure alone,
    sets the two side by side in that period: 美国和日本相比上周销量."""
    if "".join(lead.group(0).split()) not in _PAIR_LEADS:
        return False
    if not _PAIR_BEFORE_RE.search(text, 0, lead.start()):
        return False
    tail = _FIGURE_ONLY_AFTER_RE.match(text, found.end)
    return bool(tail) and not _MOVES_RE.search(text, found.end)


def _base_words(text: str, found: _Found) -> _BaseWords | None:
    """The words that name the period as the one compared against; None when no comparison word
    stands before it, or the period is the one asked about."""
    reach = max(0, found.start - _REACH)
    lead = _BEFORE_RE.search(text, reach, found.start)
    if lead:
        if _SUBJECT_AFTER_RE.match(text, found.end):
            return None
        if _BETWEEN_BEFORE_RE.search(text, reach, lead.start()):
            return None
        twice = _TWICE_BEFORE_RE.search(text, reach, lead.start())
        if (
            twice
            and _GOES_ON_RE.match(text, found.end)
            and (
                twice["together"]
                or _MEMBERS_RE.search(text)
                or _PAIR_BEFORE_RE.search(text, 0, twice.start())
            )
        ):
            return None
        if lead["verb"] and _SIDE_BY_SIDE_AFTER_RE.search(text, found.end):
            return None
        if _pair_compared_in(text, reach, lead, found):
            return None
        return _BaseWords(lead.start(), lead, None)
    joined = _WITH_BEFORE_RE.search(text, reach, found.start)
    after = _COMPARE_AFTER_RE.match(text, found.end) if joined else None
    if not joined or not after:
        return None
    return _BaseWords(joined.start(), None, after)


def _named_as_base(text: str, found: _Found, today: date) -> _Based | None:
    """The reading of the question's one period as the base that a comparison word before it
    names; None when no comparison word stands before it, or the period is the one asked about.
    Raises _OpenTime when the words do not say which period is compared with it."""
    words = _base_words(text, found)
    if words is None:
        return None
    opening, lead, after = words.opening, words.lead, words.after
    base = found.window
    if base.kind not in _IN_A_YEAR and base.kind != "week":
        return None  # 比上个月底, 比近7天: read as the question's other words say
    if base.kind == "day" and not (lead and (lead["yoy"] or lead["mom"])):
        return None  # 比昨天: a day against now is read with the question's figures
    written = " ".join(text[opening : after.end() if after else found.end].split())
    window = _counterpart(base, today)
    if window is None:
        return None
    if window.start > today:
        raise _OpenTime(
            opening, found.end, f"以{base.label_zh}为对比期，但今年与它对应的时段尚未开始"
        )
    comparison = _comparison(lead, base, window, today)
    if comparison is None:
        period = "去年同期" if lead and lead["yoy"] else "上一期"
        why = (
            f"中{window.label_zh}的{period}不是{base.label_zh}：须确认是{window.label_zh}与"
            f"{base.label_zh}比，还是{base.label_zh}与其{period}比"
        )
        raise _OpenTime(opening, found.end, why)
    label = f"{window.label_zh}（原文「{written}」：以{base.label_zh}为对比期）"
    read = [_Found(opening, found.start, base)]
    if after:
        read.append(_Found(found.end, after.end(), base))
    return _Based(replace(window, label_zh=label), comparison, read)


def _comparison(
    lead: re.Match | None, base: _Window, window: _Window, today: date
) -> _Comparison | None:
    """The base as the comparison of the window: 同比 only where the base is the window's days a
    year before, 环比 only where it is the period right before; None where the word says another
    period than the one named, or the two cannot be compared day for day."""
    if lead and lead["yoy"]:
        comparison = _year_on_year(window)
    elif lead and lead["mom"]:
        comparison = _Comparison("mom", "环比（上一周期）", *_previous_period(window))
    else:
        return _compared(window, base, today)
    if comparison.start != base.start or comparison.end > base.end:
        return None
    return comparison
