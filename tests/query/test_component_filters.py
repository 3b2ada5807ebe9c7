"""Filter values named in a question, bound to the account's authorised values or asked about,
through the real planner entry and the sample seller account in SQLite."""

import sqlite3
from datetime import timedelta

import pytest

from kelvra.query.services.planner import corvane, entry, time_scope
from kelvra.query.services.planner.metadata_adapter import MetadataAdapter
from support.sample_account import sample
from support.unread import unread_passages

EMAIL = "seller@example.com"
ASK = ("clarify_required", "ask_user_for_component_filter")


@pytest.fixture
def account(tmp_path):
    return sample.SqliteQueryManager(sample.create(tmp_path / "account.db"))


def component_filters(contract):
    template = contract["execution_ref"].get("query_template") or {}
    return [f for f in template.get("filters", []) if f["field"] != "biz_date"]


def one(field, value):
    return [{"field": field, "operator": "=", "value": value}]


def any_of(field, *values):
    return [{"field": field, "operator": "in", "value": list(values)}]


@pytest.mark.parametrize(
    ("question", "filters"),
    [
        ("上个月九部各ASIN的销售额", one("dept_name", "九部")),
        ("上个月9部各ASIN的销售额", one("dept_name", "九部")),
        ("上个月销售一部各ASIN的销售额", one("dept_name", "销售一部")),
        ("上个月九部和销售一部的各ASIN销售额", any_of("dept_name", "九部", "销售一部")),
        ("上个月部门为九部和销售二部的各ASIN销售额", any_of("dept_name", "九部", "销售二部")),
        ("上个月按部门汇总ASIN销量", []),
        ("上个月按照部门汇总ASIN销量", []),
        ("上个月各个部门的ASIN销量", []),
        ("上个月全部门的ASIN销量", []),
        ("上个月部门维度的ASIN销量", []),
        ("上个月渠道是星禾-美国的各ASIN销售额", one("channel_name", "星禾-美国")),
        ("上个月渠道为“远川-美国”的各ASIN销售额", one("channel_name", "远川-美国")),
        ("上个月国家是美国和加拿大的各ASIN销售额", any_of("country_name", "美国", "加拿大")),
        ("上个月各ASIN销售额，用加拿大元", []),
        ("上个月B0C1234567的ASIN销售额", one("asin", "B0C1234567")),
        ("上个月b0c1234567和B0D3456789的ASIN销售额", any_of("asin", "B0C1234567", "B0D3456789")),
        ("上个月QM10023的ASIN销量", one("qm_sku", "QM10023")),
        ("上个月QM10023和QM20031的ASIN销量", any_of("qm_sku", "QM10023", "QM20031")),
        ("上个月QM10023、QM10023和QM20031的ASIN销量", any_of("qm_sku", "QM10023", "QM20031")),
        ("上个月国家是美国、美国、加拿大的各ASIN销售额", any_of("country_name", "美国", "加拿大")),
        (
            "上个月国家是" + "美国、" * 1300 + "日本的各ASIN销售额",
            any_of("country_name", "美国", "日本"),
        ),
    ],
)
def test_named_values_become_filters_of_authorised_values(account, tmp_path, question, filters):
    contract = entry.run_plan(question, user_email=EMAIL, base_dir=tmp_path, query_manager=account)
    assert contract["status"] == "planned", contract["model_view"].get("clarification_messages_zh")
    assert component_filters(contract) == filters


@pytest.mark.parametrize(
    ("question", "filters"),
    [
        ("上个月1111QM10023的ASIN销量", [("qm_sku", "QM10023")]),
        ("上个月各ASIN销售额" + "1" * 4000, []),
    ],
)
def test_digits_that_no_reader_takes_are_asked_about_beside_the_values_read(
    account, tmp_path, question, filters
):
    contract = entry.run_plan(question, user_email=EMAIL, base_dir=tmp_path, query_manager=account)
    assert contract["model_view"]["clarification_reason_codes"] == ["unread_passage"]
    resolved = contract["execution_ref"].get("resolved_component_filters", [])
    assert [(f["field_name"], f["resolved_value"]) for f in resolved] == filters
    assert len(contract["model_view"].get("component_filter_disclosures_zh", [])) == bool(filters)


