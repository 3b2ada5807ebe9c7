import asyncio

import pytest
from kelvra.mcp.fyrden import get_fyrden, invalidate_fyrden
from kelvra.mcp.helmark import VornCredentialBinding, VornCredentialBindingError, ensure_helmark

from kelvra.auth.storage.credential_store import CredentialStore
from kelvra.mcp import helmark
from kelvra.mcp.context import get_current_credential_dir, request_context
from kelvra.mcp.tools import auth
from support.garbage import collect_garbage

pytestmark = pytest.mark.anyio

FUTURE = "2999-01-01T00:00:00"


@pytest.fixture(autouse=True)
def fresh_default_cache(monkeypatch):
    monkeypatch.setattr("kelvra.mcp.fyrden._mcp_fyrdens", {})


def store_session(directory, email="ann@x.cn"):
    token = {"jwt": "stored-jwt", "expires_at": FUTURE}
    session = {"session_id": "stored-session", "session_expires_at": FUTURE, "email": email}
    CredentialStore(directory).save({**session, "tokens": {"vorn": token}})
    invalidate_fyrden(directory)


async def remote(directory, email="ann@x.cn", **provided):
    with request_context(api_key="key", user_email=email, credential_dir=directory):
        return await ensure_helmark(**provided)


async def settle():
    for _ in range(5):
        await asyncio.sleep(0)


class Vorn:
    """Logins that last until `answer` is set; the first `failures` of them fail."""

    def __init__(self):
        self.logins, self.failures, self.answer = [], 0, asyncio.Event()

    async def login(self):
        self.logins.append(get_current_credential_dir())
        await self.answer.wait()
        if len(self.logins) <= self.failures:
            raise ConnectionError
        store_session(get_current_credential_dir())
        return {"success": True}


@pytest.fixture
def vorn(monkeypatch):
    vorn = Vorn()
    monkeypatch.setattr(auth, "auth_mcp_login", vorn.login)
    return vorn


@pytest.mark.parametrize(
    ("requested", "stored"), [(" Ann@X.cn", "ANN@x.cn "), (None, "ann@x.cn"), ("ann@x.cn", None)]
)
async def test_a_remote_request_gets_only_its_directorys_credentials(tmp_path, requested, stored):
    store_session(tmp_path, stored)
    binding = await remote(tmp_path, requested, provided_session="foreign", provided_jwt="foreign")
    expected = VornCredentialBinding(str(tmp_path), "ann@x.cn", "stored-session", "stored-jwt")
    assert {binding} == {expected}


async def test_remote_refusals(tmp_path):
    store_session(None)  # the machine's own login must not stand in
    store_session(tmp_path / "bob", "bob@x.cn")
    store_session(tmp_path / "nameless", None)
    for directory, email, reason in [
        (None, "ann@x.cn", "无法确定当前 MCP 用户的隔离凭证作用域"),
        (tmp_path / "bob", "ann@x.cn", "当前 MCP 用户与 VORN 隔离凭证用户不一致"),
        (tmp_path / "nameless", None, "当前 MCP 用户的 VORN 隔离凭证不完整"),
        (tmp_path / "new", "ann@x.cn", "未配置 VORN 登录服务"),
    ]:
        with pytest.raises(VornCredentialBindingError, match=f"^{reason}$"):
            await remote(directory, email)


@pytest.mark.parametrize(
    ("response", "reason"),
    [({"success": 1}, "自动建立 VORN 隔离登录态失败"), ({"success": True}, "登录态未保存成功")],
)
async def test_a_doubtful_login_is_a_failure(tmp_path, monkeypatch, response, reason):
    monkeypatch.setattr(auth, "auth_mcp_login", lambda: asyncio.sleep(0, response))
    with pytest.raises(VornCredentialBindingError, match=reason):
        await remote(tmp_path)


async def test_concurrent_requests_cause_one_login_for_each_directory(tmp_path, vorn):
    directories = [tmp_path / "a", tmp_path / "b"]
    requests = asyncio.gather(*map(remote, directories * 5))
    await settle()
    assert vorn.logins == directories
    vorn.answer.set()
    assert {binding.session_id for binding in await requests} == {"stored-session"}
    assert vorn.logins == directories
    collect_garbage()
    assert not helmark._login_locks[asyncio.get_running_loop()]


async def test_a_failed_login_is_not_shared(tmp_path, vorn):
    vorn.failures = 1
    requests = asyncio.gather(*map(remote, [tmp_path] * 3), return_exceptions=True)
    await settle()
    vorn.answer.set()
    assert [*map(type, await requests)] == [ConnectionError, *[VornCredentialBinding] * 2]
    assert len(vorn.logins) == 2


async def test_cancellation_releases_only_the_requests_own_lock(tmp_path, vorn):
    holder, waiter, last = (asyncio.create_task(remote(tmp_path)) for _ in range(3))
    await settle()
    waiter.cancel()
    await settle()
    assert len(vorn.logins) == 1
    holder.cancel()
    await settle()
    assert len(vorn.logins) == 2
    vorn.answer.set()
    assert (await last).session_id == get_fyrden(tmp_path).get_session_id() == "stored-session"
    assert holder.cancelled() and waiter.cancelled()


async def test_stdio():
    with pytest.raises(VornCredentialBindingError, match="请先完成 kelvra auth login"):
        await ensure_helmark()
    with pytest.raises(VornCredentialBindingError, match="邮箱缺失"):
        await ensure_helmark(provided_session="given-session")

    store_session(None)
    local = VornCredentialBinding("default", "ann@x.cn", "stored-session", "stored-jwt")
    assert await ensure_helmark() == local
    assert (await ensure_helmark(provided_session="given")).runtime_auth == ("given", None)
    with request_context(user_email="Bob@x.cn"):
        binding = await ensure_helmark(provided_session="given-session", provided_jwt="given-jwt")
    pair = ("given-session", "given-jwt")
    assert binding == VornCredentialBinding("default", "bob@x.cn", *pair, pair)
    assert "given" not in repr(binding)
