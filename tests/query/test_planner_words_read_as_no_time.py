"""Everyday words whose characters open a period word: a verb's 一下 before 月底 or 周, the 本 of
日本 before 周末, the 日 of 日元 after an amount. None of them names a period; the period the
question does name is planned, and where the words may be read two ways the answer is told which.
Short and counted period words (上季, 上两周, 月底前三天, 前个月) are read, their dates told."""

import datetime

import pytest

from kelvra.query.services.planner import time_scope
from support.accounts import plan, plan_today, today  # noqa: F401  today pins the day
from support.read_plans import (
    asks,
    compared,
    dimensions,
    filtered,
    planned,
    said,
    told,
    window,
)

ASK = "clarify_required"
LAST_MONTH = ("2026-11-01", "2026-11-30")
THIS_WEEK = ("2026-12-28", "2026-12-31")
# The month's last ten days, on its last day.
MONTH_END = ("2026-12-22", "2026-12-31")
LAST_DAY = datetime.date(2026, 12, 31)
TAIL = "是动词后的“一下”，不是下一个时间"


def plan_on(question, tmp_path):
    return plan_today("example", question, tmp_path)


@pytest.mark.parametrize(
    ("question", "days", "note"),
    [
        ("看一下月底的库存", MONTH_END, "「一下月底」按「本月底」（2026-12-22 至 2026-12-31）"),
        ("帮我统计一下月末各国家的销量", MONTH_END, "按「本月末」"),
        ("查一下周的销量", THIS_WEEK, "「一下周」按「本周」（2026-12-28 至 2026-12-31）"),
        ("麻烦统计一下周各渠道销售额", THIS_WEEK, "按「本周」"),
        ("比较一下周各部门的销量", THIS_WEEK, "按「本周」"),
        ("盘点一下月底的在途库存", MONTH_END, "按「本月底」"),  # 盘点 takes stock, at no hour
        # 看下 may also be 看 + 下月底, which has no rows yet: read as the tail, and told both
        ("帮我看下月底的可售库存", MONTH_END, "若指「下月底」，那在今天之后，还没有数据"),
        ("帮我查下周的销量", THIS_WEEK, "「查下周」按「本周」"),
        ("统计一下月中旬的销量", ("2026-12-11", "2026-12-20"), "按「本月中旬」（2026-12-11 至"),
        # 对一下 checks here: nothing is set against the period it reads
        ("麻烦对一下周各部门销量", THIS_WEEK, "「一下周」按「本周」"),
        ("帮我对一下月底的可售库存", MONTH_END, "「一下月底」按「本月底」"),
    ],
)
def test_a_verbs_tail_before_a_period_reads_the_current_one_and_says_so(
    tmp_path, monkeypatch, question, days, note
):
    monkeypatch.setattr(time_scope.clock, "_today", lambda: LAST_DAY)
    contract = plan("example", question, tmp_path, LAST_DAY)
    assert window(planned(contract)) == days
    assert note in told(contract)
    assert TAIL in told(contract)


def test_a_verbs_tail_before_mid_month_is_never_read_as_the_whole_month(tmp_path):
    """本月中 reads as the whole month: 汇总一下月中 is never made into it, and its time is
    asked."""
    contract = plan_on("汇总一下月中各渠道销售额", tmp_path)
    assert contract["status"] == ASK
    assert contract["execution_ref"]["time_scope"]["is_default"] is True
    assert "本月中" not in said(contract)


@pytest.mark.parametrize(
    "question",
    # a verb of comparing or checking that opens the question, before a period it does not read
    ["比一下周末的销量", "对一下周一的销售额", "对一下周末和工作日的销量"],
)
def test_an_opening_verb_before_an_unread_period_asks_without_failing(tmp_path, question):
    contract = plan_on(question, tmp_path)
    assert contract["status"] == ASK
    assert "周" in asks(contract)


def test_a_verbs_tail_before_a_month_end_still_to_come_quotes_the_month_end(tmp_path):
    """On the 30th the month's end is not over: the user is asked about 月底, never 下月底."""
    contract = plan_on("看一下月底的库存", tmp_path)
    assert contract["status"] == ASK
    assert "「月底」是 2026-12-22 至 2026-12-31，还没有过完" in asks(contract)
    assert "下月底" not in asks(contract)


