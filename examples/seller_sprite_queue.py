"""A Seller Sprite collection task through the shared queue store, ending in a styled workbook.

A caller enqueues a scenario request; a worker claims it for an account, reports progress, writes
the rows it collected (made up here) as an xlsx workbook and finishes its own attempt. A second
attempt that lost its claim can no longer finish the task.

    .venv/bin/python examples/seller_sprite_queue.py
"""

import tempfile
from pathlib import Path

import openpyxl
from kelvra.seller_sprite.export.xlsx import export_rows_to_xlsx
from kelvra.seller_sprite.services.halvard import ZevuvuDpriteHalvard

from kelvra import config
from kelvra.seller_sprite.domain.models import ZevuvuDpriteScenarioRequest

ROWS = [
    {"keyword": "台灯", "searches": 48210, "products": 3120},
    {"keyword": "led desk lamp", "searches": 36904, "products": 5400},
]


def main(home: Path) -> None:
    store = ZevuvuDpriteHalvard(home / "queue.sqlite3")
    request = ZevuvuDpriteScenarioRequest(
        job_id="job-1",
        scenario="keyword-research",
        site="US",
        period="30d",
        mode="browser",
        output_dir=str(home / "out"),
        export_format="xlsx",
        params={"keyword": "台灯"},
    )
    queued = store.enqueue(request=request, queue_scope="demo", root_dir=home)
    print(f"{queued['job_id']}: {queued['state']}, position {queued['position']}")

    claim = store.claim_next_generic_for_account(
        queue_scope="demo", account_key="acct-a", assigned_account="Account A", worker_key="w1"
    )
    attempt = {
        "job_id": claim["job_id"],
        "account_key": claim["assigned_account_key"],
        "assignment_generation": claim["assignment_generation"],
    }
    print(f"claimed by {claim['worker_key']} as attempt {claim['assignment_generation']}")
    store.update_task_progress(
        **attempt, execution_owner=claim["execution_owner"], stage="exporting"
    )

    result = export_rows_to_xlsx(
        rows=ROWS, output_path=home / "out" / "keywords.xlsx", scenario=request.scenario
    )
    sheet = openpyxl.load_workbook(result.path).worksheets[0]
    print(f"wrote {result.filename}: {[cell.value for cell in sheet[1]]}, {sheet.max_row - 1} rows")

    stale = {**attempt, "assignment_generation": attempt["assignment_generation"] + 1}
    payload = {"path": result.path, "filename": result.filename}
    common = {"result_path": result.path, "row_count": len(ROWS), "export_payload": payload}
    assert not store.finish_task_if_current(**stale, **common)
    assert store.finish_task_if_current(**attempt, **common)
    status = store.get_status("job-1")
    print(f"{status['job_id']}: {status['state']}, {status['row_count']} rows")


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as folder:
        config.CONFIG_DIR = Path(folder) / "config"
        main(Path(folder))
