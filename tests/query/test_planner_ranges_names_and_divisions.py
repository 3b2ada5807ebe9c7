"""Places counted from the bottom and pointers that repeat a range, a name that stands for several
members under a rank, countries listed after a label with blanks, the FBA warehouse, a division
written as 除以, and a member's share inside another member each week: each plans the rows that
answer it and says how to read them, and the forms that cannot be answered still ask."""

import pytest

from support.accounts import plan_today, today  # noqa: F401
from support.read_plans import asked, filtered, planned, rows_shape, told

AMOUNT, UNITS = "sales_amount", "units"
SHOP_CHANNELS = ["星禾-美国", "星禾-加拿大", "星禾-日本"]


@pytest.mark.parametrize(
    ("question", "rows", "figure", "places"),
    [
        ("本月销量倒数第2到第4名的国家", "country_name", UNITS, "倒数第 2 到第 4 名"),
        ("上月销售额倒数第二至第三的ASIN", "asin", AMOUNT, "倒数第 2 到第 3 名"),
        ("上周销售额倒数第2-3名的渠道", "channel_name", AMOUNT, "倒数第 2 到第 3 名"),
    ],
)
def test_a_range_of_places_from_the_bottom_orders_the_rows_lowest_first(
    tmp_path, question, rows, figure, places
):
    contract = plan_today("example", question, tmp_path)
    shape = rows_shape(planned(contract))
    assert shape[:3] == ([rows], [figure], [(figure, False)])
    assert shape[3] in (3, 4, None)  # cut at the last place, or every row where some have none
    assert places in told(contract)


@pytest.mark.parametrize(
    ("question", "status"),
    [
        # the pointer repeats how many places the range holds
        ("本月销量第2到第3名的国家是哪两个", "planned"),
        ("上月销售额排第二到第四的ASIN是哪三个", "planned"),
        # and a count that the range does not hold is asked about
        ("本月销量第2到第4名的国家是哪两个", "clarify_required"),
    ],
)
def test_a_pointer_after_a_range_of_places_counts_the_places(tmp_path, question, status):
    assert plan_today("example", question, tmp_path)["status"] == status


@pytest.mark.parametrize(
    ("question", "figure", "desc", "limit"),
    [
        ("星禾本月销售额前两名是哪些", AMOUNT, True, 2),
        ("上周星禾销量最少的是哪个", UNITS, False, 1),
        ("星禾上个月卖得最多的前三是谁", UNITS, True, 3),
    ],
)
def test_a_rank_under_a_shop_ranks_the_channels_it_stands_for(
    tmp_path, question, figure, desc, limit
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert rows_shape(template)[:4] == (["channel_name"], [figure], [(figure, desc)], limit)
    assert sorted(filtered(template, "channel_name")[0]["value"]) == sorted(SHOP_CHANNELS)
    assert "“星禾”对应3个渠道" in told(contract) and "须说明排的是渠道" in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        # the members listed themselves, a shop of one channel, and a word that names nothing
        "日本和加拿大本月销量前两名",
        "远川本月销量前两名",
        "上个月 充电宝 销量前三",
        # two shops named may rank the shops or their channels, and a rank cut to the first
        # rows of one would lose the other's figure
        "星禾和远川本月销售额前两名",
        "星禾本月销量前三和远川的销量",
    ],
)
def test_a_rank_beside_names_that_give_no_rows_still_asks(tmp_path, question):
    assert "要排的是哪些行" in asked(plan_today("example", question, tmp_path))


@pytest.mark.parametrize(
    ("question", "countries"),
    [
        ("国家：加拿大 日本 本月销售额", ["加拿大", "日本"]),
        ("上周销量，国家：美国 加拿大 日本", ["加拿大", "日本", "美国"]),
        ("国家：日本  美国的本月销量", ["日本", "美国"]),
    ],
)
def test_countries_after_a_label_apart_by_blanks_are_each_a_member(tmp_path, question, countries):
    template = planned(plan_today("example", question, tmp_path))
    assert sorted(filtered(template, "country_name")[0]["value"]) == countries


@pytest.mark.parametrize(
    ("question", "figure"),
    [
        ("FBA仓里现在可售库存多少", "sellable_qty"),
        ("fba仓的在途库存", "inbound_qty"),
        ("FBA仓位上的可售库存有多少", "sellable_qty"),
        ("FBA 仓的在途库存", "inbound_qty"),
    ],
)
def test_the_fba_warehouse_is_the_fba_stock(tmp_path, question, figure):
    template = planned(plan_today("example", question, tmp_path))
    assert [metric["field"] for metric in template["metrics"]] == [figure]


