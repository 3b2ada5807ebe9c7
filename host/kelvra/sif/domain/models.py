"""Records of SIF downloads."""

from dataclasses import dataclass


@dataclass(frozen=True)
class SifExportResult:
    """Where a downloaded workbook was saved."""

    path: str
    filename: str
    url: str
