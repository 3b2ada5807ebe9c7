"""Two periods of one question: compared (本月和上月对比), side by side (昨天和前天,
10月和11月各自), joined into one window (昨天和前天一共), a period counted back from the other
(上个月和前一个月比), and 前月 read beside last month (上月比前月多了多少)."""

import re
from dataclasses import replace
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.compared_words import (
    _ADDED_JOIN_RE,
    _BOTH_COUNTED_RE,
    _COMPARE_RE,
    _DAY_ROWS_RE,
    _DIFFERENCE_RE,
    _EACH_RE,
    _JOIN_RE,
    _PERIOD_ON_PERIOD_RE,
    _TOTAL_RE,
    _YEAR_ON_YEAR_RE,
)
from kelvra.query.services.planner.time_scope.comparison import (
    _compared,
    _Comparison,
    _period_before,
    _side_by_side,
)
from kelvra.query.services.planner.time_scope.dates import _add_months, _iso, _month_end
from kelvra.query.services.planner.time_scope.days_ago import _day_ago
from kelvra.query.services.planner.time_scope.follow_ups import (
    _ask_later_pair,
    _ask_pairs_apart,
    _asked_again,
    _figure_asked_end,
)
from kelvra.query.services.planner.time_scope.held_festivals import (
    _HELD_BY_RE,
    _festival_held,
    _festival_in_year_of,
)
from kelvra.query.services.planner.time_scope.latest_against import _now_against
from kelvra.query.services.planner.time_scope.near_days import _ask_near_day, _year_told
from kelvra.query.services.planner.time_scope.readers import _read_whole
from kelvra.query.services.planner.time_scope.reading import _UNREAD, _merged, _Reading, _reading
from kelvra.query.services.planner.time_scope.relative import _Counted
from kelvra.query.services.planner.time_scope.same_days_back import _same_days_back
from kelvra.query.services.planner.time_scope.uneven_spans import _kinds_apart_zh, _uneven_apart
from kelvra.query.services.planner.time_scope.windows import (
    _CALENDAR_KINDS,
    LATEST_SNAPSHOT_SOURCE,
    _fixed,
    _Found,
    _open_month_before,
    _OpenTime,
    _Window,
)
from kelvra.query.services.planner.time_scope.words import _FIGURE_WORDS

_BLANKS_RE = re.compile(r"\s*+")
# A single day picked by its figure: 哪天, 哪一天, 最高的一天, 卖得最少的那天.
_DAY_PICK_RE = re.compile(r"哪一?天|最[高低多少好差]的?(?:那一?|这一?|一)天")
# A day ranked by how its figure moved (哪天涨得最多) is no day picked by its figure.
_CHANGED_RE = re.compile(r"涨|跌|增长|增加|增幅|下降|下滑|降幅|减少|变化|变动|掉")
# The first period's figure before the word that joins the second: 上周销量和上上周一共卖了多少.
# A comma there opens a clause of its own (上个月销售额，上上个月合计多少), which asks each.
_FIGURE_JOIN_RE = re.compile(r"\s*+(?:的\s*+)?" + _FIGURE_WORDS + r"\s*+(?:和|与|及|以及|跟)\s*+")
# 双十一当天销量占整个11月的多少, 黑五销售额占11月的比例: a share of the first period in the
# second that holds it, both read off the second's rows by day.
_SHARE_JOIN_RE = re.compile(
    r"\s*+(?:当天|当日|那天|这天|那一天|一天)?\s*+(?:的\s*+)?(?:" + _FIGURE_WORDS + r"\s*+)?"
    r"占\s*+(?:了\s*+)?(?:整个|整|全|全部|总)?\s*+"
)


def _asks_comparison(text: str, start: int) -> bool:
    """Whether the question compares periods after `start`: 对比, 比, 差多少, 哪个多."""
    return bool(_COMPARE_RE.search(text, start) or _DIFFERENCE_RE.search(text, start))


def _months_before(found: list[_Found], today: date) -> list[_Found]:
    """前月 beside last month itself is the month before it: 上月比前月多了多少 compares November
    with October. Elsewhere 前月, which staff say for either month, is left to the user; beside one
    other month the ask offers the month before that one too. 前一个月 is counted from the period
    beside it, as any count of periods back is."""
    last = _fixed("上月", today)
    others = [item.window for item in found if not item.month_before]
    if any((window.start, window.end) == (last.start, last.end) for window in others):
        beside: date | None = last.start
    else:
        months = {window.start for window in others if window.kind == "month"}
        beside = months.pop() if len(months) == 1 else None
    read: list[_Found] = []
    for item in found:
        if item.month_before and beside == last.start:
            first = _add_months(last.start, -1)
            window = _Window(
                first,
                _month_end(first.year, first.month),
                "前月（上个月的前一个月）",
                "month",
                last.source,
                "relative",
            )
            item = replace(item, window=window)
        elif item.month_before:
            raise _open_month_before(item, today, beside)
        read.append(item)
    return read


