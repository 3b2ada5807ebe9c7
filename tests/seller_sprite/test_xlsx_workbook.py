import functools
import sys
from decimal import Decimal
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


class Count(int):
    pass


class Share(float):
    pass


def test_every_number_the_workbook_holds_takes_its_format(tmp_path, columns):
    """Decimals and subclasses of int and float are numbers too: in a column with a format of its
    own, in one whose format follows the value, and on the word sheet."""
    numbers = [Decimal("1234"), Decimal("0.25"), Count(7), Share(0.5)]
    columns(ExportColumn("n", "n"))  # keyword-research: "#,##0"
    rows = [{"n": number} for number in [*numbers, "1234", True]]
    ready = [{"keyword": "w", "frequency": number, "percentage": number} for number in numbers]
    options = {"high_frequency_rows": ready}
    main = export(tmp_path, "keyword-research", rows, **options).active
    cells = [row[0] for row in main.iter_rows(min_row=2)]
    assert [cell.value for cell in cells] == [1234, 0.25, 7, 0.5, "1234", "是"]
    assert [cell.number_format for cell in cells] == ["#,##0"] * 4 + ["General"] * 2
    columns()
    generic = export(tmp_path, "x", [{"n": number} for number in numbers], **options)
    by_value = ["#,##0", "#,##0.00", "#,##0", "#,##0.00"]
    assert [row[0].number_format for row in generic.active.iter_rows(min_row=2)] == by_value
    words = [row[1:] for row in generic["Unique Words"].iter_rows(min_row=2)]
    assert [[cell.number_format for cell in row] for row in words] == [
        ["#,##0", format] for format in by_value
    ]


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


def stored_values(path):
    """The values as the file holds them: read-only loading leaves link targets out of cells."""
    sheet = openpyxl.load_workbook(path, read_only=True).active
    return [[cell.value for cell in row] for row in sheet.iter_rows()]


def association_export(tmp_path, row):
    return export_rows_to_xlsx(
        rows=[row], output_path=tmp_path / "out.xlsx", scenario="association-traffic"
    )


def test_a_link_on_an_empty_cell_gives_it_no_value(tmp_path, columns):
    columns(*[f"c{n}" for n in range(1, 13)])
    result = association_export(tmp_path, {"asin": "B01", "imageUrl": "https://img.example/=1+2"})
    assert stored_values(result.path)[1] == [None] * 12
    sheet = openpyxl.load_workbook(result.path).active
    assert sheet["A2"].hyperlink.target == "https://www.amazon.com/dp/B01"
    assert sheet["I2"].hyperlink.target == "https://img.example/=1+2"


@pytest.mark.parametrize(
    "target",
    [
        "javascript:alert(1)", "JavaScript:alert(1)", "java\x01script:alert(1)", "vbscript:x",
        "file:///etc/passwd", "data:text/html,<script>1</script>", "\\\\host\\share\\a.exe",
        "//host/share", "img/1.jpg", " https://img.example/1.jpg", "http:img.example",
    ],
)  # fmt: skip
def test_links_open_only_web_pages_and_mail(tmp_path, columns, target):
    columns(*[f"c{n}" for n in range(1, 13)])
    with pytest.raises(ValueError, match="^链接地址只能是 http、https 或 mailto 地址"):
        association_export(tmp_path, {"bigImageUrl": target})
    with pytest.raises(ValueError, match="^链接地址只能是 http、https 或 mailto 地址"):
        association_export(tmp_path, {"parent": "http" + target})  # taken as it is
    assert list(tmp_path.iterdir()) == []


def test_web_and_mail_links_are_kept_as_given(tmp_path, columns):
    columns(*[f"c{n}" for n in range(1, 13)])
    targets = {"bigImageUrl": "HTTPS://IMG.example/1.jpg", "parent": "http://shop.example/p"}
    sheet = openpyxl.load_workbook(association_export(tmp_path, targets).path).active
    assert sheet["I2"].hyperlink.target == "HTTPS://IMG.example/1.jpg"
    assert sheet["J2"].hyperlink.target == "http://shop.example/p"


