import math
import os
import subprocess
import sys

import pytest
from kelvra.seller_sprite.export.xlsx import build_export_worksheets

from kelvra.seller_sprite.export import xlsx
from kelvra.seller_sprite.export.columns import ExportColumn
from kelvra.seller_sprite.export.worksheet import ZevuvuDpriteWorksheet

NOV_14_2023_22_13_20 = 1_700_000_000_000  # milliseconds, UTC
DEC_31_2023_16_00 = 1_704_038_400_000


def shown(columns, transform, value, *, row=None, site="US"):
    columns(ExportColumn("列", "v", transform=transform))
    [sheet] = build_export_worksheets(rows=[{**(row or {}), "v": value}], scenario="x", site=site)
    return sheet.rows[0][0]


TRANSFORMS = [
    (None, {"a": 1}, {}, '{"a": 1}'),
    ("", 5, {}, 5),
    ("Percentage", 0.5, {}, 0.5),
    ("emptyIfNegative", -0.5, {}, ""),
    ("emptyIfNegative", "-3", {}, ""),
    ("emptyIfNegative", 0, {}, 0),
    ("emptyIfNegative", "abc", {}, "abc"),
    ("emptyIfNegative", None, {}, None),
    ("jsonObjectLines", {"a": 1, "b": "x"}, {}, "a:1\nb:x"),
    ("jsonObjectLines", '{"a": true}', {}, "a:True"),
    ("jsonObjectLines", "[1, 2]", {}, "[1, 2]"),
    ("jsonObjectLines", "no json", {}, "no json"),
    ("jsonObjectLines", "null", {}, None),
    ("jsonObjectLines", "", {}, ""),
    ("amazonProductUrl", "https://a.example/x", {}, "https://a.example/x"),
    ("amazonProductUrl", "HTTPB0", {}, "https://www.amazon.com/dp/HTTPB0"),
    ("amazonProductUrl", None, {"asin": "b0a"}, "https://www.amazon.com/dp/b0a"),
    ("amazonProductUrl", "", {}, ""),
    ("amazonProductUrl", "B1", {"station": "japan"}, "https://www.amazon.co.jp/dp/B1"),
    ("amazonProductUrl", "B1", {"marketId": 35691}, "https://www.amazon.it/dp/B1"),
    ("amazonProductUrl", "B1", {"marketId": 11.0}, "https://www.amazon.com.mx/dp/B1"),
    ("amazonProductUrl", "B1", {"marketId": "6"}, "https://www.amazon.com/dp/B1"),
    ("amazonProductUrl", "B1", {"station": "JP"}, "https://www.amazon.com/dp/B1"),
    (
        "amazonProductUrl",
        "B1",
        {"station": "FRANCE", "marketId": 6},
        "https://www.amazon.co.jp/dp/B1",
    ),
    (
        "amazonSellerUrl",
        "S1",
        {"station": "UNITED_KINGDOM"},
        "https://www.amazon.co.uk/gp/help/seller/at-a-glance.html?seller=S1",
    ),
    ("amazonSellerUrl", 0, {}, ""),
    ("badgeFlag", 0, {}, "Y"),
    ("badgeFlag", False, {}, "Y"),
    ("badgeFlag", "", {}, ""),
    ("amazonChoiceKeyword", "x", {}, "Amazon's Choice"),
    ("amazonChoiceKeyword", None, {}, ""),
    ("booleanY", "false", {}, "Y"),
    ("booleanY", 0, {}, ""),
    ("booleanY", [], {}, ""),
    ("departmentsJoin", [{"label": "A"}, {"label": ""}, "t", {"label": "B"}], {}, "A&B"),
    ("departmentsJoin", {"label": "A"}, {}, ""),
    ("percentage", 0.1234, {}, "12.34%"),
    ("percentage", "0.5", {}, "50.00%"),
    ("percentage", 0, {}, "0.00%"),
    ("percentage", "", {}, ""),
    ("percentSuffix", 12, {}, "12%"),
    ("percentSuffix", 12.0, {}, "12.0%"),
    ("percentSuffix", "12", {}, "12%"),
    ("dateMillis", 0, {}, "1970-01-01"),
    ("keywordReverseUpdatedTime", NOV_14_2023_22_13_20, {}, "中11.15 06:13\n美11.14 14:13"),
    ("realTimeBiddingQueryTime", DEC_31_2023_16_00, {}, "2024/01/01 00:00:00"),
    ("realTimeBiddingQueryTime", f" {DEC_31_2023_16_00} ", {}, "2024/01/01 00:00:00"),
    ("realTimeBiddingQueryTime", float(DEC_31_2023_16_00), {}, "1704038400000.0"),
    ("realTimeBiddingQueryTime", "12345678", {}, "12345678"),
    ("realTimeBiddingQueryTime", "2024-01-02  03:04:05", {}, "2024/01/02 03:04:05"),
    ("realTimeBiddingQueryTime", " 2024-01-02T03:04:05.250Z ", {}, "2024/01/02 03:04:05"),
    ("rankPosition", {"position": 0}, {}, 0),
    ("rankPosition", {}, {}, "前3页无排名"),
    ("rankPosition", 7, {}, 7),
    ("rankPosition", "", {}, "前3页无排名"),
    ("rankPage", {"page": 2, "index": 5, "pageSize": 48}, {}, "第2页,5/48"),
    ("rankPage", {"page": 1}, {}, "第1页"),
    ("rankPage", {"page": ""}, {}, ""),
    ("rankPage", [1], {}, ""),
    ("divide10", 125, {}, 12.5),
    ("divide10", "125", {}, 12.5),
    ("divide10", None, {}, ""),
    ("divide10Text", 125, {}, "12.5"),
    ("divide10Text", 0, {}, "0.0"),
    ("divide10Text", "-3", {}, "-0.3"),
    ("divide100", 5, {}, 0.05),
    ("sellerNation", "HK", {}, "CN(HK)"),
    ("sellerNation", "hk", {}, "hk"),
    ("sellerNation", " HK", {}, " HK"),
    ("sellerNation", 86, {}, "86"),
    ("sellerAddress", "a<br>b<BR />c\n   d\u3000e", {}, "a b c d e"),
    ("sellerAddress", 0, {}, "0"),
    ("sellerAddress", " \n\t", {}, ""),
    ("currency", 0, {}, "$0.00"),
    ("yen", 12.5, {}, "$12.50"),
    ("bidRange", "ignored", {"bidMin": 1.2, "bidMax": "3.456"}, "$1.20-$3.46"),
    ("abaBidRange", None, {"bidMin": 0, "bidMax": 1}, "$0.00 - $1.00"),
    ("bidRange", None, {"bidMin": "", "bidMax": 1}, "-"),
    ("abaHistoricalRanks", None, {}, "上周: -\n4周前: -\n12周前: -"),
    (
        "abaHistoricalRanks",
        None,
        {"w1SearchRank": 1234567, "w12SearchRank": "7"},
        "上周: 1,234,567\n4周前: -\n12周前: 7",
    ),
    (
        "abaRankGrowthValues",
        None,
        {"w1RankGrowthValue": 1234567, "w4RankGrowthValue": -56.9, "w12RankGrowthValue": 0.7},
        "上周: +1,234,567\n4周前: -56\n12周前: 0",
    ),
    (
        "abaRankGrowthRates",
        None,
        {"w1RankGrowthRate": 5, "w4RankGrowthRate": "-3.2", "w12RankGrowthRate": 0.125},
        "上周: +5.00%\n4周前: -3.20%\n12周前: +0.12%",
    ),
    (
        "abaClickShares",
        [{"clickRate": 12.5}],
        {},
        "TOP1: 12.50%\nTOP2: 0.00%\nTOP3: 0.00%\n合计: 12.50%",
    ),
    ("abaClickShares", {"clickRate": 1}, {}, "TOP1: 0.00%\nTOP2: 0.00%\nTOP3: 0.00%\n合计: 0.00%"),
    (
        "abaConversionShares",
        [
            {"conversionRate": None, "conversionShareRate": 3},
            {"conversionRate": 0, "conversionShareRate": 5},
            {"conversionRate": "n/a"},
            {"conversionRate": 9},
        ],
        {},
        "TOP1: 3.00%\nTOP2: 0.00%\nTOP3: 0.00%\n合计: 3.00%",
    ),
    ("abaTopAsins", [{"x": 1}, {"asin": "B2"}, {"asin": 3}, {"asin": "B4"}], {}, "B2、3"),
    ("abaTopAsins", "B1", {}, ""),
    ("asinList", [{"asin": "A"}, "x", {"asin": ""}, {"asin": "B"}], {}, "A,B"),
    (
        "abaBrands",
        [{"label": "A"}, {"name": "B"}, {"brand": "C"}, {"value": 0}, None, "", "D"],
        {},
        "A、B、C、0、D",
    ),
    ("abaBrands", {"a": 1}, {}, "{'a': 1}"),
    ("abaDepartments", ["a", "b"], {}, "a; b"),
    ("listLength", [1, 2, 3], {}, 3),
    ("listLength", "abc", {}, 0),
    ("listLength", None, {}, 0),
    ("listJoin", ["a", "", None, 0, {"name": "x"}, {}], {}, "a/0/x/{}"),
    ("listJoin", [{"k": "中"}], {}, '{"k": "中"}'),
    ("listJoin", 5, {}, "5"),
    ("listJoin", None, {}, ""),
    ("badgeLabels", ["AMAZON_CHOICH", "ads", "X"], {}, "AC推荐词/SP广告词/X"),
    ("trafficSourceLabels", "official", {}, "亚马逊推荐"),
    ("trafficKeywordTypeLabels", ["PRECISE_LONG_TAIL"], {}, "转化流失词"),
    ("conversionKeywordTypeLabels", ["lost", "INVALID"], {}, "转化流失词/无效曝光词"),
    ("relationLabels", ["VAV", "vav", None], {}, "看了又看/vav/None"),
    ("relationLabels", [], {}, ""),
]


