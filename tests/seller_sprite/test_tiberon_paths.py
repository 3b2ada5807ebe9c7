import asyncio

import pytest
from kelvra.seller_sprite.services.marvost import seller_sprite_account_attempt_key
from kelvra.seller_sprite.services.tiberon import get_tiberon

from kelvra.seller_sprite.domain.exceptions import ZevuvuDpriteAccountSourceUnavailableError
from kelvra.seller_sprite.services.account_bindings import ZevuvuDpriteAccountBindingStore
from support.queue_store import request as stored_request
from support.queue_store import task_row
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

A, B = account("a"), account("b")


def request(job_id, **changes):
    return stored_request(job_id, output_dir="", **changes)


async def test_listing_analysis_runs_on_the_default_account_without_failover(store, tmp_path):
    executor = Executor({"b": "401"})
    tiberon = scheduler(store, tmp_path, executor, Accounts(A, B))
    await tiberon.enqueue(request("la-1", scenario="listing-analysis"))
    done = await wait_for_state(store, "la-1", "succeeded")
    assert done["task_kind"] == "listing_analysis" and done["assigned_account"] == "a"
    assert store.get_runtime_heartbeat(tiberon._session_owner_id)["listing_worker_alive"] == 1
    await tiberon.close()
    assert [(run[0], run[1], run[2]) for run in executor.runs] == [("la-1", "a", None)]


async def test_a_rejected_listing_analysis_fails_for_good(store, tmp_path):
    executor = Executor({"a": "401"})
    tiberon = scheduler(store, tmp_path, executor, Accounts(A, B))
    await tiberon.enqueue(request("la-1", scenario="listing-analysis"))
    await wait_for_state(store, "la-1", "failed")
    await tiberon.close()
    assert task_row(store, "la-1")["failover_count"] == 0
    assert len(executor.runs) == 1
    key, version = seller_sprite_account_attempt_key(A)
    assert not store.is_account_quarantined(account_key=key, credential_version=version)


class Outage:
    def list_accounts(self, *, refresh=False):
        raise ZevuvuDpriteAccountSourceUnavailableError("账号源不可用")

    def get_default(self):
        raise ZevuvuDpriteAccountSourceUnavailableError("账号源不可用")


async def test_an_account_source_outage_fails_the_queued_shared_pool_tasks(store, tmp_path):
    tiberon = scheduler(store, tmp_path, Executor(), Outage(), auto_start=False)
    await tiberon.enqueue(request("job-1"))
    await tiberon.start()
    failed = store.get_status("job-1")
    await tiberon.close()
    assert failed["state"] == "failed"
    assert failed["error"]["code"] == "SELLER_SPRITE_ACCOUNT_SOURCE_UNAVAILABLE"
    [event] = store.list_account_events()
    assert (event["event_type"], event["next_action"]) == (
        "account_fetch_failed",
        "fail_queued_shared_pool_tasks",
    )


def bound_scheduler(store, tmp_path, email):
    """A scheduler whose bindings give `email` an account of its own, with that binding."""
    bindings = ZevuvuDpriteAccountBindingStore()
    bindings.bind(email, name="own", username="own@north", password="own-pw")
    executor = Executor()
    tiberon = scheduler(store, tmp_path, executor, Accounts(A, B), account_binding_store=bindings)
    return tiberon, executor, bindings, bindings.get_binding_reference(email)


async def test_a_dedicated_account_task_runs_on_the_bound_account(store, tmp_path):
    tiberon, executor, bindings, reference = bound_scheduler(store, tmp_path, "bob@x.cn")
    route = dict(
        account_route="user_binding",
        expected_user_email="bob@x.cn",
        requested_account_id=reference.account_id,
        requested_account_key=reference.account_key,
    )
    await tiberon.enqueue(request("own-1"), session_id="bob-session", **route)
    done = await wait_for_state(store, "own-1", "succeeded")
    assert done["assigned_account_key"] == reference.account_key
    assert [(run[1], run[3]) for run in executor.runs] == [("own", "bob-session")]

    bindings.unbind("bob@x.cn")
    await tiberon.enqueue(request("own-2"), session_id="bob-session", **route)
    failed = await wait_for_state(store, "own-2", "failed")
    await tiberon.close()
    assert failed["error"]["code"] == "SELLER_SPRITE_DEDICATED_ACCOUNT_UNAVAILABLE"
    assert len(executor.runs) == 1


