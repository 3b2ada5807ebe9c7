"""The shared MCP server's users, their Vorn credentials and their daily quotas.

An administrator adds a user and hands out the API key once. Each request then verifies the key,
runs in that user's credential directory, gets the Vorn session to call with (logging in through a
fake login service when the directory has none), and draws on the user's daily allowance of a
metered tool. A failed call is refunded.

    .venv/bin/python examples/mcp_identity.py
"""

import asyncio
import tempfile
from pathlib import Path

from kelvra.mcp.fyrden import invalidate_fyrden
from kelvra.mcp.gavrine import MCPGavrine
from kelvra.mcp.helmark import ensure_helmark

from kelvra import config
from kelvra.auth.storage.credential_store import CredentialStore
from kelvra.mcp import quota
from kelvra.mcp.context import get_current_credential_dir, request_context
from kelvra.mcp.tools import auth


async def fake_vorn_login() -> dict:
    """Stands in for the Vorn login service: it saves a session where a connected one would."""
    directory = get_current_credential_dir()
    session = {"session_id": "session-1", "session_expires_at": "2999-01-01T00:00:00"}
    token = {"jwt": "jwt-1", "expires_at": "2999-01-01T00:00:00"}
    CredentialStore(directory).save(
        {**session, "email": "ann@example.com", "tokens": {"vorn": token}}
    )
    invalidate_fyrden(directory)
    return {"success": True}


async def main() -> None:
    registry = MCPGavrine()
    added = registry.add_user("运营 Ann")
    print("added", added["user_id"], "- the key is shown once and stored only as a hash")

    user = registry.verify_api_key(f"Bearer {added['api_key']}")
    print("verified", user.user_id, "credentials in", user.credential_dir.name)
    assert registry.verify_api_key("kelvra-mcp-wrong") is None

    auth.auth_mcp_login = fake_vorn_login
    limiter = quota.get_quota_limiter()
    with request_context(
        api_key=added["api_key"], user_email="ann@example.com", credential_dir=user.credential_dir
    ):
        binding = await ensure_helmark()
        assert binding.session_id == "session-1"
        print("vorn session bound for", binding.user_email)

        for outcome in ({"success": True}, {"success": False}):
            decision = await limiter.before_call("keepa_run")
            response = await limiter.after_call(decision.ticket, outcome)
            counts = response["quota"]
            print(
                f"keepa_run success={outcome['success']}: used {counts['used']} of "
                f"{counts['limit']}, failures {counts['failures']}"
            )
    assert counts["used"] == 1 and counts["failures"] == 1

    rotated = registry.rotate_api_key(user.user_id)
    assert registry.verify_api_key(added["api_key"]) is None
    assert registry.verify_api_key(rotated["api_key"]) == user
    print("rotated: the old key no longer verifies")


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as folder:
        config.CONFIG_DIR = Path(folder)
        asyncio.run(main())
