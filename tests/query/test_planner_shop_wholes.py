"""A shop is every channel that carries its name: 星禾 sells on three sites, and 星禾上月销售额,
星禾家, 星禾旗下 and 星禾和远川两个店 mean all of them, each shop summed where shops are set side
by side. A shop after 占 is the whole of the share, never the one channel a country beside it
names. One figure over another (可售库存占在途库存) is read off the one row that holds both, and
a percentage asked of a change between periods (少了多少 百分比, 多少个百分点) is the change's
rate."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day

XINGHE = ["星禾-加拿大", "星禾-日本", "星禾-美国"]


def planned(contract):
    assert contract["status"] == "planned", contract["model_view"].get("clarification_messages_zh")
    return contract["execution_ref"]["query_template"]


def filtered(template, field):
    values = [item["value"] for item in template["filters"] if item["field"] == field]
    if not values:
        return None
    assert len(values) == 1, template["filters"]
    return sorted(values[0]) if isinstance(values[0], list) else [values[0]]


def dimensions(template):
    return [item["field"] for item in template["dimensions"]]


def told(contract):
    return " ".join(contract["answer_contract"]["required_disclosures_zh"])


@pytest.mark.parametrize(
    ("name", "question", "channels", "rows", "said"),
    [
        ("example", "星禾上个月销售额", XINGHE, [], "渠道“星禾”按其全部渠道"),
        ("example", "星禾家上个月卖了多少", XINGHE, [], "渠道“星禾”按其全部渠道"),
        ("example", "星禾旗下上个月的销量", XINGHE, [], "渠道“星禾”按其全部渠道"),
        ("example", "星禾这家店上个月的销量", XINGHE, [], "渠道“星禾”按其全部渠道"),
        ("example", "上个月星禾的各ASIN销售额", XINGHE, ["asin"], "渠道“星禾”按其全部渠道"),
        ("second", "远川上月销量", ["远川-日本", "远川-美国"], [], "渠道“远川”按其全部渠道"),
        # shops set side by side: rows by channel, summed per shop by the answer
        (
            "example",
            "星禾和远川两个店上个月销售额对比下",
            [*XINGHE, "远川-美国"],
            ["channel_name"],
            "按店铺（“星禾”、“远川”）分别作答",
        ),
        (
            "example",
            "星禾和远川这两家上个月销量对比",
            [*XINGHE, "远川-美国"],
            ["channel_name"],
            "按店铺（“星禾”、“远川”）分别作答",
        ),
    ],
)
def test_a_shop_named_alone_is_all_of_its_channels(tmp_path, name, question, channels, rows, said):
    contract = plan_today(name, question, tmp_path)
    template = planned(contract)
    assert filtered(template, "channel_name") == channels
    assert dimensions(template) == rows
    assert said in told(contract), told(contract)


@pytest.mark.parametrize(
    ("question", "channels", "rows"),
    [
        # the country is the part, and the shop's channels in every country the whole
        ("上个月美国站销售额占星禾的比例", XINGHE, ["country_name"]),
        ("上个月九部在星禾的销售额占比", XINGHE, ["dept_name"]),
        # the shop before 里 or 中 bounds the share as much as after 占
        ("星禾里日本站上个月销量占比多少", XINGHE, ["country_name"]),
        ("上个月星禾中加拿大站的销售额占比", XINGHE, ["country_name"]),
        # a channel of the shop is a part of it: the shop's channels are every row
        ("上个月星禾-美国占星禾的比例", XINGHE, ["channel_name"]),
        ("上个月星禾-美国占星禾销售额的百分之几", XINGHE, ["channel_name"]),
        # each site's share of the shop, its whole written between 占 and 多少
        ("上个月各站销量占星禾多少", XINGHE, ["country_name"]),
        ("上个月每个站点的销售额占星禾多大", XINGHE, ["country_name"]),
    ],
)
def test_a_shop_after_the_share_is_its_whole(tmp_path, question, channels, rows):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    # Read as 星禾-美国 alone the share is all of it; read as every channel, 远川 joins the whole.
    assert filtered(template, "channel_name") == channels
    assert dimensions(template) == rows
    assert template["limit"] is None and filtered(template, "country_name") is None
    assert "除以所有行的合计" in told(contract), told(contract)


def test_a_shop_with_its_country_before_the_bound_is_one_channel(tmp_path):
    contract = plan_today("example", "上个月星禾日本站里各ASIN的销量占比", tmp_path)
    template = planned(contract)
    assert filtered(template, "channel_name") == ["星禾-日本"]
    assert dimensions(template) == ["asin"]


@pytest.mark.parametrize(
    "question", ["上个月远川销售额占星禾和远川合计的比例", "上个月远川销量占星禾与远川的百分之几"]
)
def test_a_whole_of_several_shops_is_asked_about_not_read_as_one(tmp_path, question):
    # Read as 星禾 alone the part sits outside its whole; read as every row the part is all of it.
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert "query_template" not in contract["execution_ref"]
    (message,) = contract["model_view"]["clarification_messages_zh"]
    assert "作为部分和作为整体的渠道" in message, message


def test_a_part_outside_the_shop_is_divided_by_the_shops_channels(tmp_path):
    contract = plan_today("example", "上个月远川-美国占星禾的比例", tmp_path)
    template = planned(contract)
    assert filtered(template, "channel_name") == [*XINGHE, "远川-美国"]
    text = told(contract)
    assert "“远川-美国”占" in text and "不得以所有行的合计作分母" in text, text


@pytest.mark.parametrize(
    ("question", "over", "under", "department"),
    [
        ("九部可售库存占在途库存的比例", "sellable_qty", "inbound_qty", ["九部"]),
        ("九部在途库存占可售库存多少", "inbound_qty", "sellable_qty", ["九部"]),
        ("可售库存是在途库存的百分之几", "sellable_qty", "inbound_qty", None),
        ("昨天可售库存占在途库存几成", "sellable_qty", "inbound_qty", None),
    ],
)
def test_one_figure_over_another_needs_no_breakdown(tmp_path, question, over, under, department):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    # 九部 stays the filter: widened to every department, its share of theirs would be read.
    assert dimensions(template) == []
    assert filtered(template, "dept_name") == department
    assert {metric["field"] for metric in template["metrics"]} == {over, under}
    assert "用户要求的是两个指标之比" in told(contract)
    assert "除以所有行的合计" not in told(contract), told(contract)


@pytest.mark.parametrize(
    ("name", "question"),
    [
        ("example", "销售二部上月销售额比上上月少了多少 百分比"),
        ("example", "销售二部上月销售额比上上月多了多少个百分点"),
        ("example", "上月九部销量比上上月少了几个百分点"),
        ("second", "一部上月销量比上上月涨了多少百分比"),
        # one shop is one member: its channels are summed, not set side by side
        ("example", "星禾上个月销量比上上个月少了多少 百分比"),
    ],
)
def test_a_percentage_of_a_change_is_the_changes_rate(tmp_path, name, question):
    contract = plan_today(name, question, tmp_path)
    template = planned(contract)
    assert template.get("dataComparison") and dimensions(template) == [], template
    text = told(contract)
    assert "两期之间的变化" in text and "原文认定了变化的方向" in text, text
    assert "占全部的比例" not in text, text


@pytest.mark.parametrize(
    "question", ["销售二部上月销售额比上上月涨了还是跌了", "销售二部上月销售额比上上月的增长率"]
)
def test_a_change_that_takes_no_way_for_given_is_not_told_it_did(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert planned(contract).get("dataComparison")
    assert "两期之间的变化" in told(contract) and "原文认定了变化的方向" not in told(contract)


def test_a_share_compared_between_periods_stays_a_share(tmp_path):
    contract = plan_today("example", "日本站上月销量占比和上上月比", tmp_path)
    template = planned(contract)
    assert template.get("dataComparison") and dimensions(template) == ["country_name"]
    assert "两期占比的升降" in told(contract) and "两期之间的变化" not in told(contract)


@pytest.mark.parametrize(
    ("name", "question", "channels", "rows"),
    [
        # a shop's share of every row: the shop's channels are the rows to add up
        ("example", "上月远川销量占总销量的比例", None, ["channel_name"]),
        ("example", "上月星禾家销量占总销量的比例", None, ["channel_name"]),
        # shops ranked or set against each other: each channel a row, added up per shop
        ("example", "星禾和远川上月销售额谁高", [*XINGHE, "远川-美国"], ["channel_name"]),
        ("example", "星禾和远川上月哪个卖得多", [*XINGHE, "远川-美国"], ["channel_name"]),
    ],
)
def test_a_shop_known_only_by_its_channels_gets_their_rows(
    tmp_path, name, question, channels, rows
):
    contract = plan_today(name, question, tmp_path)
    template = planned(contract)
    assert filtered(template, "channel_name") == channels
    assert dimensions(template) == rows and template["limit"] is None


@pytest.mark.parametrize(
    ("question", "summed"),
    [
        # a shop's share is its channels' sum, however its whole is written
        ("上月星禾家销量占总销量的比例", True),
        ("上月星禾占全部渠道的比例", True),
        ("上月星禾在九部的占比", True),
        # two names set side by side are each asked, unless added up
        ("上月一部和二部占全公司的比例", False),
    ],
)
def test_a_shop_s_share_adds_up_its_channels(tmp_path, question, summed):
    text = told(plan_today("example", question, tmp_path))
    assert ("合计占全部的比例" in text) == summed
    assert ("各自占全部的比例" in text) != summed


@pytest.mark.parametrize("question", ["上个月销量占比多少", "销售额和销量上个月哪个高"])
def test_a_share_or_rank_of_no_member_still_asks_for_its_rows(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert "query_template" not in contract["execution_ref"]
