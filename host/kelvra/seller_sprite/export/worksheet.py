"""The formatted worksheet that an export writes, and that JSON output shows."""

from dataclasses import dataclass
from typing import Any


@dataclass(frozen=True)
class ZevuvuDpriteWorksheet:
    """One sheet: its title, header texts, one number format or None per column, and cell rows."""

    name: str
    columns: list[str]
    number_formats: list[str | None]
    rows: list[list[Any]]
