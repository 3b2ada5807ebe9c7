"""Prints the dotted names of the compiled modules, read from the build files under src/."""

import re
import sys
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent / "src"


def module_names(source: Path = SOURCE) -> list[str]:
    return sorted(
        name
        for build_file in source.rglob("CMakeLists.txt")
        for name in re.findall(r"kelvra_module\(\s*([\w.]+)", build_file.read_text())
    )


if __name__ == "__main__":
    print("\n".join(module_names(Path(sys.argv[1]) if len(sys.argv) > 1 else SOURCE)))
