r"""The time words of a question: numbers, dates, periods, relative words and their patterns.

Every run of blanks in the time patterns is possessive (`\s*+`, `\s++`): it takes all the
blanks it meets and gives none back. No word of a pattern starts with a blank, so this reads
what a run that gives blanks back would, and two runs never share one stretch of blanks: each
pattern costs one pass over the question, however many blanks stand in it."""

import re

_DIGITS = {"零": 0, "〇": 0, "一": 1, "二": 2, "两": 2, "三": 3, "四": 4, "五": 5}
_DIGITS |= {"六": 6, "七": 7, "八": 8, "九": 9}
_NUMBER = r"(\d{1,3}|[零〇一二两三四五六七八九十]{1,3})"
_DAY_NUMBER = r"(\d{1,2}|[一二三四五六七八九十]{1,3})"


def _number(text: str) -> int | None:
    """An Arabic number, or a Chinese one below a hundred (十, 十二, 二十, 三十五)."""
    if text.isdigit():
        return int(text)
    if "十" not in text:
        return _DIGITS.get(text) if len(text) == 1 else None
    tens, _, ones = text.partition("十")
    if len(tens) > 1 or len(ones) > 1 or any(c not in _DIGITS for c in tens + ones):
        return None
    return (_DIGITS[tens] if tens else 1) * 10 + (_DIGITS[ones] if ones else 0)


# The figures a clause of a period may name after it (上旬销量比中旬, 上上周的销售额): what the
# time readers step over to the word that follows, leaving the figure to the figure readers.
_FIGURE_WORDS = (
    r"(?:销量|销售量|销售额|销售金额|营业额|金额|(?i:gmv)|单量|件数|订单数"
    r"|可售库存|在途库存|预留库存|库存)"
)

# Years named relative to this one, and how many years they lie before or after it.
_YEAR_WORDS = {"今年": 0, "本年": 0, "去年": -1, "上年": -1, "上一年": -1}
_YEAR_WORDS |= {"前年": -2, "上上年": -2, "大前年": -3}
# 本年度 and 上年度 are calendar years, as 本年 and 上年 are; a fiscal year (财年) is no word here.
_YEAR_WORDS |= {"本年度": 0, "今年度": 0, "上年度": -1, "去年度": -1, "上一年度": -1}
# 大 opens a period word (大前天, 大上周) only where no word ends in it: 加拿大前天 is 前天 in
# Canada, and 加拿大上月 last month there.
_OWN_BIG = r"(?:(?<![\u4e00-\u9fff])|(?<=[的和与跟同及或在看查是到从至比]))"


# The verbs that end in 上 (算上, 加上, 赶上, 连上, 带上), and 线上 and 网上: before 上周 or 上个月,
# their 上 is no part of the period, so 算上上周 is last week counted in, and 线上上周 last week
# online. 比上上周 and 跟上上周比 compare with the week before last, and keep it.
_UP_VERBS = "算加赶连带线网"
# Of those, the verbs that count the period in, and are read with it. 赶上上周 asks whether a
# figure caught up with last week's: read with the period only after the one compared with it.
_COUNTING_IN = "算加连带"
# 参加, 增加, 追加 and 附加 end in 加 and in no 上: 参加上上周的活动 is the week before last.
_NOT_ADDING = "参增追附"
_AFTER_UP_VERB = f"(?:(?<![{_UP_VERBS}])|(?<=[{_NOT_ADDING}]加))"


def _guarded(word: str) -> str:
    """The word as an alternative of a pattern, with 大 guarded as above, and 上上 not read after
    a verb that ends in 上."""
    if word.startswith("上上"):
        return _AFTER_UP_VERB + word
    return _OWN_BIG + word if word.startswith("大") else word


# 上上年 before 上年
_YEAR_WORD = "|".join(_guarded(word) for word in sorted(_YEAR_WORDS, key=len, reverse=True))
# A year written before a month, quarter, half-year, day or festival: digits, or a relative word.
_YEAR_PREFIX = r"(?:(?:(\d{4})\s*+年(?:度)?|(" + _YEAR_WORD + r"))\s*+(?:的\s*+)?)?"

