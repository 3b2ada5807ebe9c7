"""The passages a question refuses: 「不含在途」, 「排除亚马逊VC」, 「九部不算」, 「除九部外」."""

import bisect
import functools
import re

from kelvra.query.services.planner.time_scope.month_words import (
    _MONTH_RANGE_RE,
    _MONTH_RE,
)
from kelvra.query.services.planner.time_scope.recent_words import _RECENT_RE
from kelvra.query.services.planner.time_scope.words import (
    _FIXED_RE,
    _QUARTER_RE,
    _RANGE_RE,
    _SINGLE_DATE_RE,
    _YEAR_RE,
)

# Words that refuse what follows them: 「不含在途」, 「排除九部」. A bare 不, 非 or 无 negates
# nothing on its own.
NEGATION_WORDS = (
    "不包含",
    "不包括",
    "不等于",
    "不统计",
    "不考虑",
    "排除",
    "剔除",
    "除了",
    "除去",
    "除开",
    "除掉",
    "去掉",
    "去除",
    "扣除",
    "扣掉",
    "刨去",
    "刨掉",
    "刨除",
    "删除",
    "删掉",
    "删去",
    "不含",
    "不要",
    "不算",
    "不计",
    "不加",
    "不看",
    "不按",
    "不是",
    "不为",
    "!=",
    "≠",
    "<>",
)
# Words that refuse what stands before them: 「九部不算」, 「VC除外」, 「美国以外的销量」. Each word
# but the first three refuses what follows it too, and stands after its value only where the
# clause ends with it: 「九部不算」, but 「不算九部」.
TRAILING_NEGATION_WORDS = (
    "除外",
    "以外",
    "之外",
    "不算在内",
    "不计在内",
    "不包括在内",
    "不包含在内",
    "排除在外",
    "剔除在外",
    "排除掉",
    "剔除掉",
    "不计入",
    "不统计",
    "不考虑",
    "不包括",
    "不包含",
    "排除",
    "剔除",
    "去掉",
    "去除",
    "扣除",
    "扣掉",
    "删除",
    "删掉",
    "不算",
    "不计",
    "不要",
    "不含",
    "不看",
)
# Words that change data where they stand alone (删除B0C1234567), and leave a member out of the
# figure only where what is left after it is asked: 删除B0C1234567后的销量, 九部删掉之后还剩多少.
_LEFT_OUT_ONLY_AFTER = frozenset({"删除", "删掉", "删去"})
_LEFT_AFTER_RE = re.compile(r"(?:了|掉)*(?:以后|之后|后)")
_ALWAYS_TRAILING = TRAILING_NEGATION_WORDS[:3]
_NEGATION_RE = re.compile(  # longest first, so that 不包含 is read whole
    "|".join(
        re.escape(word)
        for word in sorted({*NEGATION_WORDS, *TRAILING_NEGATION_WORDS}, key=len, reverse=True)
    )
)
# 「除九部外」: 除 and 外 around what they refuse.
_EXCEPT_RE = re.compile(r"除(?![了去以外数])[^,.;:!?，。；：！？、\s的]{1,30}?外")
# A negated passage ends at punctuation, a closing bracket, 的, 以外 or 之外, and before a
# breakdown, which asks for every member: 「除了九部各部门销量」 refuses 九部 alone. 、 lists
# more of what is refused: 「不含美国、九部的销量」 refuses both; before a word that turns to
# what is kept or how the rows go (「不要九部、只看美国」, 「不含九部、按国家看」) it ends the
# refusal, and so it does before members asked each on their own (「不含九部、美国和日本分别多少」).
_SPAN_END_RE = re.compile(
    r"[,.;:!?，。；：！？)）\]】」』》\n]|、(?=\s*[只仅单光就按分看要查但而])"
    r"|、(?=[^,.;:!?，。；：！？、\s]{1,12}?[和与跟及][^,.;:!?，。；：！？、\s]{1,12}?(?:分别|各自))"
    r"|的|以外|之外|各|每个"
)
# What may follow a word that stands after its value, up to the end of the clause: 「九部不算了」,
# 「VC不要的销量」, 「九部不算在内吧」, 「九部不算各部门销量」, 「把九部排除后，」,
# 「九部去掉后还剩多少」, 「九部不算之后本月销售额」, 「美国除外后上周销量」.
_CLAUSE_END_RE = re.compile(
    r"(?:了|掉|吧|呢|啊|哈|哦|在内|进去|进来|以后|之后|后)*\s*+(?:[,.;:!?，。；：！？、)）\]】」』》\n]|的|$|(?=各|每个)"
    r"|(?<=以后|之后)|(?<=后)(?=还|剩|[本上这今近去昨]))"
)
# 「把九部排除后」, 「VC去掉之后」: the passage takes in the word of time that closes it, and
# what is left after it (「九部去掉后剩多少」), before the question goes on (「九部不算之后本月
# 销售额」, 「排除九部后上周销量」).
_AFTER_REFUSAL_RE = re.compile(
    r"(?:了|掉)*(?:以后|之后|后)(?:还?(?:剩下|剩余|剩)(?=多少|几|的|了|\s|[,.;:!?，。；：！？]|$)"
    r"|(?=\s*+(?:[,.;:!?，。；：！？、\n]|的|$)|还|[本上这今近去昨])|(?<=以后|之后))"
)
# The English words that refuse what follows them: 「sales excluding Canada」, 「all stores except
# Zeta」. Their passage ends where the sentence goes on to a time or a breakdown: 「excluding
# Canada last month」 refuses Canada alone. 「asins without sales」 refuses no figure: it asks for
# the members that sold nothing.
_ENGLISH_NEGATION_RE = re.compile(
    r"(?<![a-z])(?:excluding|exclude|except(?:\s++for)?|without(?!\s++(?:any\s++)?sales(?![a-z]))"
    r"|not\s++including|other\s++than"
    r"|apart\s++from|but\s++not)(?![a-z])",
    re.IGNORECASE,
)
_ENGLISH_SPAN_END_RE = re.compile(
    r"[,.;:!?，。；：！？、)）\]】」』》\n]|的|(?<!\s)\s++(?:last|this|past|previous|yesterday|today|in|for"
    r"|by|per|since|from|during|on)(?![a-z])",
    re.IGNORECASE,
)
# Words and blanks between a value and the word after it: 「九部就不算」, 「VC的不要」,
# 「日本先不看」, 「九部的话不算」, 「VC 不要」, and the field's name: 「Zeta品牌不算」.
_PARTICLES_RE = re.compile(
    r"(?:\s*+(?:的话|[的就先都也全均请]|暂时?|统统|一律|直接"
    r"|(?:这个|这些|那个|那些)?(?:品牌|部门|国家|渠道|店铺|平台|站点)))*\s*+$"
)
# What a refused value is made of, read backwards from the word after it. It stops at punctuation,
# 的, 把 and 将, and where Latin letters meet Chinese ones other than across a hyphen or before a
# word that names the kind of member they are (「亚马逊VC不要」 refuses VC; 「远川-美国不算」 and
# 「TikTok-美国不算」 refuse the channel; 「UK站除外」 and 「JP站以外」 refuse the site). A list
# word joins two Latin values into one passage.
_VALUE_CHARACTER_RE = re.compile(r"[\w\-.&·]")
_MEMBER_KIND_WORDS = frozenset({"站", "站点", "店", "店铺"})
# Latin values listed before one refusing word: 「CA和JP站除外」, 「JP、CA站不算」.
_LIST_WORDS = frozenset("和与及、")


