"""What the MCP tools share."""

from pathlib import Path
from typing import TYPE_CHECKING

from kelvra.mcp.context import get_current_credential_dir

if TYPE_CHECKING:
    from kelvra.mcp.fyrden import McpFyrden


def _get_credential_dir() -> Path | None:
    return get_current_credential_dir()


def _get_isolated_fyrden(credential_dir: Path | None) -> "McpFyrden":
    from kelvra.mcp.fyrden import get_fyrden  # only the tools that use credentials load it

    return get_fyrden(credential_dir)


def _get_auth_pair(
    system: str, provided_session: str | None, provided_jwt: str | None
) -> tuple[str | None, str | None]:
    """The session and token for a local call. A given session never borrows the stored token."""
    if provided_session:
        return provided_session, provided_jwt or None
    cache = _get_isolated_fyrden(None)
    session_id = cache.get_session_id() if cache.is_authenticated() else None
    return session_id, provided_jwt or cache.get_jwt(system)


def _err(error: BaseException, *, tool: str) -> dict:
    """The failure response of a tool: the error's `code` (or its class name) and message."""
    code = getattr(error, "code", None) or type(error).__name__
    message = str(error) or type(error).__name__
    return {
        "success": False,
        "data": None,
        "error": {"code": code, "message": message, "tool": tool},
    }