# A day is never followed by 月: 「2024年1-3月」 is a range of months, not the 3rd of January.
# Nor is a day the head of a longer number: 2026.10-2026.11 holds no 20 October.
_DATE = r"(?:(\d{4})\s*+[-/.年]\s*+)?(\d{1,2})\s*+[-/.月]\s*+(\d{1,2})(?!\d|\s*+月)\s*+[日号]?"
# 开始 or 起 may stand before the word that closes the range: 11月15号开始到12月10号.
_RANGE_SEPARATOR = r"\s*+(?:(?:开始|起)\s*+(?:截至|截止到?|到|至)|截至|截止到?|到|至|~|～|—|-)\s*+"
_RANGE_RE = re.compile(_DATE + _RANGE_SEPARATOR + _DATE)
_RANGE_SEPARATOR_RE = re.compile(_RANGE_SEPARATOR)
# Two expressions joined into one range, in Chinese or in English: 12/1 to 12/15.
_JOINED_RANGE_RE = re.compile(_RANGE_SEPARATOR + r"|\s++(?i:to|through|thru|until|till)\s++")
_SINGLE_DATE_RE = re.compile(
    r"(\d{4})\s*+[-/.年]\s*+(\d{1,2})\s*+[-/.月]\s*+(\d{1,2})(?!\d|\s*+月)\s*+[日号]?"
)
_QUARTER_RE = re.compile(
    r"(?:(?:(\d{4})\s*+(?:年|-)?|(" + _YEAR_WORD + r"))\s*+(?:的\s*+)?)?"
    r"(?:第\s*+([一二三四1-4])\s*+(?:个)?季度|q([1-4])"
    # 四季度 and 2季度 with no 第, where no count or run stands before it: 前三季度 is three
    # quarters.
    r"|(?<![第前后近上下这本每头几多十百两\d一二三四五六七八九])([一二三四1-4])季度)",
    re.I,
)
# 前半年 and 后半年 are halves only after a year (去年后半年): alone they may be the last six
# months.
_HALF_RE = re.compile(_YEAR_PREFIX + r"([上下前后])半年(?:度)?")
# The halves written as H1 and H2, with a year before or after them: 2026H1, 去年H2, H1 2026.
_HALF_CODE_RE = re.compile(
    r"(?:(?:(?<!\d)(\d{4})\s*+(?:年度?\s*+)?(?:-\s*+)?|(" + _YEAR_WORD + r")\s*+(?:的\s*+)?)"
    r"|(?<![A-Za-z0-9]))H([12])(?![A-Za-z0-9])(?:(?:\s*+,\s*+|\s++)((?:19|20)\d\d)(?!\d))?"
)
# Where the days of a period up to today open: 年初至今, 月初以来, 季初到现在, 年初到昨天.
_PERIOD_OPENING_RE = re.compile(
    r"(?:(?:今年|本年)\s*+(?:的\s*+)?)?(?P<year>年初)|(?P<month>月初)"
    r"|(?:(?:本季度|这个季度|这季度|本季)\s*+(?:的\s*+)?)?(?P<quarter>季初|季度初)"
)
_YEAR_RE = re.compile(
    r"(\d{4})\s*+年(?:度)?(?!\s*+(?:\d|第|[一二三四五六七八九十]|[上下前后]半年))"
)
_UNBOUNDED_RE = re.compile(r"不限时间|全部时间|所有时间|全部日期|不限日期")
# Identifiers whose digits are no dates: ASINs, SKUs and other codes with letters in them, but
# not a quarter, a half or a week of a year such as 2024Q3, 2026H1 or 2026-W50.
_CODE_RE = re.compile(
    r"(?<![A-Za-z0-9_-])"
    r"(?![0-9]{4}-?(?:[Qq][1-4]|[Hh][12]|[Ww](?:0?[1-9]|[1-4]\d|5[0-3]))(?![A-Za-z0-9_-]))"
    r"(?!(?i:wk)(?:0?[1-9]|[1-4]\d|5[0-3])(?![A-Za-z0-9_-]))"
    # the last days of a report's columns: L30D, l12w
    r"(?![Ll][0-9]{1,3}[DdWwMm](?![A-Za-z0-9_-]))"
    # vs written onto the day after it compares: 12月29号vs22号, 12/29vs12/22
    r"(?!(?i:vs)(?:1[0-2]|0?[1-9]|[12]\d|3[01])(?:-(?:3[01]|[12]\d|0?[1-9]))?(?![A-Za-z0-9_]))"
    # between the day of one date and the month of the next: 11/28vs11/29, 11.28vs11.29
    r"(?!(?:3[01]|[12]\d|0?[1-9])(?i:vs)(?:1[0-2]|0?[1-9])(?=[./](?:3[01]|[12]\d|0?[1-9])(?!\d)))"
    # two days with a dash, set against each other: 11-28vs11-29
    r"(?!(?:1[0-2]|0?[1-9])-(?:3[01]|[12]\d|0?[1-9])(?i:vs)(?:1[0-2]|0?[1-9])-(?:3[01]|[12]\d|0?[1-9])"
    r"(?![A-Za-z0-9_]))"
    # and between two days of four figures each, month then day: 1128vs1129, 1128 vs1129
    r"(?!(?:(?:1[0-2]|0[1-9])(?:3[01]|[12]\d|0[1-9]))?(?i:vs)(?:1[0-2]|0[1-9])(?:3[01]|[12]\d|0[1-9])"
    r"(?![A-Za-z0-9_]))"
    r"(?=[A-Za-z0-9_-]*[A-Za-z])(?=[A-Za-z0-9_-]*\d)[A-Za-z0-9_-]{4,}(?![A-Za-z0-9_-])"
)
_RANK_RE = re.compile(r"(?:前|后|倒数)\s*+" + _NUMBER + r"\s*+(?:名|行|条|位|项|款|种)")
# The comparison word right after a place (第二的渠道是哪个，和第一比差多少, 跟第一名相比): it
# sets two rows of one period against each other, as 比 before a place does. A period (第一季度比)
# is no place.
_PLACE_COMPARED_RE = re.compile(
    r"第\s*+" + _NUMBER + r"\s*+(?:名|位)?\s*+(?P<word>相比|比较|比)(?![例率重如利])"
)
# The day before set against a day picked (哪天比前一天涨得最多): each day against its own day
# before, which is no period of the window.
_DAY_BEFORE_PICKED_RE = re.compile(
    r"哪\s*+一?\s*+[天日][^，。,;；!?！？\n]{0,12}?"
    r"(?P<word>(?:环比|比|较|跟|和|与)\s*+(?:前一天|前一日|上一天|前日)(?:\s*+(?:相比|比))?)"
    # 比前一天少得最多的一天, 跟前一天比跌得最狠的两天, 环比前一天跌得最多的是哪天: the days
    # counted or asked after the rank.
    r"|(?P<counted>(?:环比|比|较|跟|和|与)\s*+(?:前一天|前一日|上一天|前日)(?:\s*+(?:相比|比))?)"
    r"(?=[^，。,;；!?！？\n]{0,12}?最[^，。,;；!?！？\n]{0,6}?的\s*+(?:是\s*+哪\s*+一?"
    r"|那\s*+(?:[0-9]++|[一两二三四五六七八九十几]++)?|[0-9]++|[一两二三四五六七八九十几]++)\s*+[天日])"
)
# A place written in English (top1, TOP 2), which reads as the 第1 it stands for: 比 before it
# compares two rows of one period, as before 第二.
_TOP_PLACE_RE = re.compile(r"(?<![A-Za-z])top\s*+([0-9]++)(?![0-9A-Za-z])", re.I)
# The same days of another period: 去年同期, 前年同月, 上月同期; the same week or weekend of
# another year, 去年同一周, 去年同一个周末; said in other words, 上月同时段, 上月同一时期,
# 上月同样的日子. Without a period before it, the same days of last year: 和同期比.
_SAME_PERIOD = r"同(?:期|月份?|季度?|一?个?(?:周末|周|星期|礼拜)|一?时[段期]|样的?(?:日子|时段))"
_SAME_PERIOD_RE = re.compile(_SAME_PERIOD)
_SAME_PERIOD_AFTER_RE = re.compile(r"\s*+(?:的\s*+)?" + _SAME_PERIOD)
# A year this parser does not read, right before a same-period word: 前两年同期.
_UNREAD_YEAR_BEFORE_RE = re.compile(r"年\s*+(?:的\s*+)?$")
# 两年前同期: a count of years back, read only before the same days it names.
_YEARS_AGO_RE = re.compile(
    r"(?<!\d)" + _NUMBER + r"\s*+年前(?=" + _SAME_PERIOD_AFTER_RE.pattern + ")"
)

