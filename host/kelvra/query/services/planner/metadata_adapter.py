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


class MetadataAdapter:
    """Reads the metadata payload of one account; it never calls the backend itself."""

    def __init__(self, payload: Mapping[str, Any] | None) -> None:
        self._datasets = _rows(payload, "datasets")
        self._fields = _rows(payload, "fields")
        self._select_columns = _rows(payload, "select_columns")

    @property
    def is_empty(self) -> bool:
        return not self._datasets

    def datasets(self) -> list[dict[str, Any]]:
        return [dict(row) for row in self._datasets]

    def dataset(self, alias: str) -> dict[str, Any] | None:
        for row in self._datasets:
            if _text(row.get("dataset_alias")) == alias:
                return dict(row)
        return None

    def fields(self, alias: str) -> list[dict[str, Any]]:
        return [dict(row) for row in self._fields if _text(row.get("dataset_alias")) == alias]

    def select_columns(self, alias: str) -> list[dict[str, Any]]:
        return [
            dict(row)
            for row in self._select_columns
            if _text(row.get("current_dataset_alias")) == alias
        ]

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
