import asyncio
import gc
import logging
import sqlite3
import time
from pathlib import Path
from unittest.mock import ANY

import pytest
from kelvra.seller_sprite.services.marvost import seller_sprite_account_attempt_key
from kelvra.seller_sprite.services.tiberon import _process_resource_snapshot
from kelvra.seller_sprite.services.tiberon import logger as tiberon_logger

from kelvra.seller_sprite.browser_route import worker as browser_route
from kelvra.seller_sprite.domain.exceptions import ZevuvuDpriteConfigError
from support.processes import start_python
from support.queue_store import request as stored_request
from support.queue_store import sql, task_row
from support.seller_sprite_scheduler import (
    Accounts,
    DefaultOnly,
    Executor,
    account,
    scheduler,
    settings,
    wait_for_state,
    wait_until,
)

pytestmark = pytest.mark.anyio
TESTS = Path(__file__).parents[1]

A, B, C = account("a"), account("b"), account("c")


def request(job_id, **changes):
    return stored_request(job_id, output_dir="", **changes)


def quarantined(store, record):
    key, version = seller_sprite_account_attempt_key(record)
    return store.is_account_quarantined(account_key=key, credential_version=version)


async def test_a_task_succeeds_and_close_leaves_nothing_behind(store, tmp_path):
    executor = Executor()
    tiberon = scheduler(store, tmp_path, executor, Accounts(A, B))
    queued = await tiberon.enqueue(request("job-1"), session_id="sess-secret", jwt="jwt-secret")
    assert queued["state"] == "queued"
    done = await wait_for_state(store, "job-1", "succeeded")
    assert done["row_count"] == 3
    [(job_id, name, attempt_dir, session_id)] = executor.runs
    assert (job_id, name, session_id) == ("job-1", "a", "sess-secret")
    assert attempt_dir.endswith("job-1/attempts/generation-1")
    assert tiberon.job_status("job-1")["rows"] == [1, 2, 3]
    heartbeat = store.get_runtime_heartbeat(tiberon._session_owner_id)
    assert heartbeat["lifecycle_state"] == "running" and heartbeat["standby_capacity"] == 1
    assert tiberon.runtime_health()["status"] == "ready"
    await tiberon.close()
    assert store.get_runtime_heartbeat(tiberon._session_owner_id)["lifecycle_state"] == "stopped"
    assert tiberon._active_attempts == {} and tiberon.generic_worker_count == 0
    dump = repr(sql(store.db_path, "SELECT * FROM seller_sprite_task_queue"))
    assert "secret" not in dump


async def test_a_rejected_account_fails_over_to_a_standby(store, tmp_path, caplog):
    executor = Executor({"a": "401"})
    tiberon = scheduler(store, tmp_path, executor, Accounts(A, B))
    await tiberon.enqueue(request("job-1"))
    done = await wait_for_state(store, "job-1", "succeeded")
    await tiberon.close()
    assert done["failover_count"] == 1 and done["assignment_generation"] == 2
    assert [run[1] for run in executor.runs] == ["a", "b"]
    assert [run[2].rsplit("/", 1)[1] for run in executor.runs] == ["generation-1", "generation-2"]
    assert quarantined(store, A) and not quarantined(store, B)
    [event] = [e for e in store.list_account_events() if e["event_type"] == "login_failed"]
    assert event["login_stage"] == "initial" and event["next_action"] == "refresh_accounts"
    assert "hunter2" not in repr(store.list_account_events()) + caplog.text


async def test_all_accounts_rejected_fails_the_task(store, tmp_path):
    executor = Executor(default="401")
    tiberon = scheduler(store, tmp_path, executor, Accounts(A, B))
    await tiberon.enqueue(request("job-1"))
    await wait_for_state(store, "job-1", "failed")
    await tiberon.close()
    row = task_row(store, "job-1")
    assert row["last_error_code"] == "SELLER_SPRITE_ALL_ACCOUNTS_AUTH_FAILED"
    assert quarantined(store, A) and quarantined(store, B)
    assert "hunter2" not in repr(row)


