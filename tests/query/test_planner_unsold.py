"""Members that sold nothing, the lowest members, and a rank inside each of the first groups. A
member with no sales has no row at all: where the account lists the members of the rows' field,
the answer is told which members it sees; where it lists none (ASINs, or members inside another
filter), the answer is told that those with no row are not listed. What the rows cannot settle
still asks, with its own reason."""

import pytest

from kelvra.query.services.planner import entry
from support.accounts import EMAIL, TODAY, plan_today, today  # noqa: F401
from support.sample_account import sample
from support.second_account import ListedAccount

ASK = "clarify_required"
DEPARTMENTS = "“销售一部”、“销售二部”、“九部”"
SKUS = "“QM10023”、“QM10024”、“QM20031”、“QM20032”"
COUNTRIES = "“美国”、“加拿大”、“日本”"
CHANNELS = "“星禾-美国”、“星禾-加拿大”、“星禾-日本”、“远川-美国”"
SECOND_CHANNELS = "“远川-美国”、“远川-日本”、“青麦-德国”、“青麦-英国”"
NOT_LISTED = "本次无法列出它们"
OTHER_FILTER = "名单不按本次的其他筛选条件划分"


def template(contract):
    assert contract["status"] == "planned", contract["model_view"]["clarification_messages_zh"]
    return contract["execution_ref"]["query_template"]


def told(contract):
    return contract["answer_contract"]["required_disclosures_zh"]


def shape(query):
    """The rows, the order and the limit that run, and the days."""
    days = [f["value"] for f in query["filters"] if f["field"] == "biz_date"]
    return (
        [d["field"] for d in query["dimensions"]],
        [(o["field"], o["desc"]) for o in query.get("orderBy") or []],
        query.get("limit"),
        (days[0], days[-1]) if days else None,
    )


YESTERDAY = ("2026-12-29", "2026-12-29")
LAST_WEEK = ("2026-12-21", "2026-12-27")
LAST_MONTH = ("2026-11-01", "2026-11-30")


# question, the account, the rows' field, the days, the word read as units at nothing, and the
# members the answer is told of (or why none can be)
UNSOLD = [
    ("昨天没出单的部门", "example", "dept_name", YESTERDAY, "没出单", DEPARTMENTS),
    ("哪个部门昨天一单没出", "example", "dept_name", YESTERDAY, "一单没出", DEPARTMENTS),
    ("零销量的国家 上周", "example", "country_name", LAST_WEEK, "零销量", COUNTRIES),
    ("上个月没卖的SKU", "example", "qm_sku", LAST_MONTH, "没卖", SKUS),
    ("上个月没卖掉的SKU", "example", "qm_sku", LAST_MONTH, "没卖掉", SKUS),
    ("上周哪些渠道没动销", "example", "channel_name", LAST_WEEK, "没动销", CHANNELS),
    ("上月哪些SKU没有销量", "example", "qm_sku", LAST_MONTH, "没有销量", SKUS),
    ("上月没出单的渠道", "second", "channel_name", LAST_MONTH, "没出单", SECOND_CHANNELS),
    ("上月哪些SKU一件都没卖出去", "example", "qm_sku", LAST_MONTH, "一件都没卖出去", SKUS),
    ("which skus had no sales last month", "example", "qm_sku", LAST_MONTH, "no sales", SKUS),
    # ASINs are listed by no enumeration: those with no row cannot be named
    ("昨天没出单的asin", "example", "asin", YESTERDAY, "没出单", NOT_LISTED),
    ("上周哪些ASIN没卖过", "example", "asin", LAST_WEEK, "没卖过", NOT_LISTED),
    # nor are the SKUs of one department: the list of SKUs is the whole account's
    ("九部上个月没出单的SKU", "example", "qm_sku", LAST_MONTH, "没出单", OTHER_FILTER),
]


