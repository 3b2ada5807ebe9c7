"""The planner's host services: the dataset guidance and the plan stamp."""

import json

import pytest

from kelvra.query.services.planner import dataset_guidance, plan_integrity
from kelvra.query.services.planner.metadata_adapter import MetadataAdapter


def metadata(extra_fields=0):
    fields = [
        {
            "dataset_alias": "sales",
            "field_name": "biz_date",
            "verbose_name": "日期",
            "field_type": "dimension",
            "data_type": "date",
        },
        {
            "dataset_alias": "sales",
            "field_name": "created_at",
            "verbose_name": "创建时间",
            "field_type": "dimension",
            "data_type": "datetime",
        },
        {
            "dataset_alias": "sales",
            "field_name": "shop_name",
            "verbose_name": "店铺",
            "field_type": "dimension",
        },
        {
            "dataset_alias": "sales",
            "field_name": "sales_amount",
            "verbose_name": "销售额",
            "field_type": "metric",
        },
        {
            "dataset_alias": "sales",
            "field_name": "sales_amount_usd",
            "verbose_name": "销售额",
            "field_type": "metric",
        },
        {
            "dataset_alias": "sales",
            "field_name": "refund_rate",
            "verbose_name": "退款率",
            "field_type": "metric",
            "is_formula": True,
        },
        {
            "dataset_alias": "sales",
            "field_name": "stock",
            "verbose_name": "库存",
            "field_type": "metric",
            "is_snapshot": True,
        },
        {
            "dataset_alias": "sales",
            "field_name": "spend",
            "verbose_name": "花费",
            "field_type": "metric",
        },
        {
            "dataset_alias": "sales",
            "field_name": "is_valid",
            "verbose_name": "是否有效",
            "field_type": "dimension",
            "filter_config": {"enum_value": [1], "type": "required"},
        },
    ]
    fields += [
        {
            "dataset_alias": "sales",
            "field_name": f"metric_{index}",
            "field_type": "metric",
            "verbose_name": f"附加指标第{index}项",
            "description": "一个很长的说明" * 5,
        }
        for index in range(extra_fields)
    ]
    return {
        "datasets": [
            {
                "dataset_alias": "sales",
                "dataset_name": "sales",
                "description": "店铺每日销售数据",
                "table_id": 102,
            },
            {
                "dataset_alias": "platforms",
                "dataset_name": "platforms",
                "table_id": 900,
                "description": "平台权限组件",
                "dataset_category": "query_component",
            },
        ],
        "fields": fields,
        "select_columns": [
            {
                "current_dataset_alias": "sales",
                "column_name": "country",
                "verbose_name": "国家",
                "component_dataset_alias": "countries",
            },
            {
                "current_dataset_alias": "sales",
                "column_name": "platform_name",
                "verbose_name": "平台",
                "component_dataset_alias": "platforms",
            },
        ],
    }


def guidance(query="", **options):
    return dataset_guidance.build_guidance(
        MetadataAdapter(metadata()), "sales", query=query, **options
    )


def names(records):
    return [(record["field_name"], record["selection_source"]) for record in records]


def test_guidance_names_every_field_of_the_question_and_fills_up_with_defaults():
    found = guidance("按店铺看销售额，不看花费", requested_fields=["退款率"])
    assert found["guidance_status"] == "ready"
    fields = found["field_guidance"]
    assert names(fields["metrics"])[:3] == [
        ("refund_rate", "explicit"),
        ("sales_amount", "question_label"),
        ("sales_amount_usd", "question_label"),
    ]
    # A field that the question refuses is not offered as a default either.
    assert "spend" not in [name for name, _ in names(fields["metrics"])]
    assert names(fields["dimensions"])[0] == ("shop_name", "question_label")
    assert [field["field_name"] for field in fields["date_fields"]] == ["biz_date", "created_at"]
    refund = fields["metrics"][0]
    assert (refund["is_formula"], refund["is_snapshot"]) == (True, False)
    assert refund["aggregation_policy"]
    assert found["dataset"]["display_name_zh"] == "店铺每日销售数据"


def test_a_synonym_is_an_alias_only_outside_labels_and_negations():
    assert ("sales_amount", "semantic_alias") in names(
        guidance("看gmv")["field_guidance"]["metrics"]
    )
    assert ("spend", "semantic_alias") not in names(
        guidance("不要广告费")["field_guidance"]["metrics"]
    )


def test_unknown_requested_fields_ask_for_clarification():
    found = guidance(requested_fields=["销售额", "毛利"])
    assert found["guidance_status"] == "clarify_required"
    assert found["field_guidance"]["unknown_requested_fields"] == ["毛利"]
    with pytest.raises(LookupError):
        dataset_guidance.build_guidance(MetadataAdapter(metadata()), "nothing")


def test_components_filters_and_defaults():
    found = guidance("按平台看销售额")
    filters = found["permission_scope"]["filter_fields"]
    assert [entry["field_name"] for entry in filters] == ["platform_name", "country"]
    assert filters[0]["component_status"] == "component_available"
    assert filters[0]["component_table_id"] == 900
    assert filters[1]["component_status"] == "component_not_authorized"
    assert found["default_filters"][0]["field_name"] == "is_valid"
    component = dataset_guidance.build_guidance(MetadataAdapter(metadata()), "platforms")
    assert component["guidance_status"] == "permission_enum_only"


def test_guidance_stays_small_for_a_wide_dataset():
    wide = dataset_guidance.build_guidance(MetadataAdapter(metadata(400)), "sales", query="销售额")
    assert len(json.dumps(wide, ensure_ascii=False).encode()) < 12_000


def test_the_stamp_covers_what_runs_and_not_the_notices():
    contract = {
        "status": "planned",
        "query_mode": "dataset_query",
        "execution_ref": {"query_template": {"tableId": 1}},
        "model_view": {},
    }
    plan_integrity.attach(contract)
    assert plan_integrity.verify(contract)
    contract["model_view"]["notice_zh"] = "后加的披露"
    assert plan_integrity.verify(contract)
    contract["execution_ref"]["query_template"]["tableId"] = 2
    assert not plan_integrity.verify(contract)
    assert not plan_integrity.verify({"status": "planned"})


@pytest.mark.parametrize(
    ("row", "flags"),
    [
        ({"field_name": "ctr", "metric_type": "ratio"}, (True, False)),
        ({"field_name": "acos", "expression": "spend / sales"}, (True, False)),
        ({"field_name": "stock", "metric_type": "snapshot"}, (False, True)),
        ({"field_name": "sales"}, (False, False)),
    ],
)
def test_compact_records_say_how_a_field_aggregates(row, flags):
    record = dataset_guidance._compact_field(row, "authorized_query_label", "contract")
    assert (record["is_formula"], record["is_snapshot"]) == flags
    assert (record["aggregation_policy"] is None) == (flags == (False, False))
    assert record["selection_source"] == "authorized_query_label"
