import json
import sqlite3

import pytest
from kelvra.seller_sprite.services.halvard import ZevuvuDpriteHalvard

from kelvra.seller_sprite.services import halvard
from support.modes import database_in_use, mode
from support.processes import race
from support.queue_store import request, sql, task_row

OLDEST_TASKS = """
CREATE TABLE seller_sprite_task_queue (
    id INTEGER PRIMARY KEY AUTOINCREMENT, job_id TEXT NOT NULL UNIQUE, queue_scope TEXT NOT NULL,
    status TEXT NOT NULL, request_json TEXT NOT NULL, root_dir TEXT NOT NULL,
    created_at TEXT NOT NULL, started_at TEXT, finished_at TEXT, assigned_account TEXT,
    worker_key TEXT, result_path TEXT, row_count INTEGER NOT NULL DEFAULT 0, export_json TEXT,
    error_json TEXT)
"""
OLDEST_RUNS = """
CREATE TABLE seller_sprite_mcp_runs (
    job_id TEXT NOT NULL PRIMARY KEY, user_email TEXT NOT NULL, scenario TEXT NOT NULL,
    mode TEXT NOT NULL, params_json TEXT NOT NULL, result_state TEXT NOT NULL,
    created_at TEXT NOT NULL)
"""
INDEXES = {
    "ix_seller_sprite_collection_success_events",
    "uq_seller_sprite_running_account",
    "ix_seller_sprite_task_queue_live_status",
    "ix_seller_sprite_account_events_created_at",
    "ix_seller_sprite_account_events_job_id",
    "ix_seller_sprite_account_events_account_key",
    "ix_seller_sprite_account_events_event_type",
    "ix_seller_sprite_account_quarantine_expires_at",
    "ix_seller_sprite_progress_job_sequence",
    "ix_seller_sprite_runtime_heartbeat_at",
}
T0, T1, T2 = "2025-01-01T08:00:00+08:00", "2025-01-01T09:00:00+08:00", "2025-01-01T10:00:00+08:00"


def oldest_file(path, rows):
    db = sqlite3.connect(path, isolation_level=None)
    db.execute(OLDEST_TASKS)
    db.execute(OLDEST_RUNS)
    for job_id, status, request_json, times in rows:
        db.execute(
            "INSERT INTO seller_sprite_task_queue (job_id, queue_scope, status, request_json,"
            " root_dir, created_at, started_at, finished_at) VALUES (?, 's', ?, ?, '/r', ?, ?, ?)",
            (job_id, status, request_json, *times),
        )
    db.execute(
        "INSERT INTO seller_sprite_mcp_runs"
        " VALUES ('broken', 'a@x.cn', 'x', 'm', '{}', 'queued', ?)",
        (T0,),
    )
    db.close()


def scenario(name):
    return json.dumps({"scenario": name, "site": "US", "period": "7d"})


def test_a_new_file_gets_the_whole_layout(tmp_path, config_dir):
    store = ZevuvuDpriteHalvard("")
    assert store.db_path == config_dir / "seller_sprite" / "queue.sqlite3"
    tables = {row["name"] for row in sql(store.db_path, "SELECT name FROM sqlite_master")}
    assert {
        "seller_sprite_task_queue",
        "seller_sprite_collection_success_events",
        "seller_sprite_mcp_runs",
        "seller_sprite_account_events",
        "seller_sprite_account_quarantine",
        "seller_sprite_task_progress_events",
        "seller_sprite_runtime_heartbeats",
    } <= tables
    assert tables >= INDEXES
    assert sql(store.db_path, "PRAGMA user_version") == [{"user_version": 8}]
    assert sql(store.db_path, "PRAGMA journal_mode") == [{"journal_mode": "wal"}]
    assert halvard.QUEUE_SCHEMA_VERSION == 8


def test_the_oldest_layout_is_upgraded_and_unreadable_queued_tasks_are_isolated(tmp_path):
    path = tmp_path / "old.sqlite3"
    oldest_file(
        path,
        [
            ("queued", "queued", scenario(" LISTING-Analysis "), (T0, None, None)),
            ("running", "running", scenario("listing_analysis"), (T0, T1, None)),
            ("done", "succeeded", json.dumps({"site": "US"}), (T0, T1, T2)),
            ("failed", "failed", scenario("x"), (T0, None, None)),
            ("broken", "queued", "[1, 2]", (T0, None, None)),
            ("broken-running", "running", "{not json", (T0, T1, None)),
        ],
    )
    store = ZevuvuDpriteHalvard(path)
    rows = {
        row["job_id"]: row
        for row in sql(path, "SELECT * FROM seller_sprite_task_queue ORDER BY id")
    }
    upgraded = [
        (job_id, row["status"], row["task_kind"], row["progress_stage"], row["progress_at"])
        for job_id, row in rows.items()
    ]
    assert upgraded == [
        ("queued", "queued", "listing_analysis", "queued", T0),
        ("running", "running", "generic", "claimed", T1),
        ("done", "succeeded", "generic", "finished", T2),
        ("failed", "failed", "generic", "failed", T0),
        ("broken", "failed", "generic", "queued", T0),
        ("broken-running", "running", "generic", "claimed", T1),
    ]
    assert {row["account_route"] for row in rows.values()} == {"shared_pool"}
    assert {row["assignment_generation"] for row in rows.values()} == {0}
    broken = rows["broken"]
    error = {
        "code": "SELLER_SPRITE_QUEUE_MIGRATION_ERROR",
        "message": "历史任务 request_json 无法解析，不能安全迁移任务类型",
    }
    assert json.loads(broken["error_json"]) == error
    assert "历史任务" in broken["error_json"] and broken["finished_at"]
    assert rows["broken-running"]["error_json"] is None
    # Its MCP run record fails with it, and the old record table gained its columns.
    run = store.get_mcp_run("broken")
    assert (run["result_state"], run["error_json"]) == ("failed", error)
    assert sql(path, "SELECT updated_at FROM seller_sprite_mcp_runs") == [
        {"updated_at": run["updated_at"]}
    ]
    # A status view of the unreadable running task still works.
    assert store.get_status("broken-running")["scenario"] is None


