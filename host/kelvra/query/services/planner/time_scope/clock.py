"""The one clock of the time layer, and the business day it gives."""

from datetime import UTC, date, datetime
from zoneinfo import ZoneInfo

TIMEZONE = "Asia/Shanghai"


def _now() -> datetime:
    """The one clock of the time layer: this instant, in UTC."""
    return datetime.now(UTC)


def _today() -> date:
    """The business day: the date in Shanghai now, whatever the machine's own zone."""
    return _now().astimezone(ZoneInfo(TIMEZONE)).date()