def _not_now(window: _Window) -> bool:
    return window.source != LATEST_SNAPSHOT_SOURCE


def _two_periods(
    text: str, windows: list[_Found], read: list[_Found], today: date
) -> _Reading | str:
    """Two periods of one question are never one sum unless it asks for one: compared (本月和上月
    对比), side by side (昨天和前天, 10月和11月各自), or joined into one window when they touch
    and the question totals them (昨天和前天一共) or asks for a row a day (10月和11月每天)."""
    first, second = windows
    second = _festival_in_year_of(text, first, second, today)
    # The first is the window, whose days the planner asks about, but for a festival that moves.
    _ask_near_day(first, today, moving_only=True)
    _ask_near_day(second, today)
    _ask_festival_outside(text, first, second)
    _ask_pairs_apart(text, first, None, second)
    _ask_later_pair(text, first, second)
    if text[first.end : second.start].rstrip().endswith("占") and (
        whole := _share_whole(text, first, second, read)
    ):
        return whole
    if _asks_comparison(text, first.end):
        # 11月和10月比哪天最高: the day is picked among the days of both, which rows lined up
        # day with day would cut to the shorter period.
        if (
            _DAY_PICK_RE.search(text, first.end)
            and not _DIFFERENCE_RE.search(text, first.end)
            and not _CHANGED_RE.search(text, first.end)
        ):
            both = _covering(first.window, second.window, apart=True)
            return _reading(text, both, None, read) if both else _UNREAD
        # 现在比上个月底多了多少: the latest level against the day named.
        now, other = sorted((first.window, second.window), key=_not_now)
        if now.source == LATEST_SNAPSHOT_SOURCE and (latest := _now_against(now, other, today)):
            return _reading(text, latest, None, read)
        if _gapped(first.window) or _gapped(second.window):
            return _each_part(text, first, second, read)
        comparison = _compared(first.window, second.window, today)
        if comparison:
            return _reading(text, first.window, _year_told(comparison, second.window), read)
        if apart := _uneven_apart(first.window, second.window):
            return _reading(text, first.window, _year_told(apart, second.window), read)
        # 上个月和双十一同比, 上个月的黑五环比: each period against its own earlier one, which the
        # rows of the two side by side do not hold.
        if _YEAR_ON_YEAR_RE.search(text) or _PERIOD_ON_PERIOD_RE.search(text):
            return _UNREAD
        covering = _covering(first.window, second.window)
        if covering:
            return _reading(text, covering, None, read)
        _ask_year_holding(first, second)
        return _UNREAD
    if _festival_held(text, first, second):
        # 11月的黑五, 上个月双十一: the festival of that month, its days alone.
        return _reading(text, second.window, None, read)
    # 上周每天和上上周每天: the rows of a day asked for of the first period before the join.
    rows = _DAY_ROWS_RE.match(text, first.end)
    between = rows.end() if rows else first.end
    # 平安夜 圣诞 两天: periods listed with only blanks between them, or none, stand side by side.
    # The figure may stand between where the two are summed, or asked each, after the second.
    if not (
        _JOIN_RE.fullmatch(text, between, second.start)
        or _BLANKS_RE.fullmatch(text, between, second.start)
        or (
            _SHARE_JOIN_RE.fullmatch(text, between, second.start)
            and second.window.start <= first.window.start
            and first.window.end <= second.window.end
        )
        or (
            (_TOTAL_RE.search(text, second.end) or _EACH_RE.search(text, second.end))
            and _FIGURE_JOIN_RE.fullmatch(text, between, second.start)
        )
    ):
        if (again := _asked_again(text, first, second)) is not None:
            return _beside_again(text, first, second, read, again)
        return _placed_across(text, first, second, read)
    # 本周加上上周: the join adds them up, and the second period may hold its 加上
    # (上月加上这个月); 上月和本月的销量，加上销售额 adds a figure instead.
    added = _ADDED_JOIN_RE.match(text, between)
    added = added and second.start <= added.end() < second.end
    # 平安夜和圣诞两天的销量: the two counted again are one sum, as 一共 makes them.
    summed = _TOTAL_RE.search(text) or _BOTH_COUNTED_RE.match(text, second.end)
    if _gapped(first.window) or _gapped(second.window):
        return _each_part(text, first, second, read)
    if (added or summed or _DAY_ROWS_RE.search(text)) and not _EACH_RE.search(text):
        low, high = sorted((first.window, second.window), key=lambda window: window.start)
        if high.start <= low.end + timedelta(days=1):
            label = f"{first.window.label_zh}和{second.window.label_zh}"
            end = max(low.end, high.end)
            joined = _Window(low.start, end, label, "span", low.source, low.year_source)
            return _reading(text, joined, None, read)
        # 10月加上12月, 1月和3月一共: both periods, which the planner tells the answer to add up;
        # 10月和12月每天 asks, as no one window holds their days.
        if not added and (not summed or _DAY_ROWS_RE.search(text)):
            return _UNREAD
    comparison = _side_by_side(first.window, second.window)
    if not comparison:
        # 上月和上周各自 on the 1st: last week lies inside last month, and rows by day show both.
        # Days counted back beside a period that shares them (本月和近7天) are asked about.
        # A weekend is two whole days of the calendar, no days counted back: 本月和上周末.
        kinds = [window.kind for window in (first.window, second.window) if not _weekend(window)]
        # 今年和上个月的销量 asks each total, the year's and that of a month inside it.
        covering = (
            None if "span" in kinds else _covering(first.window, second.window, year_held=True)
        )
        return _reading(text, covering, None, read) if covering else _UNREAD
    comparison = replace(_ranked_after(text, second, comparison), listed_end=second.end)
    # 上月和上周前三天的销量: a month beside three days, each its own total.
    if reading_zh := _kinds_apart_zh(first.window, second.window):
        comparison = replace(comparison, reading_zh=reading_zh, totals_apart=True)
    return _reading(text, first.window, _year_told(comparison, second.window), read)


