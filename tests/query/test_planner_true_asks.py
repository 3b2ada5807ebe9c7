"""Asks whose reason is the one that stops the question: a figure that no dataset of the account
holds, and a member that the account cannot see in a question that names no figure. Planned on
both accounts, today pinned to Wednesday 2026-12-30."""

import pytest

from support.period_plans import accounts, plan, planned_or_asked

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import

BOTH = ["example", "second"]
NOWHERE = "当前账号的数据集都没有"

# A figure that no dataset holds is named, and no dataset is offered for it; one that the account
# holds plans.
FIGURES = [
    ("上个月的评论数", BOTH, "评论数"),
    ("近7天各ASIN的review count", BOTH, "评论数"),
    ("昨天各ASIN的sessions", BOTH, "会话数"),
    # visitors and page views are not sessions, and are named as asked
    ("上周的访客数", BOTH, "访客数"),
    ("近30天各ASIN的page views", BOTH, "浏览量"),
    ("上月访问量", BOTH, "会话数"),
    ("BSR最高的ASIN", BOTH, "bsr"),
    ("上月各ASIN的大类排名", BOTH, "bsr"),
    ("上月各部门人数", BOTH, "人数"),
    ("上周的买家数", BOTH, "买家数"),
    # the second account has no inbound or reserved stock in any dataset
    ("上月reserved units", ["second"], "预留库存"),
    ("上周各SKU的在途的货", ["second"], "在途库存"),
    ("上月reserved units", ["example"], None),
    ("上周各SKU的在途的货", ["example"], None),
]


@pytest.mark.parametrize(
    ("question", "account", "missing"),
    [(q, account, missing) for q, accounts_, missing in FIGURES for account in accounts_],
)
def test_a_figure_that_no_dataset_holds_is_named_and_no_dataset_offered(
    accounts, tmp_path, question, account, missing
):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), missing is not None)
    if missing is None:
        return
    view = contract["model_view"]
    assert view["clarification_reason_codes"] == ["dataset_constraints"]
    (message,) = view["clarification_messages_zh"]
    assert message.startswith(f"{NOWHERE}「{missing}」"), message
    assert "更换数据集" not in message
    assert "dataset_candidates_zh" not in view


# 排第几 of no figure asks for the figure; a member the account cannot see is said first, in the
# words of the filter's own ask. A member it sees adds nothing.
MEMBERS = [
    ("销售五部上月排第几", "example", "部门“销售五部”没有唯一完整等值的授权成员"),
    ("法国站排名", "example", "国家“法国”没有唯一完整等值的授权成员"),
    ("上个月英国站排在第几", "second", "国家“英国”没有唯一完整等值的授权成员"),
    ("QM77777上月排第几", "example", "公司SKU“QM77777”没有唯一完整等值的授权成员"),
    ("德国站上月排名", "example", "国家“德国”没有唯一完整等值的授权成员"),
    ("德国站上月排名", "second", None),  # the second account sells there
    ("九部上月排第几", "example", None),
    ("上月排名", "example", None),
]


@pytest.mark.parametrize(("question", "account", "unseen"), MEMBERS)
def test_a_member_the_account_cannot_see_is_told_beside_the_missing_figure(
    accounts, tmp_path, question, account, unseen
):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), True)
    view = contract["model_view"]
    assert view["clarification_reason_codes"] == ["business_scope"]
    messages = view["clarification_messages_zh"]
    assert messages[-1].startswith("未能识别出明确的业务范围与指标")
    if unseen is None:
        assert len(messages) == 1, messages
    else:
        assert len(messages) == 2 and messages[0].startswith(unseen), messages


# A platform that no dataset covers is named, in the order written; a platform the account sells
# on plans. The example account keeps no platform apart and its rows are by ASIN, so the ask says
# that they are Amazon's, and beside Amazon names only the other platform.
AMAZON_ROWS = (
    "当前账号没有覆盖平台{}的数据集可以回答本次请求，账号的数据都是亚马逊的（按ASIN记录）：确认改查"
    "亚马逊的数据，或去掉平台条件后重新提问。"
)
ANY_ROWS = (
    "当前账号没有覆盖平台{}的数据集可以回答本次请求：确认改查当前账号可见的平台，或去掉平台条件后"
    "重新提问。"
)
PLATFORMS = [
    ("沃尔玛上个月的销量", "example", AMAZON_ROWS.format("“沃尔玛”")),
    ("沃尔玛上个月的销量", "second", ANY_ROWS.format("“沃尔玛”")),
    ("walmart units last week", "second", ANY_ROWS.format("“walmart”")),
    ("TikTok昨天的销售额", "example", AMAZON_ROWS.format("“TikTok”")),  # as the user wrote it
    ("tiktok昨天的销售额", "example", AMAZON_ROWS.format("“tiktok”")),
    ("TikTok昨天的销售额", "second", None),
    ("京东上的销售额排名", "example", AMAZON_ROWS.format("“京东”")),
    ("抖音销量前五的asin", "example", AMAZON_ROWS.format("“抖音”")),
    ("淘宝店上周销售额多少", "example", AMAZON_ROWS.format("“淘宝”")),
    ("上周亚马逊美国和沃尔玛对比", "example", AMAZON_ROWS.format("“沃尔玛”")),
    ("eBay和沃尔玛上月销售额对比", "example", AMAZON_ROWS.format("“eBay”、“沃尔玛”")),
    ("京东美国站上月销售额", "example", AMAZON_ROWS.format("“京东”")),
    (
        "亚马逊sc 上月销量",
        "example",
        "当前账号没有覆盖平台“亚马逊sc”的数据集可以回答本次请求，账号的数据都是亚马逊的（按ASIN记录，"
        "分不出亚马逊SC与亚马逊VC）：确认改查亚马逊的数据，或去掉平台条件后重新提问。",
    ),
    (
        "不要亚马逊 上月销量",
        "example",
        "当前账号的数据都是亚马逊的（按ASIN记录），不含“亚马逊”就没有可查的数据：确认要查的平台，"
        "或去掉这一条件后重新提问。",
    ),
    (
        "上月销量 不要亚马逊VC",
        "example",
        "当前账号的数据都是亚马逊的（按ASIN记录，分不出亚马逊SC与亚马逊VC），去不掉“亚马逊VC”的行："
        "确认要查的平台，或去掉这一条件后重新提问。",
    ),
]


@pytest.mark.parametrize(("question", "account", "ask"), PLATFORMS)
def test_a_platform_that_no_dataset_covers_is_named(accounts, tmp_path, question, account, ask):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), ask is not None)
    if ask is None:
        return
    view = contract["model_view"]
    assert view["clarification_reason_codes"] == ["dataset_constraints"]
    assert view["clarification_messages_zh"] == [ask]
