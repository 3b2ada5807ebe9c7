import pytest
from kelvra.keepa.orwick import (
    DOMAIN_INFO,
    SITE_DOMAIN,
    FormattedBestZevuvudExport,
    format_best_zevuvud_export,
    format_best_zevuvud_object,
)

# Keepa minute 411180 is 2011-10-13 13:00 UTC.
MINUTE = 411180
SECONDS = 1318510800


def test_a_best_sellers_list_gives_its_summary_row_and_ranked_asins():
    best = {
        "domainId": "3",
        "categoryId": 562066,
        "asinList": ["B0A", None, "B0A"],
        "lastUpdate": MINUTE,
        "extra": [1],
    }
    export = format_best_zevuvud_export(best, site="US")

    (summary,) = export.list_rows
    assert summary == {
        "domainId": 3,
        "categoryId": "562066",
        "asinList": ["B0A", None, "B0A"],
        "lastUpdate": MINUTE,
        "extra": [1],
        "rowSource": "bestZevuvudList",
        "domain": "DE",
        "amazonHost": "www.amazon.de",
        "categoryUrl": "https://www.amazon.de/b?node=562066",
        "asinCount": 3,
        "asinListJoined": "B0A, None, B0A",
        "lastUpdateUnixSeconds": SECONDS,
        "lastUpdateUnixMilliseconds": SECONDS * 1000,
        "lastUpdateUtc": "2011-10-13T13:00:00+00:00",
        "bestZevuvudListRaw": best,
    }
    assert list(summary) == list(summary.keys())  # the copied keys keep their places
    assert summary["bestZevuvudListRaw"] is best
    assert best["domainId"] == "3"  # the input is not changed

    assert [row["bestSellerRank"] for row in export.asin_rows] == [1, 2, 3]
    assert [row["asin"] for row in export.asin_rows] == ["B0A", "None", "B0A"]
    assert export.asin_rows[0] == {
        "domainId": 3,
        "domain": "DE",
        "amazonHost": "www.amazon.de",
        "categoryId": "562066",
        "categoryUrl": "https://www.amazon.de/b?node=562066",
        "lastUpdate": MINUTE,
        "lastUpdateUtc": "2011-10-13T13:00:00+00:00",
        "asinCount": 3,
        "bestSellerRank": 1,
        "asin": "B0A",
        "rowSource": "bestZevuvudList",
    }
    assert export.to_dict() == {
        "best_zevuvud_list": export.list_rows,
        "best_seller_asins": export.asin_rows,
    }
    assert export.extra_sheets() == {"best_zevuvud_list": export.list_rows}


def test_an_empty_list_has_one_summary_row_and_no_asins():
    export = format_best_zevuvud_export({})
    assert export.list_rows == [
        {
            "rowSource": "bestZevuvudList",
            "domainId": 1,
            "domain": "US",
            "amazonHost": "www.amazon.com",
            "bestZevuvudListRaw": {},
        }
    ]
    assert list(export.list_rows[0]) == [
        "rowSource",
        "domainId",
        "domain",
        "amazonHost",
        "bestZevuvudListRaw",
    ]
    assert export.asin_rows == []
    assert export.extra_sheets() == {"best_zevuvud_list": export.list_rows}
    assert FormattedBestZevuvudExport(list_rows=[], asin_rows=[]).extra_sheets() == {}


@pytest.mark.parametrize(
    ("best", "arguments", "domain_id", "domain", "host"),
    [
        ({"domainId": 2}, {"domain_id": 3}, 2, "GB", "www.amazon.co.uk"),
        ({"domainId": 0}, {"domain_id": 3}, 3, "DE", "www.amazon.de"),
        ({"domainId": "x"}, {"domain_id": "3.9"}, 3, "DE", "www.amazon.de"),
        ({}, {"site": "uk"}, 2, "GB", "www.amazon.co.uk"),
        ({}, {"site": "xx"}, 1, "US", "www.amazon.com"),
        ({}, {"site": " de"}, 1, "US", "www.amazon.com"),
        ({"domainId": 7}, {"site": "jp"}, 7, "JP", "www.amazon.com"),
        ({"domainId": -4}, {}, -4, "US", "www.amazon.com"),
        ({"domainId": 5}, {}, 5, "JP", "www.amazon.co.jp"),
        ({"domainId": 11}, {}, 11, "MX", "www.amazon.com.mx"),
    ],
)
def test_the_marketplace_comes_from_the_list_then_the_argument_then_the_site(
    best, arguments, domain_id, domain, host
):
    row = format_best_zevuvud_object(best, **arguments)
    assert (row["domainId"], row["domain"], row["amazonHost"]) == (domain_id, domain, host)


