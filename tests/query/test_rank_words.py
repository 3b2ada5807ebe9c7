"""Ranks that name no figure, or name it in staff's words: 最差的ASIN ranks by the amount sold and
says so, 爆款 and 最火 by the units, 业绩 by the amount; 按销量排…前4 and 各卖了多少件 after a rank
are read, and a figure named as the rank's basis (按销售额来) decides over such words; a question
word after a field is never a value. What cannot be ranked still asks."""

import pytest

from support import second_account
from support.accounts import plan_today, today  # noqa: F401
from support.read_plans import disclosures
from support.read_plans import planned as template
from support.read_plans import rows_shape as shape

ASK = "clarify_required"


AMOUNT, UNITS = "sales_amount", "units"
BY_AMOUNT = "未写明指标，按销售额排名；如需按销量排名"
BY_UNITS = "未写明指标，按销量排名；如需按销售额排名"


@pytest.mark.parametrize(
    ("question", "word", "note", "rows", "figure", "desc", "limit", "filters"),
    [
        # a judgement ranks by the amount, from its own end; the bottom of members that the
        # account lists runs every row, since those with no row at all are the last
        ("上月最差的ASIN", "最差", BY_AMOUNT, "asin", AMOUNT, False, None, {}),
        ("上个月最烂的SKU", "最烂", BY_AMOUNT, "qm_sku", AMOUNT, False, None, {}),
        ("哪个ASIN上月最拉胯", "最拉胯", BY_AMOUNT, "asin", AMOUNT, False, 1, {}),
        ("哪个部门上个月拉胯", "拉胯", BY_AMOUNT, "dept_name", AMOUNT, False, None, {}),
        ("上周最菜的SKU是哪个", "最菜", BY_AMOUNT, "qm_sku", AMOUNT, False, None, {}),
        ("上月垫底的国家", "垫底", BY_AMOUNT, "country_name", AMOUNT, False, None, {}),
        ("上月最猛的ASIN", "最猛", BY_AMOUNT, "asin", AMOUNT, True, None, {}),
        ("上月哪个部门最牛", "最牛", BY_AMOUNT, "dept_name", AMOUNT, True, 1, {}),
        ("今年冠军ASIN", "冠军", BY_AMOUNT, "asin", AMOUNT, True, 1, {}),
        ("本月表现最好的国家", "表现最好", BY_AMOUNT, "country_name", AMOUNT, True, None, {}),
        ("worst sku last month", "worst", BY_AMOUNT, "qm_sku", AMOUNT, False, None, {}),
        # how hot a member sold ranks by the units
        ("上周哪个ASIN最火", "最火", BY_UNITS, "asin", UNITS, True, 1, {}),
        ("本月哪个渠道卖爆了", "卖爆", BY_UNITS, "channel_name", UNITS, True, 1, {}),
        ("上个月爆款ASIN前3", "爆款", BY_UNITS, "asin", UNITS, True, 3, {}),
        ("hottest asin last week", "hottest", BY_UNITS, "asin", UNITS, True, None, {}),
        # a count of rows with no figure ranks by the amount
        ("九部上月top3 asin", "top3", BY_AMOUNT, "asin", AMOUNT, True, 3, {"dept_name": "九部"}),
        ("九部上月前三的asin", "前三", BY_AMOUNT, "asin", AMOUNT, True, 3, {"dept_name": "九部"}),
        ("上月前3个国家", "前3", BY_AMOUNT, "country_name", AMOUNT, True, 3, {}),
        ("上月top 3 渠道", "top 3", BY_AMOUNT, "channel_name", AMOUNT, True, 3, {}),
    ],
)
def test_a_rank_with_no_figure_runs_on_one_and_says_which(
    tmp_path, question, word, note, rows, figure, desc, limit, filters
):
    contract = plan_today("example", question, tmp_path)
    assert shape(template(contract)) == ([rows], [figure], [(figure, desc)], limit, filters)
    assert f"「{word}」{note}" in " ".join(disclosures(contract))


