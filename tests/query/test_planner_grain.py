"""Weeks, months, quarters and trends answered from rows by day, with what the answer must do to
total them or to divide for a mean; on the example account, with dates counted from the running
day."""

import calendar
from datetime import date, timedelta

import pytest

from kelvra.query.services.planner import entry, time_scope
from support.read_plans import window
from support.sample_account import sample

EMAIL = "grain@example.com"
ASK = "clarify_required"


@pytest.fixture(scope="module")
def today():
    return time_scope.clock._today()


@pytest.fixture
def plan(tmp_path, today):
    qm = sample.SqliteQueryManager(sample.create(tmp_path / "account.db", today=today))

    def run(question):
        return entry.run_plan(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)

    return run


def last_month(today):
    end = today.replace(day=1) - timedelta(days=1)
    return end.replace(day=1), end


def window_of(template):
    return tuple(date.fromisoformat(day) for day in window(template))


def disclosures(contract):
    return contract["answer_contract"]["required_disclosures_zh"]


def planned(contract):
    assert contract["status"] == "planned", contract["model_view"]["clarification_messages_zh"]
    return contract["execution_ref"]["query_template"]


# A grain the template cannot group by: rows by day, with every breakdown asked, and how to total.
TOTALS = [
    ("近四周每周卖了多少件，看看有没有起色", [], "按 ISO 周（周一至周日）相加", "units"),
    ("近两周各国家每周的销售额", ["country_name"], "按 ISO 周（周一至周日）相加", "sales_amount"),
    ("今年到现在每个月卖了多少钱", [], "按自然月相加", "sales_amount"),
    ("上个月按周看各部门销量", ["dept_name"], "按 ISO 周（周一至周日）相加", "units"),
    ("今年各季度的销量", [], "按自然季度", "units"),
    ("去年逐月的销售额", [], "按自然月相加", "sales_amount"),
    ("去年每个月的销量，看看是涨还是跌", [], "按自然月相加", "units"),
    # a trend is the days in order
    ("近30天的销售额走势怎么样", [], "趋势须按日期先后读出", "sales_amount"),
    ("上个月各ASIN销量走势", ["asin"], "趋势须按日期先后读出", "units"),
]


@pytest.mark.parametrize(("question", "rows", "told", "figure"), TOTALS)
def test_a_grain_is_answered_by_rows_by_day_and_says_how_to_total_them(
    plan, question, rows, told, figure
):
    contract = plan(question)
    template = planned(contract)
    assert [d["field"] for d in template["dimensions"]] == ["biz_date", *rows]
    assert [m["field"] for m in template["metrics"]] == [figure]
    (said,) = [text for text in disclosures(contract) if told in text]
    start, end = window_of(template)
    assert f"{start} 至 {end}" in said


def test_periods_cut_by_the_window_are_named_with_their_days(plan, today):
    first, last = last_month(today)
    contract = plan("上个月每周的销售额分别是多少")
    (said,) = [text for text in disclosures(contract) if "按 ISO 周" in text]
    monday = first - timedelta(days=first.weekday())
    if monday != first:  # the month opens inside a week: that week is named with its days in it
        assert f"{monday} 起的一周（{7 - first.weekday()}/7 天）" in said
    assert "尚未结束" not in said  # last month is over
    contract = plan("今年每个月的销量")
    (said,) = [text for text in disclosures(contract) if "按自然月" in text]
    days = calendar.monthrange(today.year, today.month)[1]
    if today.day < days:  # on its last day the running month is whole, and cut by nothing
        assert f"{today:%Y-%m}（{today.day}/{days} 天）" in said
    assert f"今天 {today} 尚未结束" in said


