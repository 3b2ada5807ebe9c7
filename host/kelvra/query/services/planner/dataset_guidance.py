"""The field guidance of one dataset for one question: which fields the question names, which
fields are worth offering, the date fields, the filterable select columns and the default filters.

It reads only the account's metadata adapter. The records are compact, so that the guidance of a
dataset with hundreds of fields stays a few kilobytes.
"""

import unicodedata
from collections.abc import Iterable, Mapping
from typing import Any

from kelvra.query.services.planner import time_scope

DEFAULT_MAX_DIMENSIONS = 8
DEFAULT_MAX_METRICS = 8
QUERY_COMPONENT = "query_component"
_DIMENSION_TYPES = {"dimension", "维度", "date", "datetime", "time"}
_DATE_TYPES = {"date", "datetime", "timestamp", "time"}
# Names of the business date, which goes first among the date fields.
_BUSINESS_DATE_NAMES = ("business_date", "biz_date", "stat_date", "report_date", "date", "dt")

# Question words that stand for a field label which they do not spell out.
_ALIASES: tuple[tuple[str, tuple[str, ...]], ...] = (
    ("销售额", ("gmv", "营业额", "销售金额", "sales")),
    ("销量", ("卖了多少件", "销售数量", "件数", "units")),
    ("订单量", ("订单数", "单量", "orders")),
    ("花费", ("广告费", "广告花费", "spend", "cost")),
    ("点击量", ("点击数", "clicks")),
    ("曝光量", ("展示量", "曝光数", "impressions")),
    ("退款金额", ("退款额", "refund")),
    ("店铺", ("店铺名", "shop", "store")),
)


def _normal(value: object) -> str:
    if not isinstance(value, str):
        return ""
    return unicodedata.normalize("NFKC", value).casefold().strip()


def _text(value: object) -> str:
    return "" if value is None else str(value)


def _is_date(row: Mapping[str, Any]) -> bool:
    kinds = {_normal(row.get("data_type")), _normal(row.get("field_type"))}
    return bool(kinds & _DATE_TYPES)


def _is_dimension(row: Mapping[str, Any]) -> bool:
    return _normal(row.get("field_type")) in _DIMENSION_TYPES


def _kind(row: Mapping[str, Any]) -> str:
    return _normal(row.get("metric_type") or row.get("aggregation_type"))


def _is_formula(row: Mapping[str, Any]) -> bool:
    return bool(row.get("is_formula") or row.get("expression")) or _kind(row) in {
        "formula",
        "ratio",
    }


def _is_snapshot(row: Mapping[str, Any]) -> bool:
    return bool(row.get("is_snapshot")) or _kind(row) == "snapshot"


def _aggregation_policy(row: Mapping[str, Any], is_formula: bool, is_snapshot: bool) -> Any:
    if row.get("aggregation_policy"):
        return row["aggregation_policy"]
    if is_formula:
        return "formula_no_reaggregation"
    if is_snapshot:
        return "snapshot_no_cross_period_sum"
    return None


def _compact_field(row: Mapping[str, Any], selection_source: str, output_mode: str = "compact"):
    """One field row as a guidance record; "full" also keeps the field's type and description.

    Formula and snapshot fields (ratios, stock levels) say so, and how they aggregate, so that
    nobody sums them again.
    """
    is_formula, is_snapshot = _is_formula(row), _is_snapshot(row)
    record: dict[str, Any] = {
        "field_name": _text(row.get("field_name")),
        "verbose_name": _text(row.get("verbose_name")),
        "selection_source": selection_source,
        "is_formula": is_formula,
        "is_snapshot": is_snapshot,
        "aggregation_policy": _aggregation_policy(row, is_formula, is_snapshot),
    }
    if output_mode in ("full", "contract"):
        record["field_type"] = _text(row.get("field_type"))
    if output_mode == "full" and row.get("description"):
        record["description"] = _text(row.get("description"))
    return record


def _occurrences(label: str, text: str) -> list[tuple[int, int]]:
    spans, start = [], text.find(label) if label else -1
    while start >= 0:
        spans.append((start, start + len(label)))
        start = text.find(label, start + len(label))
    return spans


def _inside(span: tuple[int, int], spans: Iterable[tuple[int, int]]) -> bool:
    return any(start <= span[0] and span[1] <= end for start, end in spans)


class _Question:
    """The normalised question, its negated passages and where the field labels stand in it."""

    def __init__(self, query: str, labels: Iterable[str]) -> None:
        self.text = _normal(query)
        self.negated = time_scope.negated_spans(self.text)
        self.label_spans = [span for label in labels for span in _occurrences(label, self.text)]

    def position(self, word: str) -> int | None:
        """Where the word first stands outside negated passages, or None."""
        for span in _occurrences(word, self.text):
            if not _inside(span, self.negated):
                return span[0]
        return None

    def refuses(self, word: str) -> bool:
        """Whether the word stands in the question only inside negated passages."""
        return bool(_occurrences(word, self.text)) and self.position(word) is None

    def alias_position(self, word: str) -> int | None:
        """As `position`, for a synonym: it must also lie outside every field label."""
        for span in _occurrences(word, self.text):
            if not _inside(span, self.negated) and not _inside(span, self.label_spans):
                return span[0]
        return None


def _requested_rows(rows, requested_fields) -> tuple[list[dict[str, Any]], list[str]]:
    found, unknown = [], []
    for requested in requested_fields or ():
        wanted = _normal(_text(requested))
        if not wanted:
            continue
        matches = [
            row
            for row in rows
            if wanted in (_normal(row.get("field_name")), _normal(row.get("verbose_name")))
        ]
        if matches:
            found.extend(row for row in matches if row not in found)
        else:
            unknown.append(_text(requested))
    return found, unknown


