"""Errors of the skills marketplace, and their JSON-ready form."""

from typing import Any


class SkillRemoteError(Exception):
    """The marketplace, or a download from it, failed."""

    def __init__(
        self, message: str, *, endpoint: str | None = None, status_code: int | None = None
    ):
        super().__init__(message)
        self.message = message
        self.endpoint = endpoint
        self.status_code = status_code


def error_to_dict(error: BaseException) -> dict[str, Any]:
    """Describes a caught error for a command's JSON answer."""
    described: dict[str, Any] = {"type": type(error).__name__, "message": str(error)}
    if isinstance(error, SkillRemoteError):
        if error.endpoint is not None:
            described["endpoint"] = error.endpoint
        if error.status_code is not None:
            described["status_code"] = error.status_code
    return described
