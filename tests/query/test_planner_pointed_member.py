"""A word for one member (那个, 这个, 该, 这款, 那家) before its field points at a member that a
question planned alone cannot see: the planner asks which, saying why, rather than answer for every
member. Where the question names the member, or asks which member ranks first, it plans."""

import pytest

from support.accounts import plan_today, today  # noqa: F401

ASKED = "指的是某一个{}，但问题中没有写出是哪一个"


def dimensions(contract):
    return [row["field"] for row in contract["execution_ref"]["query_template"]["dimensions"]]


def member_filters(contract):
    template = contract["execution_ref"]["query_template"]
    return {f["field"]: f["value"] for f in template["filters"] if f["field"] != "biz_date"}


@pytest.mark.parametrize(
    ("question", "written", "field"),
    [
        ("那个ASIN近7天卖了几件", "那个ASIN", "ASIN"),
        ("这个sku本月销售额多少", "这个sku", "SKU"),
        ("该渠道昨天的销量", "该渠道", "渠道"),
        ("那个部门这周销售额", "那个部门", "部门"),
        ("那家店本月卖了多少钱", "那家店", "店铺"),
        ("这个站 上周销量", "这个站", "站点"),
        ("这款产品近30天销量", "这款产品", "产品"),
        ("那款上周卖了多少", "那款", "产品"),
        ("刚才那个国家的在途库存", "刚才那个国家", "国家"),
        # a place said before, which no field word follows
        ("那儿的在途库存", "那儿", "站点、国家或渠道"),
        ("那边这周销量呢", "那边", "站点、国家或渠道"),
        ("好吧 那边上周销量多少", "那边", "站点、国家或渠道"),  # after a word of chat
        ("那边上周销量最高的ASIN", "那边", "站点、国家或渠道"),  # the rank is inside the place
        # 那家 and 那位 with no field after them: the shop, the person
        ("那家上月卖了多少", "那家", "店铺"),
        ("那位销售上月业绩", "那位", "人员"),
        # a place word after the time word that opens the question
        ("上周那边卖了多少", "那边", "站点、国家或渠道"),
        ("本月那儿的销售额", "那儿", "站点、国家或渠道"),
        # 那个 and 这个 alone, right before a time word or a selling verb
        ("那个上月卖了多少", "那个", "ASIN、产品、店铺或部门"),
        ("这个12月卖了多少", "这个", "ASIN、产品、店铺或部门"),
    ],
)
def test_one_member_pointed_at_is_asked_with_its_reason(tmp_path, question, written, field):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    (message,) = contract["model_view"]["clarification_messages_zh"]
    assert message.startswith(f"原文「{written}」{ASKED.format(field)}"), message
    assert "execution_ref" not in contract or "query_template" not in contract["execution_ref"]


@pytest.mark.parametrize(
    ("question", "dims", "kept"),
    [
        # the member is named with it: the plan keeps to it
        ("那个B0C1234567近7天卖了几件", [], {"asin": "B0C1234567"}),
        ("这个ASIN B0C1234567本月销量", ["asin"], {"asin": "B0C1234567"}),
        ("九部那个部门本月销量", ["dept_name"], {"dept_name": "九部"}),
        ("该 B0C1234567 本周销量", [], {"asin": "B0C1234567"}),
        ("这个QM10023本月销量", [], {"qm_sku": "QM10023"}),
        ("日本那边这周销量", [], {"country_name": "日本"}),
        ("那家店星禾-日本本月销售额", ["channel_name"], {"channel_name": "星禾-日本"}),
        # before a rank 那个 asks which, as 哪个 does
        ("那个部门本月卖得最好", ["dept_name"], {}),
        ("这周哪个渠道销量最高", ["channel_name"], {}),
        # the one row of a rank, and 这个月 a period
        ("本月销量最多的那个ASIN卖了多少", ["asin"], {}),
        ("这个月各部门销量", ["dept_name"], {}),
        ("应该渠道的销量看哪个", None, None),
        ("这个国庆上周的销量", None, None),  # 国庆 is no 国 of a country
        ("大家上月业绩", [], {}),  # 大家 is everyone
        ("那个，上月销量", [], {}),  # a word of speech before the comma
        ("这个月卖了几件", [], {}),
        ("上周日本那边卖了多少", [], {"country_name": "日本"}),
    ],
)
def test_a_named_member_or_a_rank_still_plans(tmp_path, question, dims, kept):
    contract = plan_today("example", question, tmp_path)
    if dims is None:  # not a pointing word at all: whatever else is asked, not which member
        assert not any(
            "指的是某一个" in message
            for message in contract["model_view"].get("clarification_messages_zh") or []
        )
        return
    assert contract["status"] == "planned", contract["model_view"].get("clarification_messages_zh")
    assert dimensions(contract) == dims
    assert member_filters(contract) == kept