@pytest.mark.parametrize(
    ("question", "rows", "figure", "desc", "limit"),
    [
        ("上月销量最差的ASIN", "asin", UNITS, False, None),
        ("上周最拉胯的渠道销量", "channel_name", UNITS, False, None),
        ("上月可售库存最差的ASIN", "asin", "sellable_qty", False, None),
        ("上个月销售额top3的ASIN", "asin", AMOUNT, True, 3),
        ("上月销量前三的部门", "dept_name", UNITS, True, 3),
    ],
)
def test_a_figure_named_beside_the_rank_is_the_one_ranked(
    tmp_path, question, rows, figure, desc, limit
):
    contract = plan_today("example", question, tmp_path)
    assert shape(template(contract))[:4] == ([rows], [figure], [(figure, desc)], limit)
    assert not any("未写明指标" in text for text in disclosures(contract))


@pytest.mark.parametrize(
    ("question", "word", "limit"),
    [
        ("上月业绩最猛的部门", "业绩", None),
        ("今年以来业绩第一名是哪个部门", "业绩", 1),
        # the figures of a selling verb apart from the rank
        ("本月前2的国家分别卖了多少", "卖了多少", 2),
    ],
)
def test_a_rank_on_a_word_for_both_figures_is_on_the_amount(tmp_path, question, word, limit):
    contract = plan_today("example", question, tmp_path)
    query = template(contract)
    assert [item["field"] for item in query["metrics"]] == [AMOUNT, UNITS]
    assert (query["orderBy"], query.get("limit")) == ([{"field": AMOUNT, "desc": True}], limit)
    assert f"「{word}」按销售额排名；如需按销量排名，请在问题中写明。" in disclosures(contract)


@pytest.mark.parametrize(
    ("question", "rows", "figure", "desc", "limit"),
    [
        ("按销量排上月ASIN前4", "asin", UNITS, True, 4),
        ("按销量来排上周SKU前2", "qm_sku", UNITS, True, 2),
        ("以销量排上月国家倒数2", "country_name", UNITS, False, None),  # countries are listed
        ("根据销售额排一下本月各部门前3", "dept_name", AMOUNT, True, 3),
        # each row's figure said again after the rank
        ("上周销量前3的ASIN各卖了多少件", "asin", UNITS, True, 3),
        ("上周top 10 asin 各卖了多少件", "asin", UNITS, True, 10),
        ("上个月销售额top3的ASIN各自卖了多少钱", "asin", AMOUNT, True, 3),
        # orders placed are ranked by the units, which is said
        ("昨天哪个部门出单最多", "dept_name", UNITS, True, 1),
        ("昨天哪个ASIN出单最少", "asin", UNITS, False, 1),
        ("上月哪个部门出单多", "dept_name", UNITS, True, None),
        ("上月哪个国家出单少", "country_name", UNITS, False, None),
    ],
)
def test_the_words_around_a_rank_are_read(tmp_path, question, rows, figure, desc, limit):
    contract = plan_today("example", question, tmp_path)
    assert shape(template(contract))[:4] == ([rows], [figure], [(figure, desc)], limit)
    if "出单" in question:
        assert any("按销量（售出件数）统计" in text for text in disclosures(contract))


def test_a_sort_by_a_figure_with_no_direction_is_not_passed_off_as_sorted(tmp_path):
    contract = plan_today("example", "按销售额排上月渠道", tmp_path)
    query = template(contract)
    assert (query.get("orderBy"), query.get("limit")) == (None, None)
    assert any("未说明方向（按销售额排）" in text for text in disclosures(contract))


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        ("这个月卖最好的渠道是啥", "channel_name"),
        ("上周销量最高的渠道是谁", "channel_name"),
        ("这个月卖得最好的部门是啥", "dept_name"),
        ("上月销售额最高的国家是什么", "country_name"),
    ],
)
def test_a_question_word_after_a_field_is_no_value(tmp_path, question, rows):
    rows_run, _, order, _, filters = shape(template(plan_today("example", question, tmp_path)))
    assert (rows_run, filters) == ([rows], {})
    assert order and order[0][1] is True


