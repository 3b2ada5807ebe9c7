"""Places asked without a count from the top (排名2-4的ASIN, 排第三的SKU, 第二名的渠道): the rows up
to the last place, ordered, with a note of which places to read, by the amount sold where no figure
is named; and 谁 after a rank within a member named (加拿大站前二是谁), which ranks the goods by
ASIN and says so."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asks, planned, rows_shape, told

UNNAMED = "未写明指标，按销售额排名"
WHO = "按商品理解"


@pytest.mark.parametrize(
    ("question", "rows", "figure", "limit", "places", "unnamed"),
    [
        ("上周销售额排名2-4的ASIN", "asin", "sales_amount", 4, "第 2 到第 4 名", False),
        ("本月销量排在3至5名的国家", "country_name", "units", 5, "第 3 到第 5 名", False),
        ("上个月销量排第2~3的部门", "dept_name", "units", 3, "第 2 到第 3 名", False),
        # no figure named: the amount sold, told
        ("上个月排名3-5的部门", "dept_name", "sales_amount", 5, "第 3 到第 5 名", True),
        ("上周第二名的渠道", "channel_name", "sales_amount", 2, "第 2 名", True),
        ("上个月排第三的公司SKU", "qm_sku", "sales_amount", 3, "第 3 名", True),
        ("上周第2到第3的国家", "country_name", "sales_amount", 3, "第 2 到第 3 名", True),
    ],
)
def test_a_place_or_a_range_of_places_reads_the_rows_up_to_it(
    tmp_path, question, rows, figure, limit, places, unnamed
):
    contract = plan_today("example", question, tmp_path)
    dimensions, metrics, order, planned_limit, _ = rows_shape(planned(contract))
    assert (dimensions, metrics, order, planned_limit) == (
        [rows],
        [figure],
        [(figure, True)],
        limit,
    )
    notes = told(contract)
    assert places in notes and "回答只能取" in notes
    assert (UNNAMED in notes) is unnamed


@pytest.mark.parametrize(
    "question",
    [
        # a time counted, not a place
        "上个月第3周的销量",
        "第二季度销售额",
        # a plan, not a rank
        "安排第二批的销量",
    ],
)
def test_a_counted_time_is_no_place(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    if contract["status"] == "planned":
        assert not planned(contract).get("limit")
    assert UNNAMED not in told(contract)


@pytest.mark.parametrize(
    ("question", "kept", "figure", "desc", "limit"),
    [
        ("加拿大站上周销量前二是谁", {"country_name": "加拿大"}, "units", True, 2),
        ("销售二部上个月销售额最低的是谁", {"dept_name": "销售二部"}, "sales_amount", False, 1),
        ("远川-美国上周销售额前三名都是谁", {"channel_name": "远川-美国"}, "sales_amount", True, 3),
        # the 分 of 分别 is no part of the count
        ("加拿大站上个月销量前四分别是谁", {"country_name": "加拿大"}, "units", True, 4),
        # no figure named: the amount sold, as for any rank that names none
        ("加拿大站上周前二是谁", {"country_name": "加拿大"}, "sales_amount", True, 2),
        ("销售一部上个月最差的是谁", {"dept_name": "销售一部"}, "sales_amount", False, 1),
    ],
)
def test_who_after_a_rank_within_a_member_ranks_its_goods(
    tmp_path, question, kept, figure, desc, limit
):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, order, planned_limit, filters = rows_shape(planned(contract))
    assert (dimensions, filters, order, planned_limit) == (
        ["asin"],
        kept,
        [(figure, desc)],
        limit,
    )
    assert WHO in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        # no member: every field is open, which the ask names
        "上月销量第一是谁",
        # 谁 before the rank may ask of anyone
        "日本站上个月谁卖得最好",
    ],
)
def test_who_with_every_field_open_still_asks(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert "按哪个维度排名" in asks(contract)


@pytest.mark.parametrize("question", ["上周最差的是谁", "上个月前三名是谁"])
def test_who_after_a_rank_with_no_figure_nor_member_still_asks(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert "哪个维度" in asks(contract)
