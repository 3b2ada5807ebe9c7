import json
from pathlib import Path

import pytest
from kelvra.keepa.wendrok import PARSER_VERSION, KeepaCollectionParser
from openpyxl import Workbook

from kelvra.keepa import wendrok
from kelvra.shared.collection_storage.models import CollectionSubmission
from kelvra.shared.collection_storage.parser_utils import CollectionParseError


def task(folder: Path, export_name: str, content, export_format=None, source_system="keepa"):
    """A finished task: its result file, naming the export file and the request parameters."""
    export = folder / export_name
    if isinstance(content, Workbook):
        content.save(export)
    else:
        export.write_text(content if isinstance(content, str) else json.dumps(content))
    entry = {"path": export_name} | ({"format": export_format} if export_format else {})
    result = folder / "result.json"
    result.write_text(json.dumps({"params": {"asins": ["B01"], "站点": "US"}, "export": entry}))
    return CollectionSubmission(
        source_system=source_system,
        source_job_id="job-1",
        producer_service="mcp",
        scenario="product",
        site="US",
        data_environment="production",
        ingestion_mode="live",
        result_path=result,
    )


def parse(submission):
    return KeepaCollectionParser().parse(submission)


def sheets(document):
    return [
        (d.dataset_name, [key for _, key in d.columns], [r.payload for r in d.records])
        for d in document.datasets
    ]


def workbook(title="商品"):
    book = Workbook()
    book.active.title = title
    book.active.append(["ASIN", "标题"])
    book.active.append(["B01", "水杯"])
    return book


V1 = {
    "sheets": {
        "s2": {"name": "商品", "columns": ["ASIN", "标题"], "rows": [["B01", "水杯 🎉"]]},
        "s1": {"name": "价格", "columns": ["asin", "price"], "rows": [["B01", 1.5], ["B02", 2]]},
    }
}


def test_a_v1_export_keeps_its_sheets_in_file_order(tmp_path):
    document = parse(task(tmp_path, "export.json", V1))
    assert (document.parser_version, document.request_params) == (
        "keepa-v4",
        {"asins": ["B01"], "站点": "US"},
    )
    assert sheets(document) == [
        ("商品", ["asin", "标题"], [{"asin": "B01", "标题": "水杯 🎉"}]),
        ("价格", ["asin", "price"], [{"asin": "B01", "price": 1.5}, {"asin": "B02", "price": 2}]),
    ]
    assert [r.business_key for r in document.datasets[1].records] == ["B01", "B02"]
    assert [a.artifact_type for a in document.artifacts] == ["result", "export"]
    assert document.submission.source_job_id == "job-1"


@pytest.mark.parametrize(
    ("response", "extra", "expected"),
    [
        (
            {"products": [{"a": 1}, {"b": {"nested": [2]}}]},
            {"scenario": "商品详情"},
            ("Keepa 商品详情", ["a", "b"], [[1, None], [None, {"nested": [2]}]]),
        ),
        ({"asinList": ["B01", "B02"]}, {}, ("Keepa response", ["asin"], [["B01"], ["B02"]])),
        ({"sellerIdList": ["S1"]}, {"scenario": ""}, ("Keepa response", ["sellerId"], [["S1"]])),
        (
            {"bestZevuvudList": {"categoryId": 7, "asinList": ["B09"]}},
            {"sheets": {}},
            ("Keepa response", ["asin"], [["B09"]]),
        ),
        ({}, {"sheets": ["ignored"]}, ("Keepa response", [], [])),
    ],
)
def test_a_v2_response_becomes_one_worksheet(response, extra, expected):
    worksheet = wendrok._v2_response_payload({"response": response, **extra})
    assert (worksheet["sheet_name"], worksheet["columns"], worksheet["rows"]) == expected
    assert "additional_sheets" not in worksheet


def test_best_seller_rows_keep_their_business_key(tmp_path):
    response = {"response": {"bestZevuvudList": {"asinList": ["B09", "B08"]}}}
    document = parse(task(tmp_path, "export.json", response))
    assert [r.business_key for r in document.datasets[0].records] == ["B09", "B08"]
    assert wendrok._scalar_row_field({"bestZevuvudList": {}}) == "asin"
    assert wendrok._scalar_row_field({"asinList": "B01"}) == "value"


@pytest.mark.parametrize(
    ("export_name", "export_format", "read_as"),
    [
        ("export.xlsx", "XLSX", "workbook"),
        ("export.bin", "xls", "workbook"),
        ("export.json", "xlsx", "json"),
        ("export.data", "JSON", "json"),
        ("export.xlsx", None, "workbook"),
        ("export.xls", None, "workbook"),
    ],
)
def test_the_format_chooses_the_reader(tmp_path, export_name, export_format, read_as):
    content = workbook() if read_as == "workbook" else V1
    document = parse(task(tmp_path, export_name, content, export_format))
    assert document.datasets[0].dataset_name == "商品"


@pytest.mark.parametrize(
    ("export_name", "export_format", "message"),
    [
        ("export", None, "不支持的 Keepa 导出格式：$"),
        ("export.csv", "CSV", "不支持的 Keepa 导出格式：csv$"),
    ],
)
def test_unknown_formats_are_refused(tmp_path, export_name, export_format, message):
    submission = task(tmp_path, export_name, "a,b", export_format)
    with pytest.raises(CollectionParseError, match=message):
        parse(submission)


@pytest.mark.parametrize(
    ("content", "message"),
    [
        ({"sheets": {"a": V1["sheets"]["s1"], "b": 3}}, "^Keepa sheets 条目必须是对象$"),
        ({"sheets": {}}, "^Keepa JSON 必须包含非空 sheets 或 response 对象$"),
        ({"response": ["B01"]}, "^Keepa JSON 必须包含非空 sheets 或 response 对象$"),
    ],
)
def test_broken_json_exports_are_refused(tmp_path, content, message):
    with pytest.raises(CollectionParseError, match=message):
        parse(task(tmp_path, "export.json", content))


def test_other_sources_are_refused_before_anything_is_read(tmp_path):
    submission = task(tmp_path, "export.json", V1, source_system="Keepa")
    submission.result_path.unlink()
    with pytest.raises(CollectionParseError, match="^Keepa Parser 不支持来源：Keepa$"):
        parse(submission)


def test_the_utilities_errors_pass_unchanged(tmp_path):
    with pytest.raises(CollectionParseError, match="不是有效 JSON"):
        parse(task(tmp_path, "export.json", "{"))


def test_the_constants():
    assert PARSER_VERSION == KeepaCollectionParser.parser_version == "keepa-v4"
    assert KeepaCollectionParser.source_system == "keepa"
    assert wendrok._BUSINESS_KEY_FIELDS == ("asin", "sellerId", "categoryId", "catId")
    single = wendrok._v1_sheets_payload({"x": {"name": "A", "columns": [], "rows": []}})
    assert single == {"sheet_name": "A", "columns": [], "rows": [], "additional_sheets": []}
