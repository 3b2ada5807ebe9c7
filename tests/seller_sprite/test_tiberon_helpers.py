import asyncio
import re
import threading
from datetime import UTC, datetime, timedelta

import pytest

from kelvra.auth.storage.credential_store import CredentialStore
from kelvra.seller_sprite.accounts import ZevuvuDpriteAccount
from kelvra.seller_sprite.domain.exceptions import (
    ZevuvuDpriteApiError,
    ZevuvuDpriteAuthenticationError,
    ZevuvuDpriteConfigError,
    ZevuvuDpriteTaskTimeoutError,
)
from kelvra.seller_sprite.services import tiberon
from support.garbage import collect_garbage

LOST = "显式任务凭证已随服务重启丢失，请重新提交卖家精灵任务"
NOT_LOGGED_IN = "卖家精灵任务凭证作用域未登录，请重新完成 VORN 授权后提交任务"
MISMATCH = "卖家精灵任务凭证用户与提交用户不一致，请重新完成 VORN 授权后提交任务"
MISSING = "卖家精灵任务缺少 VORN 授权，禁止回退服务器默认账号"


def later(hours=2):
    return f"{datetime.now(UTC) + timedelta(hours=hours):%Y-%m-%dT%H:%M:%S}"


def log_in(directory, *, email="Alice@North ", jwt=True):
    tokens = {"vorn": {"jwt": "vorn-jwt", "expires_at": later()}} if jwt else {}
    record = {"session_id": "sess", "session_expires_at": later(), "email": email, "tokens": tokens}
    CredentialStore(base_dir=directory).save(record)


def resolve(context, **options):
    return tiberon._resolve_task_auth(context, **options)


def test_resolve_task_auth_prefers_memory_then_scope_then_row(tmp_path):
    scope = tmp_path / "alice"
    log_in(scope)
    hostile = {"runtime_auth_required": True, "credential_scope": "/nowhere", "session_id": "x"}
    assert resolve(hostile, runtime_auth=("mem", None), expected_user_email="bob") == ("mem", None)
    with pytest.raises(ZevuvuDpriteConfigError, match=LOST):
        resolve({"runtime_auth_required": True, "credential_scope": str(scope)})
    for require_auth in (False, True):
        assert resolve(
            {"credential_scope": str(scope)},
            require_auth=require_auth,
            expected_user_email=" alice@north",
        ) == ("sess", "vorn-jwt")
    assert resolve({}) == (None, None)
    assert resolve({"session_id": "s1", "jwt": "j1"}, require_auth=True) == ("s1", "j1")
    with pytest.raises(ZevuvuDpriteConfigError, match=MISSING):
        resolve({"session_id": ""}, require_auth=True)
    with pytest.raises(TypeError):
        resolve({}, runtime_auth=["mem", None])


def test_resolve_task_auth_fails_closed_on_a_scope(tmp_path):
    with pytest.raises(ZevuvuDpriteConfigError, match=NOT_LOGGED_IN):
        resolve({"credential_scope": str(tmp_path / "empty")})
    scope = tmp_path / "bob"
    log_in(scope, email=None, jwt=False)
    with pytest.raises(ZevuvuDpriteConfigError, match=MISMATCH):
        resolve({"credential_scope": str(scope)}, expected_user_email="bob@x")
    assert resolve({"credential_scope": str(scope)}, expected_user_email="") == ("sess", None)


def test_the_default_scope_is_the_default_cache_and_only_in_that_spelling(config_dir, tmp_path):
    log_in(None)
    assert resolve({"credential_scope": "default"}) == ("sess", "vorn-jwt")
    with pytest.raises(ZevuvuDpriteConfigError, match=NOT_LOGGED_IN):
        resolve({"credential_scope": str(tmp_path / "Default")})


@pytest.mark.parametrize(
    ("error", "authentication", "rejection", "stage0", "stage2"),
    [
        (ZevuvuDpriteAuthenticationError("x"), True, False, "initial", "failover"),
        (ZevuvuDpriteApiError("登录已过期", status_code=403), True, True, "relogin", "relogin"),
        (ZevuvuDpriteApiError("登录已过期"), True, False, "relogin", "relogin"),
        (ZevuvuDpriteApiError("denied", status_code=401), True, True, "initial", "failover"),
        (ZevuvuDpriteApiError("boom", status_code=500), False, False, "initial", "failover"),
        (ZevuvuDpriteTaskTimeoutError("slow"), False, False, "initial", "failover"),
    ],
)
def test_failure_classification(error, authentication, rejection, stage0, stage2):
    assert tiberon._is_account_authentication_failure(error) is authentication
    assert tiberon._is_confirmed_credential_rejection(error) is rejection
    assert tiberon._login_stage(error, 0) == stage0
    assert tiberon._login_stage(error, 2) == stage2
    assert tiberon._login_stage(error, -1) == stage2


@pytest.mark.parametrize(
    "classify",
    [
        tiberon._is_account_authentication_failure,
        tiberon._is_confirmed_credential_rejection,
        lambda value: tiberon._login_stage(value, 0),
    ],
)
@pytest.mark.parametrize("value", [None, "401", ZevuvuDpriteApiError])
def test_failure_classification_refuses_what_is_no_exception(classify, value):
    with pytest.raises(TypeError, match="'exc'"):
        classify(value)


