"""The planner's public entry: saved charts, one refresh, automatic platform enumeration, the
fallback catalog, the integrity stamp and the size guard."""

import json
import uuid

import pytest
from kelvra.query.services.planner.osveld import MAX_QUERY_CHARS

from kelvra.query.services.planner import corvane, plan_integrity
from kelvra.query.services.planner.metadata_adapter import MetadataAdapter
from support import seller_metadata
from support.seller_metadata import adapter

UUID = "3fa85f64-5717-4562-b3fc-2c963f66afa6"
SALES = "店铺每日销售数据 上个月各店铺销售额前10名"
ADS_AMAZON = "亚马逊SP广告数据集 上个月亚马逊的花费"


class Calls:
    """A callback of the planner entry's shape, which records its calls."""

    def __init__(self, result=None, error=None):
        self.result, self.error, self.calls = result, error, []

    def answer(self, *call):
        self.calls.append(call)
        if self.error is not None:
            raise self.error
        return self.result


class Refresh(Calls):
    def __call__(self):
        return self.answer()


class Enumeration(Calls):
    def __call__(self, table_id, field_name, *, limit):
        return self.answer(table_id, field_name, limit)


@pytest.mark.parametrize(
    ("question", "action", "command_tail"),
    [
        (f"图表 uuid: {UUID}", "structure", "--pretty"),
        (f"chart {UUID} 执行并导出数据", "run", "--run --pretty"),
        (f"图表{UUID} 生成SQL 并导出", "dry_run", "--dry-run --pretty"),
        (f"图表 {UUID} API文档", "document", "--pretty"),
        (f"图表{UUID} 不执行，只要数据", "structure", "--pretty"),
    ],
)
def test_a_saved_chart_question_gets_its_command_without_reading_metadata(
    question, action, command_tail
):
    refresh = Refresh()
    contract = corvane.build_model_corvane(MetadataAdapter({}), question, refresh_fn=refresh)
    assert refresh.calls == []
    assert (contract["query_mode"], contract["status"], contract["data_state"]) == (
        "chart_uuid",
        "planned",
        "not_required",
    )
    reference = contract["execution_ref"]
    assert reference["chart_action"] == action
    subcommand = "chart-doc" if action == "document" else "chart"
    assert reference["query_command"] == f"kelvra query {subcommand} --uuid {UUID} {command_tail}"
    assert (reference["run"], reference["dry_run"]) == (action == "run", action == "dry_run")
    assert "plan_integrity" not in contract and "fallback_catalog" not in reference


def test_two_chart_identifiers_ask_which_one_and_the_chart_word_is_required():
    contract = corvane.build_model_corvane(adapter(), f"chart {UUID}_v2 的数据")
    assert contract["status"] == "clarify_required"
    assert contract["model_view"]["next_action"] == "clarify_chart_uuid"
    assert contract["execution_ref"]["chart_uuid_candidates"] == [f"{UUID}_v2", UUID]
    assert corvane.build_model_corvane(adapter(), f"{UUID} 的销售额")["query_mode"] == (
        "dataset_query"
    )
    assert corvane.build_model_corvane(adapter(), "CHART id=abc123")["execution_ref"][
        "chart_uuid"
    ] == ("abc123")


def padded(question, length):
    return question + "。" * (length - len(question))


@pytest.mark.parametrize(
    "question",
    [
        "图表 " + " ".join(str(uuid.uuid4()) for _ in range(700)),
        "chart " + "x" * 1_000_000,
        padded(f"图表 uuid: {UUID}", MAX_QUERY_CHARS + 1),
        padded(SALES, MAX_QUERY_CHARS + 1),
    ],
)
def test_a_question_longer_than_the_planner_reads_is_refused_before_anything_runs(question):
    refresh = Refresh(seller_metadata.payload())
    with pytest.raises(ValueError, match="^query_too_long$"):
        corvane.build_model_corvane(MetadataAdapter({}), question, refresh_fn=refresh)
    assert refresh.calls == []


def test_a_saved_chart_question_at_the_length_bound_is_answered():
    contract = corvane.build_model_corvane(adapter(), padded(f"图表 uuid: {UUID}", MAX_QUERY_CHARS))
    assert (contract["status"], contract["execution_ref"]["chart_uuid"]) == ("planned", UUID)
    many = " ".join(str(uuid.uuid4()) for _ in range(110))
    contract = corvane.build_model_corvane(adapter(), padded(f"图表 {many}", MAX_QUERY_CHARS))
    assert len(contract["execution_ref"]["chart_uuid_candidates"]) == 110


