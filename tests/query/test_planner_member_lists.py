"""Questions that ask which members a field has. Where the account's permission enumeration lists
the field, the ask names what the account may see, and nothing else; where it cannot (ASINs, a
member list narrowed by something else) it says why. Members that sell are rows of units above
nothing; those that have sold are read over all time when no time is named, those that sell now
confirm the default window. And every ask about a value that the account may not see names the
members it may see."""

import pytest

from support.filter_plans import VISIBLE, accounts, filters, messages, no_member, one, plan, visible
from support.second_account import ListedAccount

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import

# Members in the example account's tables that it may not see.
UNSEEN = ["销售三部", "B0D4567890"]


def asked(contract):
    assert contract["status"] == "clarify_required"
    assert "query_template" not in contract["execution_ref"]
    return messages(contract)


# account, question, the field as the ask names it, the labels of the fields listed
LISTED = [
    ("example", "我能看哪些部门", "部门", ["部门"]),
    ("example", "账号下所有的部门列一下", "部门", ["部门"]),
    ("example", "部门都有啥", "部门", ["部门"]),
    ("example", "有哪些店铺", "店铺", ["渠道"]),
    ("example", "渠道清单", "渠道", ["渠道"]),
    ("example", "站点列表", "站点", ["国家"]),
    ("example", "当前账号可以看到哪些国家", "国家", ["国家"]),
    ("example", "所有sku清单", "SKU", ["公司SKU"]),
    # in English, named by the field's label
    ("example", "what departments can i see", "部门", ["部门"]),
    ("example", "list all channels", "渠道", ["渠道"]),
    ("example", "which departments exist", "部门", ["部门"]),
    ("second", "有哪些部门", "部门", ["部门"]),
    ("second", "都有哪些品牌", "品牌", ["品牌"]),
    # a word that two enumerated fields answer lists both
    ("second", "sku列表", "SKU", ["公司SKU", "渠道SKU"]),
]


@pytest.mark.parametrize(("account", "question", "shown", "labels"), LISTED)
def test_a_list_of_an_enumerated_field_names_what_the_account_may_see(
    accounts, tmp_path, account, question, shown, labels
):
    (message,) = asked(plan(accounts, tmp_path, account, question))
    assert message.startswith(f"问的是有哪些{shown}：")
    for label in labels:
        assert visible(account, label) in message
    assert "按当前账号的权限枚举列出" in message
    assert not [member for member in UNSEEN if member in message]


@pytest.mark.parametrize(
    ("question", "shown", "label"),
    [
        ("有多少个站点", "站点", "国家"),
        ("我们有几个渠道", "渠道", "渠道"),
        ("how many countries do we have", "国家", "国家"),
    ],
)
def test_a_count_of_an_enumerated_field_is_the_count_it_lists(
    accounts, tmp_path, question, shown, label
):
    (message,) = asked(plan(accounts, tmp_path, "example", question))
    assert message.startswith(f"问的是有多少个{shown}：{visible('example', label)}")


def test_a_list_with_a_period_names_the_members_and_offers_the_period_rows(accounts, tmp_path):
    (message,) = asked(plan(accounts, tmp_path, "example", "上个月有哪些部门"))
    assert visible("example", "部门") in message
    assert "与时间无关" in message
    assert "哪些部门有数据，请补充指标" in message


# question, the start of the ask: what no enumeration can list, or tell apart
NOT_LISTED = [
    # no enumeration lists ASINs, with a period or without
    ("账号下所有asin列一下", "问的是有哪些ASIN：当前账号没有ASIN的授权枚举可以直接列出"),
    ("上个月有哪些asin", "问的是有哪些ASIN：当前账号没有ASIN的授权枚举"),
    # the example account has no enumeration of brands
    ("有哪些品牌", "问的是有哪些品牌：当前账号没有品牌的授权枚举"),
    # members of one field narrowed by another, which the enumeration cannot tell apart
    ("美国有哪些店铺", "问的是有哪些店铺：当前账号的授权枚举只能列出全部可见的渠道，分不出"),
    ("九部有哪些sku", "问的是有哪些SKU：当前账号的授权枚举只能列出全部可见的公司SKU，分不出"),
    ("which departments in the US", "问的是有哪些部门：当前账号的授权枚举只能列出全部可见的部门"),
    # 产品 may be an ASIN as well
    ("产品有哪些", "问的是有哪些产品：请补充要看的指标和时间"),
]


