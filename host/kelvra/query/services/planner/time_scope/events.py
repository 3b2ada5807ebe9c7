"""Festivals, holidays and campaigns, and the events of goods and orders that days are counted
from: the festivals that name one day of the year (双十一, 618, 圣诞节), the seasons and days off
around them (618大促, 国庆假期), the campaigns and moving holidays whose days no calendar gives
(prime day, 春节), and the days counted from a listing, a delivery or an order (上架15天内)."""

import re

from kelvra.query.services.planner.time_scope.words import _YEAR_PREFIX

# Holidays whose day is fixed but whose days off are not: 国庆 is 1 October, and 国庆假期 is
# asked about; only 国庆期间 and the golden week have days of their own (`holidays`). 五一 only
# where it is no count (上周五一共) nor a number (十五一).
# 十一 is 国庆 only before its days: 十一期间, 十一黄金周, 十一假期; elsewhere it is eleven.
_DAYS_OFF = (
    r"(?:国庆节|国庆|劳动节|(?<![周期拜十\d])五一(?![共个件款次名位])"
    r"|(?<![双第\d零〇一二三四五六七八九十])十一"
    r"(?=\s*+(?:的\s*+)?(?:黄金周|期间|假期|长假|小长假|(?:那|这)?\s*+(?:七|7)\s*+天|那几天|这几天)))"
)
_THAT_DAY = r"\s*+(?:当天|当日|那天|那一天)"
# Festivals that name one day of the year. 618 is 18 June where it stands as a name: at the start,
# after a year or a word that leads to a name (去年618, 看下 618), never in a code or a count,
# with or without a blank before it (超过618, 少于 618, SKU 618, 618件, 618元).
_FESTIVAL_RE = re.compile(
    _YEAR_PREFIX
    + r"(双十一|双11|双十二|双12|黑五|黑色星期五|网络星期一|网一|圣诞节|圣诞|平安夜|跨年夜"
    + r"|元旦|情人节|万圣节|感恩节|光棍节|母亲节|父亲节|复活节"
    + r"|春节|除夕|元宵节|元宵|端午节|端午|七夕节|七夕|中秋节|中秋|清明节|清明"
    + r"|(?:(?<![\u4e00-\u9fff\dA-Za-z.#/_-])(?<![\u4e00-\u9fff\dA-Za-z]\s)"
    + r"|(?<=[的和与跟同及或在看查从年下])|(?<=[的和与跟同及或在看查从年下]\s))618"
    + r"(?![\d.%]|\s*+(?:[件个元块单台只箱套次天日号名位款条]|美元|pcs))"
    + r"|"
    + _DAYS_OFF
    + ")(?:"
    + _THAT_DAY
    + ")?"
)
# Cyber Monday right after Black Friday, which names the days from one to the other: 黑五网一.
_BLACK_FRIDAY = ("黑五", "黑色星期五")
_CYBER_MONDAY_AFTER_RE = re.compile(r"\s*+(?:[+＋&]\s*+)?(?:网络星期一|网一)")
# The two days counted after them, which are the two festivals' own: 黑五 网一 两天.
_TWO_DAYS_AFTER_RE = re.compile(r"\s*+(?:的\s*+)?(?:这|那)?\s*+(?:两|2)\s*+天")
# A festival's season rather than its day, right after it: 618大促, 双十一期间, 黑五那几天, or
# its days off (元旦假期, 圣诞小长假). Their days differ by seller, by campaign or by year, and the
# user is asked for them.
_SEASON_AFTER_RE = re.compile(
    r"\s*+(?:的\s*+)?(?:(?:大促|活动|促销|购物节|狂欢节)(?:\s*+期间)?|期间|这几天|那几天|这段时间"
    r"|(?P<days_off>(?:假期|小长假|长假|黄金周|假日)(?:\s*+期间)?))"
)
# Events whose days no calendar gives: a platform's or a seller's own campaigns, which move from
# year to year and from seller to seller, and holidays whose days are not read here, the season
# of 过年 and 重阳 (`holiday`).
# A year or a period before one (今年prime day) never stands alone for the whole period. PD is
# Prime Day only where it charges nothing: USB PD, PD快充 and PD 20W are the charging standard.
# The 大 that ends 加拿大 opens no 大促 (加拿大促销订单).
_CAMPAIGNS = (
    r"prime\s*+big\s*+deal\s*+days?|(?:prime\s*+)?会员日|prime\s*+days?"
    r"|(?<![A-Za-z])(?<!usb\s)(?<!-c\s)pd(?![A-Za-z\d])(?!\s*+(?:\d|快充|充|协议|头|线|诱骗))"
    r"|超级品牌日|品牌日|店庆|周年庆|年中大促|(?<!加拿)大促|年货节|返校季|开学季"
)
# 过年 may be the whole season around the new year; the holidays whose days the moon's calendar
# gives are read as days (`lunar`), and asked about only in a year whose dates are not known.
_MOVING_HOLIDAYS = r"(?<![超不])过年|重阳节?"
_OPEN_EVENT_RE = re.compile(
    _YEAR_PREFIX
    + r"(?:秋季\s*+)?(?:(?P<campaign>"
    + _CAMPAIGNS
    + r")|(?P<holiday>"
    + _MOVING_HOLIDAYS
    + r"))(?:\s*+(?:的\s*+)?(?:当天|当日|那天|那一天|期间|活动期间|活动|那几天|这几天|这段时间"
    + r"|假期期间|假期|小长假|长假|黄金周))?",
    re.I,
)

# Days counted from an event of the goods or of an order, which no calendar holds: 上架15日之后,
# 到货7天内, 入库后30天, 活动开始3天后, 下单后一周内, 上架已满30天, 上架首30天. The event is the
# group `event`.
_EVENTS = ("上架", "上新", "开售", "上线", "到货", "到仓", "入库", "入仓", "下单", "付款", "发货")
_EVENTS += ("签收",)
_EVENT = (
    r"(?P<event>(?:活动|促销|大促|秒杀)(?:开始|结束)?|"
    + "|".join(_EVENTS)
    + r")(?:(?:时间|日期)\s*+(?:在|为)?)?"
)
# A day of the month written right after the event is the event's day, not one of the question's
# window: 上架15号之后. The group `day` holds it.
_EVENT_DAYS_RE = re.compile(
    _EVENT
    + r"\s*+(?:(?:(?:之|以)?[后前])?\s*+(?:的\s*+)?(?:已经?)?"
    + r"(?:第|首|头|前|满|不到|不满|未满|没满|未超过|没超过|超过|超|不足|距今)?\s*+"
    + r"(?:\d{1,3}|[零〇一二两三四五六七八九十百]{1,4}|半)\s*+"
    + r"(?:天|日(?!均)|周(?!转)|个?星期|个?礼拜|个月|年|小时)"
    + r"(?:之内|以内|内|之后|以后|后|之前|以前|前|以上|以下|左右)?"
    + r"|(?:在|于)?\s*+(?P<day>(?:\d{1,2}|[一二三四五六七八九十]{1,3})\s*+号)"
    + r"(?:之后|以后|往后|后|之前|以前|前)?)"
)