# Days written as eight digits: 20261101.
_COMPACT_DATE_RE = re.compile(r"(?<!\d)(20\d\d)(0[1-9]|1[0-2])(0[1-9]|[12]\d|3[01])(?!\d)")
# Now, for a stock level: the latest day that has a snapshot. 当前 counts only before a stock
# word or the rows of one (当前各ASIN的可售库存): 当前账号 is no time.
_CURRENT_RE = re.compile(
    r"(?:(?:截至|截止到?|到)\s*+)?(?:现在|目前|此刻|眼下|当前(?=\s*+(?:的\s*+)?(?:[各可在预总]|库存|剩余|还有|有)))"
    r"(?:为止)?"
    # and in English: now, right now, currently, current stock; 「Now Foods」 is a name
    r"|(?i:(?<![A-Za-z])(?:right\s++now|currently|at\s++the\s++moment"
    r"|current(?=\s++(?:stock|inventory|sellable|fulfillable|inbound|levels?)))(?![A-Za-z]))"
    r"|(?<![A-Za-z])(?:now|NOW|Now(?!\s++[A-Z][a-z]))(?![A-Za-z])"
)
# The same day a week, a month or a year before the day compared (昨天和上周同一天): how far
# back each period word moves it, as (unit, count).
_SAME_DAY_SHIFTS = {"上周": ("days", 7), "上一周": ("days", 7), "上个星期": ("days", 7)}
_SAME_DAY_SHIFTS |= {"上星期": ("days", 7), "上个月": ("months", 1), "上月": ("months", 1)}
_SAME_DAY_SHIFTS |= {"去年": ("years", 1), "上一年": ("years", 1)}
_SAME_DAY_RE = re.compile(
    "(" + "|".join(sorted(_SAME_DAY_SHIFTS, key=len, reverse=True)) + ")"
    r"\s*+(?:的\s*+)?(?:同一天|同一日|同日|同天|这一天|这天|今天)"
)


