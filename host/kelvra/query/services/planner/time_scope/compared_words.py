"""The words that set two periods of a question side by side or against each other: 和, 各自,
差多少, 一共, 同比, 环比, MoM."""

import re

# Words that name two periods side by side, and words that compare one period with another.
_LIST_WORDS = r"和|与|及|以及|还有|跟|、"
# 本周加上上周, 11月加12月, 上周连同本周, 上周+本周: two periods added up, joined as a list is.
_ADDED_WORDS = r"加上|连同|[+＋]|(?<![增追参叠外附])加(?![拿购入急价班])"
_JOIN_RE = re.compile(
    r"\s*+(?:的\s*+)?(?:" + _LIST_WORDS + "|" + _ADDED_WORDS + r"|,|，|and|&)\s*+", re.I
)
# The join that adds the two up, which no word of a total need follow.
_ADDED_JOIN_RE = re.compile(r"\s*+(?:的\s*+)?(?:" + _ADDED_WORDS + r")\s*+")
# A list word anywhere in a passage, which a comma alone is not: 截至上月底的库存和本月.
_LISTED_RE = re.compile(_LIST_WORDS)
# Two periods asked for each on its own, or for how far apart they are: 10月和11月各自的销售额,
# 上月和前一个月差多少, 昨天和前天哪天卖得多. 各 before what is asked of each stands for 各自
# (上个月和上周各卖了多少, 各有多少销售额), never before a field (各国家), a share (各占) or a
# count of rows in each (各三个最畅销的ASIN), which the rank readers take.
_EACH_RE = re.compile(
    r"各自|分别|各是|各为"
    r"|各(?=\s*+(?:卖|有多少|多少|销量|销售额|收入|赚|出了|成交|下了?单))"
)
_DIFFERENCE_RE = re.compile(
    r"差多少|差了多少|相差|差距|差额|涨了多少|跌了多少|降了多少|增长了多少|多了多少|少了多少"
    # how far one period moved from the other, or which way: 变了多少, 涨了还是跌了
    r"|变了多少|变化了多少|变化多少|变动了多少|变动多少"
    r"|变化大不大|变化大吗|变化多大|有啥变化|有什么变化|有没有变化"
    r"|涨了?还是跌了?|跌了?还是涨了?|是涨是跌|是跌是涨|涨跌"
    r"|[多少高低好差]了?还是[多少高低好差]了?|(?:是不是|是否)?卖得更(?:多|少|好|差)"
    r"|哪(?:个|天|周|月|个月)?(?:多|少|高|低|好|差)|哪(?:个|天|周|月|个月)?卖得(?:多|少|好|差)"
    r"|谁(?:多|少|高|低)"
    # in English: inventory change vs last friday, the difference between them
    r"|(?<![A-Za-z])(?i:changes?|changed|difference|diff)(?![A-Za-z])"
    # the figure said between the period asked for and how it fares: 哪周销量多, 哪天的销售额更高;
    # 哪天销量最多 ranks days instead
    r"|哪(?:一|个)?(?:天|日|周|个?星期|个?礼拜|个?月|个?季度|年)[^，,。？?！!；;\s最]{0,12}?"
    r"更?(?:多|少|高|低|好|差)"
)
# Two periods asked for as one sum: 昨天和前天一共卖了多少; or as a row a day, which one window
# holds for both: 10月和11月每天的销售额, 上月和本月哪天销量最多 (平均每天 is an average, of each
# period).
_TOTAL_RE = re.compile(r"一共|总共|合计|共计|总计|加起来|加在一起|加总|总和|合起来|累计")
# Both periods counted again right after the second, which asks for one sum of the two: 平安夜和
# 圣诞两天的销量, 黑五网一这两天, 10月和11月两个月.
_BOTH_COUNTED_RE = re.compile(
    r"\s*+(?:的\s*+)?(?:这|那)?\s*+(?:两|二|2|俩)\s*+(?:个\s*+)?(?:天|日|周|星期|礼拜|月)(?![均内])"
)
_DAY_ROWS_RE = re.compile(r"(?<!平均)(?:每天|每日|每一天|逐日|按天|按日)(?!平均)|哪一?天")
# A period counted back or on from another one: 上个月和前一个月比, 圣诞节前一周, 再往前一个月.
# A week word before a weekday names that day (前一个礼拜一), though not before 一共 or 一起.
_NO_WEEKDAY = r"(?![二三四五六日天]|一(?!共|起|下|样))"
_COUNTED_RE = re.compile(
    r"(?:(?P<back>再往前|往前|再前|之前|前)|(?<![售最之以然落先前])后)\s*+(?P<count>\d{1,3}|[一二两三四五六七八九十]{1,3})"
    r"\s*+(?P<unit>(?:个星期|个礼拜|星期|礼拜)"
    + _NO_WEEKDAY
    + r"|个季度|个月|季度|月|天|日(?!均)|周(?!转)|年)"
)
_COUNTED_UNITS = {"天": "day", "日": "day", "周": "week", "星期": "week", "个星期": "week"}
_COUNTED_UNITS |= {"礼拜": "week", "个礼拜": "week", "月": "month", "个月": "month"}
_COUNTED_UNITS |= {"季度": "quarter", "个季度": "quarter", "年": "year"}
# 占比, 百分比, 比例 and 比率 are figures, not comparisons.
# 较高, 比如 and 比利时 compare nothing either, nor does 比 before a place (第一比第二多多少) or the
# rows' own middle (比平均高): it sets rows of one period against each other. Nor does 比 before a
# target or a forecast (比预期高, 比目标少): that is a bound, not a second period.
# How one period stands to the other as a multiple or a share: 几倍, 百分之几, 多少.
_RATIO_ASKED = r"(?:几倍|多少倍|百分之几|百分之多少|几成|多少(?:比例)?)"
# The period after 是 ends with its unit: 上上周, 去年同期, 10月 (not 上海仓, which is a member).
_RATIO_PERIOD = (
    r"(?:[上前去本这今昨][^，。,;；!?！？的\s]{0,6}?|[0-9]{1,4}\s*+)[周月年天日季期度号]"
)
_COMPARE_RE = re.compile(
    r"对比|相比|比较|比起|环比|同比|vs|较(?![高低好差多少大小快慢])|(?<!占)(?<!百分)比(?![例率重如利])"
    r"(?!\s*+第\s*+[0-9０-９一二三四五六七八九十]++\s*+(?!个?\s*+(?:周|星期|礼拜|月|季|年|天|日|号|工作日|半)))"
    r"(?!\s*+(?:全部|所有|整体)?的?\s*+(?:平均|均值|中位))"
    r"(?!\s*+(?:预期|预计|预测|预估|预算|目标|计划|指标|KPI|kpi))"
    r"|(?<![A-Za-z])(?:versus|against|compared?(?:\s++(?:to|with))?)(?![A-Za-z])"
    # 这个月不如上个月, 本周没上周好, 今年没有去年卖得多, 赶不上上个月: the period set below the one
    # after it; 有没有上个月的数据 asks whether there is any. After 没 the period is named by its
    # word, never a count: 没有8天 counts days.
    r"|(?:不如|不及|赶不上?)(?=\s*+" + _RATIO_PERIOD + ")"
    r"|(?<![还都也有])没有?(?=\s*+[上前去本这今昨][^，。,;；!?！？的\s]{0,6}?[周月年天日季期度号])"
    # 上周销量是上上周的几倍, 本月是上月的百分之多少, 占上月的几成, 相当于上周的多少: the one
    # period as a multiple or a share of the other, which the two periods' totals give.
    r"|(?:是|占|相当于)(?=\s*+" + _RATIO_PERIOD + r"\s*+的\s*+" + _RATIO_ASKED + ")",
    re.I,
)
# The window against the same days a year before, and against the period before it, in Chinese
# and in English: 同比, yoy, year over year; 环比, 比前期, MoM, DoD, month over month, week on
# week. Mom, wow and dod are ordinary words as well (Mom Jeans, 上月mom系列, wow 好多), so they
# compare only as MoM, MOM, WoW or WOW, and not written onto a Chinese name; in lower case, only
# where a question of how much follows them or the clause ends (销售额wow多少, 销量mom是多少),
# and in any case where a word of which way the figure went does (mom涨了多少, WoW降了多少%).
_WENT = r"(?=\s*+(?:涨|跌|升|降|增|减|下滑|回落|提高|变化|变动|波动|幅度))"
_LOWER_ASKED = r"(?:(?=\s*+(?:是?多少|是?几|怎么样|如何|咋样|呢|吗|[?？。，,；;]|$))|" + _WENT + ")"
_YEAR_ON_YEAR_RE = re.compile(
    r"同比|(?<![A-Za-z])(?i:yoy|year[\s-]++(?:over|on)[\s-]++year)(?![A-Za-z])"
)
_PERIOD_ON_PERIOD_RE = re.compile(
    r"环比|(?<=[比较和跟与])[前上]一?期(?![间内中末初])|(?<![A-Za-z])(?:(?i:qoq|(month|week|quarter|day)[\s-]++(?:over|on)[\s-]++\1)(?![A-Za-z])"
    r"|(?:M[oO]M|W[oO]W|D[oO]D)(?:(?![A-Za-z\u4e00-\u9fff])|" + _WENT + ")"
    r"|(?:mom|wow|dod)" + _LOWER_ASKED + ")"
)

# The calendar step that an English word of period on period names (WoW, month over month); 环比
# and qoq take the window's own.
_STEP_NAMED = {"w": "week", "m": "month", "d": "day"}


def _step_named(match: re.Match[str]) -> str | None:
    """The window kind that the word matched by _PERIOD_ON_PERIOD_RE steps by, if it names one."""
    word = match.group().lower()
    return None if word.startswith(("环", "q")) else _STEP_NAMED.get(word[0])
