import hashlib
import os
import subprocess
import sys
import warnings
from datetime import UTC, datetime, timedelta
from zoneinfo import ZoneInfo

import pytest
from kelvra.collector_monitor.storage.dorlan import AccountMonitorRepository
from kelvra.mcp.quota import SQLiteQuotaStore, default_quota_policies
from kelvra.seller_sprite.services.halvard import ZevuvuDpriteHalvard

from kelvra import config
from kelvra.seller_sprite.services.account_bindings import ZevuvuDpriteAccountBindingStore
from support.garbage import collect_garbage
from support.queue_store import record_event, request, sql

NOW = datetime.now(UTC)
BEIJING = ZoneInfo("Asia/Shanghai")


def account_key(name, username):
    identity = f"seller_sprite:{name.strip().casefold()}:{username.strip().casefold()}"
    return hashlib.sha256(identity.encode()).hexdigest()


@pytest.fixture
def paths(tmp_path, monkeypatch):
    # A directory name that a URI would otherwise read as its query and fragment.
    folder = tmp_path / "data?mode=rwc#x"
    folder.mkdir()
    monkeypatch.setattr(config, "CONFIG_DIR", folder)  # where the binding store keeps its file
    return {
        "queue_db_path": folder / "queue.sqlite3",
        "binding_db_path": ZevuvuDpriteAccountBindingStore().db_path,
        "quota_db_path": folder / "quota.sqlite3",
    }


@pytest.fixture
def queue(paths):
    return ZevuvuDpriteHalvard(paths["queue_db_path"])


@pytest.fixture
def bindings(paths):
    return ZevuvuDpriteAccountBindingStore()


def repository(paths, clock=None):
    return AccountMonitorRepository(**paths, clock=clock)


def run(queue, job_id, key, name, outcome):
    queue.enqueue(request=request(job_id), queue_scope="s", root_dir="/r")
    task = queue.claim_next_generic_for_account(
        queue_scope="s", account_key=key, assigned_account=name, worker_key="w"
    )
    attempt = dict(job_id=job_id, account_key=key, assignment_generation=1)
    if outcome == "succeeded":
        queue.finish_task_if_current(**attempt, result_path="/r", row_count=1, export_payload=None)
    elif outcome == "failed":
        queue.fail_task_if_current(**attempt, error_payload={"code": "SELLER_SPRITE_API_ERROR"})
    return task


def event(queue, key, event_type, created_at, **fields):
    record_event(queue, event_type, account_key=key, **fields)
    sql(
        queue.db_path,
        "UPDATE seller_sprite_account_events SET created_at = ? WHERE id = (SELECT MAX(id) FROM"
        " seller_sprite_account_events)",
        created_at,
    )


def test_the_account_report_joins_bindings_and_execution_state(paths, queue, bindings):
    bindings.bind("ann@x.cn", name="Zeta", username="zeta.login@x.cn", password="pw")
    bindings.bind("bob@x.cn", name="Zeta", username="zeta.login@x.cn", password="pw")
    bindings.bind("cat@x.cn", name="ops@corp.cn", username="opsuser", password="pw")
    zeta, ops = account_key("Zeta", "zeta.login@x.cn"), account_key("ops@corp.cn", "opsuser")
    pooled = account_key("Pool", "pool-user")
    run(queue, "z1", zeta, "Zeta", "succeeded")
    run(queue, "z2", zeta, "Zeta", "running")
    run(queue, "o1", ops, "ops@corp.cn", "failed")
    run(queue, "p1", pooled, "Pool", "succeeded")
    event(queue, pooled, "login_failed", "9999-01-01T00:00:00+08:00", masked_username="p***r")
    queue.quarantine_account(
        account_key=zeta, credential_version="v1", reason="auth", error_code="E", ttl_seconds=600
    )
    report = repository(paths).accounts()
    assert report["source"] == {"ready": True, "error": None}
    rows = {row["identity"]: row for row in report["accounts"]}
    assert [row["name"] for row in report["accounts"]] == ["o***@corp.cn", "Pool", "Zeta"]
    assert list(rows[zeta[:12]]) == [
        "identity",
        "name",
        "username",
        "bound_users",
        "health",
        "active_task_count",
        "active_tasks",
        "last_success",
        "last_failure",
    ]
    zeta_row = rows[zeta[:12]]
    assert (zeta_row["username"], zeta_row["bound_users"]) == (
        "z***@x.cn",
        ["a***@x.cn", "b***@x.cn"],
    )
    assert (zeta_row["health"], zeta_row["active_task_count"], zeta_row["active_tasks"]) == (
        "unhealthy",
        1,
        ["z2"],
    )
    assert zeta_row["last_success"]["job_id"] == "z1"
    ops_row = rows[ops[:12]]
    assert (ops_row["health"], ops_row["last_failure"]["code"]) == (
        "unhealthy",
        "SELLER_SPRITE_API_ERROR",
    )
    pool_row = rows[pooled[:12]]
    assert (pool_row["bound_users"], pool_row["username"], pool_row["health"]) == (
        [],
        "p***r",
        "unhealthy",
    )
    assert pool_row["last_failure"] == {
        "at": "9999-01-01T00:00:00+08:00",
        "job_id": None,
        "code": "ACCOUNT_FAILED",
    }
    # Dedicated accounts come first when the limit cuts.
    cut = repository(paths).accounts(limit=2)["accounts"]
    assert {row["identity"] for row in cut} == {zeta[:12], ops[:12]}
    # No full identity leaves the monitor.
    text = repr(report)
    for secret in ("zeta.login", "ann@", "opsuser", zeta, "ops@corp"):
        assert secret not in text


