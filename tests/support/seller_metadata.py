"""The query metadata of a seller account, for the planner's tests."""

import copy

from kelvra.query.services.planner.metadata_adapter import MetadataAdapter


def _field(alias, name, label, kind="metric", **more):
    return {
        "dataset_alias": alias,
        "field_name": name,
        "verbose_name": label,
        "field_type": kind,
        **more,
    }


DATASETS = [
    {
        "dataset_alias": "sp_ads",
        "dataset_name": "sp_ads",
        "description": "亚马逊SP广告数据集",
        "table_id": 101,
        "dataset_category": "normal",
    },
    {
        "dataset_alias": "store_sales",
        "dataset_name": "store_sales",
        "description": "店铺每日销售数据",
        "table_id": 102,
        "dataset_category": "normal",
    },
    {
        "dataset_alias": "fba_stock",
        "dataset_name": "fba_stock",
        "description": "FBA库存与补货",
        "table_id": 103,
        "dataset_category": "normal",
    },
    {
        "dataset_alias": "platform_enum",
        "dataset_name": "platform_enum",
        "description": "平台权限组件",
        "table_id": 900,
        "dataset_category": "query_component",
    },
]

FIELDS = [
    _field("sp_ads", "biz_date", "日期", "dimension", data_type="date"),
    _field("sp_ads", "shop_name", "店铺", "dimension"),
    _field("sp_ads", "campaign_name", "广告活动", "dimension"),
    _field("sp_ads", "spend", "花费"),
    _field("sp_ads", "ad_sales", "广告销售额"),
    _field("sp_ads", "clicks", "点击量"),
    _field("sp_ads", "acos", "ACOS", is_formula=True),
    _field("store_sales", "biz_date", "日期", "dimension", data_type="date"),
    _field("store_sales", "shop_name", "店铺", "dimension"),
    _field("store_sales", "sales_amount", "销售额"),
    _field("store_sales", "units", "销量"),
    _field(
        "store_sales",
        "is_valid",
        "是否有效",
        "dimension",
        filter_config={"enum_value": [1], "operator": "equals", "type": "required"},
    ),
    _field("fba_stock", "sku", "SKU", "dimension"),
    _field("fba_stock", "available", "可售数量", is_snapshot=True),
    _field("platform_enum", "platform_name", "平台", "dimension"),
]

SELECT_COLUMNS = [
    {
        "current_dataset_alias": "sp_ads",
        "column_name": "platform_name",
        "verbose_name": "平台",
        "component_dataset_alias": "platform_enum",
    },
]


def payload():
    return {
        "datasets": copy.deepcopy(DATASETS),
        "fields": copy.deepcopy(FIELDS),
        "select_columns": copy.deepcopy(SELECT_COLUMNS),
    }


def adapter(content=None):
    return MetadataAdapter(payload() if content is None else content)