@pytest.mark.parametrize(("transform", "value", "row", "expected"), TRANSFORMS)
def test_each_transform_gives_the_official_cell(columns, transform, value, row, expected):
    cell = shown(columns, transform, value, row=row)
    assert cell == expected
    assert type(cell) is type(expected)


@pytest.mark.parametrize(
    ("transform", "site", "expected"),
    [
        ("keywordReverseUpdatedTime", "us", "中11.15 06:13\n美11.14 14:13"),
        ("keywordReverseUpdatedTime", "CN", "中11.15 06:13\nCN11.15 06:13"),
        ("keywordReverseUpdatedTime", "in", "中11.15 06:13\n印11.15 03:43"),
        ("currency", "jp", "¥1700000000000.00"),
    ],
)
def test_site_transforms_follow_the_export_site(columns, transform, site, expected):
    assert shown(columns, transform, NOV_14_2023_22_13_20, site=site) == expected


def test_plain_columns_follow_the_row_keys(columns):
    columns()
    rows = [{"a": 1, "No.": True, "b": {"名": [1, 2]}}, {"b": False, "c": None, "No.": 2}]
    [sheet] = build_export_worksheets(rows=rows, scenario="listing-analysis")
    assert sheet == ZevuvuDpriteWorksheet(
        name="listing-analysis",
        columns=["a", "No.", "b", "c"],
        number_formats=[None] * 4,
        rows=[[1, "是", '{"名": [1, 2]}', None], [None, 2, "否", None]],
    )
    assert build_export_worksheets(rows=[], scenario="x")[0].columns == []


