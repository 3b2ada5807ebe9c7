"""A share whose whole is another period than the rows asks, naming both, or plans both periods'
days with the whole told; the first rows of a rank asked as one sum keep their rows and tell the
answer to add them; a stock level bounded by money asks, as no row holds its worth; and a bound
written with both its ends keeps the rows between them, highest first, each end read on its own."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asked, planned, rows_shape, told, window


@pytest.mark.parametrize(
    ("question", "whole", "window"),
    [
        ("二部各ASIN十一月销量占全年的比重", "全年", "2026-11-01 至 2026-11-30"),
        ("九部各国家上个月销售额占全年的几成", "全年", "2026-11-01 至 2026-11-30"),
        # one total, which no breakdown would make a share of the year
        ("十一月销售额占全年的百分比", "全年", "2026-11-01 至 2026-11-30"),
        # a member's share, which the rows by its field would otherwise divide by the month
        ("日本站11月销量占全年的比例", "全年", "2026-11-01 至 2026-11-30"),
    ],
)
def test_a_share_of_another_period_asks_naming_both(tmp_path, question, whole, window):
    text = asked(plan_today("example", question, tmp_path))
    assert f"以「{whole}」的合计为分母" in text and window in text, text


@pytest.mark.parametrize(
    ("question", "whole"),
    [
        ("上个月各渠道销量占本季度的几成", "本季度"),
        ("二部各ASIN十一月销量占上半年的几成", "上半年"),
        # a year that holds the other period is a share's whole, not a comparison to ask about
        ("上个月各渠道销量占今年的几成", "今年"),
        ("11月各SKU销量占今年销量的比例", "今年"),
    ],
)
def test_a_share_of_a_period_planned_beside_it_tells_which_total_divides(tmp_path, question, whole):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    # each row's whole is its own in that period, never the sum of every row
    text = told(contract)
    assert "分母是同一个" in text and f"在「{whole}」这一时段内各天的合计" in text
    assert "这一时段内全部行的合计" not in text


def test_a_members_share_of_a_year_beside_its_month_keeps_the_member(tmp_path):
    contract = plan_today("example", "九部上个月销量占今年的几成", tmp_path)
    _, _, _, _, filters = rows_shape(planned(contract))
    assert filters == {"dept_name": "九部"}
    assert "占比的分母是「今年」这一时段内全部行的合计" in told(contract)


@pytest.mark.parametrize(
    ("question", "filters", "whole"),
    [
        ("上月销量占今年的比例", {}, "今年"),
        ("上周销量占本月的比重", {}, "本月"),
        # the member's own days, its share of its year
        ("日本站11月销量占今年的百分比", {"country_name": "日本"}, "今年"),
    ],
)
def test_one_total_shared_of_a_period_that_holds_it_runs_both_periods_days(
    tmp_path, question, filters, whole
):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, _, _, kept = rows_shape(planned(contract))
    assert (dimensions, kept) == (["biz_date"], filters)
    text = told(contract)
    assert f"占比的分母是「{whole}」这一时段内全部行的合计" in text, text
    # no day is a part of the share
    assert "占比须以各行数值除以所有行的合计" not in text, text


@pytest.mark.parametrize(
    ("question", "rows", "filters", "share"),
    [
        # the window's month written again after 占, or pointed back at
        ("上个月各SKU销量占上月总销量的比例", ["qm_sku"], {}, "占比须以各行数值除以所有行的合计"),
        ("九部各SKU上月销量占当月的比例", ["qm_sku"], {"dept_name": "九部"}, "占比须以各行数值"),
        # a member's share of it is read off every member's row, as any share of the whole is
        ("日本站上个月销量占上月总销量的比例", ["country_name"], {}, "“日本”占全部的比例"),
        ("上个月日本站销量占当月总销量的几成", ["country_name"], {}, "“日本”占全部的比例"),
        ("九部上月销量占当月的比例", ["dept_name"], {}, "“九部”占全部的比例"),
    ],
)
def test_a_share_of_the_window_named_again_is_of_the_windows_own_rows(
    tmp_path, question, rows, filters, share
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    dimensions, _, _, _, kept = rows_shape(template)
    assert (dimensions, kept) == (rows, filters)
    assert window(template) == ("2026-11-01", "2026-11-30")
    text = told(contract)
    assert share in text and "分母是「" not in text, text


@pytest.mark.parametrize(
    "question",
    [
        "二部各ASIN上月销量占比",  # the month's own whole
        "今年各月销量占全年的比例",  # the whole is the window
        "日本占上月总销量的多少",  # the last month is the window
        "上月各国家销量占全部的比例",
    ],
)
def test_a_share_of_the_windows_own_whole_still_plans(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    assert "为分母" not in told(contract) and "分母是「" not in told(contract)


@pytest.mark.parametrize(
    ("question", "rows", "figures", "limit", "written"),
    [
        (
            "上周销售额前两名的渠道加起来是多少",
            "channel_name",
            ["sales_amount"],
            2,
            "「前两」…「加起来」",
        ),
        (
            "本月销量头五个ASIN合计卖了多少",
            "asin",
            ["units", "sales_amount"],
            5,
            "「头五」…「合计」",
        ),
        (
            "上个月销量前3的国家总共卖了多少",
            "country_name",
            ["units", "sales_amount"],
            3,
            "「前3」…「总共」",
        ),
        (
            "上个月销量最高的两个SKU加在一起是多少",
            "qm_sku",
            ["units"],
            2,
            "「最高的两个」…「加在一起」",
        ),
        # the rows at the bottom come uncut, the answer taking them itself
        ("上个月销量后两名的渠道合计", "channel_name", ["units"], None, "「后两」…「合计」"),
        # the first months of a year are a span of time, not the rows ranked
        (
            "今年前三个月销量后两名的渠道合计",
            "channel_name",
            ["units"],
            None,
            "须先按原文「后两」取出",
        ),
    ],
)
def test_the_first_rows_added_up_keep_their_rows_and_are_summed(
    tmp_path, question, rows, figures, limit, written
):
    contract = plan_today("example", question, tmp_path)
    dimensions, metrics, order, kept, _ = rows_shape(planned(contract))
    assert (dimensions, sorted(metrics), kept) == ([rows], sorted(figures), limit)
    assert order and order[0][1] is (limit is not None)
    text = told(contract)
    assert written in text and "分别相加，给出合计" in text, text


@pytest.mark.parametrize(
    "question",
    [
        "本月销量前五的ASIN",
        "上个月一共卖了多少，销量前三的SKU是哪些",
        "上个月销量前三的SKU是哪些，全部合计多少",
        # a clause of its own after the rank, read as the sum of every row
        "上个月销量前三的SKU各卖了多少，一共多少",
        # several sets of rows, of which no one sum is asked
        "上个月销量前三和后三的SKU合计",
        "上周和上上周销量前三的SKU分别合计多少",
        # the SKUs of each department added up, not the departments ranked
        "上个月各部门销量前二的SKU合计",
    ],
)
def test_a_rank_with_no_sum_of_its_rows_is_told_none(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    assert "用户要的是这些行加起来的合计" not in told(contract)


@pytest.mark.parametrize(
    ("question", "bound"),
    [
        ("上个月可售库存低于2000元的SKU", "低于2000元"),
        ("在途库存5000块以上的ASIN有哪些", "5000块以上"),
        ("11月预留超过300美元的ASIN", "超过300美元"),
        ("在途的超1000块的SKU", "超1000块"),
    ],
)
def test_a_stock_level_bounded_by_money_asks(tmp_path, question, bound):
    text = asked(plan_today("example", question, tmp_path))
    assert f"原文按金额给库存设了界限（「{bound}」）" in text and "只记库存件数" in text, text


@pytest.mark.parametrize(
    ("question", "field"),
    [("上个月可售库存低于2000的SKU", "sellable_qty"), ("11月在途超过300件的ASIN", "inbound_qty")],
)
def test_a_stock_level_bounded_by_units_still_plans(tmp_path, question, field):
    _, metrics, order, _, _ = rows_shape(planned(plan_today("example", question, tmp_path)))
    assert metrics == [field] and order[0][0] == field


@pytest.mark.parametrize(
    ("question", "field", "ends"),
    [
        (
            "上周销量高于50低于300的渠道",
            "units",
            ["高于50，不含该数值本身", "低于300，不含该数值本身"],
        ),
        # a number that runs straight into the other end's word
        (
            "11月销售额不低于1500小于8000的ASIN",
            "sales_amount",
            ["不低于1500，含该数值本身", "小于8000，不含该数值本身"],
        ),
        (
            "11月销量不少于40不满300的国家",
            "units",
            ["不少于40，含该数值本身", "不满300，不含该数值本身"],
        ),
        # a word between the ends joins them as 且 does
        (
            "上周销量高于50而低于300的渠道",
            "units",
            ["高于50，不含该数值本身", "低于300，不含该数值本身"],
        ),
        (
            "11月销售额超过2000并且不到9000的ASIN",
            "sales_amount",
            ["超过2000，不含该数值本身", "不到9000，不含该数值本身"],
        ),
        (
            "本月销量多于20但少于400的国家",
            "units",
            ["多于20，不含该数值本身", "少于400，不含该数值本身"],
        ),
        # the upper end written first
        (
            "本月销量小于400大于20的国家",
            "units",
            ["小于400，不含该数值本身", "大于20，不含该数值本身"],
        ),
        # the money of the other end names the same figure
        (
            "11月销售额高于1万低于3万元的国家",
            "sales_amount",
            ["高于1万，不含该数值本身", "低于3万元，不含该数值本身"],
        ),
        (
            "11月销售额超过2000，不到9000块的渠道",
            "sales_amount",
            ["超过2000，不含该数值本身", "不到9000块，不含该数值本身"],
        ),
    ],
)
def test_a_bound_with_both_ends_keeps_the_rows_between_highest_first(
    tmp_path, question, field, ends
):
    contract = plan_today("example", question, tmp_path)
    _, _, order, limit, _ = rows_shape(planned(contract))
    assert (order, limit) == ([(field, True)], None)
    text = told(contract)
    assert "同时满足这些条件的行" in text and all(end in text for end in ends), text


@pytest.mark.parametrize("question", ["上周销量超过100而已吗", "本月销售额才过5000而已"])
def test_a_bound_followed_by_only_is_not_read_as_a_join(tmp_path, question):
    # 而已 says the figure is no more than that, which no yes or no on the bound answers.
    assert plan_today("example", question, tmp_path)["status"] == "clarify_required"


def test_a_bound_with_one_end_keeps_its_side(tmp_path):
    contract = plan_today("example", "上周销量低于300的渠道", tmp_path)
    _, _, order, _, _ = rows_shape(planned(contract))
    assert order == [("units", False)] and "介于两端之间" not in told(contract)
