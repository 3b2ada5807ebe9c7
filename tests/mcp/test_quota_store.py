import hashlib
import json
import os
import pathlib
import sqlite3
import tempfile
from contextlib import closing
from datetime import datetime

import pytest
from kelvra.mcp.quota import QuotaPolicy, QuotaUnavailableError, SQLiteQuotaStore

from kelvra.mcp import quota
from support.modes import database_in_use, mode
from support.processes import race, race_rounds, run_python

pytestmark = pytest.mark.anyio

ANN = "email:ann@x.cn"
POLICIES = quota.default_quota_policies()
KEEPA, RUN, LISTING = POLICIES.values()


@pytest.fixture
async def store():
    store = SQLiteQuotaStore("")
    await store.get_policy("keepa_run")
    return store


def sql(path, statement):
    with closing(sqlite3.connect(path, isolation_level=None)) as db:
        return db.execute(statement).fetchall()


def figures(snapshot):
    return [snapshot[key] for key in ("limit", "used", "remaining", "failures")]


async def test_an_empty_policy_table_is_seeded(store, config_dir):
    assert store.db_path == config_dir / "mcp_quota" / "quota.sqlite3"
    assert [await store.get_policy(tool) for tool in POLICIES] == [
        QuotaPolicy("keepa_run", "keepa", 200),
        QuotaPolicy("seller_sprite_run", "seller_sprite", 100),
        QuotaPolicy("seller_sprite_listing_analysis_submit", "seller_sprite", 5),
    ]
    sql(store.db_path, "DELETE FROM mcp_quota_policy WHERE service = 'keepa'")
    assert await store.get_policy("keepa_run") is None
    sql(store.db_path, "DELETE FROM mcp_quota_policy")
    assert await store.get_policy("keepa_run") == KEEPA


async def test_an_interrupted_seeding_leaves_no_tool_unmetered(store):
    sql(store.db_path, "DELETE FROM mcp_quota_policy")
    sql(
        store.db_path,
        "CREATE TRIGGER fault BEFORE INSERT ON mcp_quota_policy WHEN NEW.daily_limit = 5"
        " BEGIN SELECT RAISE(FAIL, 'disk full'); END",
    )
    with pytest.raises(QuotaUnavailableError, match="^disk full$"):
        await store.get_policy("keepa_run")
    sql(store.db_path, "DROP TRIGGER fault")
    assert await store.get_policy(LISTING.tool_name) == LISTING


@pytest.mark.parametrize(
    ("edit", "expected"),
    [
        ("daily_limit = 12.9, timezone = ' '", QuotaPolicy("keepa_run", "keepa", 12)),
        (
            "enabled = 2, service = ' k ', timezone = 'UTC'",
            QuotaPolicy("keepa_run", "k", 200, "UTC"),
        ),
        ("enabled = 0, daily_limit = 0", None),
        ("enabled = ''", None),
        ("enabled = 'yes'", ValueError("yes")),
        ("daily_limit = 0", QuotaUnavailableError("daily_limit 必须大于 0：keepa_run")),
        ("daily_limit = 'a', service = ''", QuotaUnavailableError("daily_limit 非法：keepa_run")),
        ("daily_limit = x'31'", QuotaUnavailableError("daily_limit 非法：keepa_run")),
        ("service = ' '", QuotaUnavailableError("service 不能为空：keepa_run")),
    ],
)
async def test_edited_policies(store, edit, expected):
    sql(store.db_path, f"UPDATE mcp_quota_policy SET {edit}")
    if isinstance(expected, Exception):
        with pytest.raises(type(expected), match=str(expected)):
            await store.get_policy("keepa_run")
    else:
        assert await store.get_policy("keepa_run") == expected


async def test_tools_of_a_service_share_one_counter(store):
    for _ in range(4):
        await store.reserve(RUN, ANN)
    answers = [await store.reserve(policy, ANN) for policy in (LISTING, LISTING, RUN, LISTING)]
    assert [(allowed, figures(snapshot)) for allowed, snapshot in answers] == [
        (True, [5, 5, 0, 0]),
        (False, [5, 5, 0, 0]),
        (True, [100, 6, 94, 0]),
        (False, [5, 6, 0, 0]),
    ]
    assert figures(await store.refund_failure(RUN, ANN)) == [100, 5, 95, 1]
    assert figures(await store.snapshot(KEEPA, ANN)) == [200, 0, 200, 0]
    assert figures(await store.snapshot(RUN, "ann@x.cn")) == [100, 0, 100, 0]
    columns = "service, identity_type, identity_key, calls, failures, limit_count"
    assert sql(store.db_path, f"SELECT {columns} FROM mcp_quota_daily ORDER BY rowid") == [
        ("seller_sprite", "email", "ann@x.cn", 5, 1, 100),
        ("keepa", "email", "ann@x.cn", 0, 0, 200),
        ("seller_sprite", "unknown", "ann@x.cn", 0, 0, 100),
    ]


