"""A value after its label ends where the period that the time reader took starts, or a figure's
name written onto it, and starts after a period written right after the label; the names of a
list after a label are each a member, whatever joins them; a code written right onto its field
word is the code; and a country's warehouse is the country's rows, told as such. What the account
does not hold still asks, naming only what was written for it."""

import pytest

from support import second_account
from support.accounts import plan_today as plan
from support.accounts import today  # noqa: F401

RUN, ASK = "planned", "clarify_required"


def filtered(contract: dict) -> dict:
    filters = contract["execution_ref"]["query_template"]["filters"]
    return {f["field"]: f["value"] for f in filters}


def asked(contract: dict) -> str:
    return "".join(contract["model_view"].get("clarification_messages_zh", []))


def told(contract: dict) -> str:
    return str(contract)


def wanted(value) -> list:
    return sorted(value) if isinstance(value, list) else [value]


@pytest.mark.parametrize(
    ("question", "field", "members"),
    [
        # each period kind after each copula
        ("部门: 九部前天销售额", "dept_name", ["九部"]),
        ("部门=九部近14天销量", "dept_name", ["九部"]),
        ("部门为九部10月销售额", "dept_name", ["九部"]),
        ("部门是九部2026年10月销量", "dept_name", ["九部"]),
        ("部门：九部上礼拜销量", "dept_name", ["九部"]),
        ("部门：九部双十一销量", "dept_name", ["九部"]),
        ("国家：日本近15天销量", "country_name", ["日本"]),
        ("国家是加拿大上星期销售额", "country_name", ["加拿大"]),
        ("渠道为星禾-加拿大11月销售额", "channel_name", ["星禾-加拿大"]),
        ("渠道=远川-美国昨日销量", "channel_name", ["远川-美国"]),
        # a figure written onto the value, or a period before it
        ("国家：日本销售额近15天", "country_name", ["日本"]),
        ("渠道为远川-美国可售库存", "channel_name", ["远川-美国"]),
        ("部门是销售二部销量本月", "dept_name", ["销售二部"]),
        ("国家：前天的加拿大销量", "country_name", ["加拿大"]),
        ("部门：上礼拜九部销售额", "dept_name", ["九部"]),
        # with no label the field word reads as before
        ("九部近14天销量", "dept_name", ["九部"]),
        # the names of a list, whatever joins them
        ("渠道是星禾-加拿大还有远川-美国本月销量", "channel_name", ["星禾-加拿大", "远川-美国"]),
        ("渠道：星禾-美国；星禾-日本上周销量", "channel_name", ["星禾-日本", "星禾-美国"]),
        ("渠道为远川-美国加星禾-日本昨天销售额", "channel_name", ["星禾-日本", "远川-美国"]),
        ("渠道是星禾-美国，还有星禾-日本近7天销量", "channel_name", ["星禾-日本", "星禾-美国"]),
        ("渠道是星禾-日本…星禾-美国近7天销量", "channel_name", ["星禾-日本", "星禾-美国"]),
        ("加拿大站加日本站本月销量", "country_name", ["加拿大", "日本"]),
        ("国家为加拿大加日本近7天销量", "country_name", ["加拿大", "日本"]),
        ("国家：日本站加美国站上周销量", "country_name", ["日本", "美国"]),
        # codes against their field word
        ("asinB0C1234567本月销售额", "asin", ["B0C1234567"]),
        ("ASIN号B0C1234567上周销量", "asin", ["B0C1234567"]),
        ("SKU编号QM10024上周销量", "qm_sku", ["QM10024"]),
        ("sku-QM20031近7天销量", "qm_sku", ["QM20031"]),
        ("Sku-QM10023本月销量", "qm_sku", ["QM10023"]),
        ("Asin-B0C1234567近7天销量", "asin", ["B0C1234567"]),
        ("SKU号码QM10023上月销量", "qm_sku", ["QM10023"]),
        ("ASIN号码：B0C1234567上周销量", "asin", ["B0C1234567"]),
        # a country's warehouse after the label
        ("国家：日本仓的可售库存", "country_name", ["日本"]),
    ],
)
def test_the_member_written_is_filtered_on_and_nothing_is_asked(tmp_path, question, field, members):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == RUN, asked(contract)
    assert wanted(filtered(contract).get(field)) == members, filtered(contract)


