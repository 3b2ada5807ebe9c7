"""Days on end of a state with no bound of its own (连续3天没出单, 连着7天断货) are read off a row a
day of each member, as a bound held on days is; where no time is written, the days name the window,
which ends yesterday, the last complete day. A window judged day by day that runs to today leaves
today out, and says so."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import dimensions, filtered, planned, told


def days(template):
    return tuple(sorted(item["value"] for item in filtered(template, "biz_date")))


@pytest.mark.parametrize(
    ("question", "rows", "metric", "held"),
    [
        ("最近一周有没有sku连续3天没卖出去", "qm_sku", "units", "连续 3 天都满足条件"),
        ("最近两周有没有asin连着4天零销量", "asin", "units", "连续 4 天都满足条件"),
        ("最近两周哪些asin没出单连续3天", "asin", "units", "连续 3 天都满足条件"),
        ("上个月有没有sku连续7天断货", "qm_sku", "sellable_qty", "连续 7 天都满足条件"),
        ("最近一周有没有asin连续3天可售库存为0", "asin", "sellable_qty", "连续 3 天都满足条件"),
        # a bound after the days on end, with no 都 between, or with them between figure and bound
        ("最近两周有没有asin连着4天销量低于5", "asin", "units", "连续 4 天都满足条件"),
        ("最近一周销量连续3天为0的asin", "asin", "units", "连续 3 天都满足条件"),
        ("上个月连续3天以上断货的asin", "asin", "sellable_qty", "连续 3 天都满足条件"),
        # a state on every day, or on one day at least
        ("最近一周有没有asin一直断货", "asin", "sellable_qty", "每一天都满足条件"),
        ("上个月有哪些asin有一天断货", "asin", "sellable_qty", "至少有一天满足条件"),
        # days of a state counted in a written window, on end or not; past 3 is 4
        ("上个月断货超过3天的asin", "asin", "sellable_qty", "至少有 4 天满足条件"),
        ("最近30天有5天以上没卖的asin", "asin", "units", "至少有 5 天满足条件"),
        ("最近一周零销量超过3天的asin", "asin", "units", "至少有 4 天满足条件"),
        # each member's days in that state, counted
        (
            "上个月每个sku有几天断货",
            "qm_sku",
            "sellable_qty",
            "满足条件（“可售库存”为0（原文「断货」））的天数",
        ),
        (
            "上个月每个asin有几天没出单",
            "asin",
            "units",
            "满足条件（“销量”为0（原文「没出单」））的天数",
        ),
    ],
)
def test_days_on_end_of_a_state_run_a_row_a_day_of_each_member(
    tmp_path, question, rows, metric, held
):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert dimensions(query) == ["biz_date", rows]
    assert [item["field"] for item in query["metrics"]] == [metric]
    text = told(contract)
    assert held in text and ("为0" in text or "低于5" in text), text


@pytest.mark.parametrize(
    ("question", "held", "default"),
    [
        # the days out of stock counted with no rows named: each ASIN's, never their summed level
        ("上个月有几天断货", "满足条件（“可售库存”为0（原文「断货」））的天数", False),
        ("上周缺货了几天", "满足条件（“可售库存”为0（原文「缺货」））的天数", False),
        ("B0C1234567上个月有几天断货", "的天数", False),
        # with no time, the default window's days, which are confirmed as any default window is
        ("B0E5678901有3天断货吗", "至少有 3 天满足条件", True),
        ("哪些asin断过货", "至少有一天满足条件", True),
        ("断货最久的是哪个sku", "按天数从多到少", True),
        ("上个月哪些sku缺过货", "至少有一天满足条件", False),
        ("本月B0E5678901缺过货吗", "至少有一天满足条件", False),
    ],
)
def test_days_out_of_stock_run_a_row_a_day_of_each_of_the_goods(tmp_path, question, held, default):
    contract = plan_today("example", question, tmp_path)
    view = contract["model_view"]
    assert view["dimensions"][0] == "日期" and len(view["dimensions"]) == 2
    assert view["metrics"] == ["可售库存"]
    text = told(contract)
    assert ("按默认的近30天" in text) is default
    if default:
        # never the latest snapshot, which says nothing of the days before it
        assert contract["status"] == "clarify_required"
        assert view["pending_confirmations_zh"] == ["确认是否采用默认近30天时间范围"]
        assert "最新快照" not in view["time_scope_zh"]
        # and once it is named, the same rows run
        (tmp_path / "named").mkdir()
        contract = plan_today("example", "近30天" + question, tmp_path / "named")
        text = told(contract)
    assert dimensions(planned(contract))[0] == "biz_date"
    assert held in text
    if "sku" not in question and "asin" not in question:
        assert "不得把各“ASIN”的库存相加后再判断" in text


@pytest.mark.parametrize(
    ("question", "rows", "window", "reading"),
    [
        # the days on end are the last days, each of them held
        (
            "哪些asin连着3天没出单",
            ["biz_date", "asin"],
            ("2026-12-27", "2026-12-29"),
            "每一天都满足",
        ),
        # over the days counted back, the state held whole: each member's total is nothing
        ("超过30天没出单的sku", ["qm_sku"], ("2026-11-30", "2026-12-29"), "至少 30 天都如此"),
        ("没出单超过30天的asin", ["asin"], ("2026-11-30", "2026-12-29"), "至少 30 天都如此"),
        ("30天以上没卖的sku", ["qm_sku"], ("2026-11-30", "2026-12-29"), "至少 30 天都如此"),
        ("超过两周没卖的asin", ["asin"], ("2026-12-16", "2026-12-29"), "至少 14 天都如此"),
        # a bound held on the days on end
        (
            "可售库存连续3天为0的asin",
            ["biz_date", "asin"],
            ("2026-12-27", "2026-12-29"),
            "每一天都满足",
        ),
        (
            "连续3天销量低于5件的sku",
            ["biz_date", "qm_sku"],
            ("2026-12-27", "2026-12-29"),
            "每一天都满足",
        ),
        # a stock level is out on each of those days, never summed
        ("断货超过7天的asin", ["biz_date", "asin"], ("2026-12-23", "2026-12-29"), "每一天都满足"),
        # the most days on end, over the default window's length
        ("连续几天没出单的sku", ["biz_date", "qm_sku"], ("2026-11-30", "2026-12-29"), "最长连续"),
    ],
)
def test_days_of_a_state_with_no_time_written_are_the_window_to_yesterday(
    tmp_path, question, rows, window, reading
):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert dimensions(query) == rows
    assert days(query) == window
    text = told(contract)
    assert reading in text and "截至昨天" in text and "今天尚未结束" in text, text


@pytest.mark.parametrize(
    ("question", "left_out"),
    [
        ("最近14天每天销量都低于10的ASIN", "只判断 2026-12-17 至 2026-12-29"),
        ("这个月每天可售库存都高于50的asin", "只判断 2026-12-01 至 2026-12-29"),
        ("最近一周有没有sku连续3天没卖出去", "只判断 2026-12-24 至 2026-12-29"),
    ],
)
def test_a_window_judged_day_by_day_through_today_leaves_today_out(tmp_path, question, left_out):
    text = told(plan_today("example", question, tmp_path))
    assert "逐日判断时不计今天 2026-12-30" in text and left_out in text, text


@pytest.mark.parametrize(
    ("question", "rows", "reading"),
    [
        # a window written with a blank before its count is still the window, not days unsold
        ("最近 7 天没出单的sku", ["qm_sku"], "满足条件的行"),
        ("近 30 天没卖出去的asin", ["asin"], "满足条件的行"),
        # as many days as the window holds are each of them, of which today is left out
        ("这周有3天没出单的sku", ["biz_date", "qm_sku"], "每一天都满足条件"),
        ("这周有3天销量低于5件的sku", ["biz_date", "qm_sku"], "每一天都满足条件"),
        ("最近7天有7天没卖的asin", ["biz_date", "asin"], "每一天都满足条件"),
        # fewer than the complete days stay a count
        ("最近7天有6天没卖的asin", ["biz_date", "asin"], "至少有 6 天满足条件"),
    ],
)
def test_the_days_of_a_window_through_today_are_never_more_than_its_complete_days(
    tmp_path, question, rows, reading
):
    contract = plan_today("example", question, tmp_path)
    assert dimensions(planned(contract)) == rows
    text = told(contract)
    assert reading in text and "至少有 7 天" not in text and "至少有 3 天" not in text, text


def test_a_window_that_ends_before_today_keeps_every_day(tmp_path):
    contract = plan_today("example", "上周每天销量都超过5件的ASIN", tmp_path)
    planned(contract)
    assert "不计今天" not in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        # more days on end than the window holds
        "最近两周有没有sku连续20天没出单",
        # a state of stock over a window, with no days named: the last day's or any day's
        "上个月断货的asin",
    ],
)
def test_days_that_no_window_can_show_still_ask(tmp_path, question):
    assert plan_today("example", question, tmp_path)["status"] != "planned"


@pytest.mark.parametrize(
    ("question", "rows", "window"),
    [
        ("最近一周哪些sku没出单", ["qm_sku"], ("2026-12-24", "2026-12-30")),
        # the counts of a window's own words are no days of the state
        ("过去7天没出单的asin", ["asin"], ("2026-12-24", "2026-12-30")),
        ("11月1日到11月7日没出单的asin", ["asin"], ("2026-11-01", "2026-11-07")),
    ],
)
def test_a_state_with_no_days_named_keeps_the_total(tmp_path, question, rows, window):
    query = planned(plan_today("example", question, tmp_path))
    assert dimensions(query) == rows
    assert days(query) == window