@pytest.mark.parametrize(("question", "account", "rows", "days", "word", "members"), UNSOLD)
def test_members_that_sold_nothing_are_the_rows_at_nothing_beside_those_with_none(
    tmp_path, question, account, rows, days, word, members
):
    contract = plan_today(account, question, tmp_path)
    units = "order_units" if account == "second" else "units"
    assert shape(template(contract)) == ([rows], [(units, False)], None, days)
    texts = " ".join(told(contract))
    assert f"“销量”为0（原文「{word}」）" in texts
    assert members in texts
    # an empty result is never every member having sold
    assert "不得把结果为空说成全部" in texts


# Conditions and ranks on the low side, written with figures: the members with no row meet them,
# or are the last.
LOW = [
    # a bound that nothing meets too
    ("上月销量为0的SKU", "qm_sku", None, SKUS),
    ("上个月销售额低于1000的SKU", "qm_sku", None, SKUS),
    ("本月销量小于10的部门", "dept_name", None, DEPARTMENTS),
    ("上个月没有销售额的部门", "dept_name", None, DEPARTMENTS),  # the amount at nothing
    # the last members: every row of a listed field runs
    ("11月卖的最差的2个SKU", "qm_sku", None, SKUS),
    ("上月销量最低的部门", "dept_name", None, DEPARTMENTS),
    ("上周销售额后两名的国家", "country_name", None, COUNTRIES),
    # the last ASINs keep their limit, and are told that ASINs with no sales are not among them
    ("上月销量最低的3个ASIN", "asin", 3, NOT_LISTED),
]


@pytest.mark.parametrize(("question", "rows", "limit", "members"), LOW)
def test_members_with_no_row_are_told_beside_the_low_rows(tmp_path, question, rows, limit, members):
    contract = plan_today("example", question, tmp_path)
    dimensions, order, cut, _ = shape(template(contract))
    assert (dimensions, order[0][1], cut) == ([rows], False, limit)
    assert any(members in text and "没有销售记录" in text for text in told(contract))
    # the example's rows are bound by four components: a listed SKU may have every row in a
    # department that the account cannot see, so no row is no visible data, never 0
    if members != NOT_LISTED:
        assert any("没有当前账号可见的" in t and "不得把它记为 0" in t for t in told(contract))
        assert not any("可见范围内的 0" in text for text in told(contract))


