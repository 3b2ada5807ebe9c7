"""The export columns of each scenario, and the currency written before amounts."""

from dataclasses import dataclass


@dataclass(frozen=True)
class ExportColumn:
    """One column: its header, the dotted path of its value, a second path and a transform name."""

    title: str
    source: str | None
    fallback: str | None = None
    transform: str | None = None


_CURRENCY_LABELS = {
    "US": "$",
    "CA": "C$",
    "MX": "MX$",
    "UK": "£",
    "DE": "€",
    "FR": "€",
    "IT": "€",
    "ES": "€",
    "JP": "¥",
    "IN": "₹",
}


def columns_for_scenario(scenario: str, site: str, period: str) -> list[ExportColumn]:
    """The fixed columns of a scenario, in order; empty for a generic export of every row key."""
    return []


def currency_label(site: str) -> str:
    """The currency symbol of a marketplace site; the dollar for a site we do not know."""
    return _CURRENCY_LABELS.get(str(site).upper(), "$")
