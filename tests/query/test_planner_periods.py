"""Parts of periods and averages over days, planned on both accounts and run on the example one."""

import contextlib
import sqlite3
from datetime import date

import pytest

from kelvra.query.services.planner import entry, time_scope
from support import seller_metadata
from support.sample_account import sample
from support.second_account import SecondAccount

TODAY = date(2026, 12, 30)  # a Wednesday; the example account's rows end on the 29th
EMAIL = "periods@example.com"
ASK = None


@pytest.fixture
def accounts(tmp_path, monkeypatch):
    monkeypatch.setattr(time_scope.clock, "_today", lambda: TODAY)
    example = sample.SqliteQueryManager(sample.create(tmp_path / "account.db", today=TODAY))
    return {"example": example, "second": SecondAccount()}


def plan(accounts, tmp_path, account, question):
    return entry.run_plan(
        question, user_email=EMAIL, base_dir=tmp_path, query_manager=accounts[account]
    )


def planned_or_asked(contract, asked):
    """The contract, which runs, or asks and carries no template when `asked`."""
    view = contract["model_view"]
    if asked:
        assert contract["status"] == "clarify_required", view.get("time_scope_zh")
        assert "query_template" not in contract["execution_ref"]
    else:
        assert contract["status"] == "planned", view.get("clarification_messages_zh")
    return contract


def window_of(contract):
    """The days the plan's template filters on, and its comparison window."""
    template = contract["execution_ref"]["query_template"]
    bounds = {row["operator"]: row["value"] for row in template["filters"]}
    compared = template.get("dataComparison")
    comparison = (compared["startDate"], compared["endDate"]) if compared else None
    return bounds[">="], bounds["<="], comparison