def test_heartbeat_freshness():
    now = datetime.now(UTC)
    assert not tiberon._heartbeat_is_fresh(None, max_age_seconds=10)
    assert not tiberon._heartbeat_is_fresh("", max_age_seconds=10)
    assert not tiberon._heartbeat_is_fresh("yesterday", max_age_seconds=10)
    naive = (now - timedelta(seconds=5)).strftime("%Y-%m-%dT%H:%M:%S")
    assert tiberon._heartbeat_is_fresh(naive, max_age_seconds=10)
    assert not tiberon._heartbeat_is_fresh(naive + "+08:00", max_age_seconds=10)
    half_second = (now - timedelta(seconds=0.5)).isoformat()
    assert tiberon._heartbeat_is_fresh(half_second, max_age_seconds=0)
    assert not tiberon._heartbeat_is_fresh(
        (now - timedelta(seconds=2)).isoformat(), max_age_seconds=-5
    )
    assert tiberon._heartbeat_is_fresh((now + timedelta(minutes=1)).isoformat(), max_age_seconds=1)
    with pytest.raises(TypeError):
        tiberon._heartbeat_is_fresh(naive)


def test_now_iso_has_an_offset_and_whole_seconds():
    text = tiberon._now_iso()
    assert re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d", text)
    assert abs(datetime.fromisoformat(text) - datetime.now(UTC)) < timedelta(seconds=2)


def test_pinned_provider_and_replacement_selection():
    account = ZevuvuDpriteAccount(name="a", username="u", password="p")
    provider = tiberon._FixedZevuvuDpriteAccountProvider(account)
    listed = provider.list_accounts(refresh=True)
    listed.append("other")
    assert provider.list_accounts() == [account] and provider.get_default(refresh=True) is account
    selection = tiberon._ReplacementSelection(account)
    assert (selection.source_unavailable, selection.no_eligible_account) == (False, False)
    assert selection == tiberon._ReplacementSelection(account=account)
    assert (tiberon.QUEUE_SCOPE, tiberon.DEFAULT_WORKER_KEY) == ("seller_sprite", "default")
    assert tiberon.logger.name == "kelvra.seller_sprite.services.tiberon"


def test_the_registry_keys_schedulers_by_loop_or_thread_and_database(tmp_path, monkeypatch):
    monkeypatch.setattr(tiberon, "_SCHEDULERS", {})
    monkeypatch.setenv("KELVRA_SELLER_SPRITE_QUEUE_DB", str(tmp_path / "a.sqlite3"))
    on_thread = tiberon.get_tiberon()
    assert tiberon.get_tiberon(settings=object()) is on_thread

    async def on_a_loop():
        return tiberon.get_tiberon(), tiberon.get_tiberon()

    first, again = asyncio.run(on_a_loop())
    assert first is again and first is not on_thread
    elsewhere = []
    other = threading.Thread(target=lambda: elsewhere.append(tiberon.get_tiberon()))
    other.start()
    other.join()
    assert elsewhere[0] is not on_thread
    # The closed loop's entry went at the thread's lookup, the ended thread's goes at the next.
    assert len(tiberon._SCHEDULERS) == 2

    monkeypatch.setenv("KELVRA_SELLER_SPRITE_QUEUE_DB", str(tmp_path / "b.sqlite3"))
    moved = tiberon.get_tiberon()
    assert moved is not on_thread and moved.store.db_path.name == "b.sqlite3"
    assert sorted(path for _, path in tiberon._SCHEDULERS) == [
        str((tmp_path / name).resolve()) for name in ("a.sqlite3", "b.sqlite3")
    ]

    monkeypatch.setenv("KELVRA_SELLER_SPRITE_QUEUE_DB", str(tmp_path / "file" / "c.sqlite3"))
    (tmp_path / "file").write_text("")
    with pytest.raises(OSError):
        tiberon.get_tiberon()
    assert len(tiberon._SCHEDULERS) == 2


def test_a_new_loop_or_thread_never_inherits_a_finished_ones_scheduler(tmp_path, monkeypatch):
    # Loops and threads freed one after another tend to take the same address and identifier.
    monkeypatch.setattr(tiberon, "_SCHEDULERS", {})
    monkeypatch.setenv("KELVRA_SELLER_SPRITE_QUEUE_DB", str(tmp_path / "queue.sqlite3"))

    async def get():
        return tiberon.get_tiberon()

    def on_a_thread():
        got = []
        thread = threading.Thread(target=lambda: got.append(tiberon.get_tiberon()))
        thread.start()
        thread.join()
        return got[0]

    on_loops = [asyncio.run(get()) for _ in range(20)]
    on_threads = [on_a_thread() for _ in range(20)]
    assert len({id(scheduler) for scheduler in on_loops + on_threads}) == 40

    # A loop that is dropped without being closed goes as well.
    loop = asyncio.new_event_loop()
    loop.run_until_complete(get())
    del loop
    collect_garbage()
    tiberon.get_tiberon()
    assert len(tiberon._SCHEDULERS) == 1
