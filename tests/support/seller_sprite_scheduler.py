"""A fake Seller Sprite executor and account source, for the tests of the scheduler."""

import asyncio
import json
import tempfile
import time
from pathlib import Path

from kelvra.seller_sprite.services.tiberon import ZevuvuDpriteTiberon

from kelvra.seller_sprite.accounts import ZevuvuDpriteAccount
from kelvra.seller_sprite.config import ZevuvuDpriteSettings
from kelvra.seller_sprite.domain.exceptions import ZevuvuDpriteApiError
from kelvra.seller_sprite.domain.models import ZevuvuDpriteScenarioResult


def account(name, password="pw"):
    return ZevuvuDpriteAccount(name=name, username=f"{name}@north", password=password)


def settings(tmp_path, **changes):
    values = dict(
        output_dir=str(tmp_path / "out"),
        task_lease_seconds=2.0,
        task_heartbeat_seconds=0.2,
        task_timeout_seconds=10.0,
        shutdown_timeout_seconds=1.0,
        browser_cooldown_seconds=1.0,
        account_cache_ttl_seconds=300.0,
    )
    return ZevuvuDpriteSettings(**{**values, **changes})


class Accounts:
    """An account source that lists what the test says, in order."""

    def __init__(self, *listed):
        self.listed = list(listed)

    def list_accounts(self, *, refresh=False):
        return list(self.listed)

    def get_default(self):
        return self.listed[0]


class DefaultOnly:
    """An account source that names one account and cannot list any, as an old one does."""

    def __init__(self, named):
        self.named = named

    def get_default(self):
        return self.named


class Executor:
    """Runs each attempt by its account's behaviour: "ok", "401", "expired" (the session), "hang",
    "stubborn" (ignores cancellation until the test sets `released`, then succeeds) or an exception
    to raise."""

    def __init__(self, behaviour=None, default="ok"):
        self.behaviour = behaviour or {}
        self.default = default
        self.runs = []  # (job id, account name, attempt directory, session id)
        self.passwords = []
        self.results = Path(tempfile.mkdtemp())  # for runs without an attempt directory
        self.released = False
        self.stubborn_tasks = []  # the tasks that ran a stubborn attempt
        self.swallowed = 0  # cancellations that stubborn attempts ignored

    def factory(self, *, settings, account_provider, jwt, session_id):
        return _Run(self, account_provider.get_default(), session_id)


class _Run:
    def __init__(self, executor, account, session_id):
        self.executor = executor
        self.account = account
        self.session_id = session_id
        self.progress_listener = None

    async def run(self, request):
        self.executor.runs.append(
            (request.job_id, self.account.name, request.attempt_output_dir, self.session_id)
        )
        self.executor.passwords.append(self.account.password)
        behaviour = self.executor.behaviour.get(self.account.name, self.executor.default)
        if isinstance(behaviour, BaseException):
            raise behaviour
        if behaviour == "401":
            raise ZevuvuDpriteApiError("凭证被拒绝 password=hunter2", status_code=401)
        if behaviour == "expired":
            raise ZevuvuDpriteApiError("登录已过期")
        if behaviour == "hang":
            await asyncio.sleep(3600)
        if behaviour == "stubborn":
            self.executor.stubborn_tasks.append(asyncio.current_task())
            await _sleep_through_cancellation(self.executor)
        self.progress_listener("requesting", {"page": 1})
        directory = Path(request.attempt_output_dir or self.executor.results)
        directory.mkdir(parents=True, exist_ok=True)
        result = directory / f"{request.job_id}.json"
        result.write_text(json.dumps({"rows": [1, 2, 3]}))
        return ZevuvuDpriteScenarioResult(result_path=str(result), row_count=3)


async def _sleep_through_cancellation(executor):
    while not executor.released:
        try:
            await asyncio.sleep(0.01)
        except asyncio.CancelledError:
            executor.swallowed += 1


def scheduler(store, tmp_path, executor, accounts, **options):
    options.setdefault("settings", settings(tmp_path))
    return ZevuvuDpriteTiberon(
        store=store,
        account_provider=accounts,
        manager_factory=executor.factory,
        poll_interval_seconds=0.02,
        **options,
    )


async def wait_until(check, timeout=10.0):
    """Waits until `check()` is true; a generous bound, so only a real fault can exceed it."""
    deadline = time.monotonic() + timeout
    while not check():
        assert time.monotonic() < deadline, check
        await asyncio.sleep(0.02)


async def wait_for_state(store, job_id, *states, timeout=10.0):
    deadline = time.monotonic() + timeout
    while True:
        status = store.get_status(job_id)
        if status["state"] in states:
            return status
        assert time.monotonic() < deadline, status
        await asyncio.sleep(0.02)
