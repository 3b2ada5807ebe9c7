"""A share of each period of the window (今年各月销量占比): the periods are the parts, read off
the rows by day, each added up and divided by the total of every row. A member kept as the whole
(九部各月销量占九部全年的比例) keeps its filter; a member set against another whole, a stock level
or a window of one period still goes its own way. On the example account."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asks, dimensions, planned, rows_shape, told, window

YEAR = ("2026-01-01", "2026-12-30")


@pytest.mark.parametrize(
    ("question", "grain", "kept"),
    [
        ("今年各月销量占比", "月", {}),
        ("今年每周销售额占比", "周", {}),
        ("今年各季度销售额占全年的比重", "季度", {}),
        ("今年各月销量占总销量的比例", "月", {}),
        ("今年九部各月销量占九部全年的比例", "月", {"dept_name": "九部"}),
        ("今年九部每个月销售额占九部全年的比重", "月", {"dept_name": "九部"}),
    ],
)
def test_a_share_of_each_period_plans_by_day_and_tells_how_to_divide(
    tmp_path, question, grain, kept
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert (dimensions(template), window(template)) == (["biz_date"], YEAR)
    assert rows_shape(template)[4] == kept
    text = told(contract)
    assert f"用户要求的是每{grain}占所有行合计的比例" in text
    assert f"相加得到每{grain}的数值，再以每{grain}的数值除以本次全部行的合计" in text
    # no share of a single day is offered as the period's
    assert "按“日期”逐行返回" not in text


@pytest.mark.parametrize(
    ("question", "reason"),
    [
        # one month is the whole of itself
        ("上个月各月销量占比", "结果只有一行合计"),
        # a stock level is no sum of its days
        ("今年各月可售库存占比", "结果只有一行合计"),
        ("上个月销量占比", "结果只有一行合计"),
        # a whole of a wider or another time is not the rows returned
        ("12月每天销量占全年的比例", "结果只有一行合计"),
        ("今年每周销量占去年全年的比例", "本次不逐周计算"),
    ],
)
def test_a_share_with_no_periods_to_divide_still_asks(tmp_path, question, reason):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert reason in asks(contract)


@pytest.mark.parametrize(
    ("question", "share"),
    [
        ("今年九部各月销量占全公司的比例", "“九部”占全部的比例"),
        # rows by a field as well share each row, not each month alone
        ("今年各月各国家销量占比", "本次按“日期”“国家”逐行返回“销量”，占比须以各行数值除以"),
    ],
)
def test_a_share_of_other_rows_beside_the_months_is_not_the_months(tmp_path, question, share):
    text = told(plan_today("example", question, tmp_path))
    assert share in text
    assert "每月占所有行合计的比例" not in text


@pytest.mark.parametrize(
    ("question", "period"),
    [
        ("今年九部各月销售额占比", "月"),
        ("今年各月日本销量占比", "月"),
        ("日本和美国今年各月销量各占多少", "月"),
        # the days are the periods of 每天, which the ask names as written
        ("上月每天九部的销量占比", "天"),
    ],
)
def test_a_member_s_share_of_each_period_with_no_whole_named_asks_which(tmp_path, question, period):
    # each period's share of the member's own year, or the member's share of everyone's period
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    text = asks(contract)
    assert "占它自己全期合计的比例" in text and "该成员占全部的比例" in text
    assert f"成员和每{period}的「" in text
