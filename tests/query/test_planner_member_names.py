"""Short names of members that the account settles by itself: 二部 where 销售二部 is the only
department that holds it, a shop's stem with all its channels counted (星禾旗下三个站点), or with
countries beside it (美国站…远川和星禾分开). A shop named with a country it has no channel in asks,
naming the channels it has. On the example account and on a second account."""

import pytest

from kelvra.query.services.planner import entry
from support.accounts import EMAIL, TODAY, account, plan_today, today  # noqa: F401  today pins the business day


def kept(contract, field):
    assert contract["status"] == "planned", contract["model_view"].get("clarification_messages_zh")
    template = contract["execution_ref"]["query_template"]
    values = [item["value"] for item in template["filters"] if item["field"] == field]
    assert len(values) == 1, template["filters"]
    return sorted(values[0]) if isinstance(values[0], list) else [values[0]], template


def disclosures(contract):
    return contract["answer_contract"]["required_disclosures_zh"]


@pytest.mark.parametrize(
    ("name", "question", "members", "said"),
    [
        ("example", "二部上个月的销量", ["销售二部"], ["二部"]),
        (
            "example",
            "一部二部九部这个月销量对比",
            ["九部", "销售一部", "销售二部"],
            ["一部", "二部"],
        ),
        # siblings; on the second account 一部 is a department of its own
        ("example", "上月一部和九部的销售额分别多少", ["九部", "销售一部"], ["一部"]),
        ("example", "部门是二部的上周销量", ["销售二部"], ["二部"]),
        ("second", "上个月一部的销量", ["一部"], []),
    ],
)
def test_a_sales_department_named_without_its_sales(tmp_path, name, question, members, said):
    contract = plan_today(name, question, tmp_path)
    assert kept(contract, "dept_name")[0] == members
    notes = [text for text in disclosures(contract) if "在当前账号只对应" in text]
    assert len(notes) == len(said) and all(
        f"部门“{w}”" in n for w, n in zip(said, notes, strict=True)
    ), notes