# Each issue wording beside a sibling of its own: the window it runs, or ASK.
PERIODS = [
    ("上个月前半个月的销售额", ("2026-11-01", "2026-11-15", None)),
    ("上月下半个月的销售额", ("2026-11-16", "2026-11-30", None)),
    ("上个月15号之后的销售额", ("2026-11-16", "2026-11-30", None)),
    ("上月20号以后的销售额", ("2026-11-21", "2026-11-30", None)),
    ("本月10号之前的销售额", ("2026-12-01", "2026-12-09", None)),
    ("本月5号以前的销售额", ("2026-12-01", "2026-12-04", None)),
    ("20号以来的销售额", ("2026-12-20", "2026-12-30", None)),
    ("上周三之后的销售额", ("2026-12-24", "2026-12-27", None)),
    ("上周日本的销售额", ("2026-12-21", "2026-12-27", None)),
    ("上周日的销售额", ("2026-12-27", "2026-12-27", None)),
    ("上礼拜的销售额", ("2026-12-21", "2026-12-27", None)),
    ("大上周的销售额", ("2026-12-14", "2026-12-20", None)),  # never 上周 with 大 left over
    ("上月尾的可售库存", ("2026-11-21", "2026-11-30", None)),
    ("上月上旬的销售额", ("2026-11-01", "2026-11-10", None)),
    ("上月中旬的销售额", ("2026-11-11", "2026-11-20", None)),
    ("11月下旬的销售额", ("2026-11-21", "2026-11-30", None)),
    ("本月月初的销售额", ("2026-12-01", "2026-12-10", None)),
    ("上月月中的销售额", ("2026-11-11", "2026-11-20", None)),
    ("上月底的可售库存", ("2026-11-21", "2026-11-30", None)),
    ("11月末的销售额", ("2026-11-21", "2026-11-30", None)),
    ("上月前10天的销售额", ("2026-11-01", "2026-11-10", None)),
    ("上月头5天的销售额", ("2026-11-01", "2026-11-05", None)),
    ("上月最后三天的销售额", ("2026-11-28", "2026-11-30", None)),
    # a count of days after 月底 or 月初 counts those days, not the month's last or first ten
    ("上个月月底三天的销售额", ("2026-11-28", "2026-11-30", None)),
    ("11月月初的5天销售额", ("2026-11-01", "2026-11-05", None)),
    ("上月最后一天的可售库存", ("2026-11-30", "2026-11-30", None)),
    ("这周一到昨天的销售额", ("2026-12-28", "2026-12-29", None)),
    ("本月一号到今天的销售额", ("2026-12-01", "2026-12-30", None)),
    ("今年9月到11月的销售额", ("2026-09-01", "2026-11-30", None)),
    ("去年10月至12月的销售额", ("2025-10-01", "2025-12-31", None)),
    ("20261101到20261130的销售额", ("2026-11-01", "2026-11-30", None)),
    ("20261201至20261215的销售额", ("2026-12-01", "2026-12-15", None)),
    ("圣诞节当天的销售额", ("2026-12-25", "2026-12-25", None)),
    ("11月11日当天的销售额", ("2026-11-11", "2026-11-11", None)),
    ("昨天那天的销售额", ("2026-12-29", "2026-12-29", None)),
    ("平安夜那天的销售额", ("2026-12-24", "2026-12-24", None)),
    ("双十一之后的销售额", ("2026-11-12", "2026-12-30", None)),
    ("昨天和上周同一天的销售额", ("2026-12-29", "2026-12-29", ("2026-12-22", "2026-12-22"))),
    ("昨天和上个月同一天的销售额", ("2026-12-29", "2026-12-29", ("2026-11-29", "2026-11-29"))),
    ("去年今天的销售额", ("2025-12-30", "2025-12-30", None)),
    ("现在的可售库存", ("2026-12-01", "2026-12-30", None)),
    ("目前可售库存是多少", ("2026-12-01", "2026-12-30", None)),
    ("截至目前的可售库存", ("2026-12-01", "2026-12-30", None)),
    ("当前各ASIN的可售库存", ("2026-12-01", "2026-12-30", None)),
    # parts of a month, a quarter, a half and a year, counted from either end; a week counted
    # inside a period is a run of seven days from its first or its last day
    ("上月前两周的销售额", ("2026-11-01", "2026-11-14", None)),
    ("上个月头两个星期的销量", ("2026-11-01", "2026-11-14", None)),
    ("十一月前三周的销售额", ("2026-11-01", "2026-11-21", None)),
    ("上月最后一周的销售额", ("2026-11-24", "2026-11-30", None)),
    ("上月中下旬的销售额", ("2026-11-11", "2026-11-30", None)),
    ("上月上中旬的销量", ("2026-11-01", "2026-11-20", None)),
    ("上月后半段的销售额", ("2026-11-16", "2026-11-30", None)),
    ("本月前10天的销售额", ("2026-12-01", "2026-12-10", None)),
    ("上季度最后一个月的销售额", ("2026-09-01", "2026-09-30", None)),
    ("第三季度第一个月的销量", ("2026-07-01", "2026-07-31", None)),
    ("今年前两个月的销售额", ("2026-01-01", "2026-02-28", None)),
    ("去年最后两个月的销售额", ("2025-11-01", "2025-12-31", None)),
    ("上半年的销售额", ("2026-01-01", "2026-06-30", None)),
    ("下半年的销售额", ("2026-07-01", "2026-12-30", None)),
    ("去年后半年的销售额", ("2025-07-01", "2025-12-31", None)),
    ("上季度后半段的销售额", ASK),  # never the whole quarter
    ("去年年中的销售额", ASK),
    ("Q3的销售额", ("2026-07-01", "2026-09-30", None)),
    ("第三季度的销售额", ("2026-07-01", "2026-09-30", None)),
    ("6月第二周的销售额", ("2026-06-08", "2026-06-14", None)),  # June starts on a Monday
    # 前月 beside last month is the month before it; elsewhere it may be either month
    ("上月销售额比前月多了多少", ("2026-11-01", "2026-11-30", ("2026-10-01", "2026-10-31"))),
    ("上个月的销量和前月对比", ("2026-11-01", "2026-11-30", ("2026-10-01", "2026-10-31"))),
    ("上月销售额对比前一个月", ("2026-11-01", "2026-11-30", ("2026-10-01", "2026-10-31"))),
    ("本月销售额比前月多了多少", ASK),
    ("9月的销售额和前一个月比", ("2026-09-01", "2026-09-30", ("2026-08-01", "2026-08-31"))),
    ("前月的销售额", ASK),
    # days counted from an event are no calendar days
    ("上架15日之后的销售额", ASK),
    ("上月上架15天内的销售额", ASK),
    ("到货7天内的销量", ASK),
    ("入库后30天的销量", ASK),
    ("活动开始3天后的销售额", ASK),
    ("下单后两周内的销售额", ASK),
    # 截至 after a named start ends the period there; alone it leaves the start unsaid
    ("本月截至昨天的销售额", ("2026-12-01", "2026-12-29", None)),
    ("今年截至上月的销售额", ("2026-01-01", "2026-11-30", None)),
    # a part of a month or a weekday that starts the name of a thing: the whole period
    ("上月头灯的销售额", ("2026-11-01", "2026-11-30", None)),
    ("上月尾货的销售额", ("2026-11-01", "2026-11-30", None)),
    ("11月初音手办的销售额", ("2026-11-01", "2026-11-30", None)),
    ("本周日用品的销售额", ("2026-12-28", "2026-12-30", None)),
    # the same with a numeral: the week is read whole, and the goods, which no field holds, are
    # asked about rather than dropped
    ("上周五金件的销售额", ASK),
    ("本周三星手机壳的销售额", ASK),
    ("上周二手商品的销售额", ASK),
    # open, or not over yet: asked, never widened to the month or narrowed to one day
    ("上月15号前后的销售额", ASK),
    ("双十一前后的销售额", ASK),
    ("上月中的销售额", ASK),  # mid-month, never the whole month
    ("明年1月的销售额", ASK),  # never this year's January
    ("明天和今天的销售额", ASK),
    ("本月第一周的销售额", ASK),
    ("上月第二周的销售额", ASK),  # November starts on a Sunday: which week is open
    ("本季度最后一个月的销售额", ASK),  # not over yet
    ("本月最后一周的销售额", ASK),
    ("上月月底前的销售额", ASK),
    ("10号之前的销售额", ASK),
    ("11月15日之前的销售额", ASK),
    ("本月最后一天的销售额", ASK),  # not yet come
    ("本月底的可售库存", ASK),  # not over: the level at its end is not there yet
    ("目前的销售额", ASK),
    ("到目前为止的销售额", ASK),
    ("截至昨天的销售额", ASK),  # from when
]


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(("question", "expected"), PERIODS)
def test_a_part_of_a_period_runs_exactly_its_days_or_is_asked(
    accounts, tmp_path, account, question, expected
):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), expected is ASK)
    if expected is not ASK:
        assert window_of(contract) == expected


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "why"),
    [
        ("上架15日之后的销售额", "原文的「上架15日之后」是相对上架计算的时长，不是日历日期"),
        ("上月到货7天内的销量", "原文的「到货7天内」是相对到货计算的时长"),
        (
            "本月销售额比前月多了多少",
            "原文的「前月」可指上个月即2026年11月，也可指再前一个月即2026年10月",
        ),
        ("上月第二周的销售额", "原文的「第二周」可指该期间的第2个自然周（周一至周日）"),
    ],
)
def test_a_time_left_open_is_asked_about_with_what_it_may_mean(
    accounts, tmp_path, account, question, why
):
    view = planned_or_asked(plan(accounts, tmp_path, account, question), True)["model_view"]
    assert view["clarification_reason_codes"] == ["time_scope_confirmation"]
    assert why in view["time_scope_zh"]
    # the agent is told that the question named a time, never that it named none
    assert view["time_scope_recovery_zh"].startswith("用户原文含时间表述，但规划器未能完整识别")


