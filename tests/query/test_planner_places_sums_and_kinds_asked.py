"""Questions that a plan must not answer from the wrong rows: whether a named member holds a place
(九部是不是最高的) comes from every row of its field; a softened best-seller word asks; a sum of
members set against another (加起来跟加拿大比) says which rows to add; and a kind of order that
the account keeps no field of (加急订单) asks rather than being dropped."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asked, planned, rows_shape, said, told

FIRST_ROW = "排在最前的一行"


@pytest.mark.parametrize(
    ("question", "rows", "metric", "descending", "place"),
    [
        ("上个月各部门的销量，九部是不是最多的", "dept_name", "units", True, "是否排第一"),
        ("九部上月销售额是第一吗", "dept_name", "sales_amount", True, "是否排第一"),
        (
            "上周各国家销售额美国是不是最低的",
            "country_name",
            "sales_amount",
            False,
            "是否排倒数第一",
        ),
        ("上周美国销售额是倒数第一吗", "country_name", "sales_amount", False, "是否排倒数第一"),
        ("上月九部销量能排进前两名吗", "dept_name", "units", True, "是否在前两名之内"),
        (
            "上月各渠道销售额星禾-美国排前三吗",
            "channel_name",
            "sales_amount",
            True,
            "是否在前三名之内",
        ),
        ("上月B0C1234567销量算不算最高的", "asin", "units", True, "是否排第一"),
        # 卖得最多 with no figure is staff's word for the first place on the units sold
        ("上月九部是不是卖得最多的部门", "dept_name", "units", True, "排第一才答「是」"),
        # the place first, the member asked of after it
        ("本月销量最少的是九部吗", "dept_name", "units", False, "是否排倒数第一"),
        ("上周销售额第一的国家是不是加拿大", "country_name", "sales_amount", True, "是否排第一"),
        ("上月哪个部门销售额最高，是二部吗", "dept_name", "sales_amount", True, "是否排第一"),
        # the figure between 是 and the place, or the member itself
        ("上月美国是销量最高的国家吗", "country_name", "units", True, "是否排第一"),
        ("上月各国销量，是日本最高吗", "country_name", "units", True, "是否排第一"),
        # a count after the end: the first or last few rows
        (
            "上月美国和日本是不是销量最高的两个国家",
            "country_name",
            "units",
            True,
            "是否在前两名之内",
        ),
        ("上月九部是不是销量最低的两个部门", "dept_name", "units", False, "是否在倒数两名之内"),
        # a place other than either end
        ("上月美国销量排第二吗", "country_name", "units", True, "是否排第二"),
        ("上月日本销售额是不是倒数第二", "country_name", "sales_amount", False, "是否排倒数第二"),
        # the member sought among the place's rows
        ("上周各部门销量前三里有没有九部", "dept_name", "units", True, "是否在前三名之内"),
        # 么 and 吧 close the member asked of
        ("上月销量最高的部门是九部么", "dept_name", "units", True, "是否排第一"),
        ("上月销量最多的国家是日本吧", "country_name", "units", True, "是否排第一"),
    ],
)
def test_whether_a_member_holds_a_place_reads_every_row_of_its_field(
    tmp_path, question, rows, metric, descending, place
):
    contract = plan_today("example", question, tmp_path)
    dimensions, metrics, order, limit, filters = rows_shape(planned(contract))
    # no filter keeps the member alone, and no row count cuts the others off
    assert (dimensions, metrics, order, limit, filters) == (
        [rows],
        [metric],
        [(metric, descending)],
        None,
        {},
    )
    assert place in told(contract)
    assert FIRST_ROW not in told(contract)


@pytest.mark.parametrize(
    ("question", "quoted"),
    [
        ("上月销售额最高的国家是日本吗", "「最高的国家是日本吗」"),
        ("上月销量冠军是不是九部", "「冠军是不是九部」"),
        ("上月哪个国家销量最高，是不是日本", "「最高，是不是日本」"),
    ],
)
def test_the_place_asked_is_quoted_with_the_member_after_it(tmp_path, question, quoted):
    assert quoted in told(plan_today("example", question, tmp_path))


def test_a_member_of_another_field_bounds_the_rows_the_place_is_read_in(tmp_path):
    contract = plan_today("example", "上月九部销量最高的国家是不是日本", tmp_path)
    _, _, _, _, filters = rows_shape(planned(contract))
    assert filters == {"dept_name": "九部"}
    assert "返回“部门”为“九部”范围内的全部“国家”的行" in told(contract)


@pytest.mark.parametrize(
    ("question", "kept"),
    [
        # a rank inside the member's rows: the member stays a filter, its first row answers
        ("上月九部销量最高的ASIN", {"dept_name": "九部"}),
        # no member named: the first row answers
        ("上月销售额最高的部门", {}),
        ("上月九部销量最高的ASIN是哪个", {"dept_name": "九部"}),
        # which of the members named is first: they stay the rows
        ("美国和日本上月谁的销量最高是哪个？", {"country_name": ["美国", "日本"]}),
        ("上月销量最高的是九部还是二部？", {"dept_name": ["九部", "销售二部"]}),
    ],
)
def test_a_rank_that_asks_no_place_of_a_member_keeps_its_rows(tmp_path, question, kept):
    contract = plan_today("example", question, tmp_path)
    _, _, _, _, filters = rows_shape(planned(contract))
    assert {field: value for field, value in filters.items() if field in kept} == kept
    assert "是否排第一" not in told(contract)


@pytest.mark.parametrize(
    ("question", "word"),
    [
        ("这个月不太卖得好的ASIN", "卖得好"),
        ("上周没那么卖得好的渠道", "卖得好"),
        ("上月不怎么卖得好的国家", "卖得好"),
        ("上月不是很卖得多的SKU", "卖得多"),
        ("上月没有那么畅销的ASIN", "畅销"),
    ],
)
def test_a_softened_best_seller_word_asks_naming_the_rank(tmp_path, question, word):
    contract = plan_today("example", question, tmp_path)
    text = asked(contract)
    assert f"“{word}”（排名）" in text, text


@pytest.mark.parametrize("question", ["上月卖得好的SKU", "本月卖得多的国家"])
def test_a_plain_best_seller_word_still_ranks_by_units(tmp_path, question):
    _, metrics, order, _, _ = rows_shape(planned(plan_today("example", question, tmp_path)))
    assert (metrics, order) == (["units"], [("units", True)])


@pytest.mark.parametrize(
    ("question", "join", "other"),
    [
        ("国家是美国、日本，这个月销量加起来跟加拿大比一下", "跟", "加拿大"),
        ("美国加日本上月销售额和加拿大相比怎么样", "和", "加拿大"),
        ("上周九部和二部合计同一部比比", "同", "一部"),
        ("国家是美国、日本，上周销售额总共与加拿大对比", "与", "加拿大"),
        ("上月美国和日本销量加在一起，和加拿大比呢", "和", "加拿大"),
        # 谁多 asks which side is higher, not which member leads
        ("国家是美国、日本，这周销量合计跟加拿大比谁多", "跟", "加拿大"),
        ("美国加日本上月销售额同加拿大比谁高", "同", "加拿大"),
        # the 跟 opens a clause of its own
        ("上月九部加二部的销量，跟一部比一下", "跟", "一部"),
    ],
)
def test_a_sum_set_against_a_member_with_a_joining_word_says_what_to_add(
    tmp_path, question, join, other
):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, _, _, filters = rows_shape(planned(contract))
    assert len(dimensions) == 1 and len(next(iter(filters.values()))) == 3
    text = told(contract)
    assert f"先把「{join}」字之前列出的成员相加" in text, text
    assert f"不得把「{other}」计入合计" in text
    assert "点名成员之间的排名" not in text


def test_two_members_set_side_by_side_are_told_to_add_nothing(tmp_path):
    contract = plan_today("example", "美国上周销量跟加拿大比", tmp_path)
    planned(contract)
    assert "相加" not in told(contract)


@pytest.mark.parametrize(
    ("question", "word"),
    [
        ("日本加急订单上月销量", "加急"),
        ("九部的紧急订单本月销售额", "紧急"),
        ("美国FBA订单上周销量", "FBA"),
        ("加拿大促销订单上月销量", "促销"),
        ("上月日本加急的订单销量", "加急"),
        ("美国站紧急订单上周销量", "紧急"),
        ("上月日本站FBM订单销量", "FBM"),
    ],
)
def test_a_kind_of_order_the_account_lacks_is_asked_not_dropped(tmp_path, question, word):
    text = asked(plan_today("example", question, tmp_path))
    assert f"“{word}”指订单类型" in text, text
    # 加拿大促销 names no campaign's days
    assert "大促" not in text


@pytest.mark.parametrize(
    "question", ["上月日本订单销量", "上月日本销量，加急", "日本上月所有订单的销售额"]
)
def test_orders_of_no_kind_and_a_word_of_hurry_still_plan(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    assert "订单类型" not in said(contract)
