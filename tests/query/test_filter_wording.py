"""Every filter that a question names is kept, or asked about, whatever the wording: an exclusion
after its value, a value beside a longer one that holds it, a value of a field the dataset lacks,
a code in lower case. Asked of the example account and of a second account."""

import pytest

from kelvra.query.services.planner import entry
from support.filter_plans import (
    EMAIL,
    accounts,
    any_of,
    asks_or_filters,
    filters,
    messages,
    no_member,
    one,
    plan,
    planned_filters,
    values_of,
)
from support.second_account import SecondAccount
from support.unread import unread_passages

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import


EXCLUSIONS = [
    ("example", "上月销售额，九部不算", "部门", "九部", ["销售一部", "销售二部"]),
    ("example", "上月销售额，九部的不算", "部门", "九部", ["销售一部", "销售二部"]),
    ("example", "上月销售额，九部就不算了", "部门", "九部", ["销售一部", "销售二部"]),
    ("example", "九部除外，上月销售额", "部门", "九部", ["销售一部", "销售二部"]),
    ("example", "上月销售额，九部排除在外", "部门", "九部", ["销售一部", "销售二部"]),
    ("example", "上月销售额，把九部去掉", "部门", "九部", ["销售一部", "销售二部"]),
    ("example", "上月部门不是九部的销售额", "部门", "九部", ["销售一部", "销售二部"]),
    ("example", "上月销售额，日本不算", "国家", "日本", ["美国", "加拿大"]),
    ("example", "上月销售额，日本先不看", "国家", "日本", ["美国", "加拿大"]),
    ("example", "上月日本以外的销售额", "国家", "日本", ["美国", "加拿大"]),
    ("example", "上月销售额，日本剔除", "国家", "日本", ["美国", "加拿大"]),
    (
        "example",
        "上月销售额，不算远川-美国",
        "渠道",
        "远川-美国",
        ["星禾-美国", "星禾-加拿大", "星禾-日本"],
    ),
    (
        "example",
        "上月销售额，星禾-加拿大不计",
        "渠道",
        "星禾-加拿大",
        ["星禾-美国", "星禾-日本", "远川-美国"],
    ),
    ("example", "上月销售额，QM10023不要", "公司SKU", "QM10023", ["QM10024", "QM20031", "QM20032"]),
    (
        "example",
        "上月销售额，ＱＭ１００２３不算",
        "公司SKU",
        "QM10023",
        ["QM10024", "QM20031", "QM20032"],
    ),
    ("example", "上月销售额，不计QM10023", "公司SKU", "QM10023", ["QM10024", "QM20031", "QM20032"]),
    ("second", "上月销售额，九部不算", "部门", "九部", ["项目九部", "一部", "销售一部"]),
    ("second", "上月销售额，项目九部不要", "部门", "项目九部", ["九部", "一部", "销售一部"]),
    ("second", "上月销售额，德国不要", "国家", "德国", ["美国", "日本"]),
    (
        "second",
        "上月销售额，不算青麦-德国",
        "渠道",
        "青麦-德国",
        ["远川-美国", "远川-日本", "青麦-英国"],
    ),
    ("second", "上月销售额，琪萝芙不算", "品牌", "琪萝芙", ["Zeta"]),
    ("second", "上月销售额，Zeta除外", "品牌", "Zeta", ["琪萝芙"]),
    ("second", "上月销售额，ＺＥＴＡ的不要", "品牌", "Zeta", ["琪萝芙"]),
    ("second", "上月销售额，QL-US-001去掉", "渠道SKU", "QL-US-001", ["QL-JP-002"]),
    # a blank or 的话 between the value and the word
    ("example", "上月销售额，九部的话不算", "部门", "九部", ["销售一部", "销售二部"]),
    ("example", "上月销售额，九部\u3000不算", "部门", "九部", ["销售一部", "销售二部"]),
    ("second", "上月销售额，德国 不要", "国家", "德国", ["美国", "日本"]),
    ("second", "上月销售额，琪萝芙的话不算", "品牌", "琪萝芙", ["Zeta"]),
    ("second", "上月销售额，Zeta品牌不算", "品牌", "Zeta", ["琪萝芙"]),
    # the value also stands inside a longer one that is asked for
    ("example", "上月远川-美国的销售额，美国不算", "国家", "美国", "原文既要查“远川-美国”"),
    ("example", "上月星禾-日本的销售额，日本除外", "国家", "日本", "原文既要查“星禾-日本”"),
    (
        "second",
        "上月销售额，一部不计，销售一部要",
        "部门",
        "一部",
        "无法确定原文要查哪些部门、排除哪些",
    ),
    # a word of the after-forms written before the value
    ("example", "上月销售额，排除掉九部", "部门", "九部", ["销售一部", "销售二部"]),
    (
        "example",
        "不计入QM10023的上月销售额",
        "公司SKU",
        "QM10023",
        ["QM10024", "QM20031", "QM20032"],
    ),
    ("second", "上月销售额，剔除掉德国", "国家", "德国", ["美国", "日本"]),
    # the value both asked for and refused
    ("example", "上月九部的销售额，九部不算", "部门", "九部", "原文既要查部门“九部”"),
    # a marketplace code or a region that names countries the account may see
    ("example", "上月销售额，US不算", "国家", "US", ["加拿大", "日本"]),
    ("example", "上月销售额，北美不算", "国家", "北美", "要排除的国家“北美”在当前账号可见的"),
    ("second", "上月销售额，de除外", "国家", "de", ["美国", "日本"]),
    # a field that the dataset lacks, or whose value no filter takes, in every form
    (
        "second",
        "上月负责人不是张三的销售额",
        "负责人",
        "张三",
        "原文要排除负责人“张三”，但当前账号的数据没有“负责人”这一字段",
    ),
    (
        "example",
        "上月负责人不是张三的销售额",
        "负责人",
        "张三",
        "原文要排除负责人“张三”，但当前账号的数据没有“负责人”这一字段",
    ),
    (
        "second",
        "上月负责人不等于张三的销售额",
        "负责人",
        "张三",
        "原文要排除负责人“张三”，但当前账号的数据没有“负责人”这一字段",
    ),
    (
        "second",
        "上月负责人非张三的销售额",
        "负责人",
        "张三",
        "原文要排除负责人“张三”，但当前账号的数据没有“负责人”这一字段",
    ),
    (
        "second",
        "上月负责人！＝张三的销售额",
        "负责人",
        "张三",
        "原文要排除负责人“张三”，但当前账号的数据没有“负责人”这一字段",
    ),
    (
        "example",
        "上月负责人≠张三的销售额",
        "负责人",
        "张三",
        "原文要排除负责人“张三”，但当前账号的数据没有“负责人”这一字段",
    ),
    (
        "example",
        "上月运营 不是 “李四”的销售额",
        "运营",
        "李四",
        "原文要排除运营“李四”，但当前账号的数据没有“运营”这一字段",
    ),
    (
        "example",
        "上月除了负责人张三以外的销售额",
        "负责人",
        "张三",
        "原文要排除负责人“张三”，但当前账号的数据没有“负责人”这一字段",
    ),
    (
        "example",
        "上月除负责人张三外的销售额",
        "负责人",
        "张三",
        "原文要排除负责人“张三”，但当前账号的数据没有“负责人”这一字段",
    ),
    (
        "second",
        "上月销售额，负责人张三不算",
        "负责人",
        "张三",
        "原文要排除负责人“张三”，但当前账号的数据没有“负责人”这一字段",
    ),
    (
        "second",
        "上月销售额，不要负责人张三",
        "负责人",
        "张三",
        "原文要排除负责人“张三”，但当前账号的数据没有“负责人”这一字段",
    ),
    (
        "example",
        "上月销售额，排除负责人张三",
        "负责人",
        "张三",
        "原文要排除负责人“张三”，但当前账号的数据没有“负责人”这一字段",
    ),
    (
        "second",
        "上月销售额，剔除运营李四",
        "运营",
        "李四",
        "原文要排除运营“李四”，但当前账号的数据没有“运营”这一字段",
    ),
    (
        "second",
        "上月销售额，运营李四的不算",
        "运营",
        "李四",
        "原文要排除运营“李四”，但当前账号的数据没有“运营”这一字段",
    ),
    (
        "second",
        "昨天库存快照里仓库不是美西仓的可售库存",
        "仓库",
        "美西仓",
        "原文要排除仓库“美西仓”，但当前账号的数据没有“仓库”这一字段",
    ),
    ("second", "上月品牌不是Anker的销售额", "品牌", "Anker", "要排除的品牌“Anker”在当前账号可见的"),
    (
        "example",
        "上月销售额，不要负责人张三的数据",
        "负责人",
        "张三",
        "原文要排除负责人“张三”，但当前账号的数据没有“负责人”这一字段",
    ),
]


