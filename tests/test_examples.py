"""Each example of examples/, run as a user runs it: alone, in a fresh interpreter."""

import os
import subprocess
import sys
from pathlib import Path

import pytest

EXAMPLES = Path(__file__).resolve().parents[1] / "examples"
DEMO = "ask.py"  # `make demo`, which tests/query/test_demo.py runs
# What each example must print: the part of its output that shows it did its work.
SHOWN = {
    "collection_storage.py": "runs stored: 1",
    "feedback_insight.py": "account/login_fails: 2 now, 0 before",
    "keepa_formatting.py": "#2 B0KETTLE2",
    "mcp_identity.py": "rotated: the old key no longer verifies",
    "plan_account.py": '{"field": "dept_name", "operator": "=", "value": "九部"}',
    "plan_question.py": "datasets ['store_sales']",
    "remote_mcp.py": "status: {'job_id': 'job-1', 'state': '完成'}",
    "rufus_report.py": "| 关键词 | 缺少材质 | 竞品标题 | 加入 Solid Wood |",
    "seller_sprite_queue.py": "job-1: succeeded, 2 rows",
    "seller_sprite_scheduler.py": "ran on A then B; failovers: 1",
    "skills_marketplace.py": "used alice@选品助手",
}


def test_every_example_is_run():
    scripts = {
        path.name for path in EXAMPLES.glob("*.py") if '__name__ == "__main__"' in path.read_text()
    }
    assert scripts == {*SHOWN, DEMO}


@pytest.mark.parametrize("name", sorted(SHOWN))
def test_an_example_runs_alone_and_shows_its_result(name, tmp_path):
    """It leaves nothing behind, in its working directory or in the user's home."""
    home = tmp_path / "home"
    home.mkdir()
    done = subprocess.run(
        [sys.executable, str(EXAMPLES / name)],
        cwd=tmp_path,
        env=dict(os.environ, HOME=str(home)),
        capture_output=True,
        text=True,
        timeout=120,
    )
    assert done.returncode == 0, done.stderr
    assert SHOWN[name] in done.stdout
    assert done.stderr == ""
    assert [path.name for path in tmp_path.rglob("*")] == ["home"]
