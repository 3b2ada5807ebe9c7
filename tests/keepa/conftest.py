import pytest

MINUTE = 411180  # Keepa minute of 2011-10-13 13:00 UTC


@pytest.fixture
def kettle():
    """A product as Keepa returns it, with a little of everything."""
    return {
        "asin": "B0KETTLE1",
        "domainId": 1,
        "title": "Stainless steel kettle",
        "lastUpdate": MINUTE,
        "packageWeight": 1234,
        "itemHeight": 152,
        "releaseDate": 20230115,
        "eanList": ["0001", "0002"],
        "csv": [
            [MINUTE, 1999, MINUTE + 60, -1],
            None,
            [],
            [MINUTE, 5000],
            *[None] * 12,
            [MINUTE, 45],
            None,
            [MINUTE, 2100, 0],
        ],
        "stats": {"current": [1999, -1], "buyBoxPrice": 1999, "buyBoxShipping": 499},
        "images": [{"l": "a.jpg", "m": "b.jpg", "w": 500, "h": 400}],
        "offers": [
            {
                "offerId": 3,
                "sellerId": "S1",
                "condition": 1,
                "price": 2599,
                "shipping": 0,
                "lastSeen": MINUTE,
                "offerCSV": [MINUTE, 2599, 0],
                "offerDuplicates": [{"price": 2499}],
            }
        ],
        "liveOffersOrder": [0],
        "deals": [{"dealType": "LIMITED_TIME_DEAL", "badge": "Limited time deal"}],
        "categoryTree": [{"catId": 1055398, "name": "Home"}],
        "salesRanks": {"1055398": [MINUTE, 4321]},
        "variations": [
            {"asin": "B0KETTLE2", "attributes": [{"dimension": "Color", "value": "Red"}]}
        ],
        "videos": [{"title": "Unboxing", "image": "v.jpg"}],
        "features": ["1.7 litres"],
        "monthlySoldHistory": [MINUTE, 100],
        "couponHistory": [MINUTE, 500, -5],
        "specs": {"power": "2200W"},
    }
