"""The Seller Sprite scheduler with an executor and an account source of one's own.

The scheduler takes a task into the queue store, runs one consumer per working account, and runs
the task through the executor under a lease. When Seller Sprite rejects an account's credentials,
the task fails over to a standby account. Seller Sprite itself is remote, so this example connects
a fake executor, which writes made-up rows as a workbook, and a fake account source of two accounts,
the first of which Seller Sprite rejects.

    .venv/bin/python examples/seller_sprite_scheduler.py
"""

import asyncio
import json
import logging
import sys
import tempfile
from pathlib import Path

from kelvra.seller_sprite.export.xlsx import export_rows_to_xlsx
from kelvra.seller_sprite.services.halvard import ZevuvuDpriteHalvard
from kelvra.seller_sprite.services.tiberon import ZevuvuDpriteTiberon

from kelvra import config
from kelvra.seller_sprite.accounts import ZevuvuDpriteAccount, ZevuvuDpriteAccountProvider
from kelvra.seller_sprite.config import ZevuvuDpriteSettings
from kelvra.seller_sprite.domain.exceptions import ZevuvuDpriteApiError
from kelvra.seller_sprite.domain.models import (
    ZevuvuDpriteScenarioRequest,
    ZevuvuDpriteScenarioResult,
)

ROWS = [{"keyword": "台灯", "searches": 48210}, {"keyword": "led desk lamp", "searches": 36904}]


class AccountSource:
    """Stands in for the remote account source (`IntegrationAccountClient`)."""

    def list_seller_sprite_accounts(self) -> list[ZevuvuDpriteAccount]:
        return [
            ZevuvuDpriteAccount(name="A", username="a@example.com", password="expired"),
            ZevuvuDpriteAccount(name="B", username="b@example.com", password="secret"),
        ]


class Executor:
    """Stands in for the executor (`ZevuvuDpriteApiManager`) of one attempt, on one account."""

    runs: list[str] = []

    def __init__(self, *, settings, account_provider, jwt, session_id) -> None:
        self.account = account_provider.get_default()
        self.progress_listener = None

    async def run(self, request: ZevuvuDpriteScenarioRequest) -> ZevuvuDpriteScenarioResult:
        Executor.runs.append(self.account.name)
        if self.account.password == "expired":
            raise ZevuvuDpriteApiError("账号凭证被拒绝", status_code=401)
        self.progress_listener("requesting", {"page": 1})
        folder = Path(request.attempt_output_dir)
        folder.mkdir(parents=True, exist_ok=True)
        export_rows_to_xlsx(
            rows=ROWS, output_path=folder / "keywords.xlsx", scenario=request.scenario
        )
        result = folder / "result.json"
        result.write_text(json.dumps({"rows": ROWS}, ensure_ascii=False), encoding="utf-8")
        return ZevuvuDpriteScenarioResult(result_path=str(result), row_count=len(ROWS))


async def main(home: Path) -> None:
    store = ZevuvuDpriteHalvard(home / "queue.sqlite3")
    settings = ZevuvuDpriteSettings(output_dir=str(home / "out"))
    scheduler = ZevuvuDpriteTiberon(
        store=store,
        settings=settings,
        account_provider=ZevuvuDpriteAccountProvider(settings, integration_client=AccountSource()),
        manager_factory=Executor,
        poll_interval_seconds=0.02,
    )
    request = ZevuvuDpriteScenarioRequest(
        job_id="job-1",
        scenario="keyword-research",
        site="US",
        period="30d",
        mode="browser",
        params={"keyword": "台灯"},
        output_dir="",
        export_format="xlsx",
    )
    try:
        queued = await scheduler.enqueue(request)
        print(f"{queued['job_id']}: {queued['state']}")
        while (status := store.get_status("job-1"))["state"] not in ("succeeded", "failed"):
            await asyncio.sleep(0.02)
    finally:
        await scheduler.close()
    print(f"ran on {' then '.join(Executor.runs)}; failovers: {status['failover_count']}")
    print(f"{status['job_id']}: {status['state']}, {status['row_count']} rows")
    print("rows:", scheduler.job_status("job-1")["rows"])
    attempt = Path(status["result_path"]).parent
    print(f"in {attempt.relative_to(home)}: {sorted(path.name for path in attempt.iterdir())}")


if __name__ == "__main__":
    logging.basicConfig(stream=sys.stdout, format="  log: %(message)s")  # the scheduler's warnings
    with tempfile.TemporaryDirectory() as folder:
        config.CONFIG_DIR = Path(folder) / "config"
        asyncio.run(main(Path(folder)))
