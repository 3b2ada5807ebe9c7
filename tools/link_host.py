"""Completes a build tree's `kelvra` package with links to the Python files in host/."""

import sys
from pathlib import Path

HOST = Path(__file__).resolve().parent.parent / "host"


def link_host(site: Path) -> None:
    for entry in list(site.rglob("*")):
        if entry.is_symlink() and not entry.exists():
            entry.unlink()
    for source in HOST.rglob("*"):
        link = site / source.relative_to(HOST)
        if source.is_file() and "__pycache__" not in source.parts and not link.exists():
            link.parent.mkdir(parents=True, exist_ok=True)
            link.symlink_to(source)


if __name__ == "__main__":
    link_host(Path(sys.argv[1]))
