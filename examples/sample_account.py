"""A small made-up seller account in SQLite, behind a query manager that really runs the templates.

The account sells on Amazon through two shops. Its sales table holds one row per day, ASIN, shop
channel, country, department and company SKU, with the amount in CNY; the backend's own rate table
turns amounts into another currency when a template asks for one. Four permission components list
what this account may see, and the backend shows it only those rows: not every department or
channel of the table is among them.

The query manager checks every table and field name of a template against the schema and binds
every value as a parameter, so nothing a question says can change the SQL itself.
"""

import random
import sqlite3
from datetime import date, timedelta
from pathlib import Path
from typing import Any

from kelvra.query.services.manager import MetadataResult, QueryManager

SALES_TABLE = 201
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

SALES_COLUMNS = {
    "biz_date": ("日期", "dimension", "date"),
    "asin": ("ASIN", "dimension", "string"),
    "dept_name": ("部门", "dimension", "string"),
    "channel_name": ("渠道", "dimension", "string"),
    "country_name": ("国家", "dimension", "string"),
    "qm_sku": ("公司SKU", "dimension", "string"),
    "sales_amount": ("销售额", "metric", "number"),
    "units": ("销量", "metric", "number"),
}
AMOUNT_COLUMNS = {"sales_amount"}


def create(path: Path, *, today: date | None = None, days: int = 120) -> Path:
    """Writes the account's tables to a new SQLite file: `days` days up to yesterday."""
    today = today or date.today()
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
        for alias, field, values in COMPONENTS.values():
            connection.execute(f'CREATE TABLE {alias} ("{field}" TEXT)')
            connection.executemany(f"INSERT INTO {alias} VALUES (?)", [(v,) for v in values])
        connection.execute("CREATE TABLE currency_rates (currency TEXT PRIMARY KEY, per_cny REAL)")
        connection.executemany("INSERT INTO currency_rates VALUES (?, ?)", RATES.items())
    connection.close()
    return path


def metadata() -> dict[str, Any]:
    """The account's authorised query metadata, as the backend would return it."""
    datasets = [
        {
            "dataset_alias": "shop_sales",
            "dataset_name": "shop_sales",
            "description": "店铺销售明细",
            "table_id": SALES_TABLE,
            "dataset_category": "normal",
        }
    ]
    fields = [
        {
            "dataset_alias": "shop_sales",
            "field_name": name,
            "verbose_name": label,
            "field_type": kind,
            "data_type": data_type,
        }
        for name, (label, kind, data_type) in SALES_COLUMNS.items()
    ]
    columns = []
    for table_id, (alias, field, _) in COMPONENTS.items():
        label = SALES_COLUMNS[field][0]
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
        columns.append(
            {
                "current_dataset_alias": "shop_sales",
                "column_name": field,
                "verbose_name": label,
                "component_dataset_alias": alias,
            }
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
        if template.get("tableId") != SALES_TABLE:
            raise LookupError(f"unknown table {template.get('tableId')!r}")
        currency = str(template.get("globalCurrency") or "CNY").upper()
        select, group = [], []
        for dimension in template.get("dimensions") or []:
            column = self._column(dimension["field"])
            select.append(f'"{column}" AS "{column}"')
            group.append(f'"{column}"')
        for metric in template.get("metrics") or []:
            column = self._column(metric["field"])
            scale = " * ?" if column in AMOUNT_COLUMNS else ""
            select.append(f'ROUND(SUM("{column}"){scale}, 2) AS "{column}"')
        parameters = [RATES[currency]] * sum(
            1 for m in template.get("metrics") or [] if m["field"] in AMOUNT_COLUMNS
        )
        where, values = self._where(template.get("filters") or [])
        # The backend shows an account only the rows of its authorised component values.
        scope = " AND ".join(
            f'"{field}" IN (SELECT "{field}" FROM {alias})'
            for alias, field, _ in COMPONENTS.values()
        )
        where = f"{where} AND {scope}" if where else f" WHERE {scope}"
        parameters.extend(values)
        sql = "SELECT " + ", ".join(select) + " FROM shop_sales" + where
        if group:
            sql += " GROUP BY " + ", ".join(group)
        with self._connect() as connection:
            rows = [dict(row) for row in connection.execute(sql, parameters).fetchall()]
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
        return {
            "data": {"result": {"data": rows, "meta": {"totalCount": total, "currency": currency}}}
        }

    def _column(self, name: str) -> str:
        if name not in SALES_COLUMNS:
            raise LookupError(f"unknown field {name!r}")
        return name

    def _where(self, filters) -> tuple[str, list[Any]]:
        clauses, values = [], []
        for item in filters:
            column = self._column(item["field"])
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