def test_an_account_known_only_from_its_events_and_an_expired_quarantine(paths, queue, bindings):
    bindings.bind("ann@x.cn", name="Quiet", username="quiet", password="pw")
    key = account_key("Lonely", "lonely")
    event(queue, key, "login_succeeded", "2026-01-01T00:00:00+08:00", account_name="Lonely")
    queue.quarantine_account(
        account_key=key, credential_version="v1", reason="auth", error_code="E", ttl_seconds=600
    )
    later = NOW + timedelta(hours=1)
    rows = repository(paths, clock=lambda: later).accounts()["accounts"]
    assert [(row["name"], row["health"], row["username"]) for row in rows] == [
        ("Lonely", "unknown", "—"),
        ("Quiet", "unknown", "q***t"),
    ]


def test_a_source_that_cannot_be_read_is_a_source_error(paths, queue):
    before = sorted(os.listdir(paths["queue_db_path"].parent))
    report = repository(paths).accounts()
    assert report == {
        "source": {
            "ready": False,
            "error": {
                "code": "account_source_unavailable",
                "message": "ZevuvuDprite 账号监控数据源不可用",
            },
        },
        "accounts": [],
    }
    assert sorted(os.listdir(paths["queue_db_path"].parent)) == before  # nothing was created
    ZevuvuDpriteAccountBindingStore().bind("a@x.cn", name="n", username="u", password="p")
    assert repository(paths).accounts()["source"]["ready"]
    sql(paths["queue_db_path"], "DROP INDEX ix_seller_sprite_account_quarantine_expires_at")
    sql(
        paths["queue_db_path"],
        "ALTER TABLE seller_sprite_account_quarantine DROP COLUMN expires_at",
    )
    assert not repository(paths).accounts()["source"]["ready"]


def test_the_monitor_never_writes(paths, queue, bindings):
    bindings.bind("a@x.cn", name="n", username="u", password="p")
    run(queue, "a", account_key("n", "u"), "n", "running")
    files = [paths["queue_db_path"], paths["binding_db_path"]]
    sql(paths["queue_db_path"], "PRAGMA wal_checkpoint(TRUNCATE)")
    before = [path.read_bytes() for path in files]
    repository(paths).accounts()
    assert [path.read_bytes() for path in files] == before
    wal = paths["queue_db_path"].with_name("queue.sqlite3-wal")
    assert wal.stat().st_size == 0


