"""Dataset cards: what the planner knows of each dataset that the account may query."""

from typing import Any

from kelvra.query.services.planner.metadata_adapter import MetadataAdapter

PLATFORM_FIELD = "platform_name"
_METRIC_FIELD_TYPES = {"metric", "measure", "indicator", "指标", "度量"}


def _text(value: object) -> str:
    return "" if value is None else str(value)


def _terms(*names: object) -> list[str]:
    terms: list[str] = []
    for name in names:
        text = _text(name).strip()
        if text and text not in terms:
            terms.append(text)
    return terms


def _is_metric(field: dict[str, Any]) -> bool:
    return _text(field.get("field_type")).strip().lower() in _METRIC_FIELD_TYPES


def build_cards(adapter: MetadataAdapter) -> list[dict[str, Any]]:
    """One card for every dataset of the payload, query components included."""
    cards = []
    for dataset in adapter.datasets_rows():
        alias = _text(dataset.get("dataset_alias"))
        fields = adapter._field_rows(alias)
        columns = adapter._column_rows(alias)
        dimension_terms: list[str] = []
        metric_terms: list[str] = []
        for field in fields:
            target = metric_terms if _is_metric(field) else dimension_terms
            for term in _terms(field.get("verbose_name"), field.get("field_name")):
                if term not in target:
                    target.append(term)
        select_column_terms: list[str] = []
        for column in columns:
            for term in _terms(column.get("verbose_name"), column.get("column_name")):
                if term not in select_column_terms:
                    select_column_terms.append(term)
        has_platform = any(_text(f.get("field_name")) == PLATFORM_FIELD for f in fields) or any(
            _text(c.get("column_name")) == PLATFORM_FIELD for c in columns
        )
        if has_platform and PLATFORM_FIELD not in select_column_terms:
            select_column_terms.append(PLATFORM_FIELD)
        cards.append(
            {
                "dataset_alias": alias,
                "dataset_name": _text(dataset.get("dataset_name")),
                "dataset_category": _text(dataset.get("dataset_category")),
                "description": _text(dataset.get("description")),
                "remarks": _text(dataset.get("remarks")),
                "dimension_terms": dimension_terms,
                "metric_terms": metric_terms,
                "select_column_terms": select_column_terms,
                "table_id": dataset.get("table_id"),
            }
        )
    return cards
