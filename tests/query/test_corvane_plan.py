"""The query planner on a seller account's metadata: from a question to the internal plan and the
model contract that the agent reads."""

import inspect
import json
from datetime import datetime, timedelta
from zoneinfo import ZoneInfo

import pytest
import seller_metadata
from seller_metadata import adapter

from kelvra.query.services.planner import corvane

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


SALES = "店铺每日销售数据 "
ADS = "亚马逊SP广告数据集 "


@pytest.mark.parametrize(
    ("question", "expected"),
    [
        (
            SALES + "上个月各店铺销售额前10名",
            ("store_sales", ["店铺"], ["销售额"], "last_month",
             [{"field": "sales_amount", "desc": True}], 10, None),
        ),
        (
            SALES + "上个月按销量升序的店铺",
            ("store_sales", ["店铺"], ["销量"], "last_month",
             [{"field": "units", "desc": False}], None, None),
        ),
        (
            "SP广告上个月花费，用美元",
            ("sp_ads", [], ["花费"], "last_month", None, None, "USD"),
        ),
        (
            ADS + "上个月各广告活动的花费和ACOS top 5",
            ("sp_ads", ["广告活动"], ["花费", "ACOS"], "last_month", None, None, None),
        ),
        (
            SALES + "前3个月各店铺的销售额",
            ("store_sales", ["店铺"], ["销售额"], "前3个月", None, None, None),
        ),
    ],
)
def test_seller_questions(question, expected):
    alias, dimensions, metrics, window, order_by, limit, currency = expected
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


def test_a_top_n_that_cannot_be_sorted_is_disclosed_not_dropped():
    _, contract = plan(ADS + "上个月各广告活动的花费和点击量前10名")
    template = contract["execution_ref"]["query_template"]
    assert (template["orderBy"], template["limit"]) == (None, None)
    reason = contract["answer_contract"]["required_disclosures_zh"][-1]
    assert reason.startswith("用户要求了排序或行数限制，但未能唯一确定排序指标（本次共 2 个指标）")


def test_an_unreadable_count_is_disclosed_rather_than_ignored():
    _, contract = plan(SALES + "上个月销售额前十五名的店铺")
    template = contract["execution_ref"]["query_template"]
    assert (template["orderBy"], template["limit"]) == (None, None)
    assert any(
        text.startswith("用户要求了排序或行数限制")
        for text in contract["answer_contract"]["required_disclosures_zh"]
    )


def test_default_filters_are_disclosed_and_never_written_into_the_template():
    _, contract = plan(SALES + "上个月各店铺销售额")
    assert contract["model_view"]["default_filters_zh"] == ["是否有效 等于 1（强制）"]
    assert contract["execution_ref"]["default_filters"][0]["values"] == [1]
    assert "本次查询已自动应用数据集默认条件：是否有效 等于 1（强制）" in (
        contract["answer_contract"]["required_disclosures_zh"]
    )
    assert all(row["field"] != "is_valid" for row in contract["execution_ref"]["query_template"]["filters"])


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


@pytest.fixture
def row_adapter(monkeypatch):
    """Adapters built from a refreshed payload are ones with the row views."""
    monkeypatch.setattr(corvane, "MetadataAdapter", seller_metadata.Adapter)


def test_empty_metadata_gives_the_refresh_contract_after_one_refresh(row_adapter):
    refresh = Refresh(None)
    internal = corvane.build_corvane(adapter({}), "SP广告上个月花费", refresh_fn=refresh)
    assert refresh.calls == 1
    assert list(internal) == [
        "contract", "query_execution_allowed", "data_state", "metadata_version", "selection",
        "selected_dataset_guidance", "requested_platform_scope", "next_action", "recovery_state",
        "recovery_command", "recovery_hint_zh",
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


def test_metadata_without_fields_is_not_ready(row_adapter):
    refresh = Refresh({"datasets": seller_metadata.DATASETS})
    internal = corvane.build_corvane(adapter({}), "SP广告", refresh_fn=refresh)
    assert (refresh.calls, internal["next_action"]) == (1, "refresh_authorized_metadata")
    assert corvane.build_corvane(adapter({}), "SP广告")["data_state"] == "missing"


def test_a_refresh_that_brings_metadata_plans_on_the_new_metadata(row_adapter):
    refresh = Refresh(seller_metadata.payload())
    internal = corvane.build_corvane(adapter({}), "SP广告上个月花费", refresh_fn=refresh)
    assert (refresh.calls, internal["upgrade_performed_this_call"]) == (1, True)
    assert internal["metadata_fingerprint"] == adapter().fingerprint()
    assert internal["next_action"] == "construct_query"
    assert corvane.build_corvane(adapter(), "SP广告", refresh_fn=refresh)[
        "upgrade_performed_this_call"
    ] is False
    assert refresh.calls == 1


def test_errors_of_the_refresh_reach_the_caller():
    def broken():
        raise ConnectionError("metadata service down")

    with pytest.raises(ConnectionError):
        corvane.build_corvane(adapter({}), "SP广告", refresh_fn=broken)


def test_the_internal_plan():
    internal, _ = plan("SP广告上个月花费")
    assert list(internal) == [
        "contract", "query_execution_allowed", "data_state", "metadata_source",
        "upgrade_performed_this_call", "metadata_fingerprint", "metadata_version", "selection",
        "selected_dataset_guidance", "requested_platform_scope", "next_action",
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
    internal, contract = plan("上个月店铺销售额")
    assert (internal["selected_dataset_guidance"], internal["next_action"]) == (
        None,
        "ask_user_for_clarification",
    )
    assert internal["requested_platform_scope"]["component_lookup"] is None
    assert contract["status"] == "clarify_required"
    assert contract["model_view"]["clarification_messages_zh"] == [
        "未能识别出明确的业务范围与指标，请补充要查的数据主题（如销售、广告、库存、物流）以及具体指标名称。"
    ]


class WideAdapter(seller_metadata.Adapter):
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
