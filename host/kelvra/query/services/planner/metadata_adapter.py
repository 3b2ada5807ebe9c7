"""The backend's query metadata for one account: its datasets, their fields and select columns.

The payload is what the query manager returns, a dict of three lists. None and {} mean that the
account has no rows yet, which the query plan core answers with a refresh.
"""

import hashlib
import json
from collections.abc import Mapping
from typing import Any


def _rows(payload: Mapping[str, Any] | None, key: str) -> list[dict[str, Any]]:
    rows = (payload or {}).get(key) or []
    return [dict(row) for row in rows if isinstance(row, Mapping)]


def _text(value: object) -> str:
    return "" if value is None else str(value)


def _grouped(rows: list[dict[str, Any]], key: str) -> dict[str, list[dict[str, Any]]]:
    groups: dict[str, list[dict[str, Any]]] = {}
    for row in rows:
        groups.setdefault(_text(row.get(key)), []).append(row)
    return groups


class MetadataAdapter:
    """Reads the metadata payload of one account; it never calls the backend itself.

    The planner reads the rows and the fingerprint. The readers of one dataset serve the guidance
    and the dataset cards of this package, and are nobody else's to call.
    """

    def __init__(self, payload: Mapping[str, Any] | None) -> None:
        self._datasets = _rows(payload, "datasets")
        self._fields = _rows(payload, "fields")
        self._select_columns = _rows(payload, "select_columns")
        # Rows by dataset alias, so that reading one dataset does not walk the whole account.
        self._datasets_by_alias: dict[str, dict[str, Any]] = {}
        for row in self._datasets:
            self._datasets_by_alias.setdefault(_text(row.get("dataset_alias")), row)
        self._fields_by_alias = _grouped(self._fields, "dataset_alias")
        self._columns_by_alias = _grouped(self._select_columns, "current_dataset_alias")

    def _dataset_row(self, alias: str) -> dict[str, Any] | None:
        row = self._datasets_by_alias.get(alias)
        return None if row is None else dict(row)

    def _field_rows(self, alias: str) -> list[dict[str, Any]]:
        return [dict(row) for row in self._fields_by_alias.get(alias, [])]

    def _column_rows(self, alias: str) -> list[dict[str, Any]]:
        return [dict(row) for row in self._columns_by_alias.get(alias, [])]

    # The three lists as rows, for readers that walk the whole account at once.
    def datasets_rows(self) -> list[dict[str, Any]]:
        return [dict(row) for row in self._datasets]

    def fields_rows(self) -> list[dict[str, Any]]:
        return [dict(row) for row in self._fields]

    def select_columns_rows(self) -> list[dict[str, Any]]:
        return [dict(row) for row in self._select_columns]

    def fingerprint(self) -> str:
        """A short hash of the payload, which changes whenever any row does."""
        content = {
            "datasets": self._datasets,
            "fields": self._fields,
            "select_columns": self._select_columns,
        }
        text = json.dumps(content, ensure_ascii=False, sort_keys=True, default=str)
        return hashlib.sha256(text.encode("utf-8", "surrogatepass")).hexdigest()[:16]
