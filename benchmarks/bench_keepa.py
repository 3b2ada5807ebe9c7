"""The Keepa exports against copying their finished rows, which is the least any export must do."""

import random
from collections.abc import Callable

from kelvra.keepa.brimel import format_stats_for_product
from kelvra.keepa.orwick import format_best_zevuvud_export
from kelvra.keepa.zintaro import format_product_export
from measure import Report, best_seconds

from kelvra.keepa import zintaro
from kelvra.keepa.time import (
    keepa_minutes_to_unix_milliseconds,
    keepa_minutes_to_unix_seconds,
    keepa_minutes_to_utc_iso,
)

START = 6_500_000  # Keepa minutes in 2024
REPEATS = 5  # runs in each of the rounds; the best of them all counts, since the targets leave
ROUNDS = 4  # little room for a disturbed one


def product(number: int, rng: random.Random) -> dict:
    """A product with about 4,000 history points, most of them at times that other series share."""
    times = sorted(rng.sample(range(START, START + 400_000), 900))
    csv: list = [None] * 36
    for index in (0, 1, 2, 3, 10, 11, 16, 17, 34, 35):
        points = rng.sample(times, 350)
        points.sort()
        csv[index] = [
            value for time in points for value in (time, rng.choice([-1, 1999, 2499, 45]))
        ]
    csv[18] = [value for time in times[:300] for value in (time, 2199, rng.choice([0, 499]))]
    return {
        "asin": f"B0{number:08d}",
        "domainId": 1,
        "title": "Stainless steel kettle",
        "lastUpdate": times[-1],
        "csv": csv,
        "stats": {"current": [1999, 2099, -1, 5000] + [-1] * 32, "buyBoxPrice": 1999},
        "monthlySoldHistory": [value for time in times[:100] for value in (time, 50)],
        "salesRanks": {"1055398": [value for time in times[:200] for value in (time, 1234)]},
    }


def statistics(number: int, rng: random.Random) -> dict:
    """A product's statistics object as Keepa returns it with `stats` asked for."""

    def prices() -> list:
        return [rng.choice([-1, 1999, 2499, 45, 120_000]) for _ in range(36)]

    def extremes() -> list:
        return [
            [rng.randrange(START, START + 400_000), rng.choice([1999, 2499, 5000])]
            if index % 5
            else None
            for index in range(36)
        ]

    stats = {name: prices() for name in ("current", "avg", "avg30", "avg90", "avg180", "avg365")}
    stats.update({name: extremes() for name in ("min", "max", "minInInterval", "maxInInterval")})
    stats.update(
        {
            "atIntervalStart": prices(),
            "outOfStockPercentageInInterval": [rng.randrange(-1, 100) for _ in range(36)],
            "outOfStockPercentage30": [rng.randrange(-1, 100) for _ in range(36)],
            "outOfStockPercentage90": [rng.randrange(-1, 100) for _ in range(36)],
            "isLowest": [rng.random() < 0.2 for _ in range(36)],
            "isLowest90": [rng.random() < 0.2 for _ in range(36)],
            "lastOffersUpdate": START + number,
            "lastBuyBoxUpdate": START + number + 60,
            "buyBoxPrice": 1999,
            "buyBoxShipping": 499,
            "buyBoxSellerId": "A1PA6795UKMFR9",
            "buyBoxIsPrimeEligible": True,
            "buyBoxShippingTime": [24, 48],
            "buyBoxStats": {
                f"A{seller:013d}": {
                    "percentageWon": 100 / (seller + 1),
                    "avgPrice": 1999 + seller,
                    "avgNewOfferCount": 3,
                    "isFBA": seller % 2 == 0,
                    "lastSeen": START + seller,
                }
                for seller in range(8)
            },
            "offerCountFBA": 5,
            "offerCountFBM": 2,
            "totalOfferCount": 7,
            "sellerIdsLowestFBA": ["A1PA6795UKMFR9", "A2L77EE7U53NWQ"],
            "stockPerCondition3rdFBA": [rng.randrange(0, 50) for _ in range(5)],
            "stockPerConditionFBM": [rng.randrange(0, 50) for _ in range(5)],
            "salesRankDrops30": 12,
            "salesRankDrops90": 40,
        }
    )
    return {"asin": f"B0{number:08d}", "domainId": 1, "stats": stats}


def stats_times(products: list) -> list:
    times = set()
    for item in products:
        stats = item["stats"]
        for name in ("min", "max", "minInInterval", "maxInInterval"):
            times.update(pair[0] for pair in stats[name] if pair)
        times.update(seller["lastSeen"] for seller in stats["buyBoxStats"].values())
        times.update([stats["lastOffersUpdate"], stats["lastBuyBoxUpdate"]])
    return sorted(times)