def test_empty_metadata_is_refreshed_once_and_the_refresh_is_recorded():
    refresh = Refresh(None)
    contract = corvane.build_model_corvane(MetadataAdapter({}), SALES, refresh_fn=refresh)
    assert len(refresh.calls) == 1
    assert contract["data_state"] == "missing"
    assert contract["model_view"]["next_action"] == "refresh_authorized_metadata"
    assert contract["execution_ref"]["fallback_catalog"]["source"] == "unavailable"
    assert contract["model_view"]["fallback_level"] == "L3_metadata_refresh"

    refresh = Refresh(seller_metadata.payload())
    enum = Enumeration(["Amazon SC"])
    contract = corvane.build_model_corvane(
        MetadataAdapter({}), ADS_AMAZON, refresh_fn=refresh, enum_fn=enum
    )
    assert len(refresh.calls) == 1 and enum.calls == []
    assert "platform_enum_source" not in contract["execution_ref"]


def test_a_plan_waiting_for_platform_values_is_enumerated_and_planned_again():
    enum = Enumeration([" Amazon SC ", "", "Amazon SC", "Walmart"])
    contract = corvane.build_model_corvane(adapter(), ADS_AMAZON, enum_fn=enum)
    assert enum.calls == [(900, "platform_name", 100)]
    assert contract["execution_ref"]["platform_enum_source"] == "auto_enum_service"
    assert contract["execution_ref"]["query_template"]["filters"][-1] == {
        "field": "platform_name",
        "operator": "=",
        "value": "Amazon SC",
    }
    assert plan_integrity.verify(contract)


@pytest.mark.parametrize(
    "options",
    [
        {"enum_fn": None},
        {"enum_fn": Enumeration([])},
        {"enum_fn": Enumeration(error=TimeoutError("read timed out"))},
        {"enum_fn": Enumeration(["Amazon SC"]), "auto_enum": False},
    ],
)
def test_without_platform_values_the_first_contract_keeps_its_manual_command(options):
    contract = corvane.build_model_corvane(adapter(), ADS_AMAZON, **options)
    reference = contract["execution_ref"]
    assert "platform_enum_source" not in reference and "query_template" not in reference
    assert reference["platform_enum_command"].startswith("kelvra query simple --table-id 900")


def test_the_projection_gets_names_and_summaries_of_every_dataset():
    contract = corvane.build_model_corvane(adapter(), SALES)
    assert contract["status"] == "planned"
    assert plan_integrity.verify(contract)
    assert "fallback_catalog" not in contract["execution_ref"]
    internal = corvane.build_corvane(adapter(), SALES)
    fields = adapter().fields_rows()
    labels = {
        "dimensions": [
            corvane.dataset_guidance._compact_field(row, "authorized_query_label", "contract")
            for row in fields
            if row["dataset_alias"] == "store_sales" and row["field_type"] == "dimension"
        ],
        "metrics": [
            corvane.dataset_guidance._compact_field(row, "authorized_query_label", "contract")
            for row in fields
            if row["dataset_alias"] == "store_sales" and row["field_type"] != "dimension"
        ],
    }
    summaries = {
        "sp_ads": "3 个维度、4 个指标；代表字段：日期、店铺、广告活动",
        "store_sales": "3 个维度、2 个指标；代表字段：日期、店铺、是否有效",
        "fba_stock": "1 个维度、1 个指标；代表字段：SKU、可售数量",
        "platform_enum": "1 个维度、0 个指标；代表字段：平台",
    }
    names = {row["dataset_alias"]: row["description"] for row in seller_metadata.DATASETS}
    expected = corvane.build_model_contract(
        internal,
        SALES,
        authorized_field_labels=labels,
        dataset_names_zh=names,
        dataset_summaries_zh=summaries,
    )
    for key in ("model_view", "answer_contract"):
        assert contract[key] == expected[key]


def test_a_label_that_is_no_text_in_another_dataset_does_not_stop_planning():
    content = seller_metadata.payload()
    content["fields"].append(
        {
            "dataset_alias": "fba_stock",
            "field_name": "y2024",
            "verbose_name": 2024,
            "field_type": "metric",
        }
    )
    contract = corvane.build_model_corvane(adapter(content), SALES)
    assert contract["status"] == "planned"


def test_a_contract_that_cannot_run_gets_the_catalog_of_its_own_fields():
    contract = corvane.build_model_corvane(adapter(), "SP广告 上个月 的 数据 花费 点击量 商品")
    if contract["status"] == "planned":
        pytest.fail("the question was expected to need a clarification")
    catalog = contract["execution_ref"]["fallback_catalog"]
    assert list(catalog) == [
        "source",
        "metadata_version",
        "table_id",
        "dataset_alias",
        "dimensions",
        "metrics",
        "date_fields",
    ]
    assert contract["model_view"]["no_guess_policy_zh"].startswith("本次未下发可执行模板。")
    assert "plan_integrity" not in contract


def test_the_size_guard_counts_the_final_contract():
    base = corvane.build_model_corvane(adapter(), SALES)
    size = len(json.dumps(base, ensure_ascii=False, separators=(",", ":")).encode())
    assert size <= corvane.MAX_OUTPUT_BYTES
    with pytest.raises(TypeError, match="query"):
        corvane.build_model_corvane(adapter(), None)
    with pytest.raises(TypeError, match="rules"):
        corvane.build_model_corvane(adapter(), SALES, rules=[])