# An average over days: the days it is taken over, as the answer must disclose them.
AVERAGES = [
    ("11月可售库存平均值", "2026-11-01 至 2026-11-30 共 30 天的每日库存水平"),
    ("上月可售库存的均值", "2026-11-01 至 2026-11-30 共 30 天的每日库存水平"),
    ("上周的平均可售库存", "2026-12-21 至 2026-12-27 共 7 天的每日库存水平"),
    ("本周平均可售库存", "2026-12-28 至 2026-12-29 共 2 天的每日库存水平"),
    ("本月平均每天的可售库存", "2026-12-01 至 2026-12-29 共 29 天的每日库存水平"),
    ("上月日均可售库存", "2026-11-01 至 2026-11-30 共 30 天的每日库存水平"),
    ("近7天平均每天销售额", "2026-12-24 至 2026-12-29 共 6 天为分母"),
    ("本周日均销售额", "2026-12-28 至 2026-12-29 共 2 天为分母"),
    ("上月平均每天的销售额", "2026-11-01 至 2026-11-30 共 30 天为分母"),
    # today alone: its one day, said to be incomplete, never a zero day left unsaid
    (
        "今天的日均销售额",
        "2026-12-30 至 2026-12-30 共 1 天为分母计算（这些天中无数据的日期按 0 计；"
        "今天 2026-12-30 尚未结束、数据不完整",
    ),
    ("上月平均销售额", ASK),  # an average of what: per day, per ASIN?
    ("上周销售额平均值", ASK),
]


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(("question", "basis"), AVERAGES)
def test_an_average_returns_daily_rows_and_discloses_the_days_it_is_taken_over(
    accounts, tmp_path, account, question, basis
):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), basis is ASK)
    if basis is ASK:
        return
    template = contract["execution_ref"]["query_template"]
    assert [row["field"] for row in template["dimensions"]] == ["biz_date"]
    disclosures = contract["answer_contract"]["required_disclosures_zh"]
    (average,) = [text for text in disclosures if basis in text]
    # A window up to today counts the days up to yesterday, or today alone, and says why.
    reaches_today = "至 2026-12-29" in basis or "至 2026-12-30" in basis
    assert ("今天 2026-12-30 尚未结束" in average) == reaches_today


