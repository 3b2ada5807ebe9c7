"""Writes a generated C++ table of brace-enclosed entries, a few to a line, for `#include` inside an
array's initialiser, with a header that says where it comes from."""

from pathlib import Path


def write_table(target: Path, source_lines: list[str], entries: list[str], per_line: int) -> None:
    lines = [" ".join(entries[i : i + per_line]) for i in range(0, len(entries), per_line)]
    header = "".join(f"// {line}\n" for line in source_lines)
    target.write_text(
        header + "// clang-format off\n" + "\n".join(lines) + "\n// clang-format on\n"
    )