@pytest.mark.parametrize(
    ("question", "named", "not_named"),
    [
        ("部门：十部近14天销量", "“十部”", "十部近14天"),
        ("国家：德国近15天销量", "“德国”", "德国近15天"),
        ("部门：上礼拜的研发部销量", "“研发部”", "研发部销量"),
        ("渠道是星禾-日本还有远川-德国上周销售额", "“远川-德国”", "星禾-日本还有"),
        ("Sku-QM88888本月销量", "QM88888", "产品型号"),
        ("站点是日本加德国上周销量", "“德国”", "日本加德国"),
        ("德国仓可售库存", "“德国”", "仓库这一字段"),
        # 加 before no country joins nothing: the value is asked about whole
        ("国家：日本加急订单上月销量", "“日本加急订单”", "“加急订单”"),
    ],
)
def test_what_the_account_does_not_hold_asks_by_what_was_written_for_it(
    tmp_path, question, named, not_named
):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == ASK
    assert named in asked(contract) and not_named not in asked(contract), asked(contract)


def test_an_asin_the_account_does_not_list_runs_as_written_and_finds_no_rows(tmp_path):
    contract = plan("example", "ASINB0C7777777上周销量", tmp_path)
    assert contract["status"] == RUN, asked(contract)
    assert filtered(contract)["asin"] == "B0C7777777"


@pytest.mark.parametrize(
    ("question", "country", "written"),
    [
        ("日本仓可售库存", "日本", "日本仓"),
        ("美国仓库的在途库存", "美国", "美国仓库"),
        ("美国的仓库存多少", "美国", "美国的仓"),
        ("日本仓库存还有多少", "日本", "日本仓"),
        ("国家是加拿大站仓库的在途库存", "加拿大", "加拿大站仓库"),
    ],
)
def test_a_countrys_warehouse_is_the_countrys_stock_and_the_answer_is_told(
    tmp_path, question, country, written
):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == RUN, asked(contract)
    assert filtered(contract)["country_name"] == country
    assert f"“{written}”按国家“{country}”查询" in told(contract)


@pytest.mark.parametrize("question", ["美西仓可售库存", "加拿大仓储费是多少"])
def test_a_warehouse_of_no_country_or_a_storage_fee_still_asks(tmp_path, question):
    assert plan("example", question, tmp_path)["status"] == ASK


@pytest.mark.parametrize(
    ("question", "label", "members"),
    [
        ("国家：美国加日本上周销量", "国家", "“美国”、“日本”"),
        ("国家为美国站加上日本站上周每天的销量", "国家", "“美国”、“日本”"),
        ("渠道为星禾-美国加星禾-日本昨天销售额", "渠道", "“星禾-美国”、“星禾-日本”"),
        # a list after its label, then a word that adds it up
        ("国家是美国和日本，上周销量加起来多少", "国家", "“美国”、“日本”"),
        ("国家：美国、日本，上周销量一共多少", "国家", "“美国”、“日本”"),
        ("国家是美国、加拿大和日本，上周总共卖了多少件", "国家", "“美国”、“加拿大”、“日本”"),
    ],
)
def test_members_joined_by_a_plus_after_their_label_come_by_row_and_are_told_to_be_added(
    tmp_path, question, label, members
):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == RUN, asked(contract)
    assert f"原文把{label}{members}加在一起问" in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        "国家：美国和日本上周销量",
        "国家：美国加日本比加拿大多多少上周销量",
        # each member's own total, or rows asked by the field
        "国家是美国和日本，上周销量各自一共多少",
        "国家是美国和日本，按国家看上周销量合计",
        # the listed sum set against another member: only the two before 比 are added
        "国家是美国和日本，上周销量加起来比加拿大多多少",
    ],
)
def test_members_listed_or_set_against_a_third_are_not_told_to_be_added(tmp_path, question):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == RUN, asked(contract)
    assert "加在一起问" not in told(contract)


@pytest.mark.parametrize(
    ("question", "field", "members"),
    [
        ("品牌是精选本月销量", "brand_name", ["精选"]),
        ("渠道是远川-美国、本月好物-美国的销量", "channel_name", ["本月好物-美国", "远川-美国"]),
    ],
)
def test_a_member_spelt_with_a_periods_words_is_read_whole_where_the_account_holds_it(
    tmp_path, monkeypatch, question, field, members
):
    for table, values in {
        954: ["本月精选", "精选"],
        952: ["远川-美国", "本月好物-美国", "好物-美国"],
    }.items():
        alias, name, label, _ = second_account.COMPONENTS[table]
        monkeypatch.setitem(second_account.COMPONENTS, table, (alias, name, label, values))
    contract = plan("second", question, tmp_path)
    assert contract["status"] == RUN, asked(contract)
    assert wanted(filtered(contract).get(field)) == members, filtered(contract)
