"""Averages over days and rows ranked by them, planned on both accounts, and daily rows and
comparison windows run on the example one."""

import contextlib
import sqlite3

import pytest

from kelvra.query.services.planner import entry, time_scope
from support import seller_metadata
from support.period_plans import ASK, EMAIL, TODAY, accounts, plan, planned_or_asked
from support.sample_account import sample

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import

# An average over days: the days it is taken over, as the answer must disclose them.
AVERAGES = [
    ("11月可售库存平均值", "2026-11-01 至 2026-11-30 共 30 天的每日库存水平"),
    ("上月可售库存的均值", "2026-11-01 至 2026-11-30 共 30 天的每日库存水平"),
    ("上周的平均可售库存", "2026-12-21 至 2026-12-27 共 7 天的每日库存水平"),
    ("本周平均可售库存", "2026-12-28 至 2026-12-29 共 2 天的每日库存水平"),
    ("本月平均每天的可售库存", "2026-12-01 至 2026-12-29 共 29 天的每日库存水平"),
    ("上月日均可售库存", "2026-11-01 至 2026-11-30 共 30 天的每日库存水平"),
    # each weekend's own mean, never its levels read off one by one
    ("上个月每个周末的平均可售库存", "以各自每天的库存水平求平均"),
    ("近7天平均每天销售额", "2026-12-24 至 2026-12-29 共 6 天为分母"),
    ("本周日均销售额", "2026-12-28 至 2026-12-29 共 2 天为分母"),
    ("上月平均每天的销售额", "2026-11-01 至 2026-11-30 共 30 天为分母"),
    # today alone: its one day, said to be incomplete, never a zero day left unsaid
    (
        "今天的日均销售额",
        "2026-12-30 至 2026-12-30 共 1 天为分母计算（这些天中账号有数据、只是没有行的日期按 0 "
        "计；账号在这个数据集当天没有任何行的日期是没有数据（执行结果的 data_days_zh 会写明），"
        "不按 0 计，也不计入分母；今天 2026-12-30 尚未结束，今天的行可能还没有生成",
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


@pytest.mark.parametrize(
    ("question", "figure", "how"),
    [
        ("11月日均销量和10月比", "units", "以各自的天数为分母求日均"),
        ("11月可售库存平均值和10月比", "sellable_qty", "以各自每天的库存水平求平均"),
    ],
)
def test_a_mean_of_a_longer_period_compared_is_taken_off_all_its_days(
    accounts, tmp_path, question, figure, how
):
    # rows by day beside November's thirty would leave 31 October out of October's mean
    flow = entry.run_flow(
        question, user_email=EMAIL, base_dir=tmp_path, query_manager=accounts["example"]
    )
    assert flow["status"] == "planned", flow["model_view"].get("clarification_messages_zh")
    template = flow["execution_ref"]["query_template"]
    assert "dataComparison" not in template
    rows = flow["result"]["data"]["result"]["data"]
    assert "2026-10-31" in {row["biz_date"] for row in rows}
    assert all(f"{figure}_comparison" not in row for row in rows)
    told = " ".join(flow["answer_contract"]["required_disclosures_zh"])
    assert how in told
    assert "2026年10月（2026-10-01 至 2026-10-31，31 天）" in told
    assert "2026年11月（2026-11-01 至 2026-11-30，30 天）" in told


def test_a_mean_of_two_periods_too_far_apart_to_cover_by_day_is_asked(accounts, tmp_path):
    contract = plan(
        accounts, tmp_path, "example", "2025年2月1日到2月5日和2006年1月1日到1月10日比日均销量"
    )
    assert contract["status"] == "clarify_required"
    assert contract["model_view"]["clarification_reason_codes"] == ["grain"]
    assert "两期相隔太远" in " ".join(contract["model_view"]["clarification_messages_zh"])
