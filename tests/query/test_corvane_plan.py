"""The query planner on a seller account's metadata: from a question to the internal plan and the
model contract that the agent reads."""

import inspect
import json
from datetime import datetime, timedelta
from zoneinfo import ZoneInfo

import pytest

from kelvra.query.services.planner import corvane
from kelvra.query.services.planner.metadata_adapter import MetadataAdapter
from support import seller_metadata
from support.intent_rules import shipped_rules as seller_rules
from support.seller_metadata import adapter

UPGRADE = "kelvra skills upgrade vorn-dataset-query"


def last_month():
    today = datetime.now(ZoneInfo("Asia/Shanghai")).date()
    end = today.replace(day=1) - timedelta(days=1)
    return end.replace(day=1).isoformat(), end.isoformat()


def plan(question, *args, **options):
    internal = corvane.build_corvane(adapter(), question, *args, **options)
    return internal, corvane.build_model_contract(internal, question)


def test_module_constants_and_defaults():
    assert corvane.INTERNAL_CONTRACT == "corvane_contract_v1"
    assert corvane.MODEL_CONTRACT == "corvane_model_contract_v2"
    assert corvane.MAX_OUTPUT_BYTES == 24000
    assert inspect.signature(corvane.build_corvane).parameters["top_n"].default == 3
    with pytest.raises(TypeError, match="query"):
        corvane.build_corvane(adapter(), None)
    with pytest.raises(TypeError, match="rules"):
        corvane.build_corvane(adapter(), "销售额", rules=[])


def test_the_published_tables_are_the_ones_contracts_carry():
    # the published codes in their order, then the ones this planner added after them
    assert list(corvane.CLARIFICATION_MESSAGES) == [
        "dataset_constraints",
        "query",
        "business_scope",
        "dataset_selection",
        "business_dataset",
        "dataset_not_available_in_current_scope",
        "incompatible_scope",
        "dataset_identity",
        "platform_scope",
        "ad_type",
        "grain",
        "field_identity",
        "time_scope_confirmation",
        "recommended_fields_confirmation",
        "default_dataset_confirmation",
        "time_comparison_unsupported",
        "metric_condition_unsupported",
        "unread_passage",
        "time_scope_start",
        "figure_typo",
    ]
    assert list(corvane.BUSINESS_DATASET_MESSAGES) == ["query_component", "name_conflict"]
    assert list(corvane.BLOCK_REASON_MESSAGES) == [
        "block_platform_scope_unsupported",
        "block_platform_scope_not_authorized",
        "block_platform_filter_missing_component",
        "block_platform_enum_ambiguous",
    ]
    assert list(corvane.DISCLOSURE_MESSAGES) == [
        "permission_enum_required",
        "dataset_confirmation_required",
        "field_confirmation_required",
        "blocked_reason_required",
    ]
    assert corvane.PLATFORM_MEMBER_LABELS == {"amazon_sc": "亚马逊SC", "amazon_vc": "亚马逊VC"}
    assert corvane.CANDIDATE_REASON_LABELS[0] == (
        "default_instant_comprehensive",
        "未指定数据集时的兼容优先推荐",
    )
    assert [prefix for prefix, _ in corvane.CANDIDATE_REASON_LABELS][-2:] == ["domain:", "filter:"]
    assert corvane.CHART_REFERENCE_PATTERN.search("CHART id=abc123").group(1) == "abc123"
    assert not corvane.STANDARD_UUID_PATTERN.search("a3fa85f64-5717-4562-b3fc-2c963f66afa6")

    blocked = {
        "data_state": "ready",
        "selection": {"planner_status": "candidate_ready", "missing_information": ["grain"]},
        "next_action": "block_platform_scope_unsupported",
    }
    built = corvane.build_model_contract(blocked)
    view, answer = built["model_view"], built["answer_contract"]
    assert view["block_reason_zh"] == corvane.BLOCK_REASON_MESSAGES[blocked["next_action"]]
    assert view["clarification_messages_zh"] == [corvane.CLARIFICATION_MESSAGES["grain"]]
    assert (
        answer["required_disclosures_zh"][0]
        == (corvane.DISCLOSURE_MESSAGES["blocked_reason_required"])
    )
    assert answer["forbidden_outputs_zh"] == corvane.FORBIDDEN_OUTPUT_MESSAGES
    assert len(corvane.FORBIDDEN_OUTPUT_MESSAGES) == 5