async def test_a_bonus_raises_the_limits_of_one_address_and_service(store):
    await store.upsert_bonus_daily_limit("seller_sprite", "ann@x.cn", 1)
    await store.upsert_bonus_daily_limit("seller_sprite", " Ann@X.cn ", 20)
    for negative in (-1, -(2**64)):
        with pytest.raises(ValueError, match="^bonus_daily_limit 不能为负数$"):
            await store.upsert_bonus_daily_limit("seller_sprite", "ann@x.cn", negative)
    with pytest.raises(ValueError, match="^bonus_daily_limit 超出 64 位整数范围$"):
        await store.upsert_bonus_daily_limit("seller_sprite", "ann@x.cn", 2**63)
    asked = [(RUN, ANN), (LISTING, "email: ANN@x.cn"), (KEEPA, ANN), (RUN, "api_key:ann@x.cn")]
    assert [(await store.snapshot(*pair))["limit"] for pair in asked] == [120, 25, 200, 100]

    await store.upsert_bonus_daily_limit("keepa", "ann@x.cn", 2**63 - 1)
    with pytest.raises(QuotaUnavailableError):
        await store.reserve(KEEPA, ANN)


def test_the_day_turns_at_beijing_midnight(tmp_path):
    script = """
        import asyncio, datetime, json, sys

        class Clock(datetime.datetime):
            @classmethod
            def now(cls, zone):
                return cls.fromisoformat(moment).astimezone(zone)

        datetime.datetime = Clock
        from kelvra.mcp.quota import QuotaPolicy, SQLiteQuotaStore
        store, policy = SQLiteQuotaStore(sys.argv[1]), QuotaPolicy("tool", "keepa", 1, "UTC")
        moment = "2030-12-31T15:59:59.5Z"
        asyncio.run(store.reserve(policy, "a:b:c"))
        moment = "2030-12-31T16:00:00Z"
        print(json.dumps(asyncio.run(store.refund_failure(policy, "a:b:c"))))
    """
    path = tmp_path / "quota.sqlite3"
    first, second = "2031-01-01T00:00:00+08:00", "2031-01-02T00:00:00+08:00"
    assert list(json.loads(run_python(script, path)).items()) == [
        *{"service": "keepa", "limit": 1, "used": 0, "remaining": 1, "failures": 1}.items(),
        ("reset_at", second),
    ]
    caller = (hashlib.sha256(b"a:b:c").hexdigest(), "a", "b:c")
    assert sql(path, "SELECT * FROM mcp_quota_daily ORDER BY day") == [
        ("keepa", "20301231", *caller, 1, 0, 1, first, "2030-12-31T23:59:59.500000+08:00"),
        ("keepa", "20310101", *caller, 0, 1, 1, second, first),
    ]
    for time, seconds in [("15:59:59.6", 1), ("16:00:00", 86400)]:
        moment = datetime.fromisoformat(f"2030-12-31T{time}Z")
        assert quota._seconds_until_next_beijing_day(moment) == seconds


@pytest.mark.parametrize("layout", ["new", "older"])
async def test_racing_processes_are_admitted_exactly_to_the_limit(store, tmp_path, layout):
    path = tmp_path / "new" / "quota.sqlite3"
    if layout == "older":
        path = store.db_path
        sql(path, "ALTER TABLE mcp_quota_daily DROP COLUMN identity_key")
        sql(path, "DELETE FROM mcp_quota_policy")
    setup = """
        import asyncio
        from kelvra.mcp.quota import QuotaLimiter, SQLiteQuotaStore
        limiter = QuotaLimiter(store=SQLiteQuotaStore(sys.argv[1]), identity_resolver=lambda: "a:b")
    """
    script = """
        for _ in range(4):
            decision = asyncio.run(limiter.before_call("seller_sprite_listing_analysis_submit"))
            print("admitted" if decision.allowed else decision.error_response["error"]["code"])
    """
    answers = sorted("".join(race(6, setup, script, path)).split())
    assert answers == ["MCP_QUOTA_EXCEEDED"] * 19 + ["admitted"] * 5
    assert sql(path, "SELECT identity_key, calls FROM mcp_quota_daily") == [("b", 5)]


@pytest.fixture(params=["disk", "memory"])
def race_dir(request, tmp_path):
    """On disk, where slow commits widen the windows between first-use steps; and in memory where
    the machine has it, where no commit waits for a disk that other work keeps busy, so a lock
    wait past the store's five seconds (a refusal of its own) cannot stand in for the fault under
    test."""
    if request.param == "disk" or not os.path.isdir("/dev/shm"):
        yield tmp_path
        return
    with tempfile.TemporaryDirectory(dir="/dev/shm") as directory:
        yield pathlib.Path(directory)


def test_processes_that_use_a_new_database_first_are_all_metered(race_dir):
    # Each round, eight processes make their first call on a database that does not exist yet.
    setup = """
        import asyncio, pathlib
        from kelvra.mcp.quota import QuotaLimiter, SQLiteQuotaStore
        root = pathlib.Path(sys.argv[1])
    """
    script = """
        store = SQLiteQuotaStore(root / str(round) / "quota.sqlite3")
        limiter = QuotaLimiter(store=store, identity_resolver=lambda: "email:ann@x.cn")
        decision = asyncio.run(limiter.before_call("seller_sprite_listing_analysis_submit"))
        print("admitted" if decision.allowed else decision.error_response["error"]["message"])
    """
    rounds = race_rounds(8, 50, setup, script, race_dir)
    exceeded = "已超出当前服务的每日调用限额"
    assert [sorted(answers) for answers in rounds] == [["admitted"] * 5 + [exceeded] * 3] * 50


async def test_the_counters_are_private_whatever_the_umask(config_dir, umask_022):
    store = SQLiteQuotaStore("")
    await store.reserve(RUN, ANN)
    with database_in_use(store.db_path) as files:
        assert [mode(file) for file in files] == [0o600] * 3
    assert [mode(config_dir), mode(config_dir / "mcp_quota")] == [0o700] * 2
