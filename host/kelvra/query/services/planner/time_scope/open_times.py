"""The days that a question names but leaves open: a past period's days that may match today's,
a festival's season, a campaign or a holiday whose date moves. The user is asked which days are
meant."""

from datetime import date

from kelvra.query.services.planner.time_scope.events import _OPEN_EVENT_RE, _SEASON_AFTER_RE
from kelvra.query.services.planner.time_scope.holidays import _HOLIDAYS_WITH_DAYS_OFF
from kelvra.query.services.planner.time_scope.windows import _CALENDAR_KINDS, _Found, _OpenTime
from kelvra.query.services.planner.time_scope.words import _THIS_TIME_RE


def _ask_about_open_times(text: str, found: list[_Found], today: date) -> None:
    """Raises _OpenTime for days that the question names but leaves open: a past period's days
    that may match today's (去年这段时间), and an event whose days no calendar gives: a
    festival's season (618大促, 双十一期间), a campaign (prime day, 会员日) or a holiday whose
    date moves (春节), whatever period stands before it: 今年prime day is no whole year."""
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
    if event := _OPEN_EVENT_RE.search(text):
        what = (
            "是节假日，其日期或假期天数每年不同"
            if event["holiday"]
            else "是活动名称，其日期因平台、卖家和年份而异"
        )
        raise _OpenTime(*event.span(), what + "，无法换算为日历日期")
