import time
from datetime import UTC, datetime, timedelta, timezone

import pytest

from support.queue_store import events, record_event, request, sql, task_row


def enqueue(store, job_id, scope="s", **options):
    return store.enqueue(request=request(job_id), queue_scope=scope, root_dir="/r", **options)


def claim(store, key="k1", owner="owner", scope="s", lease=60.0):
    return store.claim_next_generic_for_account(
        queue_scope=scope,
        account_key=key,
        assigned_account=key,
        worker_key="w",
        execution_owner=owner,
        lease_seconds=lease,
    )


def iso(moment):
    return moment.isoformat(timespec="seconds")


def set_lease(store, job_id, expires):
    sql(
        store.db_path,
        "UPDATE seller_sprite_task_queue SET lease_expires_at = ? WHERE job_id = ?",
        expires,
        job_id,
    )


@pytest.fixture
def shanghai_clock(monkeypatch):
    monkeypatch.setenv("TZ", "Asia/Shanghai")
    time.tzset()
    yield
    monkeypatch.undo()
    time.tzset()


def test_recovery_requeues_expired_leases_as_instants(store, shanghai_clock):
    now = datetime.now(UTC)
    for job_id, key in (("expired", "k1"), ("elsewhere", "k2"), ("live", "k3")):
        enqueue(store, job_id)
        claim(store, key)
    store.create_mcp_run(request("expired"), "a@x.cn")
    store.mark_mcp_run_running("expired")
    # Ended a second ago, though as text it sorts after the +08:00 clock.
    set_lease(store, "expired", iso(now - timedelta(seconds=1)))
    # Still running for an hour, written by a scheduler five hours behind: as text it sorts first.
    set_lease(
        store,
        "elsewhere",
        iso((now + timedelta(hours=1)).astimezone(timezone(timedelta(hours=-5)))),
    )
    assert store.recover_expired_running_tasks() == 1
    status = store.get_status("expired")
    assert (status["state"], status["retry_reason"], status["assignment_generation"]) == (
        "queued",
        "lease_expired",
        2,
    )
    assert (status["assigned_account_key"], status["execution_owner"], status["started_at"]) == (
        None,
        None,
        None,
    )
    assert events(store, "expired")[-1] == ("queued", 2, 2, {"outcome": "queued"})
    run = store.get_mcp_run("expired")
    assert (run["result_state"], run["started_at"]) == ("queued", None)
    assert store.get_status("elsewhere")["state"] == "running"
    assert store.recover_expired_running_tasks() == 0


# A lease that cannot be read as a time is no lease: left alone, its task would run for ever.
@pytest.mark.parametrize(
    "change",
    ["execution_owner = NULL", "lease_expires_at = NULL", "lease_expires_at = 'next tuesday'"],
)
def test_a_running_row_without_a_readable_owner_or_lease_is_recovered(store, change):
    enqueue(store, "a")
    claim(store)
    sql(store.db_path, f"UPDATE seller_sprite_task_queue SET {change}")
    assert store.recover_expired_running_tasks() == 1
    assert store.get_status("a")["retry_reason"] == "lease_expired"


def test_renewals_extend_only_the_attempts_still_held(store):
    assert (
        store.renew_active_execution_leases(execution_owner="o", attempts=[], lease_seconds=5) == 0
    )
    enqueue(store, "a")
    enqueue(store, "b")
    claim(store, "k1", lease=0)
    claim(store, "k2", lease=0)
    store.reassign_task_for_failover(
        job_id="b",
        current_account_key="k2",
        current_generation=1,
        replacement_account_key="k9",
        replacement_account="S",
        worker_key="w",
        error_code="E",
        retry_reason="r",
    )
    attempts = [
        {"job_id": "a", "account_key": "k1", "assignment_generation": 1, "other": 1},
        {"job_id": "b", "account_key": "k2", "assignment_generation": 1},
        {"job_id": "a", "account_key": "k1"},
    ]
    assert (
        store.renew_active_execution_leases(
            execution_owner="owner", attempts=attempts, lease_seconds=600
        )
        == 1
    )
    assert task_row(store, "a")["lease_expires_at"] > task_row(store, "b")["lease_expires_at"]
    assert store.renew_execution_leases(execution_owner="owner", lease_seconds=600) == 2
    with pytest.raises(AttributeError):
        store.renew_active_execution_leases(
            execution_owner="owner", attempts=[("a",)], lease_seconds=600
        )
    with pytest.raises(TypeError):
        store.renew_active_execution_leases(execution_owner="o", attempts=(), lease_seconds=1)


