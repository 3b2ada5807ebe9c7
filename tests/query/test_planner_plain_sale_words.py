"""Plain words of a sale that name no figure: pieces asked after a period (上周多少件) are the
units sold, 有单 and 开单 ask whether anything sold, and members joined by 加上 are added up. Beside
a stock, or with no period, the pieces stay an ask."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asked, planned, rows_shape, told

UNITS = "units"


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        ("上周B0C1234567多少件", []),
        ("九部上个月一共几件", []),
        ("各部门这个月多少件", ["dept_name"]),
        ("日本站上周总共多少件", []),
        ("上个月美国站几件", []),
        ("今年以来多少件", []),
    ],
)
def test_pieces_asked_after_a_period_are_the_units_sold(tmp_path, question, rows):
    contract = plan_today("example", question, tmp_path)
    shape = rows_shape(planned(contract))
    assert shape[:2] == (rows, [UNITS]), question
    assert "一段时间里的件数，按销量" in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        # no period: the pieces may be a level
        "B0C1234567多少件",
        # a stock anywhere beside them
        "上个月B0C1234567还剩多少件",
        "上周在途的有多少件",
        # the end of a month is a day, whose pieces may be its level: never 低多少件
        "上月底多少件",
        "上个月底多少件",
    ],
)
def test_pieces_with_no_period_or_beside_a_stock_are_not_read_as_sold(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    if contract["status"] == "planned":
        metrics = rows_shape(contract["execution_ref"]["query_template"])[1]
        assert UNITS not in metrics, question
    else:
        assert "一段时间里的件数" not in asked(contract)


@pytest.mark.parametrize(
    ("question", "by_day"),
    [
        ("这个月日日都有单吗", True),
        ("上周每天都开单了吗", True),
        ("昨天开单了没", False),
        ("前天九部有单没", False),
        ("昨天出单没", False),
        ("昨天九部有开单没有", False),
        ("上周每天都有单子吗", True),
        ("上个月九部有没有开张", False),
    ],
)
def test_orders_had_at_all_are_units_above_nothing(tmp_path, question, by_day):
    contract = plan_today("example", question, tmp_path)
    shape = rows_shape(planned(contract))
    assert shape[1] == [UNITS], question
    assert ("biz_date" in shape[0]) == by_day, question
    assert "按“销量大于 0”理解" in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        # the price of a unit, a single day and a word of its own hold no order had
        "上个月有单价的ASIN",
        "上周有单日超过100件的吗",
        "上周九部有单独的数据吗",
        # 有 + 没开单的SKU + 吗 asks after those that sold nothing
        "上周有没开单的SKU吗",
    ],
)
def test_a_word_that_goes_on_from_the_order_is_no_sale_at_all(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    notes = told(contract) if contract["status"] == "planned" else asked(contract)
    assert "销量大于 0" not in notes


@pytest.mark.parametrize(
    ("question", "members"),
    [
        ("美国加上日本上周销量", ["美国", "日本"]),
        ("九部加上销售二部这个月的销售额", ["九部", "销售二部"]),
    ],
)
def test_members_joined_by_adding_are_summed(tmp_path, question, members):
    contract = plan_today("example", question, tmp_path)
    rows, _, _, _, filters = rows_shape(planned(contract))
    assert rows == [], question
    assert sorted(next(iter(filters.values()))) == sorted(members)
    assert "合计" in told(contract)


def test_the_last_month_after_adding_stays_a_period(tmp_path):
    # 加上个月 is the period joined to another, not the members summed
    contract = plan_today("example", "美国这个月加上个月的销量", tmp_path)
    assert "合计：查询未按国家拆分" not in told(contract)


def test_a_day_that_did_not_open_sold_nothing(tmp_path):
    contract = plan_today("example", "上周哪天没开张", tmp_path)
    assert rows_shape(planned(contract))[:2] == (["biz_date"], [UNITS])
    assert "“销量”为0（原文「没开张」）" in told(contract)