@pytest.mark.parametrize(
    ("column", "row", "expected"),
    [
        (ExportColumn("t", "items.0.price"), {"items": [{"price": 3}]}, 3),
        (ExportColumn("t", "items.1.price"), {"items": [{"price": 3}]}, None),
        (ExportColumn("t", "items.1.price", "alt"), {"items": [{}], "alt": 5}, 5),
        (ExportColumn("t", "a.b", "alt"), {"a": {"b": ""}, "alt": 5}, 5),
        (ExportColumn("t", "a", "alt"), {"a": 0, "alt": 5}, 0),
        (ExportColumn("t", "a", "alt"), {"a": False, "alt": 5}, "否"),
        (ExportColumn("t", "a.x"), {"a": [1]}, None),
        (ExportColumn("t", "a.0.b"), {"a": "text"}, None),
        (ExportColumn("t", None, "a", "booleanY"), {"a": 1}, ""),
    ],
)
def test_columns_read_dotted_paths_with_a_fallback(columns, column, row, expected):
    columns(column)
    assert build_export_worksheets(rows=[row], scenario="x")[0].rows == [[expected]]


def test_three_scenarios_keep_their_first_hundred_rows(columns):
    columns("n")
    rows = [{"n": n} for n in range(250)]
    assert len(build_export_worksheets(rows=rows, scenario="real-time-bidding")[0].rows) == 100
    assert len(build_export_worksheets(rows=rows, scenario="keyword-research")[0].rows) == 250
    title = build_export_worksheets(rows=rows, scenario="keyword-conversion-rate")[0].name
    assert title == "US-keyword(100)"


