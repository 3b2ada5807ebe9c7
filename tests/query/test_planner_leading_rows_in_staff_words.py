"""Staff's words for the rows that lead: the largest part of a figure (销量大头在哪个渠道,
主力渠道是哪个, 贡献最大), a count written into which (哪两个国家, 哪三部), and a listing
(链接, listing, 品) for the ASIN it sells under."""

import pytest

from support.accounts import plan_today, today  # noqa: F401
from support.read_plans import ACCOUNTS, asks, planned, rows_shape, told


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "field", "figure", "read"),
    [
        ("上月销量大头在哪个渠道", "channel_name", 0, "「大头在哪个」按「占比最高的」"),
        ("上月大头是哪个国家", "country_name", 1, "「大头是哪个」按「占比最高的」"),
        ("上月大头在哪个部", "dept_name", 1, "「大头在哪个部」按「占比最高部门」"),
        ("上月主力渠道是哪个", "channel_name", 1, "「主力渠道是哪个」按「占比最高的渠道」"),
        ("上月主力店是哪家", "channel_name", 1, "「主力店是哪家」按「占比最高店铺」"),
        ("上月销量主力是哪个国家", "country_name", 0, "「主力是哪个」"),
        ("上月哪个国家贡献最大", "country_name", 1, "「贡献最大」按「占比最高」"),
        ("上月销量贡献最多的渠道", "channel_name", 0, "「贡献最多」按「占比最高」"),
        ("上月哪个渠道是大头", "channel_name", 1, "「哪个渠道是大头」按「占比最高的渠道」"),
        ("上月哪个国家是主力", "country_name", 1, "「哪个国家是主力」按「占比最高的国家」"),
        ("上月哪家店是大头", "channel_name", 1, "「哪家店是大头」按「占比最高店铺」"),
    ],
)
def test_the_largest_part_of_a_figure_is_its_first_row(
    tmp_path, name, question, field, figure, read
):
    contract = plan_today(name, question, tmp_path)
    dimensions, metrics, order, _, _ = rows_shape(planned(contract))
    column = ACCOUNTS[name][figure]
    assert (dimensions[-1:], metrics, order) == ([field], [column], [(column, True)])
    notes = told(contract)
    assert read in notes and "排在第一的一行及其占比" in notes


@pytest.mark.parametrize(
    ("question", "read"),
    [
        ("上月哪个渠道是销量大头", "「是销量大头」按「销量最高」"),
        ("上月哪个渠道的销量占大头", "「占大头」按「最高」"),
    ],
)
def test_the_largest_part_read_as_the_highest_says_no_share(tmp_path, question, read):
    # the rows may be cut to the first: no share can be worked out of them
    contract = plan_today("example", question, tmp_path)
    dimensions, metrics, order, _, _ = rows_shape(planned(contract))
    assert (dimensions, metrics, order) == (["channel_name"], ["units"], [("units", True)])
    notes = told(contract)
    assert read in notes and "不得说出它的占比" in notes


def test_the_highest_asked_with_its_share_keeps_every_row_for_the_share(tmp_path):
    contract = plan_today("example", "上月哪个渠道是销量大头，占几成", tmp_path)
    dimensions, _, order, limit, _ = rows_shape(planned(contract))
    assert (dimensions, order, limit) == (["channel_name"], [("units", True)], None)
    notes = told(contract)
    assert "占比须以各行数值除以所有行的合计计算" in notes
    assert "结果只有排在第一的一行时不含合计" in notes  # the share is forbidden only without them


@pytest.mark.parametrize(
    ("question", "count"), [("上月哪两个渠道贡献最大", 2), ("上月贡献最大的三个国家", 3)]
)
def test_the_largest_parts_asked_several_are_told_as_several(tmp_path, question, count):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[3] is None
    notes = told(contract)
    assert f"再取前 {count} 行" in notes and "给出排在最前的几行及各自的占比" in notes


@pytest.mark.parametrize(
    "question",
    [
        "上月大头在哪些渠道",  # several of them: never the first row alone
        "上月主力渠道销量多少",  # the channel that leads is not asked which
    ],
)
def test_the_largest_part_asked_otherwise_takes_no_first_row(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert "排在第一的一行及其占比" not in told(contract) + asks(contract)


@pytest.mark.parametrize(
    ("question", "field", "order", "count"),
    [
        ("上月哪两个国家卖得最多", "country_name", [("units", True)], 2),
        ("上月哪三个ASIN销售额最高", "asin", [("sales_amount", True)], 3),
        ("上月哪俩渠道卖得最好", "channel_name", [("units", True)], 2),
        ("上月哪两部卖得最多", "dept_name", [("units", True)], 2),
        ("上月哪三家店卖得最好", "channel_name", [("units", True)], 3),
        ("上月哪三个站销量最高", "country_name", [("units", True)], 3),
        ("上月哪两个渠道销售额最低", "channel_name", [("sales_amount", False)], None),
        # which of that many after the rank
        ("上月销量最高的是哪三个ASIN", "asin", [("units", True)], 3),
        ("上月卖得最差的是哪两个国家", "country_name", [("units", False)], None),
    ],
)
def test_a_count_written_into_which_is_that_many_rows(tmp_path, question, field, order, count):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, ordered, limit, filters = rows_shape(planned(contract))
    assert (dimensions, ordered, filters) == ([field], order, {})
    if count:
        assert limit == count
    else:  # the lowest run every row, for members with no row to be seen
        assert limit is None and "再按结果的顺序取所问的 2 个" in told(contract)


@pytest.mark.parametrize(
    ("question", "field"),
    [("上月哪个部卖得最多", "dept_name"), ("上月各部的销量", "dept_name")],
)
def test_a_department_written_as_its_last_character_after_which_is_the_field(
    tmp_path, question, field
):
    assert rows_shape(planned(plan_today("example", question, tmp_path)))[0] == [field]


@pytest.mark.parametrize(
    ("question", "written"),
    [
        ("上周哪个链接销量最高", "链接"),
        ("上周哪条链接卖得最好", "链接"),
        ("上周每个listing的销售额", "listing"),
        ("上周哪个品销量最高", "品"),
        ("上周分品看销售额", "品"),
        # a bare word, as a bare ASIN asks its rows
        ("上周链接销量", "链接"),
        ("上周listing销售额", "listing"),
    ],
)
def test_a_listing_is_the_asin(tmp_path, question, written):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[0] == ["asin"]
    assert f"「{written}」按ASIN拆分" in told(contract)


@pytest.mark.parametrize("question", ["上周哪个款卖得最好", "上周哪两款卖得最好"])
def test_a_style_may_be_a_sku_and_asks_which(tmp_path, question):
    message = asks(plan_today("example", question, tmp_path))
    assert "可指ASIN，也可指公司SKU" in message