# The members that a refusal leaves, as the account may see them; or the start of the ask where
# they cannot be known: a value that another filter's value holds, a value both asked for and
# refused, a region the account does not see whole, or a field that no filter of the account takes.
@pytest.mark.parametrize(("account", "question", "label", "value", "left"), EXCLUSIONS)
def test_a_value_excluded_after_it_is_never_included(
    accounts, tmp_path, account, question, label, value, left
):
    contract = plan(accounts, tmp_path, account, question)
    if isinstance(left, str):
        assert contract["status"] == "clarify_required", (question, filters(contract))
        assert messages(contract)[-1].startswith(left)
        assert "query_template" not in contract["execution_ref"]
        return
    assert contract["status"] == "planned", messages(contract)
    (kept,) = filters(contract)
    assert kept["value"] == (left if len(left) > 1 else left[0])
    assert kept["operator"] == ("in" if len(left) > 1 else "=")
    (told,) = [d for d in contract["answer_contract"]["required_disclosures_zh"] if "排除" in d]
    assert told.startswith(f"已按用户要求排除{label}") and "未将排除项重新扩入查询范围" in told


@pytest.mark.parametrize(
    "question",
    [
        "上月亚马逊销售额，VC不要",
        "上月Amazon销售额，VC除外",
        "上月亚马逊销售额，ＶＣ的不要",
        "上月亚马逊销售额，VC就不算了",
        "上月亚马逊销售额，不算VC",
        "上月亚马逊销售额，不要VC",
        "上月亚马逊销售额，VC 不要",
        "上月亚马逊销售额，VC的话不要",
        "上月亚马逊销售额，VC 平台不要",
    ],
)
def test_a_platform_excluded_before_or_after_it_is_left_out(accounts, tmp_path, question):
    contract = plan(accounts, tmp_path, "second", question)
    assert contract["status"] == "planned"
    assert filters(contract) == one("platform_name", "Amazon SC")
    disclosures = contract["answer_contract"]["required_disclosures_zh"]
    assert "已按用户要求排除亚马逊VC，未将排除项重新扩入查询范围。" in disclosures


