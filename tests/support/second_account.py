"""A second seller account for the planner's tests: another shape of metadata than the example's.

It sells on several platforms, so its orders can be filtered by platform, and its departments hold
both 九部 and 项目九部, both 一部 and 销售一部. One of its channels, 青麦-英国, sells in a country
that it may not see. Its stock snapshot is keyed by SKU and ASIN only: it has no department,
country or channel. The backend lists each component's authorised values; the account's templates
are only recorded, never run.
"""

import copy

from kelvra.query.services.manager import MetadataResult, QueryManager
from support.sample_account import sample

ORDERS_TABLE = 301
STOCK_TABLE = 302
COMPONENTS = {  # table id: (dataset alias, field, label, authorised values)
    950: ("platform_perm", "platform_name", "平台", ["Amazon SC", "Amazon VC", "TikTok Shop"]),
    951: ("dept_perm", "dept_name", "部门", ["九部", "项目九部", "一部", "销售一部"]),
    952: (
        "channel_perm",
        "channel_name",
        "渠道",
        ["远川-美国", "远川-日本", "青麦-德国", "青麦-英国"],
    ),
    953: ("country_perm", "country_name", "国家", ["美国", "日本", "德国"]),
    954: ("brand_perm", "brand_name", "品牌", ["琪萝芙", "Zeta"]),
    955: ("qm_sku_perm", "qm_sku", "公司SKU", ["QM10023", "QM20417"]),
    956: ("sell_sku_perm", "sell_sku", "渠道SKU", ["QL-US-001", "QL-JP-002"]),
}
ORDER_FIELDS = {
    "biz_date": ("日期", "dimension", "date"),
    "asin": ("ASIN", "dimension", "string"),
    **{field: (label, "dimension", "string") for _, field, label, _ in COMPONENTS.values()},
    "order_amount": ("销售额", "metric", "number"),
    "order_units": ("销量", "metric", "number"),
}
STOCK_FIELDS = {
    "biz_date": ("日期", "dimension", "date"),
    "asin": ("ASIN", "dimension", "string"),
    "qm_sku": ("公司SKU", "dimension", "string"),
    "sellable": ("可售库存", "metric", "number"),
}
TABLES = {  # table id: (alias, description, fields)
    ORDERS_TABLE: ("order_detail", "亚马逊与TikTok各平台订单销售明细", ORDER_FIELDS),
    STOCK_TABLE: ("stock_snapshot", "库存快照", STOCK_FIELDS),
}


def metadata():
    """The account's authorised query metadata, as the backend would return it."""
    components = {
        table_id: (alias, field, label) for table_id, (alias, field, label, _) in COMPONENTS.items()
    }
    return sample.account_metadata(TABLES, components, snapshot_table=STOCK_TABLE)


class SecondAccount(QueryManager):
    """The backend of the second account: metadata and component values; templates are recorded."""

    def __init__(self) -> None:
        self.payload = metadata()
        self.templates: list[dict] = []

    def metadata_all(self, *, user_email, base_dir=None):
        return MetadataResult(copy.deepcopy(self.payload))

    def build_simple_and_run(self, *, table_id, dimensions, limit):
        _, field, _, values = COMPONENTS[int(table_id)]
        if dimensions[0]["field"] != field:
            raise LookupError(f"unknown field {dimensions[0]['field']!r}")
        rows = [{field: value} for value in values[: int(limit)]]
        return {"result": {"success": True, "data": rows}}

    def run_query_template(self, execution_ref):
        self.templates.append(copy.deepcopy(execution_ref["query_template"]))
        return {"data": {"result": {"data": [], "meta": {"totalCount": 0}}}}


class ListedAccount(SecondAccount):
    """The second account, whose enumeration of one field fails or holds more than one call
    returns."""

    def __init__(self, field, values):
        super().__init__()
        self.field, self.values = field, values

    def build_simple_and_run(self, *, table_id, dimensions, limit):
        if COMPONENTS[int(table_id)][1] != self.field:
            return super().build_simple_and_run(
                table_id=table_id, dimensions=dimensions, limit=limit
            )
        if isinstance(self.values, Exception):
            raise self.values
        rows = [{self.field: value} for value in self.values[: int(limit)]]
        return {"result": {"success": True, "data": rows}}