def _is_latin(character: str) -> bool:
    return character.isascii() or "０" <= character <= "ｚ"


def _value_start(text: str, end: int, floor: int) -> int:
    """Where the refused value that ends at `end` begins, at `floor` at the earliest."""
    start = end
    while start > floor:
        character = text[start - 1]
        if character in "的把将":
            break
        after = text[start] if start < end else None
        if character == " ":  # only between the words of a Latin value: 「Amazon VC不要」
            inside_value = after is not None and _is_latin(after)
        elif character in _LIST_WORDS and after is not None and _is_latin(after):
            # between two Latin values only: 「CA和JP站除外」
            inside_value = (
                start - 2 >= floor and _is_latin(text[start - 2]) and text[start - 2].isalnum()
            )
        else:  # Latin meets Chinese only across a hyphen, or before the member's kind: UK站
            inside_value = _VALUE_CHARACTER_RE.match(character) is not None and (
                not after
                or "-" in (character, after)
                or _is_latin(character) == _is_latin(after)
                or (_is_latin(character) and text[start:end] in _MEMBER_KIND_WORDS)
                or (
                    _is_latin(character)
                    and after in _LIST_WORDS
                    and start + 1 < end
                    and _is_latin(text[start + 1])
                )
            )
        if not inside_value:
            break
        start -= 1
    while start < end and text[start] == " ":
        start += 1
    return start


