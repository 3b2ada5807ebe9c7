"""What a plan tells of the rows that its template cannot order or complete: rows by day that no
order was asked of are to be read from the first day on, and the stock levels of every member of a
listed field name the members to expect, since one with no snapshot that day has no row."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import planned, told

BY_DATE = "须先按日期从早到晚排列"


@pytest.mark.parametrize(
    ("question", "told_by_date"),
    [
        # a series by day, alone or beside another field, of sales or of stock
        ("上个月每天销售额走势", True),
        ("上月各ASIN每天的销量", True),
        ("上周每天各渠道可售库存", True),
        # rows by day that the answer adds up into weeks and ranks: the days in their order too
        ("上个月哪周销量最好", True),
        # rows that the plan orders itself, by a figure or by the days
        ("上个月哪天销量最高", False),
        ("上个月有几天销量低于10件", False),
        ("上月连续几天销量超过100", False),
        # no rows by day
        ("上个月各渠道销量", False),
    ],
)
def test_rows_by_day_with_no_order_are_read_by_date(tmp_path, question, told_by_date):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert (BY_DATE in told(contract)) == told_by_date, told(contract)
    # the template stays as the question asked it
    if told_by_date:
        assert query["orderBy"] is None and query["limit"] is None


@pytest.mark.parametrize(
    ("question", "label", "listed"),
    [
        # stock levels of every channel on a day: the four to expect, and none read as 0
        ("昨天各渠道 可售 在途 预留 都列一下", "渠道", True),
        ("现在各国家的在途库存", "国家", True),
        # sales rows of every member: one with no row in sight may have sold nothing, or sold
        # only where the account may not look
        ("上周各国家销量", "国家", False),
    ],
)
def test_stock_levels_of_every_member_name_the_members_to_expect(tmp_path, question, label, listed):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    text = told(contract)
    assert f"当前账号可见的{label}共" in text, text
    assert ("没有可见的库存快照行，须写明，不得报为 0" in text) == listed, text
    assert ("或它的行都在账号看不到的" in text) != listed, text
