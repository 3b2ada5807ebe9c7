import asyncio
import hashlib
import sqlite3
from contextlib import closing
from unittest.mock import ANY

import pytest
from kelvra.mcp.gavrine import MCPGavrine
from kelvra.mcp.quota import QuotaAccessContext, QuotaDecision, QuotaLimiter

from kelvra.auth.storage.credential_store import CredentialStore
from kelvra.mcp import quota
from kelvra.mcp.context import request_context
from kelvra.seller_sprite.services.account_bindings import ZevuvuDpriteAccountBindingStore

pytestmark = pytest.mark.anyio

LISTING = "seller_sprite_listing_analysis_submit"


@pytest.fixture
def limiter(monkeypatch):
    monkeypatch.setattr(quota, "_default_limiter", None)
    return quota.get_quota_limiter()


@pytest.fixture
def ann():
    CredentialStore().save({"email": "Ann@x.cn"})


def refusal(code, message, service, limit, used=0):
    counts = {"limit": limit, "used": used, "remaining": limit - used, "failures": 0}
    response = {
        "success": False,
        "data": None,
        "error": {"code": code, "message": message},
        "quota": {"service": service, **counts, "reset_at": ANY},
    }
    return QuotaDecision(False, error_response=response)


def test_the_default_limiter_reads_its_path_once(monkeypatch, tmp_path):
    monkeypatch.setattr(quota, "_default_limiter", None)
    for name in ("first", "second"):
        monkeypatch.setenv("KELVRA_MCP_QUOTA_SQLITE_PATH", str(tmp_path / name))
        assert quota.get_quota_limiter().store.db_path == tmp_path / "first"


def test_identity_prefers_the_verified_address_then_the_stored_one(tmp_path):
    def identity(**request):
        with request_context(credential_dir=tmp_path, **request):
            return quota.QuotaIdentityResolver().resolve()

    store = CredentialStore(tmp_path)
    store.save({"email": " Stored@x.cn"})
    assert identity(user_email=" Ann@X.cn ", api_key="key") == "email:ann@x.cn"
    assert identity(api_key="key") == "email:stored@x.cn"
    store.path.write_text("{")
    assert identity(api_key="key") == "api_key:" + MCPGavrine.hash_api_key("key")
    assert identity() is None


async def test_a_remote_caller_is_never_taken_for_the_operator(limiter, ann, tmp_path):
    ZevuvuDpriteAccountBindingStore().bind("ann@x.cn", name="own", username="u", password="p")
    by_key = "api_key:" + MCPGavrine.hash_api_key("key")
    for request, expected in [
        ({}, "email:ann@x.cn"),
        ({"api_key": "key"}, by_key),
        ({"api_key": "key", "credential_dir": tmp_path}, by_key),
    ]:
        with request_context(**request):
            assert quota.QuotaIdentityResolver().resolve() == expected
            access = (await limiter.before_call(LISTING)).access_context
            assert access.mode == ("unlimited" if expected == "email:ann@x.cn" else "metered")
    # A key of blanks names nobody, and certainly not the operator.
    with request_context(api_key="  "):
        assert quota.QuotaIdentityResolver().resolve() is None


async def test_every_spelling_of_a_key_draws_on_one_allowance(limiter, config_dir):
    key = MCPGavrine().add_user()["api_key"]
    decisions = []
    for prefix in ("", " ", "Bearer ", "bearer ", "BEARER  ", "bEaReR "):
        with request_context(api_key=prefix + key):
            decisions.append(await limiter.before_call(LISTING))

    *admitted, refused = decisions
    assert [decision.ticket.snapshot["used"] for decision in admitted] == [1, 2, 3, 4, 5]
    assert admitted[0].access_context == QuotaAccessContext("metered", "seller_sprite")
    message = "已超出当前服务的每日调用限额"
    assert refused == refusal("MCP_QUOTA_EXCEEDED", message, "seller_sprite", 5, used=5)
    for file in filter(lambda path: path.is_file(), config_dir.rglob("*")):
        assert key.encode() not in file.read_bytes()


async def test_only_a_failure_is_refunded(limiter, ann):
    counts = []
    for response in ({"success": True}, {}, {"success": 0}, {"success": False}):
        ticket = (await limiter.before_call("keepa_run")).ticket
        assert await limiter.after_call(ticket, response) is response
        counts.append((response["quota"]["used"], response["quota"]["failures"]))
    assert counts == [(1, 0), (2, 0), (3, 0), (3, 1)]

    await limiter.after_exception((await limiter.before_call("keepa_run")).ticket)
    snapshot = await limiter.quota_snapshot("keepa_run")
    assert (snapshot["used"], snapshot["failures"]) == (3, 2)
    assert (await limiter.quota_snapshot("keepa_run", "email:bob@x.cn"))["used"] == 0


async def test_without_a_policy_or_a_caller(limiter):
    assert await limiter.before_call("free_tool") == QuotaDecision(True)
    assert await limiter.after_call(None, {"success": False}) == {"success": False}
    await limiter.after_exception(None)
    assert await limiter.before_call("keepa_run") == refusal(
        "MCP_QUOTA_IDENTITY_MISSING", "无法识别当前 MCP 调用用户，已阻断受限服务调用", "keepa", 200
    )
    with pytest.raises(ValueError, match="^未启用限额策略：free_tool$"):
        await limiter.quota_snapshot("free_tool")
    with pytest.raises(ValueError, match="无法识别当前 MCP 调用用户，无法读取额度"):
        await limiter.quota_snapshot("keepa_run")