def test_every_construction_sets_the_kinds_of_live_tasks_back_from_their_requests(store):
    store.enqueue(request=request("a"), queue_scope="s", root_dir="/r")
    sql(store.db_path, "UPDATE seller_sprite_task_queue SET task_kind = 'listing_analysis'")
    ZevuvuDpriteHalvard(store.db_path)
    assert task_row(store, "a")["task_kind"] == "generic"


def test_isolation_clears_the_credentials_of_the_task(store):
    store.enqueue(
        request=request("a"),
        queue_scope="s",
        root_dir="/r",
        credential_scope="scope",
        runtime_auth_required=True,
        expected_user_email="a@x.cn",
    )
    sql(
        store.db_path,
        "UPDATE seller_sprite_task_queue SET request_json = 'oops', session_id = 's', jwt = 't'",
    )
    ZevuvuDpriteHalvard(store.db_path)
    row = task_row(store, "a")
    assert row["status"] == "failed"
    assert [
        row[column] for column in ("credential_scope", "expected_user_email", "session_id")
    ] == [
        None,
        None,
        None,
    ]
    assert (row["jwt"], row["runtime_auth_required"]) == (None, 0)


def test_two_running_tasks_on_one_account_fail_the_upgrade_and_change_nothing(tmp_path):
    path = tmp_path / "old.sqlite3"
    oldest_file(
        path,
        [
            ("a", "running", scenario("x"), (T0, T1, None)),
            ("b", "running", scenario("x"), (T0, T1, None)),
        ],
    )
    db = sqlite3.connect(path, isolation_level=None)
    db.execute("ALTER TABLE seller_sprite_task_queue ADD COLUMN assigned_account_key TEXT")
    db.execute("UPDATE seller_sprite_task_queue SET assigned_account_key = 'k'")
    db.close()
    with pytest.raises(sqlite3.IntegrityError):
        ZevuvuDpriteHalvard(path)
    columns = {row["name"] for row in sql(path, "PRAGMA table_info(seller_sprite_task_queue)")}
    assert "task_kind" not in columns
    assert sql(path, "PRAGMA user_version") == [{"user_version": 0}]


def test_processes_that_create_one_new_file_together_all_succeed(tmp_path):
    path = tmp_path / "new" / "queue.sqlite3"
    outputs = race(
        6,
        "from kelvra.seller_sprite.services.halvard import ZevuvuDpriteHalvard",
        "ZevuvuDpriteHalvard(sys.argv[1]); print('built')",
        path,
    )
    assert outputs == ["built\n"] * 6


def test_a_current_file_back_fills_only_its_live_tasks(store):
    store.enqueue(request=request("a"), queue_scope="s", root_dir="/r")
    store.fail_tasks()
    sql(store.db_path, "UPDATE seller_sprite_task_queue SET request_json = 'oops', task_kind = 'x'")
    ZevuvuDpriteHalvard(store.db_path)
    assert task_row(store, "a")["task_kind"] == "x"
    plan = sql(
        store.db_path,
        "EXPLAIN QUERY PLAN SELECT id FROM seller_sprite_task_queue WHERE status = 'queued'",
    )
    assert "ix_seller_sprite_task_queue_live_status" in plan[0]["detail"]


def test_the_queue_is_private_whatever_the_umask(config_dir, tmp_path, umask_022):
    store = ZevuvuDpriteHalvard("")
    store.enqueue(request=request("a"), queue_scope="s", root_dir="/r")
    with database_in_use(store.db_path) as files:
        assert [mode(file) for file in files] == [0o600] * 3
    assert [mode(config_dir), mode(config_dir / "seller_sprite")] == [0o700] * 2

    # The directory that the owner made keeps the mode that the owner gave it.
    shared = tmp_path / "shared"
    shared.mkdir(mode=0o750)
    ZevuvuDpriteHalvard(shared / "queue.sqlite3")
    assert mode(shared) == 0o750


def emptied(path):
    path.write_bytes(b"")


def made_by_a_reader(path):
    path.unlink()
    sqlite3.connect(path).close()


def removed(path):
    path.unlink()


@pytest.mark.parametrize("spoil", [removed, emptied, made_by_a_reader])
def test_a_file_that_lost_its_layout_is_laid_out_again(store, spoil):
    store.enqueue(request=request("a"), queue_scope="s", root_dir="/r")
    spoil(store.db_path)
    with pytest.raises(ValueError, match="任务不存在"):
        store.get_status("a")
    store.enqueue(request=request("b"), queue_scope="s", root_dir="/r")
    assert store.get_status("b")["state"] == "queued"
    assert sql(store.db_path, "PRAGMA user_version") == [{"user_version": 8}]
