"""Runs the demo at a fixed instant: `python fixed_clock_demo.py 2026-06-15T16:01:00+00:00`.

Only the time layer's clock is fixed; the machine's zone is whatever TZ says. Prints a JSON object
with the windows the planner gives to relative words, the last day of the example account's rows,
and the demo's own output.
"""

import contextlib
import io
import json
import runpy
import sqlite3
import sys
import tempfile
from datetime import datetime
from pathlib import Path

from kelvra.query.services.planner import time_scope

EXAMPLES = Path(__file__).resolve().parents[2] / "examples"
WORDS = ["今天", "昨天", "本周", "上周", "本月", "上个月", "今年", "去年", "最近7天"]


def main() -> None:
    instant = datetime.fromisoformat(sys.argv[1])
    time_scope.clock._now = lambda: instant
    windows = {}
    for word in WORDS:
        scope = time_scope.parse(f"{word}的销售额")
        windows[word] = [scope["start"], scope["end"], scope["reference_date"]]
    sys.path.insert(0, str(EXAMPLES))
    demo = runpy.run_path(str(EXAMPLES / "ask.py"))  # defines main() without running it
    with tempfile.TemporaryDirectory() as folder:
        path = demo["sample_account"].create(Path(folder) / "account.db")
        with contextlib.closing(sqlite3.connect(path)) as connection:
            (last_day,) = connection.execute("SELECT MAX(biz_date) FROM fba_inventory").fetchone()
    output = io.StringIO()
    with contextlib.redirect_stdout(output):
        demo["main"]()
    print(json.dumps({"windows": windows, "last_day": last_day, "demo": output.getvalue()}))


if __name__ == "__main__":
    main()
