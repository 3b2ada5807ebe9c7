"""The version of the installed package."""

from importlib import metadata


def get_version() -> str:
    """Returns the version text of the kelvra package, or "0.0.0" when it is not installed."""
    try:
        return metadata.version("kelvra")
    except metadata.PackageNotFoundError:
        return "0.0.0"