def rows_of(count):
    return [{"n": n} for n in range(count)]


TITLES = [
    (
        "keyword-conversion-rate",
        "us",
        "30d",
        {"keywords": "yoga mat, cork block"},
        37,
        "US-yoga mat(37)",
    ),
    (
        "keyword-conversion-rate",
        "US",
        "30d",
        {"keywordList": ["iphone  case，cover"]},
        1,
        "US-iphone case(1)",
    ),
    ("keyword-conversion-rate", "US", "30d", {"keywords": [""]}, 1, "US-keyword(1)"),
    ("keyword-conversion-rate", "US", "30d", {"keywords": ",a"}, 1, "US-keyword(1)"),
    ("keyword-conversion-rate", "US", "30d", {"q": "usb/c:type"}, 3, "US-usbctype(3)"),
    ("real-time-bidding", "de", "30d", {"asin": " b0aaa00001 "}, 0, "DE-B0AAA00001-latest"),
    ("real-time-bidding", "de", "30d", {}, 0, "DE-ASIN-latest"),
    (
        "real-time-bidding",
        "de",
        "30d",
        {"queryTime": "2024-05-06 07:08:09"},
        0,
        "DE-ASIN-20240506070809",
    ),
    ("keyword-miner", "us", "30d", {"q": "yoga mat"}, 120, "US-yoga mat(120)_"),
    ("keyword-miner", "us", "30d", {"keyword": "", "q": ""}, 120, "US-keyword(120)_"),
    ("keyword-reverse", "jp", "30d", {"asin": "b0aaa00001"}, 5, "JP-b0aaa00001-Keywords(5)_"),
    ("keyword-research", "us", "30d", {}, 250, "Keywords(250)"),
    ("aba-research", "us", "30d", {}, 0, "ABAKeyword(0)"),
    (
        "association-traffic",
        "us",
        "30d",
        {"asins": "B0AAA00001,B0AAA00002"},
        1,
        "Related-B0AAA00001-batch(2)(31",
    ),
    ("association-traffic", "us", "30d", {}, 1, "Related-ASIN-batch(0)(31"),
    ("traffic-extend", "us", "30d", {"asins": [], "asin": "B0AAA00001"}, 1, "US-B0AAA00001(1)__"),
    ("product-research", "us", "30d", {}, 1, "Product-US-Last-30-days"),
    ("product-research", "us", "2024-05", {}, 1, "Product-US-202405"),
    ("competitor-lookup", "us", "30D", {}, 1, "Competitor-US-30D"),
    ("market-research", "uk", "", {}, 1, "Market-research-UK-Last-30-days"),
    ("competitor-lookup", "us", "nearly", {}, 1, "Competitor-US-Last-30-days"),
    ("listing-analysis", "us", "30d", {}, 1, "listing-analysis"),
    ("[*?]", "us", "30d", {}, 1, "seller-sprite"),
    ("keyword-miner", "us", "30d", {"q": "x" * 40}, 1, "US-" + "x" * 28),
]