SALES = "店铺每日销售数据 "
ADS = "亚马逊SP广告数据集 "


DEFAULT_FILTER = "本次查询已自动应用数据集默认条件：是否有效 等于 1（强制）"
FIRST_NAMED = "问题未说明按哪个指标排名：本次按最先提到的指标“花费”排名"
# a rank cut to its first rows, where the run looks past the cut for a tie
TIE_AT_CUT = "本次按名次只取前"


@pytest.mark.parametrize(
    ("question", "expected"),
    [
        (
            SALES + "上个月各店铺销售额前10名",
            (
                "store_sales",
                ["店铺"],
                ["销售额"],
                "last_month",
                [{"field": "sales_amount", "desc": True}],
                10,
                None,
                [DEFAULT_FILTER, TIE_AT_CUT],
            ),
        ),
        (
            SALES + "上个月按销量升序的店铺",
            (
                "store_sales",
                ["店铺"],
                ["销量"],
                "last_month",
                [{"field": "units", "desc": False}],
                None,
                None,
                [DEFAULT_FILTER, "本次所查的“销量”是数量，不是金额"],
            ),
        ),
        (
            "SP广告上个月花费，用美元",
            ("sp_ads", [], ["花费"], "last_month", None, None, "USD", []),
        ),
        (
            ADS + "上个月各广告活动的花费和ACOS top 5",
            (
                "sp_ads",
                ["广告活动"],
                ["花费", "ACOS"],
                "last_month",
                [{"field": "spend", "desc": True}],
                5,
                None,
                [FIRST_NAMED, TIE_AT_CUT],
            ),
        ),
        (
            SALES + "前3个月各店铺的销售额",
            ("store_sales", ["店铺"], ["销售额"], "前3个月", None, None, None, [DEFAULT_FILTER]),
        ),
    ],
)
def test_seller_questions(question, expected):
    alias, dimensions, metrics, window, order_by, limit, currency, disclosures = expected
    internal, contract = plan(question)
    assert internal["next_action"] == "construct_query"
    assert contract["status"] == "planned"
    view, reference = contract["model_view"], contract["execution_ref"]
    assert (reference["dataset_alias"], view["dimensions"], view["metrics"]) == (
        alias,
        dimensions,
        metrics,
    )
    template = reference["query_template"]
    dates = [row["value"] for row in template["filters"] if row["field"] == "biz_date"]
    if window == "last_month":
        assert dates == list(last_month())
    else:
        assert reference["time_scope"]["is_default"] is False
        assert view["time_scope_zh"].startswith(window)
    assert (template["orderBy"], template["limit"]) == (order_by, limit)
    assert template.get("globalCurrency") == currency
    required = contract["answer_contract"]["required_disclosures_zh"]
    assert len(required) == len(disclosures)
    assert all(text.startswith(start) for text, start in zip(required, disclosures, strict=True))


def test_a_top_n_that_cannot_be_sorted_is_disclosed_not_dropped():
    # Each figure ranked its own way: no one sort holds both.
    _, contract = plan(ADS + "上个月花费前10名的广告活动和点击量最低的广告活动")
    template = contract["execution_ref"]["query_template"]
    assert (template["orderBy"], template["limit"]) == (None, None)
    reason = contract["answer_contract"]["required_disclosures_zh"][-1]
    assert reason.startswith("用户要求了排序或行数限制，但未能唯一确定排序指标（本次共 2 个指标）")


def test_an_unreadable_count_is_disclosed_rather_than_ignored():
    _, contract = plan(SALES + "上个月销售额前五千零一名的店铺")  # beyond the bound
    template = contract["execution_ref"]["query_template"]
    assert (template["orderBy"], template["limit"]) == (
        [{"field": "sales_amount", "desc": True}],
        None,
    )
    assert any(
        text.startswith("用户要求的行数（前五千零一名）无法识别或超过 5000 行上限")
        for text in contract["answer_contract"]["required_disclosures_zh"]
    )


