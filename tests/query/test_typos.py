"""A figure's or a field's name typed with one character wrong, of the same sound as an input
method offers it or of a like shape, is read as that name only with the answer told how it was
read. Words of their own that sound like a name are left as they stand, and a name of two
characters is read so only where it stands apart."""

import pytest

from support.accounts import plan_today as plan
from support.accounts import read, today

RUN, ASK = "planned", "clarify_required"
LAST_MONTH = ("2026-11-01", "2026-11-30")


@pytest.mark.parametrize(
    ("question", "written", "meant"),
    [
        ("上周消售额", "消售额", "销售额"),
        ("上月销售鹅按ASIN", "销售鹅", "销售额"),
        ("昨天可受库存", "可受库存", "可售库存"),
        ("昨天的預流庫存", "預流庫存", "预留库存"),  # quoted as written, in traditional characters
        ("上周各渠到的销售额", "渠到", "渠道"),
        ("上周出贷量", "出贷量", "出货量"),
        # 前 of a count of rows, typed by its sound
        ("上个月 销量钱三 的ASIN", "钱", "前"),
        ("上月销售额钱5名的sku", "钱", "前"),
    ],
)
def test_a_typo_is_read_only_with_the_answer_told_how(tmp_path, question, written, meant):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == RUN
    told = f"原文「{written}」按「{meant}」理解（疑似笔误）；如指其他内容，请在问题中写明。"
    assert told in contract["answer_contract"]["required_disclosures_zh"]


@pytest.mark.parametrize(
    "question",
    [
        # the right names, and words of their own that sound like one: nothing is called a typo
        "上个月美国加拿大的销售额",  # 国加 of 美国加拿大 is no 国家
        "上个月小量的销售额",
        "上月取消量",
        "本周赚了多少钱",
        "上个月赚的钱三百多吗",  # money, with its magnitude
        "上个月各部门的销售额",
    ],
)
def test_a_word_that_only_sounds_like_a_name_is_no_typo(tmp_path, question):
    contract = plan("example", question, tmp_path)
    disclosed = contract["answer_contract"]["required_disclosures_zh"]
    assert not [text for text in disclosed if "疑似笔误" in text]
    assert "figure_typo" not in contract["model_view"]["clarification_reason_codes"]


@pytest.mark.parametrize(
    ("question", "not_read_as"),
    [
        # words of their own one sound away from a name, and numbers beside a name: read as the
        # name, each would answer another figure than the one asked about
        ("上个月的应收多少", "sales_amount"),  # what is owed, not 营收
        ("上月小额的订单有多少", "sales_amount"),  # small orders, not 销额
        ("余留的库存", "reserved_qty"),  # the stock left, not 预留
        # 两百 is a number, not 销售量; the bound in pieces is on the units sold
        ("上个月销售两百件以上的ASIN", None),
        ("库存两个月没动的ASIN", "sellable_qty"),
    ],
)
def test_a_real_word_or_a_number_is_not_read_as_the_name_it_sounds_like(
    tmp_path, question, not_read_as
):
    contract = plan("example", question, tmp_path)
    disclosed = contract["answer_contract"]["required_disclosures_zh"]
    assert not [text for text in disclosed if "疑似笔误" in text]
    status, fields, _, _ = read(contract)
    assert status != RUN or not_read_as is None or not_read_as not in fields


@pytest.mark.parametrize(
    ("question", "asked"),
    [
        # a name of two characters is read as a typo only where it stands apart
        ("上个月消量多少", None),
        ("上个月小消量", "小消"),
    ],
)
def test_a_short_name_is_read_as_a_typo_only_where_it_stands_apart(tmp_path, question, asked):
    contract = plan("example", question, tmp_path)
    if asked is None:
        assert read(contract) == (RUN, ["units"], [], LAST_MONTH)
    else:
        assert contract["status"] == ASK
        assert "figure_typo" not in contract["model_view"]["clarification_reason_codes"]


__all__ = ["today"]