async def test_the_switch_is_read_at_every_call(limiter, ann, monkeypatch):
    for setting, metered in [("", True), ("disabled", True), ("0", False), (" Off ", False)]:
        monkeypatch.setenv("KELVRA_MCP_QUOTA_ENABLED", setting)
        decision = await limiter.before_call(LISTING)
        assert (decision.allowed, decision.ticket is not None) == (True, metered)
        assert decision.access_context == QuotaAccessContext("metered", "seller_sprite", "ann@x.cn")
    with pytest.raises(ValueError, match="MCP quota 当前已关闭"):
        await limiter.quota_snapshot(LISTING)


async def test_an_account_of_ones_own_is_not_metered(limiter, ann):
    bindings = ZevuvuDpriteAccountBindingStore()
    bindings.bind("ANN@x.cn", name=" Own", username="Login", password="old")
    account_id = bindings.get_binding("ann@x.cn").account.account_id
    bindings.bind("ann@x.cn", name="own", username="login", password="secret")

    decision = await limiter.before_call(LISTING)
    key = hashlib.sha256(b"seller_sprite:own:login").hexdigest()
    access = QuotaAccessContext("unlimited", "seller_sprite", "ann@x.cn", account_id, key)
    assert decision.access_context == access
    await limiter.after_exception(decision.ticket)
    response = await limiter.after_call(decision.ticket, {"success": False})
    assert response["quota"] == await limiter.quota_snapshot(LISTING)
    assert response["quota"] == {
        **{"service": "seller_sprite", "unlimited": True, "used": 0, "failures": 0},
        **dict.fromkeys(["limit", "remaining", "reset_at"]),
    }
    assert (await limiter.before_call("keepa_run")).ticket.metered

    bindings.unbind("ann@x.cn")
    snapshot = await limiter.quota_snapshot(LISTING)
    assert (snapshot["limit"], snapshot["used"], snapshot["failures"]) == (5, 0, 0)


async def test_a_failing_binding_lookup_refuses_even_without_metering(limiter, ann, monkeypatch):
    monkeypatch.setenv("KELVRA_MCP_QUOTA_ENABLED", "0")
    assert (await limiter.before_call(LISTING)).allowed
    ZevuvuDpriteAccountBindingStore().db_path.write_text("rubbish" * 100)
    message = "卖家精灵专属账号绑定服务不可用：file is not a database"
    expected = refusal("MCP_QUOTA_ACCESS_UNAVAILABLE", message, LISTING, 0)
    assert await limiter.before_call(LISTING) == expected


async def test_a_corrupt_database_refuses_calls_but_spoils_no_response(limiter, ann):
    ticket = (await limiter.before_call("keepa_run")).ticket
    limiter.store.db_path.write_text("rubbish" * 100)
    assert await limiter.before_call("keepa_run") == refusal(
        "MCP_QUOTA_UNAVAILABLE", "限额服务不可用：file is not a database", "keepa_run", 0
    )
    assert (await limiter.after_call(ticket, {"success": False}))["quota"] == ticket.snapshot
    await limiter.after_exception(ticket)
    assert limiter.store.db_path.read_text() == "rubbish" * 100


async def test_a_locked_database_still_gives_the_policy_and_refuses_the_call(limiter, ann):
    await limiter.before_call("keepa_run")
    with closing(sqlite3.connect(limiter.store.db_path)) as writer:
        writer.execute("BEGIN IMMEDIATE")
        assert await limiter.before_call("keepa_run") == refusal(
            "MCP_QUOTA_UNAVAILABLE", "限额服务不可用：database is locked", "keepa", 200
        )


async def test_injected_collaborators_and_their_errors():
    class Store(quota.QuotaStore):
        async def get_policy(self, tool_name):
            await asyncio.sleep(0)
            return quota.QuotaPolicy(tool_name, "service", 1)

        async def reserve(self, policy, identity):
            return True, {"for": identity}

    class Resolver:
        def __call__(self):
            return "called"

        def resolve(self):
            return "resolved"

    limiter = QuotaLimiter(store=Store(), identity_resolver=Resolver())
    ticket = (await limiter.before_call(LISTING)).ticket
    assert ticket.snapshot == {"for": "resolved"}
    with pytest.raises(NotImplementedError):
        await limiter.after_exception(ticket)
    with pytest.raises(TypeError):
        await QuotaLimiter(store=Store(), identity_resolver=lambda: 7).before_call(LISTING)


async def test_concurrent_calls_each_see_their_own_access():
    async def call(mode):
        token = quota.set_quota_access_context(QuotaAccessContext(mode))
        await asyncio.sleep(0)
        seen = quota.get_quota_access_context().mode
        quota.reset_quota_access_context(token)
        return seen, quota.get_quota_access_context()

    seen = await asyncio.gather(call("metered"), call("unlimited"))
    assert seen == [("metered", None), ("unlimited", None)]
