"""A small made-up seller account in SQLite, behind a query manager that really runs the templates.

The account sells on Amazon through two shops. Its sales table holds one row per day, ASIN, shop
channel, country, department and company SKU, with the amount in CNY; the backend's own rate table
turns amounts into another currency when a template asks for one. Its FBA inventory table holds a
snapshot of each ASIN's stock at every day's end, on the same keys: a stock level is read on the
last day of the window, or on each day when the date is a dimension, never added up over days. A
template's comparison window puts each figure of that window beside the main one. Four permission
components list what this account may see, and the backend shows it only those rows: not every
department or channel of the tables is among them.

The query manager checks every table and field name of a template against the schema and binds
every value as a parameter, so nothing a question says can change the SQL itself.
"""

import random
import sqlite3
from datetime import date, timedelta
from pathlib import Path
from typing import Any

from kelvra.query.services.manager import MetadataResult, QueryManager
from kelvra.query.services.planner import time_scope

SALES_TABLE = 201
INVENTORY_TABLE = 202
COMPONENTS = {  # table id: (dataset alias, field, authorised values)
    901: ("dept_enum", "dept_name", ["销售一部", "销售二部", "九部"]),
    902: ("channel_enum", "channel_name", ["星禾-美国", "星禾-加拿大", "星禾-日本", "远川-美国"]),
    903: ("country_enum", "country_name", ["美国", "加拿大", "日本"]),
    904: ("sku_enum", "qm_sku", ["QM10023", "QM10024", "QM20031", "QM20032"]),
}
ASINS = ["B0C1234567", "B0C2345678", "B0D3456789", "B0D4567890", "B0E5678901", "B0E6789012"]
DEPARTMENTS = ["销售一部", "销售二部", "九部", "销售三部"]  # the third one is not authorised
CHANNELS = {"美国": ["星禾-美国", "远川-美国"], "加拿大": ["星禾-加拿大"], "日本": ["星禾-日本"]}
SKUS = ["QM10023", "QM10024", "QM20031", "QM20032"]
RATES = {"CNY": 1.0, "USD": 0.1389, "CAD": 0.1905, "EUR": 0.1282, "JPY": 21.05, "GBP": 0.1099}

KEY_COLUMNS = {  # both tables have a row per day and these keys
    "biz_date": ("日期", "dimension", "date"),
    "asin": ("ASIN", "dimension", "string"),
    "dept_name": ("部门", "dimension", "string"),
    "channel_name": ("渠道", "dimension", "string"),
    "country_name": ("国家", "dimension", "string"),
    "qm_sku": ("公司SKU", "dimension", "string"),
}
SALES_COLUMNS = {
    **KEY_COLUMNS,
    "sales_amount": ("销售额", "metric", "number"),
    "units": ("销量", "metric", "number"),
}
AMOUNT_COLUMNS = {"sales_amount"}
# Stock levels at the day's end: a snapshot, which the planner leaves without an aggregation.
INVENTORY_COLUMNS = {
    **KEY_COLUMNS,
    "sellable_qty": ("可售库存", "metric", "number"),
    "inbound_qty": ("在途库存", "metric", "number"),
    "reserved_qty": ("预留库存", "metric", "number"),
}
TABLES = {  # table id: (table, description, columns)
    SALES_TABLE: ("shop_sales", "店铺销售明细", SALES_COLUMNS),
    INVENTORY_TABLE: ("fba_inventory", "FBA库存快照", INVENTORY_COLUMNS),
}