def test_release_and_reset_requeue_by_owner_and_start(store):
    for job_id, key, owner in (("a", "k1", "one"), ("b", "k2", "two"), ("c", "k3", "two")):
        enqueue(store, job_id)
        claim(store, key, owner)
    assert store.release_running_tasks(execution_owner="nobody") == 0
    assert store.release_running_tasks(execution_owner="one") == 1
    assert task_row(store, "a")["retry_reason"] == "service_restart"
    sql(
        store.db_path,
        "UPDATE seller_sprite_task_queue SET started_at = '2025-01-01' WHERE job_id = 'b'",
    )
    assert store.reset_running_tasks(before_started_at="2025-06-01") == 1
    assert store.reset_running_tasks(before_started_at="") == 1
    assert task_row(store, "c")["retry_reason"] == "manual_requeue"
    assert store.running_account_keys(queue_scope="s") == set()


def test_the_remote_task_id_outlives_its_attempt(store):
    enqueue(store, "a")
    claim(store, owner="one")
    assert store.get_listing_analysis_task_id("a") is None
    assert not store.save_listing_analysis_task_id(
        job_id="a", task_id="r1", execution_owner="two", assignment_generation=1
    )
    assert store.save_listing_analysis_task_id(
        job_id="a", task_id="r1", execution_owner="one", assignment_generation=1
    )
    store.release_running_tasks(execution_owner="one")
    claim(store, owner="two")
    assert store.get_listing_analysis_task_id(job_id="a") == "r1"
    with pytest.raises(ValueError, match="^任务不存在：zzz$"):
        store.get_listing_analysis_task_id("zzz")


def test_running_account_keys_of_a_scope(store):
    enqueue(store, "a")
    enqueue(store, "b", scope="t")
    enqueue(store, "c")
    claim(store, "k1")
    claim(store, "k2", scope="t")
    store.claim_next(queue_scope="s", worker_key="w", assigned_account="x", account_key="")
    assert store.running_account_keys(queue_scope="s") == {"k1"}


def test_heartbeats_of_a_scheduler(store):
    def publish(**changes):
        values = dict(
            execution_owner="scheduler-1",
            lifecycle_state="running",
            generic_workers_alive=-3,
            listing_worker_alive=True,
            generic_available_capacity=2.9,
            listing_available_capacity=1,
            available_capacity=3,
            standby_capacity=4,
            last_claim_at=None,
            last_progress_at="p1",
        )
        return store.publish_runtime_heartbeat(**{**values, **changes})

    beat = publish(lifecycle_state="")
    assert list(beat.values())[1:2] + list(beat.values())[3:] == [
        "unknown",
        0,
        1,
        2,
        1,
        3,
        4,
        None,
        "p1",
    ]
    assert datetime.fromisoformat(beat["heartbeat_at"]).tzinfo is not None
    publish(last_claim_at="c1")
    assert publish(last_progress_at=None)["last_claim_at"] == "c1"
    assert store.mark_runtime_stopped(execution_owner="scheduler-1")
    stopped = store.get_runtime_heartbeat("scheduler-1")
    assert (
        stopped["lifecycle_state"],
        stopped["available_capacity"],
        stopped["standby_capacity"],
    ) == (
        "stopped",
        0,
        4,
    )
    assert (stopped["last_claim_at"], stopped["last_progress_at"]) == ("c1", "p1")
    assert not store.mark_runtime_stopped(execution_owner="nobody")
    with pytest.raises(ValueError, match="^卖家精灵调度器运行态不存在：nobody$"):
        store.get_runtime_heartbeat(execution_owner="nobody")
    with pytest.raises(TypeError):
        publish(lifecycle_state=None)