_TIME_PATTERNS = (
    _RANGE_RE,
    _SINGLE_DATE_RE,
    _MONTH_RANGE_RE,
    _MONTH_RE,
    _YEAR_RE,
    _QUARTER_RE,
    _RECENT_RE,
    _FIXED_RE,
)


def _time_spans(text: str, start: int, end: int) -> list[tuple[int, int]]:
    """The time expressions between `start` and `end`, in order."""
    return sorted(
        match.span() for pattern in _TIME_PATTERNS for match in pattern.finditer(text, start, end)
    )


def _after_time_words(text: str, start: int, end: int) -> int:
    """`start` moved past the time words that open the value: 「上月九部」 refuses 九部."""
    moved = max((span_end for _, span_end in _time_spans(text, start, end)), default=start)
    return moved if moved < end else start


_BLANKS_RE = re.compile(r"\s*")
# A run of blanks after a word: where the words a negation refuses may end.
_GAP_RE = re.compile(r"(?<=\S)[ \t\u3000]++")


class _Passages:
    """Where the passages after negation words end: at the first stop after the word, or at the
    second period of a passage that opens with one. The stops and the time expressions of the
    question are read once, so that a run of negations stays linear."""

    def __init__(self, text: str):
        self.stops = [stop.start() for stop in _SPAN_END_RE.finditer(text)]
        self.blanks = [blank.start() for blank in _GAP_RE.finditer(text)]
        self.spans = _time_spans(text, 0, len(text))
        self.starts = [start for start, _ in self.spans]

    def end(self, text: str, start: int) -> int:
        at = bisect.bisect_left(self.stops, start)
        end = self.stops[at] if at < len(self.stops) else len(text)
        # A blank after the refused words ends them too: 「除了九部 其他部门上月」 refuses 九部 and
        # goes on to ask for last month. A blank inside a Latin value does not: 「排除Amazon VC」.
        opening = _BLANKS_RE.match(text, start).end()
        gap = bisect.bisect_right(self.blanks, opening)
        if gap < len(self.blanks) and self.blanks[gap] < end:
            blank = self.blanks[gap]
            after = _BLANKS_RE.match(text, blank).end()
            if not (after < len(text) and _is_latin(text[blank - 1]) and _is_latin(text[after])):
                end = blank
        return self.before_another(text, start, end)

    def before_another(self, text: str, start: int, end: int) -> int:
        """`end` moved back to the second period of a passage that opens with one: 「不要本月看
        上月」 refuses 本月, and goes on to ask for 上月. A passage that opens with a value ends
        before the first period after it, where the question names no period past the passage:
        「去掉九部上周销售额」 refuses 九部 and asks for last week, but 「不要日本上个月的，只看
        本月」 refuses Japan's last month and asks for this one."""
        opening = _BLANKS_RE.match(text, start).end()
        first = bisect.bisect_left(self.starts, opening)
        if opening >= end or first == len(self.spans):
            return end
        if self.starts[first] != opening:
            named_after = bisect.bisect_left(self.starts, end) < len(self.spans)
            return end if named_after else min(end, self.starts[first])
        same = bisect.bisect_right(self.starts, opening)  # the patterns that read it, longest last
        second = bisect.bisect_left(self.starts, max(stop for _, stop in self.spans[first:same]))
        return min(end, self.starts[second]) if second < len(self.spans) else end


# The first rows of a rank before 以外 or 之外 are no value refused: 「销售额前两名以外的ASIN」
# asks for the rows past them, which the rank reader reads.
_FIRST_ROWS_RE = re.compile(
    r"(?:前|头|top)\s*+(?:[0-9０-９]+|[一两二三四五六七八九十百]+)\s*+(?:名|个|位|条|款|行|项)?\s*+$",
    re.IGNORECASE,
)