@pytest.mark.parametrize(
    "question", ["海外仓的在途库存", "每个FBA仓的可售库存", "美西仓的可售库存"]
)
def test_a_warehouse_the_stock_does_not_hold_still_asks(tmp_path, question):
    assert "没有仓库字段" in asked(plan_today("example", question, tmp_path))


@pytest.mark.parametrize(
    ("question", "rows", "ratio"),
    [
        # a formula in brackets past a bound on the price, or after a comma
        ("本月均价高于180元的ASIN（销售额除以销量）", "asin", "均价"),
        ("上月各部门均价，按销售额除以销量", "dept_name", "均价"),
        # two figures divided with no name: the division is the ratio
        ("本月销售额除以销量最低的部门", "dept_name", "销售额除以销量"),
        ("上月每个国家销售额÷销量", "country_name", "销售额÷销量"),
    ],
)
def test_a_division_is_read_as_a_ratio_of_the_two_figures(tmp_path, question, rows, ratio):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert rows_shape(template)[:2] == ([rows], [AMOUNT, UNITS])
    assert f"用户要求的“{ratio}”按其给出的口径为“销售额”除以“销量”" in told(contract)
    # 销量 inside the formula is no rank of its own
    assert "原文另对“销量”要求了排名" not in told(contract)


@pytest.mark.parametrize(
    ("question", "rows", "ranked"),
    [
        # the rank stands apart from the formula, whose figures are the only ones named
        ("上周各渠道均价（销售额/销量），从高到低", "channel_name", "再按“均价”从高到低排定名次（"),
        ("本月各部门销售额除以销量，从低到高排一下", "dept_name", "从低到高排定名次（"),
        ("上月各国家销售额÷销量，前两名", "country_name", "从高到低排定名次后取前 2 行"),
        ("上月各部门均价(销售额÷销量)，哪个最低", "dept_name", "从低到高排定名次后取前 1 行"),
        # a place is read off the ratio's order, not the first rows
        ("上周各渠道均价（销售额/销量）第二高的是哪个", "channel_name", "排定名次后取第 2 名"),
        (
            "上月各ASIN销售额除以销量倒数第二到倒数第三",
            "asin",
            "从低到高排定名次后取第 2 到第 3 名",
        ),
    ],
)
def test_a_rank_of_a_written_ratio_orders_by_the_ratio(tmp_path, question, rows, ranked):
    contract = plan_today("example", question, tmp_path)
    # no column holds the ratio: the rows come back unsorted and uncut
    assert rows_shape(planned(contract))[:4] == ([rows], [AMOUNT, UNITS], [], None)
    assert ranked in told(contract)
    assert "问题未说明按哪个指标排名" not in told(contract)


@pytest.mark.parametrize(
    ("question", "order"),
    [
        ("上周各渠道均价（销售额/销量），销量从高到低", (UNITS, True)),
        ("上月各ASIN销售额除以销量，按销售额从低到高", (AMOUNT, False)),
    ],
)
def test_a_rank_on_one_figure_beside_a_ratio_keeps_that_figure(tmp_path, question, order):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[2] == [order]
    assert "排定名次" not in told(contract)


def test_a_slash_between_two_figures_lists_them(tmp_path):
    # 销售额/销量 asks both figures, and defines no ratio to report in their place
    contract = plan_today("example", "上月销售额/销量分别多少", tmp_path)
    planned(contract)
    assert "按其给出的口径" not in told(contract)


@pytest.mark.parametrize(
    ("question", "kept"),
    [
        ("除了日本以外各国本月销量", ["加拿大", "美国"]),
        ("本月除美国外各国销售额", ["加拿大", "日本"]),
    ],
)
def test_a_refusal_with_除_still_leaves_the_member_out(tmp_path, question, kept):
    template = planned(plan_today("example", question, tmp_path))
    assert sorted(filtered(template, "country_name")[0]["value"]) == kept


@pytest.mark.parametrize(
    ("question", "weekly"),
    [
        ("近4周远川-美国在美国站里的占比每周变化", True),
        ("最近四周每周星禾-美国在美国站的份额", True),
        ("近4周每周远川-美国在美国站的销量占比", True),
        ("上月星禾-日本在日本站的份额", False),
    ],
)
def test_a_share_within_a_site_returns_the_sites_rows(tmp_path, question, weekly):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    fields = [item["field"] for item in template["dimensions"]]
    assert "channel_name" in fields and ("biz_date" in fields) is weekly
    assert len(filtered(template, "country_name")) == 1 and not filtered(template, "channel_name")
    text = told(contract)
    assert "占全部的比例" in text
    # each week's share is of that week's rows, never of the whole window
    assert ("在每个时段内各自按此算出占比" in text) is weekly
    assert "每周占所有行合计的比例" not in text
