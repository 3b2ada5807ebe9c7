import math
import random

import pytest

MINUTE = 411180  # Keepa minute of 2011-10-13 13:00 UTC


@pytest.fixture(scope="session")
def minor_unit_amounts():
    """Money values in minor units: whole numbers up to and past 10**13, halves and other
    fractions, negative zero and the special floats; never Keepa's markers -1 and -2."""
    rng = random.Random(31)
    whole = [0, 1, 3, -3, 5, 1999, -1999, 12345, 123456789012345, 2**53 + 1, 10**17 + 3]
    whole += [10**13, -(10**13), 10**13 + 1, -(10**13) - 1]
    whole += [rng.randrange(-(10**13), 10**13) for _ in range(200)]
    floats = [0.0, -0.0, 1999.0, 1e13, -1e13, 1e16, 1e300, 5e-324, math.inf, -math.inf, math.nan]
    floats += [math.nextafter(1e13, math.inf), math.nextafter(-1e13, -math.inf)]
    floats += [0.5, 1.5, 2.5, -2.5, 1234.5, 12345.5, 0.125, 0.1, 1999.999, -0.004]
    floats += [rng.randrange(-(10**14), 10**14) / 8 for _ in range(200)]
    floats += [rng.uniform(-1e6, 1e6) for _ in range(200)]
    texts = ["1999", "-0", "12.345", " 1_000 "]
    return whole + floats + texts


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
