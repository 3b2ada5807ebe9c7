"""The Keepa exports against copying their finished rows, which is the least any export must do."""

import random

from kelvra.keepa.orwick import format_best_zevuvud_export
from kelvra.keepa.zintaro import format_product_export
from measure import Report, seconds

from kelvra.keepa.time import (
    keepa_minutes_to_unix_milliseconds,
    keepa_minutes_to_unix_seconds,
    keepa_minutes_to_utc_iso,
)

START = 6_500_000  # Keepa minutes in 2024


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


def converter_seconds(times: list) -> float:
    def convert() -> None:
        for time in times:
            keepa_minutes_to_unix_seconds(time)
            keepa_minutes_to_unix_milliseconds(time)
            keepa_minutes_to_utc_iso(time)

    return seconds(convert)


def copy_seconds(rows: list) -> float:
    return seconds(lambda: [row.copy() for row in rows])


def distinct_times(products: list) -> set:
    times = set()
    for item in products:
        for series in item["csv"]:
            if series:
                step = 3 if series is item["csv"][18] else 2
                times.update(series[::step])
        times.update(item["monthlySoldHistory"][::2])
        for series in item["salesRanks"].values():
            times.update(series[::2])
        times.add(item["lastUpdate"])
    return times


with Report("Keepa exports") as report:
    rng = random.Random(7)
    products = [product(number, rng) for number in range(20)]
    export = format_product_export(products)
    rows = [row for sheet in export.to_dict().values() for row in sheet]
    history = len(export.csv_history) + len(export.product_history) + len(export.sales_ranks)
    report.note(f"{len(products)} products, {history} history rows, {len(rows)} rows in all")
    yardstick = converter_seconds(sorted(distinct_times(products))) + 4 * copy_seconds(rows)
    report.ratio(
        "product export / (converters + 4 copies)",
        seconds(lambda: format_product_export(products)),
        yardstick,
        at_most=1,
    )

    best_sellers = {
        "domainId": 1,
        "categoryId": 1055398,
        "lastUpdate": START,
        "asinList": [f"B0{number:08d}" for number in range(100_000)],
    }
    asin_rows = format_best_zevuvud_export(best_sellers).asin_rows
    report.ratio(
        "best-sellers export / copies of its ASIN rows",
        seconds(lambda: format_best_zevuvud_export(best_sellers)),
        copy_seconds(asin_rows),
        at_most=2,
    )
