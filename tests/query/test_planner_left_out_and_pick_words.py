"""Words that the rows answer and that must not be asked back: a member left out with 以后 or 之后
after it, an ASIN left out beside a rank of the total, dear and cheap said bare or in comparison,
a pointer that repeats the count of the rank, staff's words for selling hard, a bound on a stock
level over the weekends of a window, which department, and the price of members set side by side.
Beside them, the asks that must still stand."""

import pytest

from support import second_account
from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asked, planned, rows_shape, told

BOTH = ["sales_amount", "units"]


# question, the department left out, the departments kept
LEFT_OUT_AFTER = [
    ("本月去掉销售二部之后的销量", ["销售一部", "九部"]),
    ("上周排除九部以后的销售额", ["销售一部", "销售二部"]),
    ("把销售一部排除后，上个月销量是多少", ["销售二部", "九部"]),
    ("上周销量，九部去掉后还剩多少", ["销售一部", "销售二部"]),
    # the question goes on with its period right after the word of time
    ("九部不算之后本月销售额是多少", ["销售一部", "销售二部"]),
    ("销售二部除外以后上周的销量", ["销售一部", "九部"]),
    ("销售一部去掉后上个月销售额", ["销售二部", "九部"]),
]


@pytest.mark.parametrize(("question", "kept"), LEFT_OUT_AFTER)
def test_a_member_left_out_ends_before_the_word_that_closes_its_passage(tmp_path, question, kept):
    contract = plan_today("example", question, tmp_path)
    shape = rows_shape(planned(contract))
    assert sorted(shape[4]["dept_name"]) == sorted(kept)
    assert "已按用户要求排除部门" in told(contract)


@pytest.mark.parametrize(
    ("question", "field"),
    [("排除负责人赵六以后，上月销量", "负责人"), ("上个月不算销售王五的销量", "销售")],
)
def test_leaving_out_a_member_of_a_field_the_account_lacks_says_so(tmp_path, question, field):
    text = asked(plan_today("example", question, tmp_path))
    assert f"当前账号的数据没有“{field}”这一字段" in text
    assert "没有唯一对应的成员" not in text


def test_leaving_out_a_member_of_a_field_with_no_list_of_members_keeps_the_field(
    tmp_path, monkeypatch
):
    # the rows hold 负责人, though no list of its members is kept: the field is not said missing
    monkeypatch.setitem(
        second_account.ORDER_FIELDS, "owner_name", ("负责人", "dimension", "string")
    )
    text = asked(plan_today("second", "上月负责人不是张三的销售额", tmp_path))
    assert "负责人" in text and "这一字段" not in text


# question, figure, descending, the count asked and the rows run
RANKED_LESS_AN_ASIN = [
    ("本月销量前两名，不算B0E5678901", "units", True, 2, 3),
    ("上月销售额最低的三个，B0D3456789除外", "sales_amount", False, 3, 4),
    ("去掉B0C2345678，上周销量最高的是哪个", "units", True, 1, 2),
]


@pytest.mark.parametrize(("question", "figure", "desc", "count", "run"), RANKED_LESS_AN_ASIN)
def test_a_rank_of_the_total_beside_an_asin_left_out_ranks_the_asins(
    tmp_path, question, figure, desc, count, run
):
    contract = plan_today("example", question, tmp_path)
    rows, metrics, order, limit, kept = rows_shape(planned(contract))
    assert rows == ["asin"] and metrics == [figure] and kept == {}
    assert order == [(figure, desc)] and limit == run
    text = told(contract)
    assert "本次在其余的ASIN中排名" in text and f"再取所问的前 {count} 行" in text
    assert "本次查询没有拆分维度" not in text


# question, the rows, the members kept, descending, limit
RANKED_LESS_A_MEMBER = [
    ("上月销售额前两名，销售二部不算", "dept_name", ["销售一部", "九部"], True, 2),
    ("本周销量最低的，加拿大除外", "country_name", ["美国", "日本"], False, None),
]


