"""Words of a question that a plan must act on or ask about, never drop: a split by a field named
by a short word (按站, 分国, 按部), a field the account keeps none of (品类, 买家), a yes or no
asked of rows by day, and the gap asked between two periods or two members."""

import pytest

from support.accounts import plan_today, today  # noqa: F401


def dimensions(contract):
    assert contract["status"] == "planned", contract["model_view"]["clarification_messages_zh"]
    return [item["field"] for item in contract["execution_ref"]["query_template"]["dimensions"]]


def disclosures(contract):
    return " ".join(contract["answer_contract"]["required_disclosures_zh"])


def asks(contract):
    assert contract["status"] == "clarify_required"
    return " ".join(contract["model_view"]["clarification_messages_zh"])


@pytest.mark.parametrize(
    ("question", "field"),
    [
        ("这个月按站看一下销售额", "country_name"),
        ("上周分站点统计销量", "country_name"),
        ("本月分国家的销量", "country_name"),
        ("上周按国汇总销售额", "country_name"),
        ("上周分国家卖了多少", "country_name"),
        ("本月按部汇总一下销量", "dept_name"),
        ("上周各部销售额", "dept_name"),
        ("本月按店统计销售额", "channel_name"),
        ("上周分店铺的销量", "channel_name"),
    ],
)
def test_a_short_word_after_a_split_splits_by_its_field(tmp_path, question, field):
    assert dimensions(plan_today("example", question, tmp_path)) == [field]


@pytest.mark.parametrize(
    ("question", "fields"),
    [
        # joined to a field that is split, the short word is split as well, never dropped
        ("上周按部门和站看销量", ["dept_name", "country_name"]),
        ("本月各国家、店的销售额", ["country_name", "channel_name"]),
        ("上周按渠道和部汇总销量", ["channel_name", "dept_name"]),
    ],
)
def test_a_short_word_joined_to_a_split_is_split_too(tmp_path, question, fields):
    assert dimensions(plan_today("example", question, tmp_path)) == fields


@pytest.mark.parametrize("question", ["这个月按站看一下销售额", "上周各站销量"])
def test_a_site_read_as_the_country_beside_channels_is_told(tmp_path, question):
    told = disclosures(plan_today("example", question, tmp_path))
    assert "「站」按国家拆分" in told and "按渠道" in told


@pytest.mark.parametrize("question", ["上周各渠道各站的销售额", "本月按站按店看销量"])
def test_rows_by_channel_beside_the_site_need_no_word_of_the_country(tmp_path, question):
    # the rows are split by channel too: telling the user they are not would be untrue
    contract = plan_today("example", question, tmp_path)
    assert sorted(dimensions(contract)) == ["channel_name", "country_name"]
    assert "按国家拆分" not in disclosures(contract)