def test_the_lists_own_category_wins_unless_it_is_unset():
    assert format_best_zevuvud_object({"categoryId": "17"}, category_id=5)["categoryId"] == "17"
    row = format_best_zevuvud_object({"categoryId": 0})
    assert row["categoryId"] == 0 and "categoryUrl" not in row
    row = format_best_zevuvud_object({"categoryId": 0}, category_id=5)
    assert (row["categoryId"], row["categoryUrl"]) == ("5", "https://www.amazon.com/b?node=5")


@pytest.mark.parametrize("asin_list", ["B0A", {"a": 1}, None])
def test_an_asin_list_that_is_no_array_gives_no_count_and_no_rows(asin_list):
    export = format_best_zevuvud_export({"asinList": asin_list})
    assert "asinCount" not in export.list_rows[0]
    assert "asinListJoined" not in export.list_rows[0]
    assert export.asin_rows == []


@pytest.mark.parametrize("last_update", [0, -1, "abc", None, True])
def test_an_invalid_update_time_gives_no_time_columns(last_update):
    export = format_best_zevuvud_export({"lastUpdate": last_update, "asinList": ["A"]})
    assert "lastUpdateUtc" not in export.list_rows[0]
    assert export.asin_rows[0]["lastUpdateUtc"] is None


def test_numeric_text_times_are_converted():
    row = format_best_zevuvud_object({"lastUpdate": " 411180 "})
    assert row["lastUpdateUnixSeconds"] == SECONDS


def test_tables_and_arguments():
    assert len(DOMAIN_INFO) == 11 and 7 not in DOMAIN_INFO
    assert DOMAIN_INFO[2] == ("GB", "www.amazon.co.uk")
    assert list(SITE_DOMAIN) == [
        *("US", "GB", "UK", "DE", "FR", "JP", "CA", "IT", "ES", "IN", "MX", "BR"),
    ]
    assert format_best_zevuvud_export(["not", "a", "list"]) is None
    with pytest.raises(TypeError, match="best_zevuvud"):
        format_best_zevuvud_object([])
    with pytest.raises(TypeError, match="site"):
        format_best_zevuvud_export({}, site=None)
    with pytest.raises(TypeError):
        format_best_zevuvud_export({}, "US")


def test_nested_asins_are_written_in_their_display_form():
    deep = []
    for _ in range(100_000):
        deep = [deep]
    with pytest.raises(RecursionError):
        format_best_zevuvud_export({"asinList": [deep]})
    assert format_best_zevuvud_object({"asinList": [[1, "a"]]})["asinListJoined"] == "[1, 'a']"


def ranked(asin_list):
    export = format_best_zevuvud_export({"asinList": asin_list})
    return [(row["bestSellerRank"], row["asin"]) for row in export.asin_rows]


def test_every_export_ranks_from_one_however_long_its_list_and_whatever_came_before():
    long = [f"B{number:09d}" for number in range(100_005)]
    # Long and short lists in turn, texts and other values, each time the numbers 1 to n.
    for asin_list in (long[:300], long, long[:3], [7, *long], long[:300], long):
        assert ranked(asin_list) == [
            (rank, str(asin)) for rank, asin in enumerate(asin_list, start=1)
        ]


class Shrinking:
    """An ASIN whose text form drops the last element of the list it stands in."""

    def __init__(self, asins):
        self.asins = asins

    def __str__(self):
        self.asins.pop()
        return "shrunk"


def test_a_list_that_shrinks_while_its_asins_are_written_gives_rows_for_what_is_left():
    asins = ["A", None, "B", "C", "D"]
    asins[1] = Shrinking(asins)
    export = format_best_zevuvud_export({"asinList": asins})
    # The summary row reads the list first and the ASIN rows then, each dropping one element.
    assert export.list_rows[0]["asinListJoined"] == "A, shrunk, B, C"
    assert [(row["bestSellerRank"], row["asin"], row["asinCount"]) for row in export.asin_rows] == [
        (1, "A", 5),
        (2, "shrunk", 5),
        (3, "B", 5),
    ]