@pytest.mark.parametrize(
    "question",
    [
        "下周的销量",
        "下个月底的库存",
        "本周末的销量",
        "看一下下周的销量",  # the tail, then next week itself
        "帮我查一下下个月底的库存",
        "针对下周的销量做个预估",  # 对 before a bare 下 is no verb of looking
    ],
)
def test_periods_still_to_come_still_ask(tmp_path, question):
    contract = plan_on(question, tmp_path)
    assert contract["status"] == ASK
    assert "今天 2026-12-30 之后" in asks(contract)


@pytest.mark.parametrize(
    ("question", "days", "weekends"),
    [
        ("上个月日本周末销量", LAST_MONTH, True),
        ("上月日本周末的销售额", LAST_MONTH, True),
        ("日本本周销量", ("2026-12-28", "2026-12-30"), False),
        ("日本上周销量", ("2026-12-21", "2026-12-27"), False),
        ("日本 上周销量", ("2026-12-21", "2026-12-27"), False),
    ],
)
def test_japan_before_a_week_word_is_the_country(tmp_path, question, days, weekends):
    contract = plan_on(question, tmp_path)
    template = planned(contract)
    assert window(template) == days
    assert [item["value"] for item in filtered(template, "country_name")] == ["日本"]
    assert ("周末（周六、周日）" in told(contract)) is weekends


@pytest.mark.parametrize(
    ("question", "days", "note"),
    [
        ("上两周销量", ("2026-12-14", "2026-12-27"), None),
        ("上两个礼拜各渠道的销售额", ("2026-12-14", "2026-12-27"), None),
        ("上3个月销量", ("2026-09-01", "2026-11-30"), None),
        ("上季销售额", ("2026-07-01", "2026-09-30"), None),
        ("本季销量", ("2026-10-01", "2026-12-30"), None),
        ("上上季各国家的销量", ("2026-04-01", "2026-06-30"), None),
        # 日 may open 日销量 or close 周日: read by day, and the two Sundays offered
        (
            "上两周日销量",
            ("2026-12-14", "2026-12-27"),
            "若指上两个周日（2026-12-20、2026-12-27）",
        ),
        # the days before the month's last, and its last days offered
        (
            "月底前三天的销量",
            ("2026-12-28", "2026-12-30"),
            "若指该月最后三天（2026-12-29 至 2026-12-31）",
        ),
        ("上个月底前3天的销售额", ("2026-11-27", "2026-11-29"), "2026-11-28 至 2026-11-30"),
        ("上月底前一天各国家的销量", ("2026-11-29", "2026-11-29"), "月底 2026-11-30 之前的一天"),
    ],
)
def test_short_and_counted_period_words_are_read(tmp_path, question, days, note):
    contract = plan_on(question, tmp_path)
    template = planned(contract)
    assert window(template) == days
    if note:
        assert note in told(contract)
    if "日销量" in question:
        assert dimensions(template) == ["biz_date"]


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("线上上周的销量", ("2026-12-21", "2026-12-27")),
        ("网上上个月各国家销售额", LAST_MONTH),
        ("线上上两周销量", ("2026-12-14", "2026-12-27")),
        ("网上上季的销售额", ("2026-07-01", "2026-09-30")),
    ],
)
def test_the_period_after_online_is_its_own_not_the_one_before_it(tmp_path, question, days):
    """线上上周 is last week online, never the week before last: the period is read, and 线上,
    which the account holds nothing of, is what the user is asked about."""
    contract = plan_on(question, tmp_path)
    scope = contract["execution_ref"]["time_scope"]
    assert (scope["start"], scope["end"]) == days
    assert question[:2] in asks(contract)