@pytest.mark.parametrize(
    ("question", "record", "disclosure", "state"),
    [
        (
            "上个月九部各ASIN的销售额",
            ["dept_name", "部门", "九部", "九部", "exact_normalized"],
            "部门按当前账号授权枚举完整等值匹配为“九部”。",
            "resolved",
        ),
        (
            "上个月九部和销售一部的各ASIN销售额",
            ["dept_name", "部门", "九部、销售一部", ["九部", "销售一部"], "exact_normalized"],
            "部门按当前账号授权枚举完整等值匹配为“九部”、“销售一部”（任一命中）。",
            "resolved",
        ),
        # An ASIN is locked by its form, and leaves the state of the enumerated filters alone.
        (
            "上个月b0c1234567和B0D3456789的ASIN销售额",
            [
                "asin",
                "ASIN",
                "B0C1234567、B0D3456789",
                ["B0C1234567", "B0D3456789"],
                "asin_literal_format",
            ],
            "商品 ID 按原文字面锁定为 B0C1234567、B0D3456789。",
            None,
        ),
    ],
)
def test_each_written_filter_is_recorded_and_disclosed(
    account, tmp_path, question, record, disclosure, state
):
    contract = entry.run_plan(question, user_email=EMAIL, base_dir=tmp_path, query_manager=account)
    (written,) = contract["execution_ref"]["resolved_component_filters"]
    keys = ["field_name", "label_zh", "requested_value", "resolved_value", "match_strategy"]
    assert list(written) == keys
    assert list(written.values()) == record
    assert contract["model_view"]["component_filter_disclosures_zh"] == [disclosure]
    assert contract["model_view"].get("component_filter_state") == state
    (applied,) = component_filters(contract)
    assert applied["value"] == written["resolved_value"]
    if state == "resolved":  # the record of an enumerated component holds the filter's own values
        assert applied["value"] is written["resolved_value"]
        keys = list(contract["model_view"])
        assert keys.index("component_filter_state") < keys.index("component_filter_disclosures_zh")


@pytest.mark.parametrize(
    ("question", "message"),
    [
        ("上个月部门为销售三部的各ASIN销售额", "部门“销售三部”没有唯一完整等值的授权成员"),
        ("魔法部上个月各ASIN的销售额", "部门“魔法部”没有唯一完整等值的授权成员"),
        ("上个月九部和三部的各ASIN销售额", "部门“三部”没有唯一完整等值的授权成员"),
        (
            "上个月一部和销售一部的各ASIN销售额",
            "部门“一部”没有唯一完整等值的授权成员，当前账号可见的近似成员：“销售一部”",
        ),
        # Another channel of the same origin is no answer to the one asked for.
        (
            "上个月星禾-德国的各ASIN销售额",
            "渠道“星禾-德国”没有唯一完整等值的授权成员，当前账号可见的近似成员：",
        ),
        ("上个月品牌为“Nova”的各ASIN销售额", "品牌“Nova”没有唯一完整等值的授权成员"),
        ("上个月QM99999的ASIN销量", "公司SKU“QM99999”没有唯一完整等值的授权成员"),
        ("上个月QM10023和QM99999的ASIN销量", "公司SKU“QM99999”"),
        # A country of a list that the account may not see is no country to leave out.
        ("上个月国家：日本、德国的各ASIN销售额", "国家“德国”没有唯一完整等值的授权成员"),
        # Each member of a list that the account may not see is named by itself.
        ("国家是德国、法国的上月销量", "国家“德国”、“法国”没有唯一完整等值的授权成员"),
        ("上个月德国和法国的各ASIN销售额", "国家“德国”、“法国”没有唯一完整等值的授权成员"),
        ("上个月星禾-德国、星禾-法国的销售额", "渠道“星禾-德国”、“星禾-法国”没有唯一完整等值"),
        ("部门是十部、十一部的上月销售额", "部门“十部”、“十一部”没有唯一完整等值的授权成员"),
        ("上个月九部、十部和十一部的销售额", "部门“十部”、“十一部”没有唯一完整等值的授权成员"),
    ],
)
def test_values_that_do_not_settle_are_asked_about_and_the_template_is_withdrawn(
    account, tmp_path, question, message
):
    contract = entry.run_plan(question, user_email=EMAIL, base_dir=tmp_path, query_manager=account)
    assert (contract["status"], contract["model_view"]["next_action"]) == ASK
    assert any(message in text for text in contract["model_view"]["clarification_messages_zh"])
    assert "query_template" not in contract["execution_ref"]
    assert contract["execution_ref"]["fallback_catalog"]["source"] == "planner_contract"
    result = entry.run_flow(question, user_email=EMAIL, base_dir=tmp_path, query_manager=account)
    assert "result" not in result and account.templates == []