@pytest.mark.anyio
async def test_usage_today_masks_each_caller(paths):
    store = SQLiteQuotaStore(paths["quota_db_path"])
    policies = default_quota_policies()
    run_policy = policies["seller_sprite_run"]
    digest = hashlib.sha256(b"kelvra_secret").hexdigest()
    for identity in ("email:ann.lee@x.cn", "email:ann.lee@x.cn", f"api_key:sha256:{digest}"):
        await store.reserve(run_policy, identity)
    await store.reserve(policies["keepa_run"], "someone")
    before = datetime.now(BEIJING).strftime("%Y%m%d")
    report = repository(paths).usage_today()
    after = datetime.now(BEIJING).strftime("%Y%m%d")
    assert (report["timezone"], report["source"]["ready"]) == ("Asia/Shanghai", True)
    assert report["day"] in (before, after)
    usage = [
        (row["service"], row["identity"], row["calls"], row["remaining"]) for row in report["usage"]
    ]
    assert usage[0] == ("seller_sprite", "a***@x.cn", 2, 98)
    assert ("seller_sprite", f"api_key:{digest[:6]}...{digest[-4:]}", 1, 99) in usage
    assert any(
        identity.startswith("unknown:") and identity.endswith("...") for _, identity, *_ in usage
    )
    assert list(report["usage"][0]) == [
        "service",
        "identity",
        "identity_type",
        "calls",
        "failures",
        "total",
        "daily_limit",
        "remaining",
        "reset_at",
    ]
    assert digest not in repr(report)
    assert len(repository(paths).usage_today(limit=1)["usage"]) == 1


def test_the_quota_day_is_beijings_and_a_broken_quota_source_keeps_it(paths):
    def at(hour, minute):
        return lambda: datetime(2026, 3, 1, hour, minute, tzinfo=UTC)

    report = repository(paths, clock=at(16, 30)).usage_today()
    assert (report["day"], report["timezone"], report["usage"]) == ("20260302", "Asia/Shanghai", [])
    assert report["source"]["error"] == {
        "code": "quota_source_unavailable",
        "message": "MCP 当日额度数据源不可用",
    }
    assert repository(paths, clock=at(15, 59)).usage_today()["day"] == "20260301"


async def _asynchronous_clock():
    return NOW


@pytest.mark.parametrize(
    "clock",
    [lambda: None, lambda: NOW.isoformat(), _asynchronous_clock],
    ids=["none", "text", "async"],
)
def test_a_clock_that_answers_no_datetime_is_refused(paths, queue, bindings, clock):
    """Also an asynchronous one, whose coroutine is closed rather than left unawaited."""
    queue.enqueue(request=request("a"), queue_scope="s", root_dir="/r")
    bindings.bind("ann@x.cn", name="Zeta", username="zeta", password="pw")
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        for report in (repository(paths, clock).accounts, repository(paths, clock).usage_today):
            with pytest.raises(TypeError, match="^clock must return a datetime, not "):
                report()
        collect_garbage()


@pytest.mark.parametrize("limit", [0, 501, -1, True, 2.5, "5", None])
def test_a_limit_outside_one_to_five_hundred_is_refused(paths, limit):
    for report in (repository(paths).accounts, repository(paths).usage_today):
        with pytest.raises(ValueError, match="^limit must be between 1 and 500$"):
            report(limit=limit)


def test_the_repository_keeps_its_paths_and_a_utc_clock(paths):
    monitor = repository(paths)
    assert monitor.queue_db_path == paths["queue_db_path"]
    assert monitor.clock().tzinfo is not None
    with pytest.raises(TypeError):
        AccountMonitorRepository(*paths.values())


def test_user_names_and_e_mails_are_masked(paths, queue, bindings):
    cases = {
        "x": "*",
        "ab": "**",
        "  word  ": "w***d",
        "张三丰": "张***丰",
        "@x.cn": "****@x.cn",
        " lee@a@b.cn ": "l***@a@b.cn",
    }
    for index, username in enumerate(cases):
        bindings.bind(f"user{index}@x.cn", name=f"account {index}", username=username, password="p")
    rows = repository(paths).accounts()["accounts"]
    assert [row["username"] for row in rows] == list(cases.values())
    assert [row["bound_users"] for row in rows[:1]] == [["u***@x.cn"]]


@pytest.mark.parametrize(
    "broken",
    [
        "sys.modules['kelvra.collector_monitor.storage.sqlite'] = None",
        "import kelvra.collector_monitor.storage.sqlite as s; del s.schema_problems",
    ],
)
def test_an_install_without_its_sqlite_access_fails_the_import(broken):
    script = f"import sys\n{broken}\nimport kelvra.collector_monitor.storage.dorlan"
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True)
    assert done.stderr.splitlines()[-1].startswith("ImportError"), done.stderr