async def test_a_task_that_runs_too_long_times_out(store, tmp_path):
    executor = Executor(default="hang")
    options = dict(settings=settings(tmp_path, task_timeout_seconds=0.3))
    tiberon = scheduler(store, tmp_path, executor, Accounts(A, B), **options)
    await tiberon.enqueue(request("job-1"))
    await wait_for_state(store, "job-1", "failed")
    await tiberon.close()
    row = task_row(store, "job-1")
    assert row["last_error_code"] == "SELLER_SPRITE_TASK_TIMEOUT"
    assert "执行超过 0.3 秒" in row["error_json"]


async def test_a_run_that_returns_after_its_time_out_is_still_a_time_out(store, tmp_path):
    executor = Executor(default="stubborn")
    options = dict(settings=settings(tmp_path, task_timeout_seconds=0.3))
    tiberon = scheduler(store, tmp_path, executor, Accounts(A, B), **options)
    await tiberon.enqueue(request("job-1"))
    await wait_until(lambda: executor.swallowed)
    executor.released = True  # the run now returns its result, after the limit
    await wait_for_state(store, "job-1", "failed", "succeeded")
    await tiberon.close()
    row = task_row(store, "job-1")
    assert (row["status"], row["last_error_code"]) == ("failed", "SELLER_SPRITE_TASK_TIMEOUT")


async def test_the_executors_own_time_out_is_not_a_task_time_out(store, tmp_path):
    executor = Executor(default=TimeoutError("远端响应超时"))
    tiberon = scheduler(store, tmp_path, executor, Accounts(A, B))
    await tiberon.enqueue(request("job-1"))
    await wait_for_state(store, "job-1", "failed")
    await tiberon.close()
    row = task_row(store, "job-1")
    assert row["last_error_code"] == "TimeoutError"
    assert "远端响应超时" in row["error_json"] and "执行超过" not in row["error_json"]


# An error text that holds every kind of credential that callers and Seller Sprite write.
LEAKY = (
    "请求失败 headers={'Authorization': 'Bearer eyJhbGciOi.eyJzdWIi.c2lnbmF0dXJl'} "
    'body={"password": "hunter 2 with space", "jwt": "jwt-secret"} token="quoted secret" '
    "session_id=sess-secret api_key：key-secret 登录密码：pw-secret\n"
    "Cookie: a=1; sess=cookie-secret\n"
    r'detail={"error": "{\"password\": \"n3sted secret\"}"} “token”: “cur1y secret”'
)
SECRETS = ["eyJ", "hunter", "2 with", "jwt-secret", "quoted", "sess-secret", "key-secret"]
SECRETS += ["pw-secret", "cookie-secret", "n3sted", "cur1y"]


async def test_a_failing_task_stores_and_logs_no_secret(store, tmp_path, monkeypatch, caplog):
    async def reap(*, settings, state_listener, owner_id):
        raise RuntimeError(LEAKY)

    monkeypatch.setattr(browser_route, "reap_browser_route_workers", reap)
    tiberon = scheduler(store, tmp_path, Executor(default=RuntimeError(LEAKY)), Accounts(A))
    await tiberon.enqueue(request("job-1"))
    await wait_for_state(store, "job-1", "failed")
    await wait_until(lambda: "会话回收异常" in caplog.text)
    await tiberon.close()
    stored = task_row(store, "job-1")["error_json"]
    assert "password=***" in stored and "Cookie=***" in stored
    assert "error_message=请求失败 headers={'Authorization=***}" in caplog.text
    assert "RuntimeError: 请求失败" in caplog.text  # the traceback
    for secret in SECRETS:
        assert secret not in stored and secret not in caplog.text, secret


async def test_close_while_running_gives_the_task_back(store, tmp_path):
    executor = Executor(default="hang")
    tiberon = scheduler(store, tmp_path, executor, Accounts(A, B))
    await tiberon.enqueue(request("job-1"))
    await wait_for_state(store, "job-1", "running")
    await tiberon.close()
    assert task_row(store, "job-1")["retry_reason"] == "service_restart"
    assert store.get_status("job-1")["state"] == "queued"