# A refused member that the account may see leaves the field's other members it may see, each
# wording and field with a sibling; the ASIN rows stay.
@pytest.mark.parametrize(
    ("question", "field", "left"),
    [
        ("排除美国的上个月各ASIN销售额", "country_name", ["加拿大", "日本"]),
        ("上个月国家≠美国的各ASIN销售额", "country_name", ["加拿大", "日本"]),
        ("上个月美国以外的各ASIN销售额", "country_name", ["加拿大", "日本"]),
        ("上个月美国除外的各ASIN销售额", "country_name", ["加拿大", "日本"]),
        ("上个月CA不算的各ASIN销售额", "country_name", ["美国", "日本"]),
        (
            "上个月渠道不是星禾-美国的各ASIN销售额",
            "channel_name",
            ["星禾-加拿大", "星禾-日本", "远川-美国"],
        ),
        # Only the stem of an authorised channel is written: every channel of it is left out.
        ("上个月不要远川的各ASIN销售额", "channel_name", ["星禾-美国", "星禾-加拿大", "星禾-日本"]),
        # A department is excluded as written, though its normalised form reads 9部.
        ("上个月不含九部的各ASIN销售额", "dept_name", ["销售一部", "销售二部"]),
        ("上个月非九部的各ASIN销售额", "dept_name", ["销售一部", "销售二部"]),
        ("上个月部门!=九部的各ASIN销售额", "dept_name", ["销售一部", "销售二部"]),
        ("上个月除九部外的各ASIN销售额", "dept_name", ["销售一部", "销售二部"]),
        ("上个月除了销售一部和九部，各ASIN销售额", "dept_name", ["销售二部"]),
    ],
)
def test_a_refused_member_leaves_the_others_the_account_may_see(
    account, tmp_path, question, field, left
):
    contract = entry.run_plan(question, user_email=EMAIL, base_dir=tmp_path, query_manager=account)
    assert contract["status"] == "planned", contract["model_view"].get("clarification_messages_zh")
    template = contract["execution_ref"]["query_template"]
    (kept,) = component_filters(contract)
    assert (kept["field"], kept["value"]) == (field, left if len(left) > 1 else left[0])
    assert "asin" in [d["field"] for d in template["dimensions"]]
    (record,) = contract["execution_ref"]["resolved_component_filters"]
    assert record["match_strategy"] == "authorised_others_of_excluded"
    told = contract["answer_contract"]["required_disclosures_zh"]
    assert any(d.startswith("已按用户要求排除") and "“" + left[-1] + "”" in d for d in told)
    assert entry.run_flow(question, user_email=EMAIL, base_dir=tmp_path, query_manager=account)[
        "result"
    ]


UNAUTHORISED = {"部门": "销售三部", "渠道": "星禾-德国", "国家": "德国", "公司SKU": "QM30001"}
WORDINGS = [
    "上个月{label}是{value}的各ASIN销售额",
    "上个月{label}为“{value}”的各ASIN销售额",
    "上个月{label}：{value}，各ASIN销售额",
    "上个月{label} = {value} 的各ASIN销售额",
    "上个月{value}的各ASIN销售额",
    "上个月{label}是{value}和九部的各ASIN销售额",
    "上个月排除{value}的各ASIN销售额",
]


@pytest.mark.parametrize("label", UNAUTHORISED)
@pytest.mark.parametrize("wording", WORDINGS)
def test_an_unauthorised_value_never_reaches_the_backend(account, tmp_path, label, wording):
    value = UNAUTHORISED[label]
    question = wording.format(label=label, value=value)
    entry.run_flow(question, user_email=EMAIL, base_dir=tmp_path, query_manager=account)
    for template in account.templates:
        for item in template.get("filters", []):
            values = item["value"] if isinstance(item["value"], list) else [item["value"]]
            assert value not in values, (question, template)