def test_lookups_of_one_task(store):
    enqueue(store, "pool", credential_scope="scope-1")
    store.enqueue(
        request=request("own"),
        queue_scope="s",
        root_dir="/r",
        account_route="user_binding",
        requested_account_id="acct",
        requested_account_key="key",
    )
    assert store.get_request("pool") == request("pool")
    assert store.get_task_account_binding("pool") == {
        "assigned_account": None,
        "assigned_account_key": None,
    }
    assert store.get_task_account_binding("own") == {
        "assigned_account": None,
        "assigned_account_key": None,
        "account_route": "user_binding",
        "requested_account_id": "acct",
        "requested_account_key": "key",
    }
    assert store.get_task_context("pool") == {
        "credential_scope": "scope-1",
        "runtime_auth_required": False,
        "expected_user_email": None,
        "session_id": None,
        "jwt": None,
    }
    for lookup in (store.get_request, store.get_task_account_binding, store.get_task_context):
        with pytest.raises(ValueError, match="^任务不存在：zzz$"):
            lookup("zzz")
    sql(store.db_path, "UPDATE seller_sprite_task_queue SET request_json = 'null'")
    with pytest.raises(TypeError, match="must be a mapping"):
        store.get_request("pool")
    sql(store.db_path, "UPDATE seller_sprite_task_queue SET request_json = '{oops'")
    with pytest.raises(ValueError):
        store.get_request("pool")
    # The status view and the claims go on with an unreadable request.
    status = store.get_status("pool")
    assert (status["scenario"], status["site"], status["period"]) == (None, None, None)
    assert claim(store)["job_id"] == "pool"


def test_lists_and_the_queue_summary(store):
    summary = store.queue_status()
    assert (summary["total"], summary["by_state"], summary["oldest_queued_at"]) == (0, {}, None)
    assert summary["db_path"] == str(store.db_path)
    for job_id in ("a", "b", "c"):
        enqueue(store, job_id)
    store.enqueue(
        request=request("own"), queue_scope="s", root_dir="/r", account_route="user_binding"
    )
    claim(store)
    assert [task["job_id"] for task in store.list_tasks()] == ["own", "c", "b", "a"]
    assert [task["job_id"] for task in store.list_tasks(state="running")] == ["a"]
    assert store.list_tasks(state="RUNNING") == []
    assert len(store.list_tasks(limit=0)) == 1
    assert store.list_queued_shared_pool_job_ids() == ("b", "c")
    summary = store.queue_status(stale_running_seconds=-10)
    assert (summary["total"], summary["by_state"], summary["stale_running_count"]) == (
        4,
        {"queued": 3, "running": 1},
        1,
    )
    assert store.queue_status()["stale_running_count"] == 0


def test_the_stale_count_compares_start_times_as_instants(store, shanghai_clock):
    enqueue(store, "a")
    claim(store)
    started = datetime.now(UTC) - timedelta(minutes=10)
    west = started.astimezone(timezone(timedelta(hours=-5)))
    sql(store.db_path, "UPDATE seller_sprite_task_queue SET started_at = ?", iso(west))
    assert store.queue_status(stale_running_seconds=3600)["stale_running_count"] == 0
    assert store.queue_status(stale_running_seconds=60)["stale_running_count"] == 1


def finished(store, job_id, key):
    enqueue(store, job_id)
    claim(store, key)
    store.finish_task_if_current(
        job_id=job_id,
        account_key=key,
        assignment_generation=1,
        result_path="/p",
        row_count=1,
        export_payload=None,
    )


