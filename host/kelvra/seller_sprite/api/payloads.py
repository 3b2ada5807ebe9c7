"""What Seller Sprite task parameters name."""

import re
from collections.abc import Iterable

_SEPARATORS = re.compile(r"[\s,，;；、]+")


def split_association_traffic_asins(value: object) -> list[str]:
    """The ASINs that an "asins" or "asin" parameter names, upper-cased, once each, in order."""
    if value is None:
        return []
    if isinstance(value, str):
        pieces: Iterable[object] = _SEPARATORS.split(value)
    elif isinstance(value, (list, tuple)):
        pieces = (piece for item in value for piece in split_association_traffic_asins(item))
    else:
        pieces = [value]
    asins: list[str] = []
    for piece in pieces:
        asin = str(piece).strip().upper()
        if asin and asin not in asins:
            asins.append(asin)
    return asins
