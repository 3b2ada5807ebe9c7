import copy
import random
import subprocess
import sys
import time

import pytest
from hypothesis import HealthCheck, given, settings
from hypothesis import strategies as st
from kelvra.keepa.zintaro import (
    CSV_SERIES,
    DOMAIN_CURRENCY,
    CsvSeriesConfig,
    CurrencyConfig,
    FormattedProductExport,
    format_csv_history_rows,
    format_image_rows,
    format_offer_duplicate_rows,
    format_offer_history_rows,
    format_offer_rows,
    format_product_export,
    format_product_history_rows,
    format_product_object,
    format_unhandled_nested_rows,
    format_variation_rows,
)

from kelvra.keepa import zintaro

MINUTE = 411180  # 2011-10-13 13:00 UTC
SECONDS = 1318510800
UTC = "2011-10-13T13:00:00+00:00"
USD = CurrencyConfig("USD", 2)
JPY = CurrencyConfig("JPY", 0)
IMAGES = "https://m.media-amazon.com/images/I/"
SHEETS = [
    *("products", "csv_history", "images", "videos", "category_tree", "sales_ranks", "offers"),
    *("offer_history", "offer_duplicates", "variations", "variation_attributes", "list_values"),
    *("product_history", "nested_values", "product_deals", "stats_price_types", "stats_extremes"),
    *("stats_buy_box_zevuvud", "stats_offer_snapshot", "stats_stock_by_condition"),
]
TIME = ["keepaTime", "keepaTimeUnixSeconds", "keepaTimeUnixMilliseconds", "keepaTimeUtc"]


def columns(sheet):
    return [list(row) for row in sheet]


def test_every_sheet_of_a_realistic_product_has_its_columns_in_order(kettle):
    before = copy.deepcopy(kettle)
    export = format_product_export([kettle], offers_requested=True)
    assert kettle == before

    assert list(export.products[0]) == [
        *("asin", "domainId", "title", "lastUpdate", "packageWeight", "itemHeight"),
        *("releaseDate", "lastUpdateUnixSeconds", "lastUpdateUnixMilliseconds", "lastUpdateUtc"),
        *("releaseDateFormatted", "itemHeightCm", "packageWeightKg", "eanListJoined"),
        *("imagesCount", "mainImageUrl", "imageUrlsJoined", "categoryPathName", "categoryPathId"),
        *("variationCount", "variationAsinsJoined", "videoCount"),
        *("dealCount", "dealMetadataStatus", "hasActiveDealMetadata", "dealTypesJoined"),
        *("dealBadgesJoined", "dealAccessTypesJoined", "hasLimitedTimeDealBadge"),
        "hasPriceDealBadge",
        *("currentAmazonPrice", "currentAmazonPriceCurrency", "currentNewPrice"),
        *("currentNewPriceCurrency", "currentSalesRank", "currentRating", "currentBuyBoxPrice"),
        "currentBuyBoxPriceCurrency",
        *("statsLastOffersUpdate", "statsLastBuyBoxUpdate", "statsBuyBoxPriceRaw"),
        *("statsBuyBoxPrice", "statsBuyBoxPriceCurrency", "statsBuyBoxShippingRaw"),
        *("statsBuyBoxShipping", "statsBuyBoxShippingCurrency", "statsCurrentAmazonPriceRaw"),
        *("statsCurrentAmazonPrice", "statsCurrentAmazonPriceCurrency", "statsCurrentNewPriceRaw"),
        *("statsCurrentNewPrice", "statsCurrentNewPriceCurrency", "statsBuyBoxLandedPrice"),
        *("statsBuyBoxLandedPriceCurrency", "statsLightningDealStatus"),
        *("statsHasLightningDealHistory", "statsDataFreshness", "statsAsin", "offersRequested"),
        *("priceFreshnessStatus", "dealAssociatedPriceStatus"),
        *("dealAssociatedBuyBoxLandedPrice", "dealAssociatedPriceCurrency"),
        *("dealAssociatedPriceSource", "dealAssociatedPriceIsDerived"),
        *("dealAssociatedPriceIsNativeDealPrice", "dealAssociatedPriceReason"),
        *("currencyCode", "currencyDecimals"),
    ]
    main = export.products[0]
    assert (main["itemHeightCm"], main["packageWeightKg"]) == (15.2, 1.234)
    assert main["releaseDateFormatted"] == "2023-01-15"
    assert (main["currentRating"], main["currentBuyBoxPrice"]) == (4.5, 21.0)
    assert main["dealAssociatedBuyBoxLandedPrice"] == 24.98
    assert main["priceFreshnessStatus"] == "available_but_age_unknown"

    base = ["asin", "csvIndex", "csvName", "valueKind", "keepaTime"]
    times = ["unixSeconds", "unixMilliseconds", "utc"]
    money = ["value", "price", "priceAmount", "currencyCode", "currencyDecimals"]
    assert columns(export.csv_history) == [
        base + times + money,
        base + times + money,
        base + times + ["value", "rank"],
        base + times + ["value", "ratingX10", "rating"],
        base + times + money + ["shipping", "shippingAmount"],
    ]
    assert [row["priceAmount"] for row in export.csv_history[:2]] == [19.99, None]
    assert columns(export.images) == [
        ["asin", "imageIndex", "l", "m", "w", "h", "imageFilename", "imageUrl", "width", "height"]
    ]
    assert columns(export.videos) == [["asin", "videoIndex", "title", "image", "imageUrl"]]
    assert columns(export.category_tree) == [["asin", "categoryLevel", "catId", "name"]]
    assert export.category_tree[0]["catId"] == "1055398"
    assert columns(export.sales_ranks) == [
        ["asin", "categoryId", "keepaTime", "salesRank", *TIME[1:]]
    ]
    assert columns(export.offers) == [
        [
            *("asin", "offerIndex", "liveOfferRank", "offerId", "sellerId", "condition", "price"),
            *("shipping", "lastSeen", "conditionText", "priceAmount", "priceCurrency"),
            *("shippingAmount", "shippingCurrency", "lastSeenUnixSeconds"),
            *("lastSeenUnixMilliseconds", "lastSeenUtc"),
        ]
    ]
    assert columns(export.offer_history) == [
        ["asin", "offerIndex", "offerId", "sellerId", "historyType", *TIME]
        + ["price", "priceAmount", "shipping", "shippingAmount"]
    ]
    assert columns(export.offer_duplicates) == [
        ["asin", "offerIndex", "duplicateIndex", "price", "priceAmount"]
    ]
    assert columns(export.variations) == [
        ["parentAsin", "variationIndex", "attributesText", "asin"]
    ]
    assert columns(export.variation_attributes) == [
        ["parentAsin", "asin", "variationIndex", "attributeIndex", "dimension", "value"]
    ]
    assert [(row["field"], row["value"]) for row in export.list_values] == [
        ("eanList", "0001"),
        ("eanList", "0002"),
        ("features", "1.7 litres"),
    ]
    assert columns(export.list_values)[0] == ["asin", "field", "index", "value"]
    assert columns(export.product_history) == [
        ["asin", "field", "keepaTime", "value", *TIME[1:]],
        ["asin", "field", *TIME, "oneTimeCoupon", "oneTimeCouponAmount"]
        + ["oneTimeCouponCurrency", "snsCoupon", "snsCouponPercent"],
    ]
    assert export.nested_values == [
        {"asin": "B0KETTLE1", "field": "specs", "path": "specs.power", "value": "2200W"}
    ]
    assert columns(export.product_deals) == [["asin", "dealIndex", "dealType", "badge"]]
    assert [row["priceTypeIndex"] for row in export.stats_price_types] == [0, 1]
    assert list(export.extra_sheets()) == [
        *("csv_history", "images", "product_videos", "category_tree", "sales_ranks", "offers"),
        *("offer_history", "offer_duplicates", "variations", "variation_attributes"),
        *("product_list_values", "product_history", "product_nested_values", "product_deals"),
        "stats_price_types",
    ]
    assert list(export.to_dict()) == SHEETS