# The week and month before last come first, so that 上上周 is not read as 上周.
_FIXED_WORDS = (
    "上上上周",
    "上上上个礼拜",
    "上上上礼拜",
    "上上上个星期",
    "上上上星期",
    "上上上个月",
    "上上上月",
    "上上上个季度",
    "上上上季度",
    "上上周",
    "大上周",
    "上上个礼拜",
    "上上礼拜",
    "大上个月",
    "大上月",
    "上个礼拜",
    "上礼拜",
    "这个礼拜",
    "这礼拜",
    "本礼拜",
    "上上个星期",
    "上上星期",
    "上上个月",
    "上上月",
    "上上个季度",
    "上上季度",
    "大前天",
    "今天",
    "今日",
    "今儿个",
    "今儿",
    "昨天",
    "昨日",
    "昨儿个",
    "昨儿",
    "前天",
    "前儿个",
    "本周",
    "这周",
    "这一周",
    "本星期",
    "这个星期",
    "这星期",
    "上一周",
    "上周",
    "上个星期",
    "上星期",
    "本月",
    "这个月",
    "当月",
    "上一个月",
    "上个月",
    "上月",
    "本季度",
    "这个季度",
    "这季度",
    "上一季度",
    "上个季度",
    "上季度",
    *sorted(_YEAR_WORDS, key=len, reverse=True),
)
# English period words, each read as the Chinese word it stands for.
_ENGLISH_FIXED_WORDS = {"today": "今天", "yesterday": "昨天", "this week": "本周"}
_ENGLISH_FIXED_WORDS |= {"last week": "上周", "this month": "本月", "last month": "上月"}
_ENGLISH_FIXED_WORDS |= {"this quarter": "本季度", "last quarter": "上季度", "this year": "今年"}
_ENGLISH_FIXED_WORDS |= {"last year": "去年", "year to date": "今年", "ytd": "今年"}
_ENGLISH_FIXED_WORDS |= {"month to date": "本月", "mtd": "本月", "week to date": "本周"}
_ENGLISH_FIXED_WORDS |= {"quarter to date": "本季度", "qtd": "本季度", "wtd": "本周"}
# Chat shorthand: yday sales, tdy, last mo.
_ENGLISH_FIXED_WORDS |= {"yday": "昨天", "yda": "昨天", "ystd": "昨天", "tdy": "今天"}
_ENGLISH_FIXED_WORDS |= {"last mo": "上月", "this mo": "本月", "last wk": "上周", "this wk": "本周"}
_ENGLISH_WORD = r"(?<![A-Za-z])(?:{})(?![A-Za-z])"
# 上季, 本季 and 上上季 alone are the quarters, but for the 季 of 季节, 季末 or 季报, and the 上 of
# 线上 or 网上 (线上季); the 上 after them is the quarter's (线上上季).
_SHORT_QUARTER_WORDS = (
    rf"(?:(?<=[线网]上)|(?<![上线网]))"
    rf"(?:{_AFTER_UP_VERB}上上|上一?|本|这)季(?![度节末初中尾头底报])"
)
_FIXED_RE = re.compile(
    "|".join(map(_guarded, _FIXED_WORDS))
    + "|"
    + _SHORT_QUARTER_WORDS
    + "|"
    + _ENGLISH_WORD.format("|".join(word.replace(" ", r"\s++") for word in _ENGLISH_FIXED_WORDS)),
    re.I,
)