def test_the_only_platform_named_being_excluded_never_runs_over_it(accounts, tmp_path):
    contract = plan(accounts, tmp_path, "second", "上月销售额，不算TikTok")
    assert ("platform_name", "TikTok Shop") not in values_of(contract)
    assert contract["status"] != "planned" or filters(contract)


BESIDE_LONGER = [
    ("second", "九部和项目九部上月销售额", any_of("dept_name", "九部", "项目九部")),
    ("second", "部门是九部、项目九部的上月销售额", any_of("dept_name", "九部", "项目九部")),
    ("second", "项目九部和九部上月销售额", any_of("dept_name", "项目九部", "九部")),
    ("second", "一部和销售一部上月销售额", any_of("dept_name", "一部", "销售一部")),
    ("second", "上月销售一部的销售额", one("dept_name", "销售一部")),
    # the number in digits: 销售1部 is 销售一部, never the 一部 beside it
    ("second", "上个月销售1部的销售额", one("dept_name", "销售一部")),
    ("second", "上月销售1部和九部的销量", any_of("dept_name", "销售一部", "九部")),
    ("example", "九部和销售1部上个月的销售额", any_of("dept_name", "九部", "销售一部")),
    ("example", "上个月销售2部的销量", one("dept_name", "销售二部")),
    # 销售 in a department's name asks nothing of sales: a stock question stays one
    ("example", "销售二部现在的可售库存", one("dept_name", "销售二部")),
    ("example", "销售一部昨天的可售库存", one("dept_name", "销售一部")),
    (
        "second",
        "日本和远川-日本上月销售额",
        one("channel_name", "远川-日本") + one("country_name", "日本"),
    ),
    ("second", "上月远川-日本的销售额", one("channel_name", "远川-日本")),
    (
        "example",
        "美国和远川-美国上月销售额",
        one("channel_name", "远川-美国") + one("country_name", "美国"),
    ),
    ("example", "上月远川-美国的销售额", one("channel_name", "远川-美国")),
    ("example", "九部和销售一部上月销售额", any_of("dept_name", "九部", "销售一部")),
]


@pytest.mark.parametrize(("account", "question", "expected"), BESIDE_LONGER)
def test_a_value_named_beside_a_longer_one_that_holds_it_is_kept(
    accounts, tmp_path, account, question, expected
):
    assert planned_filters(accounts, tmp_path, account, question) == expected


@pytest.mark.parametrize(
    ("question", "message"),
    [
        ("一部和销售一部上月销售额", "部门“一部”没有唯一完整等值的授权成员"),
        ("九部和项目九部上月销售额", "部门“项目九部”没有唯一完整等值的授权成员"),
        # the name asked about is the one written, not its number alone
        ("上个月销售三部的销量", "部门“销售三部”没有唯一完整等值的授权成员"),
        ("上个月销售一部和销售3部的销量", "部门“销售3部”没有唯一完整等值的授权成员"),
    ],
)
def test_a_shorter_value_this_account_may_not_see_is_asked_about(
    accounts, tmp_path, question, message
):
    contract = plan(accounts, tmp_path, "example", question)
    assert contract["status"] == "clarify_required"
    assert messages(contract)[-1].startswith(message)


