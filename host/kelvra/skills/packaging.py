"""Where the central skill store lies."""

from pathlib import Path


def get_central_skills_dir() -> Path:
    """The directory that holds one subdirectory per installed skill."""
    return Path.home() / ".kelvra" / "skills"
