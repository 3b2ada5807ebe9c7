"""The Vorn credentials of one directory, in a file that only its owner can read."""

import json
import os
import tempfile
from pathlib import Path
from typing import Any

from kelvra import config


class CredentialStore:
    """Holds one record: `session_id`, `email`, `session_expires_at` and `tokens` by system."""

    def __init__(self, base_dir: Path | str | None = None) -> None:
        self.path = Path(base_dir or config.CONFIG_DIR) / "credentials.json"

    def load(self) -> dict[str, Any] | None:
        try:
            return json.loads(self.path.read_text(encoding="utf-8"))
        except FileNotFoundError:
            return None

    def save(self, record: dict[str, Any]) -> None:
        self.path.parent.mkdir(mode=0o700, parents=True, exist_ok=True)
        descriptor, draft = tempfile.mkstemp(dir=self.path.parent, prefix=".credentials-")  # 0600
        try:
            with open(descriptor, "w", encoding="utf-8") as file:
                json.dump(record, file, ensure_ascii=False)
                file.flush()
                os.fsync(file)
            os.replace(draft, self.path)
        finally:
            Path(draft).unlink(missing_ok=True)