@pytest.mark.parametrize(("question", "message"), NOT_LISTED)
def test_a_list_that_no_enumeration_answers_says_why(accounts, tmp_path, question, message):
    shown = asked(plan(accounts, tmp_path, "example", question))
    assert shown[0].startswith(message)
    assert "共" not in shown[0]  # no members named


def test_an_asin_list_names_the_datasets_whose_rows_list_them(accounts, tmp_path):
    (message,) = asked(plan(accounts, tmp_path, "example", "asin有多少个"))
    assert message.startswith("问的是有多少个ASIN：")
    assert "当前账号含ASIN的数据集：「店铺销售明细」、「FBA库存快照」" in message
    assert "例如“店铺销售明细里有哪些ASIN”" in message


# question, the field the rows are by, whether they are counted
LISTED_ROWS = [
    ("店铺销售明细里有哪些ASIN", "asin", False),  # the question that the ask above offers
    ("店铺销售明细的asin列表", "asin", False),
    ("销售数据的sku清单", "qm_sku", False),
    ("销售数据里asin有几个", "asin", True),
]


@pytest.mark.parametrize(("question", "field", "counted"), LISTED_ROWS)
def test_a_list_of_the_members_in_a_dataset_is_its_rows_over_all_time(
    accounts, tmp_path, question, field, counted
):
    contract = plan(accounts, tmp_path, "example", question)
    assert contract["status"] == "planned", messages(contract)
    query = contract["execution_ref"]["query_template"]
    assert ([d["field"] for d in query["dimensions"]], query["metrics"]) == ([field], [])
    assert query["filters"] == []
    told = contract["answer_contract"]["required_disclosures_zh"]
    assert any(text.endswith("作答时数行数。") for text in told) == counted


def test_a_narrowed_list_still_names_a_member_the_account_may_not_see(accounts, tmp_path):
    shown = asked(plan(accounts, tmp_path, "example", "销售三部有哪些sku"))
    # the member that the account cannot see stops the question whatever else is answered: first
    assert shown[0] == no_member("example", "部门", "销售三部")
    assert shown[1].startswith("问的是有哪些SKU：当前账号的授权枚举只能列出全部可见的公司SKU")


def test_a_failed_enumeration_names_no_member_and_says_so(tmp_path):
    account = {"listed": ListedAccount("dept_name", TimeoutError("read timed out"))}
    (message,) = asked(plan(account, tmp_path, "listed", "有哪些部门"))
    assert "部门的授权枚举调用失败（TimeoutError: read timed out），本次无法列出部门" in message
    assert not [member for member in VISIBLE["second"]["部门"] if member in message]
    assert "按当前账号的权限枚举列出" not in message  # nothing was listed


def test_a_list_as_long_as_one_enumeration_returns_may_not_be_whole(tmp_path):
    skus = [f"QM{number:05d}" for number in range(600)]
    (message,) = asked(
        plan({"listed": ListedAccount("qm_sku", skus)}, tmp_path, "listed", "公司sku清单")
    )
    assert "当前账号可见的公司SKU至少 500 个：“QM00000”" in message
    assert "“QM00029”等（已达单次枚举上限，可能不全）" in message
    assert "QM00030" not in message


def test_a_list_beside_a_figure_is_the_rows_of_that_figure(accounts, tmp_path):
    contract = plan(accounts, tmp_path, "example", "上月销售额 部门清单")
    assert contract["status"] == "planned", messages(contract)
    query = contract["execution_ref"]["query_template"]
    assert [d["field"] for d in query["dimensions"]] == ["dept_name"]
    assert [m["field"] for m in query["metrics"]] == ["sales_amount"]


@pytest.mark.parametrize("question", ["上月没出单的部门有哪些", "部门都有啥", "部门清单"])
def test_the_words_that_ask_for_the_departments_name_none(accounts, tmp_path, question):
    contract = plan(accounts, tmp_path, "example", question)
    assert not [text for text in messages(contract) if text.startswith("部门“")]
    assert not filters(contract)


# question, the rows asked by, the filters beside: the members that have sold, at any time
SOLD_WITH_NO_TIME = [
    ("美国卖过哪些asin", ["asin"], one("country_name", "美国")),
    ("九部卖了哪些asin", ["asin"], one("dept_name", "九部")),
    ("出过单的sku有哪些", ["qm_sku"], []),
    ("有卖过的国家有几个", ["country_name"], []),
]