def _fixed_word(text: str) -> str:
    """The Chinese period word that a match of the fixed words stands for."""
    return _ENGLISH_FIXED_WORDS.get(" ".join(text.lower().split()), text)


_DAY_WORDS = {"今天": 0, "今日": 0, "昨天": 1, "昨日": 1, "前天": 2, "大前天": 3}
# Spoken forms: 昨儿卖了多少钱.
_DAY_WORDS |= {"今儿": 0, "今儿个": 0, "昨儿": 1, "昨儿个": 1, "前儿个": 2}
_WEEK_WORDS = {"本周": 0, "这周": 0, "这一周": 0, "本星期": 0, "这个星期": 0, "这星期": 0}
_WEEK_WORDS |= {"上一周": 1, "上周": 1, "上个星期": 1, "上星期": 1}
_WEEK_WORDS |= {"上上周": 2, "上上个星期": 2, "上上星期": 2, "大上周": 2}
_WEEK_WORDS |= {"这个礼拜": 0, "这礼拜": 0, "本礼拜": 0, "上个礼拜": 1, "上礼拜": 1}
_WEEK_WORDS |= {"上上个礼拜": 2, "上上礼拜": 2}
# Three weeks, months or quarters back: 上上上周, 上上上个月, 上上上季度.
_WEEK_WORDS |= {
    "上上上周": 3,
    "上上上个星期": 3,
    "上上上星期": 3,
    "上上上个礼拜": 3,
    "上上上礼拜": 3,
}
_MONTH_WORDS = {"本月": 0, "这个月": 0, "当月": 0, "上一个月": 1, "上个月": 1, "上月": 1}
_MONTH_WORDS |= {"上上个月": 2, "上上月": 2, "大上个月": 2, "大上月": 2}
_MONTH_WORDS |= {"上上上个月": 3, "上上上月": 3}
_QUARTER_WORDS = {"本季度": 0, "这个季度": 0, "这季度": 0, "上一季度": 1, "上个季度": 1}
_QUARTER_WORDS |= {"本季": 0, "这季": 0, "上季": 1, "上一季": 1, "上上季": 2}
_QUARTER_WORDS |= {"上季度": 1, "上上个季度": 2, "上上季度": 2, "上上上个季度": 3, "上上上季度": 3}

