import dataclasses
import json
import sqlite3

import pytest
from kelvra.seller_sprite.services.halvard import FailoverReassignmentResult

from support.queue_store import events, request, sql, task_row

GENERIC, LISTING = "keyword-research", "listing-analysis"


def enqueue(store, job_id, scenario=GENERIC, scope="s", **options):
    return store.enqueue(
        request=request(job_id, scenario), queue_scope=scope, root_dir="/r", **options
    )


def dedicated(store, job_id, account="acct", key="key", email="u@x.cn", scope="s"):
    return store.enqueue_owned_mcp_run(
        request=request(job_id),
        queue_scope=scope,
        root_dir="/r",
        user_email=email,
        account_route="user_binding",
        requested_account_id=account,
        requested_account_key=key,
    )


def claim_generic(store, key, scope="s", owner="owner"):
    return store.claim_next_generic_for_account(
        queue_scope=scope,
        account_key=key,
        assigned_account=key.upper(),
        worker_key="w-" + key,
        execution_owner=owner,
    )


def test_enqueue_stores_the_routing_and_returns_the_status(store, tmp_path):
    status = enqueue(store, "a")
    assert list(status)[:10] == [
        "job_id",
        "scenario",
        "site",
        "period",
        "state",
        "stage",
        "progress_stage",
        "progress_at",
        "progress_sequence",
        "position",
    ]
    assert len(status) == 30
    assert (status["state"], status["stage"], status["position"], status["task_kind"]) == (
        "queued",
        "queued",
        1,
        "generic",
    )
    row = task_row(store, "a")
    assert (row["account_route"], row["runtime_auth_required"], row["credential_scope"]) == (
        "shared_pool",
        0,
        None,
    )
    assert json.loads(row["request_json"])["params"] == {"keyword": "灯"}
    assert "灯" in row["request_json"]
    store.enqueue(
        request=request("b"), queue_scope="s", root_dir=tmp_path, runtime_auth_required="y"
    )
    assert (task_row(store, "b")["runtime_auth_required"], task_row(store, "b")["root_dir"]) == (
        1,
        str(tmp_path),
    )
    with pytest.raises(sqlite3.IntegrityError):
        enqueue(store, "a")


@pytest.mark.parametrize("route", ["", "shared-pool", "SHARED_POOL", "user_binding "])
def test_a_route_that_no_claim_reads_is_refused_before_anything_is_written(store, route):
    """Such a task would stay queued for ever."""
    message = "^account_route must be 'shared_pool' or 'user_binding', not "
    with pytest.raises(ValueError, match=message):
        enqueue(store, "a", account_route=route)
    with pytest.raises(ValueError, match=message):
        store.enqueue_owned_mcp_run(
            request=request("b"),
            queue_scope="s",
            root_dir="/r",
            user_email="u@x.cn",
            account_route=route,
        )
    assert sql(store.db_path, "SELECT COUNT(*) AS n FROM seller_sprite_task_queue")[0]["n"] == 0
    with pytest.raises(ValueError, match="^MCP 调用记录不存在：b$"):
        store.get_mcp_run("b")


def test_an_owned_mcp_run_is_written_with_its_task(store):
    dedicated(store, "a")
    row = task_row(store, "a")
    assert (row["expected_user_email"], row["runtime_auth_required"]) == ("u@x.cn", 0)
    run = store.get_mcp_run("a")
    assert (run["user_email"], run["mode"], run["result_state"], run["params_json"]) == (
        "u@x.cn",
        "browser-route",
        "queued",
        {"keyword": "灯"},
    )
    assert run["created_at"] == run["updated_at"]
    store.create_mcp_run(request("b"), "b@x.cn")
    with pytest.raises(sqlite3.IntegrityError):  # the task row does not stay alone
        dedicated(store, "b")
    assert store.list_tasks() == [store.get_status("a")]


