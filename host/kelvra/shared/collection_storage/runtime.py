"""The shared collection-storage runtime: its sources and its outbox of finished tasks."""

import sqlite3
import threading
from pathlib import Path
from typing import Any

from kelvra.shared.collection_storage.config import CollectionStorageSettings
from kelvra.shared.collection_storage.models import CollectionSubmission


class CollectionOutbox:
    """Submissions waiting to be stored, one per source task, in a SQLite file."""

    def __init__(self, path: Path) -> None:
        self._lock = threading.Lock()
        self._db = sqlite3.connect(path, check_same_thread=False, isolation_level=None)
        self._db.execute(
            """CREATE TABLE IF NOT EXISTS collection_outbox (
                source_system TEXT NOT NULL, source_job_id TEXT NOT NULL,
                data_environment TEXT NOT NULL, result_path TEXT NOT NULL,
                UNIQUE (source_system, source_job_id, data_environment))"""
        )

    def add(self, submission: CollectionSubmission) -> bool:
        """Returns whether the task is new."""
        with self._lock:
            cursor = self._db.execute(
                "INSERT OR IGNORE INTO collection_outbox VALUES (?, ?, ?, ?)",
                (
                    submission.source_system,
                    submission.source_job_id,
                    submission.data_environment,
                    str(submission.result_path),
                ),
            )
            return cursor.rowcount == 1

    def contains(self, *, source_system: str, source_job_id: str, data_environment: str) -> bool:
        with self._lock:
            row = self._db.execute(
                "SELECT 1 FROM collection_outbox WHERE source_system = ? AND source_job_id = ?"
                " AND data_environment = ?",
                (source_system, source_job_id, data_environment),
            ).fetchone()
            return row is not None

    def close(self) -> None:
        self._db.close()


class CollectionStorageRuntime:
    """Holds the registered sources and, once started, the outbox."""

    def __init__(self, settings: CollectionStorageSettings) -> None:
        self.settings = settings
        self.outbox: CollectionOutbox | None = None
        self.sources: dict[str, tuple[Any, Any]] = {}

    def start(self, outbox_path: Path) -> None:
        self.outbox = CollectionOutbox(outbox_path)

    def stop(self) -> None:
        if self.outbox is not None:
            self.outbox.close()
            self.outbox = None

    def register_source(self, parser: Any, reconciler: Any) -> None:
        if parser.source_system in self.sources:
            raise ValueError(f"来源已注册：{parser.source_system}")
        self.sources[parser.source_system] = (parser, reconciler)

    def unregister_source(self, source_system: str) -> None:
        self.sources.pop(source_system, None)

    def submit(self, submission: CollectionSubmission) -> bool:
        if self.outbox is None:
            raise RuntimeError("共享数据沉淀 Outbox 尚未启动")
        return self.outbox.add(submission)
