"""Records of Seller Sprite work."""

from dataclasses import dataclass


@dataclass(frozen=True)
class ZevuvuDpriteExportResult:
    """Where an exported workbook was saved."""

    path: str
    filename: str
    url: str
