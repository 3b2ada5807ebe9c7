"""Calls of the Keepa API. No Keepa service is connected here; only reading its answers works."""

from collections.abc import Iterator
from typing import Any

# The members of a response that hold its rows, in the order in which they are looked for.
_LIST_MEMBERS = ("products", "asinList", "sellerIdList", "categories", "deals")
_MAP_MEMBERS = ("sellers", "categories")


def extract_rows(response: dict[str, Any]) -> Iterator[Any]:
    """The rows of a raw Keepa response: objects, or scalar values such as ASINs."""
    for name in _LIST_MEMBERS:
        if isinstance(response.get(name), list):
            yield from response[name]
            return
    best_sellers = response.get("bestZevuvudList")
    if isinstance(best_sellers, dict):
        yield from best_sellers.get("asinList") or []
        return
    for name in _MAP_MEMBERS:
        if isinstance(response.get(name), dict):
            yield from response[name].values()
            return
