import sys
from pathlib import Path

import openpyxl
import pytest
from kelvra.seller_sprite.export.xlsx import export_rows_to_xlsx

from kelvra.seller_sprite.domain.exceptions import ZevuvuDpriteConfigError
from kelvra.seller_sprite.domain.models import ZevuvuDpriteExportResult
from kelvra.seller_sprite.export import xlsx
from kelvra.seller_sprite.export.columns import ExportColumn


def export(tmp_path, scenario, rows, **options):
    result = export_rows_to_xlsx(
        rows=rows, output_path=tmp_path / "out.xlsx", scenario=scenario, **options
    )
    return openpyxl.load_workbook(result.path)


def header_look(cell):
    font, fill, alignment = cell.font, cell.fill, cell.alignment
    return {
        "fill": (fill.fill_type, fill.fgColor.rgb),
        "font": (font.name, font.sz, font.b, font.color.rgb if font.color else None),
        "centred": (alignment.horizontal, alignment.vertical) == ("center", "center"),
    }


def widths(sheet, count):
    letters = [openpyxl.utils.get_column_letter(n) for n in range(1, count + 1)]
    return [sheet.column_dimensions[letter].width for letter in letters]


@pytest.mark.parametrize(
    ("scenario", "look"),
    [
        (
            "keyword-conversion-rate",
            {
                "fill": ("solid", "FFE98A00"),
                "font": ("Calibri", 10, False, "FFFFFFFF"),
                "centred": True,
            },
        ),
        (
            "real-time-bidding",
            {
                "fill": ("solid", "FFE98A00"),
                "font": ("宋体", 10, False, "FFFFFFFF"),
                "centred": True,
            },
        ),
        (
            "keyword-research",
            {"fill": ("solid", "FFE98A00"), "font": ("Calibri", 10, False, None), "centred": True},
        ),
        (
            "traffic-extend",
            {
                "fill": ("solid", "FFC00000"),
                "font": (None, None, True, "FFFFFFFF"),
                "centred": False,
            },
        ),
        (
            "product-research",
            {"fill": ("solid", "00EAF2F8"), "font": (None, None, True, None), "centred": False},
        ),
    ],
)
def test_the_header_row_is_styled_per_scenario(tmp_path, columns, scenario, look):
    columns("a", "b")
    sheet = export(tmp_path, scenario, [{"a": 1, "b": 2}] * 150).worksheets[0]
    assert [header_look(cell) for cell in sheet[1]] == [look, look]
    assert sheet.freeze_panes == "A2"
    expected_rows = (
        101
        if scenario in {"keyword-conversion-rate", "real-time-bidding", "traffic-extend"}
        else 151
    )
    assert sheet.max_row == expected_rows


def test_numbers_take_their_column_format_and_other_values_keep_the_default(tmp_path, columns):
    columns(*[f"c{n}" for n in range(1, 9)])
    rows = [{"c7": 0.25, "c8": 7, "c1": 3}, {"c7": "n/a", "c8": None, "c1": True}]
    sheet = export(tmp_path, "keyword-conversion-rate", rows).active
    assert [sheet.cell(2, n).number_format for n in (1, 7, 8)] == ["#,##0", "0.00%", "0.00%"]
    assert [sheet.cell(3, n).number_format for n in (1, 7, 8)] == ["General"] * 3
    assert [sheet.cell(3, n).value for n in (1, 7, 8)] == ["是", "n/a", None]
    assert widths(sheet, 8) == xlsx.KEYWORD_CONVERSION_RATE_COLUMN_WIDTHS[:8]


def test_a_generic_export_chooses_formats_and_widths_itself(tmp_path):
    rows = [{"ASIN": "B01", "标题": "a mat", "价格": 12.5, "销量": 3, "abcdefgh": 3.0, "No.": 2}]
    sheet = export(tmp_path, "product-research", rows).active
    assert [cell.value for cell in sheet[2]] == ["B01", "a mat", 12.5, 3, 3, 2]
    assert [cell.number_format for cell in sheet[2]] == [
        "General",
        "General",
        "#,##0.00",
        "#,##0",
        "#,##0",
        "#,##0",
    ]
    assert widths(sheet, 6) == [18, 48, 12, 12, 20, 12]
    assert sheet.title == "Product-US-Last-30-days"


def test_a_column_list_longer_than_the_width_list_sizes_the_rest_by_title(tmp_path, columns):
    columns(*[f"c{n}" for n in range(28)], "卖家信息")
    sheet = export(tmp_path, "keyword-research", []).active
    assert sheet.max_row == 1
    assert widths(sheet, 29) == xlsx.KEYWORD_RESEARCH_COLUMN_WIDTHS + [48]