def _trailing_span(text: str, match: re.Match, floor: int) -> tuple[int, int] | None:
    """The value before a word that stands after it, through the word; None when none stands.
    The value starts at `floor` at the earliest, where the passage before it ends: in
    「九部除外销售二部除外」 each word refuses its own department."""
    word = match.group()
    if word not in TRAILING_NEGATION_WORDS:
        return None
    if word not in _ALWAYS_TRAILING and not _CLAUSE_END_RE.match(text, match.end()):
        return None
    particles = _PARTICLES_RE.search(text, max(floor, match.start() - 12), match.start())
    end = particles.start()
    if word in ("以外", "之外") and _FIRST_ROWS_RE.search(text, max(floor, end - 12), end):
        return None
    start = _value_start(text, end, floor)
    if start == end:
        return None
    after = _AFTER_REFUSAL_RE.match(text, match.end())
    return _after_time_words(text, start, end), after.end() if after else match.end()


def _asks(text: str, at: int) -> bool:
    """Whether the 不 at `at` sits between a word and itself, as in a question: 要不要按国家分,
    算不算九部."""
    return 0 < at < len(text) - 1 and text[at] == "不" and text[at - 1] == text[at + 1]


def _left_after(text: str, match: re.Match, span: tuple[int, int]) -> bool:
    """Whether the passage of a word that may change data says what is left after it: 删除九部后,
    九部删掉以后."""
    if span[0] < match.start():  # the value before the word, and the word of time after it
        return _LEFT_AFTER_RE.match(text, match.end()) is not None
    return text[match.end() : span[1]].rstrip().endswith("后")


def negated_spans(text: str) -> list[tuple[int, int]]:
    """The (start, end) offsets of every negated passage, in order and without overlap: from a
    negation word to the end of its passage, or from a refused value to the word after it."""
    if not isinstance(text, str):
        raise TypeError("text must be a string")
    return list(_read_negated_spans(str(text)))


# The planner asks about one question several times, in its own form and in the forms its
# readers compare.
@functools.lru_cache(maxsize=8)
def _read_negated_spans(text: str) -> tuple[tuple[int, int], ...]:
    found: list[tuple[int, int]] = [match.span() for match in _EXCEPT_RE.finditer(text)]
    covered = 0  # a word inside the passage of an earlier one opens none of its own
    passages: _Passages | None = None
    for match in _NEGATION_RE.finditer(text):
        if match.start() < covered or _asks(text, match.start()):
            continue
        span = _trailing_span(text, match, covered)
        # Not after its value, a word refuses what follows it, as its leading part does:
        # 「排除掉九部」 as 「排除九部」, 「不计入九部」 as 「不计九部」.
        if not span and match.group().startswith(NEGATION_WORDS):
            passages = passages or _Passages(text)
            span = (match.start(), passages.end(text, match.end()))
        if span and match.group() in _LEFT_OUT_ONLY_AFTER and not _left_after(text, match, span):
            span = None
        if span:
            found.append(span)
            covered = span[1]
    # Where each English passage ends, read once: a long run of negations stays linear.
    negations = list(_ENGLISH_NEGATION_RE.finditer(text))
    stops = [stop.start() for stop in _ENGLISH_SPAN_END_RE.finditer(text)] if negations else []
    for index, match in enumerate(negations):
        at = bisect.bisect_left(stops, match.end())
        end = stops[at] if at < len(stops) else len(text)
        if index + 1 < len(negations):  # the next negation opens a passage of its own
            end = min(end, negations[index + 1].start())
        while end > match.end() and text[end - 1].isspace():
            end -= 1
        found.append((match.start(), end))
    spans: list[tuple[int, int]] = []
    for start, end in sorted(found):
        if not spans or start >= spans[-1][1]:  # 「除了VC以外」 is one passage
            spans.append((start, end))
    return tuple(spans)


# What may stand in a refused period beside its negation word and its time: 「不看本月的」,
# 「本月就不要了」, 「不要本月看」.
_PERIOD_REFUSAL_REST_RE = re.compile(r"[\s的就先也都了吧看只]*")


def _refused_periods(text: str) -> list[tuple[tuple[int, int], list[tuple[int, int]]]]:
    """The negated passages that refuse a period and nothing else, each with the spans of the time
    words in it: 「不要本月」 of 「不要本月，看上月的销量」, 「本月不算」."""
    refused = []
    for start, end in _read_negated_spans(text):
        times = _time_spans(text, start, end)
        if not times:
            continue
        kept = list(text[start:end])
        for covered in (*times, *(m.span() for m in _NEGATION_RE.finditer(text, start, end))):
            kept[covered[0] - start : covered[1] - start] = " " * (covered[1] - covered[0])
        if _PERIOD_REFUSAL_REST_RE.fullmatch("".join(kept)):
            refused.append(((start, end), times))
    return refused