BLANK_VALUES = ["", "？", "'", ";", "、", "。", "…", "!", "?", "——", "“ ”", '""', "（）"]
BLANK_WORDINGS = [
    "上个月{label}为{value}的各ASIN销售额",
    "上个月{label}是{value}的各ASIN销售额",
    "上个月{label} = {value} 的各ASIN销售额",
    "上个月{label}：{value}，各ASIN销售额",
    "上个月{label}等于{value}的各ASIN销售额",
    "上个月各ASIN销售额，{label}为{value}",
]


@pytest.mark.parametrize("label", ["部门", "渠道", "国家", "公司SKU", "ASIN"])
def test_a_filter_phrase_without_a_value_asks_and_nothing_runs(account, tmp_path, label):
    for wording in BLANK_WORDINGS:
        for value in BLANK_VALUES:
            question = wording.format(label=label, value=value)
            result = entry.run_flow(
                question, user_email=EMAIL, base_dir=tmp_path, query_manager=account
            )
            view = result["model_view"]
            assert (result["status"], view["next_action"]) == ASK, question
            assert view["clarification_messages_zh"][-1].startswith(f"识别到{label}筛选，但"), (
                question
            )
            assert "query_template" not in result["execution_ref"] and "result" not in result
    assert account.templates == []


@pytest.mark.parametrize(
    ("question", "message"),
    [
        ("上个月国家是美，各ASIN销售额", "国家“美”没有唯一完整等值的授权成员"),
        ("上个月渠道：星，各ASIN销售额", "渠道“星”没有唯一完整等值的授权成员"),
        ("上个月各ASIN销售额，公司SKU为Q", "公司SKU“Q”没有唯一完整等值的授权成员"),
        ("上个月品类为《家居的各ASIN销售额", "识别到品类筛选，但未能从“《家居”读出取值"),
    ],
)
def test_a_value_that_no_reading_takes_is_asked_about(account, tmp_path, question, message):
    result = entry.run_flow(question, user_email=EMAIL, base_dir=tmp_path, query_manager=account)
    assert (result["status"], result["model_view"]["next_action"]) == ASK
    assert result["model_view"]["clarification_messages_zh"][-1].startswith(message)
    assert "result" not in result and account.templates == []


@pytest.mark.parametrize(
    "question",
    [
        "上个月部门为九部的各ASIN销售额",
        "上个月部门为“九部”的各ASIN销售额",
        "上个月部门为“九部的各ASIN销售额",
        "上个月部门为：九部的各ASIN销售额",
        "上个月ASIN为：B0C1234567的销售额",
        "上个月渠道: 星禾-美国 的各ASIN销售额",
        "上个月九部的各ASIN销售额是？",
    ],
)
def test_a_filter_phrase_with_a_value_is_no_blank_one(account, tmp_path, question):
    result = entry.run_flow(question, user_email=EMAIL, base_dir=tmp_path, query_manager=account)
    assert result["status"] == "planned" and "result" in result, question


def test_every_component_asks_for_a_blank_value():
    metadata = every_component_metadata()

    def enum_fn(table_id, field_name, *, limit):
        return EVERY_COMPONENT[table_id - 700][2]

    for _, label, _, _ in EVERY_COMPONENT:
        question = f"上个月{label}为？的各ASIN销售额"
        contract = corvane.build_model_corvane(MetadataAdapter(metadata), question, enum_fn=enum_fn)
        assert (contract["status"], contract["model_view"]["next_action"]) == ASK, question
        assert "query_template" not in contract["execution_ref"], question


def last_month():
    end = time_scope.clock._today().replace(day=1) - timedelta(days=1)
    return end.replace(day=1).isoformat(), end.isoformat()


SCOPE = """dept_name IN (SELECT dept_name FROM dept_enum)
    AND channel_name IN (SELECT channel_name FROM channel_enum)
    AND country_name IN (SELECT country_name FROM country_enum)
    AND qm_sku IN (SELECT qm_sku FROM sku_enum)"""