FIGURES = {"units": {"example": "units", "second": "order_units"}}
FIGURES["amount"] = {"example": "sales_amount", "second": "order_amount"}
NOVEMBER = "按每一行 2026-11-01 至 2026-11-30 的合计排名，日均须以合计除以 30 天计算"

# Rows ranked by their average per day: ranked by their totals over the window, which rank the
# same, with the divisor disclosed; or asked about where the totals do not rank the averages.
RANKED_AVERAGES = [
    ("上月日均销量最高的ASIN", ("asin",), ("units", True, None), NOVEMBER),
    ("上月日均销售额前5的国家", ("country_name",), ("amount", True, 5), NOVEMBER),
    ("上月平均每天卖得最好的ASIN", ("asin",), ("units", True, None), NOVEMBER),
    ("上周日均销量最低的3个ASIN", ("asin",), ("units", False, 3), "2026-12-21 至 2026-12-27"),
    # siblings
    ("11月每天平均销售额排名前3的国家", ("country_name",), ("amount", True, 3), NOVEMBER),
    ("上上周日均销量倒数第一的ASIN", ("asin",), ("units", False, 1), "除以 7 天计算"),
    ("上月日均销售额前5的ASIN和它们的日均销量", ("asin",), ("amount", True, 5), NOVEMBER),
    # 每天 of an average is no group to rank within: the rows are not days
    ("上月每天平均销售额前3的国家和ASIN", ("country_name", "asin"), ("amount", True, 3), NOVEMBER),
    (
        "上月日均销量最高的ASIN环比",
        ("asin",),
        ("units", True, None),
        "对比窗口 2026-10-01 至 2026-10-31 的日均须以其合计除以 31 天计算",
    ),
    # asked, with the reason in place of the rows: an average over months, a window that reaches
    # into today, a stock level, and a window that the question does not name
    ("上月月均销量最高的ASIN", "grain", None, ASK),
    ("本月日均销量最高的ASIN", "grain", None, ASK),
    ("近7天日均销售额前3的国家", "grain", None, ASK),
    ("上月日均可售库存最高的ASIN", "grain", None, ASK),
    ("上周平均可售库存最低的3个ASIN", "grain", None, ASK),
    ("日均销售额前5的国家", "time_scope_confirmation", None, ASK),
]


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(("question", "rows", "order", "basis"), RANKED_AVERAGES)
def test_rows_ranked_by_their_daily_average_are_ranked_by_their_totals(
    accounts, tmp_path, account, question, rows, order, basis
):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), basis is ASK)
    if basis is ASK:
        assert contract["model_view"]["clarification_reason_codes"] == [rows]
        return
    template = contract["execution_ref"]["query_template"]
    figure, desc, limit = order
    assert [row["field"] for row in template["dimensions"]] == list(rows)
    assert (template["orderBy"], template["limit"]) == (
        [{"field": FIGURES[figure][account], "desc": desc}],
        limit,
    )
    disclosures = contract["answer_contract"]["required_disclosures_zh"]
    (average,) = [text for text in disclosures if text.startswith("用户要求的是按日均值排名")]
    assert basis in average
    assert not [text for text in disclosures if text.startswith("用户要求的是日均值")]
    assert not [text for text in disclosures if "内的名次" in text], disclosures


