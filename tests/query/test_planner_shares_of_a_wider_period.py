"""A share of one period in a wider one planned beside it (上周销量占本月, 各国家上个月销量占今年的
几成): the rows by day of both periods hold the part and the whole. Rows of a field divide each
row's part by the same row's whole, and no note may tell the answer to divide by every row's sum.
On the example account, on 2026-12-30."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asks, dimensions, planned, told
from support.read_plans import window as window_of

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


@pytest.mark.parametrize(
    ("question", "window", "whole"),
    [
        # a whole apart from the part: both periods by day, the whole named
        ("上月销量占去年的比例", ("2025-01-01", "2026-11-30"), "「去年」"),
        ("本月销量占上月的比例", ("2026-11-01", "2026-12-30"), "「上月」"),
        ("上月销量占上上月的比例", ("2026-10-01", "2026-11-30"), "「上上月」"),
        # a year written as the whole is the year, never the same month of it
        ("上月销量占去年全年的几成", ("2025-01-01", "2026-11-30"), "「去年」"),
        # the whole named whole, never cut to a year or a word of time it starts with
        ("上月销量占2025年3月的比例", ("2025-03-01", "2026-11-30"), "「2025年3月」"),
        ("上月销量占前年3月的比例", ("2024-03-01", "2026-11-30"), "「前年3月」"),
        ("上周销量占10月的比例", ("2026-10-01", "2026-12-27"), "「10月」"),
    ],
)
def test_a_total_s_share_of_a_period_apart_plans_both_and_names_the_whole(
    tmp_path, question, window, whole
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert dimensions(template) == ["biz_date"]
    assert window_of(template) == window
    assert f"占比的分母是{whole}这一时段内全部行的合计" in told(contract)


def test_a_member_s_share_of_a_year_apart_keeps_the_member_s_own_days(tmp_path):
    contract = plan_today("example", "九部上月销量占前年的几成", tmp_path)
    template = planned(contract)
    assert window_of(template) == ("2024-01-01", "2026-11-30")
    assert [item["value"] for item in template["filters"] if item["field"] == "dept_name"] == [
        "九部"
    ]
    assert "占全部的比例" not in told(contract)


@pytest.mark.parametrize(
    ("question", "part", "whole", "kept"),
    [
        # the whole written as the period inside the part: read as written, above 100%
        ("今年销量占上个月的比例", "今年", "上个月", False),
        ("本月销量占上周的几成", "本月", "上周", False),
        # the month is no part of the year written before it, but the share's whole
        ("今年销量占11月的比例", "今年", "2026年11月", False),
        ("九部今年销量占上个月的比例", "今年", "上个月", True),
    ],
)
def test_a_whole_inside_the_part_is_read_as_written_and_said_above_the_whole(
    tmp_path, question, part, whole, kept
):
    contract = plan_today("example", question, tmp_path)
    assert dimensions(planned(contract)) == ["biz_date"]
    text = told(contract)
    assert f"以全部返回行之和（「{part}」的合计）除以「{whole}」各天之和" in text
    assert "高于100%" in text
    assert ("所问成员自身" in text) == kept
    # every row returned is the part here, never the whole
    assert "占比的分母是本次返回的全部“日期”行的合计" not in text


@pytest.mark.parametrize(
    ("question", "whole"),
    [("各国家上月销量占去年的比例", "去年"), ("各国家上月销量占10月的比例", "10月")],
)
def test_rows_of_a_field_over_a_period_apart_divide_each_row_by_its_own(tmp_path, question, whole):
    contract = plan_today("example", question, tmp_path)
    assert dimensions(planned(contract)) == ["biz_date", "country_name"]
    text = told(contract)
    assert f"分母是同一个“国家”在「{whole}」这一时段内各天的合计" in text
    assert EVERY_ROW not in text


def test_a_whole_holding_the_part_is_named_as_written(tmp_path):
    text = told(plan_today("example", "12月10日销量占今年12月的比例", tmp_path))
    assert "占比的分母是「今年12月」这一时段内全部行的合计" in text
    assert "「今年」" not in text


@pytest.mark.parametrize(
    ("question", "reason"),
    [
        # each month's share of a time apart from the window, or inside it
        ("今年每月销量占去年的比例", "本次不逐月计算"),
        ("今年每月销量占上个月的比例", "本次不逐月计算"),
        # and each week's beside the rows of a field, which a plan by day would drop
        ("今年每周各渠道销量占去年的比例", "本次不逐周计算"),
        ("各渠道今年每周销量占上个月的比例", "本次不逐周计算"),
        ("上个月每周各渠道销量占今年的比例", "本次不逐周计算"),
        # a day outside the period named is no part of it
        ("昨天销量占上个月的比例", "而所问的「昨天」"),
        ("昨日销售额占上月的比重", "而所问的「昨日」"),
        # a share within a period that does not hold the part
        ("上周销量在上月中的占比", "未能完整识别"),
        # days partly inside the whole are no part of it either, and are said to be partly in
        ("近45天销量占上个月的比例", "只有一部分在这段时间之内"),
    ],
)
def test_shares_of_a_period_apart_that_the_rows_do_not_tell_ask(tmp_path, question, reason):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert reason in asks(contract)
    assert "未能从原文识别" not in asks(contract)


@pytest.mark.parametrize(
    ("question", "kept", "field"),
    [
        # the whole written before the share word, after 在
        ("上月销量在今年中的占比", False, None),
        ("上周销量在本月里的比重", False, None),
        ("上月销量在今年当中的占比", False, None),
        # a member's own days: never the member's share among every department
        ("九部上个月销量在今年里的占比", True, None),
        ("各国家上月销量在今年中的占比", False, "country_name"),
        # the 中 after a month or a year written there is no middle of it
        ("双十一销量在上个月中的占比", False, None),
        ("上月销量在这个季度中的比重", False, None),
        ("各国家上周销量在这个月中的份额", False, "country_name"),
    ],
)
def test_a_period_written_after_在_before_the_share_is_its_whole(tmp_path, question, kept, field):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert dimensions(template) == ["biz_date"] + ([field] if field else [])
    text = told(contract)
    assert "占它自身" in text if field else "各天之和除以全部返回行之和" in text
    assert ("所问成员自身" in text) == kept
    assert "占全部的比例" not in text


@pytest.mark.parametrize(
    ("question", "field", "member"),
    [
        ("九部本月销量占上月的几成", "dept_name", "九部"),
        ("日本站上周销量占上上周的几成", "country_name", "日本"),
    ],
)
def test_a_member_s_share_of_the_period_compared_keeps_the_member(
    tmp_path, question, field, member
):
    # the member's value over its own value in the period compared with, never its share of all
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert dimensions(template) == []
    assert [item["value"] for item in template["filters"] if item["field"] == field] == [member]
    text = told(contract)
    assert "是对比期" in text and "占全部的比例" not in text


@pytest.mark.parametrize(
    "question",
    [
        # the whole is every member's total in that period, which the member's own rows lack
        "九部上个月销量占今年全公司的比例",
        "九部上周销量占本月全部的比例",
        "九部上月销量占去年总销量的几成",
        "九部本月销量占上月全公司的几成",
        # a member named in the whole alone
        "九部上个月销量占今年星禾的比例",
    ],
)
def test_a_member_s_share_of_every_member_s_period_asks(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert "里不只所问成员的合计为分母" in asks(contract)


@pytest.mark.parametrize(
    ("question", "field", "whole"),
    [
        ("上个月各渠道销量占今年全部渠道的比例", "渠道", "今年"),
        ("上个月各渠道销量占今年总销量的比例", "渠道", "今年"),
        ("各国家上月销量占去年所有国家的比例", "国家", "去年"),
    ],
)
def test_rows_of_a_field_over_every_row_of_a_period_divide_by_that_sum(
    tmp_path, question, field, whole
):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    text = told(contract)
    assert f"分母是所有“{field}”在「{whole}」这一时段内各天的合计" in text
    # never each row's own whole, nor every row of the part's days alone
    assert f"同一个“{field}”在「{whole}」" not in text
    assert f"所有“{field}”在同样这些日期的合计" not in text


def test_a_total_s_share_of_a_period_s_whole_total_still_plans(tmp_path):
    contract = plan_today("example", "上个月销量占今年总销量的比例", tmp_path)
    assert dimensions(planned(contract)) == ["biz_date"]
    assert "占比的分母是「今年」这一时段内全部行的合计" in told(contract)