def test_an_empty_export_and_elements_that_are_not_products():
    export = format_product_export([])
    assert export.to_dict() == {name: [] for name in SHEETS}
    assert export.extra_sheets() == {}
    export = format_product_export(["B01", None, 7, [1, 2]])
    assert export.products == [{"value": "B01"}, {"value": None}, {"value": 7}, {"value": [1, 2]}]
    assert all(rows == [] for name, rows in export.to_dict().items() if name != "products")


def test_products_keep_their_order_and_their_detail_rows_follow_each_other(kettle):
    other = {"asin": "B0OTHER", "csv": [[MINUTE, 100]]}
    export = format_product_export([kettle, other, {"csv": [[MINUTE, 1]]}])
    assert [row.get("asin") for row in export.products] == ["B0KETTLE1", "B0OTHER", None]
    assert [row["asin"] for row in export.csv_history] == ["B0KETTLE1"] * 5 + ["B0OTHER", ""]


def test_a_product_that_is_a_dict_subclass_is_exported_whole(kettle):
    class Product(dict):
        pass

    export = format_product_export([Product(kettle)])
    assert export.to_dict() == format_product_export([kettle]).to_dict()
    assert export.stats_price_types and "statsAsin" in export.products[0]


def test_the_detail_currency_is_the_exports_and_the_main_row_the_products(kettle):
    kettle["stats"] = None
    export = format_product_export([kettle], site="DE")
    assert export.csv_history[0]["currencyCode"] == "EUR"
    assert export.offers[0]["priceCurrency"] == "EUR"
    assert export.products[0]["currencyCode"] == "USD"
    assert not any(key.startswith("stats") for key in export.products[0])
    row = format_product_object({"domainId": 3}, domain_id=5)
    assert (row["currencyCode"], row["currencyDecimals"]) == ("JPY", 0)
    assert format_product_object({"domainId": 3}, domain_id=0)["currencyCode"] == "EUR"


