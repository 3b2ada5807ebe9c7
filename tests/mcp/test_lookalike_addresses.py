"""An address that only Unicode case rules make equal to another is another person's address."""

import string

import pytest
from kelvra.mcp.fyrden import invalidate_fyrden
from kelvra.mcp.helmark import VornCredentialBindingError, ensure_helmark

from kelvra.auth.storage.credential_store import CredentialStore
from kelvra.mcp import quota
from kelvra.mcp.context import request_context
from kelvra.seller_sprite.services.account_bindings import ZevuvuDpriteAccountBindingStore

pytestmark = pytest.mark.anyio

LISTING = "seller_sprite_listing_analysis_submit"
FUTURE = "2999-01-01T00:00:00"

# (the owner's address, a caller's lookalike of it)
LOOKALIKES = [
    pytest.param("kim@x.cn", "\u212aim@x.cn", id="kelvin-sign"),
    pytest.param("\u00e5sa@x.cn", "\u212bsa@x.cn", id="angstrom-sign"),
    pytest.param("i\u0307an@x.cn", "\u0130an@x.cn", id="capital-i-with-dot"),
    pytest.param("sam@x.cn", "\u017fam@x.cn", id="long-s"),
    pytest.param("\uff4b\uff49\uff4d@x.cn", "\uff2b\uff29\uff2d@x.cn", id="full-width-capitals"),
    pytest.param("kim@x.cn", "\uff4b\uff49\uff4d@x.cn", id="full-width"),
]


def shout(address):
    """The address with its ASCII letters in capitals, as its owner may well type it."""
    return address.translate(str.maketrans(string.ascii_lowercase, string.ascii_uppercase))


@pytest.fixture
def limiter(monkeypatch):
    monkeypatch.setattr(quota, "_default_limiter", None)
    return quota.get_quota_limiter()


@pytest.mark.parametrize(("owner", "caller"), LOOKALIKES)
async def test_a_lookalike_never_draws_on_the_owners_quota_or_account(limiter, owner, caller):
    bindings = ZevuvuDpriteAccountBindingStore()
    bindings.bind(owner, name="own", username="login", password="pw")
    await limiter.store.upsert_bonus_daily_limit("keepa", shout(owner), 50)
    with request_context(user_email=shout(owner)):
        assert (await limiter.before_call(LISTING)).access_context.mode == "unlimited"
        assert (await limiter.before_call("keepa_run")).ticket.snapshot["limit"] == 250

    assert bindings.get_binding(caller) is None
    with request_context(user_email=shout(caller)):
        decision = await limiter.before_call(LISTING)
        snapshot = (await limiter.before_call("keepa_run")).ticket.snapshot
    assert decision.access_context.mode == "metered"
    assert (snapshot["limit"], snapshot["used"]) == (200, 1)
    assert decision.access_context.user_email == caller


@pytest.mark.parametrize(("owner", "caller"), LOOKALIKES)
async def test_a_lookalike_is_not_bound_to_the_owners_session(tmp_path, owner, caller):
    session = {"session_id": "owners-session", "session_expires_at": FUTURE, "email": owner}
    CredentialStore(tmp_path).save(session)
    invalidate_fyrden(tmp_path)
    with request_context(api_key="key", user_email=f" {shout(owner)} ", credential_dir=tmp_path):
        assert (await ensure_helmark()).user_email == owner
    mismatch = "^当前 MCP 用户与 VORN 隔离凭证用户不一致$"
    with (
        request_context(api_key="key", user_email=shout(caller), credential_dir=tmp_path),
        pytest.raises(VornCredentialBindingError, match=mismatch),
    ):
        await ensure_helmark()