def test_figures_equal_hand_written_sql(account, tmp_path):
    start, end = last_month()
    connection = sqlite3.connect(account.path)
    top = connection.execute(
        f"""SELECT asin, ROUND(SUM(sales_amount), 2) AS total FROM shop_sales
        WHERE biz_date BETWEEN ? AND ? AND {SCOPE} GROUP BY asin ORDER BY total DESC LIMIT 5""",
        (start, end),
    ).fetchall()
    result = entry.run_flow(
        "上月销售额前5名的ASIN", user_email=EMAIL, base_dir=tmp_path, query_manager=account
    )
    rows = result["result"]["data"]["result"]["data"]
    assert [(row["asin"], row["sales_amount"]) for row in rows] == top

    (units,) = connection.execute(
        f"""SELECT SUM(units) FROM shop_sales WHERE biz_date BETWEEN ? AND ?
        AND country_name IN ('美国', '加拿大') AND asin = 'B0C1234567' AND {SCOPE}""",
        (start, end),
    ).fetchone()
    result = entry.run_flow(
        "上个月国家是美国和加拿大的B0C1234567的ASIN销量",
        user_email=EMAIL,
        base_dir=tmp_path,
        query_manager=account,
    )
    assert [row["units"] for row in result["result"]["data"]["result"]["data"]] == [units]


@pytest.mark.parametrize(
    ("question", "dataset"),
    [
        ("上月销售额前5名的ASIN", "shop_sales"),
        ("上个月各ASIN的销量", "shop_sales"),
        ("上个月九部的订单销售额", "shop_sales"),
        ("上个月可售库存", "fba_inventory"),
        ("昨天各ASIN的可售库存和在途库存", "fba_inventory"),
        ("上个月九部各ASIN的预留库存", "fba_inventory"),
    ],
)
def test_a_sales_or_a_stock_question_finds_its_own_dataset(account, tmp_path, question, dataset):
    contract = entry.run_plan(question, user_email=EMAIL, base_dir=tmp_path, query_manager=account)
    assert (contract["status"], contract["execution_ref"]["dataset_alias"]) == ("planned", dataset)


def test_a_stock_level_is_read_on_the_last_day_of_the_window(account, tmp_path):
    start, end = last_month()
    connection = sqlite3.connect(account.path)
    levels = connection.execute(
        f"""SELECT asin, SUM(sellable_qty) FROM fba_inventory WHERE biz_date = ? AND {SCOPE}
        GROUP BY asin ORDER BY asin""",
        (end,),
    ).fetchall()
    result = entry.run_flow(
        "上个月各ASIN的可售库存", user_email=EMAIL, base_dir=tmp_path, query_manager=account
    )
    (metric,) = result["execution_ref"]["query_template"]["metrics"]
    assert metric == {"field": "sellable_qty", "alias": "sellable_qty"}  # no sum over the days
    rows = result["result"]["data"]["result"]["data"]
    assert [(row["asin"], row["sellable_qty"]) for row in rows] == levels


def plan_with(values, question, **options):
    """The sample account's plan, with the component values that `values` gives per table."""

    def enum_fn(table_id, field_name, *, limit):
        found = values[table_id]
        if isinstance(found, Exception):
            raise found
        return found

    return corvane.build_model_corvane(
        MetadataAdapter(sample.metadata()), question, enum_fn=enum_fn, **options
    )


COUNTRIES = {
    901: ["九部"],
    902: ["远川", "远川-美国"],
    903: ["印度", "印度尼西亚", "加拿大"],
    904: [],
}


@pytest.mark.parametrize(
    ("question", "filters"),
    [
        ("上个月印度尼西亚各ASIN的销售额", one("country_name", "印度尼西亚")),
        ("上个月加拿大元计的各ASIN销售额", []),
        ("上个月渠道：远川-美国，各ASIN销售额", one("channel_name", "远川-美国")),
    ],
)
def test_a_value_inside_a_longer_mention_is_no_mention_of_its_own(question, filters):
    contract = plan_with(COUNTRIES, question)
    assert contract["status"] == "planned"
    assert component_filters(contract) == filters