def test_a_mean_per_week_or_month_gives_the_divisor_without_today(plan, today):
    first, last = last_month(today)
    days = (last - first).days + 1
    contract = plan("上月每个SKU的周均销量")
    template = planned(contract)
    assert [d["field"] for d in template["dimensions"]] == ["biz_date", "qm_sku"]
    (said,) = [text for text in disclosures(contract) if text.startswith("用户要求的是周均值")]
    weeks = f"{days / 7:.2f}".removesuffix(".00")
    assert f"{first} 至 {last} 共 {days} 天的合计除以 {weeks} 周" in said
    # a window up to today divides by the days before it
    contract = plan("最近8周的周均销售额")
    (said,) = [text for text in disclosures(contract) if text.startswith("用户要求的是周均值")]
    counted = 8 * 7 - 1
    assert f"共 {counted} 天的合计除以 {counted / 7:.2f} 周" in said
    assert f"今天 {today} 尚未结束、没有完整数据，不计入" in said
    contract = plan("今年月均销售额")
    (said,) = [text for text in disclosures(contract) if text.startswith("用户要求的是月均值")]
    last = max(today - timedelta(days=1), today.replace(month=1, day=1))
    whole = last.month if (last + timedelta(days=1)).day == 1 else last.month - 1
    assert f"完整的月 {whole} 个" in said


def test_a_rank_of_periods_neither_sorts_nor_cuts_the_days(plan):
    for question in (
        "近半年哪个月销售额最高",
        "上季度哪一周销量最多",
        "去年每季度销售额哪个季度最高",
    ):
        contract = plan(question)
        template = planned(contract)
        assert [d["field"] for d in template["dimensions"]] == ["biz_date"]
        assert (template["orderBy"], template["limit"]) == (None, None)
        assert any("须先按" in text and "未应用排序" in text for text in disclosures(contract))


def test_a_rank_of_periods_over_members_named_keeps_the_days_whole(plan):
    # each member's row a day: the order read for those rows would keep one day of one member
    contract = plan("近半年九部和二部哪个月销量最高")
    template = planned(contract)
    assert [d["field"] for d in template["dimensions"]] == ["biz_date", "dept_name"]
    assert (template["orderBy"], template["limit"]) == (None, None)
    assert any("须先按月汇总" in text for text in disclosures(contract))


def test_rows_that_one_answer_cannot_carry_are_asked_about(plan):
    for question in ("近20年每年的销售额", "近15年按月看销量"):
        contract = plan(question)
        assert contract["status"] == ASK
        assert contract["model_view"]["clarification_reason_codes"] == ["grain"]
        (why,) = contract["model_view"]["pending_confirmations_zh"]
        assert "超过一次查询可返回的 5000 行" in why


# A day word whose 日 begins a currency or Japan is no row per day; beside it, the day asked.
JAPAN_WORDS = [
    ("上个月各国家销量 按日元", ["country_name"], None, "JPY"),
    ("上月各国家卖了多少钱 按日币", ["country_name"], None, "JPY"),
    ("上月哪个国家卖得最好 按日圆", ["country_name"], ("sales_amount", 1), "JPY"),
    ("上个月的销量 按日本站", [], None, None),
    ("上月销售额 分日站和美国站", ["country_name"], None, None),
    ("上个月各国家销量 按日区分", ["biz_date", "country_name"], None, None),
    ("上月按日看各国家销量", ["biz_date", "country_name"], None, None),
]


@pytest.mark.parametrize(("question", "rows", "rank", "currency"), JAPAN_WORDS)
def test_a_currency_or_country_after_a_day_word_is_no_row_per_day(
    plan, question, rows, rank, currency
):
    template = planned(plan(question))
    assert [d["field"] for d in template["dimensions"]] == rows
    order = template["orderBy"] and [(o["field"], o["desc"]) for o in template["orderBy"]]
    assert (order, template["limit"]) == ((None, None) if rank is None else ([(rank[0], True)], 1))
    assert template.get("globalCurrency") == currency
    if "站" in question:
        assert any(
            f["field"] == "country_name" and "日本" in str(f["value"]) for f in template["filters"]
        )
