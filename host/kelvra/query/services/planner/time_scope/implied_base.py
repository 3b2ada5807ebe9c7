"""A change asked of one period with no period to compare it with: 上周销售额跌了多少,
上月增长最快的asin, 上月各部门销量增长排行. Staff mean the period before, which the comparison then
is, under a label that says it was not written, so that the answer tells the user how it
was read."""

import re

from kelvra.query.services.planner.time_scope.comparison import _Comparison, _previous_period
from kelvra.query.services.planner.time_scope.windows import _Found

IMPLIED_BASE_ZH = "上一周期（原文未写明对比期）"

# The verbs whose particle up or down is: break down, pick up, sum up, drill down; and the words
# of an order, after which up or down is its direction (sort down, 排序 up).
_NOT_A_PARTICLE = (
    "".join(
        f"(?<!{verb} )"
        for verb in ("break", "pick", "sum", "set", "look", "top", "drill", "narrow", "count")
        + ("write", "back", "add", "follow", "turn", "shut", "slow", "round", "mark", "cut")
        + ("sort", "sorted", "order", "ordered", "list", "listed", "scroll")
    )
    + "".join(f"(?<!{word})(?<!{word} )" for word in ("排序", "排列", "顺序"))
    # After a rank, up or down is the order's way (ranking down), unless 了 says the place moved
    # (排名 down 了).
    + "(?:(?<!rank )(?<!ranked )(?<!ranking )(?<!排名)(?<!排名 )(?<!排行)(?<!排行 )"
    + r"|(?=(?:up|down)\s*+了))"
)
# Which way the figure went, after the period. 跌破100, 涨到1000 and 减少到100以下 are bounds on
# the figure the period ends at, 涨价, 跌停 and 新增 no change of a figure asked.
_WENT_RE = re.compile(
    r"(?<!新)(?:增长|增加|增幅|增速|下降|下滑|下跌|上涨|上升|提升|提高|减少|降幅|跌幅|涨幅|回落|掉了|掉得"
    r"|涨(?![价到停])|跌(?![破价到停])|降了)(?!\s*+了?\s*+[到至])"
    # A change of places (排名变化, 名次有什么变动) compares the places of two periods as well.
    r"|(?:排名|名次|排位|位次)\s*+(?:的\s*+)?(?:有\s*+)?(?:什么|啥|哪些)?\s*+(?:变化|变动|变没变|有没有变|变了|升降)"
    # in English: sales dropped, revenue grew; up and down where they close a clause (sales down了,
    # up or down?), never sum up or break down
    r"|(?i:(?<![a-z])(?:dropped|drops?|declined|decreased|increased|fell|rose|grew|growth"
    r"|increases?|decreases?|rises?)(?![a-z])"
    # fall is a season too (去年 fall 的销量): a change only where it closes a clause
    r"|(?<![a-z])falls?(?=\s*+(?:了|吗|呢|没|多少|[,，。.?？!！]|$|by(?![a-z])))"
    r"|(?<![a-z])(?:went|gone|goes|go)\s++(?:up|down)(?![a-z])"
    r"|(?=up|down)(?<![a-z])" + _NOT_A_PARTICLE + r"(?:up|down)"
    r"(?=\s*+(?:了|吗|呢|没|多少|还是|[,，。.?？!！]|$|(?:or|by|vs)(?![a-z]))))"
)
# A change inside the period, day by day, period by period or as a trend (一直在涨, 每天涨了多少,
# 哪三天涨得最多, 涨得最多的一天, 跌得最狠的那天, 比前一天少得最多, 9月到11月每个月是涨是跌), is
# read off its own rows, not against the period before.
_WITHIN_RE = re.compile(
    r"一直|持续|连续|逐渐|逐步|趋势|走势|每天|每日|逐日|按天|按日"
    r"|哪\s*+(?:[0-9]++|[一两二三四五六七八九十几]++)?\s*+[天日](?![元本币圆])"
    r"|最[^，。,;；!?！？\s的]{1,3}的\s*+(?:那\s*+(?:[0-9]++|[一两二三四五六七八九十几]++)?|[0-9]++"
    r"|[一两二三四五六七八九十几]++)\s*+[天日](?![元本币圆])"
    # 比前一天少得最多: each day against the day before it
    r"|(?:比|较|跟|和|与)\s*+(?:前一天|前一日|上一天|前日)"
    r"|每个?(?:周|星期|礼拜|月|季度?|年)|逐(?:周|月|季|年)|按(?:周|月|季度?|年)|哪(?:周|个月|个季度)"
)


def _implied_previous(text: str, found: _Found) -> _Comparison | None:
    """The period before the window, where a change word follows the window and nothing within it
    is asked; None otherwise. A festival or a holiday (双十一涨了多少, 国庆期间涨了吗) has no period
    before it that staff mean: the days before it are no base, and last year's is only a guess."""
    if found.window.source == "festival" or found.window.festival:
        return None
    if not _WENT_RE.search(text, found.end) or _WITHIN_RE.search(text):
        return None
    return _Comparison("mom", IMPLIED_BASE_ZH, *_previous_period(found.window))
