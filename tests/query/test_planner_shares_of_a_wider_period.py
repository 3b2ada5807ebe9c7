"""A share of one period in a wider one planned beside it (上周销量占本月, 各国家上个月销量占今年的
几成): the rows by day of both periods hold the part and the whole. Rows of a field divide each
row's part by the same row's whole, and no note may tell the answer to divide by every row's sum.
On the example account, on 2026-12-30."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asks, dimensions, planned, told

# What a note says where each row's share is over the sum of every row.
EVERY_ROW = "占比须以各行数值除以所有行的合计计算"


@pytest.mark.parametrize(
    ("question", "field", "part", "whole"),
    [
        ("上月各渠道销量占今年的几成", "channel_name", "「上月」", "「今年」"),
        ("各SKU上个月销量占今年百分之几", "qm_sku", "「上个月」", "「今年」"),
        # the whole written last, with no word of how much after it
        ("各国家上周销量占本月", "country_name", "「上周」", "「本月」"),
        ("各渠道双十一销量占整个11月", "channel_name", "双十一", "11月"),
    ],
)
def test_each_row_s_share_of_a_wider_period_is_over_its_own_whole(
    tmp_path, question, field, part, whole
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert dimensions(template) == ["biz_date", field]
    text = told(contract)
    assert "占它自身" in text and part in text and whole in text
    assert EVERY_ROW not in text
    # the note of the two periods names the same row's whole, never every row's
    assert "这一时段内全部行的合计" not in text


@pytest.mark.parametrize(
    ("question", "kept"),
    [
        ("上周销量占本月", None),
        ("九部上周销量占本月", "九部"),
        ("九部双十一当天销量占整个11月", "九部"),
    ],
)
def test_a_total_s_share_of_a_period_written_last_plans_both(tmp_path, question, kept):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert dimensions(template) == ["biz_date"]
    text = told(contract)
    assert "各天之和除以全部返回行之和" in text
    assert ("所问成员自身" in text) == bool(kept)


@pytest.mark.parametrize(
    ("question", "reason"),
    [
        # a wider period that the rows of the month do not hold
        ("各SKU上月销量占全年", "拿不到「全年」的合计"),
        ("上个月各国家销售额占比", None),
    ],
)
def test_shares_whose_whole_is_not_planned_beside_still_ask_or_share_the_rows(
    tmp_path, question, reason
):
    contract = plan_today("example", question, tmp_path)
    if reason is None:
        assert EVERY_ROW in told(contract)
    else:
        assert contract["status"] == "clarify_required"
        assert reason in asks(contract)