@pytest.mark.parametrize(
    "question",
    ["本月按照部汇总销量", "上周销量按部看一下", "上个月销售额分部汇总", "近7天每部卖了多少"],
)
def test_a_short_split_by_department_names_no_department(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert dimensions(contract) == ["dept_name"]
    template = contract["execution_ref"]["query_template"]
    assert [f["field"] for f in template["filters"] if f["field"] != "biz_date"] == []


def test_a_name_ending_like_a_split_is_still_a_department_asked_about(tmp_path):
    assert "“华南分部”" in asks(plan_today("example", "上周华南分部的销售额", tmp_path))


@pytest.mark.parametrize(
    "question",
    [
        # 部 of a department's name, 分 ending another word, 品 and 款 of other words
        "上周九部的销售额",
        "上周部分站点的销量",
        "上周新品销量",
        "上周这款的销量",
    ],
)
def test_a_short_word_elsewhere_splits_nothing(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    if contract["status"] == "planned":
        assert "dept_name" not in dimensions(contract) or "九部" in question
        assert "country_name" not in dimensions(contract) or "站点" in question


@pytest.mark.parametrize("question", ["本月按款统计销量", "上周每款卖了多少"])
def test_a_word_of_the_goods_asks_which_field_it_means(tmp_path, question):
    # the account keeps both ASINs and SKUs: the user is asked which, never given one total
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"


@pytest.mark.parametrize(
    ("question", "lack"),
    [
        ("本月品类销售额", "品类"),
        ("上周类目的销量", "类目"),
        ("上周品牌销量", "品牌"),
        ("本月买家销售额", "没有买家字段"),
        ("上周各顾客的销量", "没有买家字段"),
    ],
)
def test_a_field_the_account_lacks_is_asked_about(tmp_path, question, lack):
    assert lack in asks(plan_today("example", question, tmp_path))


def test_a_kind_of_goods_the_account_keeps_splits_by_it(tmp_path):
    contract = plan_today("second", "上周品牌销售额", tmp_path)
    assert contract["status"] == "planned"
    assert [
        item["field"] for item in contract["execution_ref"]["query_template"]["dimensions"]
    ] == ["brand_name"]


@pytest.mark.parametrize(
    ("question", "told"),
    [
        ("上个月二部日销售额低于3000吗", "先说是否每一天都满足"),
        ("本月九部日销量过20了吗", "先说是否每一天都满足"),
        ("上个月二部日销售额有低于3000的吗", "只要有一天满足即答“有”"),
        ("本月九部日销量有没有过20的", "只要有一天满足即答“有”"),
        # 都 asks it of every day; after a country's name 日 is still each day's figure
        ("上个月加拿大日销量都过15吗", "每一天都满足才答“是”"),
        ("上个月加拿大日销售额低于5000吗", "先说是否每一天都满足"),
        # 都, 全 or 有 inside the words of the bound say which days are asked as well
        ("上个月九部日销售额是不是都高于800", "每一天都满足才答“是”"),
        ("上个月九部日销量全都过10了吗", "每一天都满足才答“是”"),
        ("上个月九部日销量是否有低于5", "只要有一天满足即答“有”"),
        # a day with no row at all is no data, never a day of 0
        ("上个月二部日销量都超过10吗", "按 0 计（账号在这个数据集当天没有任何行的日子除外"),
    ],
)
def test_a_yes_or_no_of_rows_by_day_says_how_to_read_them(tmp_path, question, told):
    contract = plan_today("example", question, tmp_path)
    assert dimensions(contract) == ["biz_date"] and told in disclosures(contract)


def test_days_counted_or_listed_need_no_yes_or_no(tmp_path):
    for at, question in enumerate(
        ["上个月二部日销售额低于3000的有几天", "上个月二部哪几天日销售额低于3000"]
    ):
        (tmp_path / str(at)).mkdir()
        contract = plan_today("example", question, tmp_path / str(at))
        assert "是或否" not in disclosures(contract)


@pytest.mark.parametrize(
    ("question", "told"),
    [
        ("上周五销售额比上周四多多少", "两期之间的变化（多多少）"),
        ("10月比9月少卖了多少", "两期之间的变化（少卖了多少）"),
        ("本月和上月销量相差多少", "两期之间的变化（相差多少）"),
        ("上周二部比九部销售额高出多少", "放在一起比较（高出多少）"),
        ("上月加拿大和美国销量差多少", "放在一起比较（差多少）"),
    ],
)
def test_a_gap_asked_is_told(tmp_path, question, told):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "planned"
    assert told in disclosures(contract)


@pytest.mark.parametrize(
    "question",
    ["上月美国和日本销量最多多少", "本月和上月销售额最低多少", "上个月加拿大和日本销量至少多少"],
)
def test_a_figures_extreme_asks_no_gap(tmp_path, question):
    # 最多多少 and 至少多少 hold 多多少 and 少多少, yet ask of no difference
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "planned"
    told = disclosures(contract)
    assert "放在一起比较" not in told and "两期之间的变化" not in told