def _share_whole(text: str, first: _Found, second: _Found, read: list[_Found]) -> _Reading | None:
    """The second period named right after 占, the whole of a share of the first. The first
    period again (上个月各SKU销量占上月总销量的比例) or pointed back at (上月销量占当月的几成) is
    the window's own whole; one that holds the first (上个月销量占今年的比例, 上周占本月) is read
    by day over both, each told apart. None for any other, which is set against the first."""
    low, high = first.window, second.window
    if (low.start, low.end) == (high.start, high.end) or (
        text.startswith("当", second.start) and low.kind == high.kind
    ):
        return _reading(text, low, None, read)
    if high.start <= low.start and low.end <= high.end:
        covering = _covering(low, high, year_held=True)
        return _reading(text, covering, None, read) if covering else None
    return None


def _gapped(window: _Window) -> bool:
    """Whether the window's own parts leave days out between them: 最近两个周六, 前两个周末."""
    days = sum((last - first).days + 1 for _, first, last in window.parts)
    return bool(window.parts) and days < (window.end - window.start).days + 1


def _each_part(text: str, first: _Found, second: _Found, read: list[_Found]) -> _Reading | str:
    """双十一和最近两个周六比: two periods, one of them days apart (two Saturdays), which no total
    from its first day to its last holds, so the rows by day show each of its days beside the
    other period."""
    covering = _covering(first.window, second.window)
    return _reading(text, covering, None, read) if covering else _UNREAD


def _own_parts(window: _Window) -> tuple[tuple[str, date, date], ...]:
    """The window as parts of a longer one: itself, or each of its own parts where they leave days
    out, named as its: 最近两个周六中的周六."""
    if not _gapped(window):
        return ((window.label_zh, window.start, window.end),)
    name = window.label_zh.split("（", 1)[0]
    return tuple((f"{name}中的{label}", first, last) for label, first, last in window.parts)


def _weekend(window: _Window) -> bool:
    """Whether the window is one Saturday and the Sunday after it."""
    return window.start.weekday() == 5 and window.end == window.start + timedelta(days=1)


def _ask_festival_outside(text: str, first: _Found, second: _Found) -> None:
    """上个月春节: a festival written as a day of the period before it, where the period holds no
    such day, names no time that can be told; asked, naming both. 上个月黑五 is the day in it."""
    period, festival = first.window, second.window
    if (
        period.kind in _CALENDAR_KINDS
        and festival.source == "festival"
        and _HELD_BY_RE.fullmatch(text, first.end, second.start)
        and (festival.end < period.start or festival.start > period.end)
    ):
        raise _OpenTime(
            first.start,
            second.end,
            # The festival's label holds its days.
            f"把「{festival.label_zh}」写成「{period.label_zh}」"
            f"（{_iso(period.start)} 至 {_iso(period.end)}）里的日子，但它不在这段时间之内："
            "确认要查的是这段时间，还是这个节日，或是两者对比",
        )


