"""Members named one by one and put in order get a row each; a selling rank asked in a currency
stands on the amount sold, and members each asked in a currency of their own are told which
result they are read from; 店 after a channel's short name is read with it."""

import pytest

from kelvra.query.services.planner import entry
from support.accounts import EMAIL, TODAY, account, plan_today, today  # noqa: F401
from support.read_plans import planned, rows_shape, told

DEPARTMENTS = ["销售一部", "销售二部", "九部"]


def run(question, tmp_path):
    qm = account("example", tmp_path, TODAY)
    return entry.run_flow(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)


@pytest.mark.parametrize(
    ("question", "field", "members", "metric"),
    [
        ("一部二部九部 本月销售额排个序", "dept_name", DEPARTMENTS, "sales_amount"),
        ("销售一部、销售二部、九部上月销量排一下序", "dept_name", DEPARTMENTS, "units"),
        ("美国 日本 加拿大 上月销量从高到低", "country_name", ["美国", "加拿大", "日本"], "units"),
        ("上月一部二部的销售额降序", "dept_name", DEPARTMENTS[:2], "sales_amount"),
    ],
)
def test_members_put_in_order_get_a_row_each(tmp_path, question, field, members, metric):
    contract = plan_today("example", question, tmp_path)
    dimensions, metrics, order, limit, filters = rows_shape(planned(contract))
    assert (dimensions, metrics, limit) == ([field], [metric], None)
    assert sorted(filters[field]) == sorted(members)
    assert "合计" not in told(contract)
    # the 降 of 降序 is no fall between members
    assert "放在一起比较" not in told(contract)
    if "从高到低" in question or "降序" in question:
        assert order == [(metric, True)]


def test_members_put_in_order_run_one_row_per_member(tmp_path):
    answer = run("一部二部九部 本月销售额排个序", tmp_path)
    rows = answer["result"]["data"]["result"]["data"]
    assert sorted(row["dept_name"] for row in rows) == sorted(DEPARTMENTS)
    assert all(row["sales_amount"] > 0 for row in rows)


@pytest.mark.parametrize(
    "question",
    [
        # one member named, and several members that compare nothing (a sum asked for)
        "九部本月销售额排个序",
        "一部二部九部 本月销售额一共多少",
    ],
)
def test_without_members_to_order_the_rows_stay_as_before(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert "dept_name" not in rows_shape(planned(contract))[0]


@pytest.mark.parametrize(
    ("question", "field", "members"),
    [
        ("美国和日本上月ASIN销量从高到低排序", "country_name", ["美国", "日本"]),
        ("九部和二部上月各ASIN销量从高到低", "dept_name", ["九部", "销售二部"]),
    ],
)
def test_other_rows_put_in_order_are_summed_over_the_members(tmp_path, question, field, members):
    dimensions, metrics, order, _, filters = rows_shape(
        planned(plan_today("example", question, tmp_path))
    )
    assert (dimensions, order) == (["asin"], [("units", True)])
    assert sorted(filters[field]) == sorted(members)


@pytest.mark.parametrize(
    ("question", "metric"),
    [
        ("美国站用美元 日本站用日元 上个月哪个站卖的多", "sales_amount"),
        ("用美元看 上月哪个国家卖得最好", "sales_amount"),
        # a figure named as the rank's basis still decides
        ("用美元看 上月哪个部门卖得多 按销量", "units"),
        ("上月哪个国家卖得最多 按件数 用日元", "units"),
        ("上月哪个国家卖得最多 按销量 用美元", "units"),
        # no currency: the units sold, as before
        ("上月美国和日本哪个卖的多", "units"),
    ],
)
def test_a_selling_rank_asked_in_a_currency_stands_on_the_amount(tmp_path, question, metric):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[1] == [metric]
    priced = "原文要求了币种，币种只用于金额" in told(contract)
    assert priced == (metric == "sales_amount")


def test_members_each_in_their_own_currency_are_read_from_their_result(tmp_path):
    answer = run("美国站用美元 日本站用日元 上个月哪个站卖的多", tmp_path)
    notes = " ".join(answer["answer_contract"]["required_disclosures_zh"])
    assert "“美国”读 USD 结果中“美国”的行，“日本”读 JPY 结果中“日本”的行" in notes
    assert "不得拿不同币种的数值直接比较" in notes
    results = {item["requested_currency"]: item["result"] for item in answer["currency_results"]}
    assert sorted(results) == ["JPY", "USD"]
    for result in results.values():
        rows = result["result"]["data"]["result"]["data"]
        assert sorted(row["country_name"] for row in rows) == ["日本", "美国"]


@pytest.mark.parametrize(
    ("question", "told_of"),
    [
        # units have no currency: the answer is told so, and which result to read is moot
        ("美国站用美元 日本站用日元 上个月销量哪个多", "与币种无关"),
        # both currencies for every member: nothing to read apart
        ("上个月美国和日本的销售额 美元和日元各出一份", None),
    ],
)
def test_a_currency_per_member_is_told_only_where_it_applies(tmp_path, question, told_of):
    text = told(plan_today("example", question, tmp_path))
    assert "从其指定币种的结果中读取" not in text
    assert (told_of in text) if told_of else ("原文为各成员分别指定了币种" not in text)


@pytest.mark.parametrize(
    ("question", "dimensions"),
    [
        ("远川店上月销售额占全部多少", ["channel_name"]),
        ("远川店上月销售额", []),
        ("远川店铺上月销量", []),
    ],
)
def test_a_shop_word_after_a_channels_short_name_is_read_with_it(tmp_path, question, dimensions):
    contract = plan_today("example", question, tmp_path)
    shape = rows_shape(planned(contract))
    assert shape[0] == dimensions
    if not dimensions:
        assert shape[4]["channel_name"] == "远川-美国"


@pytest.mark.parametrize(
    ("question", "channel", "short"),
    [
        ("远川上月销售额", "远川-美国", True),
        ("上月远川店的销量", "远川-美国", True),
        # the channel written whole is no short name
        ("上月星禾-美国销售额", "星禾-美国", False),
    ],
)
def test_a_channels_short_name_is_said_to_stand_for_its_one_channel(
    tmp_path, question, channel, short
):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[4]["channel_name"] == channel
    note = f"渠道“{channel.split('-')[0]}”在当前账号只对应“{channel}”，本次按“{channel}”查询。"
    assert (note in told(contract)) == short