@pytest.mark.parametrize(
    "given, expected",
    [(" LISTING-Analysis ", "listing_analysis"), ("listing_analysis", "generic"), ("x", "generic")],
)
def test_the_task_kind_follows_the_scenario(store, given, expected):
    assert enqueue(store, "a", given)["task_kind"] == expected


def test_positions_count_per_scope_and_kind(store):
    assert [enqueue(store, job)["position"] for job in ("a", "b")] == [1, 2]
    assert enqueue(store, "c", LISTING)["position"] == 1
    assert enqueue(store, "d", scope="other")["position"] == 1
    claim_generic(store, "k1")
    assert store.get_status("b")["position"] == 1


def test_claims_take_the_oldest_task_and_record_the_attempt(store):
    enqueue(store, "a")
    enqueue(store, "b")
    status = store.claim_next_generic_for_account(
        queue_scope="s",
        account_key="k1",
        assigned_account="Ann",
        worker_key="w1",
        lease_seconds=120,
    )
    assert (status["job_id"], status["state"], status["stage"]) == ("a", "running", "claimed")
    assert (status["assigned_account"], status["assigned_account_key"], status["worker_key"]) == (
        "Ann",
        "k1",
        "w1",
    )
    assert (status["execution_owner"], status["assignment_generation"]) == ("worker:w1", 1)
    assert status["lease_expires_at"] > status["started_at"]
    assert events(store, "a") == [("claimed", 1, 1, {})]
    # One running task per account and scope; another account takes the next.
    assert claim_generic(store, "k1") is None
    assert claim_generic(store, "k2")["job_id"] == "b"
    assert claim_generic(store, "k3") is None


def test_the_claim_paths_keep_to_their_tasks(store):
    enqueue(store, "listing", LISTING)
    dedicated(store, "dedicated")
    enqueue(store, "generic", scope="t")
    assert claim_generic(store, "k1") is None
    listing = store.claim_next_listing_analysis(
        queue_scope="s", worker_key="w", assigned_account="A", account_key="k1"
    )
    assert listing["job_id"] == "listing"
    enqueue(store, "listing-2", LISTING)
    assert (
        store.claim_next_listing_analysis(
            queue_scope="s", worker_key="w", assigned_account="B", account_key="k2"
        )
        is None
    )
    # claim_next waits until nothing of the scope runs, and never takes a dedicated task.
    assert store.claim_next(queue_scope="s", worker_key="w", assigned_account="C") is None
    assert store.claim_next(queue_scope="t", worker_key="w", assigned_account="C")["job_id"] == (
        "generic"
    )


def test_a_legacy_run_without_an_account_holds_the_generic_claims_of_its_scope(store):
    enqueue(store, "legacy")
    enqueue(store, "next")
    enqueue(store, "listing", LISTING)
    legacy = store.claim_next(queue_scope="s", worker_key="w", assigned_account="old")
    assert (legacy["job_id"], legacy["assigned_account_key"]) == ("legacy", None)
    assert claim_generic(store, "k1") is None
    assert (
        store.claim_next_listing_analysis(
            queue_scope="s", worker_key="w", assigned_account="A", account_key="k1"
        )["job_id"]
        == "listing"
    )


def test_dedicated_tasks_need_their_account_and_respect_the_cap(store):
    for index in range(5):
        dedicated(store, f"d{index}", account=f"acct{index}", key=f"key{index}")
    candidate = store.next_user_binding_candidate(queue_scope="s")
    assert candidate == {
        "job_id": "d0",
        "task_kind": "generic",
        "expected_user_email": "u@x.cn",
        "requested_account_id": "acct0",
        "requested_account_key": "key0",
    }

    def take(index, account=None, key=None, **options):
        return store.claim_user_binding_task(
            job_id=f"d{index}",
            account_id=account or f"acct{index}",
            account_key=key or f"key{index}",
            assigned_account="A",
            worker_key="w",
            **options,
        )

    assert take(0, account="other") is None
    assert take(0, key="other") is None
    assert [take(index)["state"] for index in range(3)] == ["running"] * 3
    assert take(3) is None
    assert take(3, max_active_tasks=4)["job_id"] == "d3"
    assert take(0) is None  # no longer queued
    assert take(9) is None  # unknown
    assert store.next_user_binding_candidate(queue_scope="s")["job_id"] == "d4"


