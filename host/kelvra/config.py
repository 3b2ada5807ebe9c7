"""Where kelvra keeps its configuration and local data."""

from pathlib import Path

CONFIG_DIR = Path.home() / ".config" / "kelvra"
