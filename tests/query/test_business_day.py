"""The planner and the example account count days in Shanghai, whatever the machine's zone.

Each case fixes the time layer's one clock at an instant where a day or a zone slip shows: either
side of 16:00 UTC, when Shanghai's date moves on, and Shanghai's midnight at a month's and at a
year's end. The demo then runs under three process zones.
"""

import json
import os
import subprocess
import sys
from datetime import UTC, date, datetime, timedelta
from pathlib import Path

import pytest

DRIVER = Path(__file__).resolve().parents[1] / "support" / "fixed_clock_demo.py"

INSTANTS = {  # case: (the fixed instant, Shanghai's date then)
    "15:59 UTC": (datetime(2026, 6, 15, 15, 59, tzinfo=UTC), date(2026, 6, 15)),
    "16:01 UTC": (datetime(2026, 6, 15, 16, 1, tzinfo=UTC), date(2026, 6, 16)),
    "a second before midnight at February's end": (
        datetime(2028, 2, 29, 15, 59, 59, tzinfo=UTC),
        date(2028, 2, 29),
    ),
    "midnight at February's end": (datetime(2028, 2, 29, 16, 0, tzinfo=UTC), date(2028, 3, 1)),
    "midnight at the year's end": (datetime(2026, 12, 31, 16, 0, tzinfo=UTC), date(2027, 1, 1)),
}
ZONES = ["UTC", "America/Los_Angeles", "Asia/Shanghai"]
DEMO_QUESTIONS = 5


def expected_windows(today: date) -> dict[str, list[str]]:
    month = today.replace(day=1)
    last_month_end = month - timedelta(days=1)
    monday = today - timedelta(days=today.weekday())
    windows = {
        "今天": (today, today),
        "昨天": (today - timedelta(days=1), today - timedelta(days=1)),
        "本周": (monday, today),
        "上周": (monday - timedelta(days=7), monday - timedelta(days=1)),
        "本月": (month, today),
        "上个月": (last_month_end.replace(day=1), last_month_end),
        "今年": (date(today.year, 1, 1), today),
        "去年": (date(today.year - 1, 1, 1), date(today.year - 1, 12, 31)),
        "最近7天": (today - timedelta(days=6), today),
    }
    return {w: [s.isoformat(), e.isoformat(), today.isoformat()] for w, (s, e) in windows.items()}


@pytest.mark.parametrize("zone", ZONES)
@pytest.mark.parametrize("case", list(INSTANTS))
def test_relative_windows_and_the_demo_follow_shanghais_day(case, zone):
    instant, today = INSTANTS[case]
    done = subprocess.run(
        [sys.executable, str(DRIVER), instant.isoformat()],
        env=dict(os.environ, TZ=zone),
        capture_output=True,
        text=True,
        timeout=120,
    )
    assert done.returncode == 0, done.stderr
    seen = json.loads(done.stdout)
    assert seen["windows"] == expected_windows(today)
    assert seen["last_day"] == (today - timedelta(days=1)).isoformat()
    answers = seen["demo"].split("问：")[1:]
    assert len(answers) == DEMO_QUESTIONS
    stock = answers[-1]
    yesterday = (today - timedelta(days=1)).isoformat()
    assert f"昨天：{yesterday} ~ {yesterday}" in stock
    assert "（无数据）" not in seen["demo"]
    assert "ASIN        可售库存  在途库存" in stock