@pytest.mark.parametrize(
    ("question", "code", "quoted"),
    [
        # a rank word beside words that name goods
        ("上月最差的手机壳ASIN", "unread_passage", "手机壳"),
        ("上月最差的红色款ASIN", "unread_passage", "红色"),
        # a figure that the account lacks is the one ranked
        ("上月点击量最差的ASIN", "dataset_constraints", "点击量"),
        ("上月转化率最高的渠道", None, "转化率"),
        # nothing to rank the figure over
        ("上月爆款的销售额", "grain", "ASIN"),
        ("上月top5", "grain", "公司SKU"),
        # a count of orders is no rank of them, and the account counts none
        ("上月各部门出单多少", "dataset_constraints", "订单数"),
        # a count of times is no count of rows
        ("上月前三次的ASIN", None, ""),
    ],
)
def test_what_a_rank_word_cannot_settle_still_asks(tmp_path, question, code, quoted):
    contract = plan_today("example", question, tmp_path)
    view = contract["model_view"]
    assert contract["status"] == ASK
    if code:
        assert code in view["clarification_reason_codes"]
    asked = " ".join(view.get("pending_confirmations_zh", []) + view["clarification_messages_zh"])
    assert quoted in asked


def test_members_joined_before_a_rank_with_no_figure_are_its_rows(tmp_path):
    # which of the two: both rows, in order, none cut away
    query = template(plan_today("example", "九部和二部上月哪个最猛", tmp_path))
    assert shape(query)[:4] == (["dept_name"], [AMOUNT], [(AMOUNT, True)], None)


def test_a_rank_with_no_figure_on_the_second_account(tmp_path):
    query = template(plan_today("second", "上月最差的ASIN", tmp_path))
    assert shape(query)[:3] == (["asin"], ["order_amount"], [("order_amount", False)])


@pytest.mark.parametrize(
    ("question", "rows", "desc", "limit"),
    [
        ("上月出单最多的ASIN", "asin", True, None),
        ("上月哪个国家出单最少", "country_name", False, None),  # countries are listed
        ("上月哪个品牌出单多", "brand_name", True, None),
    ],
)
def test_orders_placed_rank_on_the_order_count_where_the_account_keeps_one(
    tmp_path, monkeypatch, question, rows, desc, limit
):
    monkeypatch.setitem(second_account.ORDER_FIELDS, "order_count", ("订单数", "metric", "number"))
    contract = plan_today("second", question, tmp_path)
    query = template(contract)
    assert shape(query)[:4] == ([rows], ["order_count"], [("order_count", desc)], limit)
    assert not any("按销量（售出件数）统计" in text for text in disclosures(contract))


@pytest.mark.parametrize(
    ("question", "figure", "limit"),
    [
        ("11月和12月销售额前五名ASIN分别是哪些", AMOUNT, None),
        ("10月和11月销量前3的SKU各是哪些", UNITS, None),
        # one period ranked, the other beside it: the limit holds
        ("本月销售额前3的ASIN和上月比", AMOUNT, 3),
    ],
)
def test_each_of_two_periods_ranked_gets_every_row(tmp_path, question, figure, limit):
    contract = plan_today("example", question, tmp_path)
    query = template(contract)
    assert query["dataComparison"]
    assert (query["orderBy"], query.get("limit")) == ([{"field": figure, "desc": True}], limit)
    told = any("两个时段各自的前" in text for text in disclosures(contract))
    assert told == (limit is None)


def test_each_of_two_periods_ranked_from_the_bottom_is_told_to_take_the_lowest(tmp_path):
    contract = plan_today("example", "11月和12月最差的ASIN分别是哪个", tmp_path)
    query = template(contract)
    assert (query["orderBy"], query.get("limit")) == ([{"field": AMOUNT, "desc": False}], None)
    told = [text for text in disclosures(contract) if "两个时段各自的" in text]
    assert told and "各自的后 1 名" in told[0] and "各取最低的 1 名" in told[0]