def _ask_year_holding(first: _Found, second: _Found) -> None:
    """今年和上个月比: a year's total set against that of a period of its own days says nothing of
    either, and the year may also name that period in another year: asked, naming both."""
    year, other = sorted((first.window, second.window), key=lambda window: window.kind != "year")
    if (
        year.kind == "year"
        and other.kind != "year"
        and year.start <= other.start <= other.end <= year.end
    ):
        raise _OpenTime(
            first.start,
            second.end,
            f"中「{other.label_zh}」（{_iso(other.start)} 至 {_iso(other.end)}）的日子都在"
            f"「{year.label_zh}」（{_iso(year.start)} 至 {_iso(year.end)}）之内，"
            "一年的合计与其中一段的合计不能直接相比：确认是按日均比较两期，还是拿这一段与另一年的同一段比较",
        )


# A rank asked after two periods: 最高, 卖得最好, 前三, 第一, top 3; never a count of periods back
# (前三天, 前两个月).
_RANKED_RE = re.compile(
    r"最(?:高|低|多|少|好|差|畅销|能卖)|冠军|榜首|头名|垫底|倒数|第\s*+(?:[0-9]++|[一二三四五六七八九十]++)"
    r"|(?<![a-z])top\s*+[0-9]++"
    r"|(?<![眼提以之])[前后]\s*+(?:[0-9]++|[一二三四五六七八九十两]++)"
    r"(?!\s*+(?:个)?(?:天|日|周|星期|礼拜|月|季|年|[0-9一二三四五六七八九十两]))",
    re.I,
)


def _ranked_after(text: str, second: _Found, comparison: _Comparison) -> _Comparison:
    """The comparison, told to rank in each period where a rank follows the two listed."""
    if _RANKED_RE.search(text, second.end):
        return replace(comparison, ranked_apart=True)
    return comparison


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


def _covering(
    first: _Window, second: _Window, apart: bool = False, year_held: bool = False
) -> _Window | None:
    """One window by day from the first day of two periods to the last, which shows each apart,
    where they cannot be compared day for day: 上半年和下半年, a part of a month of ten days with
    one of eleven, or a week beside a month that holds some or all of its days (上月和上周比 when
    last week lies in last month, or runs on into this one), each summed over its own days. None
    when they share all their days; when spans share some (近7天和上周比 on a Wednesday), which
    the user may take for days apart; and for a period beside the year that holds it (上月和今年
    比), where the year names the same days of another year as often as the year itself, unless
    `year_held`, where no comparison is asked. With `apart`, only periods that share no day."""
    low, high = sorted((first, second), key=lambda window: (window.start, -window.end.toordinal()))
    if apart and high.start <= low.end:
        return None
    if high.start <= low.end:
        nested = high.end <= low.end and (low.start, low.end) != (high.start, high.end)
        crossed = first.kind != second.kind and {first.kind, second.kind} <= set(_CALENDAR_KINDS)
        if not (nested or crossed) or ("year" in (first.kind, second.kind) and not year_held):
            return None
    label = f"{first.label_zh}和{second.label_zh}"
    parts = (*_own_parts(first), *_own_parts(second))
    end = max(low.end, high.end)
    return _Window(low.start, end, label, "span", low.source, low.year_source, parts=parts)


def _compared_back(text: str, found: list[_Found], counted: list[_Counted]) -> _Reading | str:
    """上个月和前一个月比, 上周销量比前一周: the period counted back from the one window that
    it stands beside is the period compared. Any other count says from what it counts nowhere."""
    back = counted[0]
    windows = [item for item in found if not back.start <= item.start < back.end]
    if len(counted) != 1 or not back.back or len(windows) != 1:
        return _UNREAD
    first = windows[0]
    if first.same_period or first.end > back.start:
        return _UNREAD
    again = None
    if not (_JOIN_RE.fullmatch(text, first.end, back.start) or _asks_comparison(text, first.end)):
        # units last week, what about the week before?: the period asked again on its own.
        again = _asked_again(text, first, _Found(back.start, back.end, first.window))
        if again is None:
            return _UNREAD
    read = [first, _Found(back.start, back.end, first.window)]
    if back.ago:  # 昨天跟一周前比: the one day a week before yesterday
        comparison = _day_ago(first.window, back.count, back.ago, back.label)
        if again is not None or comparison is None or not _read_whole(text, read):
            return _UNREAD
        return _reading(text, first.window, comparison, read)
    comparison = _period_before(first.window, back.count, back.unit, back.label)
    if again is not None:
        if comparison is None or not _read_whole(text, read):
            return _UNREAD
        return _told_apart(text, first, read[-1], comparison, comparison.label_zh, read, again)
    # 黑五到网一这4天比前一周同样4天: the same days, a week before
    label = f"{first.window.label_zh}的{back.label}"
    if same := _same_days_back(text, first.window, back.end, back.count, back.unit, label):
        comparison, end = same
        read[-1] = _Found(back.start, end, first.window)
    if comparison is None or not _read_whole(text, read):
        return _UNREAD
    return _reading(text, first.window, comparison, read)
