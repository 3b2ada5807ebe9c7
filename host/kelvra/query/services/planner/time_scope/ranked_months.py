"""A month written after a rank word beside a half, a quarter or a run of months: 下半年销量最高的
3月, 近半年销量最高的3月 and 第四季度销量最高的2月 name no March nor February, which lie outside
the period, but its first three months, or two, as 第三季度最低的1月 names its lowest month. The
window is then the period, and the month is left to the rank. A month inside the period
(上半年销量最高的3月), or one that no count of its months can be (第四季度最高的11月), stays the
month it names, but for one ranked in each member of a field named between (上半年各部门销量最高
的3月): each department's highest months of the half are asked, which the one month would not
hold."""

import re

from kelvra.query.services.planner.time_scope.windows import _PERIOD_MONTHS, _Found, _Window

# The rank word and 的 right before the month: looked for a few characters back only.
_RANK_BEFORE_RE = re.compile(
    r"(?:最高|最多|最大|最好|最火|最旺|最强|最猛|最低|最少|最小|最差|最弱|最惨|最烂|最拉胯)"
    r"[ \t]{0,3}的[ \t]{0,3}$"
)
_RANK_REACH = 10
# The month written with no 份 and no 个: 3月, 三月, 十一月.
_BARE_MONTH_RE = re.compile(r"(?:1[0-2]|[1-9]|十[一二]?|[一二三四五六七八九])[ \t]{0,3}月")
# The periods whose months a count after the rank counts, where the month lies outside them; a
# year holds every month, whose count after the rank is taken in each member only.
_COUNTED_KINDS = ("quarter", "half", "span")
# A field's members named each, between the period and the rank: 各部门, 每个国家, 分渠道.
_EACH_MEMBER_RE = re.compile(
    r"各个?(?![自月周天日年季])|每一?个(?![月周天日年季])|分(?=部门|国家|渠道|站点|店铺)"
)


def _ranked_month(text: str, item: _Found) -> int:
    """The month's number where the item is a bare month right after a rank word; 0 otherwise."""
    window = item.window
    if window.kind != "month" or not _BARE_MONTH_RE.fullmatch(text, item.start, item.end):
        return 0
    rank = _RANK_BEFORE_RE.search(text, max(0, item.start - _RANK_REACH), item.start)
    return window.start.month if rank else 0


def _months_held(window: _Window) -> int:
    """How many months the period holds whole or up to today: a quarter, a half, a year, or a run
    of months from the first of one (近半年, 最近6个月, 7月到12月); 0 for any other time."""
    if window.kind in _PERIOD_MONTHS and window.kind != "month":
        return _PERIOD_MONTHS[window.kind]
    if window.kind != "span" or window.start.day != 1:
        return 0
    months = 12 * (window.end.year - window.start.year) + window.end.month - window.start.month + 1
    return months if months > 1 else 0


def _months_counted(text: str, found: list[_Found]) -> list[_Found]:
    """The times found without a month after a rank that counts the months of the period named
    beside it. A month inside the period is that month (上半年卖得最差的四月), as a month named
    after a rank is elsewhere, but for one ranked in each member of a field."""
    periods = [item for item in found if _months_held(item.window)]
    if len(periods) != 1:
        return found
    (period,) = periods
    months = _months_held(period.window)
    counted = [item for item in found if 1 <= _ranked_month(text, item) <= months]
    if not counted:
        return found
    item = counted[0]
    inside = period.window.kind == "year" or (
        period.window.start <= item.window.start <= period.window.end
    )
    # 最高的1月 is January, one month: no count of months is read from it.
    in_members = (
        1 < _ranked_month(text, item) < months
        and period.end <= item.start
        and _EACH_MEMBER_RE.search(text, period.end, item.start)
    )
    if inside and not in_members or not inside and period.window.kind not in _COUNTED_KINDS:
        return found  # the month itself, whose total the planner tells is read so
    return [other for other in found if other is not item]
