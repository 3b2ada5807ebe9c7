"""What a Google Trends run is asked, and what it produced."""

from dataclasses import dataclass, field
from pathlib import Path
from typing import Any


@dataclass(frozen=True)
class GoogleTrendsScenarioRequest:
    scenario: str
    params: dict[str, Any] = field(default_factory=dict)
    geo: str = "US"
    export_format: str = "xls"


@dataclass(frozen=True)
class GoogleTrendsScenarioResult:
    """A successful run: its task folder holds `result.json`."""

    job_id: str
    scenario: str
    geo: str
    result_path: Path
