"""What the parsers of every collection source share: reading a task's files into datasets."""

import hashlib
import io
import json
import mimetypes
import re
from collections.abc import Iterable, Iterator, Sequence
from dataclasses import dataclass
from pathlib import Path
from typing import Any

from kelvra.shared.collection_storage.models import (
    CollectionArtifact,
    CollectionDataset,
    CollectionRecord,
    CollectionSubmission,
)


class CollectionParseError(ValueError):
    """A task's result files cannot be read as a collection."""


@dataclass(frozen=True)
class LoadedResultFiles:
    """A task's result file, and the export file and request parameters that it names.

    The result file is a JSON object: {"params": {...}, "export": {"path": ..., "format": ...}};
    a relative export path is taken from the result file's folder.
    """

    result_path: Path
    result: dict[str, Any]
    export: dict[str, Any]
    export_path: Path
    params: Any


def read_json_object(path: Path, *, source_name: str) -> dict[str, Any]:
    try:
        text = Path(path).read_text(encoding="utf-8")
    except (OSError, UnicodeDecodeError) as error:
        raise CollectionParseError(f"{source_name} 结果文件无法读取：{path}") from error
    try:
        payload = json.loads(text)
    except json.JSONDecodeError as error:
        raise CollectionParseError(f"{source_name} 结果文件不是有效 JSON：{path}") from error
    if not isinstance(payload, dict):
        raise CollectionParseError(f"{source_name} 结果文件必须是 JSON 对象：{path}")
    return payload


def load_result_files(submission: CollectionSubmission, *, source_name: str) -> LoadedResultFiles:
    result_path = Path(submission.result_path).resolve()
    result = read_json_object(result_path, source_name=source_name)
    export = result.get("export")
    if not isinstance(export, dict) or not export.get("path"):
        raise CollectionParseError(f"{source_name} 结果缺少导出文件")
    export_path = (result_path.parent / str(export["path"])).resolve()
    if not export_path.is_file():
        raise CollectionParseError(f"{source_name} 导出文件不存在：{export_path}")
    return LoadedResultFiles(result_path, result, export, export_path, result.get("params") or {})


def _column_keys(names: Sequence[object]) -> list[tuple[str, str]]:
    pairs, seen = [], set()
    for index, name in enumerate(names, 1):
        shown = "" if name is None else str(name)
        key = re.sub(r"\W+", "_", shown.strip().lower()).strip("_") or f"column_{index}"
        unique, suffix = key, 2
        while unique in seen:
            unique, suffix = f"{key}_{suffix}", suffix + 1
        seen.add(unique)
        pairs.append((shown, unique))
    return pairs


def _business_key(payload: dict[str, Any], fields: Sequence[str]) -> str | None:
    for name in fields:
        value = payload.get(name)
        if value not in (None, ""):
            return str(value)
    return None


def _records(
    columns: list[tuple[str, str]], rows: Iterable[Sequence[Any]], fields: Sequence[str]
) -> Iterator[CollectionRecord]:
    for number, row in enumerate(rows, 1):
        values = list(row) + [None] * (len(columns) - len(row))
        by_name = {name: value for (name, _), value in zip(columns, values, strict=False)}
        payload = {key: value for (_, key), value in zip(columns, values, strict=False)}
        text = json.dumps(payload, ensure_ascii=False, sort_keys=True, default=str)
        yield CollectionRecord(
            row_number=number,
            business_key=_business_key(by_name, fields) or _business_key(payload, fields),
            record_hash=hashlib.sha256(text.encode()).hexdigest(),
            payload=payload,
        )


def _dataset(
    index: int, name: object, columns: object, rows: object, source_name: str, fields: Sequence[str]
) -> CollectionDataset:
    if not isinstance(columns, list) or not isinstance(rows, list):
        raise CollectionParseError(f"{source_name} 工作表 {name!r} 缺少 columns 或 rows 列表")
    if any(not isinstance(row, list) for row in rows):
        raise CollectionParseError(f"{source_name} 工作表 {name!r} 的行必须是列表")
    pairs = _column_keys(columns)
    sheet = str(name or f"Sheet{index}")
    return CollectionDataset(
        dataset_code=f"sheet_{index}",
        dataset_name=sheet,
        source_sheet=sheet,
        columns=tuple(pairs),
        records=tuple(_records(pairs, rows, fields)),
    )


def json_datasets(
    payload: dict[str, Any], *, source_name: str, business_key_fields: Sequence[str]
) -> tuple[CollectionDataset, ...]:
    """The datasets of a worksheet structure: its main sheet, then its "additional_sheets"."""
    sheets = [(payload.get("sheet_name"), payload.get("columns"), payload.get("rows"))]
    for extra in payload.get("additional_sheets") or []:
        sheets.append((extra.get("name"), extra.get("columns"), extra.get("rows")))
    return tuple(
        _dataset(index, *sheet, source_name, business_key_fields)
        for index, sheet in enumerate(sheets, 1)
    )


def xlsx_datasets(
    path: Path, *, source_name: str, business_key_fields: Sequence[str]
) -> tuple[CollectionDataset, ...]:
    """One dataset per worksheet, whose first row names the columns."""
    from openpyxl import load_workbook

    try:  # from a stream, so that any suffix serves: Keepa names its workbooks ".xls" too
        workbook = load_workbook(
            io.BytesIO(Path(path).read_bytes()), read_only=True, data_only=True
        )
    except Exception as error:
        raise CollectionParseError(f"{source_name} 工作簿无法读取：{path}") from error
    try:
        datasets = []
        for index, sheet in enumerate(workbook.worksheets, 1):
            rows = [list(row) for row in sheet.iter_rows(values_only=True)]
            header, body = (rows[0], rows[1:]) if rows else ([], [])
            datasets.append(
                _dataset(index, sheet.title, header, body, source_name, business_key_fields)
            )
        return tuple(datasets)
    finally:
        workbook.close()


def _artifact(kind: str, path: Path, default_mime_type: str) -> CollectionArtifact:
    content = path.read_bytes()
    return CollectionArtifact(
        artifact_type=kind,
        path=path,
        filename=path.name,
        mime_type=mimetypes.guess_type(path.name)[0] or default_mime_type,
        size_bytes=len(content),
        sha256=hashlib.sha256(content).hexdigest(),
    )


def standard_artifacts(
    files: LoadedResultFiles, *, default_export_mime_type: str
) -> tuple[CollectionArtifact, ...]:
    """The result file and the export file."""
    return (
        _artifact("result", files.result_path, "application/json"),
        _artifact("export", files.export_path, default_export_mime_type),
    )
