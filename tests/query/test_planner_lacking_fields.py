"""A passage that names what the account keeps no field of (who looks after the goods, a category,
a region below the country, a warehouse, a colour, a size, a brand, a listed price) is asked about
for that reason, naming every such passage and the fields that the account does hold, rather than
as a word that nobody knows. Where the account has the field, the word is no such reason."""

from datetime import date

import pytest

from kelvra.query.services.planner import entry, time_scope
from support.sample_account import sample
from support.second_account import SecondAccount
from support.unread import lacking_passages, unread_passages

EMAIL = "seller@example.com"
TODAY = date(2026, 12, 30)
FIELDS = "可按的字段有日期、ASIN、部门、渠道、国家、公司SKU"


@pytest.fixture
def plan(tmp_path, monkeypatch):
    monkeypatch.setattr(time_scope.clock, "_today", lambda: TODAY)
    accounts = {
        "example": sample.SqliteQueryManager(sample.create(tmp_path / "account.db", today=TODAY)),
        "second": SecondAccount(),
    }

    def run(question, account="example"):
        return entry.run_plan(
            question, user_email=EMAIL, base_dir=tmp_path, query_manager=accounts[account]
        )

    return run


def messages(contract):
    return contract["model_view"].get("clarification_messages_zh", [])


# question, the passages quoted, and what the ask must say of the account
LACKING = [
    ("张三负责的asin上周销售额", ["张三负责"], ["没有负责人字段", FIELDS]),
    ("厨房类目上月销售额", ["厨房类目"], ["没有类目字段", FIELDS]),
    # both regions, whatever stands after the second, with no region below the country; the
    # default window asked beside it
    ("加州 德州各卖了多少", ["加州", "德州"], ["地区最细只到国家", FIELDS]),
    ("上月广东省的销量", ["广东省"], ["地区最细只到国家"]),
    # the 仓 of 第三方仓 taken by the stock word
    (
        "海外仓 第三方仓库存多少",
        ["海外仓", "第三方"],
        ["没有仓库字段", "库存只有「FBA库存快照」里的"],
    ),
    ("上月红色款销量", ["红色款"], ["没有颜色字段"]),
    ("上个月哪个分类卖得最好", ["分类"], ["没有类目字段"]),
    ("上月XL尺码的销量", ["XL尺码"], ["没有尺码字段"]),
    # a time of day on rows by day, where the time reader leaves it (the hours of a named day it
    # asks about itself)
    ("上周各时段的销量", ["各时段"], ["最细只到天", FIELDS]),
    ("上周按小时的销量", ["按小时"], ["最细只到天"]),
    # a price that no dataset holds, with no dataset chosen: the figures offered, never fields
    ("每个asin现在售价多少", ["售价"], ["没有售价", "可查的指标有销售额、销量"]),
]


@pytest.mark.parametrize(("question", "passages", "said"), LACKING)
def test_a_word_of_a_field_the_account_lacks_asks_with_that_reason(plan, question, passages, said):
    contract = plan(question)
    assert contract["status"] == "clarify_required"
    assert "query_template" not in contract["execution_ref"]
    assert lacking_passages(contract) == passages
    ask = next(text for text in messages(contract) if text.startswith("原文中的"))
    for words in said:
        assert words in ask, ask
    # the generic reason is not given beside the true one
    assert not any("未能识别" in text and passages[0] in text for text in messages(contract))


def test_two_kinds_of_lacking_field_and_an_unknown_word_are_each_told(plan):
    # in one passage, both attributes are named
    said = messages(plan("上月厨房类目红色款的销量"))
    assert said[0].startswith("原文中的“厨房类目红色款”指类目、颜色：")
    assert "没有类目字段" in said[0] and "也没有颜色字段" in said[0]
    # apart, each is told, and goods that no field holds are quoted with their kind beside them
    contract = plan("上月厨房类目，红色款，头灯的销量")
    assert lacking_passages(contract) == ["厨房类目", "红色款"]
    assert unread_passages(contract) == ["厨房类目", "红色款", "头灯"]


def test_a_field_the_account_has_is_no_lacking_reason(plan):
    # the second account keeps brands: 品牌 there is its field, never a lack
    contract = plan("上月Nova品牌的销售额", "second")
    assert not any("没有品牌字段" in text for text in messages(contract))
    assert "没有品牌字段" in " ".join(messages(plan("上月Nova品牌的销售额")))


@pytest.mark.parametrize(
    "question",
    [
        "上月清仓活动的销量",  # 清仓 is a sale, not a warehouse
        "上月按地区的销量",  # 地区 may be the country
        # a word that holds a colour's, an owner's or a category's word and names none of them
        "看下上个月的运营数据，销售额",
        "上个月各国家销量，分类列出",
    ],
)
def test_words_that_only_look_like_a_lacking_field_keep_the_generic_ask(plan, question):
    contract = plan(question)
    assert contract["status"] == "clarify_required"
    assert lacking_passages(contract) == []


# 最出色 is the best, and 按国家分类 the rows by country: each plans, with no ask of a field.
@pytest.mark.parametrize("question", ["上个月销量最出色的ASIN", "上个月按国家分类统计销量"])
def test_words_of_a_rank_or_a_breakdown_that_hold_a_fields_word_plan(plan, question):
    contract = plan(question)
    assert contract["status"] == "planned"
    assert lacking_passages(contract) == []


# A passage written thousands of times is quoted shortened, with its length, rather than whole:
# the ask stays within the size that a plan may have.
@pytest.mark.parametrize(
    ("question", "written"),
    [("上月销量" + "颜色" * 2045, "颜色" * 2045), ("上月" + "分类" * 2044 + "销量", "分类" * 2044)],
)
def test_a_long_passage_of_a_lacking_field_is_quoted_shortened(plan, question, written):
    contract = plan(question)
    assert contract["status"] == "clarify_required"
    (passage,) = lacking_passages(contract)
    assert passage == written[:20] + "…"
    assert f"（共{len(written)}字）" in messages(contract)[0]