def _named_rows(rows, question: _Question) -> list[tuple[int, str, dict[str, Any]]]:
    named = []
    for row in rows:
        label = _normal(row.get("verbose_name"))
        position = question.position(label) if label else None
        if position is not None:
            named.append((position, "question_label", row))
            continue
        for target, aliases in _ALIASES:
            if _normal(target) != label:
                continue
            positions = [question.alias_position(_normal(alias)) for alias in aliases]
            positions = [position for position in positions if position is not None]
            if positions:
                named.append((min(positions), "semantic_alias", row))
    named.sort(key=lambda item: item[0])
    return named


def _kind_records(rows, requested, question, limit, output_mode) -> list[dict[str, Any]]:
    records, taken = [], []
    for row in requested:
        if row in rows:
            records.append(_compact_field(row, "explicit", output_mode))
            taken.append(row)
    for _, source, row in _named_rows(rows, question):
        if row not in taken:
            records.append(_compact_field(row, source, output_mode))
            taken.append(row)
    for row in rows:
        if len(records) >= limit:
            break
        label = _normal(row.get("verbose_name"))
        if row not in taken and label and not question.refuses(label):
            records.append(_compact_field(row, "default", output_mode))
            taken.append(row)
    return records


def _date_fields(rows) -> list[dict[str, str]]:
    dates = [row for row in rows if _is_date(row)]

    def rank(row: Mapping[str, Any]) -> int:
        name = _normal(row.get("field_name"))
        return _BUSINESS_DATE_NAMES.index(name) if name in _BUSINESS_DATE_NAMES else 99

    dates.sort(key=rank)
    return [
        {"field_name": _text(row.get("field_name")), "verbose_name": _text(row.get("verbose_name"))}
        for row in dates
    ]


def _filter_fields(adapter, alias: str, question: _Question) -> list[dict[str, Any]]:
    authorised = {_text(row.get("dataset_alias")): row for row in adapter.datasets_rows()}
    entries = []
    for index, column in enumerate(adapter._column_rows(alias)):
        component = _text(column.get("component_dataset_alias"))
        component_row = authorised.get(component) if component else None
        if not component:
            status = "no_component"
        elif component_row is None:
            status = "component_not_authorized"
        else:
            status = "component_available"
        entry = {
            "field_name": _text(column.get("column_name")),
            "verbose_name": _text(column.get("verbose_name")),
            "explicit_filter_allowed": bool(component)
            and column.get("explicit_filter_allowed", True) is not False,
            "component_status": status,
            "component_dataset_alias": component,
            "component_table_id": component_row.get("table_id") if component_row else None,
        }
        label = _normal(column.get("verbose_name"))
        position = question.position(label) if label else None
        entries.append((position is None, position or 0, index, entry))
    entries.sort(key=lambda item: item[:3])
    return [entry for *_, entry in entries]


def _default_filters(adapter, alias: str, fields) -> list[dict[str, Any]]:
    filters = []
    for row in [*fields, *adapter._column_rows(alias)]:
        config = row.get("filter_config")
        if isinstance(config, Mapping) and config:
            filters.append(
                {
                    "field_name": _text(row.get("field_name") or row.get("column_name")),
                    "verbose_name": _text(row.get("verbose_name")),
                    "filter_config": dict(config),
                }
            )
    return filters


def build_guidance(
    adapter,
    dataset_alias: str,
    *,
    query: str = "",
    requested_fields: Iterable[str] = (),
    output_mode: str = "compact",
    max_dimensions: int = DEFAULT_MAX_DIMENSIONS,
    max_metrics: int = DEFAULT_MAX_METRICS,
) -> dict[str, Any]:
    """The guidance of one authorised dataset; an alias the account lacks is a LookupError."""
    if not isinstance(dataset_alias, str) or not isinstance(query, str):
        raise TypeError("dataset_alias and query must be strings")
    dataset = adapter._dataset_row(dataset_alias)
    if dataset is None:
        raise LookupError(f"dataset_not_authorized:{dataset_alias}")
    fields = adapter._field_rows(dataset_alias)
    dimension_rows = [row for row in fields if _is_dimension(row)]
    metric_rows = [row for row in fields if not _is_dimension(row)]
    requested, unknown = _requested_rows(fields, requested_fields)
    question = _Question(query, [_normal(row.get("verbose_name")) for row in fields])

    if _text(dataset.get("dataset_category")) == QUERY_COMPONENT:
        status = "permission_enum_only"
    elif unknown:
        status = "clarify_required"
    else:
        status = "ready"
    return {
        "guidance_status": status,
        "dataset": {
            "dataset_alias": dataset_alias,
            "dataset_name": _text(dataset.get("dataset_name")),
            "table_id": dataset.get("table_id"),
            "display_name_zh": _text(dataset.get("description"))
            or _text(dataset.get("dataset_name")),
            "dataset_category": _text(dataset.get("dataset_category")) or "normal",
        },
        "field_guidance": {
            "dimensions": _kind_records(
                dimension_rows, requested, question, max_dimensions, output_mode
            ),
            "metrics": _kind_records(metric_rows, requested, question, max_metrics, output_mode),
            "date_fields": _date_fields(fields),
            "unknown_requested_fields": unknown,
        },
        "permission_scope": {"filter_fields": _filter_fields(adapter, dataset_alias, question)},
        "default_filters": _default_filters(adapter, dataset_alias, fields),
    }