def test_a_daily_average_of_a_formula_is_not_ranked_by_its_totals(tmp_path, monkeypatch):
    monkeypatch.setattr(time_scope.clock, "_today", lambda: TODAY)
    qm = sample.SqliteQueryManager(tmp_path / "none.db", seller_metadata.payload())

    def plan(figure):
        question = f"上个月亚马逊SP广告数据集日均{figure}最高的广告活动"
        return entry.run_plan(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)

    ratio = plan("ACOS")  # a ratio per day, whose average no total gives
    assert (ratio["status"], ratio["model_view"]["clarification_reason_codes"]) == (
        "clarify_required",
        ["grain"],
    )
    spend = plan("花费")
    assert spend["status"] == "planned"
    template = spend["execution_ref"]["query_template"]
    assert [row["field"] for row in template["dimensions"]] == ["campaign_name"]
    assert template["orderBy"] == [{"field": "spend", "desc": True}]


def test_the_example_account_returns_daily_stock_levels_and_both_comparison_windows(
    accounts, tmp_path
):
    account = accounts["example"]

    def run(question):
        flow = entry.run_flow(question, user_email=EMAIL, base_dir=tmp_path, query_manager=account)
        assert flow["status"] == "planned", flow["model_view"].get("clarification_messages_zh")
        return flow["result"]["data"]["result"]["data"]

    def total(sql, *values):
        with contextlib.closing(sqlite3.connect(account.path)) as connection:
            return connection.execute(sql, values).fetchall()

    levels = run("上周每天的可售库存")
    daily = total(
        "SELECT biz_date, SUM(sellable_qty) FROM fba_inventory WHERE biz_date BETWEEN ? AND ?"
        " AND dept_name != '销售三部' GROUP BY biz_date ORDER BY biz_date",
        "2026-12-21",
        "2026-12-27",
    )
    assert sorted((row["biz_date"], row["sellable_qty"]) for row in levels) == daily
    assert len(daily) == 7

    def sales(start, end):
        (row,) = total(
            "SELECT ROUND(SUM(sales_amount), 2) FROM shop_sales WHERE biz_date BETWEEN ? AND ?"
            " AND dept_name != '销售三部'",
            start,
            end,
        )
        return row[0]

    (row,) = run("上月销售额环比")
    assert row == {
        "sales_amount": sales("2026-11-01", "2026-11-30"),
        "sales_amount_comparison": sales("2026-10-01", "2026-10-31"),
    }
    # Ranked by the totals that rank the daily averages, cut to the count asked; a rank on one of
    # two figures sorts by it and returns the other beside it.
    ranked = total(
        "SELECT asin, SUM(units), ROUND(SUM(sales_amount), 2) FROM shop_sales WHERE biz_date"
        " BETWEEN ? AND ? AND dept_name != '销售三部' GROUP BY asin",
        "2026-11-01",
        "2026-11-30",
    )
    by_units = sorted(ranked, key=lambda row: -row[1])
    assert [(row["asin"], row["units"]) for row in run("上月日均销量前3的ASIN")] == [
        (asin, units) for asin, units, _ in by_units[:3]
    ]
    by_amount = sorted(ranked, key=lambda row: -row[2])
    assert [
        (row["asin"], row["units"], row["sales_amount"])
        for row in run("上月销售额前5的ASIN和它们的销量")
    ] == by_amount[:5]
    days = run("上周每天的销售额和上上周比")
    assert [row["biz_date"] for row in days] == [f"2026-12-{day}" for day in range(21, 28)]
    assert days[0]["sales_amount_comparison"] == sales("2026-12-14", "2026-12-14")
    # a month beside a longer one: the window's days, each beside the day as far into the other
    days = run("上月每天的销售额环比")
    assert [row["biz_date"] for row in days] == [f"2026-11-{day:02}" for day in range(1, 31)]
    assert [row["sales_amount_comparison"] for row in days] == [
        sales(f"2026-10-{day:02}", f"2026-10-{day:02}") for day in range(1, 31)
    ]
    # and beside a shorter one, whose days run out first
    days = run("12月每天的销售额和11月比")
    assert [row["biz_date"] for row in days] == [f"2026-12-{day:02}" for day in range(1, 31)]
    assert days[-1]["sales_amount_comparison"] == sales("2026-11-30", "2026-11-30")
