"""Every part of a question is answered, over the rows it is asked of: a pick among the first rows
of a rank, two periods added up, two members asked in different ways, and what is left after a
sale."""

import pytest

from support.accounts import plan_today as plan
from support.accounts import today  # noqa: F401
from support.read_plans import asks, told


def template(contract):
    return contract["execution_ref"]["query_template"]


def dimensions(contract):
    return [d["field"] for d in template(contract)["dimensions"]]


# question, the rows, the figure ranked by, from the top, the rows the rank keeps, what is picked
PICKS = [
    ("上个月销量前4的ASIN里均价最低的是哪个", "asin", "units", True, 4, "“均价”最低"),
    ("上个月销售额排名前五的ASIN之中单价最高的", "asin", "sales_amount", True, 5, "“单价”最高"),
    (
        "上周销售额最高的3个国家当中销量最少的",
        "country_name",
        "sales_amount",
        True,
        3,
        "“销量”最低",
    ),
    ("上月卖得最好的两个SKU中哪个销售额最高", "qm_sku", "units", True, 2, "“销售额”最高"),
    ("上月销量最低的3个国家里销售额最高的", "country_name", "units", False, 3, "“销售额”最高"),
    # both ends picked among them
    ("上月销量前3的ASIN里单价最高和最低的", "asin", "units", True, 3, "“单价”最高和最低"),
    # the rows' clause may close before the pick, which 哪 opens
    (
        "上周销售额前三的渠道里面，哪个销量最高",
        "channel_name",
        "sales_amount",
        True,
        3,
        "“销量”最高",
    ),
    ("上个月销量前6的ASIN 哪个单价最低", "asin", "units", True, 6, "“单价”最低"),
    ("上月销售额前五的SKU，哪个均价最高", "qm_sku", "sales_amount", True, 5, "“均价”最高"),
    # the figure may stand apart from the rank by 排, and the pick may name no figure
    ("上月销量排前五的ASIN中单价最低的", "asin", "units", True, 5, "“单价”最低"),
    ("上月销量前5的ASIN里最贵的", "asin", "units", True, 5, "“均价”最高"),
    ("上月最畅销的3个ASIN里单价最高的", "asin", "units", True, 3, "“单价”最高"),
    # more than one row picked
    ("上月销量前5的ASIN中单价最低的3个", "asin", "units", True, 5, "“单价”取最低的 3 行"),
    # days or months counted are no rows kept
    ("上月前10天销量最高的5个ASIN里单价最低的", "asin", "units", True, 5, "“单价”最低"),
    ("今年前3个月销量最高的2个SKU里销售额最低的", "qm_sku", "units", True, 2, "“销售额”最低"),
]


@pytest.mark.parametrize(("question", "rows", "ranked", "top", "count", "picked"), PICKS)
def test_a_pick_among_the_first_rows_of_a_rank_keeps_every_row_by_the_rank(
    tmp_path, question, rows, ranked, top, count, picked
):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned", asks(contract)
    query = template(contract)
    assert dimensions(contract) == [rows]
    assert query["orderBy"] == [{"field": ranked, "desc": top}]
    # a limit would cut the rows at the rank's count and hide a tie at its end
    assert query.get("limit") is None
    notes = told(contract)
    assert f"排在前 {count} 的" in notes and picked in notes and "只在这些行中" in notes
    # never every row ranked by the picked figure
    assert "排定名次后取前" not in notes


def test_a_pick_among_each_groups_first_rows_is_made_in_each_group(tmp_path):
    contract = plan("example", "上月各国家销售额前2的SKU中销量最少的", tmp_path)
    assert contract["status"] == "planned", asks(contract)
    assert dimensions(contract) == ["country_name", "qm_sku"]
    assert template(contract)["orderBy"] == [{"field": "sales_amount", "desc": True}]
    assert "在每个“国家”内分别取排在前 2 行" in told(contract)


@pytest.mark.parametrize(
    ("question", "price"),
    [("上个月均价前3的ASIN里销量最多的", "均价"), ("上月单价前3的ASIN里哪个卖得最多", "单价")],
)
def test_a_pick_among_the_first_rows_by_a_price_ranks_the_unsorted_rows_by_it(
    tmp_path, question, price
):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned", asks(contract)
    assert not template(contract).get("orderBy") and template(contract).get("limit") is None
    notes = told(contract)
    assert f"按“{price}”从高到低排在前 3 的" in notes and "“销量”最高" in notes
    assert "排定名次" not in notes


def test_a_rank_over_one_field_and_a_pick_of_another_leaves_the_rows_as_told(tmp_path):
    # the rows come as the note says they do, unsorted
    contract = plan("example", "上月销量前3的国家里哪个ASIN销售额最高", tmp_path)
    assert "只在这些行中" not in told(contract)
    assert "未应用排序" in told(contract) and not template(contract).get("orderBy")


def test_a_rank_with_no_pick_inside_still_keeps_its_first_rows(tmp_path):
    contract = plan("example", "上个月销售额前3的ASIN", tmp_path)
    assert template(contract)["limit"] == 3
    assert "只在这些行中" not in told(contract)


def days_of(contract):
    return [f["value"] for f in template(contract)["filters"] if f["field"] == "biz_date"]