def test_a_labelled_value_inside_which_an_authorised_one_stands_is_asked_about():
    contract = plan_with(COUNTRIES, "上个月渠道：远川海外，各ASIN销售额")
    assert (contract["status"], contract["model_view"]["next_action"]) == ASK
    assert (
        "识别到渠道“远川海外”等表述，但均不在当前账号授权范围内"
        in (contract["model_view"]["clarification_messages_zh"][-1])
    )


@pytest.mark.parametrize(
    ("values", "state", "action", "message"),
    [
        (
            {901: TimeoutError("read timed out")},
            "enum_failed",
            "report_component_enum_defect",
            "部门“九部”的授权枚举调用失败（TimeoutError: read timed out）",
        ),
        (
            {901: []},
            "enum_unavailable",
            "retry_component_permission_enum",
            "当前未能枚举部门“九部”",
        ),
    ],
)
def test_an_enumeration_that_fails_or_is_empty_blocks_the_plan(values, state, action, message):
    contract = plan_with(values, "上个月九部各ASIN的销售额")
    view = contract["model_view"]
    assert (contract["status"], view["component_filter_state"], view["next_action"]) == (
        "blocked",
        state,
        action,
    )
    assert view["clarification_messages_zh"][-1].startswith(message)
    assert "query_template" not in contract["execution_ref"]


@pytest.mark.parametrize(
    ("values", "options", "outcome", "message"),
    [
        ({901: [], 902: [], 903: ["美国"]}, {}, "enum_unavailable", "当前未能枚举渠道“星禾-美国”"),
        (
            {901: [], 902: ["远川-美国"], 903: ["美国"]},
            {"auto_enum": False},
            "enum_unavailable",
            "当前未能枚举渠道“星禾-美国”",
        ),
        (
            {901: [], 902: ["远川-美国"], 903: ["美国"]},
            {},
            "clarify_required",
            "渠道“星禾-美国”没有唯一完整等值的授权成员",
        ),
    ],
)
def test_a_name_written_like_a_shop_never_runs_without_its_channel(
    values, options, outcome, message
):
    contract = plan_with(values, "上个月星禾-美国各ASIN的销售额", **options)
    view = contract["model_view"]
    assert view["component_filter_state"] == outcome
    assert view["clarification_messages_zh"][-1].startswith(message)
    assert "query_template" not in contract["execution_ref"]


def test_each_component_is_enumerated_once_and_not_at_all_without_auto_enum():
    calls = []

    def enum_fn(table_id, field_name, *, limit):
        calls.append((table_id, field_name, limit))
        return {901: ["九部"], 904: ["QM10023", "QM20031"]}.get(table_id, [])

    question = "上个月九部QM10023和QM20031的ASIN销量"
    contract = corvane.build_model_corvane(
        MetadataAdapter(sample.metadata()), question, enum_fn=enum_fn
    )
    assert contract["status"] == "planned"
    assert len(calls) == len(set(calls)) and (904, "qm_sku", 500) in calls
    enumerated = len(calls)
    contract = corvane.build_model_corvane(
        MetadataAdapter(sample.metadata()), question, enum_fn=enum_fn, auto_enum=False
    )
    assert contract["model_view"]["component_filter_state"] == "enum_unavailable"
    assert len(calls) == enumerated


@pytest.mark.parametrize(
    ("question", "message"),
    [
        ("店铺每日销售数据 上个月部门是九部的销售额", "部门“九部”没有唯一完整等值的授权成员"),
        ("店铺每日销售数据 上个月国家是美国的销售额", "国家“美国”没有唯一完整等值的授权成员"),
        ("店铺每日销售数据 上个月B0C1234567的销售额", "ASIN“B0C1234567”没有唯一完整等值的授权成员"),
    ],
)
def test_a_named_value_that_the_dataset_cannot_filter_is_asked_about(question, message):
    from support.seller_metadata import adapter

    contract = corvane.build_model_corvane(adapter(), question)
    assert (contract["status"], contract["model_view"]["next_action"]) == ASK
    asked = contract["model_view"]["clarification_messages_zh"][-1]
    assert asked.startswith(message)
    # the dataset lacks the field, which says nothing of what the account may see
    assert "不在当前账号有权查看" not in asked, asked
    # Unlabelled, the country is read by no one: asked about, not dropped.
    unlabelled = corvane.build_model_corvane(adapter(), "店铺每日销售数据 上个月美国的销售额")
    assert unlabelled["model_view"]["clarification_reason_codes"] == ["unread_passage"]
    assert unread_passages(unlabelled) == ["美国"]