@pytest.mark.parametrize(("question", "rows", "kept", "desc", "limit"), RANKED_LESS_A_MEMBER)
def test_a_rank_of_the_total_beside_a_member_left_out_ranks_the_members_kept(
    tmp_path, question, rows, kept, desc, limit
):
    contract = plan_today("example", question, tmp_path)
    dims, metrics, order, run, filtered = rows_shape(planned(contract))
    assert dims == [rows] and sorted(filtered[rows]) == sorted(kept)
    assert order == [(metrics[0], desc)] and run == limit
    assert "本次查询没有拆分维度" not in told(contract)


# question, the rows run, the place as the note counts it among the rows left
PLACES_LESS_ASINS = [
    ("上个月销量第二名，去掉B0E6789012", 3, "其余的行中的第 2 行即所问的答案"),
    ("上月销量倒数第二，排除B0D3456789和B0C1234567", 4, "其余的行中的第 2 行即所问的答案"),
    ("上月销量第三到第四名，不算B0C1234567", 5, "其余的行中的第 3 到第 4 行即所问的答案"),
]


@pytest.mark.parametrize(("question", "run", "place"), PLACES_LESS_ASINS)
def test_a_place_beside_an_asin_left_out_is_counted_among_the_rows_left(
    tmp_path, question, run, place
):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[3] == run
    text = told(contract)
    assert f"返回前 {run} 行，{place}" in text and "在其余的行中按顺序数名次" in text
    # the rows run hold those left out: no note may count the place among all of them
    assert "只返回前" not in text and "回答只能取第" not in text and "不得把前" not in text
    assert "其中第" not in text


# question, the rows, the direction of the price
DEAR_OR_CHEAP = [
    ("这个月哪个SKU贵", ["qm_sku"], "从高到低"),
    ("本月ASIN哪个便宜点", ["asin"], "从低到高"),
    ("上月哪个SKU更贵", ["qm_sku"], "从高到低"),
    ("上周哪个ASIN比较便宜", ["asin"], "从低到高"),
    ("本月哪个SKU卖得便宜", ["qm_sku"], "从低到高"),
    # 款 before the field word only counts the rows
    ("上月哪款ASIN贵", ["asin"], "从高到低"),
]


@pytest.mark.parametrize(("question", "rows", "way"), DEAR_OR_CHEAP)
def test_dear_or_cheap_said_bare_or_compared_ranks_the_price_of_a_unit(
    tmp_path, question, rows, way
):
    contract = plan_today("example", question, tmp_path)
    shape = rows_shape(planned(contract))
    assert shape[0] == rows and sorted(shape[1]) == BOTH
    assert f"按“均价”{way}" in told(contract) and "除以“销量”" in told(contract)


def test_dear_and_cheap_still_ask_where_no_product_or_no_one_kind_of_goods_is_named(tmp_path):
    # a country has no price of a unit, and 款 may be an ASIN or a company SKU
    (tmp_path / "country").mkdir()
    (tmp_path / "goods").mkdir()
    country = plan_today("example", "上月哪个国家贵", tmp_path / "country")
    assert country["status"] == "clarify_required" and "均价" not in told(country)
    goods = asked(plan_today("example", "上月哪款最便宜", tmp_path / "goods"))
    assert "原文「款」可指ASIN，也可指公司SKU" in goods
    # two departments set side by side have no price of a unit either
    (tmp_path / "departments").mkdir()
    departments = plan_today("example", "上月九部和二部哪个便宜", tmp_path / "departments")
    assert departments["status"] == "clarify_required" and "均价" not in told(departments)


# question, the rows, the figure, descending
REPEATED_COUNTS = [
    ("本月销量最低的两个SKU是哪两个", "qm_sku", "units", False),
    ("上月销售额倒数三名是哪三个ASIN", "asin", "sales_amount", False),
    ("上周销量前两名的部门分别是哪两个", "dept_name", "units", True),
]


@pytest.mark.parametrize(("question", "rows", "figure", "desc"), REPEATED_COUNTS)
def test_a_pointer_that_repeats_the_count_of_the_rank_is_read(
    tmp_path, question, rows, figure, desc
):
    contract = plan_today("example", question, tmp_path)
    shape = rows_shape(planned(contract))
    assert shape[0] == [rows] and shape[2] == [(figure, desc)]


def test_a_pointer_with_another_count_than_the_rank_is_asked_about(tmp_path):
    text = asked(plan_today("example", "上月销量前两名是哪三个sku", tmp_path))
    assert "“哪三个”" in text


