"""Two periods far apart whose days differ in number: 今年国庆假期比去年国庆假期 when one
holiday has seven days off and the other eight. Each is totalled over its own days, side by
side, and the answer is told each period's dates and days, and that a change day for day needs
the mean per day of each."""

from kelvra.query.services.planner.time_scope.comparison import _Comparison, _length, _running
from kelvra.query.services.planner.time_scope.dates import _iso
from kelvra.query.services.planner.time_scope.windows import _CALENDAR_KINDS, _Window

# Periods with fewer days than this between them are read from one window by day.
_NEAR_DAYS = 31


def _told(window: _Window) -> str:
    days = f"{_iso(window.start)} 至 {_iso(window.end)}"
    length = _length(window)
    if days in window.label_zh and f"共{length}天" in window.label_zh:
        return f"「{window.label_zh}」"  # 2026年国庆假期（按2026年的放假安排：…，共7天）
    if days in window.label_zh:
        return f"「{window.label_zh}」（共 {length} 天）"
    return f"「{window.label_zh}」（{days}，共 {length} 天）"


def _uneven_apart(window: _Window, other: _Window) -> _Comparison | None:
    """The other period beside the window, each totalled over its own days, where a window by day
    from one to the other would hold mostly days of neither. None when the two have as many
    days, lie near each other or share some, when one is still running, or when one is a year
    (a year beside a period names the same days of another year as often as the year itself)."""
    if _length(window) == _length(other) or "year" in (window.kind, other.kind):
        return None
    if _running(window) or _running(other):
        return None  # a period cut short at today is compared by the days it has
    low, high = sorted((window, other), key=lambda period: period.start)
    between = (high.start - low.end).days - 1
    if between < _NEAR_DAYS or between <= _length(low) + _length(high):
        return None  # near each other, one window by day shows each apart
    reading = (
        f"两期天数不同：本期{_told(window)}，对比期{_told(other)}；本次分别返回两期各自天数内的合计，"
        "两期合计之差只是总量之差：作答时须写明两期各自的日期和天数，要说逐日的增减或增长率须先按各自"
        "天数折算成日均再比较，并说明是按日均比较的"
    )
    return _Comparison("custom", other.label_zh, other.start, other.end, reading, totals_apart=True)


def _kinds_apart_zh(window: _Window, other: _Window) -> str | None:
    """What the answer is told of two periods of two kinds set side by side, each totalled over
    its own days (上月和上周前三天: a month beside three days, 去年和上季度: a year beside a
    quarter); None for periods of one kind, or of as many days."""
    if _length(window) == _length(other):
        return None
    if window.kind == other.kind and window.kind in _CALENDAR_KINDS:
        return None  # 10月和11月: two months, each whole, as staff compare them
    return (
        f"两期的长短不同：本期{_told(window)}，对比期{_told(other)}；本次分别返回两期各自天数内的合计，"
        "两个合计之差只是长短不同的两段时间的总量之差：作答时须给出两期的合计并写明各自的日期和天数，不得直接以"
        "两个合计说增减或增长率；要比较两期须先按各自天数折算成日均再比较，并说明是按日均比较的"
    )
