"""The Keepa clock: Keepa times count minutes from an epoch of its own."""

from datetime import UTC, datetime, timedelta

# Keepa minute 0 is this many minutes after the Unix epoch: 411180 is Unix second 1318510800.
KEEPA_TIME_OFFSET_MINUTES = 21564000

_UNIX_EPOCH = datetime(1970, 1, 1, tzinfo=UTC)


def _minutes(value):
    """Keepa sends most times as integers, and some as floats or numeric text."""
    if type(value) is int or type(value) is float:
        return value
    if isinstance(value, str):
        try:
            return int(value)
        except ValueError:
            return float(value)
    return value


def keepa_minutes_to_unix_seconds(value) -> int:
    """The instant of a Keepa time, in whole seconds since the Unix epoch."""
    return int((_minutes(value) + KEEPA_TIME_OFFSET_MINUTES) * 60)


def keepa_minutes_to_unix_milliseconds(value) -> int | float:
    """The instant of a Keepa time, in milliseconds since the Unix epoch."""
    return (_minutes(value) + KEEPA_TIME_OFFSET_MINUTES) * 60000


def keepa_minutes_to_utc_iso(value) -> str:
    """The instant of a Keepa time as ISO 8601 text in UTC, such as 2011-10-13T13:00:00+00:00."""
    return (
        _UNIX_EPOCH + timedelta(minutes=_minutes(value) + KEEPA_TIME_OFFSET_MINUTES)
    ).isoformat()
