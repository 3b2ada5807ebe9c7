"""A Keepa product and a best-sellers list, formatted into the rows of an export.

Keepa answers with compact arrays: prices in cents, times in Keepa minutes, histories as flat
pairs. The formatters turn one product into a main row and detail sheets, its statistics into
price-type rows, and a best-sellers list into a summary row and its ranked ASINs.

    .venv/bin/python examples/keepa_formatting.py
"""

from kelvra.keepa.brimel import format_stats_for_product
from kelvra.keepa.orwick import format_best_zevuvud_export
from kelvra.keepa.zintaro import format_product_export

MINUTE = 411180  # Keepa's minute of 2011-10-13 13:00 UTC

PRODUCT = {
    "asin": "B0KETTLE1",
    "domainId": 1,
    "title": "Stainless steel kettle",
    "lastUpdate": MINUTE,
    "packageWeight": 1234,
    "csv": [[MINUTE, 1999, MINUTE + 60, 2199], None, None, [MINUTE, 5000]],
    "stats": {"current": [1999, -1, -1, 5000], "avg30": [2050, -1, -1, 4800]},
    "images": [{"l": "kettle.jpg", "w": 500, "h": 400}],
    "categoryTree": [{"catId": 1055398, "name": "Home"}, {"catId": 289913, "name": "Kettles"}],
}


def main() -> None:
    export = format_product_export([PRODUCT])
    product = export.products[0]
    for key in ("asin", "lastUpdateUtc", "packageWeightKg", "mainImageUrl", "categoryPathName"):
        print(f"{key}: {product[key]}")
    for row in export.csv_history:
        amount = (
            f"{row['priceAmount']} {row['currencyCode']}" if "priceAmount" in row else row["value"]
        )
        print(f"  {row['csvName']} at {row['utc']}: {amount}")

    stats = format_stats_for_product(PRODUCT, site="US")
    for row in stats.price_type_rows:
        if row["formattedValue"] is not None:
            print(f"  {row['statField']} {row['priceTypeName']}: {row['formattedValue']}")

    best = format_best_zevuvud_export(
        {"domainId": 1, "categoryId": 289913, "asinList": ["B0KETTLE1", "B0KETTLE2"]}, site="US"
    )
    print("best sellers of", best.list_rows[0]["categoryUrl"])
    for row in best.asin_rows:
        print(f"  #{row['bestSellerRank']} {row['asin']}")


if __name__ == "__main__":
    main()