@pytest.mark.parametrize(
    "question",
    [
        "上月销量前2的SKU",  # the top, which members with no sales never reach
        "上月各部门销量从多到少",
        "上月可售库存最低的SKU",  # a stock level, which a member with no row may well have
        "上月销量最低的SKU和最高的SKU",  # two ends, which one order cannot hold
        "上月美国和日本的销量",
    ],
)
def test_no_member_with_no_row_is_told_where_none_belongs_among_the_rows(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    if contract["status"] == "planned":
        assert not any("没有销售记录" in text for text in told(contract)), told(contract)


@pytest.mark.parametrize("question", ["上个月没卖完的SKU", "各ASIN没卖完的货"])
def test_stock_not_sold_out_is_no_member_that_sold_nothing(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    view = contract["model_view"]
    texts = (
        told(contract)
        + view["clarification_messages_zh"]
        + view.get("pending_confirmations_zh", [])
    )
    assert not any("「没卖」" in text for text in texts), texts


@pytest.mark.parametrize(
    ("question", "word"),
    [
        ("九部昨天没出单吗", "没出单"),
        ("远川-美国上周一单都没出？", "一单都没出"),
    ],
)
def test_whether_one_member_sold_nothing_is_its_total_compared_with_nothing(
    tmp_path, question, word
):
    contract = plan_today("example", question, tmp_path)
    assert shape(template(contract))[:3] == ([], [], None)
    assert any(
        f"整体数值是否满足条件（“销量”为0（原文「{word}」））" in text for text in told(contract)
    )


@pytest.mark.parametrize(
    ("question", "message"),
    [
        # no bound: nothing sold or few, the question does not say
        ("滞销的asin 上个月", "原文「滞销」没有给出销量的界限"),
        ("上个月卖不动的SKU", "原文「卖不动」没有给出销量的界限"),
        # members asked for, with no field to list them by
        ("昨天哪些没出单", "问的是「没出单」的成员，但本次查询没有按字段拆分"),
        ("上周有几个没卖过", "问的是「没卖过」的成员，但本次查询没有按字段拆分"),
        # what a member holds, with no field named: its ASINs, SKUs or channels
        ("上个月销量 九部有哪些", "原文「有哪些」问的是有哪些成员，但没有说明是哪个字段的成员"),
        ("上周销量 星禾-美国都有哪些", "原文「都有哪些」问的是有哪些成员"),
    ],
)
def test_what_the_rows_cannot_settle_is_asked_with_its_reason(tmp_path, question, message):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == ASK
    assert "query_template" not in contract["execution_ref"]
    messages = contract["model_view"]["clarification_messages_zh"]
    assert any(text.startswith(message) for text in messages), messages


@pytest.mark.parametrize(
    ("question", "rows", "outer"),
    [
        ("11月销售额前2的部门 各自卖最好的asin", ["dept_name", "asin"], "前2"),
        ("11月销售额前2的部门 各自的top1 asin", ["dept_name", "asin"], "前2"),
        ("上月销量前3的渠道分别卖得最好的SKU", ["channel_name", "qm_sku"], "前3"),
    ],
)
def test_a_rank_inside_each_of_the_first_groups_runs_every_row(tmp_path, question, rows, outer):
    contract = plan_today("example", question, tmp_path)
    query = template(contract)
    assert shape(query)[0] == rows and query["limit"] is None
    assert not [f for f in query["filters"] if f["field"] != "biz_date"]  # no group named 各自…
    group = "部门" if rows[0] == "dept_name" else "渠道"
    assert any(
        text.startswith(f"用户要求的是先取{outer}的{group}，再在这些{group}内各自取名次")
        for text in told(contract)
    ), told(contract)


@pytest.mark.parametrize(
    ("question", "group"),
    [
        ("11月每个部门卖得最好的asin", "部门"),
        # 分别 after the field ranked, with no rank after it: the members named are the groups
        ("上个月美国和日本销量最高的ASIN分别是哪个", "国家"),
        ("上月九部和销售一部销量最高的SKU分别是", "部门"),
        ("上个月美国和日本各自销量最高的ASIN", "国家"),
    ],
)
def test_a_rank_inside_every_group_keeps_its_own_reading(tmp_path, question, group):
    contract = plan_today("example", question, tmp_path)
    assert template(contract)["limit"] is None
    assert any(text.startswith(f"用户要求的是每个{group}内的名次") for text in told(contract)), (
        told(contract)
    )


# A place counted from the bottom: where the account lists the members, every row runs, so that the
# answer sees which have no row; it counts among the rows and sets those apart. ASINs keep the
# place's own reading, and are told that those with no row are not among it.
@pytest.mark.parametrize(
    ("question", "rows", "limit", "told_text"),
    [
        ("11月销量倒数第二的SKU", "qm_sku", None, f"{SKUS}。没有销售记录"),
        ("上周销售额倒数第三的国家", "country_name", None, f"{COUNTRIES}。没有销售记录"),
        ("11月销量倒数第二的ASIN", "asin", 2, NOT_LISTED),
    ],
)
def test_a_place_from_the_bottom_counts_the_members_with_no_row(
    tmp_path, question, rows, limit, told_text
):
    contract = plan_today("example", question, tmp_path)
    dimensions, order, cut, _ = shape(template(contract))
    assert (dimensions, order[0][1], cut) == ([rows], False, limit)
    texts = told(contract)
    assert any(told_text in text for text in texts), texts
    # the place's own text reads the Nth row of the rows cut to N, which holds only with the cut
    place_text = [text for text in texts if text.startswith("用户要求的是倒数第")]
    assert bool(place_text) == (limit is not None), texts
    if limit is None:
        assert any("在结果的行中从最低的往上数，取倒数第" in text for text in texts), texts


def test_members_named_before_which_sold_nothing_are_each_held_to_nothing(tmp_path):
    contract = plan_today("example", "上个月九部和销售一部哪个没出单", tmp_path)
    query = template(contract)
    assert shape(query)[0] == ["dept_name"]
    assert any(
        "本次按“部门”逐行返回“九部”、“销售一部”各自的数值" in text for text in told(contract)
    )


@pytest.mark.parametrize(
    ("question", "rows", "members"),
    [
        # 有哪些 after the field asks for its members, and names no department
        ("上个月没出单的部门有哪些", ["dept_name"], DEPARTMENTS),
        ("上个月销量为0的部门都有哪些", ["dept_name"], DEPARTMENTS),
        # a field beside the department names none either; combinations have no list
        ("昨天没出单的部门和渠道", ["dept_name", "channel_name"], "本次无法列出它们"),
        # days asked for are the rows by day
        ("上个月哪几天没出单", ["biz_date"], None),
    ],
)
def test_sold_nothing_beside_list_words_runs_the_rows(tmp_path, question, rows, members):
    contract = plan_today("example", question, tmp_path)
    assert shape(template(contract))[0] == rows
    texts = " ".join(told(contract))
    assert "“销量”为0" in texts
    if members:
        assert members in texts
    else:
        assert "没有销售记录" not in texts


@pytest.mark.parametrize(
    "question",
    [
        "上个月九部没卖多少吧",  # few sold, not none
        "上个月没卖几件的SKU",
        "上个月没卖出100件的SKU",  # fewer than a count
        "上个月没卖够200件的渠道",
        "上个月没卖光的SKU",  # not sold out
        "九部上个月有没有销量",  # whether any sold
    ],
)
def test_a_few_sold_or_not_sold_out_is_no_member_that_sold_nothing(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    view = contract["model_view"]
    texts = told(contract) + view["clarification_messages_zh"]
    assert not any("为0（原文" in text or "」的成员" in text for text in texts), texts


def test_a_formula_has_no_value_where_nothing_sold(tmp_path):
    """A rate or a mean per order is not at nothing for a member with no row: it has none, so the
    lowest rows keep their limit and no member with no row is set beside them."""
    payload = sample.metadata()
    payload["fields"].append(
        {
            "dataset_alias": "shop_sales",
            "field_name": "unit_price",
            "verbose_name": "客单价",
            "field_type": "metric",
            "data_type": "number",
            "is_snapshot": False,
            "is_formula": True,
        }
    )
    qm = sample.SqliteQueryManager(sample.create(tmp_path / "account.db", today=TODAY), payload)
    for question, limit in [("上个月客单价最低的2个部门", 2), ("上个月客单价低于100的部门", None)]:
        contract = entry.run_plan(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)
        assert template(contract)["limit"] == limit
        assert not any("没有销售记录" in text for text in told(contract)), told(contract)


def test_the_members_named_are_the_ones_to_look_for_not_all_the_account_sees(tmp_path):
    contract = plan_today("example", "上个月销售一部、九部里哪个部门没出单", tmp_path)
    texts = " ".join(told(contract))
    assert "所问的部门共 2 个：“销售一部”、“九部”。没有销售记录的部门" in texts
    assert "当前账号可见的部门共 2 个" not in texts  # the account sees three


DEPARTMENTS_SEEN = [f"第{number:03d}部" for number in range(600)]


@pytest.mark.parametrize(
    ("seen", "members"),
    [
        # every name is told, past the thirty an ask shows
        (DEPARTMENTS_SEEN[:499], "当前账号可见的部门共 499 个：“第000部”"),
        # as many as one enumeration returns: maybe not all, so none is told as all of them
        (
            DEPARTMENTS_SEEN,
            "当前账号可见的部门至少 500 个，已达单次枚举上限，可能不全，" + NOT_LISTED,
        ),
    ],
)
def test_members_with_no_row_are_all_that_the_enumeration_returned_or_none(tmp_path, seen, members):
    account = ListedAccount("dept_name", seen)
    contract = entry.run_plan(
        "上个月没出单的部门",
        user_email="staff@example.com",
        base_dir=tmp_path,
        query_manager=account,
    )
    (note,) = [text for text in told(contract) if "没有销售记录" in text]
    assert members in note
    if len(seen) < 500:
        assert "“第498部”。没有销售记录" in note and "等" not in note
    else:
        assert "第000部" not in note and "不得把结果为空说成全部部门都有销售" in note


def one_component_account(tmp_path):
    """The example account whose sales rows only the department list binds."""
    components = {901: ("dept_enum", "dept_name", "部门")}
    payload = sample.account_metadata(
        sample.TABLES, components, snapshot_table=sample.INVENTORY_TABLE
    )
    return sample.SqliteQueryManager(
        sample.create(tmp_path / "one_component.db", today=TODAY), payload
    )


# Where no other component binds the rows, a listed member with no row is one whose every row the
# account sees: it truly sold nothing, and counts as 0. Where others do, it has no data in sight.
@pytest.mark.parametrize(
    "question", ["上月销量最低的部门", "上个月没出单的部门", "11月销量倒数第二的部门"]
)
def test_a_member_with_no_row_is_0_only_where_its_rows_are_all_in_sight(tmp_path, question):
    only = entry.run_plan(
        question, user_email=EMAIL, base_dir=tmp_path, query_manager=one_component_account(tmp_path)
    )
    bound = plan_today("example", question, tmp_path)
    (held,) = [text for text in told(only) if DEPARTMENTS + "。没有销售记录" in text]
    (apart,) = [text for text in told(bound) if DEPARTMENTS + "。没有销售记录" in text]
    assert "可见的范围内为 0" in held and "不得把它记为 0" not in held
    assert "可见的范围内为 0" not in apart and "不得把它记为 0" in apart
    assert "渠道、国家、公司SKU也在其授权范围内" in apart
    assert template(only)["limit"] is None and template(bound)["limit"] is None


# Where the list of members cannot be had (another filter, rows by two fields), no row is still
# told as 0 only where no other component binds the rows.
@pytest.mark.parametrize("question", ["B0C1234567上月销量最低的部门", "上月销量最低的部门 按渠道"])
def test_a_member_no_list_names_is_0_only_where_its_rows_are_all_in_sight(tmp_path, question):
    only = entry.run_plan(
        question, user_email=EMAIL, base_dir=tmp_path, query_manager=one_component_account(tmp_path)
    )
    bound = plan_today("example", question, tmp_path)
    (held,) = [text for text in told(only) if "本次无法列出它们" in text]
    (apart,) = [text for text in told(bound) if "本次无法列出它们" in text]
    assert "在结果中没有行（“销量”为 0）" in held and "不一定为 0" not in held
    assert "（“销量”为 0）" not in apart
    assert "在结果中没有行（只说明没有当前账号可见的“销量”数据，不一定为 0）" in apart


# Once the limit is lifted to show which listed members have no row, the rows may still be fewer
# than the places asked (three SKUs hold rows): the answer is told not to fill the rest.
@pytest.mark.parametrize(
    ("question", "short_told"),
    [
        ("上月销量最低的5个SKU", True),
        ("上月销量倒数第五的SKU", True),
        ("上月销售额最低的10个部门", True),
        ("上月销售额最低的部门", False),  # one place over every row: nothing to fill
    ],
)
def test_places_the_rows_cannot_fill_are_not_filled(tmp_path, question, short_told):
    contract = plan_today("example", question, tmp_path)
    assert template(contract)["limit"] is None
    (note,) = [text for text in told(contract) if "不得把它记为 0" in text]
    assert ("不够所问的个数或名次时，须如实说明有可见数据的只有这些" in note) is short_told