async def test_close_does_not_hang_on_a_task_that_ignores_cancellation(store, tmp_path, caplog):
    executor = Executor(default="stubborn")
    tiberon = scheduler(store, tmp_path, executor, Accounts(A, B))
    await tiberon.enqueue(request("job-1"))
    await wait_until(lambda: executor.stubborn_tasks)
    # The run never ends by itself: without the shutdown time-out, close() would wait for ever.
    await asyncio.wait_for(tiberon.close(), timeout=30)
    assert "卖家精灵调度器关闭等待超时，强制释放任务租约" in caplog.text
    assert task_row(store, "job-1")["retry_reason"] == "service_restart"
    # The late result of the abandoned attempt is refused.
    executor.released = True
    _, pending = await asyncio.wait(executor.stubborn_tasks, timeout=30)
    assert not pending and [run[0] for run in executor.runs] == ["job-1"]
    assert store.get_status("job-1")["state"] == "queued"


async def test_two_schedulers_on_one_file_run_each_task_once(store, tmp_path):
    executor = Executor()
    first = scheduler(store, tmp_path, executor, Accounts(A, B, C))
    second = scheduler(store, tmp_path, executor, Accounts(A, B, C))
    for index in range(8):
        await first.enqueue(request(f"job-{index}"))
    await second.start()
    for index in range(8):
        await wait_for_state(store, f"job-{index}", "succeeded")
    await first.close()
    await second.close()
    assert sorted(run[0] for run in executor.runs) == sorted(f"job-{i}" for i in range(8))


async def test_a_job_id_outside_the_task_root_is_refused(store, tmp_path):
    tiberon = scheduler(store, tmp_path, Executor(), Accounts(A), auto_start=False)
    for job_id in ("../../x", "/x", ".", "a/../.."):
        with pytest.raises(ZevuvuDpriteConfigError):
            await tiberon.enqueue(request(job_id))
    assert store.list_tasks() == []
    nested = await tiberon.enqueue(request("batch/one"))
    assert nested["state"] == "queued"


async def test_explicit_credentials_lost_with_the_scheduler_fail_the_task(store, tmp_path):
    first = scheduler(store, tmp_path, Executor(), Accounts(A), auto_start=False)
    await first.enqueue(request("job-1"), session_id="sess", jwt="jwt")
    second = scheduler(store, tmp_path, Executor(), Accounts(A, B))
    await second.start()
    failed = await wait_for_state(store, "job-1", "failed")
    await second.close()
    assert "显式任务凭证已随服务重启丢失" in task_row(store, "job-1")["error_json"]
    assert failed["state"] == "failed"


@pytest.mark.parametrize("scenario", ["keyword-research", "listing-analysis"])
async def test_explicit_credentials_outlive_a_close_of_their_scheduler(store, tmp_path, scenario):
    executor = Executor(default="hang")
    tiberon = scheduler(store, tmp_path, executor, Accounts(A, B))
    await tiberon.enqueue(request("job-1", scenario=scenario), session_id="sess", jwt="jwt")
    await wait_until(lambda: executor.runs)
    await tiberon.close()
    assert store.get_status("job-1")["state"] == "queued"
    executor.default = "ok"
    await tiberon.start()
    await wait_for_state(store, "job-1", "succeeded", "failed")
    await tiberon.close()
    assert store.get_status("job-1")["state"] == "succeeded", task_row(store, "job-1")["error_json"]
    assert [run[3] for run in executor.runs] == ["sess", "sess"]