async def test_a_lookalike_address_never_runs_on_the_owners_account(store, tmp_path):
    tiberon, executor, _, reference = bound_scheduler(store, tmp_path, "kim@x.cn")
    await tiberon.enqueue(
        request("kelvin-1"),
        session_id="intruder-session",
        account_route="user_binding",
        expected_user_email="\u212aim@x.cn",  # KELVIN SIGN, which Unicode lower-cases to k
        requested_account_id=reference.account_id,
        requested_account_key=reference.account_key,
    )
    failed = await wait_for_state(store, "kelvin-1", "failed")
    await tiberon.close()
    assert failed["error"]["code"] == "SELLER_SPRITE_DEDICATED_ACCOUNT_UNAVAILABLE"
    assert executor.runs == []


async def test_a_dedicated_task_that_no_claim_can_take_holds_back_no_other(store, tmp_path):
    bindings = ZevuvuDpriteAccountBindingStore()
    for email, name in (("bob@x.cn", "own"), ("carol@x.cn", "hers")):
        bindings.bind(email, name=name, username=f"{name}@north", password="pw")

    def route(email):
        reference = bindings.get_binding_reference(email)
        return dict(
            account_route="user_binding",
            expected_user_email=email,
            requested_account_id=f" {reference.account_id} ",
            requested_account_key=f"{reference.account_key}\n",
        )

    executor = Executor()
    # No store is given: the scheduler makes its own, which reads the same file.
    tiberon = scheduler(store, tmp_path, executor, Accounts(A, B))
    await tiberon.start()
    # Written past the intake, the references keep their blanks; the store's claim compares them
    # exactly, so this task, the oldest candidate, can never be claimed.
    stored = dict(queue_scope="seller_sprite", root_dir=tmp_path / "out" / "own-1")
    store.enqueue(request=request("own-1"), **stored, **route("bob@x.cn"))
    # The intake stores its references trimmed.
    await tiberon.enqueue(request("own-2"), session_id="carol-session", **route("carol@x.cn"))
    failed = await wait_for_state(store, "own-1", "failed")
    await wait_for_state(store, "own-2", "succeeded")
    await tiberon.close()
    assert failed["error"]["code"] == "SELLER_SPRITE_DEDICATED_ACCOUNT_UNAVAILABLE"
    assert "绑定引用带有首尾空白" in failed["error"]["message"]
    assert [(run[0], run[1]) for run in executor.runs] == [("own-2", "hers")]


async def test_listing_analysis_never_runs_on_a_rejected_credential(store, tmp_path, caplog):
    key, version = seller_sprite_account_attempt_key(A)
    store.quarantine_account(
        account_key=key,
        credential_version=version,
        reason="rejected",
        error_code="401",
        ttl_seconds=3600,
    )
    executor = Executor({"a": "401"})
    tiberon = scheduler(store, tmp_path, executor, Accounts(A, B))
    # The provider's default account is quarantined: a working account of the pool serves.
    await tiberon.enqueue(request("la-1", scenario="listing-analysis"))
    done = await wait_for_state(store, "la-1", "succeeded")
    assert done["assigned_account"] == "b"

    # Once the last working account is rejected too, Listing Analysis waits, and health says so.
    executor.behaviour["b"] = "401"
    await tiberon.enqueue(request("job-1"))
    await wait_for_state(store, "job-1", "failed")
    await wait_until(lambda: tiberon._marvost.working_accounts == ())
    await tiberon.enqueue(request("la-2", scenario="listing-analysis"))
    await wait_until(lambda: tiberon.runtime_health()["checks"]["scheduler"] == "consumer_error")
    assert store.get_status("la-2")["state"] == "queued"
    assert "卖家精灵 Listing 工作槽没有可用账号" in caplog.text
    await tiberon.close()
    assert [(run[0], run[1]) for run in executor.runs] == [("la-1", "b"), ("job-1", "b")]


