"""The days that a question names but leaves open: a past period's days that may match today's,
a festival's season, a campaign or a holiday whose date moves, a few days back that it does not
count, hours of a day that no row by day holds. The user is asked which days are meant."""

import bisect
import re
from datetime import date, timedelta

from kelvra.query.services.planner.time_scope.dates import _iso
from kelvra.query.services.planner.time_scope.events import _OPEN_EVENT_RE, _SEASON_AFTER_RE
from kelvra.query.services.planner.time_scope.holidays import _HOLIDAYS_WITH_DAYS_OFF
from kelvra.query.services.planner.time_scope.period_edges import _ask_about_period_edges
from kelvra.query.services.planner.time_scope.readers import _holds
from kelvra.query.services.planner.time_scope.run_bounds import (
    _THIS_TIME_RE,
)
from kelvra.query.services.planner.time_scope.windows import _CALENDAR_KINDS, _Found, _OpenTime

# A few days back that the question does not count: 前几天, 这几日, 这两天, 前些日子. After a
# period, 这几天 says its days again (本周这几天), and 前几天 counts from its start (上月前几天).
_FEW_DAYS_RE = re.compile(
    r"(?P<back>前|最近|近|过去|这)\s*+几\s*+(?:天|日(?!均))|(?P<two>前|这)\s*+两\s*+天(?!\s*+[前后])"
    r"|(?P<some>前|这)些(?:天|日子)"
)
# How many days back each reading offered counts, ending yesterday: today's rows are not all in.
_FEW_DAYS_OFFERED = (3, 7)


def _after_festival_said(text: str, found: list[_Found], at: int, match: re.Match[str]) -> bool:
    """Whether the two days before start right after 节 that says again a festival named earlier,
    from which they are counted."""
    return (
        match["two"] == "前"
        and text.endswith(("节", "节日"), 0, at)
        and any(item.window.source == "festival" and item.end < at for item in found)
    )


def _ask_about_few_days(text: str, found: list[_Found], today: date) -> None:
    """Raises _OpenTime for a few days that the question does not count: alone, offering the
    last three days and the last week, each up to yesterday; after a period, the first few days
    of it (上月前几天), whose count is the user's to say. Each match looks up the expression that
    holds it, or ends right before it, once."""
    held = _holds(found)
    ending = {item.end: item for item in found}
    days = sorted((item.end, item.start, item) for item in found if item.window.kind == "day")
    for match in _FEW_DAYS_RE.finditer(text):
        if held(match.start(), match.start() + 1):
            continue  # 上周前两天: a count read as part of the period
        at = match.start()
        while at > 0 and text[at - 1] in " 的":
            at -= 1
        before = ending.get(at)
        if before is None and text[at - 1 : at] == "它":
            # 双十一和它前两天比: the days before the day that 它 points back at
            before = _pointed_day(days, at - 1)
        if before is None and _after_festival_said(text, found, at, match):
            continue  # 双十二与节前两天: two days counted back from the festival said again
        if before is None:
            yesterday = today - timedelta(days=1)
            short, week = (yesterday - timedelta(days=days - 1) for days in _FEW_DAYS_OFFERED)
            if match["two"]:
                # 这两天 says two days, or loosely a few: never a week
                two = yesterday - timedelta(days=1)
                why = (
                    f"没有说是哪两天：可指最近两天（{_iso(two)} 至 {_iso(yesterday)}），也可泛指"
                    f"最近几天，如最近3天（{_iso(short)} 至 {_iso(yesterday)}）"
                )
            else:
                why = (
                    f"没有说是哪几天：可指最近3天（{_iso(short)} 至 {_iso(yesterday)}），也可指"
                    f"最近一周（{_iso(week)} 至 {_iso(yesterday)}）"
                )
            raise _OpenTime(*match.span(), why)
        # 11月11日的前两天 counts back from the day, which the reader of counts back reads
        first = (match["back"] or match["two"] or match["some"]) == "前"
        if first and before.window.kind != "day":
            why = f"没有说是{before.window.label_zh}开头的几天：请说明天数，如前3天"
            raise _OpenTime(before.start, match.end(), why)


def _pointed_day(days: list[tuple[int, int, _Found]], at: int) -> _Found | None:
    """The last single day read before `at`, which a 它 there points back at."""
    index = bisect.bisect_right(days, (at, at)) - 1
    return days[index][2] if index >= 0 else None