NO_SKU = "SKU“ABC-001”没有唯一完整等值的授权成员"
MISSING_FIELD = [
    ("second", "昨天库存快照里九部的可售库存", "“九部”是当前账号授权的部门取值", None),
    ("second", "昨天库存快照里美国的可售库存", "“美国”是当前账号授权的国家取值", None),
    ("second", "昨天库存快照里远川-美国的可售库存", "“远川-美国”是当前账号授权的渠道取值", None),
    ("second", "昨天库存快照里US站的可售库存", "“美国”是当前账号授权的国家取值", None),
    (
        "second",
        "昨天库存快照里项目九部和一部的可售库存",
        "“项目九部”、“一部”是当前账号授权的部门取值",
        None,
    ),
    ("second", "昨天库存快照里部门是九部的可售库存", "“九部”是当前账号授权的部门取值", None),
    ("second", "昨天库存快照里QM10023的可售库存", None, one("qm_sku", "QM10023")),
    ("second", "昨天库存快照里的可售库存", None, []),
    ("example", "昨天FBA库存快照里九部的可售库存", None, one("dept_name", "九部")),
    ("example", "昨天FBA库存快照里日本的可售库存", None, one("country_name", "日本")),
    # a value after a field's name that no component of the dataset reads, in every label form
    ("example", "上月SKU为ABC-001的销售额", NO_SKU, None),
    ("example", "上月SKU：ABC-001的销售额", NO_SKU, None),
    ("example", "上月SKU=ABC-001的销售额", NO_SKU, None),
    ("example", "上月SKU是ABC-001的销售额", NO_SKU, None),
    ("example", "上月sku等于ABC-001的销售额", NO_SKU, None),
    ("example", "上月SKU属于ABC-001的销售额", NO_SKU, None),
    ("example", "上月SKU ABC-001的销售额", NO_SKU, None),
    ("example", "上月ＳＫＵ＝ＡＢＣ－００１的销售额", NO_SKU, None),
    ("example", "上月SKU就是“ABC-001”的销售额", NO_SKU, None),
    ("example", "上月负责人为张三的销售额", "负责人“张三”没有唯一完整等值的授权成员", None),
    ("example", "上月运营是李四的销售额", "运营“李四”没有唯一完整等值的授权成员", None),
    ("example", "上月仓库为美西仓的可售库存", "仓库“美西仓”没有唯一完整等值的授权成员", None),
    ("example", "上月ASIN为xyz的销售额", "ASIN“xyz”没有唯一完整等值的授权成员", None),
    ("example", "上月品牌属于Anker的销售额", "品牌“Anker”没有唯一完整等值的授权成员", None),
    ("example", "上月品牌 Anker的销售额", "品牌“Anker”没有唯一完整等值的授权成员", None),
    ("second", "上月SKU为ABC-001的销售额", NO_SKU, None),
    ("second", "上月负责人是张三的销售额", "负责人“张三”没有唯一完整等值的授权成员", None),
    ("second", "昨天库存快照里仓库是美西仓的可售库存", "仓库“美西仓”没有", None),
    # a bare code of a field that the dataset lacks
    ("example", "上月ABC-001的销售额", "产品型号“ABC-001”没有唯一完整等值的授权成员", None),
    ("second", "昨天库存快照里ABC-001的可售库存", "产品型号“ABC-001”没有", None),
    ("second", "上月Zeta-Pro品牌的销售额", "产品型号“Zeta-Pro”没有", None),
    # what a field's name introduces and a filter takes, and what is no value
    ("example", "上月店铺为远川的销售额", None, one("channel_name", "远川-美国")),
    ("example", "上月SKU为qm10024的销售额", None, one("qm_sku", "QM10024")),
    ("example", "上月部门属于九部的销售额", None, one("dept_name", "九部")),
    ("example", "上月渠道属于远川-美国的销售额", None, one("channel_name", "远川-美国")),
    ("example", "上月销售额最高的SKU是哪个", None, []),
    ("example", "上月以渠道为维度的销售额", None, []),
    ("second", "上月SKU为ql-jp-002的销售额", None, one("sell_sku", "QL-JP-002")),
    ("second", "上月品牌 Zeta的销售额", None, one("brand_name", "Zeta")),
    ("second", "上月Amazon-SC的销售额", None, one("platform_name", "Amazon SC")),
    ("second", "上月店铺为TikTok的销量", None, one("platform_name", "TikTok Shop")),
    (
        "second",
        "上月店铺 Amazon 的销售额",
        None,
        any_of("platform_name", "Amazon SC", "Amazon VC"),
    ),
    ("example", "上月店铺为所有的销售额", None, []),
    ("second", "上月SKU为全部的销售额", None, []),
]


@pytest.mark.parametrize(("account", "question", "message", "expected"), MISSING_FIELD)
def test_a_value_of_a_field_the_dataset_lacks_is_asked_about(
    accounts, tmp_path, account, question, message, expected
):
    contract = plan(accounts, tmp_path, account, question)
    asks_or_filters(contract, message, expected)
    assert message is None or "没有" in messages(contract)[-1]