def converters(times: list) -> Callable[[], None]:
    def convert() -> None:
        for time in times:
            keepa_minutes_to_unix_seconds(time)
            keepa_minutes_to_unix_milliseconds(time)
            keepa_minutes_to_utc_iso(time)

    return convert


def copies(rows: list) -> Callable[[], list]:
    return lambda: [row.copy() for row in rows]


def against_copies(export: Callable[[], object], convert: Callable[[], None], rows: list) -> tuple:
    """The export's time and its yardstick's: the converters on its times plus four copies of
    its rows, all measured by turns."""
    measured, converting, copying = best_seconds([export, convert, copies(rows)], REPEATS, ROUNDS)
    return measured, converting + 4 * copying


# The host's converters, which the product export calls once for each distinct time. They are
# interpreted Python, and cost the same whoever calls them.
CONVERTERS = (
    "keepa_minutes_to_unix_seconds",
    "keepa_minutes_to_unix_milliseconds",
    "keepa_minutes_to_utc_iso",
)


def with_builtin_converters(export: Callable[[], object]) -> Callable[[], object]:
    """The export with the host's converters replaced by builtins that make an object of the same
    kind each (an int, an int, a text): what remains is the export's own work."""

    def run() -> object:
        saved = [getattr(zintaro, name) for name in CONVERTERS]
        for name, builtin in zip(CONVERTERS, (int, int, str), strict=True):
            setattr(zintaro, name, builtin)
        try:
            return export()
        finally:
            for name, converter in zip(CONVERTERS, saved, strict=True):
                setattr(zintaro, name, converter)

    return run


def same_rows_in_python(best_sellers: dict, shared: dict) -> Callable[[], list]:
    """The best-sellers' ASIN rows as the interpreter makes them most simply: a copy of the row
    that they share, with the rank and the ASIN written into it."""
    asins = best_sellers["asinList"]

    def build() -> list:
        rows = []
        for rank, asin in enumerate(asins, 1):
            row = shared.copy()
            row["bestSellerRank"] = rank
            row["asin"] = asin
            rows.append(row)
        return rows

    return build


with Report("Keepa exports") as report:
    rng = random.Random(7)
    products = [product(number, rng) for number in range(20)]
    export = format_product_export(products)
    rows = [row for sheet in export.to_dict().values() for row in sheet]
    history = len(export.csv_history) + len(export.product_history) + len(export.sales_ranks)
    report.note(f"{len(products)} products, {history} history rows, {len(rows)} rows in all")
    # The host's converters once stood on both sides of this ratio, and so moved it with the
    # interpreter's speed against the memory's, which differs between machines of one kind. The
    # export's own work is measured against copies of its rows, which are the same kind of work.
    own_work, copying = best_seconds(
        [with_builtin_converters(lambda: format_product_export(products)), copies(rows)],
        REPEATS,
        ROUNDS,
    )
    report.ratio(
        "product export with builtin converters / 2 copies of its rows",
        own_work,
        2 * copying,
        at_most=1,
    )

    best_sellers = {
        "domainId": 1,
        "categoryId": 1055398,
        "lastUpdate": START,
        "asinList": [f"B0{number:08d}" for number in range(100_000)],
    }
    asin_rows = format_best_zevuvud_export(best_sellers).asin_rows
    # Copies of the finished rows read 100,000 rows scattered through memory, which the export
    # never does: it copies one shared row that stays in the cache. The yardstick makes the same
    # rows from the same shared row.
    report.ratio(
        "best-sellers export / the same rows made in Python",
        *best_seconds(
            [
                lambda: format_best_zevuvud_export(best_sellers),
                same_rows_in_python(best_sellers, asin_rows[0]),
            ],
            REPEATS,
            ROUNDS,
        ),
        at_most=0.85,
    )

    stats_products = [statistics(number, rng) for number in range(200)]

    def stats_export() -> list:
        return [format_stats_for_product(item) for item in stats_products]

    stats_rows = [
        table
        for export in stats_export()
        for table in [
            export.main_fields,
            *(row for sheet in export.to_dict().values() for row in sheet),
        ]
    ]
    report.note(f"{len(stats_products)} statistics objects, {len(stats_rows)} rows in all")
    report.ratio(
        "statistics export / (converters + 4 copies)",
        *against_copies(stats_export, converters(stats_times(stats_products)), stats_rows),
        at_most=0.8,
    )