# adjacent periods added up are one window, which names both
@pytest.mark.parametrize(
    ("question", "first_day"),
    [
        ("上个月加上这个月的销售额是多少", "2026-11-01"),
        ("本周加上上周卖了多少件", "2026-12-21"),
        ("上周连同本周的销量", "2026-12-21"),
        ("11月加12月的销量", "2026-11-01"),
        ("上个月加上这个月的加拿大销量", "2026-11-01"),
        # a plus sign adds them up as 加 does
        ("上周+本周销量", "2026-12-21"),
        ("11月 ＋ 12月各渠道的销售额", "2026-11-01"),
    ],
)
def test_adjacent_periods_added_up_are_one_window(tmp_path, question, first_day):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned", asks(contract)
    assert not template(contract).get("dataComparison")
    # from the first day of the earlier period on, through the later one
    assert days_of(contract)[0] == first_day
    assert contract["execution_ref"]["time_scope"]["end"] >= "2026-12-30"
    assert "增减" not in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        "9月加11月的销售额",
        "10月加上12月的销量",
        "上上周加上本周的销量",
        "9月+11月的销量",
        # 和, 跟 or 与 with a word of the total after
        "9月和11月一共卖了多少",
        "9月跟11月总共卖了多少件",
        "9月与11月合计销售额",
        "9月和11月销量总和",
    ],
)
def test_two_periods_added_up_are_told_to_be_added(tmp_path, question):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned", asks(contract)
    assert template(contract).get("dataComparison")
    notes = told(contract)
    assert "两期相加" in notes and "不得报增减" in notes
    assert "以本期减对比期说明增减" not in notes
    assert "基期" not in notes


@pytest.mark.parametrize(
    "question",
    [
        "9月加11月可售库存",
        "9月和11月的在途库存一共多少",
        # nor their levels day by day, nor their means
        "9月加11月每天的可售库存",
        "9月加11月可售库存平均多少",
    ],
)
def test_stock_levels_of_two_periods_are_never_added(tmp_path, question):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned", asks(contract)
    notes = told(contract)
    assert "两期的库存水平相加不是任何一天的库存" in notes
    assert "作答时须把两期相加报出合计" not in notes


def test_two_periods_joined_by_a_plus_and_ranked_are_compared_not_added(tmp_path):
    notes = told(plan("example", "9月加11月哪个月卖得好", tmp_path))
    assert "须比较两期的数值作答" in notes and "两期相加" not in notes


def test_the_days_a_stock_ran_out_in_two_periods_add_up(tmp_path):
    notes = told(plan("example", "9月加11月一共有几天断货", tmp_path))
    assert "作答时须把两期相加报出合计" in notes
    assert "两期的库存水平相加" not in notes


# and so is the sum of members set against another period, or of figures asked of each
@pytest.mark.parametrize(
    "question",
    [
        "本周和上周比",
        "上个月和上上个月销量对比",
        "美国和日本加起来的销量和上月比",
        "上月和本月的销量，加上销售额",
        "上周和本周的可售库存加在途库存分别多少",
    ],
)
def test_two_periods_set_side_by_side_are_still_compared(tmp_path, question):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned", asks(contract)
    assert template(contract).get("dataComparison")
    assert "两期相加" not in told(contract)
    assert "增减" in told(contract)


CLAUSES = [
    ("上周美国站销售额多少 日本站平均每天呢", "“美国”的合计", "“日本”的日均"),
    ("上个月加拿大销售额多少，日本每天呢", "“加拿大”的合计", "“日本”的每天"),
    ("上周美国日均销量 加拿大一共呢", "“美国”的日均", "“加拿大”的合计"),
    ("上个月美国站销量多少，日本站日均呢", "“美国”的合计", "“日本”的日均"),
    # the member said first may come second in the account's list, and 那 may lead the clause
    ("上周加拿大日均销售额，美国总共呢", "“加拿大”的日均", "“美国”的合计"),
    ("上个月美国站卖了多少件 那日本站平均每天卖多少", "“美国”的合计", "“日本”的日均"),
]


@pytest.mark.parametrize(("question", "first", "second"), CLAUSES)
def test_two_members_asked_in_different_ways_come_apart_by_day(tmp_path, question, first, second):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned", asks(contract)
    assert dimensions(contract) == ["biz_date", "country_name"]
    notes = told(contract)
    assert first in notes and second in notes
    # their rows are apart: no note may tell of their sum
    assert "相加后的数值" not in notes


def test_a_member_asked_again_the_same_way_stays_one_row_each(tmp_path):
    contract = plan("example", "上周美国站销量多少 加拿大呢", tmp_path)
    assert dimensions(contract) == ["country_name"]
    assert "口径不同" not in told(contract)


# a clause that says no way of its own asks as the one before it did
@pytest.mark.parametrize(
    "question", ["上周美国站日均销量多少，日本站呢", "上周美国站日均销售额 日本站的呢"]
)
def test_a_member_asked_again_after_a_mean_is_asked_the_same_way(tmp_path, question):
    notes = told(plan("example", question, tmp_path))
    assert "口径不同" not in notes and "“日本”的合计" not in notes


def test_members_listed_with_a_blank_are_no_clauses_of_their_own(tmp_path):
    assert "口径不同" not in told(plan("example", "美国 日本上周日均销量", tmp_path))


@pytest.mark.parametrize(
    "question",
    [
        "上周卖了多少件，还有多少",
        "昨天卖了几件 还有几件",
        "上个月销量多少，剩余多少",
        "上周卖出多少件 还剩下多少个",
        "上周卖了多少件，还有多少件在路上",
    ],
)
def test_what_is_left_after_a_sale_is_asked(tmp_path, question):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert "可售库存" in asks(contract) and "在途库存" in asks(contract)


@pytest.mark.parametrize(
    "question",
    [
        "上周卖了多少件，还有多少件是美国站的",
        "九部上周卖了多少件，还有多少天能卖完",
        "上周卖了多少件，还有几个国家没出单",
        "上月销量多少，还有多少ASIN没有卖出",
    ],
)
def test_what_is_left_of_the_sold_or_of_days_is_no_stock(tmp_path, question):
    assert "没有说是什么剩下" not in asks(plan("example", question, tmp_path))