@pytest.mark.parametrize(
    ("scenario", "provider", "behaviour"),
    [
        ("keyword-research", Accounts(A, B), "ok"),
        ("listing-analysis", Accounts(A, B), "401"),
        ("keyword-research", DefaultOnly(A), "401"),
    ],
)
async def test_explicit_credentials_are_forgotten_once_their_task_ends(
    store, tmp_path, scenario, provider, behaviour
):
    def held():  # the scheduler's own references, which include the credentials it keeps
        return any(isinstance(kept, tuple) and "sess" in kept for kept in gc.get_referents(tiberon))

    tiberon = scheduler(store, tmp_path, Executor({"a": behaviour}), provider)
    await tiberon.enqueue(request("job-1", scenario=scenario), session_id="sess", jwt="jwt")
    assert held()
    await wait_for_state(store, "job-1", "succeeded", "failed")
    await wait_until(lambda: not held())
    await tiberon.close()


def test_settings_are_clamped(store, tmp_path):
    tiberon = scheduler(
        store,
        tmp_path,
        Executor(),
        Accounts(A),
        settings=settings(
            tmp_path, task_lease_seconds=0.2, task_heartbeat_seconds=5, shutdown_timeout_seconds=0
        ),
        session_reap_interval_seconds=0,
    )
    assert (tiberon.task_lease_seconds, tiberon.task_heartbeat_seconds) == (1.0, 0.5)
    assert (tiberon.shutdown_timeout_seconds, tiberon.session_reap_interval_seconds) == (0.1, 0.01)
    assert (
        tiberon._session_owner_id.startswith("scheduler-") and len(tiberon._session_owner_id) == 42
    )
    assert tiberon._legacy_single_account_mode is False
    assert (tiberon.generic_worker_count, tiberon.standby_account_count) == (0, 0)
    logging.getLogger(__name__).debug("constructed")


KILLED_SCHEDULER = """
import asyncio, sys
from pathlib import Path
from kelvra.seller_sprite.services.halvard import ZevuvuDpriteHalvard
from support.queue_store import request
from support.seller_sprite_scheduler import Accounts, Executor, account, scheduler, wait_for_state

async def main():
    store = ZevuvuDpriteHalvard(sys.argv[1])
    tmp_path = Path(sys.argv[2])
    tiberon = scheduler(store, tmp_path, Executor(default="hang"), Accounts(account("a")))
    await tiberon.enqueue(request("job-1", output_dir=""))
    await wait_for_state(store, "job-1", "running")
    print("running", flush=True)
    await asyncio.sleep(3600)

asyncio.run(main())
"""


async def test_the_tasks_of_a_killed_scheduler_are_finished_by_another(store, tmp_path):
    process = start_python(
        f"import sys; sys.path.insert(0, {str(TESTS)!r})\n" + KILLED_SCHEDULER,
        store.db_path,
        tmp_path,
    )
    try:
        assert process.stdout.readline() == "running\n", process.communicate()[1]
    finally:
        process.kill()
        process.communicate()
    executor = Executor()
    survivor = scheduler(store, tmp_path, executor, Accounts(A, B))
    await survivor.start()
    done = await wait_for_state(store, "job-1", "succeeded")
    await survivor.close()
    assert done["assignment_generation"] == 3  # claimed, re-queued after its lease, claimed again
    assert task_row(store, "job-1")["retry_reason"] == "lease_expired"
    assert [run[0] for run in executor.runs] == ["job-1"]


async def test_a_slot_takes_up_the_password_of_a_refresh(store, tmp_path):
    executor = Executor()
    source = Accounts(A, B)
    options = dict(settings=settings(tmp_path, account_cache_ttl_seconds=0.5))
    tiberon = scheduler(store, tmp_path, executor, source, **options)
    await tiberon.enqueue(request("job-1"))
    await wait_for_state(store, "job-1", "succeeded")
    source.listed = [account("a", password="changed"), B]
    # The pool is read again after a second at the least.
    await wait_until(lambda: tiberon._marvost.working_accounts[0].password == "changed")
    await tiberon.enqueue(request("job-2"))
    await wait_for_state(store, "job-2", "succeeded")
    await tiberon.close()
    assert executor.passwords == ["pw", "changed"]


