"""The records that pass between collection sources, the storage runtime and the repository."""

from collections.abc import Iterable
from dataclasses import dataclass, field
from pathlib import Path
from typing import Any

DataEnvironment = str
DATA_ENVIRONMENTS = frozenset({"production", "staging", "testing", "development"})

INGESTION_MODES = frozenset({"live", "backfill"})


def _require_text(name: str, value: object) -> None:
    if not isinstance(value, str) or not value.strip():
        raise ValueError(f"{name} 必须是非空文本")


@dataclass(frozen=True)
class CollectionSubmission:
    """One finished collection task. (source_system, source_job_id, data_environment) is its key."""

    source_system: str
    source_job_id: str
    producer_service: str
    scenario: str
    site: str
    data_environment: DataEnvironment
    ingestion_mode: str
    result_path: Path
    started_at: str | None = None
    completed_at: str | None = None

    def __post_init__(self) -> None:
        for name in ("source_system", "source_job_id", "producer_service", "scenario", "site"):
            _require_text(name, getattr(self, name))
        if self.data_environment not in DATA_ENVIRONMENTS:
            raise ValueError(f"不允许的数据环境：{self.data_environment!r}")
        if self.ingestion_mode not in INGESTION_MODES:
            raise ValueError(f"不支持的沉淀方式：{self.ingestion_mode!r}")
        object.__setattr__(self, "result_path", Path(self.result_path))


@dataclass(frozen=True)
class CollectionArtifact:
    """One file of a task, kept by reference."""

    artifact_type: str
    path: Path
    filename: str
    mime_type: str
    size_bytes: int
    sha256: str


@dataclass(frozen=True)
class CollectionRecord:
    """One row of a dataset."""

    row_number: int
    business_key: str | None
    record_hash: str
    payload: dict[str, Any]


@dataclass(frozen=True)
class CollectionDataset:
    """One sheet of a task. `records` may be a lazy iterable, read once in row order."""

    dataset_code: str
    dataset_name: str
    source_sheet: str
    columns: tuple[tuple[str, str], ...]
    records: Iterable[CollectionRecord] = ()


@dataclass(frozen=True)
class ParsedCollection:
    """The parsed result of one task."""

    submission: CollectionSubmission
    parser_version: str
    request_params: Any
    artifacts: tuple[CollectionArtifact, ...] = ()
    datasets: tuple[CollectionDataset, ...] = ()


@dataclass(frozen=True)
class ReconciliationBatch:
    """The submissions of one reconciliation pass, and the cursor for the next."""

    submissions: tuple[CollectionSubmission, ...] = field(default=())
    next_cursor: int = 0