@pytest.mark.parametrize(
    ("question", "rows", "word"),
    [
        ("本周哪个国家卖得最火", "country_name", "卖得最火"),
        ("上月哪个SKU卖的最凶", "qm_sku", "卖的最凶"),
        ("这个月哪个部门卖最猛", "dept_name", "卖最猛"),
        ("上周哪个渠道卖得最旺", "channel_name", "卖得最旺"),
    ],
)
def test_selling_hard_ranks_the_units_sold(tmp_path, question, rows, word):
    contract = plan_today("example", question, tmp_path)
    shape = rows_shape(planned(contract))
    assert shape[0] == [rows] and shape[2] == [("units", True)] and shape[3] == 1
    assert f"「{word}」按销量排名" in told(contract)


@pytest.mark.parametrize(
    ("question", "figure"),
    [
        ("本月哪些周末在途库存高于500", "inbound_qty"),
        ("上个月哪几个周末可售库存不到800", "sellable_qty"),
    ],
)
def test_a_stock_bound_over_the_weekends_is_held_on_each_day(tmp_path, question, figure):
    contract = plan_today("example", question, tmp_path)
    shape = rows_shape(planned(contract))
    assert shape[0] == ["biz_date"] and shape[1] == [figure]
    text = told(contract)
    assert "库存是每天的水平，不能把各天相加" in text and "所属时段" in text
    assert "把各天相加得到每个时段的合计" not in text


def test_a_sales_bound_over_the_weekends_still_adds_up_their_days(tmp_path):
    contract = plan_today("example", "本月哪些周末销售额超过5万", tmp_path)
    assert "把各天相加得到每个时段的合计" in told(contract)
    assert "库存是每天的水平" not in told(contract)


@pytest.mark.parametrize(
    ("question", "order"),
    [
        ("上周哪部销量最高", [("units", True)]),
        # 一 after 哪 counts the department asked for: it is no 一部 standing for 销售一部
        ("上个月哪一部卖得最多", [("units", True)]),
    ],
)
def test_which_department_said_short_asks_for_the_department_rows(tmp_path, question, order):
    shape = rows_shape(planned(plan_today("example", question, tmp_path)))
    assert shape[0] == ["dept_name"] and shape[2] == order and shape[4] == {}


@pytest.mark.parametrize("question", ["上月每一部的销量", "本月哪1部销售额最低"])
def test_a_number_that_counts_departments_names_none(tmp_path, question):
    # each department, or which: never 销售一部 alone, which 一部 by itself stands for
    contract = plan_today("example", question, tmp_path)
    assert "销售一部" not in str(contract["execution_ref"])


def test_a_department_named_by_its_number_alone_still_stands_for_its_member(tmp_path):
    filtered = rows_shape(planned(plan_today("example", "上月一部的销量", tmp_path)))[4]
    assert filtered["dept_name"] in ("销售一部", ["销售一部"])


# question, the rows, the members, the direction of the price
PRICES_OF_MEMBERS = [
    ("上个月B0C1234567和B0C2345678哪个单价最高", "asin", 2, "从高到低"),
    ("上月QM10023、QM10024和QM20031哪个均价最低", "qm_sku", 3, "从低到高"),
    ("上个月QM10023和QM10024哪个均价高", "qm_sku", 2, "从高到低"),
    # dear and cheap of two products name the price as 单价 does
    ("上个月B0C1234567和B0C2345678哪个更贵", "asin", 2, "从高到低"),
    ("上月B0C1234567和B0C2345678哪个更便宜", "asin", 2, "从低到高"),
    ("上个月QM10023和QM10024哪个贵一点", "qm_sku", 2, "从高到低"),
]


@pytest.mark.parametrize(("question", "rows", "members", "way"), PRICES_OF_MEMBERS)
def test_the_price_of_members_set_side_by_side_is_ranked_over_all_their_rows(
    tmp_path, question, rows, members, way
):
    # no column holds the price: an order by the amount sold, cut to one row, would answer
    # another rank than the one asked
    contract = plan_today("example", question, tmp_path)
    dims, metrics, order, limit, kept = rows_shape(planned(contract))
    assert dims == [rows] and sorted(metrics) == BOTH and len(kept[rows]) == members
    assert order == [] and limit is None
    assert f"{way}排定名次" in told(contract)
