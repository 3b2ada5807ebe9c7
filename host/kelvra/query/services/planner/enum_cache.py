"""The local cache of permission-enumeration values, the fallback when a live enumeration fails.

One file per (table, field) under `<base_dir>/enum_cache/`; `base_dir` None means `CONFIG_DIR`.
The cache root is the isolation between accounts: the MCP server passes each caller's own
directory. File names are hashes, so no table id or field name ever becomes part of a path. An
entry is good for 24 hours. A missing, damaged or expired file is a miss, and a directory that
cannot be written never blocks a plan: the values are then simply not cached.
"""

import hashlib
import json
import os
import tempfile
import time
from pathlib import Path
from typing import Any

from kelvra import config

MAX_AGE_HOURS = 24.0
_DIRECTORY = "enum_cache"


def _path(table_id: Any, field_name: str, base_dir) -> Path:
    key = json.dumps([str(table_id), str(field_name)], ensure_ascii=False)
    name = hashlib.sha256(key.encode("utf-8", "surrogatepass")).hexdigest() + ".json"
    root = Path(config.CONFIG_DIR if base_dir is None else base_dir)
    return root / _DIRECTORY / name


def _read(table_id, field_name, base_dir) -> dict[str, Any] | None:
    try:
        entry = json.loads(_path(table_id, field_name, base_dir).read_text("utf-8"))
    except (OSError, ValueError):
        return None
    if not isinstance(entry, dict) or not isinstance(entry.get("values"), list):
        return None
    stored = entry.get("stored_at")
    if not isinstance(stored, (int, float)) or isinstance(stored, bool):
        return None
    age = (time.time() - stored) / 3600.0
    if age < 0 or age > MAX_AGE_HOURS:
        return None
    if not all(isinstance(value, str) for value in entry["values"]):
        return None
    return {"values": entry["values"], "age_hours": age}


def get(table_id, field_name: str, *, base_dir=None) -> list[str] | None:
    """The cached values, or None when nothing usable is cached."""
    entry = _read(table_id, field_name, base_dir)
    return None if entry is None else list(entry["values"])


def get_age_hours(table_id, field_name: str, *, base_dir=None) -> float | None:
    entry = _read(table_id, field_name, base_dir)
    return None if entry is None else entry["age_hours"]


def put(table_id, field_name: str, values, *, base_dir=None) -> bool:
    """Stores the values, replacing the entry at once; False when the directory is unwritable."""
    path = _path(table_id, field_name, base_dir)
    content = json.dumps(
        {"stored_at": time.time(), "values": [str(value) for value in values]},
        ensure_ascii=False,
    )
    try:
        path.parent.mkdir(parents=True, exist_ok=True, mode=0o700)
        descriptor, temporary = tempfile.mkstemp(dir=path.parent, prefix=".", suffix=".tmp")
        try:
            with os.fdopen(descriptor, "w", encoding="utf-8") as stream:
                stream.write(content)
            os.chmod(temporary, 0o600)
            os.replace(temporary, path)
        except BaseException:
            os.unlink(temporary)
            raise
    except OSError:
        return False
    return True
