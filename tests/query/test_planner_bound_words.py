"""Bounds that staff write as a bare 0, after 都, before a trailing day (按昨天的, 以前天为准,
看前天) or before a count of the rows (不到50的有几个ASIN): each runs the rows of the day asked,
by the field, with the bound disclosed, on both accounts' shapes."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import filtered, planned, told


def days(template):
    return sorted(item["value"] for item in filtered(template, "biz_date"))


@pytest.mark.parametrize(
    ("question", "rows", "figure", "window", "quoted"),
    [
        # a bound, then a blank and the day it is read on
        ("哪些asin在途库存是0 按昨天的", "asin", "inbound_qty", "2026-12-29", "“在途库存”是0）"),
        ("哪些sku可售库存等于0 看前天", "qm_sku", "sellable_qty", "2026-12-28", "等于0）"),
        (
            "可售库存低于100的asin 按昨天的",
            "asin",
            "sellable_qty",
            "2026-12-29",
            "低于100，不含该数值本身）",
        ),
        # 以…为准 names the day
        ("哪些asin在途库存为0 以昨天为准", "asin", "inbound_qty", "2026-12-29", "为0）"),
        (
            "可售库存少于50的sku 以前天的为准",
            "qm_sku",
            "sellable_qty",
            "2026-12-28",
            "少于50，不含该数值本身）",
        ),
        # a count of the rows after the bound, its field after the count
        (
            "可售库存不到50的有几个asin 按前天",
            "asin",
            "sellable_qty",
            "2026-12-28",
            "不到50，不含该数值本身）",
        ),
        (
            "昨天在途库存低于200的有几个国家",
            "country_name",
            "inbound_qty",
            "2026-12-29",
            "低于200，不含该数值本身）",
        ),
        # a bare 0 with its unit, right after the figure
        ("上周销量0件的asin", "asin", "units", "2026-12-27", "“销量”0件）"),
        ("昨天销量0的渠道", "channel_name", "units", "2026-12-29", "“销量”0）"),
        ("上周销量0件的sku", "qm_sku", "units", "2026-12-27", "“销量”0件）"),
        # 零 in words, before a field word that needs the condition to be read as its rows
        ("在途库存为零的sku 按昨天的", "qm_sku", "inbound_qty", "2026-12-29", "为零）"),
    ],
)
def test_a_bound_with_a_day_or_count_beside_it_runs_that_days_rows(
    tmp_path, question, rows, figure, window, quoted
):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert [item["field"] for item in query["dimensions"]] == [rows]
    assert [item["field"] for item in query["metrics"]] == [figure]
    # the low side first, where the rows that meet it stand
    assert query["orderBy"] == [{"field": figure, "desc": False}]
    assert days(query)[-1] == window
    text = told(contract)
    assert "满足条件的行" in text and quoted in text, text


@pytest.mark.parametrize(
    ("question", "told_days"),
    [
        ("最近7天可售库存有两天低于100的asin", "至少有 2 天满足条件"),
        ("最近7天销量至少3天超过10的渠道", "须至少有 3 天（不必相连）满足"),
    ],
)
def test_a_count_of_days_that_must_meet_it_runs_each_days_rows(tmp_path, question, told_days):
    contract = plan_today("example", question, tmp_path)
    assert [item["field"] for item in planned(contract)["dimensions"]][0] == "biz_date"
    assert told_days in told(contract)


def test_more_days_than_the_window_holds_asks_naming_them(tmp_path):
    contract = plan_today("example", "最近3天可售库存有5天低于100的asin", tmp_path)
    assert contract["status"] != "planned"
    assert "「有5天」" in " ".join(contract["model_view"]["clarification_messages_zh"])


@pytest.mark.parametrize(
    ("question", "rows", "figure", "window"),
    [
        ("哪些ASIN可售库存是0 按昨天的", ["asin"], "sellable", "2026-12-29"),
        ("可售库存不到50的有几个ASIN 看前天", ["asin"], "sellable", "2026-12-28"),
        ("上周销量0件的部门", ["dept_name"], "order_units", "2026-12-27"),
        ("最近7天可售库存有一天低于200的ASIN", ["biz_date", "asin"], "sellable", "2026-12-30"),
    ],
)
def test_the_same_bounds_read_so_on_another_accounts_fields(
    tmp_path, question, rows, figure, window
):
    contract = plan_today("second", question, tmp_path)
    query = planned(contract)
    assert [item["field"] for item in query["dimensions"]] == rows
    assert [item["field"] for item in query["metrics"]] == [figure]
    assert days(query)[-1] == window
    assert "满足条件" in told(contract)


@pytest.mark.parametrize(
    "question",
    ["最近7天每天销量都是0的asin", "近两周每天可售都为0的SKU"],
)
def test_all_after_a_word_of_each_day_holds_the_zero_on_every_day(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert [item["field"] for item in planned(contract)["dimensions"]][0] == "biz_date"
    assert "每一天都满足条件" in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        # a number that a word follows with no blank names a value, not a bound
        "部门等于9部的销售额",
        # a count with no bound before it asks which figure
        "可售库存有几个asin",
    ],
)
def test_what_bounds_nothing_still_asks(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] != "planned" or "满足条件的行" not in told(contract)


@pytest.mark.parametrize(
    ("question", "rows", "figure"),
    [
        ("最近7天可售库存有一天低于100的asin", "asin", "sellable_qty"),
        ("最近一周可售某一天不到50的sku", "qm_sku", "sellable_qty"),
        ("最近7天有哪天在途库存为0的国家", "country_name", "inbound_qty"),
        ("近两周销量有一天超过30件的ASIN", "asin", "units"),
    ],
)
def test_a_condition_on_some_day_runs_each_days_rows_never_the_last_alone(
    tmp_path, question, rows, figure
):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert [item["field"] for item in query["dimensions"]] == ["biz_date", rows]
    assert [item["field"] for item in query["metrics"]] == [figure]
    assert query["orderBy"] == [{"field": rows, "desc": False}]
    assert days(query)[0] < days(query)[-1]
    text = told(contract)
    assert "至少有一天满足条件" in text, text
    assert "每一天都满足条件" not in text
    # a stock level of each day is never added up
    assert ("不得相加" in text) == (figure != "units")


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        ("which channel had 0 sales yesterday", "channel_name"),
        ("which skus had 0 sales last month", "qm_sku"),
        ("asins that didn't sell last week", "asin"),
        # without sales refuses no figure: it asks for the members that sold nothing
        ("asins without sales last week", "asin"),
    ],
)
def test_english_words_of_no_sales_keep_the_rows_at_nothing(tmp_path, question, rows):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert [item["field"] for item in query["dimensions"]] == [rows]
    assert {"field": "units", "desc": False} in query["orderBy"]
    assert "“销量”为0" in told(contract)


@pytest.mark.parametrize(
    ("question", "label", "members"),
    [
        ("最近3天销量一直为0的sku", "公司SKU", "“QM10023”、“QM10024”、“QM20031”、“QM20032”"),
        ("最近7天销量有一天为0的国家", "国家", "“美国”、“加拿大”、“日本”"),
        ("上个月连续7天销量都是0的渠道", "渠道", "“星禾-美国”、“星禾-加拿大”"),
    ],
)
def test_rows_by_day_held_low_name_the_visible_members_with_no_row(
    tmp_path, question, label, members
):
    text = told(plan_today("example", question, tmp_path))
    assert f"当前账号可见的{label}共" in text and members in text, text
    # other components bind the example's rows: no row in the window is no data in sight, not 0
    assert f"没有销售记录的{label}在结果中没有行：这只说明整个窗口没有当前账号可见的" in text
    assert "无法列出" not in text


def test_a_high_bound_on_every_day_names_no_members_at_nothing(tmp_path):
    text = told(plan_today("example", "近两周销量每天都超过5件的国家", tmp_path))
    assert "当前账号可见的国家共" not in text


@pytest.mark.parametrize(
    ("question", "window", "note"),
    [
        # days on end inside a longer window: a run of them, not every day
        ("上个月连续7天销量都是0的sku", ("2026-11-01", "2026-11-30"), "连续 7 天都满足条件"),
        ("上个月连续3天可售库存都低于100的asin", ("2026-11-01", "2026-11-30"), "连续 3 天"),
        # with no time written, the last complete days up to yesterday, and the answer told so
        ("连续7天销量都是0的sku", ("2026-12-23", "2026-12-29"), "没有写明是哪段时间"),
        ("连续3天可售库存一直低于100的asin", ("2026-12-27", "2026-12-29"), "最近 3 天"),
    ],
)
def test_days_on_end_run_each_days_rows(tmp_path, question, window, note):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert [item["field"] for item in query["dimensions"]][0] == "biz_date"
    assert tuple(days(query)) == window
    assert note in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        # more days on end than the window has
        "最近3天连续7天销量都是0的sku",
        # days on end with no bound held on them choose no window
        "连续7天的销量",
    ],
)
def test_days_on_end_that_no_window_holds_still_ask(tmp_path, question):
    assert plan_today("example", question, tmp_path)["status"] != "planned"


@pytest.mark.parametrize(
    ("question", "rows", "figure", "desc", "quoted"),
    [
        ("asins with sellable stock under 100", "asin", "sellable_qty", False, "under 100"),
        (
            "skus with sales more than 500 last month",
            "qm_sku",
            "sales_amount",
            True,
            "more than 500",
        ),
        (
            "channels with sales over 100 last month",
            "channel_name",
            "sales_amount",
            True,
            "over 100",
        ),
        (
            "countries with units less than 50 last week",
            "country_name",
            "units",
            False,
            "less than",
        ),
        ("asins with sales above 1000 last month", "asin", "sales_amount", True, "above 1000"),
    ],
)
def test_english_bounds_run_the_rows_of_the_field_before_them(
    tmp_path, question, rows, figure, desc, quoted
):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert [item["field"] for item in query["dimensions"]] == [rows]
    assert query["orderBy"] == [{"field": figure, "desc": desc}]
    text = told(contract)
    assert "满足条件的行" in text and quoted in text, text


def test_english_stock_states_after_the_field_keep_its_rows(tmp_path):
    contract = plan_today("example", "skus out of stock", tmp_path)
    query = planned(contract)
    assert [item["field"] for item in query["dimensions"]] == ["qm_sku"]
    assert "“可售库存”为0" in told(contract)