@pytest.mark.parametrize(
    ("question", "rows", "figure", "asked"),
    [
        # 分别/各自 after the ranked rows asks each one's member of another field
        ("上月销售额前2的SKU分别是哪个部门的", ["qm_sku", "dept_name"], AMOUNT, "部门"),
        ("上周销量最高的3个asin各自属于哪个国家", ["asin", "country_name"], UNITS, "国家"),
        ("上周销量前3的asin各是哪个渠道的", ["asin", "channel_name"], UNITS, "渠道"),
        # a verb alone asks the same, for one row as for several
        ("上周销量最高的asin是哪个国家的", ["asin", "country_name"], UNITS, "国家"),
        ("上月销售额前2的SKU都属于哪个部门", ["qm_sku", "dept_name"], AMOUNT, "部门"),
    ],
)
def test_the_member_asked_of_each_ranked_row_is_no_group_to_rank_within(
    tmp_path, question, rows, figure, asked
):
    contract = plan_today("example", question, tmp_path)
    assert shape(template(contract))[:4] == (rows, [figure], [(figure, True)], None)
    text = " ".join(disclosures(contract))
    assert f"以及每一名所属的“{asked}”" in text and f"不得在每个“{asked}”内分别取名次" in text
    assert f"用户要求的是每个{asked}内的名次" not in text


def test_members_named_each_still_rank_within_each(tmp_path):
    contract = plan_today("example", "上周美国和日本各自销量最高的asin", tmp_path)
    assert "用户要求的是每个国家内的名次" in " ".join(disclosures(contract))


# A figure named as what the rank is taken by (按销售额来, 以销量为准) decides over a word that
# ranks by a rule (卖得最多, 业绩最好), which then names no figure and says nothing of its rule.
BASIS_FIELDS = {"example": (AMOUNT, UNITS), "second": ("order_amount", "order_units")}
RULE_NOTE = "按销量排名；如需按销售额排名"


def told(contract):
    return " ".join(disclosures(contract))


@pytest.mark.parametrize("name", list(BASIS_FIELDS))
@pytest.mark.parametrize(
    ("question", "figure", "desc", "limit"),
    [
        ("十一月哪个部门卖得最多，按销售额来", "amount", True, 1),
        # a rank from the bottom keeps no limit: members with no sales have no rows
        ("十一月哪个部门卖的最少 按销售额算", "amount", False, None),
        ("十一月哪个部门卖得最好 以销售额为准", "amount", True, 1),
        ("十一月卖得最多的两个部门，按营业额排", "amount", True, 2),
        ("十一月卖得最多的两个部门 按销售额", "amount", True, 2),
        ("十一月哪个部门业绩最好，按销量来", "units", True, 1),
        ("十一月卖的最少的部门 根据销量算", "units", False, None),
        ("十一月卖得最好的部门，看销售额", "amount", True, None),
        ("which department sold the least in november, by revenue", "amount", False, None),
    ],
)
def test_the_named_basis_ranks_and_the_rule_word_names_no_figure(
    tmp_path, name, question, figure, desc, limit
):
    amount, units = BASIS_FIELDS[name]
    field = amount if figure == "amount" else units
    contract = plan_today(name, question, tmp_path)
    assert shape(template(contract))[:4] == (["dept_name"], [field], [(field, desc)], limit)
    assert RULE_NOTE not in told(contract)
    assert "未能唯一确定排序指标" not in told(contract)


@pytest.mark.parametrize("name", list(BASIS_FIELDS))
def test_both_figures_named_with_a_basis_rank_by_the_basis(tmp_path, name):
    amount, units = BASIS_FIELDS[name]
    contract = plan_today(name, "十一月各部门销量和销售额，哪个卖得最多，按销售额来", tmp_path)
    assert shape(template(contract))[:4] == (["dept_name"], [units, amount], [(amount, True)], 1)


@pytest.mark.parametrize(
    ("question", "metrics", "order", "note"),
    [
        # no basis: the rule ranks by units, and says so
        ("十一月哪个部门卖得最多", ["units"], [("units", True)], True),
        # a word for both figures that no rank follows keeps both; 按…排序 names no direction
        ("十一月各部门业绩 按销售额排序", ["units", "sales_amount"], [], False),
        # a breakdown after 按 is no figure to rank by
        ("十一月按部门看 哪个卖得最多", ["units"], [("units", True)], True),
    ],
)
def test_without_a_figure_named_as_the_basis_the_reading_stands(
    tmp_path, question, metrics, order, note
):
    contract = plan_today("example", question, tmp_path)
    assert shape(template(contract))[1:3] == (metrics, order)
    assert (RULE_NOTE in told(contract)) is note