async def test_a_provider_without_a_list_runs_the_legacy_loop(store, tmp_path):
    executor = Executor()
    submitted = []
    tiberon = scheduler(
        store,
        tmp_path,
        executor,
        DefaultOnly(A),
        collection_submitter=lambda *, request, result, status: submitted.append(status),
    )
    assert tiberon._legacy_single_account_mode is True
    await tiberon.enqueue(request("job-1"))
    await tiberon.enqueue(request("job-2"))
    for job_id in ("job-1", "job-2"):
        done = await wait_for_state(store, job_id, "succeeded")
        assert done["worker_key"] == "default"
    assert tiberon.runtime_health()["status"] == "ready"
    await tiberon.close()
    assert [status["job_id"] for status in submitted] == ["job-1", "job-2"]
    assert tiberon._marvost.working_accounts == () and tiberon.generic_worker_count == 0
    health = tiberon.runtime_health()
    assert (health["status"], health["checks"]["scheduler"]) == ("not_ready", "stopped")


async def test_a_failing_collection_submitter_never_touches_the_task(store, tmp_path, caplog):
    """Its traceback is logged, with the credentials in the exception's text redacted."""

    def refuse(*, request, result, status):
        raise RuntimeError("storage down: password=hunter2 token=abc123")

    tiberon = scheduler(store, tmp_path, Executor(), Accounts(A, B), collection_submitter=refuse)
    await tiberon.enqueue(request("job-1"))
    await wait_for_state(store, "job-1", "succeeded")
    await asyncio.sleep(0.05)
    await tiberon.close()
    assert "卖家精灵成功任务提交采集数据沉淀失败：job_id=job-1" in caplog.text
    assert "storage down: password=*** token=***" in caplog.text
    assert "hunter2" not in caplog.text and "abc123" not in caplog.text


async def test_get_tiberon_keeps_one_scheduler_per_loop(config_dir):
    first = get_tiberon()
    assert get_tiberon(account_provider=object()) is first
    assert first.runtime_health()["checks"]["scheduler"] == "not_started"


class Reservations:
    def __init__(self):
        self.taken = []
        self.released = 0

    def reserve(self, *, settings, account, owner_id):
        self.taken.append((account.name, owner_id))
        return self

    def release_reservation(self):
        self.released += 1


@pytest.mark.parametrize(("behaviour", "state"), [("ok", "succeeded"), ("hang", "failed")])
async def test_browser_route_runs_hold_a_reservation_and_leave_nothing_behind(
    store, tmp_path, monkeypatch, caplog, recwarn, behaviour, state
):
    from kelvra.seller_sprite.services.tiberon import _process_resource_snapshot

    from kelvra.seller_sprite.browser_route import worker

    reservations = Reservations()
    monkeypatch.setattr(worker, "reserve_browser_route_worker", reservations.reserve)
    before = _process_resource_snapshot()["process_fd_count"]
    tasks_before = asyncio.all_tasks()
    executor = Executor(default=behaviour)
    options = dict(settings=settings(tmp_path, task_timeout_seconds=0.3))
    tiberon = scheduler(store, tmp_path, executor, Accounts(A, B), **options)
    for index in range(3):
        await tiberon.enqueue(request(f"job-{index}", mode="browser-route"))
    for index in range(3):
        await wait_for_state(store, f"job-{index}", state)
    await tiberon.close()
    assert reservations.taken == [("a", tiberon._session_owner_id)] * 3
    assert reservations.released == 3
    assert _process_resource_snapshot()["process_fd_count"] <= before
    assert [record for record in caplog.records if record.name == "asyncio"] == []
    assert [str(warning.message) for warning in recwarn] == []
    assert asyncio.all_tasks() == tasks_before