def with_channel_skus():
    payload = sample.metadata()
    payload["datasets"].append(
        {
            "dataset_alias": "sell_sku_enum",
            "dataset_name": "sell_sku_enum",
            "description": "渠道SKU权限组件",
            "table_id": 905,
            "dataset_category": "query_component",
        }
    )
    payload["select_columns"].append(
        {
            "current_dataset_alias": "shop_sales",
            "column_name": "sell_sku",
            "verbose_name": "渠道SKU",
            "component_dataset_alias": "sell_sku_enum",
        }
    )
    return MetadataAdapter(payload)


def test_a_bare_code_that_two_fields_hold_is_asked_about_and_a_labelled_one_is_not():
    values = {901: ["九部"], 902: [], 903: [], 904: ["QM10023"], 905: ["qm10023", "XY-10-20"]}

    def enum_fn(table_id, field_name, *, limit):
        return values[table_id]

    bare = corvane.build_model_corvane(
        with_channel_skus(), "上个月QM10023的ASIN销量", enum_fn=enum_fn
    )
    assert (bare["status"], bare["model_view"]["next_action"]) == ASK
    assert bare["model_view"]["clarification_messages_zh"][-1] == (
        "“QM10023”同时是“公司SKU”、“渠道SKU”的授权值，无法确定你要按哪个字段筛选；"
        "请指明字段，例如「公司SKU是QM10023」。"
    )
    labelled = corvane.build_model_corvane(
        with_channel_skus(), "上个月公司SKU是QM10023的ASIN销量", enum_fn=enum_fn
    )
    assert component_filters(labelled) == one("qm_sku", "QM10023")


# Every enumerated component of a dataset: its label, two authorised values and one that is not.
EVERY_COMPONENT = [
    ("dept_name", "部门", ["销售一部", "九部"], "销售三部"),
    ("channel_name", "渠道", ["星禾-美国", "远川-美国"], "星禾-德国"),
    ("country_name", "国家", ["美国", "加拿大"], "德国"),
    ("brand_name", "品牌", ["琪萝芙", "Zeta"], "Nova"),
    ("team_username", "销售员", ["张伟", "李娜"], "王强"),
    ("develop_username", "开发员", ["陈静", "刘洋"], "赵敏"),
    ("team_name", "销售小组", ["亚马逊-运营C组", "运营B组"], "运营D组"),
    ("large_team_name", "大组", ["华东大组", "华南大组"], "华北大组"),
    ("category", "品类", ["厨房用品", "户外"], "母婴"),
    ("amazon_cat", "平台类目", ["Garden", "Kitchen"], "Toys"),
    ("sell_sku", "渠道SKU", ["QX-US-001", "QX-CA-002"], "QX-JP-009"),
    ("qm_sku", "公司SKU", ["QM10023", "QM10024"], "QM30001"),
    ("model", "产品型号", ["AB-1234", "CD-5678"], "EF-9999"),
    ("pmc_code", "物控编码", ["12.3456", "22.0001"], "99.9999"),
    ("spu", "SPU", ["SP-10", "SP-20"], "SP-99"),
    ("product_name", "产品名称", ["保温杯", "折叠椅"], "露营灯"),
]


def every_component_metadata():
    payload = sample.metadata()
    sales = [f for f in payload["fields"] if f["dataset_alias"] == "shop_sales"]
    payload["fields"], payload["select_columns"] = list(sales), []
    payload["datasets"] = [d for d in payload["datasets"] if d["dataset_category"] == "normal"]
    for index, (field, label, _, _) in enumerate(EVERY_COMPONENT):
        alias = f"component_{index}"
        if all(f["field_name"] != field for f in sales):
            payload["fields"].append(
                {
                    "dataset_alias": "shop_sales",
                    "field_name": field,
                    "verbose_name": label,
                    "field_type": "dimension",
                    "data_type": "string",
                }
            )
        payload["datasets"].append(
            {
                "dataset_alias": alias,
                "dataset_name": alias,
                "description": f"{label}权限组件",
                "table_id": 700 + index,
                "dataset_category": "query_component",
            }
        )
        payload["fields"].append(
            {
                "dataset_alias": alias,
                "field_name": field,
                "verbose_name": label,
                "field_type": "dimension",
            }
        )
        payload["select_columns"].append(
            {
                "current_dataset_alias": "shop_sales",
                "column_name": field,
                "verbose_name": label,
                "component_dataset_alias": alias,
            }
        )
    return payload