LISTS = [
    (
        "second",
        "上月渠道是远川-美国、星禾-美国的销售额",
        no_member("second", "渠道", "星禾-美国"),
        None,
    ),
    (
        "second",
        "上月店铺为远川-美国和星禾-美国的销售额",
        no_member("second", "渠道", "星禾-美国", shown="店铺"),
        None,
    ),
    (
        "second",
        "上月渠道是远川-美国、星禾-日本的销售额",
        no_member("second", "渠道", "星禾-日本"),
        None,
    ),
    (
        "second",
        "上月店铺为远川-美国和星禾-日本的销售额",
        no_member("second", "渠道", "星禾-日本", shown="店铺"),
        None,
    ),
    (
        "second",
        "上月渠道为远川-美国与星禾-美国的销售额",
        no_member("second", "渠道", "星禾-美国"),
        None,
    ),
    (
        "second",
        "上月渠道为远川-美国及星禾-美国的销售额",
        no_member("second", "渠道", "星禾-美国"),
        None,
    ),
    (
        "second",
        "上月渠道为远川-美国跟星禾-美国的销售额",
        no_member("second", "渠道", "星禾-美国"),
        None,
    ),
    (
        "second",
        "上月渠道为远川-美国或者星禾-美国的销售额",
        no_member("second", "渠道", "星禾-美国"),
        None,
    ),
    (
        "second",
        "上月渠道为远川-美国/星禾-美国的销售额",
        no_member("second", "渠道", "星禾-美国"),
        None,
    ),
    (
        "second",
        "上月渠道为远川-美国，星禾-美国的销售额",
        no_member("second", "渠道", "星禾-美国"),
        None,
    ),
    (
        "second",
        "上月渠道为远川-美国 星禾-美国的销售额",
        no_member("second", "渠道", "星禾-美国"),
        None,
    ),
    (
        "second",
        "上月渠道＝“远川-美国”、“星禾-美国”的销售额",
        no_member("second", "渠道", "星禾-美国"),
        None,
    ),
    ("second", "上月品牌是Zeta和Anker的销售额", no_member("second", "品牌", "Anker"), None),
    (
        "second",
        "上月公司SKU是QM10023、QM99999的销售额",
        no_member("second", "公司SKU", "QM99999"),
        None,
    ),
    (
        "second",
        "上月ＳＫＵ为ＱＭ１００２３、ＱＭ９９９９９的销售额",
        no_member("second", "公司SKU", "QM99999"),
        None,
    ),
    (
        "second",
        "上月渠道SKU是QL-US-001与QL-UK-009的销售额",
        no_member("second", "渠道SKU", "QL-UK-009"),
        None,
    ),
    (
        "example",
        "上月渠道是远川-美国、青麦-美国的销售额",
        no_member("example", "渠道", "青麦-美国"),
        None,
    ),
    (
        "example",
        "上月公司SKU为QM10023和QM99999的销售额",
        no_member("example", "公司SKU", "QM99999"),
        None,
    ),
    (
        "second",
        "上月渠道是星禾-美国、星禾-日本的销售额",
        "识别到渠道“星禾-美国”等表述，但均不在当前账号授权范围内",
        None,
    ),
    # every item authorised, whatever the separator
    (
        "example",
        "上月渠道是远川-美国、星禾-美国的销售额",
        None,
        any_of("channel_name", "远川-美国", "星禾-美国"),
    ),
    (
        "example",
        "上月渠道为远川-美国 星禾-日本的销售额",
        None,
        any_of("channel_name", "远川-美国", "星禾-日本"),
    ),
    (
        "second",
        "上月渠道为远川-美国 远川-日本的销售额",
        None,
        any_of("channel_name", "远川-美国", "远川-日本"),
    ),
    (
        "second",
        "上月公司SKU是QM10023和QM20417的销售额",
        None,
        any_of("qm_sku", "QM10023", "QM20417"),
    ),
    (
        "example",
        "渠道为远川-美国、星禾-美国、星禾-加拿大三个当前账号授权渠道中的任意一个，上月销售额",
        None,
        any_of("channel_name", "远川-美国", "星禾-美国", "星禾-加拿大"),
    ),
    # a time, a comparison, a breakdown, a field or a new clause ends the list
    ("example", "上月渠道是远川-美国和去年比的销售额", None, one("channel_name", "远川-美国")),
    ("example", "本月渠道是远川-美国和上月相比的销售额", None, one("channel_name", "远川-美国")),
    ("example", "上月渠道是远川-美国、各ASIN的销售额", None, one("channel_name", "远川-美国")),
    ("example", "上月渠道是远川-美国，看一下销售额", None, one("channel_name", "远川-美国")),
    ("example", "上个月渠道: 星禾-美国 的各ASIN销售额", None, one("channel_name", "星禾-美国")),
    ("second", "上月品牌是Zeta和去年同期比的销售额", None, one("brand_name", "Zeta")),
    ("second", "上月品牌是Zeta和ASIN的销售额", None, one("brand_name", "Zeta")),
    ("second", "上月店铺为远川-美国、各ASIN的销售额", None, one("channel_name", "远川-美国")),
    (
        "second",
        "上月渠道是远川-美国和国家是日本的销售额",
        None,
        one("channel_name", "远川-美国") + one("country_name", "日本"),
    ),
    # after a comma or a blank, a clause that is not written like a value ends the list
    ("example", "上月渠道是远川-美国，总销售额", None, one("channel_name", "远川-美国")),
    ("second", "上月渠道是远川-美国 累计销售额", None, one("channel_name", "远川-美国")),
    ("second", "上月渠道是远川-美国，我想知道销售额", None, one("channel_name", "远川-美国")),
    ("second", "上月品牌是Zeta，总销售额", None, one("brand_name", "Zeta")),
    # a degree after a field's name refuses no value, though the field, which the account lacks,
    # is asked about
    (
        "example",
        "上月负责人不是很确定，看下渠道是远川-美国的销售额",
        "原文中的“负责人”：当前账号的数据集没有负责人字段",
        [],
    ),
    # 非空 restricts the rows, which no filter here can: asked, not dropped
    ("second", "上月销售额，渠道非空的", "请求中有表述未能识别", []),
    # a question word after a field's name is no value; the figure it asks is on no dataset
    ("second", "上月店铺是否盈利，看销售额", "当前账号的数据集都没有「利润」", []),
    ("example", "上月销售额，不按店铺拆分", None, []),
    ("example", "上月销售额，不要按部门汇总", None, []),
    ("example", "上月负责人非常多的店铺销售额", "请求中有表述未能识别", []),
]


