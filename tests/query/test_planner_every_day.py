"""A condition that must hold on every day of the window (一直低于100, 始终为0, 每天都超过10) is
read off a row a day of each member, never off the last snapshot or the window's total, and the
answer keeps the members that meet it on all the days. A condition without such a word, a window
of one day, and a 都 over members keep their reading."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import planned, told

EVERY_DAY = "每一天都满足条件"


@pytest.mark.parametrize(
    ("name", "question", "rows", "metric", "written"),
    [
        ("example", "近10天可售一直低于400的国家", "country_name", "sellable_qty", "一直低于400"),
        ("example", "最近5天在途库存始终为0的SKU", "qm_sku", "inbound_qty", "始终为0"),
        ("example", "近两周销量每天都超过5件的ASIN", "asin", "units", "每天都超过5件"),
        ("example", "本月在途一直都是0的国家", "country_name", "inbound_qty", "一直都是0"),
        ("second", "最近7天可售库存一直低于200的ASIN", "asin", "sellable", "一直低于200"),
        ("second", "上周每天销售额都过千的部门", "dept_name", "order_amount", "都过千"),
    ],
)
def test_a_condition_on_every_day_runs_a_row_a_day_of_each_member(
    tmp_path, name, question, rows, metric, written
):
    contract = plan_today(name, question, tmp_path)
    query = planned(contract)
    assert [item["field"] for item in query["dimensions"]] == ["biz_date", rows]
    assert [item["field"] for item in query["metrics"]] == [metric]
    # each member's days come together
    assert query["orderBy"] == [{"field": rows, "desc": False}]
    text = told(contract)
    # quoted whole, up to the close or to the note of the number's own edge
    assert EVERY_DAY in text and any(f"”{written}{end}" in text for end in "），"), text


def test_every_day_with_no_member_is_judged_day_by_day(tmp_path):
    contract = plan_today("example", "最近7天可售一直都在300以上吗", tmp_path)
    assert [item["field"] for item in planned(contract)["dimensions"]] == ["biz_date"]
    assert "须逐日判断" in told(contract)


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        # no word for every day: the rows of the members, as before
        ("最近7天可售库存低于100的ASIN", ["asin"]),
        # one day has no days to hold it on
        ("昨天可售库存一直低于100的ASIN", ["asin"]),
        # 都 over the members, with no word of each day
        ("上周各部门销售额都超过1万吗", ["dept_name"]),
    ],
)
def test_without_several_days_to_hold_it_on_the_condition_reads_as_before(tmp_path, question, rows):
    contract = plan_today("example", question, tmp_path)
    assert [item["field"] for item in planned(contract)["dimensions"]] == rows
    assert EVERY_DAY not in told(contract)


@pytest.mark.parametrize(
    ("question", "sales"),
    [
        # a day with no row sold nothing, and an ASIN that sold nothing at all has no row, which
        # no list of ASINs shows
        ("最近3天销量一直为0的asin", True),
        ("近两周销量每天都超过5件的ASIN", True),
        # a stock level with no row that day is no data
        ("近10天可售一直低于400的国家", False),
    ],
)
def test_a_day_with_no_row_is_nothing_sold_or_no_data_by_the_figure(tmp_path, question, sales):
    text = told(plan_today("example", question, tmp_path))
    assert EVERY_DAY in text
    assert ("按 0 判断" in text and "无法列出" in text) == sales
    assert ("不得当作满足" in text) == (not sales)


@pytest.mark.parametrize(
    ("question", "metric"),
    [
        ("上个月每天销量都超过100的有哪几天", "units"),
        ("上个月每天销售额都超过5000的是哪些天", "sales_amount"),
        ("最近30天每日销量都在100以上的日子", "units"),
        ("上个月每天销售额都超过5000的是哪几日", "sales_amount"),
        ("上个月每天销量都高于80的是哪些日期", "units"),
    ],
)
def test_the_days_asked_after_every_day_are_listed_not_judged_as_one(tmp_path, question, metric):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert [item["field"] for item in query["dimensions"]] == ["biz_date"]
    assert query["orderBy"] == [{"field": metric, "desc": True}] and query["limit"] is None
    text = told(contract)
    assert EVERY_DAY not in text and "只取满足该条件的行" in text, text


def test_every_day_asked_whether_is_still_judged_as_one(tmp_path):
    text = told(plan_today("example", "上个月每天销量都超过100吗，哪几天没到", tmp_path))
    assert EVERY_DAY in text