@pytest.mark.parametrize(
    ("name", "question"),
    [
        # 二部 is no department of the second account; 一部 beside 销售一部 is another one
        ("second", "二部上个月的销量"),
        ("example", "一部和销售一部上月销售额"),
        # 九部 is no shorthand of 项目九部, nor 三部 of anything seen
        ("second", "上月项目九部和三部的销量"),
        # a country refused beside a shop picks none of its channels
        ("example", "星禾上月销量，不含日本"),
    ],
)
def test_a_short_name_that_does_not_settle_still_asks(tmp_path, name, question):
    contract = plan_today(name, question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert "query_template" not in contract["execution_ref"]


@pytest.mark.parametrize(
    ("name", "question", "channels", "rows"),
    [
        (
            "example",
            "星禾旗下三个站点昨天分别卖了多少",
            ["星禾-加拿大", "星禾-日本", "星禾-美国"],
            True,
        ),
        ("example", "星禾所有站点上月的销售额", ["星禾-加拿大", "星禾-日本", "星禾-美国"], False),
        ("second", "远川两个站上月销量分别多少", ["远川-日本", "远川-美国"], True),
        # countries beside the shops: each shop's channel there
        ("example", "美国站上个月卖了多少件 远川和星禾分开", ["星禾-美国", "远川-美国"], True),
        ("example", "上月日本站星禾的销量", ["星禾-日本"], False),
        ("second", "上月远川日本站的销售额", ["远川-日本"], False),
    ],
)
def test_a_shops_channels_are_the_ones_the_question_means(tmp_path, name, question, channels, rows):
    contract = plan_today(name, question, tmp_path)
    values, template = kept(contract, "channel_name")
    assert values == channels
    assert ("channel_name" in [d["field"] for d in template["dimensions"]]) is rows
    if len(channels) > 1:
        assert [text for text in disclosures(contract) if text.startswith("渠道")], disclosures(
            contract
        )


@pytest.mark.parametrize(
    ("name", "question", "existing"),
    [
        # the shop's own channel, and the other shop's in the country named
        ("example", "远川加拿大站昨天营业额", "“远川-美国”、“星禾-加拿大”"),
        ("example", "远川日本站上周卖了几件", "“远川-美国”、“星禾-日本”"),
        ("example", "远川-加拿大上月销量", "“远川-美国”、“星禾-加拿大”"),
        ("second", "远川德国站上月销量", "远川-美国"),
        # a count of channels the shop does not have
        ("example", "星禾两个站上月销量", "星禾-美国"),
    ],
)
def test_a_shop_with_a_country_it_has_no_channel_in_asks(tmp_path, name, question, existing):
    contract = plan_today(name, question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert "query_template" not in contract["execution_ref"]
    asked = " ".join(contract["model_view"]["clarification_messages_zh"])
    assert existing in asked, asked


@pytest.mark.parametrize(
    ("question", "quoted"),
    [
        ("远川-加拿大近两周每天的销量", "“远川-加拿大”"),
        ("远川-日本销售额排名", "“远川-日本”"),
        ("远川-加拿大占上个月总销量多少", "“远川-加拿大”"),
        # refused: the name, not the stem that it shares with the shop's one channel
        ("不含远川-日本的销售额", "“远川-日本”"),
        ("各渠道销量，远川-加拿大除外", "“远川-加拿大”"),
        ("不含远川-日本和远川-加拿大的销售额", "“远川-日本”、“远川-加拿大”"),
        # written without a dash, it is quoted without one
        ("远川 日本站上月销量", "“远川 日本”"),
    ],
)
def test_a_shop_with_a_country_it_has_no_channel_in_is_quoted_as_written(
    tmp_path, question, quoted
):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    asked = " ".join(contract["model_view"]["clarification_messages_zh"])
    assert f"渠道{quoted}没有唯一完整等值的授权成员" in asked, asked


COUNTRY_TOLD = "按所问国家取"


@pytest.mark.parametrize(
    ("name", "question", "channel", "by_name"),
    [
        # the shop and its country run on: the channel is named by its name, and no country of
        # the question narrows it again
        ("example", "星禾加拿大近两周每天卖了几件", "星禾-加拿大", True),
        ("example", "上周星禾的日本站销售额", "星禾-日本", True),
        ("example", "星禾 美国站昨天营业额", "星禾-美国", True),
        ("second", "上月远川日本站的销售额", "远川-日本", True),
        # the country apart from the shop: the shop's channel there, as the answer is told
        ("example", "星禾上周在加拿大卖了几件", "星禾-加拿大", False),
        ("example", "上月日本站星禾的销量", "星禾-日本", False),
    ],
)
def test_a_channel_named_by_its_name_needs_no_country(tmp_path, name, question, channel, by_name):
    contract = plan_today(name, question, tmp_path)
    values, template = kept(contract, "channel_name")
    assert values == [channel]
    countries = [item for item in template["filters"] if item["field"] == "country_name"]
    told = [text for text in disclosures(contract) if COUNTRY_TOLD in text]
    if by_name:
        assert countries == [] and told == [], (template["filters"], told)
    else:
        assert len(countries) == 1 and told == [f"渠道{COUNTRY_TOLD}“{channel}”查询。"], told


def test_channels_named_by_their_names_compare_as_rows(tmp_path):
    contract = plan_today("example", "星禾美国站和星禾日本站上周销量对比", tmp_path)
    values, template = kept(contract, "channel_name")
    assert values == ["星禾-日本", "星禾-美国"]
    assert [d["field"] for d in template["dimensions"]] == ["channel_name"]
    assert not [item for item in template["filters"] if item["field"] == "country_name"]
    assert not [text for text in disclosures(contract) if not text], disclosures(contract)


def units_of(question, qm, tmp_path):
    answer = entry.run_flow(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)
    assert answer["status"] == "planned", answer["model_view"].get("clarification_messages_zh")
    return sum(row["units"] for row in answer["result"]["data"]["result"]["data"]), answer


@pytest.mark.parametrize(
    ("question", "channels"),
    [
        # one channel by its name, another by a country standing apart: both are sold in
        ("星禾美国和加拿大上周销量", ["星禾-美国", "星禾-加拿大"]),
        ("上周星禾日本站和美国的销量", ["星禾-日本", "星禾-美国"]),
        # every one by its name
        ("星禾美国和星禾加拿大上周销量", ["星禾-美国", "星禾-加拿大"]),
    ],
)
def test_channels_named_by_name_or_by_country_count_every_one(tmp_path, question, channels):
    qm = account("example", tmp_path, TODAY)
    each = sum(units_of(f"{channel}上周销量", qm, tmp_path)[0] for channel in channels)
    units, answer = units_of(question, qm, tmp_path)
    assert units == each, answer["execution_ref"]["query_template"]["filters"]
