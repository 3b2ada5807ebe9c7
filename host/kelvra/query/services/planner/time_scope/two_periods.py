"""Two periods of one question: compared (本月和上月对比), side by side (昨天和前天,
10月和11月各自), joined into one window (昨天和前天一共), a period counted back from the other
(上个月和前一个月比), and 前月 read beside last month (上月比前月多了多少)."""

import re
from dataclasses import replace
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.clauses_apart import (
    _beside_again,
    _placed_across,
    _told_apart,
)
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
    _counted_from,
    _period_before,
    _side_by_side,
)
from kelvra.query.services.planner.time_scope.covering_days import (
    _covering,
    _each_part,
    _gapped,
    _share_whole,
)
from kelvra.query.services.planner.time_scope.dates import _add_months, _iso, _month_end
from kelvra.query.services.planner.time_scope.days_ago import _day_ago
from kelvra.query.services.planner.time_scope.follow_ups import (
    _ask_later_pair,
    _ask_pairs_apart,
    _asked_again,
)
from kelvra.query.services.planner.time_scope.held_festivals import (
    _HELD_BY_RE,
    _festival_held,
    _festival_in_year_of,
    _share_of_holder,
)
from kelvra.query.services.planner.time_scope.latest_against import _now_against
from kelvra.query.services.planner.time_scope.near_days import _ask_near_day, _year_told
from kelvra.query.services.planner.time_scope.readers import _read_whole
from kelvra.query.services.planner.time_scope.reading import _UNREAD, _Reading, _reading
from kelvra.query.services.planner.time_scope.relative import _Counted, _gap_start
from kelvra.query.services.planner.time_scope.same_days_back import _same_days_back
from kelvra.query.services.planner.time_scope.uneven_spans import _kinds_apart_zh, _uneven_apart
from kelvra.query.services.planner.time_scope.weekends_against import _one_weekend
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
from kelvra.query.services.planner.time_scope.year_before_period import _year_before_period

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

# 上月销量在今年中的占比, 在本月里的比重: the second period as the whole a share is taken within.
_WITHIN_SHARE_RE = re.compile(
    r"\s*+(?:里面|里|当中|之中|中|内)\s*+(?:的\s*+)?(?:占比|比例|比重|份额|百分比)"
)
# 占 right before the second period, or with a word of all of it between: 占11月, 占整个11月.
_SHARE_BEFORE_RE = re.compile(r"占\s*+(?:了\s*+)?(?:(?:整个|整|全|全部|总)\s*+)?$")


def _holds(outer: _Window, inner: _Window) -> bool:
    """Whether every day of `inner` lies in `outer`: 上月 in 今年 of 上月销量在今年中的占比, where
    a share within a period apart from it (上周销量在上月中的占比) is no share of it."""
    return outer.start <= inner.start and inner.end <= outer.end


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
                f"{item.month_word}（上个月的前一个月）",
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
    if (year_first := _year_before_period(text, first, second, read, today)) is not None:
        return year_first
    # The first is the window, whose days the planner asks about, but for a festival that moves.
    _ask_near_day(first, today, moving_only=True)
    _ask_near_day(second, today)
    _ask_festival_outside(text, first, second)
    _ask_pairs_apart(text, first, None, second)
    _ask_later_pair(text, first, second)
    if (
        _SHARE_BEFORE_RE.search(text, first.end, second.start)
        or (
            text[first.end : second.start].rstrip().endswith("在")
            and _WITHIN_SHARE_RE.match(text, second.end)
            and _holds(second.window, first.window)
        )
    ) and (whole := _share_whole(text, first, second, read)):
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
        or _share_of_holder(text, first, second)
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
        both = (first.window, second.window)
        kinds = [window.kind for window in both if not _one_weekend(window)]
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


def _compared_back(
    text: str, found: list[_Found], counted: list[_Counted], today: date
) -> _Reading | str:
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
    elif comparison is None and first.window.kind == "day":
        # 黑五和前一周比, 双十一和它前三天比: the days counted back from the day, beside it.
        return _days_before_day(text, first, back, read, today)
    if comparison is None or not _read_whole(text, read):
        return _UNREAD
    return _reading(text, first.window, comparison, read)


def _days_before_day(
    text: str, day: _Found, back: _Counted, read: list[_Found], today: date
) -> _Reading | str:
    """The days counted back from a single day set beside it (黑五和前一周比: the seven days
    right before Black Friday), read as the two periods written out would be; a 它 right before
    the count (它的前三天) is the day's, and read with it."""
    at = _gap_start(text, back.start)
    start = at - 1 if at > day.end and text[at - 1] == "它" else back.start
    label = f"{re.sub(r'\s+', '', text[day.start : day.end])}的{back.label}"
    counted = _Found(start, back.end, _counted_from(day.window, True, back.count, back.unit, label))
    read = [read[0], counted]
    if not _read_whole(text, read):
        return _UNREAD
    return _two_periods(text, [day, counted], read, today)