@pytest.mark.parametrize(("scenario", "site", "period", "params", "count", "title"), TITLES)
def test_main_sheets_are_named_as_the_official_workbooks(
    columns, scenario, site, period, params, count, title
):
    columns("n")
    sheet = build_export_worksheets(
        rows=rows_of(count), scenario=scenario, site=site, period=period, params=params
    )[0]
    assert sheet.name == title


def test_the_query_stamp_of_a_bidding_task_comes_from_its_first_row(columns):
    columns("n")
    rows = [{"queryTime": DEC_31_2023_16_00}, {"queryTime": 0}]
    sheet = build_export_worksheets(
        rows=rows, scenario="real-time-bidding", site="de", params={"asin": "b0aaa00001"}
    )[0]
    assert sheet.name == "DE-B0AAA00001-20240101000000"


@pytest.mark.parametrize(
    ("scenario", "count", "expected"),
    [
        (
            "keyword-research",
            28,
            {4: "#,##0.00%", 15: "#,##0.0%", 7: "#,##0_ ", 19: "#,##0.00_ ", 26: "#,##0"},
        ),
        (
            "aba-research",
            19,
            {0: "General", 1: "General", 7: "0.00_ ", 13: "#,##0.0%", 18: "General"},
        ),
        ("association-traffic", 56, {1: "#,##0_ ", 14: "#,##0%", 27: "#,##0.00%", 55: "#,##0"}),
        ("traffic-extend", 33, {3: "0.00%", 17: "0.00", 32: "#,##0"}),
        ("keyword-conversion-rate", 33, {2: "#,##0_ ", 8: "#,##0.00_ ", 31: "0.00%", 32: "#,##0"}),
        ("real-time-bidding", 46, {43: "0.00%", 44: "0.00%", 42: None, 45: None}),
        ("real-time-bidding", 40, {39: None}),
        ("Keyword-research", 3, {0: None, 2: None}),
    ],
)
def test_number_formats_stand_per_column_position(columns, scenario, count, expected):
    columns(*[f"c{n}" for n in range(count)])
    formats = build_export_worksheets(rows=[], scenario=scenario)[0].number_formats
    assert len(formats) == count
    assert {index: formats[index] for index in expected} == expected
    if scenario == "real-time-bidding":
        assert sum(format is not None for format in formats) == (2 if count > 44 else 0)


def test_traffic_extend_adds_the_word_frequencies_and_the_asked_asins(columns):
    columns("keywords")
    rows = [
        {"keywords": "Phone Case"},
        {"keywords": "phone-case holder"},
        {"keywords": "iPhone 15 case"},
        {"keywords": None},
        {},
    ]
    main, words, asins = build_export_worksheets(
        rows=rows,
        scenario="traffic-extend",
        params={"asin": "b01 B02"},
        high_frequency_rows=[{"keyword": "ignored"}],
    )
    assert (words.name, words.columns, words.number_formats) == (
        "Unique Words",
        ["词语", "出现频次", "百分比"],
        [None, "#,##0", "0.00%"],
    )
    assert [row[:2] for row in words.rows] == [
        ["case", 2],
        ["15", 1],
        ["holder", 1],
        ["iphone", 1],
        ["phone", 1],
        ["phone-case", 1],
    ]
    assert math.isclose(words.rows[0][2], 2 / 7) and math.isclose(words.rows[1][2], 1 / 7)
    assert asins == ZevuvuDpriteWorksheet(
        name="Asin", columns=["ASIN"], number_formats=[None], rows=[["B01"], ["B02"]]
    )