LABELLED_WORDINGS = [
    "上个月{label}是{value}的各ASIN销售额",
    "上个月{label}为“{value}”的各ASIN销售额",
    "上个月{label}：{value}，各ASIN销售额",
    "上个月{label} = {value} 的各ASIN销售额",
    "上个月{label}＝{value}的各ASIN销售额",
    "上个月{label}等于{value}的各ASIN销售额",
]
MIXED_WORDINGS = [
    "上个月{label}是{value}和{authorised}的各ASIN销售额",
    "上个月{label}是{authorised}、{value}的各ASIN销售额",
    "上个月{authorised}和{value}的各ASIN销售额",
    "上个月{value}的各ASIN销售额",
    "上个月排除{value}的各ASIN销售额",
]


@pytest.mark.parametrize(("field", "label", "authorised", "value"), EVERY_COMPONENT)
def test_no_wording_lets_an_unauthorised_value_of_any_component_through(
    field, label, authorised, value
):
    metadata = every_component_metadata()

    def enum_fn(table_id, field_name, *, limit):
        return EVERY_COMPONENT[table_id - 700][2]

    for wording in LABELLED_WORDINGS + MIXED_WORDINGS:
        question = wording.format(label=label, value=value, authorised=authorised[0])
        contract = corvane.build_model_corvane(MetadataAdapter(metadata), question, enum_fn=enum_fn)
        filters = component_filters(contract)
        written = [
            v for f in filters for v in (f["value"] if f["operator"] == "in" else [f["value"]])
        ]
        assert value not in written, question
        assert set(written) <= {authorised[0]}, question
        if wording in LABELLED_WORDINGS:
            assert contract["status"] == "clarify_required", question
            assert "query_template" not in contract["execution_ref"], question


def test_a_latin_value_of_several_words_is_taken_whole():
    metadata = every_component_metadata()
    values = {"brand_name": ["Zeta"], "amazon_cat": ["Home & Kitchen"]}

    def enum_fn(table_id, field_name, *, limit):
        return values.get(field_name, [])

    def plan(question):
        return corvane.build_model_corvane(MetadataAdapter(metadata), question, enum_fn=enum_fn)

    asked = plan("上个月品牌是Zeta Pro的各ASIN销售额")
    assert (asked["status"], asked["model_view"]["next_action"]) == ASK
    assert asked["model_view"]["clarification_messages_zh"][-1].startswith(
        "品牌“Zeta Pro”没有唯一完整等值的授权成员"
    )
    assert component_filters(plan("上个月平台类目是Home & Kitchen的各ASIN销售额")) == one(
        "amazon_cat", "Home & Kitchen"
    )
    assert component_filters(plan("上个月品牌是Zeta 的各ASIN销售额")) == one("brand_name", "Zeta")


TEAMS = {"team_name": ["销售-运营C组", "星河-运营C组"]}


@pytest.mark.parametrize(
    ("question", "filters"),
    [
        # 销售 is a business word of the intent rules: a sales question names no team by it.
        ("上个月各ASIN的销售额", []),
        ("上个月销售-运营C组各ASIN的销售额", one("team_name", "销售-运营C组")),
        ("上个月星河各ASIN的销售额", one("team_name", "星河-运营C组")),
    ],
)
def test_a_business_word_names_no_value_that_begins_with_it(question, filters):
    metadata = every_component_metadata()

    def enum_fn(table_id, field_name, *, limit):
        return TEAMS.get(field_name, [])

    contract = corvane.build_model_corvane(MetadataAdapter(metadata), question, enum_fn=enum_fn)
    assert contract["status"] == "planned"
    assert component_filters(contract) == filters