class FlakyPublication:
    """The queue store, whose first publication of a running scheduler fails."""

    def __init__(self, store):
        self.store = store
        self.failed = False

    def __getattr__(self, name):
        return getattr(self.store, name)

    def publish_runtime_heartbeat(self, **row):
        if row["lifecycle_state"] == "running" and not self.failed:
            self.failed = True
            raise OSError("disk busy")
        return self.store.publish_runtime_heartbeat(**row)


async def test_a_failed_running_publication_still_leaves_a_heartbeat(store, tmp_path):
    flaky = FlakyPublication(store)
    tiberon = scheduler(flaky, tmp_path, Executor(default="hang"), Accounts(A, B), auto_start=False)
    await tiberon.enqueue(request("job-1"))
    with pytest.raises(OSError, match="disk busy"):
        await tiberon.start()
    await wait_for_state(store, "job-1", "running")
    first_lease = task_row(store, "job-1")["lease_expires_at"]
    # The lease is renewed every heartbeat; without one it would expire and the task be re-queued.
    await wait_until(lambda: task_row(store, "job-1")["lease_expires_at"] > first_lease)
    assert store.get_status("job-1")["state"] == "running"
    assert store.get_runtime_heartbeat(tiberon._session_owner_id)["lifecycle_state"] == "running"
    await tiberon.close()


def background(name):
    return [
        task
        for task in asyncio.all_tasks()
        if getattr(task.get_coro(), "__qualname__", "") == f"ZevuvuDpriteTiberon.{name}"
    ]


async def test_the_heartbeat_restarts_a_supervisor_that_ended(store, tmp_path, caplog):
    tiberon = scheduler(store, tmp_path, Executor(), Accounts(A, B), auto_start=False)
    await tiberon.start()
    [supervisor] = background("_run_pool_supervisor")
    supervisor.cancel()
    await wait_until(lambda: background("_run_pool_supervisor") not in ([], [supervisor]))
    [replacement] = background("_run_pool_supervisor")
    assert replacement is not supervisor and not replacement.done()
    assert "卖家精灵消费监督任务意外结束，正在自动恢复：error=CancelledError" in caplog.text
    await tiberon.enqueue(request("job-1"))
    await wait_for_state(store, "job-1", "succeeded")
    await tiberon.close()
    assert background("_run_pool_supervisor") == []


class RefusedRestart(logging.Filter):
    """Makes the restart of a dead supervisor fail, at the log line that comes before it."""

    def __init__(self):
        super().__init__()
        self.refused = 0

    def filter(self, record):
        if record.getMessage().startswith("卖家精灵消费监督任务意外结束"):
            self.refused += 1
            raise RuntimeError("no supervisor can be started")
        return True


async def test_leases_are_renewed_while_a_dead_supervisor_cannot_be_restarted(
    store, tmp_path, caplog
):
    tiberon = scheduler(store, tmp_path, Executor(default="hang"), Accounts(A, B))
    await tiberon.enqueue(request("job-1"))
    await wait_for_state(store, "job-1", "running")
    refusal = RefusedRestart()
    tiberon_logger.addFilter(refusal)
    try:
        [supervisor] = background("_run_pool_supervisor")
        supervisor.cancel()
        await wait_until(lambda: refusal.refused)
        lease = task_row(store, "job-1")["lease_expires_at"]
        # Without renewals the lease ends, and any scheduler's recovery re-queues the task.
        await wait_until(lambda: (task_row(store, "job-1")["lease_expires_at"] or "") > lease)
        assert refusal.refused > 1  # retried every cycle
    finally:
        tiberon_logger.removeFilter(refusal)
    row = task_row(store, "job-1")
    assert (row["status"], row["assignment_generation"]) == ("running", 1)
    assert "卖家精灵调度器心跳发布失败，下一轮继续重试" in caplog.text
    await tiberon.close()


