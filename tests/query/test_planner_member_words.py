"""Member words that staff write their own way: a site named by its country and 亚 (美亚, 日亚), a
member left out that the account cannot see (不含销售五部), an ASIN with a character too many or too
few, and a figure of buyers, listings or ads that no dataset holds (退款, 评分). Each plans as the
plain form would and says how it was read, or asks with the reason that stops it."""

import pytest

from support.period_plans import accounts, plan, planned_or_asked
from support.read_plans import planned, rows_shape, told

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import


def asked(contract):
    return " ".join(planned_or_asked(contract, True)["model_view"]["clarification_messages_zh"])


@pytest.mark.parametrize(
    ("account", "question", "countries", "note"),
    [
        ("example", "美亚上个月销量", "美国", "“美亚”指亚马逊美国站，本次按国家“美国”查询"),
        ("example", "上个月日亚销售额", "日本", "“日亚”指亚马逊日本站，本次按国家“日本”查询"),
        ("example", "加亚上月各ASIN销量", "加拿大", "“加亚”指亚马逊加拿大站"),
        ("second", "德亚上个月销量", "德国", "“德亚”指亚马逊德国站"),
        ("example", "美亚和日亚上个月销量", ["美国", "日本"], "“日亚”指亚马逊日本站"),
        ("example", "国家为美亚的上个月销量", "美国", "“美亚”指亚马逊美国站"),
        # the site as the plain form names it says nothing more
        ("example", "美国站上个月销量", "美国", None),
    ],
)
def test_a_site_named_by_its_country_and_ya_filters_on_the_country(
    accounts, tmp_path, account, question, countries, note
):
    contract = plan(accounts, tmp_path, account, question)
    assert rows_shape(planned(contract))[4]["country_name"] == countries
    if note:
        assert note in told(contract)
    else:
        assert "亚马逊" not in told(contract)


@pytest.mark.parametrize(
    ("question", "unread"),
    [
        # a site the account cannot see is asked about by name
        ("英亚上个月销量", "国家“英亚”没有唯一完整等值的授权成员"),
        # 亚马逊 after the country is the marketplace, not a site of 亚
        ("上个月美亚马逊销量", "“美”"),
        # 日 closing a day is no 日亚
        ("上周日亚销量", None),
    ],
)
def test_the_ya_of_other_words_is_no_site(accounts, tmp_path, question, unread):
    message = asked(plan(accounts, tmp_path, "example", question))
    assert "指亚马逊" not in message
    if unread:
        assert unread in message


UNSEEN = "部门“{}”不在当前账号可见的部门之中"


@pytest.mark.parametrize(
    ("question", "unseen", "departments"),
    [
        ("上个月不含销售五部的销售额", "销售五部", None),
        ("上个月除了销售五部以外各部门销量", "销售五部", None),
        ("上个月刨去销售五部的销量", "销售五部", None),
        ("上个月不算十部，各部门销售额", "十部", None),
        # a member it sees is left out as before, beside the one it cannot see
        ("上个月不含九部和销售五部的销售额", "销售五部", ["销售一部", "销售二部"]),
    ],
)
def test_a_member_left_out_that_the_account_cannot_see_leaves_out_nothing(
    accounts, tmp_path, question, unseen, departments
):
    contract = plan(accounts, tmp_path, "example", question)
    assert rows_shape(planned(contract))[4].get("dept_name") == departments
    assert UNSEEN.format(unseen) in told(contract)
    assert "排除它没有去掉任何行" in told(contract)


@pytest.mark.parametrize(
    ("question", "unseen", "channels"),
    [
        ("上个月不含远川-德国的销量", "远川-德国", None),
        ("除了星禾-德国以外 各渠道上月销售额", "星禾-德国", None),
        ("上月销量 远川-德国不算", "远川-德国", None),
        # one it sees is left out as before
        (
            "不含远川-德国和星禾-日本 上月各渠道销量",
            "远川-德国",
            ["星禾-美国", "星禾-加拿大", "远川-美国"],
        ),
    ],
)
def test_a_channel_left_out_that_the_account_cannot_see_leaves_out_nothing(
    accounts, tmp_path, question, unseen, channels
):
    contract = plan(accounts, tmp_path, "example", question)
    assert rows_shape(planned(contract))[4].get("channel_name") == channels
    assert f"渠道“{unseen}”不在当前账号可见的渠道之中" in told(contract)
    assert "排除它没有去掉任何行" in told(contract)


@pytest.mark.parametrize(
    ("question", "reason"),
    [
        # near a member it sees: the one meant may be that one (布料 is no slip of 部)
        ("上个月不含九布料的销量", "当前账号可见的近似成员：“九部”"),
        # a channel of a shop it does not know, which may be a slip for one it sees
        ("上个月不含远州-德国的销量", "渠道“远州-德国”没有唯一完整等值的授权成员"),
        # a channel it cannot see, asked for
        ("上个月远川-德国的销量", "当前账号可见的近似成员：“远川-美国”"),
        # asked for, not left out
        ("上个月销售五部的销量", "部门“销售五部”没有唯一完整等值的授权成员"),
    ],
)
def test_a_member_that_may_be_meant_or_is_asked_for_still_asks(
    accounts, tmp_path, question, reason
):
    message = asked(plan(accounts, tmp_path, "example", question))
    assert reason in message and "排除它没有去掉任何行" not in message