@pytest.mark.parametrize(("account", "question", "message", "expected"), LISTS)
def test_every_item_of_a_list_after_a_field_name_is_filtered_or_asked_about(
    accounts, tmp_path, account, question, message, expected
):
    asks_or_filters(plan(accounts, tmp_path, account, question), message, expected)


CODES = [
    ("example", "qm10023上月销售额", one("qm_sku", "QM10023")),
    ("example", "上月ＱＭ１００２３的销售额", one("qm_sku", "QM10023")),
    ("example", "上月qm10023和qm20031的销售额", any_of("qm_sku", "QM10023", "QM20031")),
    ("example", "上月公司SKU是qm10024的销售额", one("qm_sku", "QM10024")),
    ("second", "qm10023上月销售额", one("qm_sku", "QM10023")),
    ("second", "上月Qm20417的销售额", one("qm_sku", "QM20417")),
    (
        "second",
        "上月qm20417和ql-us-001的销售额",
        one("sell_sku", "QL-US-001") + one("qm_sku", "QM20417"),
    ),
]


@pytest.mark.parametrize(("account", "question", "expected"), CODES)
def test_a_code_in_any_letter_case_is_matched_whole(
    accounts, tmp_path, account, question, expected
):
    assert planned_filters(accounts, tmp_path, account, question) == expected


@pytest.mark.parametrize(("account", "code"), [("example", "qm99999"), ("second", "qm1002")])
def test_a_code_in_lower_case_that_is_not_authorised_is_asked_about(
    accounts, tmp_path, account, code
):
    contract = plan(accounts, tmp_path, account, f"上月{code}的销售额")
    assert contract["status"] == "clarify_required"
    assert "query_template" not in contract["execution_ref"]


UNSEEN_COUNTRIES = [
    ("example", "上月德国的销售额", "德国"),
    ("example", "德国上月的销售额", "德国"),
    ("example", "上月销售额，只看德国", "德国"),
    ("example", "上月英国站销售额", "英国"),
    ("example", "上月中国的销售额", "中国"),
    ("example", "上月中国区的销售额", "中国"),
    ("example", "上月\u3000德国\u3000的销售额", "德国"),
    ("example", "上月“英国”的销售额", "英国"),
    ("example", "美国和德国上月销售额", "德国"),
    ("example", "上月德国的销售额，英国不算", "德国"),
    ("example", "上月澳洲的销售额", "澳洲"),
    ("second", "上月英国站的销售额", "英国"),
    ("second", "上月法国和德国的销售额", "法国"),
    ("second", "上月就法国的销售额", "法国"),
    ("second", "昨天库存快照里英国的可售库存", "英国"),
    # countries a seller names, in full or short
    ("example", "上月韩国的销售额", "韩国"),
    ("example", "上月南非的销售额", "南非"),
    ("example", "上月爱尔兰站销售额", "爱尔兰"),
    ("second", "上月印尼的销售额", "印尼"),
    ("second", "上月英站的销售额", "英站"),
    # regions whose members vary with who names them
    ("example", "上月欧洲的销售额", "欧洲"),
    ("example", "上月欧盟的销售额", "欧盟"),
    ("example", "上月中东的销售额", "中东"),
    ("example", "上月东南亚的销售额", "东南亚"),
    ("example", "上月EU站的销售额", "EU"),
    # marketplace codes, in any width and case, with or without 站
    ("example", "上月DE站销售额", "DE"),
    ("example", "上月ＤＥ站销售额", "DE"),
    ("example", "上月de的销售额", "de"),
    ("example", "站点为UK的上月销售额", "UK"),
    ("example", "上月US和DE的销售额", "DE"),
    ("second", "上月UK站销售额", "UK"),
    ("second", "上月us和CA的销售额", "CA"),
]


