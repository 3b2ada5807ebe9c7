import os
import random
import time
from datetime import UTC, datetime
from zoneinfo import ZoneInfo

import pytest
from kelvra.seller_sprite.export.xlsx import build_export_worksheets

from kelvra.seller_sprite.export import xlsx
from kelvra.seller_sprite.export.columns import ExportColumn

YEAR_1000 = -30_610_224_000_000  # milliseconds
YEAR_10000 = 253_402_300_800_000
EDGES = [0, -1, 1, YEAR_1000, YEAR_10000, -62_135_596_800_000, 1_700_000_000_000]


def random_milliseconds(rng: random.Random):
    kind = rng.randrange(8)
    if kind == 0:
        return rng.choice(EDGES) + rng.choice([-1, 0, 1]) * rng.choice([1, 999, 1000, 86_400_000])
    if kind == 1:  # about half a microsecond from midnight, where rounding decides the day
        midnight = rng.randrange(-3000, 3000) * 86_400_000
        return midnight + rng.choice([-0.0005, -0.00049, -0.00051, 0.0005, -0.0015, -0.0025])
    if kind == 2:
        return rng.uniform(-1, 1) * 10 ** rng.randrange(25)
    if kind == 3:
        return rng.choice([float("nan"), float("inf"), -float("inf"), -0.0, 2.0**63, 10**400])
    if kind == 4:
        return str(rng.randrange(-(10**12), 10**13))
    if kind == 5:
        return rng.randrange(-(2**70), 2**70) >> rng.randrange(70)
    return rng.randrange(YEAR_1000 - 10**12, YEAR_10000 + 10**12)


def outcome(call):
    try:
        return call()
    except Exception as error:  # the error is the outcome
        return type(error), str(error)


def python_text(value, zone, pattern):
    return datetime.fromtimestamp(float(value) / 1000, zone).strftime(pattern)


def date_millis(value):
    return python_text(value, UTC, "%Y-%m-%d")


def keyword_reverse_updated_time(value):
    china = python_text(value, ZoneInfo("Asia/Shanghai"), "%m.%d %H:%M")
    local = python_text(value, ZoneInfo(xlsx.SITE_TIMEZONES["US"][0]), "%m.%d %H:%M")
    return f"中{china}\n{xlsx.SITE_TIME_LABELS['US']}{local}"


def real_time_bidding_query_time(value):
    return python_text(value, ZoneInfo("Asia/Shanghai"), "%Y/%m/%d %H:%M:%S")


def shown_all(values):
    rows = [{"v": value} for value in values]
    [sheet] = build_export_worksheets(rows=rows, scenario="x", site="US")
    return [row[0] for row in sheet.rows]


@pytest.fixture(params=["UTC", "Asia/Shanghai", "America/Los_Angeles", "Pacific/Kiritimati"])
def process_zone(request):
    before = os.environ.get("TZ")
    os.environ["TZ"] = request.param
    time.tzset()
    yield request.param
    if before is None:
        del os.environ["TZ"]
    else:
        os.environ["TZ"] = before
    time.tzset()


TRANSFORMS = [
    ("dateMillis", date_millis, 20_000),
    ("keywordReverseUpdatedTime", keyword_reverse_updated_time, 3_000),
    ("realTimeBiddingQueryTime", real_time_bidding_query_time, 3_000),
]


@pytest.mark.parametrize(("transform", "expected_text", "count"), TRANSFORMS)
def test_date_texts_are_pythons_for_random_times_in_any_process_zone(
    columns, process_zone, transform, expected_text, count
):
    columns(ExportColumn("列", "v", transform=transform))
    rng = random.Random(f"{transform} {process_zone}")
    values = [random_milliseconds(rng) for _ in range(count)]
    if transform == "realTimeBiddingQueryTime":  # it reads texts of 12 or 13 digits as times
        full_width = str.maketrans("0123456789", "０１２３４５６７８９")
        values = [str(rng.randrange(10**11, 10**13)) for _ in values]
        values = [value.translate(full_width) if rng.random() < 0.1 else value for value in values]
    outcomes = [(value, outcome(lambda value=value: expected_text(value))) for value in values]
    shown = [(value, text) for value, text in outcomes if isinstance(text, str)]
    assert shown_all([value for value, _ in shown]) == [text for _, text in shown]
    refused = [(value, error) for value, error in outcomes if not isinstance(error, str)]
    assert len(refused) > count / 50 or transform == "realTimeBiddingQueryTime"
    for value, (kind, message) in refused[:300]:
        refusal = outcome(lambda value=value: shown_all([value]))
        if kind in (OverflowError, OSError):  # past the floats or the dates there are
            assert refusal[0] is ValueError, value
        else:
            assert refusal == (kind, message), value