def test_the_main_row_drops_everything_nested():
    product = {
        "title": "T",
        "imagesCSV": "a.jpg,b.jpg",
        "unknownObject": {"a": 1},
        "unknownList": [1],
        "flag": False,
        "nothing": None,
        "unitCount": {"size": 12, "kind": "x"},
        "coupon": [0, 0],
        "buyBoxUsedHistory": [MINUTE, "S"],
    }
    row = format_product_object(product)
    assert list(row)[:3] == ["title", "flag", "nothing"]
    assert row["imagesCount"] == 2 and row["imageUrlsJoined"] == f"{IMAGES}a.jpg\n{IMAGES}b.jpg"
    assert (row["unitCountSize"], row["unitCountKind"]) == (12, "x")
    assert not {"imagesCSV", "unknownObject", "unknownList", "unitCount", "coupon"} & set(row)
    assert all(not isinstance(value, (dict, list)) for value in row.values())


@pytest.mark.parametrize(
    ("requested", "product", "columns_written"),
    [
        (
            False,
            {"offersSuccessful": True},
            {"offersRequested": False, "priceFreshnessStatus": "not_requested"},
        ),
        (
            True,
            {"offersSuccessful": False},
            {"offersRequested": True, "priceFreshnessStatus": "request_failed"},
        ),
        (None, {"offersSuccessful": True}, {"priceFreshnessStatus": "fresh"}),
        (None, {"offersSuccessful": 1}, {}),
        (
            None,
            {"stats": {"buyBoxPrice": None}},
            {"priceFreshnessStatus": "available_but_age_unknown"},
        ),
    ],
)
def test_offer_freshness(requested, product, columns_written):
    export = format_product_export([product], offers_requested=requested)
    row = export.products[0]
    assert {key: row[key] for key in ("offersRequested", "priceFreshnessStatus") if key in row} == (
        columns_written
    )


