"""The evidence contract of an executed query: what the answer rests on, without its rows."""

from collections.abc import Mapping
from typing import Any


def _rows(run_result: Mapping[str, Any]) -> list[Mapping[str, Any]]:
    for path in (("data", "result", "data"), ("result", "data"), ("data",)):
        node: Any = run_result
        for name in path:
            node = node.get(name) if isinstance(node, Mapping) else None
        if isinstance(node, list):
            return [row for row in node if isinstance(row, Mapping)]
    return []


def build_evidence_contract(run_result: Mapping[str, Any], *, dataset_name_zh: str) -> dict:
    """A small JSON-ready dict; the run result is neither changed nor embedded."""
    if not isinstance(run_result, Mapping):
        raise TypeError("run_result must be a mapping")
    rows = _rows(run_result)
    columns: list[str] = []
    for row in rows:
        for key in row:
            if str(key) not in columns:
                columns.append(str(key))
    return {
        "contract": "evidence_contract_v1",
        "dataset_name": str(dataset_name_zh),
        "columns": columns,
        "row_count": len(rows),
    }
