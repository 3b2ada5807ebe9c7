import pytest

from kelvra.query.services.planner.field_semantics import metric_term_is_covered
from kelvra.query.services.planner.metadata_adapter import MetadataAdapter
from kelvra.query.services.planner.scoped_metadata_index import build_cards

PAYLOAD = {
    "datasets": [
        {
            "dataset_alias": "ads",
            "dataset_name": "广告报表",
            "table_id": 3,
            "dataset_category": "normal",
            "description": "广告日报",
            "remarks": None,
        },
        {
            "dataset_alias": "shops",
            "dataset_name": "店铺",
            "table_id": 4,
            "dataset_category": "query_component",
            "description": None,
            "remarks": "店铺维度",
        },
    ],
    "fields": [
        {
            "dataset_alias": "ads",
            "field_name": "spend",
            "verbose_name": "花费",
            "field_type": "metric",
            "data_type": "number",
        },
        {
            "dataset_alias": "ads",
            "field_name": "platform_name",
            "verbose_name": "平台",
            "field_type": "dimension",
            "data_type": "string",
        },
        {
            "dataset_alias": "ads",
            "field_name": "dt",
            "verbose_name": "日期",
            "field_type": "dimension",
            "data_type": "date",
        },
    ],
    "select_columns": [
        {
            "current_dataset_alias": "ads",
            "column_name": "shop_id",
            "verbose_name": "店铺",
            "component_dataset_alias": "shops",
        },
    ],
}


@pytest.mark.parametrize("payload", [None, {}, {"datasets": None}])
def test_an_empty_payload_has_no_rows(payload):
    adapter = MetadataAdapter(payload)
    assert adapter.is_empty and adapter.datasets() == [] and build_cards(adapter) == []


def test_the_fingerprint_follows_the_payload():
    first = MetadataAdapter(PAYLOAD).fingerprint()
    assert first == MetadataAdapter(PAYLOAD).fingerprint() and len(first) == 16
    changed = {**PAYLOAD, "fields": PAYLOAD["fields"][:2]}
    assert MetadataAdapter(changed).fingerprint() != first


def test_every_dataset_gets_a_card():
    ads, shops = build_cards(MetadataAdapter(PAYLOAD))
    assert ads == {
        "dataset_alias": "ads",
        "dataset_name": "广告报表",
        "dataset_category": "normal",
        "description": "广告日报",
        "remarks": "",
        "dimension_terms": ["平台", "platform_name", "日期", "dt"],
        "metric_terms": ["花费", "spend"],
        "select_column_terms": ["店铺", "shop_id", "platform_name"],
        "table_id": 3,
    }
    assert shops["dataset_category"] == "query_component"
    assert shops["description"] == "" and shops["remarks"] == "店铺维度"
    assert shops["select_column_terms"] == []


@pytest.mark.parametrize(
    ("metric", "labels", "covered"),
    [
        ("销售额", ["销售额（USD）"], True),
        ("销售额", ["GMV"], True),
        ("gmv", ["销售额"], True),
        ("花费", ["广告 花费"], True),
        ("ＡＣＯＳ", ["acos"], True),
        ("退款金额", ["销售额", "花费"], False),
        ("销售额", [], False),
        ("", ["销售额"], False),
    ],
)
def test_metric_coverage(metric, labels, covered):
    assert metric_term_is_covered(metric, labels) is covered
