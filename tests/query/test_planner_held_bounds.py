"""What a plan tells and asks is true of the rows it runs: a stock level in rows by day is each
day's own, every day asked to have sold is held to sales above nothing, alone or beside a day asked
of none, 天天 after a time holds a bound on each of its days, an ask names every member it cannot
bind beside the time it asks for, and an offer of another figure for today says that today's rows
are not there yet."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import dimensions, planned, told, window

LAST_DAY = "的最后一天即"


@pytest.mark.parametrize(
    ("question", "by_day"),
    [
        # a condition on the level of each member on each day: every row is its day's level
        ("上个月可售为0的ASIN和日期都列出来", True),
        ("上周在途库存低于50的日期和ASIN", True),
        # the level of a month, no day asked: its last day's
        ("上个月的可售库存", False),
        ("上个月各ASIN的在途库存", False),
    ],
)
def test_a_stock_level_by_day_is_each_days_own(tmp_path, question, by_day):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert ("biz_date" in dimensions(query)) == by_day
    assert (LAST_DAY in told(contract)) == (not by_day), told(contract)


@pytest.mark.parametrize(
    ("question", "every", "apart"),
    [
        # sold on every day, and a day of none asked apart
        ("上个月是不是每天都有出单，有没有零销量的日子", "“销量”大于 0（原文「有出单」）", True),
        ("11月每天都有销量吗？有没有0销量的日子", "“销量”大于 0（原文「有销量」）", True),
        # 天天 for every day, as staff type it
        ("上周是不是天天都有出单，有没有零销量的日子", "“销量”大于 0（原文「有出单」）", True),
        # one bound, on every day: its own
        ("上个月每天销量都超过10吗", "“销量”都超过10，不含该数值本身", False),
    ],
)
def test_each_days_condition_holds_its_own_bound(tmp_path, question, every, apart):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    text = told(contract)
    assert f"每一天都满足条件（{every}）" in text, text
    assert ("有没有满足条件（“销量”为0" in text) == apart, text


@pytest.mark.parametrize(
    "question",
    [
        # the bound has days of its own (有几天, 有没有哪天): every day sold is told beside it
        "11月是不是每天都有出单？有几天销量低于30",
        "上周每天都有卖吗，有没有哪天销量是0",
        # a bound on another figure: what sold is still the units
        "上周每天都有出单吗，有没有哪天销售额低于1000",
        "上周是不是每天都有出单，有没有销售额为0的日子",
    ],
)
def test_every_day_sold_is_told_beside_a_bound_with_days_of_its_own(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    text = told(contract)
    assert "另问了是否每一天都有销售" in text and "按“销量”大于 0 逐日判断" in text, text
    assert "每一天都满足条件（“销量”为0" not in text, text


@pytest.mark.parametrize(
    ("question", "days"),
    [
        # 天天 right after a week, a count of days or a month: every day of that time
        ("上周天天销量都过40吗", ("2026-12-21", "2026-12-27")),
        ("上个星期天天销售额都在3000以上吗", ("2026-12-21", "2026-12-27")),
        ("近7天天天销量不低于20吗", ("2026-12-24", "2026-12-30")),
        ("上个月天天销量超过100吗", ("2026-11-01", "2026-11-30")),
    ],
)
def test_every_day_written_after_the_time_holds_the_bound_on_each_of_its_days(
    tmp_path, question, days
):
    contract = plan_today("example", question, tmp_path)
    assert window(planned(contract)) == days
    assert "窗口内每一天都满足条件（" in told(contract), told(contract)


@pytest.mark.parametrize(
    ("question", "held"),
    [
        # whether it sold on every day, with no bound written: each day's units above nothing
        ("上周是不是每天都有出单", "窗口内每一天都满足条件（“销量”大于 0（原文「有出单」））"),
        ("11月天天都有卖吗", "窗口内每一天都满足条件（“销量”大于 0（原文「有卖」））"),
        ("上周每天都有出单的ASIN", "每一天都满足条件的“ASIN”（“销量”大于 0（原文「有出单」））"),
        # never sold on every day: its own bound
        ("上周是不是每天都没出单", "窗口内每一天都满足条件（“销量”为0（原文「没出单」））"),
    ],
)
def test_every_day_asked_to_have_sold_is_judged_day_by_day(tmp_path, question, held):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    assert held in told(contract), told(contract)


@pytest.mark.parametrize(
    "question",
    [
        # one day asked
        "昨天有出单吗",
        # three rows of the week cannot tell whether every day of it sold
        "上周是不是每天都有出单？销量最低的3天",
    ],
)
def test_sales_asked_of_no_whole_days_are_no_judgement_of_every_day(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    assert "每一天都满足" not in told(contract), told(contract)


def asked(contract):
    view = contract["model_view"]
    assert contract["status"] == "clarify_required", contract["status"]
    return " ".join(view.get("clarification_messages_zh") or [])


@pytest.mark.parametrize(
    ("question", "channel"),
    [
        # a channel the account cannot see, with no time: both are asked at once
        ("远川-日本渠道的销量", True),
        ("渠道远川-加拿大的销售额是多少", True),
        # a channel it sees: only the time
        ("远川-美国渠道的销量", False),
    ],
)
def test_an_ask_names_every_reason_it_found(tmp_path, question, channel):
    text = asked(plan_today("example", question, tmp_path))
    assert "默认近30天" in text, text
    assert ("没有唯一完整等值的授权成员" in text) == channel, text


@pytest.mark.parametrize(
    ("question", "today_told"),
    [
        ("今天出了几单", True),
        ("这周到今天为止的订单数", True),
        # a figure of no sales: today is no 0 of whatever is asked instead
        ("今天的转化率", True),
        # a period over before today
        ("上个月的订单数", False),
    ],
)
def test_an_offer_for_today_says_its_rows_are_not_there_yet(tmp_path, question, today_told):
    text = asked(plan_today("example", question, tmp_path))
    assert "可改问" in text, text
    assert ("今天尚未结束" in text and "不得把今天当作 0" in text) == today_told, text