@pytest.mark.parametrize(("question", "rows", "beside"), SOLD_WITH_NO_TIME)
def test_members_that_sell_with_no_time_named_are_read_over_all_time(
    accounts, tmp_path, question, rows, beside
):
    contract = plan(accounts, tmp_path, "example", question)
    assert contract["status"] == "planned", messages(contract)
    query = contract["execution_ref"]["query_template"]
    assert [d["field"] for d in query["dimensions"]] == rows
    assert [m["field"] for m in query["metrics"]] == ["units"]
    assert filters(contract) == beside
    assert not [f for f in query["filters"] if f["field"] == "biz_date"]
    assert contract["execution_ref"]["time_scope"]["unbounded"] is True
    told = contract["answer_contract"]["required_disclosures_zh"]
    assert any("只列销量大于 0 的行" in text for text in told)
    assert any(text.startswith("原文未限定时间：按全部时间") for text in told)


@pytest.mark.parametrize(
    "question",
    [
        "上个月卖了哪些sku",  # a period named is the period queried
        "上周美国卖的是哪些asin",
    ],
)
def test_members_that_sold_in_a_period_are_read_over_it(accounts, tmp_path, question):
    contract = plan(accounts, tmp_path, "example", question)
    assert contract["status"] == "planned", messages(contract)
    query = contract["execution_ref"]["query_template"]
    assert [f["operator"] for f in query["filters"] if f["field"] == "biz_date"] == [">=", "<="]
    told = contract["answer_contract"]["required_disclosures_zh"]
    assert not any("按全部时间" in text for text in told)


@pytest.mark.parametrize(
    "question",
    [
        "美国卖了哪些asin 前3",  # a rank of what sold is a figure over a window
        "卖得最好的渠道",
        "美国卖了哪些asin，销售额分别多少",  # another figure beside
        "出过单的asin里 销量超过100的",  # a condition on the figure
        # a mean over days: the days are those of the window
        "卖过哪些asin 日均",
        # the members that sell now: which days are now, the question leaves open
        "美国都卖哪些asin",
        "九部在卖哪些asin",
        "美国还卖哪些asin",
        "有销量的渠道有几个",
    ],
)
def test_a_figure_of_what_sold_with_no_time_still_confirms_the_window(accounts, tmp_path, question):
    contract = asked(plan(accounts, tmp_path, "example", question))
    assert "未识别到明确时间范围，需要确认是否使用默认近30天。" in contract, contract


def test_what_sold_each_month_with_no_time_takes_several_months(accounts, tmp_path):
    contract = plan(accounts, tmp_path, "example", "美国每个月都卖了哪些asin")
    assert contract["status"] == "planned", messages(contract)
    told = " ".join(contract["answer_contract"]["required_disclosures_zh"])
    assert "没有写明时间，默认的近30天容不下几个月" in told


# account, question, the field's label, the value that no member settles
UNSETTLED = [
    ("example", "上月销售额 销售三部", "部门", "销售三部"),
    ("example", "部门为销售五部的上月销量", "部门", "销售五部"),
    ("example", "德国 昨天 销量", "国家", "德国"),
    ("example", "QM30001 库存", "公司SKU", "QM30001"),
    ("example", "上个月国家是美，各ASIN销售额", "国家", "美"),
    ("second", "上月英国站的销量", "国家", "英国"),
    ("second", "上月品牌是Anker的销售额", "品牌", "Anker"),
]


@pytest.mark.parametrize(("account", "question", "label", "value"), UNSETTLED)
def test_an_ask_about_a_value_the_account_may_not_see_names_those_it_may(
    accounts, tmp_path, account, question, label, value
):
    assert asked(plan(accounts, tmp_path, account, question))[-1] == no_member(
        account, label, value
    )


def test_an_ask_about_values_none_of_which_settle_names_the_members_too(accounts, tmp_path):
    (message,) = asked(plan(accounts, tmp_path, "second", "上月渠道是星禾-美国、星禾-日本的销售额"))
    assert message.startswith("识别到渠道“星禾-美国”等表述，但均不在当前账号授权范围内")
    assert visible("second", "渠道") in message