def test_the_success_feed_pages_by_cursor_and_cut_over_instant(store):
    for job_id, key in (("a", "k1"), ("b", "k2"), ("c", "k3")):
        finished(store, job_id, key)
    sql(
        store.db_path,
        "UPDATE seller_sprite_collection_success_events SET succeeded_at = "
        "'2026-03-01T10:00:00+08:00' WHERE job_id = 'a'",
    )

    def page(cutover="2026-03-01T02:00:00+00:00", cursor=0, limit=500):
        feed = store.list_succeeded_for_collection_storage(
            cutover_at=cutover, cursor=cursor, limit=limit
        )
        return [(task["job_id"], task["collection_cursor"]) for task in feed]

    assert page() == [("a", 1), ("b", 2), ("c", 3)]
    assert page(cutover="2026-03-01T02:00:01+00:00") == [("b", 2), ("c", 3)]
    assert page(cursor=1, limit=1) == [("b", 2)]
    assert page(cursor=-4, limit=0) == [("a", 1)]
    assert page(cursor=3) == []
    assert page(cutover="not a time") == []
    store.fail_tasks(state="succeeded", job_ids=["b"])
    assert page() == [("a", 1), ("c", 3)]


def test_bulk_abort_fails_the_matching_tasks_with_their_records(store):
    for job_id in ("a", "b", "c"):
        enqueue(store, job_id)
    store.create_mcp_run(request("a"), "a@x.cn")
    sql(
        store.db_path,
        "UPDATE seller_sprite_task_queue SET created_at = '2025-01-01' WHERE job_id = 'c'",
    )
    claim(store)
    assert store.fail_tasks(job_ids=["b", "b", "a", "zzz"]) == 1
    assert store.fail_tasks(before="2025-01-01") == 1
    assert store.fail_tasks(job_ids=["zzz"]) == 0
    status = store.get_status("b")
    assert (status["state"], status["error"]) == (
        "failed",
        {"code": "SELLER_SPRITE_QUEUE_ABORTED", "message": "人工终止队列任务"},
    )
    assert "人工终止" in task_row(store, "b")["error_json"]
    assert events(store, "b") == [("failed", 1, 0, {"outcome": "failed"})]
    assert store.fail_tasks(state="running", job_ids=[], reason="停") == 1
    row = task_row(store, "a")
    assert (row["status"], row["execution_owner"], row["last_error_code"]) == (
        "failed",
        "owner",
        None,
    )
    assert store.get_mcp_run("a")["error_json"]["message"] == "停"
    assert not store.update_task_progress(
        job_id="a",
        account_key="k1",
        assignment_generation=1,
        execution_owner="owner",
        stage="processing",
    )


def test_queued_dedicated_tasks_fail_when_their_account_is_gone(store):
    def dedicated(job_id, email):
        store.enqueue_owned_mcp_run(
            request=request(job_id),
            queue_scope="s",
            root_dir="/r",
            user_email=email,
            account_route="user_binding",
            requested_account_id="acct",
            requested_account_key="key",
        )

    dedicated("a", "Ann@X.cn")
    dedicated("b", "ann@x.cn")
    dedicated("c", "bob@x.cn")
    store.enqueue(
        request=request("pool"), queue_scope="s", root_dir="/r", expected_user_email="ann@x.cn"
    )
    reason = "卖家精灵专属账号绑定已失效或无法读取，请重新绑定后提交任务"
    assert not store.fail_queued_user_binding_task(job_id="pool", reason=reason)
    assert store.fail_queued_user_binding_task(job_id="c", reason=reason)
    assert store.get_mcp_run("c")["error_json"] == {
        "code": "SELLER_SPRITE_DEDICATED_ACCOUNT_UNAVAILABLE",
        "message": reason,
    }
    assert store.fail_queued_user_binding_tasks(user_email="  ANN@x.cn ", reason="gone") == 2
    assert store.fail_queued_user_binding_tasks(user_email="ann@x.cn", reason="gone") == 0
    assert task_row(store, "a")["expected_user_email"] is None
    assert task_row(store, "pool")["status"] == "queued"
    assert events(store, "a") == [("failed", 1, 0, {"outcome": "failed"})]