SEEN_IN_PART = [
    ("example", "上月北美的销售额", "北美", ["美国", "加拿大"]),
    ("example", "站点是北美的上月销售额", "北美", ["美国", "加拿大"]),
    ("example", "上月日韩的销售额", "日韩", ["日本"]),
    ("second", "上月欧洲的销售额", "欧洲", ["德国"]),
    ("second", "上月美加的销售额", "美加", ["美国"]),
    ("second", "国家是EU的上月销售额", "EU", ["德国"]),
    # a code beside a labelled country that the filter would leave out
    ("example", "上月国家是日本的US站销售额", "US", ["美国"]),
]


@pytest.mark.parametrize(("account", "question", "named", "seen"), SEEN_IN_PART)
def test_countries_named_but_not_all_filtered_ask_with_those_the_account_may_see(
    accounts, tmp_path, account, question, named, seen
):
    contract = plan(accounts, tmp_path, account, question)
    assert contract["status"] == "clarify_required", (question, filters(contract))
    shown = "、".join(f"“{country}”" for country in seen)
    assert messages(contract)[-1] == (
        f"国家“{named}”没有唯一完整等值的授权成员，当前账号可见的近似成员：{shown}；"
        "请指定当前账号可见的准确国家名称。"
    )
    assert "query_template" not in contract["execution_ref"]


@pytest.mark.parametrize(("account", "question", "country"), UNSEEN_COUNTRIES)
def test_a_country_the_account_may_not_see_is_asked_about(
    accounts, tmp_path, account, question, country
):
    contract = plan(accounts, tmp_path, account, question)
    assert contract["status"] == "clarify_required", (question, filters(contract))
    assert messages(contract)[-1] == no_member(account, "国家", country)
    assert "query_template" not in contract["execution_ref"]


SEEN_OR_NOT_NAMED = [
    ("example", "上月美国站的销售额", one("country_name", "美国")),
    ("example", "上月日本的销售额", one("country_name", "日本")),
    ("example", "上月销售额，德国不算", []),
    ("second", "上月德国站的销售额", one("country_name", "德国")),
    ("second", "上月青麦-英国的销售额", one("channel_name", "青麦-英国")),
    # a marketplace code, in any width and case, after a label or on its own
    ("example", "上月US站销售额", one("country_name", "美国")),
    ("example", "上月ＵＳ站销售额", one("country_name", "美国")),
    ("example", "上月us站的销售额", one("country_name", "美国")),
    ("example", "上月 Jp 站的销售额", one("country_name", "日本")),
    ("example", "国家是US的上月销售额", one("country_name", "美国")),
    ("example", "站点为JP站的上月销售额", one("country_name", "日本")),
    ("second", "上月DE站销售额", one("country_name", "德国")),
    # a short form, and a region the account sees whole
    ("example", "上月美站的销售额", one("country_name", "美国")),
    ("example", "上月加站的销售额", one("country_name", "加拿大")),
    ("example", "日站上月销售额", one("country_name", "日本")),
    ("example", "上月日区的销量", one("country_name", "日本")),
    ("example", "日站和美站上月销售额", any_of("country_name", "日本", "美国")),
    ("example", "今日本站的销售额", one("country_name", "日本")),
    ("example", "上月美加的销售额", any_of("country_name", "美国", "加拿大")),
    ("example", "国家是美加的上月销售额", any_of("country_name", "美国", "加拿大")),
    # several countries, codes among them
    ("example", "上月美国和CA的销售额", any_of("country_name", "美国", "加拿大")),
    ("example", "上月US/CA的销售额", any_of("country_name", "美国", "加拿大")),
    ("example", "国家：美国、CA的上月销售额", any_of("country_name", "美国", "加拿大")),
    ("second", "上月JP和DE的销售额", any_of("country_name", "日本", "德国")),
    # a code inside an ASIN or a SKU names no country
    ("example", "US 3月的销售额", one("country_name", "美国")),
    ("example", "上月B0US123456的销售额", one("asin", "B0US123456")),
    ("example", "上月sales in US的销售额", one("country_name", "美国")),
    ("example", "上月销售额，DE不算", []),
    ("second", "上月ql-us-001的销售额", one("sell_sku", "QL-US-001")),
]