def test_current_values_prefer_the_statistics_and_fall_back_to_the_history():
    now = int(time.time() // 60) - 21564000
    csv = [None] * 34
    csv[1] = [MINUTE, 2500]
    csv[8] = [now - 10, 900, now - 5, 800, now + 5, 700]
    csv[33] = [MINUTE, 1500]
    product = {"stats": {"current": [1999, -1, None, -1]}, "csv": csv}
    row = format_product_object(product)
    assert row["currentAmazonPrice"] == 19.99
    assert (row["currentNewPrice"], row["currentNewPriceCurrency"]) == (None, "USD")
    assert row["currentSalesRank"] is None
    assert (row["currentLightningDealPrice"], row["currentLightningDealPriceSource"]) == (
        8.0,
        "CSV_8_SPECIAL",
    )
    assert row["currentPrimeExclusivePriceSource"] == "CSV_33"
    assert "currentUsedPrice" not in row
    csv[8] = [now + 5, 700]
    assert "currentLightningDealPrice" not in format_product_object({"csv": csv})


@pytest.mark.parametrize(
    ("amazon", "buy_box", "expected"),
    [
        ([MINUTE, 100, MINUTE + 1, 200], [MINUTE, 500, 0, MINUTE + 1, 600, 50], (2.0, 6.0)),
        # A series cut short ends in a point that is a time alone, or a time and a price.
        ([MINUTE, 100, MINUTE + 1], [MINUTE, 500, 0, MINUTE + 1, 600], (1.0, 6.0)),
        ([MINUTE, 100], [MINUTE, 500, 0, MINUTE + 1], (1.0, 5.0)),
    ],
)
def test_the_latest_history_value_is_never_a_time(amazon, buy_box, expected):
    csv = [amazon] + [None] * 17 + [buy_box]
    row = format_product_object({"csv": csv})
    assert (row["currentAmazonPrice"], row["currentBuyBoxPrice"]) == expected


def test_csv_history_rows_follow_the_shape_of_each_point():
    csv = [[MINUTE, 1999, MINUTE + 1, 2099, MINUTE + 2]] + [None] * 14
    csv += [[MINUTE, -20, 0, 20, MINUTE, "many"]]  # position 15: offer-fetch events
    csv += [None] * 12 + [[MINUTE, 500, 100]] + [None] * 10 + [[-1, 7]]  # 28, then 39
    rows = format_csv_history_rows({"csv": csv}, asin="A", currency=USD)
    assert [(row["csvIndex"], row.get("value")) for row in rows] == [
        (0, 1999),
        (0, 2099),
        (0, None),
        (15, -20),
        (15, 20),
        (15, "many"),
        (28, 500),
        (39, 7),
    ]
    assert list(rows[2]) == ["asin", "csvIndex", "csvName", "valueKind", "keepaTime"] + [
        "unixSeconds",
        "unixMilliseconds",
        "utc",
    ]
    assert (rows[3]["fetchedOfferCount"], rows[3]["hasMoreOffers"]) == (20.0, True)
    assert "unixSeconds" not in rows[4] and rows[4]["hasMoreOffers"] is False
    assert list(rows[5])[-1] == "value"
    assert (rows[6]["shippingAmount"], rows[6]["sourceReliability"]) == (1.0, "low")
    assert rows[7] == {
        "asin": "A",
        "csvIndex": 39,
        "csvName": "CSV_39",
        "valueKind": "value",
        "keepaTime": -1,
        "value": 7,
    }
    assert format_csv_history_rows({"csv": "x"}, asin="A", currency=USD) == []


class Minute(int):
    pass


ONE_DIGIT = 2**30 - 1  # the widest int that CPython keeps in one digit
WIDE_COUNTS = [ONE_DIGIT, -ONE_DIGIT, 2**30, -(2**30), ONE_DIGIT, -ONE_DIGIT, -(2**63), -(2**63)]
WIDE_COUNTS += [2**63 - 1, 2**63 - 1, 2**64, 2**64, -(2**30), 7, 7.0, 2**30]


@pytest.mark.parametrize(
    ("index", "points"),
    [
        (0, [(MINUTE, 1999), (MINUTE + 1, 1999), (-1, 1999), (MINUTE + 2, -1), (MINUTE + 3, 1999)]),
        (3, [(MINUTE, 40), (MINUTE + 1, -1), (MINUTE + 2, 40), (-1, 40), (MINUTE + 3, 40)]),
        (15, [(MINUTE, -3), (MINUTE + 1, 3), (MINUTE + 2, -3), (MINUTE + 3, "3")]),
        (16, [(MINUTE, 45), (MINUTE + 1, 45), (MINUTE + 2, True), (MINUTE + 3, 1)]),
        (16, [(MINUTE, 45), (MINUTE + 1, Minute(45)), (MINUTE + 2, 45), (MINUTE + 3, Minute(45))]),
        # Ints in one digit and wider, at the ends of 64 bits and past them.
        (11, [(MINUTE + step, value) for step, value in enumerate(WIDE_COUNTS)]),
        # A short point can only end a series.
        (18, [(MINUTE, 2199, 0), (MINUTE + 1, 2199, 499), (-1, 2199, 0), (MINUTE + 2, 2199)]),
    ],
)
def test_a_repeated_value_gives_the_row_its_point_has_alone(index, points):
    """Rows of one series are made from rows before them: each must equal its point's own row."""

    def rows_of(*series):
        csv = [None] * index + [[value for point in series for value in point]]
        return format_csv_history_rows({"csv": csv}, asin="A", currency=USD)

    together = rows_of(*points)
    alone = [rows_of(point)[0] for point in points]
    assert [list(row.items()) for row in together] == [list(row.items()) for row in alone]
    assert [type(row.get("value")) for row in together] == [type(point[1]) for point in points]


def recorded_seconds(monkeypatch):
    """The times that the export hands to the seconds converter, which gives 60 for each."""
    calls = []

    def seconds(value):
        calls.append(value)
        return 60

    monkeypatch.setattr(zintaro, "keepa_minutes_to_unix_seconds", seconds)
    return calls


def test_each_distinct_time_is_converted_once_and_numeric_text_is_a_time(monkeypatch):
    calls = recorded_seconds(monkeypatch)
    csv = [[5, 1, 5.0, 2, "5", 3, 5, 4], [5, 9]]
    rows = format_csv_history_rows({"csv": csv}, asin="A", currency=USD)
    assert [row["unixSeconds"] for row in rows] == [60] * 5
    assert [(type(value), value) for value in calls] == [(int, 5), (float, 5.0), (str, "5")]


def test_each_time_gets_its_own_conversion_and_is_converted_once(monkeypatch):
    """Equal times of different types: a float, a bool after 1, int subclasses, ints beyond 64
    bits. An int subclass may share the conversion of an equal int or have its own."""
    calls = []

    def seconds(value):
        calls.append(value)
        return repr(value)  # an int subclass shows as the equal int

    monkeypatch.setattr(zintaro, "keepa_minutes_to_unix_seconds", seconds)
    monkeypatch.setattr(zintaro, "keepa_minutes_to_unix_milliseconds", lambda value: 60_000)
    monkeypatch.setattr(zintaro, "keepa_minutes_to_utc_iso", lambda value: UTC)
    huge, widest = 2**70, 2**63 - 1
    times = [1, True, 7, Minute(7), 8, Minute(9), 9, huge, huge, 7.0, Minute(8), widest, widest]
    csv = [[value for time in times for value in (time, 1999)]]
    rows = format_product_export([{"asin": "A", "csv": csv}, {"asin": "B", "csv": csv}]).csv_history
    expected = [None if time is True else repr(time) for time in times]
    assert [row.get("unixSeconds") for row in rows] == expected * 2
    exact = [(type(value), value) for value in calls if type(value) is not Minute]
    firsts = [(int, 1), (int, 7), (int, 8), (int, 9), (int, huge), (float, 7.0), (int, widest)]
    assert exact == [first for first in firsts if first in exact]
    assert set(firsts) - set(exact) <= {(int, 9)}  # 9 may take the conversion of Minute(9)


def test_many_times_and_those_at_the_bounds_of_64_bits_are_each_converted_once(monkeypatch):
    """Enough distinct times to make the export's store of them grow, in no order that it could
    keep, and the ints at and just past the bounds of 64 bits: each valid time is converted once,
    when it is first seen, and every row of it holds those very objects."""
    calls = []

    def converter(name):
        def convert(value):
            calls.append((name, value))
            return [name, value]  # a new object on every call

        return convert

    names = ("unix_seconds", "unix_milliseconds", "utc_iso")
    for name in names:
        monkeypatch.setattr(zintaro, f"keepa_minutes_to_{name}", converter(name))
    rng = random.Random(5)
    bounds = [2**63 - 1, 2**63, -(2**63), -(2**63) - 1, -1, 0]
    times = rng.sample(range(1, 2**40), 3000) + bounds
    rng.shuffle(times)
    forward = [value for time in times for value in (time, 1999)]
    backward = [value for time in reversed(times) for value in (time, 45)]
    export = format_product_export(
        [
            {"asin": "A", "csv": [forward, backward]},
            {"asin": "B", "csv": [None, None, forward], "monthlySoldHistory": backward},
        ]
    )
    valid = [time for time in times if time > 0]
    assert calls == [(name, time) for time in valid for name in names]
    first = {}
    for row in export.csv_history + export.product_history:
        keys = ("unixSeconds", "unixMilliseconds", "utc") if "csvIndex" in row else TIME[1:]
        time, cells = row["keepaTime"], [row.get(key) for key in keys]
        if time <= 0:
            assert not set(keys) & set(row)
            continue
        assert cells == [[name, time] for name in names]
        assert all(
            cell is kept for cell, kept in zip(cells, first.setdefault(time, cells), strict=True)
        )
    assert len(first) == len(valid)


@pytest.mark.parametrize("failing_call", [1, 2, 3, 5, 7])
def test_a_failing_converter_ends_the_export_after_the_calls_before_it(monkeypatch, failing_call):
    calls = []

    def utc(value):
        calls.append(value)
        if len(calls) == failing_call:
            raise RuntimeError(f"call {len(calls)}")
        return "T"

    monkeypatch.setattr(zintaro, "keepa_minutes_to_utc_iso", utc)
    first = [MINUTE, 1999, MINUTE + 1, 1999, MINUTE + 2, 2499, MINUTE, 45]
    second = [MINUTE + 3, 500, 0, MINUTE + 1, 500, 100, MINUTE + 4, 500, 0]
    csv = [first] + [None] * 17 + [second]
    later = [None, [MINUTE + 5, 1, MINUTE + 6, 2]]
    products = [{"lastUpdate": MINUTE + 7, "csv": csv}, {"csv": later}]
    with pytest.raises(RuntimeError, match=f"^call {failing_call}$"):
        format_product_export(products)
    # The main row's times come before the product's histories.
    expected = [MINUTE + 7, MINUTE, MINUTE + 1, MINUTE + 2, MINUTE + 3, MINUTE + 4, MINUTE + 5]
    assert calls == expected[:failing_call]


def test_a_converter_that_changes_the_series_leaves_the_rows_made_before(monkeypatch):
    series = [MINUTE, 1999, MINUTE + 1, 2499, MINUTE + 2, 2499, MINUTE + 3, 45]
    real = zintaro.keepa_minutes_to_unix_seconds

    def seconds(value):
        if value == MINUTE + 1:
            series[1] = 7
            series[5] = 8
            series[6] = -1
        return real(value)

    monkeypatch.setattr(zintaro, "keepa_minutes_to_unix_seconds", seconds)
    rows = format_product_export([{"csv": [series]}]).csv_history
    # The points after the change may or may not show it; those before it keep what they had.
    assert len(rows) == 4
    assert [(row["keepaTime"], row["value"], "utc" in row) for row in rows[:2]] == [
        (MINUTE, 1999, True),
        (MINUTE + 1, 2499, True),
    ]


@pytest.mark.parametrize("at", [0, 1])
def test_a_value_that_changes_its_series_leaves_its_row_whole(monkeypatch, at):
    """An event count's own `__float__` moves its point to another time while the row is made: the
    row keeps the point as it was read, its time with that time's columns and its value."""
    monkeypatch.setattr(zintaro, "keepa_minutes_to_unix_seconds", lambda value: f"s{value}")

    class Moving(int):
        def __float__(self):
            series[2 * at] = MINUTE + 50
            return float(int(self))

    series = [MINUTE, 3, MINUTE + 1, 4]
    series[2 * at + 1] = Moving(series[2 * at + 1])
    rows = format_product_export([{"asin": "A", "csv": [None] * 15 + [series]}]).csv_history
    cells = [(row["keepaTime"], row["unixSeconds"], row["value"]) for row in rows]
    assert cells == [(MINUTE, f"s{MINUTE}", 3), (MINUTE + 1, f"s{MINUTE + 1}", 4)]
    assert [row["fetchedOfferCount"] for row in rows] == [3.0, 4.0]


def moving_points(points, at, moved):
    """The points as one series, where the value of the point at `at` replaces the last element of
    its point with `moved` when it is read as a number."""

    class Moving(int):
        def __float__(self):
            series[(at + 1) * width - 1] = moved
            return float(int(self))

    width = len(points[0])
    series = [element for point in points for element in point]
    series[at * width + 1] = Moving(series[at * width + 1])
    return series


def offer_history(series):
    product = {"offers": [{"offerCSV": series}]}
    rows = format_offer_history_rows(product, asin="A", currency=USD)
    return [(row["price"], row["shipping"], row["shippingAmount"]) for row in rows]


def coupon_history(series):
    rows = format_product_history_rows({"couponHistory": series}, asin="A", currency=USD)
    return [(row["oneTimeCoupon"], row["snsCoupon"]) for row in rows]


def csv_shipping(series):
    rows = format_product_export([{"asin": "A", "csv": [None] * 7 + [series]}]).csv_history
    return [(row["value"], row["shipping"], row["shippingAmount"]) for row in rows]


@pytest.mark.parametrize("at", [0, 1])
@pytest.mark.parametrize(
    ("rows_of", "points", "expected"),
    [
        (
            csv_shipping,
            [(MINUTE, 1999, 100), (MINUTE + 1, 2499, 200)],
            [(1999, 100, 1.0), (2499, 200, 2.0)],
        ),
        (
            offer_history,
            [(MINUTE, 1999, 100), (MINUTE + 1, 2499, 200)],
            [(1999, 100, 1.0), (2499, 200, 2.0)],
        ),
        (coupon_history, [(MINUTE, 500, 10), (MINUTE + 1, 700, 20)], [(500, 10), (700, 20)]),
    ],
    ids=["csv history", "offer history", "coupon history"],
)
def test_a_value_that_changes_its_series_keeps_the_point_read_with_it(
    rows_of, points, expected, at
):
    """A value's own `__float__`, run for its amount, replaces the last element of its point: the
    row keeps the point as it was read."""
    assert rows_of(moving_points(points, at, 999)) == expected


def test_an_amount_never_depends_on_an_equal_value_seen_before():
    """Money conversions are remembered through one export, but 0, 0.0, -0.0 and False are one
    dict key: each value's amount must be the one it has alone."""
    values = [-0.0, 0, 0.0, False, "0", 250, 250.0, "250", -0.0]
    alone = [
        zintaro.format_product_export([{"csv": [[100, value]]}]).csv_history[0]["priceAmount"]
        for value in values
    ]
    assert [(type(amount), str(amount)) for amount in alone[:3]] == [
        (float, "-0.0"),
        (float, "0.0"),
        (float, "0.0"),
    ]
    for order in (values, values[::-1]):
        products = [{"csv": [[100, value]]} for value in order]
        rows = zintaro.format_product_export(products).csv_history
        amounts = [row.get("priceAmount") for row in rows]
        expected = alone if order is values else alone[::-1]
        assert [(type(a), str(a)) for a in amounts] == [(type(a), str(a)) for a in expected]


@pytest.mark.parametrize("decimals", [1, 2, 3, 22, 23, -1])
def test_amounts_of_any_currency_are_rounded_to_the_last_bit_as_round_rounds(
    decimals, minor_unit_amounts
):
    csv = [[item for value in minor_unit_amounts for item in (MINUTE, value)]]
    currency = CurrencyConfig("XXX", decimals)
    rows = format_csv_history_rows({"csv": csv}, asin="A", currency=currency)
    assert len(rows) == len(minor_unit_amounts)
    for value, row in zip(minor_unit_amounts, rows, strict=True):
        expected = round(float(value) / 10.0**decimals, decimals)
        assert row["priceAmount"].hex() == expected.hex(), value


def test_offer_rows_and_their_histories():
    product = {
        "domainId": 5,
        "liveOffersOrder": [2, 0, 2],
        "offers": [
            {"condition": "3", "coupon": 500, "primeExcl": None, "nested": {"a": 1}},
            7,
            {"condition": 2.5, "coupon": -1, "stockCSV": [MINUTE, 3], "couponHistory": [0, -10]},
        ],
    }
    rows = format_offer_rows(product, asin="A")
    assert rows[1] == {"asin": "A", "offerIndex": 1, "rawOffer": 7}
    assert [row.get("liveOfferRank") for row in rows] == [2, None, 3]
    assert list(rows[0]) == [
        *("asin", "offerIndex", "liveOfferRank", "condition", "coupon", "primeExcl"),
        *("conditionText", "primeExclAmount", "primeExclCurrency", "couponAmount"),
        "couponCurrency",
    ]
    assert (rows[0]["conditionText"], rows[0]["couponAmount"], rows[0]["couponCurrency"]) == (
        "used_very_good",
        500,
        "JPY",
    )
    assert rows[2]["conditionText"] == "unknown" and "couponPercent" not in rows[2]

    history = format_offer_history_rows(product, asin="A", currency=USD)
    assert [(row["offerIndex"], row["historyType"]) for row in history] == [
        (2, "stock"),
        (2, "coupon"),
    ]
    assert history[0]["stock"] == 3
    assert (history[1]["coupon"], history[1]["couponPercent"]) == (-10, 10.0)
    assert "keepaTimeUtc" not in history[1]


def test_the_used_buy_box_history_is_cut_in_fours():
    product = {
        "buyBoxUsedHistory": [MINUTE, "S1", 2, True, MINUTE + 5, "S2", 4],
        "buyBoxSellerIdHistory": [MINUTE, "S3", MINUTE + 1],
    }
    rows = format_product_history_rows(product, asin="A", currency=USD)
    assert [(row["field"], row["value"]) for row in rows] == [
        ("buyBoxSellerIdHistory", "S3"),
        ("buyBoxSellerIdHistory", None),
        ("buyBoxUsedHistory", "S1"),
        ("buyBoxUsedHistory", "S2"),
    ]
    assert rows[2] == {
        "asin": "A",
        "field": "buyBoxUsedHistory",
        "keepaTime": MINUTE,
        "value": "S1",
        "keepaTimeUnixSeconds": SECONDS,
        "keepaTimeUnixMilliseconds": SECONDS * 1000,
        "keepaTimeUtc": UTC,
        "condition": 2,
        "isFBA": True,
    }
    assert "isFBA" not in rows[3] and rows[3]["condition"] == 4


def test_image_rows_from_objects_bare_names_and_the_legacy_list():
    images = [
        {"l": "", "m": "x.jpg", "w": 0, "width": 500},
        {},
        "",
        "https://e.com/y.jpg",
        {"l": 17},
    ]
    rows = format_image_rows({"images": images, "imagesCSV": "z.jpg"}, asin="A")
    assert [(row["imageFilename"], row["imageUrl"]) for row in rows] == [
        ("x.jpg", IMAGES + "x.jpg"),
        (None, None),
        ("", None),
        ("https://e.com/y.jpg", "https://e.com/y.jpg"),
        (17, IMAGES + "17"),  # a name that is no text still gives its URL
    ]
    assert (rows[0]["width"], rows[0]["height"]) == (500, None)
    names = ",".join(f" /n{index}.jpg" for index in range(101))
    legacy = format_image_rows({"imagesCSV": names + ", ,"}, asin="A")
    assert [row["variant"] for row in legacy[:2]] == ["MAIN", "PT01"]
    assert (legacy[10]["variant"], legacy[100]["variant"]) == ("PT10", "PT100")
    assert legacy[0]["imageUrl"] == IMAGES + "n0.jpg"
    assert format_image_rows({"images": [], "imagesCSV": "a.jpg"}, asin="A") == []


def test_variations_and_duplicates():
    product = {
        "variations": [
            {
                "parentAsin": "X",
                "asin": "B1",
                "attributes": [
                    {"name": "Size", "value": 10},
                    {"dimension": "Color", "value": None},
                    3,
                ],
            },
            "bare",
        ],
        "offers": [7, {}, {"offerDuplicates": [{"price": 1999, "shipping": -1}, "d"]}],
    }
    rows = format_variation_rows(product, asin="P")
    assert rows[0] == {
        "parentAsin": "X",
        "variationIndex": 0,
        "attributesText": "Size=10",
        "asin": "B1",
    }
    assert rows[1] == {"parentAsin": "P", "variationIndex": 1, "variation": "bare"}
    duplicates = format_offer_duplicate_rows(product, asin="P", currency=USD)
    assert duplicates == [
        {
            "asin": "P",
            "offerIndex": 2,
            "duplicateIndex": 0,
            "price": 1999,
            "shipping": -1,
            "priceAmount": 19.99,
            "shippingAmount": None,
        },
        {"asin": "P", "offerIndex": 2, "duplicateIndex": 1, "value": "d"},
    ]
    # The currency is read only for an amount to format.
    code_only = type("Code", (), {"code": "USD"})()
    assert format_offer_duplicate_rows({"offers": [{}]}, asin="P", currency=None) == []
    unpriced = {"offers": [{"offerDuplicates": [{"price": -1, "shipping": None}]}]}
    assert (
        format_offer_duplicate_rows(unpriced, asin="P", currency=code_only)[0]["priceAmount"]
        is None
    )
    with pytest.raises(AttributeError, match="decimals"):
        format_offer_duplicate_rows(product, asin="P", currency=code_only)


def test_nested_fields_are_walked_to_their_leaves():
    product = {"csv": [[1]], "k": [[1, 2], {"c": False, "e": []}], "empty": {}, "plain": 3}
    rows = format_unhandled_nested_rows(product, asin="A")
    assert [(row["path"], row["value"], row.get("containerType")) for row in rows] == [
        ("k[0][0]", 1, None),
        ("k[0][1]", 2, None),
        ("k[1].c", False, None),
        ("k[1].e", None, "array"),
        ("empty", None, "object"),
    ]


def test_deeply_nested_data_raises_recursion_error():
    deep = {}
    for _ in range(100_000):
        deep = {"image": deep}
    with pytest.raises(RecursionError):
        format_unhandled_nested_rows({"deep": deep}, asin="A")
    with pytest.raises(RecursionError):
        format_product_export([{"aPlus": deep}])


JSON = st.recursive(
    st.none()
    | st.booleans()
    | st.integers(-(10**8), 10**8)
    | st.floats(allow_nan=False, allow_infinity=False, min_value=-1e8, max_value=1e8)
    | st.text(max_size=5)
    | st.sampled_from(["-1", "1999", " 45 ", "1e3", "abc", "a.jpg", "https://x/y.png"]),
    lambda children: (
        st.lists(children, max_size=5) | st.dictionaries(st.text(max_size=3), children, max_size=4)
    ),
    max_leaves=12,
)
FIELDS = [
    *("asin", "csv", "stats", "offers", "images", "imagesCSV", "variations", "videos", "deals"),
    *("coupon", "couponHistory", "categoryTree", "salesRanks", "unitCount", "fbaFees", "aPlus"),
    *("liveOffersOrder", "buyBoxUsedHistory", "monthlySoldHistory", "eanList", "releaseDate"),
    *("lastUpdate", "packageWeight", "domainId", "offersSuccessful", "features", "extra"),
]


@settings(max_examples=300, deadline=None, suppress_health_check=[HealthCheck.too_slow])
@given(
    st.dictionaries(st.sampled_from(FIELDS), JSON, max_size=8),
    st.sampled_from(["US", "JP", "de", ""]),
)
def test_damaged_products_export_without_failing(product, site):
    before = repr(product)
    export = format_product_export([product], site=site)
    assert repr(product) == before
    assert len(export.products) == 1
    assert all(not isinstance(value, (dict, list)) for value in export.products[0].values())


@pytest.mark.parametrize("minute", ["INF", "-inf", float("inf"), "nan"])
def test_a_time_that_is_no_number_of_minutes_is_kept_without_its_dates(minute):
    export = format_product_export([{"asin": "B0X", "couponHistory": [minute, 500, 0]}])
    assert [row["keepaTime"] for row in export.product_history] == [minute]
    assert "keepaTimeUtc" not in export.product_history[0]


def test_damaged_statistics_and_offers_too():
    product = {
        "stats": {"current": "x", "min": [[], 5], "buyBoxStats": [], "lightningDealInfo": {}},
        "offers": [{"offerCSV": "x", "condition": [1]}],
        "csv": [{}, [None, None, None]],
        "salesRanks": [],
    }
    export = format_product_export([product])
    assert export.offers[0]["conditionText"] == "unknown"
    assert [row["csvIndex"] for row in export.csv_history] == [1, 1]


def test_tables_records_and_arguments():
    assert CSV_SERIES[18] == CsvSeriesConfig("BUY_BOX_SHIPPING", "shipping_price", 3)
    assert CsvSeriesConfig("X", "value").tuple_size == 2 and len(CSV_SERIES) == 36
    assert DOMAIN_CURRENCY[5] == JPY and 7 not in DOMAIN_CURRENCY
    assert {-1, -2} == zintaro.MISSING_NUMERIC_VALUES and -1.0 in zintaro.MISSING_NUMERIC_VALUES
    assert zintaro.OFFER_CONDITION_TEXT[3] == "used_very_good"
    assert zintaro.CURRENT_FIELD_BY_INDEX[33] == "currentPrimeExclusivePrice"
    assert len(zintaro.LIST_DETAIL_FIELDS) == 10
    export = FormattedProductExport(**{name: [] for name in SHEETS})
    export.videos.append({"asin": "A"})
    assert export.extra_sheets() == {"product_videos": [{"asin": "A"}]}
    with pytest.raises(TypeError, match="rows"):
        format_product_export(None)
    with pytest.raises(TypeError, match="site"):
        format_product_export([], site=None)
    with pytest.raises(TypeError, match="offers_requested"):
        format_product_export([], offers_requested=1)
    with pytest.raises(TypeError, match="product"):
        format_product_object([])
    with pytest.raises(TypeError):
        format_product_export([], "US")
    with pytest.raises(TypeError, match="asin"):
        format_image_rows({}, asin=None)
    with pytest.raises(TypeError):
        format_csv_history_rows({})


def test_the_module_refuses_to_load_without_usable_currencies():
    script = (
        "import kelvra.keepa.object_formatting as o\n"
        "o.DOMAIN_CURRENCY_INFO = {1: ('USD',)}\n"
        "import kelvra.keepa.zintaro\n"
    )
    result = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True)
    assert result.returncode != 0 and "domain 1" in result.stderr


@pytest.mark.parametrize(
    ("domain", "currency"),
    [
        # a domain that is no number of one takes the site's currency
        ("INF", "CAD"),
        (float("nan"), "CAD"),
        # a domain that is one keeps its own
        (5, "JPY"),
    ],
)
def test_a_damaged_domain_takes_the_sites_currency(domain, currency):
    product = {"asin": "B0X", "domainId": domain, "fbaFees": {"pickAndPackFee": 300}}
    row = format_product_export([product], site="CA").products[0]
    assert row["currencyCode"] == currency
    assert row["fbaPickAndPackFeeCurrency"] == currency
