"""Conditions and windows that the planner reads where it once stopped on a word after reading
the dataset, the period and the members: the days a level had a value (有哪天是0), a level present
after a bound (但是有在途), one figure against another in each row (预留库存比可售库存还多),
months listed and asked by the month (10月 11月 12月 哪个月), and figures that no one dataset holds
together, which ask naming where each stands."""

import re

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import ACCOUNTS, dimensions, disclosures, filtered, planned


@pytest.mark.parametrize(
    ("question", "figure", "condition"),
    [
        ("B0E6789012最近一周在途库存有哪天是0吗", "inbound_qty", "有哪天是0"),
        ("最近一周可售库存有哪几天为0", "sellable_qty", "有哪几天为0"),
        ("上月九部销量有哪些天是0", "units", "有哪些天是0"),
    ],
)
def test_the_days_a_level_had_a_value_are_rows_by_day(tmp_path, question, figure, condition):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert dimensions(template) == ["biz_date"]
    # every day, the lowest first, none summed over the days
    assert template["orderBy"] == [{"field": figure, "desc": False}]
    assert any(f"”{condition}）" in text for text in disclosures(contract))


@pytest.mark.parametrize(
    ("question", "told"),
    [
        (
            "昨天可售库存不到50但是有在途的asin",
            "“可售库存”不到50，不含该数值本身，且“在途库存”大于0（原文「有在途」）",
        ),
        (
            "昨天可售库存低于100而且还有预留的asin",
            "“可售库存”低于100，不含该数值本身，且“预留库存”大于0（原文「还有预留」）",
        ),
        # the one total, asked whether it meets both
        (
            "昨天可售库存不到50但是有在途吗",
            "“可售库存”不到50，不含该数值本身，且“在途库存”大于0（原文「有在途」）",
        ),
    ],
)
def test_a_level_present_after_a_bound_is_a_second_bound(tmp_path, question, told):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    assert any(told in text for text in disclosures(contract)), disclosures(contract)


@pytest.mark.parametrize(
    ("question", "told"),
    [
        ("昨天预留库存比可售库存还多的asin", "每行“预留库存”大于“可售库存”的行"),
        ("昨天各asin在途库存比可售库存少", "每行“在途库存”小于“可售库存”的行"),
        ("昨天预留库存比可售库存还多吗", "“预留库存”大于“可售库存”是否成立"),
        # the figures by their short names, the first of them before 比
        ("哪些asin昨天可售比在途还少", "每行“可售库存”小于“在途库存”的行"),
        ("昨天各asin在途比可售库存多", "每行“在途库存”大于“可售库存”的行"),
        # how far apart is each row's difference, no condition
        ("昨天各asin预留库存比可售库存多多少", "须以每行两者之差作答"),
    ],
)
def test_one_figure_against_another_is_read_off_each_row(tmp_path, question, told):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert sorted(item["field"] for item in template["metrics"]) in (
        ["inbound_qty", "sellable_qty"],
        ["reserved_qty", "sellable_qty"],
    )
    assert [item["value"] for item in filtered(template, "biz_date")] == ["2026-12-29"] * 2
    assert any(told in text for text in disclosures(contract)), disclosures(contract)


def test_one_figure_against_another_with_no_rows_named_asks(tmp_path):
    contract = plan_today("example", "昨天在途库存比可售库存少的", tmp_path)
    assert contract["model_view"]["clarification_reason_codes"] == ["unread_passage"]


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    "question",
    ["10月 11月 12月 哪个月销量最高", "9月、10月和11月各月销售额", "8月 9月 10月 每个月的销量"],
)
def test_months_listed_and_asked_by_the_month_are_their_days(tmp_path, name, question):
    contract = plan_today(name, question, tmp_path)
    template = planned(contract)
    assert dimensions(template) == ["biz_date"]
    [start, end] = [item["value"] for item in filtered(template, "biz_date")]
    months = [int(month) for month in re.findall(r"(\d+)月", question)]
    first, last = months[0], months[-1]
    assert start == f"2026-{first:02d}-01" and end[:7] == f"2026-{last:02d}"
    assert any("按自然月相加" in text for text in disclosures(contract))


@pytest.mark.parametrize(
    ("question", "sales", "stock"),
    [
        ("上周有出单但昨天可售库存为0的asin", "销量", "可售库存"),
        ("昨天各asin的销售额和在途库存", "销售额", "在途库存"),
    ],
)
def test_figures_of_two_datasets_ask_naming_where_each_stands(tmp_path, question, sales, stock):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    messages = contract["model_view"]["clarification_messages_zh"]
    assert messages[0].startswith("本次问题涉及的指标不在同一个数据集中（"), messages
    assert f"「{sales}」在“店铺销售明细”" in messages[0]
    assert f"「{stock}」在“FBA库存快照”" in messages[0]


def test_figures_of_one_dataset_still_plan_together(tmp_path):
    template = planned(plan_today("example", "上周各asin的销量和销售额", tmp_path))
    assert sorted(item["field"] for item in template["metrics"]) == ["sales_amount", "units"]