# Hours of a day: 下午3点到6点, 晚上8点以后, 10:00-12:00, 3点钟, and a part of a day alone
# (昨天下午). 点击 and 时间 are no hour, and a greeting (早上好, 下午好) is none.
_PART_OF_DAY = r"(?:上午|下午|中午|晚上|早上|早晨|凌晨|傍晚|夜里|夜间)(?!\s*+好)"
_CLOCK = (
    r"(?:\d{1,2}|[零一二两三四五六七八九十]{1,3})\s*+(?:点(?![击评赞])|时(?![间候段]))"
    r"(?:\s*+(?:半|钟|\d{1,2}\s*+分))?"
)
_UNTIL = r"\s*+(?:到|至|-|~|～|—)\s*+"
_HOURS_RE = re.compile(
    _PART_OF_DAY
    + r"(?:\s*+"
    + _CLOCK
    + r"(?:"
    + _UNTIL
    + r"(?:"
    + _PART_OF_DAY
    + r"\s*+)?"
    + _CLOCK
    + r")?)?"
    + r"|"
    + _CLOCK
    + _UNTIL
    + _CLOCK
    + r"|(?:\d{1,2}|[零一二两三四五六七八九十]{1,3})\s*+点钟"
    + r"|(?<![\d:.])(?:[01]?\d|2[0-3])[:：][0-5]\d(?:"
    + _UNTIL
    + r"(?:[01]?\d|2[0-3])[:：][0-5]\d)?(?![\d:])"
)


def _ask_about_hours(text: str, found: list[_Found]) -> None:
    """Raises _OpenTime for hours of a day, which no row holds: the rows are by day. The day
    named before them is offered whole."""
    match = _HOURS_RE.search(text)
    if not match:
        return
    why = "是一天中的时段，数据按天记录，没有小时粒度"
    days = [
        item.window for item in found if item.end <= match.start() and item.window.kind == "day"
    ]
    if days:
        why += f"：可改查 {_iso(days[-1].start)} 全天的数据"
    raise _OpenTime(*match.span(), why)


# 中秋 and 国庆 named as one (中秋国庆期间, 国庆中秋双节): the days off that join them, which
# move from year to year, never each day alone nor the two set against each other.
_JOINT_HOLIDAYS_RE = re.compile(
    r"(?:中秋节?\s*+国庆节?|国庆节?\s*+中秋节?)"
    r"(?:\s*+(?:的\s*+)?(?:双节|假期|小长假|长假|黄金周|期间|那几天|这几天))?"
)


def _ask_about_joint_holidays(text: str) -> None:
    if match := _JOINT_HOLIDAYS_RE.search(text):
        why = "指中秋和国庆连在一起的假期，其起止日期每年不同，不是单独一天"
        raise _OpenTime(*match.span(), why)


# Days off named by their kind (上个月节假日和平日, 法定假日的销量): each country's differ, and
# no calendar of them is kept here, whether or not the question says whose they are (美国节假日).
_DAYS_OFF_RE = re.compile(r"(?:法定)?节假日|法定假日|公共假日|(?<![节])假日(?!\s*+(?:季|酒店))")


def _ask_about_open_times(text: str, found: list[_Found], today: date) -> None:
    """Raises _OpenTime for days that the question names but leaves open: a past period's days
    that may match today's (去年这段时间), and an event whose days no calendar gives: a
    festival's season (618大促, 双十一期间), a campaign (prime day, 会员日) or a holiday whose
    date moves (春节), whatever period stands before it: 今年prime day is no whole year; and a
    few days back that it does not count (前几天), hours of a day (下午3点) and the start or the
    end of a year or a quarter (去年年底)."""
    _ask_about_few_days(text, found, today)
    _ask_about_joint_holidays(text)
    _ask_about_hours(text, found)
    _ask_about_period_edges(text, found, today)
    for item in found:
        window = item.window
        season = _SEASON_AFTER_RE.match(text, item.end) if window.festival else None
        if season and window.kind == "day":
            why = (
                "指节日的假期，其起止日期每年不同，不是单独一天"
                if season["days_off"] or window.festival in _HOLIDAYS_WITH_DAYS_OFF
                else "指节日前后的一段活动期，天数因卖家和活动而异，不是单独一天"
            )
            raise _OpenTime(item.start, season.end(), why)
        this_time = _THIS_TIME_RE.match(text, item.end)
        if this_time and window.kind in _CALENDAR_KINDS and window.end < today:
            why = "可指整个时段，也可指其中与今天对应的那几天（同期）"
            raise _OpenTime(item.start, this_time.end(), why)
    if days_off := _DAYS_OFF_RE.search(text):
        why = (
            "指节假日：各国家或地区的节假日不同，这里没有它们的日历，查询模板也无法只取这些日期"
            "，无法换算为日历日期"
        )
        raise _OpenTime(*days_off.span(), why)
    if event := _OPEN_EVENT_RE.search(text):
        what = (
            "是节假日，其日期或假期天数每年不同"
            if event["holiday"]
            else "是活动名称，其日期因平台、卖家和年份而异"
        )
        raise _OpenTime(*event.span(), what + "，无法换算为日历日期")