# The one-character parts of a month (上月底, 11月初), except where the character starts the name
# of a thing: 上月头灯 and 上月尾货 are goods of last month, 头程 and 尾程 legs of shipping.
_PART_COMPOUNDS = {"初": "音代级始学步次", "头": "灯盔套饰巾绳箍层部发像程枕梳", "末": "端"}
_PART_COMPOUNDS |= {"底": "座盘部板裤妆衫漆膜", "尾": "货款灯程单"}
# 尾巴 is the colloquial 尾, and 上 may follow it as after any place: 11月尾巴, 11月尾巴上.
_SHORT_PART = "尾巴上(?![周月季年个半旬午])|尾巴|" + "|".join(
    f"{part}(?![{after}])" for part, after in _PART_COMPOUNDS.items()
)

# The character of a day of the week after a week word.
# A count after a week word is no day of it: 上周一共, 本周三个, 本周日均, 上周三天 (three days of
# it, but 上周三天猫 is Wednesday's Tmall, and 上周三天气 Wednesday's weather; 上周一天 may be
# either, which the week reader asks); nor is the number of a
# department (上周一部, 本周二部的销量, 上周一部门和二部门): the filters read the department.
# 上周日本 is Japan last week, and 上周天猫 a platform: no Sunday. Nor is 上周天天, every day of
# last week; but 上周天天猫 is Sunday's Tmall. Nor is 上周日日都 a Sunday: 日日 is every day (but
# 上周日日均 is Sunday's mean).
# A weekday's character may start a name: 三星 and 一加 are brands, 二手 goods sold used, 五金
# hardware, 日用品 and 日化 goods. No Wednesday, Monday, Tuesday, Friday or Sunday then.
# Nor is 一 a Monday where it starts a word of its own: 上周一直, 本周一样, 上周一些, 上周一周的
# and 上周一整周 (the whole week), 上周一下 (but 上周一下午, 上周一下单), 上周一同 (but
# 上周一同比). 一起 before a verb that shows or adds up is together (上周一起出, 本周一起看);
# before anything else it may also be 从周一起, which the week reader asks about.
# After weeks counted with no 个 (近两周, 最近3周), 日 before a figure of sales is a day's figure
# (近两周日销售额过万的有几天, 近三周日销量), never Sunday: the last Sundays are 近两个周日.
_COUNTED_WEEKS_DAY = (
    r"(?:(?<=[两二三四五六七八九十几0-9]周日)|(?<=[两二三四五六七八九十几0-9]星期日)"
    r"|(?<=[两二三四五六七八九十几0-9]礼拜日))(?:销|成交|营业|业绩|单量|出单|订单)"
)
_TOGETHER_AFTER = r"(?:出|看|列|拉|给|查|显示|展示|导|放|统计|汇总|发|比|对比|算|合计|加|排)"
_WEEKDAY_CHARACTER = (
    r"(?:一(?!加|直|样|些|般|切|律|并|点|道|块|同(?![比期月])|下(?![午单])"
    r"|周(?![一二三四五六日天末])|整个?(?:周|星期|礼拜)|起\s*+" + _TOGETHER_AFTER + r")"
    r"|二(?!手)|三(?!星)|四|五(?![金粮])|六|日(?![本用化]|日(?!均)|" + _COUNTED_WEEKS_DAY + r")"
    r"|天(?!猫|天(?!猫)))"
    r"(?![共个款名条次均位部项件单台]|(?<=[二三四五六])天(?!猫|气|津))"
)
# What may follow a character that stands apart from its week or month word (上周 一 的销量,
# 上月 初): no character of a word that it would start (上周 一起出, 本周 一直, 上月 初步).
_APART_DAY_END_RE = re.compile(r"(?![\u4e00-\u9fff])|的")