def test_traffic_extend_writes_the_word_and_asin_sheets(tmp_path, columns):
    columns("keywords")
    rows = [{"keywords": "phone case"}, {"keywords": "Case"}]
    workbook = export(tmp_path, "traffic-extend", rows, params={"asins": "B01,B02"})
    assert workbook.sheetnames == ["US-B01(2)__", "Unique Words", "Asin"]
    words, asins = workbook["Unique Words"], workbook["Asin"]
    assert [[cell.value for cell in row] for row in words.iter_rows()] == [
        ["词语", "出现频次", "百分比"],
        ["case", 2, 2 / 3],
        ["phone", 1, 1 / 3],
    ]
    assert all(cell.font.b for cell in words[1])
    assert [words.cell(2, n).number_format for n in (1, 2, 3)] == ["General", "#,##0", "0.00%"]
    assert widths(words, 3) == [19, 18.6725663716814, 20]
    assert [[cell.value for cell in row] for row in asins.iter_rows()] == [
        ["ASIN"],
        ["B01"],
        ["B02"],
    ]
    assert asins["A1"].font.b and widths(asins, 1) == [19]


def test_ready_word_rows_of_other_scenarios_get_formats_from_their_values(tmp_path):
    ready = [{"词语": "mat", "出现频次": 3, "百分比": 0.25}, {"word": "cork", "frequency": "many"}]
    workbook = export(tmp_path, "keyword-miner", [], high_frequency_rows=ready)
    words = workbook["Unique Words"]
    assert [words.cell(2, n).number_format for n in (2, 3)] == ["#,##0", "#,##0.00"]
    assert words.cell(3, 2).number_format == "General"
    assert widths(words, 3) == [24, 14, 14]
    assert workbook.sheetnames == ["US-keyword(0)_", "Unique Words"]


def test_aba_research_takes_its_fonts_alignments_and_row_heights(tmp_path, columns):
    columns(*[f"c{n}" for n in range(1, 17)])
    rows = [{f"c{n}": n for n in range(1, 17)}, {"c1": "text"}, {}]
    sheet = export(tmp_path, "aba-research", rows).active
    horizontals = {n: sheet.cell(2, n).alignment.horizontal for n in (1, 3, 5, 9, 16)}
    assert horizontals == {1: "left", 3: "right", 5: "justify", 9: "center", 16: "left"}
    data = sheet.cell(3, 1)
    assert (data.font.name, data.font.sz, data.font.b, data.alignment.vertical) == (
        "等线",
        10,
        False,
        "center",
    )
    assert [sheet.cell(2, n).number_format for n in (1, 3, 7, 8)] == [
        "General",
        "#,##0_ ",
        "#,##0.00%",
        "0.00_ ",
    ]
    assert [sheet.row_dimensions[n].height for n in range(1, 5)] == [20] * 4
    assert header_look(sheet["P1"]) == {
        "fill": ("solid", "FFE98A00"),
        "font": ("Calibri", 10, False, "FFFFFFFF"),
        "centred": True,
    }


def test_association_traffic_links_the_storefront_pages(tmp_path, columns):
    columns(*[f"c{n}" for n in range(1, 13)])
    rows = [
        {
            "asin": "B01",
            "parent": "P01",
            "bigImageUrl": "",
            "imageUrl": "https://img.example/1.jpg",
            "bsrLabel": "Home & Kitchen",
            "bsrId": "ignored",
            "c1": "B01",
        },
        {"asin": "B02", "station": "GERMANY", "bsrLabel": "Küche", "bsrId": "3167641"},
        {"asin": 0, "bsrId": "7", "bigImageUrl": "https://img.example/big.jpg"},
    ]
    sheet = export(tmp_path, "association-traffic", rows).active

    def links(row):
        return {
            n: sheet.cell(row, n).hyperlink.target
            for n in (1, 9, 10, 12)
            if sheet.cell(row, n).hyperlink
        }

    assert links(2) == {
        1: "https://www.amazon.com/dp/B01",
        9: "https://img.example/1.jpg",
        10: "https://www.amazon.com/dp/P01",
        12: "https://www.amazon.com/gp/bestsellers/home-garden",
    }
    assert links(3) == {
        1: "https://www.amazon.de/dp/B02",
        12: "https://www.amazon.de/gp/bestsellers/3167641",
    }
    assert links(4) == {9: "https://img.example/big.jpg"}
    assert sheet["A2"].style == "Hyperlink" and sheet["A2"].value == "B01"
    assert sheet["B2"].style == "Normal"


