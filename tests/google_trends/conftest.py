import json
import os

import pytest

from kelvra.shared.collection_storage.config import CollectionStorageSettings
from kelvra.shared.collection_storage.runtime import CollectionStorageRuntime


@pytest.fixture
def storage(tmp_path):
    """A started storage runtime, with its outbox in a file of its own."""
    runtime = CollectionStorageRuntime(
        CollectionStorageSettings(enabled=True, data_environment=" staging ")
    )
    runtime.start(tmp_path / "outbox.sqlite3")
    yield runtime
    runtime.stop()


def write_result(root, name, mtime_ns, content=None, **fields):
    """A task folder whose result.json has the given modification time in nanoseconds."""
    folder = root / name
    folder.mkdir(parents=True)
    result = folder / "result.json"
    if content is None:
        content = json.dumps({"job_id": name, "scenario": "interest", "geo": "US", **fields})
    if isinstance(content, bytes):
        result.write_bytes(content)
    else:
        result.write_text(content, encoding="utf-8")
    os.utime(result, ns=(mtime_ns, mtime_ns))
    return result