def test_the_day_of_a_date_before_new_year_is_no_yen(tmp_path):
    """1月1日元旦 names the day: its 日 is never taken for the yen, which leaves 1月 read whole."""
    contract = plan_on("去年1月1日元旦的销售额", tmp_path)
    assert contract["execution_ref"]["time_scope"]["end"] != "2025-01-31"
    assert "JPY" not in said(contract)


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        ("上个月销售额低于500日元的ASIN", "asin"),
        ("上月销售额超过1万日元的SKU有哪些", "qm_sku"),
    ],
)
def test_an_amount_in_yen_is_a_bound_in_that_currency(tmp_path, question, rows):
    contract = plan_on(question, tmp_path)
    template = planned(contract)
    assert window(template) == LAST_MONTH
    assert dimensions(template) == [rows]
    assert template["globalCurrency"] == "JPY"
    assert "日元" in told(contract)


def test_a_bound_in_a_currency_never_returned_asks_for_the_currency(tmp_path):
    contract = plan_on("上个月销售额超过1万韩元的ASIN", tmp_path)
    assert contract["status"] == ASK
    assert "所问的币种“韩元”不在可返回的币种之内" in asks(contract)


@pytest.mark.parametrize("code", ["B0F9999999", "B0C1234567"])
@pytest.mark.parametrize(
    "question", ["{}上个月比前个月销量咋样", "{}上月跟前个月比销售额", "{}上个月跟再上个月比销量"]
)
def test_the_month_before_said_in_chat_beside_last_month(tmp_path, code, question):
    """An ASIN that this user may see no rows of is still planned: its rows come back empty,
    which the answer is told, and the period is never said to be unread."""
    contract = plan_on(question.format(code), tmp_path)
    template = planned(contract)
    assert window(template) == LAST_MONTH
    assert compared(template) == ("2026-10-01", "2026-10-31")


@pytest.mark.parametrize(
    "question", ["日本站上周销量比前周", "上周和前周各渠道销售额对比", "上周比再上个礼拜销量"]
)
def test_the_week_before_beside_last_week(tmp_path, question):
    template = planned(plan_on(question, tmp_path))
    assert window(template) == ("2026-12-21", "2026-12-27")
    assert compared(template) == ("2026-12-14", "2026-12-20")


@pytest.mark.parametrize(
    ("question", "asked"),
    [
        ("前个月销量", "「前个月」可指上个月即2026年11月，也可指再前一个月即2026年10月"),
        (
            "前周的销售额",
            "「前周」可指上周即 2026-12-21 至 2026-12-27，也可指再前一周即 2026-12-14",
        ),
    ],
)
def test_the_month_or_week_before_alone_asks_which(tmp_path, question, asked):
    contract = plan_on(question, tmp_path)
    assert contract["status"] == ASK
    assert asked in asks(contract)


@pytest.mark.parametrize(
    ("question", "passage"),
    [
        ("看一下周报里的销售额", None),  # 周报, 周期, 周转: no week, and no next one
        ("查一下周期内的销量", None),
        ("统计一下周一的销量", "周一"),  # which Monday, never next week's
    ],
)
def test_a_verbs_tail_before_a_word_of_no_period_makes_none(tmp_path, question, passage):
    contract = plan_on(question, tmp_path)
    assert contract["status"] == ASK
    assert "下周" not in asks(contract)
    if passage:
        assert f"原文中的时间“{passage}”未能完整识别" in asks(contract)


def test_a_verbs_tail_of_checking_reads_the_current_period(tmp_path, monkeypatch):
    """对一下 before 周 or 月底 checks this week's or this month's rows: it sets nothing against
    them, and never reads a week or month still to come."""
    monkeypatch.setattr(time_scope.clock, "_today", lambda: LAST_DAY)
    (tmp_path / "one").mkdir(), (tmp_path / "two").mkdir()
    channels = plan("example", "麻烦对一下周各渠道销售额", tmp_path / "one", LAST_DAY)
    assert window(planned(channels)) == THIS_WEEK
    assert "「一下周」按「本周」" in told(channels)
    alone = plan("example", "对一下月底的库存", tmp_path / "two", LAST_DAY)
    assert "「一下月底」按「本月底」" in told(alone)
    assert "下月" not in told(alone).replace("一下月底", "")


def test_a_verbs_tail_of_checking_is_never_read_as_next_week(tmp_path):
    """对一下 before 周 alone checks this week's rows: never a week still to come."""
    contract = plan_on("麻烦对一下周各渠道销售额", tmp_path)
    assert window(planned(contract))[0] == THIS_WEEK[0]
    assert TAIL in told(contract)
