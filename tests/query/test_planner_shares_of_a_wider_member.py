"""A member's share of a wider member of another field (九部在星禾的占比, 远川-美国占整个美国的
比例): the wider member bounds the rows, the member's own field is returned whole, and each period
of rows by day is shared on its own. A whole that binds no member the account sees is asked. On
the example account, on 2026-12-30."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asks, dimensions, filtered, planned, told

XINGHE = ["星禾-美国", "星禾-加拿大", "星禾-日本"]


@pytest.mark.parametrize(
    ("question", "rows", "bound"),
    [
        # a department's share of a shop, by day and by week
        ("上月每天九部在星禾的占比", ["biz_date", "dept_name"], ("channel_name", XINGHE)),
        ("上月每周九部在星禾里的销量占比", ["biz_date", "dept_name"], ("channel_name", XINGHE)),
        ("上月每天九部在日本的占比", ["biz_date", "dept_name"], ("country_name", "日本")),
        # the whole written after 占 with 整个 or 全 before it: the country, every channel of it
        ("12月远川-美国占整个美国销售额的比例", ["channel_name"], ("country_name", "美国")),
        ("上月星禾-日本占整个日本的几成", ["channel_name"], ("country_name", "日本")),
        ("上个月九部占整个星禾的比例", ["dept_name"], ("channel_name", XINGHE)),
        ("九部上个月在整个星禾的占比", ["dept_name"], ("channel_name", XINGHE)),
        # a shop of one channel, bound as that channel
        ("上月九部在远川的占比", ["dept_name"], ("channel_name", "远川-美国")),
        (
            "上月每天九部在远川的销售额占比",
            ["biz_date", "dept_name"],
            ("channel_name", "远川-美国"),
        ),
    ],
)
def test_a_member_s_share_of_a_wider_member_keeps_the_whole_and_returns_its_rows(
    tmp_path, question, rows, bound
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert dimensions(template) == rows
    field, value = bound
    (kept,) = filtered(template, field)
    assert kept["value"] == value
    text = told(contract)
    assert "占全部的比例" in text
    if "biz_date" in rows:
        # each period's share is over that period's rows, and no note says every row's
        assert "在每个时段内各自按此算出占比" in text
        assert "本次返回的全部“部门”行的合计" not in text


@pytest.mark.parametrize(
    "question",
    [
        "上月星禾-日本占整个星禾的比例",
        "上月星禾-日本占全星禾的份额",
        "上月星禾-日本在整个星禾的占比",
    ],
)
def test_a_channel_s_share_of_its_whole_shop_keeps_to_the_shop(tmp_path, question):
    # the whole is the shop's channels, never every channel of the account
    template = planned(plan_today("example", question, tmp_path))
    assert dimensions(template) == ["channel_name"]
    (kept,) = filtered(template, "channel_name")
    assert kept["value"] == XINGHE


@pytest.mark.parametrize(
    "question",
    [
        # a whole after 在 or 占 that no member the account sees answers to
        "上月九部在凯瑞的占比",
        "上月每天九部在凯瑞的占比",
        "上月九部占凯瑞的比例",
        "上月九部占整个凯瑞的比例",
    ],
)
def test_a_whole_that_binds_no_member_asks(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert "未能识别的是：“凯瑞”" in asks(contract) or "未能识别的是：“在凯瑞”" in asks(contract)


@pytest.mark.parametrize(
    "question",
    ["上个月九部占大盘的比例", "上月九部占店铺的比例", "上月日本站占三个站点的比例"],
)
def test_a_whole_of_every_row_in_staff_words_still_plans(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    assert "占全部的比例" in told(contract)


@pytest.mark.parametrize(
    ("question", "member"),
    [
        ("12月远川-美国占整个英国销售额的比例", "英国"),
        ("上月每天九部在英国的占比", "英国"),
    ],
)
def test_a_whole_the_account_may_not_see_asks(tmp_path, question, member):
    text = asks(plan_today("example", question, tmp_path))
    assert f"“{member}”不在当前账号有权查看的" in text


def test_a_member_s_share_of_each_period_with_no_whole_still_asks_which(tmp_path):
    contract = plan_today("example", "上月每天九部的销量占比", tmp_path)
    assert "该成员占全部的比例" in asks(contract)