def test_texts_stay_texts_even_when_they_look_like_formulas(tmp_path, columns):
    columns("=标题", "b")
    rows = [{"=标题": '=HYPERLINK("http://x.example")', "b": "#N/A"}, {"=标题": "=", "b": "#"}]
    workbook = export(tmp_path, "keyword-miner", rows, high_frequency_rows=[{"keyword": "=1+1"}])
    sheet = workbook.active
    cells = [cell for row in sheet.iter_rows() for cell in row]
    assert [cell.value for cell in cells] == [
        "=标题",
        "b",
        '=HYPERLINK("http://x.example")',
        "#N/A",
        "=",
        "#",
    ]
    assert {cell.data_type for cell in cells} == {"s"}
    assert workbook["Unique Words"]["A2"].value == "=1+1"
    assert workbook["Unique Words"]["A2"].data_type == "s"


def test_characters_a_workbook_cannot_hold_are_dropped(tmp_path, columns):
    columns(ExportColumn("a\x00b", "a"), ExportColumn("c", "c"))
    rows = [{"a": "x\x01y\ud800z\ufffe\tw\n", "c": 1, "asin": "B\x0b1"}]
    workbook = export(tmp_path, "association-traffic", rows, params={"asins": "B\x0101"})
    sheet = workbook.active
    assert sheet.title == "Related-B01-batch(1)(31"
    assert [cell.value for cell in sheet[1]] == ["ab", "c"]
    assert sheet["A2"].value == "xyz\tw\n"
    assert sheet["A2"].hyperlink.target == "https://www.amazon.com/dp/B1"


def test_a_failed_save_keeps_the_earlier_workbook(tmp_path, columns, monkeypatch):
    columns("a")
    target = tmp_path / "out.xlsx"
    export_rows_to_xlsx(rows=[{"a": "first"}], output_path=target, scenario="x")
    before = target.read_bytes()

    def broken_save(workbook, filename):
        Path(filename).write_bytes(b"half a workbook")
        raise OSError("disk full")

    monkeypatch.setattr(openpyxl.Workbook, "save", broken_save)
    with pytest.raises(OSError, match="disk full"):
        export_rows_to_xlsx(rows=[{"a": "second"}], output_path=target, scenario="x")
    monkeypatch.undo()
    columns(ExportColumn("a", "a", transform="divide10"))
    with pytest.raises(ValueError):
        export_rows_to_xlsx(rows=[{"a": "ten"}], output_path=target, scenario="x")
    assert target.read_bytes() == before
    assert [path.name for path in tmp_path.iterdir()] == ["out.xlsx"]


def test_a_replaced_workbook_keeps_its_mode_and_a_new_one_is_private(tmp_path, columns, umask_022):
    columns("a")
    target = tmp_path / "out.xlsx"
    modes = []
    for wanted in (None, 0o600, 0o640):
        if wanted is not None:
            target.chmod(wanted)
        export_rows_to_xlsx(rows=[{"a": 1}], output_path=target, scenario="x")
        modes.append(target.stat().st_mode & 0o777)
    assert modes == [0o600, 0o600, 0o640]


def test_the_result_names_the_resolved_file(tmp_path, monkeypatch, columns):
    columns("a")
    monkeypatch.chdir(tmp_path)
    (tmp_path / "out").mkdir()
    (tmp_path / "out" / "a.xlsx").write_bytes(b"an older file")
    result = export_rows_to_xlsx(
        rows=[{"a": 1}], output_path=Path("out/new/../a.xlsx"), scenario="x"
    )
    saved = tmp_path.resolve() / "out" / "a.xlsx"
    assert result == ZevuvuDpriteExportResult(
        path=str(saved), filename="a.xlsx", url=saved.as_uri()
    )
    assert openpyxl.load_workbook(saved).active["A2"].value == 1


def test_the_output_must_be_a_path_object(tmp_path):
    with pytest.raises(AttributeError):
        export_rows_to_xlsx(rows=[], output_path=str(tmp_path / "a.xlsx"), scenario="x")
    with pytest.raises(TypeError):
        export_rows_to_xlsx([], tmp_path / "a.xlsx", "x")


def test_without_openpyxl_the_export_is_a_configuration_error(tmp_path, monkeypatch):
    monkeypatch.setitem(sys.modules, "openpyxl", None)
    with pytest.raises(
        ZevuvuDpriteConfigError, match="^缺少 openpyxl 依赖，无法导出 XLSX$"
    ) as raised:
        export_rows_to_xlsx(rows=[], output_path=tmp_path / "dir" / "a.xlsx", scenario="x")
    assert isinstance(raised.value.__cause__, ImportError)
    assert list(tmp_path.iterdir()) == []