def test_account_events_are_kept_as_given(store):
    def record(job_id, **changes):
        record_event(store, "login_failed", job_id=job_id, **changes)

    record("a", metadata={})
    record("b", account_key="k", duration_ms=12, metadata={"说明": "x"})
    record("a", assignment_generation=2.7)
    events = store.list_account_events()
    assert [event["job_id"] for event in events] == ["a", "b", "a"]
    assert "id" not in events[0] and len(events[0]) == 17
    assert (
        events[1]["metadata"],
        events[1]["duration_ms"],
        events[0]["assignment_generation"],
    ) == (
        {"说明": "x"},
        12,
        2,
    )
    assert events[2]["metadata"] == {}
    assert len(store.list_account_events(job_id="a")) == 2
    assert len(store.list_account_events(job_id="", limit=2.5)) == 2
    assert len(store.list_account_events(limit=-1)) == 1
    with pytest.raises(TypeError):
        store.list_account_events(limit="1")


def test_quarantine_of_credential_versions(store):
    def quarantine(version="v1", ttl=3600, reason="auth"):
        store.quarantine_account(
            account_key="k",
            credential_version=version,
            reason=reason,
            error_code="SELLER_SPRITE_AUTHENTICATION_ERROR",
            ttl_seconds=ttl,
        )

    assert store.list_active_account_quarantines() == set()
    quarantine()
    first = sql(store.db_path, "SELECT * FROM seller_sprite_account_quarantine")[0]
    assert first["expires_at"].endswith("+00:00") and first["failure_count"] == 1
    quarantine(ttl=1800, reason="again")
    second = sql(store.db_path, "SELECT * FROM seller_sprite_account_quarantine")[0]
    assert (second["failure_count"], second["reason"], second["first_failed_at"]) == (
        2,
        "again",
        first["first_failed_at"],
    )
    assert second["expires_at"] < first["expires_at"]
    assert store.is_account_quarantined(account_key="k", credential_version="v1")
    assert not store.is_account_quarantined(account_key="k", credential_version="v2")
    active = store.list_active_account_quarantines()
    assert active == {("k", "v1")} and active is not store.list_active_account_quarantines()
    sql(
        store.db_path,
        "UPDATE seller_sprite_account_quarantine SET expires_at = ?",
        iso(datetime.now(UTC)),
    )
    quarantine(version="v3", ttl=0)
    assert not store.is_account_quarantined(account_key="k", credential_version="v1")
    # Reading one pair purges the expired rows of every pair; a zero lease lasts a second.
    left = sql(store.db_path, "SELECT credential_version FROM seller_sprite_account_quarantine")
    assert {"credential_version": "v1"} not in left


def test_times_carry_the_local_offset(store, shanghai_clock):
    assert enqueue(store, "a")["created_at"].endswith("+08:00")


def test_a_quarantine_lasts_its_whole_ttl_late_in_a_second(store):
    for _ in range(3):
        before = datetime.now(UTC)
        store.quarantine_account(
            account_key="k",
            credential_version="v",
            reason="r",
            error_code="E",
            ttl_seconds=1,
        )
        after = datetime.now(UTC)
        row = sql(store.db_path, "SELECT expires_at FROM seller_sprite_account_quarantine")[0]
        expires = datetime.fromisoformat(row["expires_at"])
        # The store reads its clock between the two, and may cross into the next second.
        assert before + timedelta(seconds=1) <= expires <= after + timedelta(seconds=2)
        assert store.is_account_quarantined(account_key="k", credential_version="v")
        time.sleep(0.37)
