"""The styled Seller Sprite workbook beside a plain openpyxl workbook of the same cells."""

import tempfile
import tracemalloc
from pathlib import Path

import openpyxl
from measure import Report, seconds

from kelvra.seller_sprite.export import xlsx
from kelvra.seller_sprite.export.columns import ExportColumn

ROWS = 20_000
NUMBERS = 22
TEXTS = 8
LINKED_ROWS = 2_000
TRANSFORMS = ["percentSuffix", "listJoin", "badgeFlag", None]


def keyword_rows(count: int) -> list[dict]:
    return [
        {
            **{f"n{column}": row * column + column / 4 for column in range(NUMBERS)},
            **{f"t{column}": f"keyword {row} 关键词 {column}" for column in range(TEXTS)},
        }
        for row in range(count)
    ]


def keyword_columns(scenario: str, site: str, period: str) -> list[ExportColumn]:
    numbers = [ExportColumn(f"数值{n}", f"n{n}") for n in range(NUMBERS)]
    texts = [
        ExportColumn(f"文本{n}", f"t{n}", transform=TRANSFORMS[n % len(TRANSFORMS)])
        for n in range(TEXTS)
    ]
    return numbers + texts


def related_rows(count: int) -> list[dict]:
    return [
        {
            "asin": f"B0{row:08d}",
            "parent": f"P0{row:08d}",
            "imageUrl": f"https://img.example/{row}.jpg",
            "bsrLabel": "Home & Kitchen",
            "price": row / 3,
        }
        for row in range(count)
    ]


def plain_workbook(values: list[list], path: Path) -> None:
    """The yardstick: openpyxl's own append and save of the finished values."""
    workbook = openpyxl.Workbook()
    sheet = workbook.active
    for row in values:
        sheet.append(row)
    workbook.save(path)


def main() -> None:
    directory = Path(tempfile.mkdtemp(prefix="kelvra-bench-"))
    xlsx.columns_for_scenario = keyword_columns
    rows = keyword_rows(ROWS)
    main_sheet = xlsx.build_export_worksheets(rows=rows, scenario="keyword-research")[0]
    finished = [main_sheet.columns, *main_sheet.rows]

    def styled() -> object:
        return xlsx.export_rows_to_xlsx(
            rows=rows, output_path=directory / "styled.xlsx", scenario="keyword-research"
        )

    exported = seconds(styled, repeats=3)
    plain = seconds(lambda: plain_workbook(finished, directory / "plain.xlsx"), repeats=3)

    xlsx.columns_for_scenario = lambda scenario, site, period: []

    def linked(count: int) -> float:
        related = related_rows(count)
        return seconds(
            lambda: xlsx.export_rows_to_xlsx(
                rows=related, output_path=directory / "linked.xlsx", scenario="association-traffic"
            ),
            repeats=3,
        )

    few, many = linked(LINKED_ROWS), linked(4 * LINKED_ROWS)

    tracemalloc.start()
    styled()
    peak = tracemalloc.get_traced_memory()[1]
    tracemalloc.stop()

    cells = ROWS * (NUMBERS + TEXTS)
    with Report(f"seller sprite workbook, {ROWS} rows of {NUMBERS + TEXTS} columns") as report:
        report.ratio("styled export against a plain append and save", exported, plain, at_most=2)
        report.ratio(
            f"links, per row, at {4 * LINKED_ROWS} rows against {LINKED_ROWS}",
            many / 4,
            few,
            at_most=1.3,
        )
        report.note(f"{exported / cells * 1e6:.2f} µs per styled cell")
        report.note(f"peak memory of the styled export: {peak / 2**20:.0f} MiB")


if __name__ == "__main__":
    main()