def create(path: Path, *, today: date | None = None, days: int = 120) -> Path:
    """Writes the account's tables to a new SQLite file: `days` days up to yesterday.

    Days are the planner's business days, dated in Shanghai: the account's yesterday is the
    planner's 「昨天」 at any hour and in any zone of the machine.
    """
    today = today or time_scope.clock._today()
    generator = random.Random(20260701)
    connection = sqlite3.connect(path)
    with connection:
        connection.execute(
            "CREATE TABLE shop_sales (biz_date TEXT, asin TEXT, dept_name TEXT, channel_name TEXT,"
            " country_name TEXT, qm_sku TEXT, sales_amount REAL, units INTEGER)"
        )
        rows = []
        for offset in range(1, days + 1):
            day = (today - timedelta(days=offset)).isoformat()
            for index, asin in enumerate(ASINS):
                country = list(CHANNELS)[index % 3]
                channel = CHANNELS[country][offset % len(CHANNELS[country])]
                units = generator.randint(0, 40)
                rows.append(
                    (
                        day,
                        asin,
                        DEPARTMENTS[index % 4],
                        channel,
                        country,
                        SKUS[index % 4],
                        round(units * generator.uniform(80, 260), 2),
                        units,
                    )
                )
        connection.executemany("INSERT INTO shop_sales VALUES (?, ?, ?, ?, ?, ?, ?, ?)", rows)
        connection.execute(
            "CREATE TABLE fba_inventory (biz_date TEXT, asin TEXT, dept_name TEXT,"
            " channel_name TEXT, country_name TEXT, qm_sku TEXT, sellable_qty INTEGER,"
            " inbound_qty INTEGER, reserved_qty INTEGER)"
        )
        stock = []
        for day, asin, dept, channel, country, sku, _, units in rows:
            sellable = generator.randint(0, 600)
            inbound = generator.choice([0, 0, 120, 240, 360])
            stock.append((day, asin, dept, channel, country, sku, sellable, inbound, units // 4))
        connection.executemany(
            "INSERT INTO fba_inventory VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)", stock
        )
        for alias, field, values in COMPONENTS.values():
            connection.execute(f'CREATE TABLE {alias} ("{field}" TEXT)')
            connection.executemany(f"INSERT INTO {alias} VALUES (?)", [(v,) for v in values])
        connection.execute("CREATE TABLE currency_rates (currency TEXT PRIMARY KEY, per_cny REAL)")
        connection.executemany("INSERT INTO currency_rates VALUES (?, ?)", RATES.items())
    connection.close()
    return path


def metadata() -> dict[str, Any]:
    """The account's authorised query metadata, as the backend would return it."""
    components = {
        table_id: (alias, field, SALES_COLUMNS[field][0])
        for table_id, (alias, field, _) in COMPONENTS.items()
    }
    return account_metadata(TABLES, components, snapshot_table=INVENTORY_TABLE)


def account_metadata(
    tables: dict[int, tuple[str, str, dict[str, tuple[str, str, str]]]],
    components: dict[int, tuple[str, str, str]],
    *,
    snapshot_table: int,
) -> dict[str, Any]:
    """Metadata as the backend returns it, for tables {id: (alias, description, columns)} and
    permission components {id: (alias, field, label)}; the snapshot table's metrics are stock
    levels, which are never added up."""
    datasets, fields, columns = [], [], []
    for table_id, (table, description, table_columns) in tables.items():
        datasets.append(
            {
                "dataset_alias": table,
                "dataset_name": table,
                "description": description,
                "table_id": table_id,
                "dataset_category": "normal",
            }
        )
        fields.extend(
            {
                "dataset_alias": table,
                "field_name": name,
                "verbose_name": label,
                "field_type": kind,
                "data_type": data_type,
                "is_snapshot": table_id == snapshot_table and kind == "metric",
            }
            for name, (label, kind, data_type) in table_columns.items()
        )
    for table_id, (alias, field, label) in components.items():
        datasets.append(
            {
                "dataset_alias": alias,
                "dataset_name": alias,
                "description": f"{label}权限组件",
                "table_id": table_id,
                "dataset_category": "query_component",
            }
        )
        fields.append(
            {
                "dataset_alias": alias,
                "field_name": field,
                "verbose_name": label,
                "field_type": "dimension",
            }
        )
        columns.extend(
            {
                "current_dataset_alias": table,
                "column_name": field,
                "verbose_name": label,
                "component_dataset_alias": alias,
            }
            for table, _, table_columns in tables.values()
            if field in table_columns
        )
    return {"datasets": datasets, "fields": fields, "select_columns": columns}


class SqliteQueryManager(QueryManager):
    """Runs the planner's templates against the sample account, and records what it was asked."""

    OPERATORS = {"=": "=", "!=": "!=", ">=": ">=", "<=": "<=", ">": ">", "<": "<"}

    def __init__(self, path: Path, payload: dict[str, Any] | None = None) -> None:
        self.path = Path(path)
        self.payload = metadata() if payload is None else payload
        self.templates: list[dict[str, Any]] = []
        self.enumerations: list[tuple[int, str]] = []

    def _connect(self) -> sqlite3.Connection:
        connection = sqlite3.connect(f"file:{self.path}?mode=ro", uri=True)
        connection.row_factory = sqlite3.Row
        return connection

    def metadata_all(self, *, user_email, base_dir=None):
        return MetadataResult(self.payload)

    def build_simple_and_run(self, *, table_id, dimensions, limit):
        self.enumerations.append((table_id, dimensions[0]["field"]))
        alias, field, _ = COMPONENTS[int(table_id)]
        if dimensions[0]["field"] != field:
            raise LookupError(f"unknown field {dimensions[0]['field']!r}")
        with self._connect() as connection:
            rows = connection.execute(
                f'SELECT DISTINCT "{field}" FROM {alias} LIMIT ?', (int(limit),)
            ).fetchall()
        return {"result": {"success": True, "data": [{field: row[0]} for row in rows]}}

    def run_query_template(self, execution_ref):
        template = execution_ref["query_template"]
        self.templates.append(template)
        if template.get("tableId") not in TABLES:
            raise LookupError(f"unknown table {template.get('tableId')!r}")
        table, _, columns = TABLES[template["tableId"]]
        currency = str(template.get("globalCurrency") or "CNY").upper()
        filters = template.get("filters") or []
        rows = self._aggregate(template, table, columns, filters, currency)
        comparison = template.get("dataComparison")
        if comparison:
            self._compare(rows, template, table, columns, filters, comparison, currency)
        total = len(rows)
        for entry in reversed(template.get("orderBy") or []):
            field = entry["field"]
            rows.sort(
                key=lambda row: (row.get(field) is None, row.get(field)),
                reverse=bool(entry["desc"]),
            )
        offset = int(template.get("offset") or 0)
        limit = template.get("limit")
        rows = rows[offset : offset + int(limit)] if limit else rows[offset:]
        meta = {"totalCount": total}
        if columns is SALES_COLUMNS:  # the currency of its amounts; stock levels have none
            meta["currency"] = currency
        return {"data": {"result": {"data": rows, "meta": meta}}}

    def _aggregate(self, template, table, columns, filters, currency) -> list[dict[str, Any]]:
        """The template's rows over the days its filters keep. A stock level is read on the last
        of those days, or on each day when the date is a dimension; other metrics are summed."""
        where, values = self._where(filters, columns)
        # The backend shows an account only the rows of its authorised component values.
        scope = " AND ".join(
            f'"{field}" IN (SELECT "{field}" FROM {alias})'
            for alias, field, _ in COMPONENTS.values()
        )
        where = f"{where} AND {scope}" if where else f" WHERE {scope}"
        select, group, parameters = [], [], []
        for dimension in template.get("dimensions") or []:
            column = self._column(dimension["field"], columns)
            select.append(f'"{column}" AS "{column}"')
            group.append(f'"{column}"')
        daily = '"biz_date"' in group
        with self._connect() as connection:
            (last_day,) = connection.execute(
                f"SELECT MAX(biz_date) FROM {table}{where}", values
            ).fetchone()
            for metric in template.get("metrics") or []:
                column = self._column(metric["field"], columns)
                if metric.get("aggregation") is None and daily:  # a snapshot: each day's level
                    select.append(f'SUM("{column}") AS "{column}"')
                elif metric.get("aggregation") is None:  # a snapshot: its level on the last day
                    select.append(f'SUM(CASE WHEN biz_date = ? THEN "{column}" END) AS "{column}"')
                    parameters.append(last_day)
                elif column in AMOUNT_COLUMNS:
                    select.append(f'ROUND(SUM("{column}") * ?, 2) AS "{column}"')
                    parameters.append(RATES[currency])
                else:
                    select.append(f'ROUND(SUM("{column}"), 2) AS "{column}"')
            sql = "SELECT " + ", ".join(select) + f" FROM {table}" + where
            if group:
                sql += " GROUP BY " + ", ".join(group)
            return [dict(row) for row in connection.execute(sql, parameters + values).fetchall()]

    def _compare(self, rows, template, table, columns, filters, comparison, currency) -> None:
        """Sets each metric's value in the comparison window beside it, as `<alias>_comparison`,
        on the row of the same dimension values; a day is matched to the day as far into the
        comparison window. Rows that only the comparison window has are added, but for its days
        that lie further into it than the window reaches: 31 October beside November has no day
        of the window, and no row."""
        field = self._column(comparison["field"], columns)
        bounds = {
            item["operator"]: date.fromisoformat(item["value"])
            for item in filters
            if item["field"] == field and item["operator"] in (">=", "<=")
        }
        first, last = bounds[">="], bounds["<="]
        other_first = date.fromisoformat(comparison["startDate"])
        window = [item for item in filters if item["field"] != field]
        window += [
            {"field": field, "operator": ">=", "value": comparison["startDate"]},
            {"field": field, "operator": "<=", "value": comparison["endDate"]},
        ]
        dimensions = [item["alias"] for item in template.get("dimensions") or []]
        metrics = [item["alias"] for item in template.get("metrics") or []]

        def moved(row: dict[str, Any], start: date, to: date) -> tuple:
            """The row's dimension values, its day moved from the window at `start` to `to`."""
            return tuple(
                (to + (date.fromisoformat(row[name]) - start)).isoformat()
                if name == field
                else row[name]
                for name in dimensions
            )

        by_key = {moved(row, first, first): row for row in rows}
        for row in rows:
            row.update({f"{name}_comparison": None for name in metrics})
        for other in self._aggregate(template, table, columns, window, currency):
            if (
                field in dimensions
                and date.fromisoformat(other[field]) - other_first > last - first
            ):
                continue
            values = moved(other, other_first, first)
            if values not in by_key:
                by_key[values] = dict(zip(dimensions, values, strict=True))
                by_key[values].update({name: None for name in metrics})
                rows.append(by_key[values])
            by_key[values].update({f"{name}_comparison": other[name] for name in metrics})

    @staticmethod
    def _column(name: str, columns: dict) -> str:
        if name not in columns:
            raise LookupError(f"unknown field {name!r}")
        return name

    def _where(self, filters, columns: dict) -> tuple[str, list[Any]]:
        clauses, values = [], []
        for item in filters:
            column = self._column(item["field"], columns)
            operator = item["operator"]
            if operator == "in":
                listed = list(item["value"])
                clauses.append(f'"{column}" IN ({", ".join("?" * len(listed))})')
                values.extend(listed)
            elif operator in self.OPERATORS:
                clauses.append(f'"{column}" {self.OPERATORS[operator]} ?')
                values.append(item["value"])
            else:
                raise ValueError(f"unsupported operator {operator!r}")
        return (" WHERE " + " AND ".join(clauses)) if clauses else "", values