async def test_a_cooled_down_account_returns_at_the_next_refresh(store, tmp_path):
    executor = Executor({"a": "expired"})
    tiberon = scheduler(store, tmp_path, executor, Accounts(A, B))
    await tiberon.enqueue(request("job-1"))
    await wait_for_state(store, "job-1", "succeeded")
    assert not quarantined(store, A)  # an expired session only cools the account down
    assert [run[1] for run in executor.runs] == ["a", "b"]
    assert tiberon._marvost.working_accounts == (B,)
    # The cooldown and the short refresh interval are one second; the long one is five minutes.
    await wait_until(lambda: tiberon._marvost.standby_accounts == (A,))
    assert tiberon._marvost.working_accounts == (B,)
    await tiberon.close()


def test_a_task_on_an_empty_pool_refreshes_it_on_a_freshly_booted_host(
    store, tmp_path, monkeypatch
):
    # The host's monotonic clock started a second ago, far less than the pool's refresh interval;
    # the event loop runs on the same clock.
    real_monotonic = time.monotonic
    booted = real_monotonic() - 1.0
    monkeypatch.setattr(time, "monotonic", lambda: real_monotonic() - booted)

    async def scenario():
        source = Accounts()
        tiberon = scheduler(store, tmp_path, Executor(), source, auto_start=False)
        await tiberon.start()
        assert tiberon._marvost.working_accounts == ()
        source.listed = [A]
        await tiberon.enqueue(request("job-1"))
        try:
            return await wait_for_state(store, "job-1", "succeeded", timeout=5.0)
        finally:
            await tiberon.close()

    assert asyncio.run(scenario())["row_count"] == 3


class UnreadableHeartbeat:
    """The queue store, whose heartbeat row cannot be read."""

    def __init__(self, store, error):
        self.store = store
        self.error = error

    def __getattr__(self, name):
        return getattr(self.store, name)

    def get_runtime_heartbeat(self, execution_owner):
        raise self.error


@pytest.mark.parametrize(
    ("error", "extra"),
    [
        (
            sqlite3.OperationalError("unable to open database file"),
            {"error_code": "QUEUE_DATABASE_UNAVAILABLE", "error_class": "OperationalError"},
        ),
        (ValueError("bad row"), {}),
    ],
)
def test_runtime_health_reports_an_unreadable_queue(store, tmp_path, error, extra):
    broken = UnreadableHeartbeat(store, error)
    health = scheduler(broken, tmp_path, Executor(), Accounts(A), auto_start=False).runtime_health()
    snapshot = _process_resource_snapshot()
    assert health == {
        "status": "degraded",
        "checks": {"queue": "error", "scheduler": "unknown"},
        "runtime": {"lifecycle_state": "unknown", **snapshot} | {"process_fd_count": ANY},
        **extra,
    }


async def test_runtime_health_follows_the_scheduler_through_its_life(store, tmp_path):
    tiberon = scheduler(store, tmp_path, Executor(), Accounts(A, B), auto_start=False)
    health = tiberon.runtime_health()
    assert (health["status"], health["checks"]) == (
        "not_ready",
        {"queue": "ok", "scheduler": "not_started"},
    )
    assert list(health["runtime"])[0] == "lifecycle_state"
    assert set(health["runtime"]) == {"lifecycle_state"} | set(_process_resource_snapshot())

    await tiberon.start()
    health = tiberon.runtime_health()
    row = store.get_runtime_heartbeat(tiberon._session_owner_id)
    assert (health["status"], health["checks"]["scheduler"]) == ("ready", "running")
    assert list(health["runtime"]) == [
        *(key for key in row if key != "execution_owner"),
        "heartbeat_fresh",
        "consumer_alive",
        "consumer_error_count",
        *_process_resource_snapshot(),
    ]
    assert health["runtime"]["consumer_error_count"] == 0

    [heartbeat] = background("_run_execution_heartbeat")
    heartbeat.cancel()
    await asyncio.wait([heartbeat])
    health = tiberon.runtime_health()
    assert (health["status"], health["checks"]["scheduler"]) == ("degraded", "heartbeat_failed")

    await tiberon.close()
    health = tiberon.runtime_health()
    assert (health["status"], health["checks"]["scheduler"]) == ("not_ready", "stopped")
