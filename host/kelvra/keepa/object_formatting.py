"""The marketplace data of the Keepa domains: currencies, site codes and the image host."""

# Keepa domain number to (currency code, number of minor-unit digits). Domain 7 is not in use.
DOMAIN_CURRENCY_INFO = {
    1: ("USD", 2),
    2: ("GBP", 2),
    3: ("EUR", 2),
    4: ("EUR", 2),
    5: ("JPY", 0),
    6: ("CAD", 2),
    8: ("EUR", 2),
    9: ("EUR", 2),
    10: ("INR", 2),
    11: ("MXN", 2),
    12: ("BRL", 2),
}

# Upper-case site code to Keepa domain number; UK is another name for GB.
SITE_DOMAIN = {
    "US": 1,
    "GB": 2,
    "UK": 2,
    "DE": 3,
    "FR": 4,
    "JP": 5,
    "CA": 6,
    "IT": 8,
    "ES": 9,
    "IN": 10,
    "MX": 11,
    "BR": 12,
}

IMAGE_BASE_URL = "https://m.media-amazon.com/images/I"
