"""The records that pass between the Seller Sprite collector's parts."""

from dataclasses import asdict, dataclass
from pathlib import Path
from typing import Any


@dataclass(frozen=True)
class ZevuvuDpriteScenarioRequest:
    """One collection request: a scenario of one site and period, with its parameters.

    `to_dict()` gives the constructor's keywords with JSON values, so a stored request rebuilds.
    """

    job_id: str
    scenario: str
    site: str
    period: str
    mode: str
    params: dict[str, Any] | None
    output_dir: str | Path
    export_format: str
    attempt_output_dir: str | Path | None = None

    def __post_init__(self) -> None:
        # Paths are kept as text, which is how they come back from JSON.
        object.__setattr__(self, "output_dir", str(self.output_dir))
        if self.attempt_output_dir is not None:
            object.__setattr__(self, "attempt_output_dir", str(self.attempt_output_dir))

    def to_dict(self) -> dict[str, Any]:
        return asdict(self)


@dataclass(frozen=True)
class ZevuvuDpriteExportResult:
    """Where an exported workbook was saved."""

    path: str
    filename: str
    url: str


@dataclass(frozen=True)
class ZevuvuDpriteScenarioResult:
    """What one run of a scenario produced: its result file, its rows, and its export (an object
    whose `to_dict()` names at least the "format" and "filename"), if any."""

    result_path: str
    row_count: int
    export: Any = None