@pytest.mark.parametrize("cap", [0, -5, 1.9])
def test_a_cap_below_two_allows_one_dedicated_task(store, cap):
    dedicated(store, "a", key="k1")
    dedicated(store, "b", key="k2")
    assert store.claim_user_binding_task(
        job_id="a",
        account_id="acct",
        account_key="k1",
        assigned_account="A",
        worker_key="w",
        max_active_tasks=cap,
    )
    assert (
        store.claim_user_binding_task(
            job_id="b",
            account_id="acct",
            account_key="k2",
            assigned_account="A",
            worker_key="w",
            max_active_tasks=cap,
        )
        is None
    )


def failover(store, key, generation, replacement="k9", job_id="a"):
    return store.reassign_task_for_failover(
        job_id=job_id,
        current_account_key=key,
        current_generation=generation,
        replacement_account_key=replacement,
        replacement_account="Standby",
        worker_key="w9",
        error_code="AUTH",
        retry_reason="account_authentication_failed",
    )


def test_failover_moves_the_attempt_or_says_why_not(store):
    enqueue(store, "a")
    enqueue(store, "b")
    claim_generic(store, "k1")
    claim_generic(store, "k2")
    assert failover(store, "k1", 2) == FailoverReassignmentResult("stale_attempt")
    assert failover(store, "k1", 1, replacement="k2") == FailoverReassignmentResult(
        "replacement_busy"
    )
    moved = failover(store, "k1", 1)
    assert moved.outcome == "reassigned"
    status = moved.status
    assert (status["stage"], status["assigned_account_key"], status["assignment_generation"]) == (
        "reassigned",
        "k9",
        2,
    )
    assert (status["failover_count"], status["last_error_code"], status["retry_reason"]) == (
        1,
        "AUTH",
        "account_authentication_failed",
    )
    assert task_row(store, "a")["last_failed_account_key"] == "k1"
    assert events(store, "a")[-1] == ("reassigned", 2, 2, {"outcome": "reassigned"})
    assert failover(store, "k1", 1).outcome == "stale_attempt"
    # The superseded attempt can end nothing.
    assert not store.fail_task_if_current(
        job_id="a", account_key="k1", assignment_generation=1, error_payload={"code": "X"}
    )
    with pytest.raises(dataclasses.FrozenInstanceError):
        moved.outcome = "x"


def test_a_failover_to_its_own_account_is_not_busy(store):
    enqueue(store, "a")
    claim_generic(store, "k1")
    assert failover(store, "k1", 1, replacement="k1").status["failover_count"] == 1


def finish(store, job_id="a", key="k1", generation=1, **changes):
    arguments = dict(
        job_id=job_id,
        account_key=key,
        assignment_generation=generation,
        result_path="/out.xlsx",
        row_count=7,
        export_payload={"file": "结果"},
        mcp_export_payload={"format": "xlsx"},
    )
    return store.finish_task_and_mcp_run_if_current(**{**arguments, **changes})


