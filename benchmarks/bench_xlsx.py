"""The styled Seller Sprite workbook beside a plain openpyxl workbook of the same cells, and the
worksheets of realistic rows beside the same transforms written in plain Python."""

import json
import re
import tempfile
import tracemalloc
from collections.abc import Callable
from datetime import UTC, datetime
from pathlib import Path

import openpyxl
from measure import Report, best_seconds, seconds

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


REALISTIC_ROWS = 5_000
REALISTIC_COLUMNS = [
    ExportColumn("ASIN", "asin"),
    ExportColumn("商品标题", "title"),
    ExportColumn("链接", "asin", transform="amazonProductUrl"),
    ExportColumn("价格", "price"),
    ExportColumn("评分", "rating"),
    ExportColumn("评论数", "ratings"),
    ExportColumn("上架时间", "availableDate", transform="dateMillis"),
    ExportColumn("更新时间", "updatedTime", transform="dateMillis"),
    ExportColumn("卖家地址", "sellerAddress", transform="sellerAddress"),
    ExportColumn("卖家国籍", "sellerNation", transform="sellerNation"),
    ExportColumn("徽章", "badges"),
    ExportColumn("亚马逊精选", "acKeyword", transform="badgeFlag"),
    ExportColumn("类目路径", "nodeLabelPath"),
    ExportColumn("变体", "variations"),
    ExportColumn("竞价范围", "bidMin", transform="bidRange"),
    ExportColumn("转化率", "conversionRate", transform="percentage"),
    ExportColumn("关键词", "keywords", transform="listJoin"),
    ExportColumn("FBA", "fba"),
]


def realistic_rows(count: int) -> list[dict]:
    """Rows as the product research returns them: lists and dicts in cells, dates in ms."""
    return [
        {
            "asin": f"B0{row:08d}",
            "title": f"Stainless Steel Water Bottle 不锈钢保温杯 {row} oz, Leak Proof",
            "price": 19.99 + row % 7,
            "rating": 4.5,
            "ratings": 1_000 + row,
            "availableDate": 1_600_000_000_000 + row * 86_400_123,
            "updatedTime": 1_700_000_000_000 + row * 3_600_000,
            "sellerAddress": f"No. {row} Keji Road<br/>Nanshan District<BR>Shenzhen\n 518000 CN",
            "sellerNation": "HK" if row % 3 else "CN",
            "badges": ["bestSeller", "amazonChoice"] if row % 2 else [],
            "acKeyword": "water bottle" if row % 4 == 0 else "",
            "nodeLabelPath": [
                {"id": 1055398, "label": "Home & Kitchen"},
                {"id": 284507, "label": "Kitchen & Dining"},
            ],
            "variations": {"color": ["black", "白色"], "size": {"oz": 32, "ml": 946.3}},
            "bidMin": 0.85,
            "bidMax": 2.3 + row % 5,
            "conversionRate": 0.1234,
            "keywords": ["water bottle", "保温杯", {"label": "insulated"}],
            "fba": row % 2 == 0,
        }
        for row in range(count)
    ]


LINE_BREAK = re.compile(r"<br\s*/?>", re.IGNORECASE)
STOREFRONT = "https://www.amazon.com/dp/"


def plain_python_cells(rows: list[dict]) -> list[list]:
    """The yardstick: the same transforms of these columns, written straightforwardly."""

    def blank(value: object) -> bool:
        return value is None or value == ""

    def date(value: object) -> str:
        if blank(value):
            return ""
        return datetime.fromtimestamp(float(value) / 1000, UTC).strftime("%Y-%m-%d")

    def shown(value: object) -> object:
        if isinstance(value, bool):
            return "是" if value else "否"
        if isinstance(value, (dict, list)):
            return json.dumps(value, ensure_ascii=False)
        return value

    def joined(items: list) -> str:
        parts = []
        for item in items:
            if isinstance(item, dict):
                item = (
                    item.get("label") or item.get("name") or item.get("code") or item.get("value")
                )
            if item is not None and str(item):
                parts.append(str(item))
        return "/".join(parts)

    cells = []
    for row in rows:
        address = row["sellerAddress"]
        nation = str(row["sellerNation"])
        low, high = row["bidMin"], row["bidMax"]
        cells.append(
            [
                shown(row["asin"]),
                shown(row["title"]),
                STOREFRONT + row["asin"] if row["asin"] else "",
                shown(row["price"]),
                shown(row["rating"]),
                shown(row["ratings"]),
                date(row["availableDate"]),
                date(row["updatedTime"]),
                " ".join(LINE_BREAK.sub(" ", str(address)).split()) if not blank(address) else "",
                "CN(HK)" if nation == "HK" else nation,
                shown(row["badges"]),
                "" if blank(row["acKeyword"]) else "Y",
                shown(row["nodeLabelPath"]),
                shown(row["variations"]),
                "-" if blank(low) or blank(high) else f"${float(low):.2f}-${float(high):.2f}",
                f"{float(row['conversionRate']) * 100:.2f}%",
                joined(row["keywords"]),
                shown(row["fba"]),
            ]
        )
    return cells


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

    def linked(count: int) -> Callable[[], object]:
        related = related_rows(count)
        return lambda: xlsx.export_rows_to_xlsx(
            rows=related, output_path=directory / "linked.xlsx", scenario="association-traffic"
        )

    few, many = best_seconds([linked(LINKED_ROWS), linked(4 * LINKED_ROWS)], repeats=3)

    xlsx.columns_for_scenario = lambda scenario, site, period: REALISTIC_COLUMNS
    realistic = realistic_rows(REALISTIC_ROWS)
    [sheet] = xlsx.build_export_worksheets(rows=realistic, scenario="product-research")
    assert sheet.rows == plain_python_cells(realistic), "the yardstick must write the same cells"
    built, written_in_python = best_seconds(
        [
            lambda: xlsx.build_export_worksheets(rows=realistic, scenario="product-research"),
            lambda: plain_python_cells(realistic),
        ]
    )
    xlsx.columns_for_scenario = keyword_columns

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
        report.ratio(
            f"worksheets of {REALISTIC_ROWS} realistic rows against the same in plain Python",
            built,
            written_in_python,
            at_most=0.33,
        )
        report.note(f"peak memory of the styled export: {peak / 2**20:.0f} MiB")


if __name__ == "__main__":
    main()