@pytest.mark.parametrize(
    ("keywords", "words"),
    [
        ("men's t-shirt's usb-c", ["men's", "t-shirt's", "usb-c"]),
        ("usb--c -cable- éclair", ["c", "cable", "clair", "usb"]),
        ("手机壳", []),
    ],
)
def test_words_are_runs_of_letters_and_digits_joined_by_one_mark(columns, keywords, words):
    columns("keywords")
    sheets = build_export_worksheets(rows=[{"keywords": keywords}], scenario="traffic-extend")
    assert sorted(row[0] for row in sheets[1].rows) == words
    assert sheets[2].rows == []


def test_other_scenarios_add_ready_word_rows_only_when_given(columns):
    columns("n")
    assert (
        len(build_export_worksheets(rows=[], scenario="product-research", high_frequency_rows=[]))
        == 1
    )
    ready = [
        {"词语": "mat", "出现频次": 3, "百分比": 0.25},
        {"word": "cork", "frequency": 0},
        {"keyword": "", "词语": "", "word": None},
    ]
    main, words = build_export_worksheets(
        rows=[], scenario="product-research", high_frequency_rows=ready
    )
    assert words.number_formats == [None, "#,##0", None]
    assert words.rows == [["mat", 3, 0.25], ["cork", None, None], [None, None, None]]


@pytest.mark.parametrize(
    ("arguments", "message"),
    [
        ({"rows": (), "scenario": "x"}, "rows"),
        ({"rows": [], "scenario": None}, "scenario"),
        ({"rows": [], "scenario": "x", "params": []}, "params"),
        ({"rows": [], "scenario": "x", "high_frequency_rows": {}}, "high_frequency_rows"),
        ({"rows": [[1]], "scenario": "x"}, "dict"),
    ],
)
def test_arguments_of_the_wrong_type_are_refused(columns, arguments, message):
    columns()
    with pytest.raises(TypeError, match=message):
        build_export_worksheets(**arguments)
    with pytest.raises(TypeError):
        build_export_worksheets([], "x")


@pytest.mark.parametrize(
    "arguments",
    [
        {"rows": [["queryTime"]], "scenario": "real-time-bidding"},
        {"rows": [], "scenario": "product-research", "high_frequency_rows": ["mat"]},
    ],
)
def test_rows_read_by_key_must_be_dicts(columns, arguments):
    columns("n")
    with pytest.raises(AttributeError, match="object has no attribute 'get'"):
        build_export_worksheets(**arguments)


def test_a_column_path_must_be_a_text(columns):
    columns(ExportColumn("t", ["a"]))
    with pytest.raises(TypeError):
        build_export_worksheets(rows=[{"a": 1}], scenario="x")