def test_the_current_attempt_finishes_its_task_and_mcp_run_together(store):
    dedicated(store, "a", key="k1")
    store.claim_user_binding_task(
        job_id="a",
        account_id="acct",
        account_key="k1",
        assigned_account="A",
        worker_key="w",
        execution_owner="owner",
    )
    assert not finish(store, generation=2)
    assert not finish(store, key="k2")
    assert finish(store)
    status = store.get_status("a")
    assert (status["state"], status["stage"], status["progress_stage"]) == (
        "succeeded",
        "finished",
        "succeeded",
    )
    assert (status["export"], status["execution_owner"], status["lease_expires_at"]) == (
        {"file": "结果"},
        None,
        None,
    )
    row = task_row(store, "a")
    assert (row["expected_user_email"], row["runtime_auth_required"]) == (None, 0)
    run = store.get_mcp_run("a")
    assert (run["result_state"], run["result_row_count"], run["result_export_format"]) == (
        "succeeded",
        7,
        "xlsx",
    )
    assert (run["result_export_filename"], run["result_export_job_id"]) == (None, "a")
    assert events(store, "a")[-1] == ("succeeded", 2, 1, {"outcome": "succeeded"})
    assert not finish(store)  # already ended
    feed = store.list_succeeded_for_collection_storage(cutover_at="2000-01-01T00:00:00Z", cursor=0)
    assert [(task["job_id"], task["collection_cursor"]) for task in feed] == [("a", 1)]


def test_a_missing_mcp_run_record_rolls_the_success_back(store):
    enqueue(store, "a")
    claim_generic(store, "k1")
    with pytest.raises(ValueError, match="^MCP 调用记录不存在：a$"):
        finish(store)
    assert store.get_status("a")["state"] == "running"
    assert events(store, "a") == [("claimed", 1, 1, {})]
    assert finish(store, mcp_export_payload=None)


def test_the_guarded_failure_stores_the_error_and_its_code(store):
    dedicated(store, "a", key="k1")
    store.claim_user_binding_task(
        job_id="a", account_id="acct", account_key="k1", assigned_account="A", worker_key="w"
    )
    error = {"message": "登录失败"}
    assert store.fail_task_and_mcp_run_if_current(
        job_id="a",
        account_key="k1",
        assignment_generation=1,
        error_payload=error,
        update_mcp_run=True,
    )
    row = task_row(store, "a")
    assert (row["status"], row["last_error_code"], row["error_json"]) == (
        "failed",
        "",
        '{"message": "登录失败"}',
    )
    assert store.get_mcp_run("a")["error_json"] == error
    # The account is free again at once.
    dedicated(store, "b", key="k1")
    assert store.claim_user_binding_task(
        job_id="b", account_id="acct", account_key="k1", assigned_account="A", worker_key="w"
    )


def test_the_unguarded_writes(store):
    enqueue(store, "a")
    claim_generic(store, "k1")
    assert not store.fail_queued_task(job_id="a", error_payload={"code": "X"})
    store.finish_task(job_id="a", result_path="/p", row_count=1, export_payload=None)
    store.finish_task(job_id="a", result_path="/q", row_count=2, export_payload=None)
    feed = sql(store.db_path, "SELECT succeeded_at FROM seller_sprite_collection_success_events")
    assert len(feed) == 1
    assert [event[:2] for event in events(store, "a")] == [
        ("claimed", 1),
        ("succeeded", 2),
        ("succeeded", 3),
    ]
    store.fail_task(job_id="a", error_payload={"code": "LATE"})
    row = task_row(store, "a")
    assert (row["status"], row["result_path"], row["last_error_code"]) == ("failed", "/q", None)
    assert store.list_succeeded_for_collection_storage(cutover_at="2000-01-01", cursor=0) == []
    store.finish_task(job_id="nobody", result_path="/p", row_count=1, export_payload=None)
    store.fail_task(job_id="nobody", error_payload={})
    enqueue(store, "b")
    assert store.fail_queued_task(job_id="b", error_payload={"code": "X"})
    assert store.get_status("b")["stage"] == "failed"


def update(store, stage, generation=1, owner="owner", key="k1", metadata=None):
    return store.update_task_progress(
        job_id="a",
        account_key=key,
        assignment_generation=generation,
        execution_owner=owner,
        stage=stage,
        metadata=metadata,
    )