# Time words that a window must have read; one left over means the question was read in part.
_TIME_TOKEN_RE = re.compile(
    # a day or a festival with the days around it (15号前后, 黑五左右) is no single day
    r"\d{1,2}\s*+[日号](?![本仓店线楼库])(?:\s*+(?:前后|左右))?"
    r"|[一二三四五六七八九十]{1,3}\s*+号(?:\s*+(?:前后|左右))?"
    r"|(?:周|星期|礼拜)(?:" + _WEEKDAY_CHARACTER + r"|末)|[上下前后]半年|以来|至今|迄今|到现在|同期"
    # days before or after a day, and the halves of a month: 15号之后, 上月后半月
    r"|[日号天]\s*+(?:之|以)[前后]|[上下前后]半个?月"
    r"|(?:双十一|双11|双十二|双12|黑五|黑色星期五|圣诞|元旦|情人节|万圣节|感恩节|平安夜|跨年夜"
    r"|光棍节|母亲节|父亲节|复活节)"
    r"(?:节?\s*+(?:前后|左右))?"
    # the parts of a period that no window reads: 上月上旬, 本月月底, 今年年初, 上月前10天; the 中
    # of 在今年中, 在上个月中的占比 is within the period
    r"|[上中下]旬|月(?:" + _SHORT_PART + r")|(?<!在今)(?<!在本)(?<!在去)(?<!在这)[月年]中"
    r"(?!\s*+(?:的\s*+)?(?:占比|比例|比重|份额|百分比))(?=\s*+(?:的|$|[，,。；;？?！!]))"
    r"|年初|年底|年末|季度?[初末底]|最后一天"
    r"|[上下前后]半段"
    r"|(?:前|头|后|最后)\s*+(?:\d+|[一二两三四五六七八九十]+)"
    r"\s*+(?:天|日(?!均)|周(?!转)|个?星期|个?礼拜|个?月|个?季度)"
    # a week or a day counted inside a period, and days of a kind: 上月第二周, 上月工作日
    r"|第\s*+(?:\d+|[一二两三四五六七八九十]+)\s*+(?:个)?(?:周(?!转)|星期|礼拜|天|日(?!均))"
    # and midweek, though not the 周中 of 一周中哪天 or 每周中, inside any week
    r"|工作日|节假日|假日|(?<![一每])周中"
    # up to a day from a start left unsaid: 截至昨天
    r"|截至|截止"
    # a week, month or quarter back beyond those that have words: 上上上上周, 大大前天
    r"|" + _AFTER_UP_VERB + r"上上上(?!(?:个)?(?:周|星期|礼拜|月|季度))|大大(?:前天|上)"
    # days to come, which have no rows and which no window reads: 明年1月, 明天和今天
    r"|明天|(?<![售最之以然落先前])后天(?!猫)|明年|后年|下周(?![转期])|下个?(?:星期|礼拜|月|季度)"
    # a weekday in English, a day only after last, this, next or past: monday sales, every friday
    r"|(?i:(?<![a-z])(?:mon|tues|wednes|thurs|fri|satur|sun)days?(?![a-z]))"
)
# 前月 may be last month, or the month before it: which one is read only beside last month itself.
# 目前月销量 and 提前月 hold no 前月; 前月份 is 前月 said again, and 前月份额 a share of 前月;
# 前个月 is said for 前月 in chat.
# 再上个月 beside last month is the month before it too (上个月跟再上个月比); alone it may be "then
# last month" (先看本月，再上个月), and is asked as 前月 is.
_BEFORE_MONTH_RE = re.compile(r"(?<![目提之以当眼从往向])前个?月(?:份(?!额))?|再上一?个?月")