@pytest.mark.parametrize(
    ("question", "shown"),
    [
        ("上个月B0C123456的销量", "“B0C123456”（9 位）"),
        ("asin为B0C123456的上个月销量", "“B0C123456”（9 位）"),
        ("ASIN B0C12345678上个月销量", "“B0C12345678”（11 位）"),
        ("上个月B0C1234567和B0C12345的销量", "“B0C12345”（8 位）"),
    ],
)
def test_an_asin_of_the_wrong_length_is_no_asin(accounts, tmp_path, question, shown):
    message = asked(plan(accounts, tmp_path, "example", question))
    assert message.startswith(shown + "不是有效的ASIN：ASIN固定为 10 位字母和数字"), message
    assert "授权成员" not in message


def test_an_asin_of_ten_characters_still_runs(accounts, tmp_path):
    contract = plan(accounts, tmp_path, "example", "上个月B0C1234567的销量")
    assert rows_shape(planned(contract))[4]["asin"] == "B0C1234567"


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "figure"),
    [
        ("上个月退款最多的sku", "退款"),
        ("上个月退款率最高的sku", "退款率"),
        ("上个月评分最低的asin", "评分"),
        ("上周的评分", "评分"),
        ("上个月广告费最高的asin", "广告费"),
        ("上个月星级最低的asin", "星级"),
    ],
)
def test_a_figure_that_no_dataset_holds_is_named_in_the_ask(
    accounts, tmp_path, account, question, figure
):
    message = asked(plan(accounts, tmp_path, account, question))
    assert f"当前账号的数据集都没有「{figure}」：可改问已有的指标（" in message, message
    assert "未能识别出明确的业务范围" not in message


@pytest.mark.parametrize(
    ("question", "told_of"),
    [
        ("九部以外有哪些部门", "除去原文排除的“九部”，其余的部门共 2 个：“销售一部”、“销售二部”"),
        ("九部除外有哪些部门", "除去原文排除的“九部”，其余的部门共 2 个"),
        ("美国以外有哪些国家", "除去原文排除的“美国”，其余的国家共 2 个：“加拿大”、“日本”"),
        ("销售五部以外有哪些部门", "原文排除的部门“销售五部”不在当前账号可见的部门之中"),
    ],
)
def test_a_list_of_members_less_some_names_the_rest(accounts, tmp_path, question, told_of):
    message = asked(plan(accounts, tmp_path, "example", question))
    assert message.startswith("问的是有哪些"), message
    assert told_of in message
    assert "分不出原文所限定的那一部分" not in message


@pytest.mark.parametrize(
    ("question", "departments"),
    [
        # the refusal ends before the breakdown that follows it
        ("上个月除了九部各部门销量", ["销售一部", "销售二部"]),
        ("上个月九部不算各部门销量", ["销售一部", "销售二部"]),
        ("不含九部各部门上月销量", ["销售一部", "销售二部"]),
        # as it did where a word closed it
        ("上个月除了九部以外各部门销量", ["销售一部", "销售二部"]),
    ],
)
def test_a_member_refused_before_a_breakdown_leaves_the_breakdown(
    accounts, tmp_path, question, departments
):
    shape = rows_shape(planned(plan(accounts, tmp_path, "example", question)))
    assert (shape[0], shape[1], shape[4]["dept_name"]) == (["dept_name"], ["units"], departments)


XINGHE = ["星禾-美国", "星禾-加拿大", "星禾-日本"]


# A shop's sites counted (星禾的三个站) are its channels: a rank among them ranks the channels.
@pytest.mark.parametrize(
    ("question", "order", "limit"),
    [
        # which of them: each row, in order, the first the one asked
        ("星禾的三个站 上月哪个销量最低", [("units", False)], None),
        ("星禾三个站上个月哪个销售额最高", [("sales_amount", True)], None),
        ("星禾的3个店铺上个月销售额排名", [("sales_amount", True)], None),
    ],
)
def test_a_rank_among_a_shops_counted_sites_ranks_its_channels(
    accounts, tmp_path, question, order, limit
):
    rows, _, ranked, top, filters = rows_shape(
        planned(plan(accounts, tmp_path, "example", question))
    )
    assert "channel_name" in rows
    assert (ranked, top, filters["channel_name"]) == (order, limit, XINGHE)


def test_sites_counted_of_no_shop_still_ask_which_rows(accounts, tmp_path):
    message = asked(plan(accounts, tmp_path, "example", "上月三个站哪个销量最低"))
    assert "没有说明要排的是哪些行" in message