@pytest.mark.parametrize(("account", "question", "expected"), SEEN_OR_NOT_NAMED)
def test_a_country_the_account_sees_or_that_stands_in_another_value_asks_nothing(
    accounts, tmp_path, account, question, expected
):
    assert planned_filters(accounts, tmp_path, account, question) == expected


@pytest.mark.parametrize(
    "question",
    [
        "上周日站内推广的销售额",
        "12日站内的销售额",
        "周日站外销量",
        "上月销量按日区分",
        "上月按日区间看销量",
    ],
)
def test_a_day_before_site_names_no_country(accounts, tmp_path, question):
    # 周日站内 is a day and 站内, 按日区分 a day and 区分: never the Japanese site.
    contract = plan(accounts, tmp_path, "example", question)
    assert "日本" not in str(contract), filters(contract)


# A country's name or code inside the name of goods, a standard or a currency names no country;
# the goods, which no field holds, are asked about rather than dropped, and so is a currency that
# the template cannot give.
IN_A_WORD = [
    ("上月中国风抱枕的销售额", ["中国风抱枕"]),
    ("上月USB充电器的销售额", ["USB充电器"]),
    ("上月UK尺码的鞋子销售额", ["UK尺码", "鞋子"]),
    ("上月US插头的销售额", ["US插头"]),
    ("上月CA认证产品的销售额", ["CA认证"]),
    ("上月US款的销售额", ["US款"]),
    ("上月IE系列台灯的销售额", ["IE系列台灯"]),
    ("上月BE款的销售额", ["BE款"]),
    ("上月北美黑胡桃餐桌的销售额", ["北美黑胡桃餐桌"]),
    ("上月欧盟认证产品的销售额", ["欧盟认证"]),
    ("上月美加净的销售额", ["美加净"]),
    ("上月完美加湿器的销售额", ["完美加湿器"]),
    ("上月新加站点的销售额", ["新加站点"]),
    ("上月叠加站内优惠的销售额", ["叠加站内优惠"]),
    ("上月港澳站的销售额", ["港澳站"]),
]


@pytest.mark.parametrize(("question", "words"), IN_A_WORD)
def test_a_country_inside_a_word_names_none_and_the_word_is_asked_about(
    accounts, tmp_path, question, words
):
    contract = plan(accounts, tmp_path, "example", question)
    assert contract["status"] == "clarify_required"
    assert contract["model_view"]["clarification_reason_codes"] == ["unread_passage"]
    assert unread_passages(contract) == words


class SiteAccount(SecondAccount):
    """The second account, with its countries spelt as marketplace sites."""

    COUNTRIES = ["美国站", "日本站"]

    def build_simple_and_run(self, *, table_id, dimensions, limit):
        if dimensions[0]["field"] != "country_name":
            return super().build_simple_and_run(
                table_id=table_id, dimensions=dimensions, limit=limit
            )
        rows = [{"country_name": site} for site in self.COUNTRIES]
        return {"result": {"success": True, "data": rows}}


class ItalyAccount(SiteAccount):
    """The second account, which may see Italy, whose code is also a word."""

    COUNTRIES = ["美国", "意大利"]


@pytest.mark.parametrize(
    ("question", "expected"),
    [
        ("上月IT类产品的销售额", []),
        ("上月IT部门的销售额", []),
        ("上月IT站的销售额", one("country_name", "意大利")),
        ("上月it 站点的销售额", one("country_name", "意大利")),
        ("国家是IT的上月销售额", one("country_name", "意大利")),
        ("上月US和IT站的销售额", any_of("country_name", "美国", "意大利")),
    ],
)
def test_a_code_that_is_also_a_word_names_a_country_only_as_a_marketplace(
    tmp_path, question, expected
):
    contract = entry.run_plan(
        question, user_email=EMAIL, base_dir=tmp_path, query_manager=ItalyAccount()
    )
    assert filters(contract) == expected, messages(contract)


@pytest.mark.parametrize(
    ("question", "expected"),
    [
        ("上月美国的销售额", one("country_name", "美国站")),
        ("上月US的销售额", one("country_name", "美国站")),
        ("国家是日本的上月销售额", one("country_name", "日本站")),
        ("上月美国站和JP的销售额", any_of("country_name", "美国站", "日本站")),
    ],
)
def test_a_country_settles_on_the_site_the_account_spells_it_as(tmp_path, question, expected):
    contract = entry.run_plan(
        question, user_email=EMAIL, base_dir=tmp_path, query_manager=SiteAccount()
    )
    assert contract["status"] == "planned", messages(contract)
    assert filters(contract) == expected
