import math
import random
import time

import pytest
from kelvra.keepa.brimel import (
    DOMAIN_CURRENCY,
    PRICE_TYPES,
    SITE_DOMAIN,
    CurrencyConfig,
    FormattedStatsExport,
    PriceTypeConfig,
    format_stats_for_product,
)

from kelvra.keepa import brimel

MINUTE = 411180  # 2011-10-13 13:00 UTC
SECONDS = 1318510800
OFFSET = 21564000


def keepa_minute(unix_seconds):
    return int(unix_seconds // 60) - OFFSET


def main(stats, **arguments):
    return format_stats_for_product({"asin": "B01", "stats": stats}, **arguments).main_fields


def price_rows(stats, **arguments):
    return format_stats_for_product({"asin": "B01", "stats": stats}, **arguments).price_type_rows


def test_a_product_without_a_statistics_object_has_no_export():
    for product in [{}, {"stats": None}, {"stats": []}, {"stats": "x"}]:
        assert format_stats_for_product(product, site="DE", domain_id=3) is None


def test_an_empty_statistics_object_gives_the_fixed_columns_and_no_rows():
    export = format_stats_for_product({"asin": "B01", "stats": {}})
    assert list(export.main_fields.items()) == [
        ("statsLastOffersUpdate", None),
        ("statsLastBuyBoxUpdate", None),
        ("statsLightningDealStatus", "not_returned"),
        ("statsHasLightningDealHistory", None),
        ("statsDataFreshness", "unverified"),
        ("statsAsin", "B01"),
    ]
    assert export.to_dict() == {
        "stats_price_types": [],
        "stats_extremes": [],
        "stats_buy_box_zevuvud": [],
        "stats_offer_snapshot": [],
        "stats_stock_by_condition": [],
    }
    assert export.extra_sheets() == {}
    assert "statsAsin" not in format_stats_for_product({"stats": {}}).main_fields


def test_a_realistic_product_gives_its_main_columns_in_order():
    stats = {
        "lastOffersUpdate": MINUTE,
        "buyBoxPrice": 1999,
        "buyBoxShipping": 499,
        "buyBoxSavingPercentage": -1,
        "buyBoxIsPrimeEligible": 1,
        "buyBoxSavingBasisType": "LIST_PRICE",
        "salesRankDrops30": -1,
        "totalOfferCount": -2,
        "sellerIdsLowestFBA": ["A1", "A2"],
        "sellerIdsLowestFBM": "A3",
        "current": [1999, -1, 2500, 5000, 0, 0, 0, 0, -1],
        "outOfStockPercentage30": [-1, 15],
        "outOfStockPercentage90": [12.5],
        "buyBoxSellerId": "A1",
        "buyBoxShippingTime": [24, 48, 72],
        "lightningDealInfo": None,
    }
    assert list(main(stats).items()) == [
        ("statsLastOffersUpdate", MINUTE),
        ("statsLastOffersUpdateUnixSeconds", SECONDS),
        ("statsLastOffersUpdateUnixMilliseconds", SECONDS * 1000),
        ("statsLastOffersUpdateUtc", "2011-10-13T13:00:00+00:00"),
        ("statsLastBuyBoxUpdate", None),
        ("statsBuyBoxPriceRaw", 1999),
        ("statsBuyBoxPrice", 19.99),
        ("statsBuyBoxPriceCurrency", "USD"),
        ("statsBuyBoxShippingRaw", 499),
        ("statsBuyBoxShipping", 4.99),
        ("statsBuyBoxShippingCurrency", "USD"),
        ("statsBuyBoxSavingPercentage", None),
        ("statsBuyBoxSavingPercentageDisplay", None),
        ("statsBuyBoxSavingBasisType", "LIST_PRICE"),
        ("statsBuyBoxIsPrimeEligible", True),
        ("statsSalesRankDrops30", -1),
        ("statsTotalOfferCount", None),
        ("statsSellerIdsLowestFBAJoined", "A1, A2"),
        ("statsCurrentAmazonPriceRaw", 1999),
        ("statsCurrentAmazonPrice", 19.99),
        ("statsCurrentAmazonPriceCurrency", "USD"),
        ("statsCurrentNewPriceRaw", -1),
        ("statsCurrentNewPrice", None),
        ("statsCurrentNewPriceCurrency", "USD"),
        ("statsCurrentUsedPriceRaw", 2500),
        ("statsCurrentUsedPrice", 25.0),
        ("statsCurrentUsedPriceCurrency", "USD"),
        ("statsCurrentSalesRankRaw", 5000),
        ("statsCurrentSalesRank", 5000),
        ("statsCurrentLightningDealPriceRaw", -1),
        ("statsCurrentLightningDealPrice", None),
        ("statsCurrentLightningDealPriceCurrency", "USD"),
        ("statsOutOfStockPercentage30Amazon", None),
        ("statsOutOfStockPercentage30AmazonDisplay", None),
        ("statsOutOfStockPercentage30New", 15),
        ("statsOutOfStockPercentage30NewDisplay", "15%"),
        ("statsOutOfStockPercentage90Amazon", 12.5),
        ("statsOutOfStockPercentage90AmazonDisplay", "12.5%"),
        ("statsBuyBoxZevuvuDtatus", "seller"),
        ("statsHasBuyBox", True),
        ("statsBuyBoxLandedPrice", 24.98),
        ("statsBuyBoxLandedPriceCurrency", "USD"),
        ("statsBuyBoxShippingTimeText", "1-2 days"),
        ("statsLightningDealStatus", "never"),
        ("statsHasLightningDealHistory", False),
        ("statsDataFreshness", "available"),
        ("statsAsin", "B01"),
    ]


def test_source_columns_mark_a_usable_lightning_deal_and_prime_exclusive_price():
    current = [None] * 34
    current[8] = 1999
    current[33] = "2500"
    current[16] = 46
    fields = main({"current": current})
    assert fields["statsCurrentLightningDealPriceSource"] == "STATS_CURRENT_8"
    assert fields["statsCurrentPrimeExclusivePrice"] == 25.0
    assert fields["statsCurrentPrimeExclusivePriceSource"] == "STATS_CURRENT_33"
    assert fields["statsCurrentRating"] == 4.6
    assert "statsCurrentNewFbaOfferCountRaw" not in fields  # the array is too short


@pytest.mark.parametrize(
    ("seller", "price", "status", "has_buy_box"),
    [
        (-1, 1999, "special_-1", False),
        ("-2", 1999, "special_-2", False),
        (-1.0, 1999, "seller", True),
        (" -1", 1999, "seller", True),
        ("", 1999, "missing", False),
        (None, 1999, "missing", False),
        ("A1", -1, "seller", False),
    ],
)
def test_buy_box_seller_status(seller, price, status, has_buy_box):
    fields = main({"buyBoxSellerId": seller, "buyBoxPrice": price})
    assert (fields["statsBuyBoxZevuvuDtatus"], fields["statsHasBuyBox"]) == (status, has_buy_box)


@pytest.mark.parametrize(
    ("hours", "text"),
    [
        ([24, 48], "1-2 days"),
        (["12", "36"], "0.5-1.5 days"),
        ([0, 0], "0-0 days"),
        ([48, 24], "2-1 days"),
        ([24_000_000, 1e-05], "1e+06-4.16667e-07 days"),
        ([None, 24], None),
        ([24, "soon"], None),
    ],
)
def test_shipping_time_in_days(hours, text):
    assert main({"buyBoxShippingTime": hours})["statsBuyBoxShippingTimeText"] == text
    assert "statsBuyBoxShippingTimeText" not in main({"buyBoxShippingTime": hours[:1]})


def test_landed_prices_need_both_amounts_and_keep_whole_yen():
    fields = main({"buyBoxPrice": 1500, "buyBoxShipping": 300}, site="JP")
    assert (
        fields["statsBuyBoxLandedPrice"] == 1800 and type(fields["statsBuyBoxLandedPrice"]) is int
    )
    assert fields["statsBuyBoxLandedPriceCurrency"] == "JPY"
    assert (
        main({"buyBoxUsedPrice": 1000, "buyBoxUsedShipping": 0})["statsBuyBoxUsedLandedPrice"]
        == 10.0
    )
    for shipping in [-1, -2, None, "free"]:
        assert "statsBuyBoxLandedPrice" not in main(
            {"buyBoxPrice": 1999, "buyBoxShipping": shipping}
        )


def test_lightning_deal_status_follows_the_clock():
    now = time.time()
    past, future = keepa_minute(now - 7200), keepa_minute(now + 7200)
    current = keepa_minute(now)
    cases = [
        ([5], "unknown", True),
        ([0, future], "unknown", True),
        ([past, -1], "upcoming", True),
        ([past, "-1"], "unknown", True),
        ([past, 0], "unknown", True),
        ([current, future], "active", True),
        ([past - 60, past], "past", True),
        ([past, past - 60], "past", True),
        ([future, future + 60], "upcoming", True),
    ]
    for info, status, history in cases:
        fields = main({"lightningDealInfo": info})
        assert (fields["statsLightningDealStatus"], fields["statsHasLightningDealHistory"]) == (
            status,
            history,
        ), info
    fields = main({"lightningDealInfo": [past, -1]})
    assert list(fields)[-5:-2] == [
        "statsLightningDealStartUnixMilliseconds",
        "statsLightningDealStartUtc",
        "statsLightningDealStatus",
    ]
    assert "statsLightningDealEnd" not in fields
    assert main({"lightningDealInfo": [past, future]})["statsLightningDealEnd"] == future


def test_price_type_rows_name_every_position_and_carry_currency_for_prices():
    current = [1999, -1, 2500, 5000] + [None] * 16
    rows = price_rows({"current": current})
    assert rows[0] == {
        "asin": "B01",
        "statField": "current",
        "priceTypeIndex": 0,
        "priceTypeName": "AMAZON",
        "valueType": "price",
        "rawValue": 1999,
        "formattedValue": 19.99,
        "currencyCode": "USD",
        "currencyDecimals": 2,
    }
    assert rows[1]["formattedValue"] is None and rows[1]["currencyCode"] == "USD"
    assert "currencyCode" not in rows[3] and rows[3]["valueType"] == "rank"
    assert (rows[15]["priceTypeName"], rows[15]["valueType"]) == ("CSV_15", "unknown")
    assert "currencyCode" not in rows[19] and rows[19]["priceTypeName"] == "CSV_19"


def test_price_type_rows_come_key_by_key_with_percentages_and_flags_last():
    stats = {
        "isLowest": [True, 0, 2],
        "outOfStockPercentage30": [-1, 5],
        "avg": [1000],
        "current": ["45"],
    }
    rows = price_rows(stats)
    assert [(row["statField"], row["priceTypeIndex"]) for row in rows] == [
        ("current", 0),
        ("avg", 0),
        ("outOfStockPercentage30", 0),
        ("outOfStockPercentage30", 1),
        ("isLowest", 0),
        ("isLowest", 1),
        ("isLowest", 2),
    ]
    assert rows[0]["formattedValue"] == 0.45  # numeric text reads as a number
    assert rows[2] == {
        "asin": "B01",
        "statField": "outOfStockPercentage30",
        "priceTypeIndex": 0,
        "priceTypeName": "AMAZON",
        "valueType": "percentage",
        "rawValue": -1,
        "formattedValue": None,
        "displayValue": None,
    }
    assert (rows[3]["formattedValue"], rows[3]["displayValue"]) == (5, "5%")
    assert [row["formattedValue"] for row in rows[4:]] == [True, False, None]
    assert list(rows[4]) == [
        *("asin", "statField", "priceTypeIndex", "priceTypeName"),
        *("valueType", "rawValue", "formattedValue"),
    ]


def test_extreme_rows_skip_unusable_pairs_but_count_their_positions():
    rows = format_stats_for_product(
        {"asin": "B01", "stats": {"min": [[MINUTE, 1999], [], [0, 2500, 9], 17, ["x", 45]]}}
    ).extreme_rows
    assert [row["priceTypeIndex"] for row in rows] == [0, 2, 4]
    assert rows[0] == {
        "asin": "B01",
        "statField": "min",
        "priceTypeIndex": 0,
        "priceTypeName": "AMAZON",
        "keepaTime": MINUTE,
        "rawValue": 1999,
        "formattedValue": 19.99,
        "valueType": "price",
        "unixSeconds": SECONDS,
        "unixMilliseconds": SECONDS * 1000,
        "utc": "2011-10-13T13:00:00+00:00",
        "currencyCode": "USD",
    }
    assert "unixSeconds" not in rows[1] and rows[1]["currencyCode"] == "USD"
    assert (rows[2]["keepaTime"], rows[2]["formattedValue"]) == ("x", 0.45)
    assert "unixSeconds" not in rows[2]


def test_buy_box_seller_rows_new_before_used():
    stats = {
        "buyBoxUsedStats": {"U1": {"avgPrice": 500, "lastSeen": 0}},
        "buyBoxStats": {
            "S1": {"avgPrice": 1999, "isFBA": True, "lastSeen": MINUTE, "percentageWon": 62.5},
            "S2": "not a seller",
        },
    }
    rows = format_stats_for_product({"asin": "B01", "stats": stats}).buy_box_seller_rows
    assert [(row["boxType"], row["sellerId"]) for row in rows] == [("new", "S1"), ("used", "U1")]
    assert rows[0] == {
        "asin": "B01",
        "boxType": "new",
        "sellerId": "S1",
        "avgPriceRaw": 1999,
        "avgPrice": 19.99,
        "avgPriceCurrency": "USD",
        "avgNewOfferCount": None,
        "isFBA": True,
        "lastSeen": MINUTE,
        "percentageWon": 62.5,
        "percentageWonDisplay": "62.5%",
        "lastSeenUnixSeconds": SECONDS,
        "lastSeenUnixMilliseconds": SECONDS * 1000,
        "lastSeenUtc": "2011-10-13T13:00:00+00:00",
    }
    assert rows[1]["lastSeen"] == 0 and "lastSeenUtc" not in rows[1]


def test_offer_snapshot_and_stock_rows():
    export = format_stats_for_product(
        {
            "asin": 7,
            "stats": {
                "stockBuyBox": 3,
                "sellerIdsLowestFBA": ["A1", 2],
                "totalOfferCount": None,
                "stockPerConditionFBM": [1],
                "stockPerCondition3rdFBA": [3, -1, -2.0, 0],
            },
        }
    )
    assert list(export.offer_snapshot_rows[0].items()) == [
        ("asin", "7"),
        ("totalOfferCount", None),
        ("sellerIdsLowestFBAJoined", "A1, 2"),
        ("sellerIdsLowestFBACount", 2),
        ("stockBuyBox", 3),
    ]
    assert [
        (row["fulfillmentType"], row["conditionIndex"], row["stock"])
        for row in export.stock_by_condition_rows
    ] == [
        ("FBA", 0, 3),
        ("FBA", 1, None),
        ("FBA", 2, None),
        ("FBA", 3, 0),
        ("FBM", 0, 1),
    ]
    assert export.stock_by_condition_rows[0]["statField"] == "stockPerCondition3rdFBA"
    assert list(export.extra_sheets()) == ["stats_offer_snapshot", "stats_stock_by_condition"]


@pytest.mark.parametrize(
    ("arguments", "product_domain", "code"),
    [
        ({"site": "de"}, None, "EUR"),
        ({"site": "UK"}, None, "GBP"),
        ({"site": "XX"}, None, "USD"),
        ({"site": ""}, None, "USD"),
        ({"site": " gb"}, None, "USD"),
        ({"site": "US", "domain_id": 5}, None, "JPY"),
        ({"domain_id": "3"}, None, "EUR"),
        ({"domain_id": 3.9}, 1, "EUR"),
        ({"domain_id": 7, "site": "DE"}, None, "USD"),
        ({"domain_id": True, "site": "DE"}, None, "EUR"),
        ({"domain_id": 0}, 2, "GBP"),
        ({"domain_id": ""}, "4", "EUR"),
        ({"site": "JP"}, "garbage", "JPY"),
    ],
)
def test_the_currency_comes_from_the_domain_then_the_site(arguments, product_domain, code):
    product = {"stats": {"buyBoxPrice": 1999}, "domainId": product_domain}
    fields = format_stats_for_product(product, **arguments).main_fields
    assert fields["statsBuyBoxPriceCurrency"] == code


@pytest.mark.parametrize(
    ("value", "site", "amount"),
    [
        (1999, "US", 19.99),
        ("1999", "US", 19.99),
        (" 1_999 ", "US", 19.99),
        (1234.5, "US", 12.35),
        (12345.5, "US", 123.45),
        (0, "US", 0.0),
        (-3, "US", -0.03),
        (-1.0, "US", None),
        (-2, "US", None),
        ("-1", "US", None),
        ("1,234", "US", None),
        ("$5", "US", None),
        ("", "US", None),
        (True, "US", None),
        ([1999], "US", None),
        (1999, "JP", 1999),
        (1234.7, "JP", 1234),
        ("１２３", "JP", 123),
        (float("inf"), "US", float("inf")),
    ],
)
def test_money_in_major_units(value, site, amount):
    fields = main({"buyBoxPrice": value}, site=site)
    assert fields["statsBuyBoxPriceRaw"] is value
    assert fields["statsBuyBoxPrice"] == amount
    assert type(fields["statsBuyBoxPrice"]) is type(amount)


def test_money_is_rounded_to_the_last_bit_as_round_rounds(minor_unit_amounts):
    for value in minor_unit_amounts:
        amount = main({"buyBoxPrice": value})["statsBuyBoxPrice"]
        assert amount.hex() == round(float(value) / 100, 2).hex(), value


def test_unconvertible_numbers_fail_the_export():
    with pytest.raises(ValueError):
        main({"buyBoxPrice": "nan"}, site="JP")
    with pytest.raises(OverflowError):
        main({"buyBoxPrice": 10**400})
    with pytest.raises(ValueError):
        format_stats_for_product({"stats": {}}, domain_id=float("nan"))
    assert math.isnan(main({"buyBoxPrice": "NaN"})["statsBuyBoxPrice"])


@pytest.mark.parametrize(
    ("value", "display"),
    [
        (15, "15%"),
        (12.5, "12.5%"),
        (33.333333, "33.3333%"),
        ("-0", "-0%"),
        (0.00001, "1e-05%"),
        (1234567, "1.23457e+06%"),
        (99.99999, "100%"),
        (123456.5, "123456%"),
        (-1, None),
        (-0.5, None),
        ("abc", None),
    ],
)
def test_percent_display(value, display):
    assert main({"buyBoxSavingPercentage": value})["statsBuyBoxSavingPercentageDisplay"] == display


def test_percent_display_writes_numbers_as_percent_g_does():
    rng = random.Random(5)
    values = [0, 0.0, -0.0, 1, 7.0, 999_999, 999_999.0, 999_999.4, 999_999.5, 1_000_000]
    values += [math.nextafter(1e6, 0), 0.5, 1e-05, 2**31, 10**20, 1e300, math.inf, math.nan]
    values += [rng.randrange(1_100_000) for _ in range(300)]
    values += [rng.uniform(0, 2e6) for _ in range(300)]
    values += [float(rng.randrange(1_100_000)) for _ in range(300)]
    for value in values:
        display = main({"buyBoxSavingPercentage": value})["statsBuyBoxSavingPercentageDisplay"]
        assert display == f"{value:g}%", value


def test_flags_read_only_bools_and_the_numbers_zero_and_one():
    for value, flag in [
        (1.0, True),
        (0, False),
        (False, False),
        (2, None),
        ("1", None),
        (-1, None),
    ]:
        assert main({"buyBoxIsPrimeExclusive": value})["statsBuyBoxIsPrimeExclusive"] is flag


def test_big_integers_pass_unchanged():
    big = 10**30
    fields = main({"salesRankDrops30": big, "current": [0, 0, 0, big]})
    assert fields["statsSalesRankDrops30"] is big
    assert fields["statsCurrentSalesRank"] is big


def test_records_and_tables():
    assert PRICE_TYPES[18] == PriceTypeConfig("BUY_BOX_SHIPPING", "price", "BuyBox")
    assert len(PRICE_TYPES) == 22 and 15 not in PRICE_TYPES
    assert DOMAIN_CURRENCY[5] == CurrencyConfig(code="JPY", decimals=0) and 7 not in DOMAIN_CURRENCY
    assert list(SITE_DOMAIN) == [
        *("US", "GB", "UK", "DE", "FR", "JP", "CA", "IT", "ES", "IN", "MX", "BR"),
    ]
    with pytest.raises(AttributeError):
        CurrencyConfig("USD", 2).code = "EUR"
    export = FormattedStatsExport({"statsX": 1}, [], [{"a": 1}], [], [], [])
    export.price_type_rows = [{"b": 2}]  # a plain record
    assert list(export.extra_sheets()) == ["stats_price_types", "stats_extremes"]
    assert export.to_dict()["stats_extremes"] is export.extreme_rows


def test_the_statistics_key_tables():
    assert brimel.ARRAY_FIELDS[-1] == "atIntervalStart" and len(brimel.ARRAY_FIELDS) == 7
    assert brimel.OUT_OF_STOCK_FIELDS[0] == "outOfStockPercentageInInterval"
    assert brimel.LOWEST_STATUS_FIELDS == ("isLowest", "isLowest90")
    assert brimel.EXTREME_FIELDS == ("min", "max", "minInInterval", "maxInInterval")
    assert brimel.STOCK_BY_CONDITION_FIELDS == (
        ("stockPerCondition3rdFBA", "FBA"),
        ("stockPerConditionFBM", "FBM"),
    )
    assert brimel.TIME_FIELDS == ("lastOffersUpdate", "lastBuyBoxUpdate")
    assert brimel.MONEY_FIELDS[2] == "buyBoxSavingBasis" and len(brimel.MONEY_FIELDS) == 5
    assert brimel.PERCENT_FIELDS == ("buyBoxSavingPercentage",)
    assert brimel.JOIN_FIELDS == ("sellerIdsLowestFBA", "sellerIdsLowestFBM")
    columns = brimel.COMMON_ARRAY_COLUMNS
    assert len(columns) == 17 and list(columns)[-1] == ("avg90", 3)
    assert columns[("current", 33)] == "statsCurrentPrimeExclusivePrice"


def test_arguments_are_checked_before_any_work():
    with pytest.raises(TypeError, match="product"):
        format_stats_for_product(["stats"])
    with pytest.raises(TypeError, match="site"):
        format_stats_for_product({"stats": {}}, site=None)
    with pytest.raises(TypeError):
        format_stats_for_product({"stats": {}}, "US")


def test_the_product_is_not_changed():
    stats = {
        "current": [1999],
        "buyBoxStats": {"S": {"lastSeen": MINUTE}},
        "lightningDealInfo": [MINUTE, -1],
    }
    product = {"asin": "B01", "stats": stats}
    before = repr(product)
    format_stats_for_product(product)
    assert repr(product) == before


def test_a_failing_time_converter_ends_the_export(monkeypatch):
    def broken(value):
        raise RuntimeError("clock down")

    monkeypatch.setattr(brimel, "keepa_minutes_to_unix_seconds", broken)
    with pytest.raises(RuntimeError, match="clock down"):
        main({"lastOffersUpdate": MINUTE})
    monkeypatch.setattr(brimel, "keepa_minutes_to_unix_seconds", lambda value: "soon")
    with pytest.raises(TypeError):
        main({"lightningDealInfo": [MINUTE, MINUTE + 1]})