def test_default_filters_are_disclosed_and_never_written_into_the_template():
    _, contract = plan(SALES + "上个月各店铺销售额")
    assert contract["model_view"]["default_filters_zh"] == ["是否有效 等于 1（强制）"]
    assert contract["execution_ref"]["default_filters"][0]["values"] == [1]
    assert (
        "本次查询已自动应用数据集默认条件：是否有效 等于 1（强制）"
        in (contract["answer_contract"]["required_disclosures_zh"])
    )
    assert all(
        row["field"] != "is_valid" for row in contract["execution_ref"]["query_template"]["filters"]
    )


def test_formula_and_snapshot_fields_are_not_summed():
    _, contract = plan(ADS + "上个月的花费和ACOS")
    acos = contract["execution_ref"]["metrics"][1]
    assert (acos["field_name"], acos["is_formula"]) == ("acos", True)
    assert "aggregation_policy" in acos
    metrics = contract["execution_ref"]["query_template"]["metrics"]
    assert metrics == [
        {"field": "spend", "alias": "spend", "aggregation": "SUM"},
        {"field": "acos", "alias": "acos"},
    ]


class Refresh:
    def __init__(self, payload):
        self.payload, self.calls = payload, 0

    def __call__(self):
        self.calls += 1
        return self.payload


def test_empty_metadata_gives_the_refresh_contract_after_one_refresh():
    refresh = Refresh(None)
    internal = corvane.build_corvane(adapter({}), "SP广告上个月花费", refresh_fn=refresh)
    assert refresh.calls == 1
    assert list(internal) == [
        "contract",
        "query_execution_allowed",
        "data_state",
        "metadata_version",
        "selection",
        "selected_dataset_guidance",
        "requested_platform_scope",
        "next_action",
        "recovery_state",
        "recovery_command",
        "recovery_hint_zh",
    ]
    assert (internal["next_action"], internal["recovery_state"], internal["recovery_command"]) == (
        "refresh_authorized_metadata",
        "refresh_failed",
        UPGRADE,
    )
    contract = corvane.build_model_contract(internal, "SP广告上个月花费")
    view = contract["model_view"]
    assert (contract["status"], contract["data_state"], view["platform_filter_state"]) == (
        "blocked",
        "missing",
        "unknown",
    )
    assert view["recovery_command"] == UPGRADE
    assert view["recovery_hint_zh"].startswith("自动刷新失败：手动执行 recovery_command")
    assert "block_reason_zh" not in view and "time_scope_zh" not in view
    assert "query_template" not in contract["execution_ref"]


def test_metadata_without_fields_is_not_ready():
    refresh = Refresh({"datasets": seller_metadata.DATASETS})
    internal = corvane.build_corvane(adapter({}), "SP广告", refresh_fn=refresh)
    assert (refresh.calls, internal["next_action"]) == (1, "refresh_authorized_metadata")
    assert corvane.build_corvane(adapter({}), "SP广告")["data_state"] == "missing"


def test_a_refresh_that_brings_metadata_plans_on_the_new_metadata():
    refresh = Refresh(seller_metadata.payload())
    internal = corvane.build_corvane(adapter({}), "SP广告上个月花费", refresh_fn=refresh)
    assert (refresh.calls, internal["upgrade_performed_this_call"]) == (1, True)
    assert internal["metadata_fingerprint"] == adapter().fingerprint()
    assert internal["next_action"] == "construct_query"
    assert (
        corvane.build_corvane(adapter(), "SP广告", refresh_fn=refresh)[
            "upgrade_performed_this_call"
        ]
        is False
    )
    assert refresh.calls == 1


def test_errors_of_the_refresh_reach_the_caller():
    def broken():
        raise ConnectionError("metadata service down")

    with pytest.raises(ConnectionError):
        corvane.build_corvane(adapter({}), "SP广告", refresh_fn=broken)


def test_the_internal_plan():
    internal, _ = plan("SP广告上个月花费")
    assert list(internal) == [
        "contract",
        "query_execution_allowed",
        "data_state",
        "metadata_source",
        "upgrade_performed_this_call",
        "metadata_fingerprint",
        "metadata_version",
        "selection",
        "selected_dataset_guidance",
        "requested_platform_scope",
        "next_action",
    ]
    assert (internal["query_execution_allowed"], internal["metadata_version"]) == (False, "")
    assert internal["selected_dataset_guidance"]["dataset"]["dataset_alias"] == "sp_ads"
    scope = internal["requested_platform_scope"]
    assert (scope["requires_permission_enum_validation"], scope["authorization_rule"]) == (
        False,
        "not_applicable",
    )
    with pytest.raises(ValueError, match="invalid_rules:"):
        corvane.build_corvane(adapter(), "SP广告", rules={"schema_version": 3})


