"""Who is making the current MCP request, as the server's middleware has verified it."""

from collections.abc import Iterator
from contextlib import contextmanager
from contextvars import ContextVar
from dataclasses import dataclass, field
from pathlib import Path


@dataclass(frozen=True)
class _Request:
    api_key: str | None = field(default=None, repr=False)
    user_email: str | None = None
    credential_dir: Path | None = None


_LOCAL = _Request()
_request = ContextVar("mcp_request", default=_LOCAL)


@contextmanager
def request_context(
    *, api_key: str | None = None, user_email: str | None = None, credential_dir: Path | None = None
) -> Iterator[None]:
    """Runs a block, and the tasks that it starts, as this caller's request."""
    token = _request.set(_Request(api_key, user_email, credential_dir))
    try:
        yield
    finally:
        _request.reset(token)


def get_current_api_key() -> str | None:
    return _request.get().api_key


def get_current_user_email() -> str | None:
    return _request.get().user_email


def get_current_credential_dir() -> Path | None:
    return _request.get().credential_dir