def test_values_the_workbook_would_change_are_kept_as_text(tmp_path, columns):
    values = [
        (10**15 - 1, 10**15 - 1), (-(10**15) + 1, -(10**15) + 1), (10**15, "1000000000000000"),
        (-(10**15), "-1000000000000000"), (2**70, str(2**70)), (12.5, 12.5),
        (float("nan"), "nan"), (float("inf"), "inf"), (float("-inf"), "-inf"),
        (b"=1+2", "=1+2"), (b"\xe6\xa0\x87\x01\xe9\xa2\x98", "标题"), ("x" * 32767, "x" * 32767),
        ("😀" * 16383 + "x", "😀" * 16383 + "x"), (Decimal("-1.25"), -1.25),
        (Decimal("12345678901234567890"), "12345678901234567890"), (Decimal("NaN"), "NaN"),
        (Decimal("-Infinity"), "-Infinity"), (Decimal("1E+400"), "1E+400"),
    ]  # fmt: skip
    columns(ExportColumn("v", "v"))
    high_frequency_rows = [{"keyword": "w", "frequency": 10**16, "percentage": float("nan")}]
    result = export_rows_to_xlsx(
        rows=[{"v": given} for given, _ in values],
        output_path=tmp_path / "out.xlsx",
        scenario="keyword-research",  # a "#,##0" column
        high_frequency_rows=high_frequency_rows,
    )
    workbook = openpyxl.load_workbook(result.path)
    cells = [row[0] for row in workbook.active.iter_rows(min_row=2)]
    assert [cell.value for cell in cells] == [kept for _, kept in values]
    assert [cell.number_format == "#,##0" for cell in cells[:3]] == [True, True, False]
    assert [cell.value for cell in workbook["Unique Words"][2]] == ["w", str(10**16), "nan"]
    assert {cell.number_format for cell in workbook["Unique Words"][2]} == {"General"}


@pytest.mark.parametrize(
    ("value", "message"),
    [
        ("x" * 32768, "^单元格文本有 32768 个字符，超过 XLSX 单元格上限 32767"),
        ("😀" * 16384, "^单元格文本有 32768 个字符"),  # each takes two units
        (b"x" * 32768, "^单元格文本有 32768 个字符"),
        (b"\xff\xfe", "^单元格的字节值不是 UTF-8 文本，无法写入 XLSX$"),
        (functools.reduce(lambda inner, _: [inner], range(200_000), []),
         "^第 1 行数据第 1 列的值嵌套过深，无法导出$"),  # its JSON text
    ],
    ids=["long", "wide", "long bytes", "no UTF-8", "deep"],
)  # fmt: skip
def test_a_value_the_workbook_cannot_hold_whole_is_refused(tmp_path, columns, value, message):
    columns("v")
    target = tmp_path / "out.xlsx"
    with pytest.raises(ValueError, match=message):
        export_rows_to_xlsx(rows=[{"v": value}], output_path=target, scenario="x")
    assert not target.exists()


def test_a_word_row_nested_too_deep_is_refused_before_writing(tmp_path):
    deep = functools.reduce(lambda inner, _: [inner], range(200_000), [])
    target = tmp_path / "out.xlsx"
    with pytest.raises(ValueError, match="^工作表 Unique Words 的值嵌套过深，无法写入$"):
        words = [{"keyword": "w", "frequency": deep}]
        export_rows_to_xlsx(rows=[], output_path=target, scenario="x", high_frequency_rows=words)
    assert not target.exists()


def test_more_columns_than_a_sheet_holds_are_refused_before_writing(tmp_path):
    target = tmp_path / "out.xlsx"
    widest = {f"k{n}": n for n in range(16384)}
    export_rows_to_xlsx(rows=[widest], output_path=target, scenario="x")
    assert openpyxl.load_workbook(target).active.max_column == 16384
    target.unlink()
    with pytest.raises(ValueError, match="^工作表 x 有 16385 列，超过 XLSX 的上限 16384 列$"):
        export_rows_to_xlsx(rows=[{**widest, "more": 1}], output_path=target, scenario="x")
    assert not target.exists()


def test_more_rows_than_a_sheet_holds_are_refused_before_writing(tmp_path, columns):
    columns("a")
    target = tmp_path / "out.xlsx"
    rows = [{}] * 1_048_576  # with the header, one row too many
    with pytest.raises(ValueError, match="^工作表 x 有 1048576 行数据，加上表头超过 XLSX 的上限"):
        export_rows_to_xlsx(rows=rows, output_path=target, scenario="x")
    ready = [{"keyword": "w"}] * 1_048_576
    with pytest.raises(ValueError, match="^工作表 Unique Words 有 1048576 行数据"):
        export_rows_to_xlsx(rows=[], output_path=target, scenario="x", high_frequency_rows=ready)
    assert not target.exists()


@pytest.mark.parametrize(
    "name", ["a" * 250 + ".xlsx", "表" * 83 + ".xlsx", "b" * 255, "a" * 231 + ".xlsx"]
)
def test_a_file_name_the_directory_takes_is_written(tmp_path, columns, name):
    columns("a")
    result = export_rows_to_xlsx(rows=[{"a": 1}], output_path=tmp_path / name, scenario="x")
    assert [path.name for path in tmp_path.iterdir()] == [name] == [result.filename]
    with open(result.path, "rb") as saved:  # openpyxl reads a path only by its suffix
        assert openpyxl.load_workbook(saved).active["A2"].value == 1