def test_progress_belongs_to_the_current_attempt(store):
    enqueue(store, "a")
    claim_generic(store, "k1")
    metadata = {
        "outcome": "nope",
        "poll_status": " running ",
        "poll_total": -1,
        "poll_attempt": 3,
        "account": "secret",
    }
    assert update(store, " Remote_Poll ", metadata=metadata)
    assert update(store, "succeeded", metadata={"outcome": " QUEUED ", "poll_total": True})
    assert not update(store, "processing", owner="other")
    assert not update(store, "processing", generation=2)
    assert events(store, "a") == [
        ("claimed", 1, 1, {}),
        ("remote_poll", 2, 1, {"poll_attempt": 3, "poll_status": "RUNNING"}),
        ("succeeded", 3, 1, {"outcome": "queued"}),
    ]
    stored = sql(store.db_path, "SELECT metadata_json FROM seller_sprite_task_progress_events")
    assert stored[1]["metadata_json"] == '{"poll_attempt": 3, "poll_status": "RUNNING"}'
    assert store.get_status("a")["state"] == "running"
    for stage in ("finished", "running", ""):
        with pytest.raises(ValueError) as raised:
            update(store, stage)
        assert str(raised.value) == "不支持的卖家精灵任务进度阶段：" + stage


def test_the_timeline_reads_the_first_events_within_its_limit(store):
    enqueue(store, "a")
    claim_generic(store, "k1")
    for _ in range(4):
        update(store, "requesting")
    assert [
        event["sequence"] for event in store.list_task_progress_events(job_id="a", limit=2)
    ] == [
        1,
        2,
    ]
    assert len(store.list_task_progress_events(job_id="a", limit=-5)) == 1
    assert store.list_task_progress_events(job_id="nobody") == []


def test_mcp_run_records_move_through_their_states(store):
    store.create_mcp_run(request("a", params=None), "a@x.cn")
    assert store.get_mcp_run("a")["params_json"] is None
    store.finish_mcp_run_failed("a", {"code": "E"})
    store.mark_mcp_run_running("a")
    run = store.get_mcp_run("a")
    assert (run["result_state"], run["error_json"]) == ("running", {"code": "E"})
    store.finish_mcp_run_success("a", 3, {})
    run = store.get_mcp_run("a")
    assert (run["result_state"], run["error_json"], run["result_export_job_id"]) == (
        "succeeded",
        None,
        "a",
    )
    for write in (
        lambda: store.get_mcp_run(""),
        lambda: store.mark_mcp_run_running("b"),
        lambda: store.finish_mcp_run_failed("b", {}),
    ):
        with pytest.raises(ValueError, match="^MCP 调用记录不存在："):
            write()
    with pytest.raises(TypeError):
        store.get_mcp_run(1)


@pytest.mark.parametrize(
    "call",
    [
        lambda store: store.enqueue(request("a"), "s", "/r"),
        lambda store: store.enqueue(request=request("a"), queue_scope=None, root_dir="/r"),
        lambda store: store.get_status(None),
        lambda store: store.fail_task(job_id="a", error_payload=["x"]),
        lambda store: store.fail_tasks(job_ids=("a",)),
        lambda store: store.list_tasks(limit="5"),
        lambda store: store.record_account_event(event_type="x"),
    ],
)
def test_wrong_arguments_are_refused_before_the_database_is_touched(store, call):
    with pytest.raises(TypeError):
        call(store)
    assert sql(store.db_path, "SELECT COUNT(*) AS n FROM seller_sprite_task_queue") == [{"n": 0}]


@pytest.mark.parametrize(
    "expected, stored", [(None, "u@x.cn"), ("", "u@x.cn"), ("v@x.cn", "v@x.cn")]
)
def test_an_owned_task_expects_its_submitter_unless_told_otherwise(store, expected, stored):
    store.enqueue_owned_mcp_run(
        request=request("a"),
        queue_scope="s",
        root_dir="/r",
        user_email="u@x.cn",
        expected_user_email=expected,
    )
    assert task_row(store, "a")["expected_user_email"] == stored
    assert store.get_mcp_run("a")["user_email"] == "u@x.cn"
