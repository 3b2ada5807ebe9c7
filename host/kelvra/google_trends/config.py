"""Settings of the Google Trends tools."""

import os
from dataclasses import dataclass
from pathlib import Path

ENV_OUTPUT_DIR = "KELVRA_GOOGLE_TRENDS_OUTPUT_DIR"


@dataclass(frozen=True)
class GoogleTrendsSettings:
    """`output_dir` holds one folder per task."""

    output_dir: Path


def load_settings() -> GoogleTrendsSettings:
    default = Path.home() / ".kelvra" / "google_trends"
    return GoogleTrendsSettings(output_dir=Path(os.environ.get(ENV_OUTPUT_DIR) or default))