def test_a_question_that_selects_no_dataset_asks_for_clarification():
    internal, contract = plan("上个月店铺情况")
    assert (internal["selected_dataset_guidance"], internal["next_action"]) == (
        None,
        "ask_user_for_clarification",
    )
    assert internal["requested_platform_scope"]["component_lookup"] is None
    assert contract["status"] == "clarify_required"
    assert contract["model_view"]["clarification_messages_zh"] == [
        "未能识别出明确的业务范围与指标，请补充要查的数据主题（如销售、广告、库存、物流）以及具体指标名称。"
    ]


class WideAdapter(MetadataAdapter):
    def __init__(self, padding):
        super().__init__(seller_metadata.payload())
        self.padding = padding

    def fingerprint(self):
        return self.padding


def test_the_output_size_guard_counts_utf8_bytes():
    question = "SP广告上个月花费"
    base = corvane.build_corvane(WideAdapter(""), question)
    size = len(json.dumps(base, ensure_ascii=False, separators=(",", ":")).encode())
    room = corvane.MAX_OUTPUT_BYTES - size
    fitting = "销" * (room // 3) + "x" * (room % 3)
    assert corvane.build_corvane(WideAdapter(fitting), question)["metadata_fingerprint"] == fitting
    with pytest.raises(RuntimeError, match="corvane_output_too_large"):
        corvane.build_corvane(WideAdapter(fitting + "x"), question)


ENUM_COMMAND = (
    'kelvra query simple --table-id 900 --json \'{"tableId":900,"dimensions":'
    '[{"field":"platform_name","alias":"platform_name"}],"metrics":[],"limit":100}\' '
    "--run --pretty"
)
DEFAULT_AMAZON = "用户未指定亚马逊SC或亚马逊VC，本次默认按亚马逊SC + 亚马逊VC处理。"
ONLY_SC = (
    "当前账号实际可用范围为亚马逊SC，未枚举到亚马逊VC；"
    "本次直接查询可用部分，不把结果表述为完整亚马逊范围。"
)


def test_a_platform_waits_for_the_accounts_enumeration():
    internal, contract = plan(ADS + "上个月亚马逊的花费")
    scope = internal["requested_platform_scope"]
    assert (scope["requested_slots"], scope["semantic_members"]) == (
        ["amazon"],
        ["amazon_sc", "amazon_vc"],
    )
    assert scope["component_lookup"] == {
        "guidance_status": "permission_enum_only",
        "field_name": "platform_name",
        "component_dataset_alias": "platform_enum",
        "component_table_id": 900,
    }
    assert internal["next_action"] == "query_platform_permission_enum"
    reference = contract["execution_ref"]
    assert (contract["status"], contract["model_view"]["platform_filter_state"]) == (
        "planned",
        "requires_permission_enum",
    )
    assert reference["platform_enum_command"] == ENUM_COMMAND
    assert "--authorized-platform-value" in reference["platform_enum_return_hint_zh"]
    assert "query_template" not in reference
    assert contract["model_view"]["platform_semantic_members"] == ["亚马逊SC", "亚马逊VC"]
    assert contract["answer_contract"]["required_disclosures_zh"][:2] == [
        "正式查询前需要按当前账号权限枚举确认平台筛选值。",
        DEFAULT_AMAZON,
    ]


@pytest.mark.parametrize(
    ("question", "disclosures"),
    [
        (ADS + "上个月亚马逊的花费", [DEFAULT_AMAZON, ONLY_SC]),
        # Named one by one, the members that the account lacks are disclosed all the same.
        (ADS + "上个月亚马逊SC和亚马逊VC的花费", [ONLY_SC]),
    ],
)
def test_the_authorised_values_filter_the_query_and_a_narrower_scope_is_disclosed(
    question, disclosures
):
    internal, contract = plan(question, (), [" Amazon SC ", "Walmart"])
    resolution = internal["requested_platform_scope"]["enum_resolution"]
    assert (resolution["status"], resolution["resolved_filter_values"]) == (
        "resolved",
        ["Amazon SC"],
    )
    assert resolution["missing_semantic_members"] == ["amazon_vc"]
    assert contract["status"] == "planned"
    assert contract["model_view"]["platform_effective_members"] == ["亚马逊SC"]
    assert contract["model_view"]["platform_scope_disclosures_zh"] == disclosures
    filters = contract["execution_ref"]["query_template"]["filters"]
    assert filters[-1] == {"field": "platform_name", "operator": "=", "value": "Amazon SC"}
    assert contract["answer_contract"]["required_disclosures_zh"][: len(disclosures)] == (
        disclosures
    )


@pytest.mark.parametrize(
    ("question", "disclosures"),
    [
        (
            ADS + "上个月亚马逊和沃尔玛的花费",
            [
                DEFAULT_AMAZON,
                "当前账号实际可用范围为walmart，未枚举到亚马逊SC + 亚马逊VC；"
                "本次直接查询可用部分，不把结果表述为完整亚马逊范围。",
            ],
        ),
        (
            ADS + "上个月亚马逊SC和沃尔玛的花费",
            [
                "当前账号实际可用范围为walmart，未枚举到亚马逊SC；"
                "本次直接查询可用部分，不把结果表述为完整亚马逊范围。"
            ],
        ),
        (
            ADS + "上个月沃尔玛和Temu的花费",
            [
                "当前账号实际可用范围为walmart，未枚举到temu；"
                "本次直接查询可用部分，不把结果表述为所问平台的完整范围。"
            ],
        ),
    ],
)
def test_a_query_left_with_part_of_the_platforms_says_what_is_missing(question, disclosures):
    internal, contract = plan(question, (), ["Walmart"])
    resolution = internal["requested_platform_scope"]["enum_resolution"]
    assert (resolution["status"], resolution["resolved_filter_values"]) == ("resolved", ["Walmart"])
    assert contract["status"] == "planned"
    assert contract["model_view"]["platform_scope_disclosures_zh"] == disclosures
    required = contract["answer_contract"]["required_disclosures_zh"]
    assert required[: len(disclosures)] == disclosures


@pytest.mark.parametrize(
    ("question", "values", "action", "reason"),
    [
        (
            ADS + "上个月沃尔玛的花费",
            ["Amazon SC", "Amazon VC"],
            "block_platform_scope_not_authorized",
            "当前账号的平台权限枚举中没有请求的平台，本次未执行查询。",
        ),
        (
            ADS + "上个月除了亚马逊VC以外的花费",
            None,
            "block_platform_scope_unsupported",
            "请求中的平台不在当前规划规则支持的平台范围内，无法构造平台筛选条件。",
        ),
        (
            ADS + "上个月亚马逊的花费",
            ["亚马逊SC"],
            "block_platform_enum_ambiguous",
            "平台权限枚举值同时命中多个平台语义，禁止猜测，本次未执行查询。",
        ),
    ],
)
def test_platform_problems_block_the_plan_and_are_explained(question, values, action, reason):
    rules = seller_rules()
    rules["platform_scope"]["filter_values"]["amazon_vc"].append("亚马逊 SC")
    internal, contract = plan(question, (), values, rules=rules)
    assert internal["next_action"] == action
    view = contract["model_view"]
    assert (contract["status"], view["platform_filter_state"], view["block_reason_zh"]) == (
        "blocked",
        "blocked",
        reason,
    )
    disclosures = contract["answer_contract"]["required_disclosures_zh"]
    assert "需要说明当前查询被阻断的原因。" in disclosures
    if values:
        alternatives = "当前账号已授权的平台为：" + "、".join(values) + "。可改用其中之一重新提问。"
        assert disclosures[-2:] == [reason, alternatives]
    assert "query_template" not in contract["execution_ref"]


def test_an_exclusion_is_kept_out_of_the_scope():
    internal, contract = plan(ADS + "上个月亚马逊的花费，不要VC")
    scope = internal["requested_platform_scope"]
    assert (scope["excluded_slots"], scope["excluded_semantic_members"]) == (
        ["amazon_vc"],
        ["amazon_vc"],
    )
    assert scope["semantic_members"] == ["amazon_sc"]
    assert contract["model_view"]["platform_scope_disclosures_zh"] == [
        "已按用户要求排除亚马逊VC，未将排除项重新扩入查询范围。"
    ]


def test_a_dataset_without_a_platform_component_blocks_a_platform_filter():
    content = seller_metadata.payload()
    content["select_columns"] = []
    internal = corvane.build_corvane(
        adapter(content), ADS + "上个月亚马逊的花费", (), ["Amazon SC"]
    )
    assert internal["requested_platform_scope"]["component_lookup"] == {
        "guidance_status": "unavailable",
        "field_name": "platform_name",
    }
    assert internal["next_action"] == "block_platform_filter_missing_component"


@pytest.mark.parametrize("values", [["Amazon SC", " "], ["Amazon SC", 7], "Amazon SC"])
def test_authorised_values_must_be_texts(values):
    with pytest.raises(TypeError, match="authorized_platform_values_must_be_strings"):
        corvane.build_corvane(adapter(), ADS + "亚马逊的花费", (), values)


def with_default_dataset():
    content = seller_metadata.payload()
    content["datasets"].append(
        {
            "dataset_alias": "instant_all",
            "dataset_name": "instant_all",
            "table_id": 104,
            "description": "即时综合数据集",
            "dataset_category": "normal",
        }
    )
    content["fields"] += [
        {
            "dataset_alias": "instant_all",
            "field_name": "biz_date",
            "verbose_name": "日期",
            "field_type": "dimension",
            "data_type": "date",
        },
        {
            "dataset_alias": "instant_all",
            "field_name": "sales",
            "verbose_name": "销售额",
            "field_type": "metric",
        },
    ]
    return adapter(content)


def test_the_default_dataset_is_selected_automatically_when_its_fields_fit():
    internal = corvane.build_corvane(with_default_dataset(), "最近30天销售额")
    assert (
        internal["selection"]["default_dataset_recommendation"]["kind"] == "instant_comprehensive"
    )
    contract = corvane.build_model_contract(internal, "最近30天销售额")
    assert contract["status"] == "planned"
    assert contract["model_view"]["default_dataset_recommendation_zh"]["auto_selected"] is True
    assert contract["execution_ref"]["query_template"]["tableId"] == 104


def test_a_default_dataset_whose_fields_need_clarification_is_withdrawn():
    internal = corvane.build_corvane(with_default_dataset(), "最近30天花费", ["毛利"])
    assert "default_dataset_recommendation" not in internal["selection"]
    # Without it, the one dataset that holds 花费 is chosen, and the field asked for is asked about.
    assert [entry["dataset_alias"] for entry in internal["selection"]["dataset_candidates"]] == [
        "sp_ads"
    ]
    assert internal["next_action"] == "ask_user_for_field_clarification"


class CountingAdapter(MetadataAdapter):
    def __init__(self, content):
        super().__init__(content)
        self.field_reads = 0

    def fields_rows(self):
        self.field_reads += 1
        return super().fields_rows()


def test_readiness_reads_fields_only_when_datasets_exist():
    empty = CountingAdapter({})
    assert corvane.build_corvane(empty, "SP广告")["data_state"] == "missing"
    assert empty.field_reads == 0
    ready = CountingAdapter(seller_metadata.payload())
    assert corvane.build_corvane(ready, "SP广告上个月花费")["data_state"] == "ready"
    assert ready.field_reads == 1


def test_top_n_limits_the_candidates():
    question = "店铺每日销售数据和FBA库存与补货的销量"
    assert len(plan(question)[0]["selection"]["dataset_candidates"]) == 2
    assert len(plan(question, top_n=1)[0]["selection"]["dataset_candidates"]) == 1


def test_a_platform_column_that_refuses_explicit_filters_has_no_component():
    content = seller_metadata.payload()
    content["select_columns"][0]["explicit_filter_allowed"] = False
    internal = corvane.build_corvane(adapter(content), ADS + "上个月亚马逊的花费")
    assert internal["requested_platform_scope"]["component_lookup"]["guidance_status"] == (
        "unavailable"
    )
    assert internal["next_action"] == "block_platform_filter_missing_component"