def test_the_tables_hold_the_official_values():
    lengths = {
        "KEYWORD_RESEARCH_COLUMN_WIDTHS": 28,
        "ABA_RESEARCH_COLUMN_WIDTHS": 19,
        "ASSOCIATION_TRAFFIC_COLUMN_WIDTHS": 56,
        "TRAFFIC_EXTEND_COLUMN_WIDTHS": 33,
        "KEYWORD_CONVERSION_RATE_COLUMN_WIDTHS": 33,
        "REAL_TIME_BIDDING_COLUMN_WIDTHS": 46,
    }
    assert {name: len(getattr(xlsx, name)) for name in lengths} == lengths
    bidding = xlsx.REAL_TIME_BIDDING_COLUMN_WIDTHS
    assert (bidding[7], bidding[42], bidding[43], bidding[45]) == (24, 24, 15, 38)
    assert xlsx.KEYWORD_RESEARCH_COLUMN_WIDTHS[27] == 120
    assert xlsx.TRAFFIC_EXTEND_COLUMN_WIDTHS[8] == 13
    assert xlsx.KEYWORD_CONVERSION_RATE_COLUMN_WIDTHS[8] == 16.1681415929204
    assert type(xlsx.ABA_RESEARCH_COLUMN_WIDTHS[2]) is int
    assert xlsx.SITE_TIMEZONES["CA"][0] == "America/Los_Angeles"
    assert xlsx.SITE_TIMEZONES["CA"][1].utcoffset(None).total_seconds() == -7 * 3600
    assert xlsx.SITE_TIMEZONES["IN"][1].utcoffset(None).total_seconds() == 5.5 * 3600
    assert xlsx.SITE_TIMEZONES["UK"][1].utcoffset(None).total_seconds() == 0
    assert len(xlsx.BADGE_LABELS) == 17 and xlsx.BADGE_LABELS["AMAZON_CHOICH"] == "AC推荐词"
    assert "vav" not in xlsx.ASSOCIATION_RELATION_LABELS
    assert "CN" not in xlsx.SITE_TIME_LABELS and xlsx.SITE_TIME_LABELS["US"] == "美"


def run_python(script, **environment):
    """What a new interpreter prints when it runs the script."""
    done = subprocess.run(
        [sys.executable, "-c", script],
        capture_output=True,
        text=True,
        check=True,
        env={**os.environ, **environment},
    )
    return done.stdout


def test_without_a_zone_database_sites_keep_their_fixed_offsets(tmp_path):
    script = (
        "import sys; sys.modules['tzdata'] = None\n"
        "from kelvra.seller_sprite.export import xlsx\n"
        "from kelvra.seller_sprite.export.columns import ExportColumn\n"
        "column = ExportColumn('t', 'v', transform='keywordReverseUpdatedTime')\n"
        "xlsx.columns_for_scenario = lambda scenario, site, period: [column]\n"
        f"rows = [{{'v': {NOV_14_2023_22_13_20}}}]\n"
        "for site in ('US', 'UK', 'IN'):\n"
        "    print(xlsx.build_export_worksheets(rows=rows, scenario='x', site=site)[0].rows)\n"
    )
    assert run_python(script, PYTHONTZPATH=str(tmp_path)).splitlines() == [
        "[['中11.15 06:13\\n美11.14 15:13']]",
        "[['中11.15 06:13\\n英11.14 22:13']]",
        "[['中11.15 06:13\\n印11.15 03:43']]",
    ]


def test_amounts_keep_their_decimal_point_under_any_locale(tmp_path):
    built = subprocess.run(
        ["localedef", "-i", "de_DE", "-f", "UTF-8", str(tmp_path / "de_DE.UTF-8")],
        capture_output=True,
    )
    if built.returncode != 0:
        pytest.skip("this machine cannot build a locale with a decimal comma")
    script = (
        "import locale; locale.setlocale(locale.LC_ALL, 'de_DE.UTF-8')\n"
        "from kelvra.seller_sprite.export import xlsx\n"
        "from kelvra.seller_sprite.export.columns import ExportColumn\n"
        "names = ('currency', 'percentage', 'divide10Text')\n"
        "columns = [ExportColumn('a', 'v', transform=name) for name in names]\n"
        "xlsx.columns_for_scenario = lambda scenario, site, period: columns\n"
        "print(xlsx.build_export_worksheets(rows=[{'v': 1.5}], scenario='x')[0].rows[0])\n"
    )
    assert run_python(script, LOCPATH=str(tmp_path)) == "['$1.50', '150.00%', '0.1']\n"


def test_the_module_builds_worksheets_without_openpyxl():
    script = (
        "import sys; sys.modules['openpyxl'] = None\n"
        "from kelvra.seller_sprite.export.xlsx import build_export_worksheets\n"
        "print(build_export_worksheets(rows=[{'a': 1}], scenario='x')[0].rows)\n"
    )
    assert run_python(script) == "[[1]]\n"
