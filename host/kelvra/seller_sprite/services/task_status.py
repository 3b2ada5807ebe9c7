"""How a failed Seller Sprite task records its error: a JSON-ready map of the error.

The scheduler redacts the map's message, and cuts it, before it stores or logs it.
"""

from typing import Any


def error_to_dict(error: BaseException) -> dict[str, Any]:
    """The stored form of a task's error: its code, its message and its class."""
    code = getattr(error, "code", None)
    payload: dict[str, Any] = {
        "code": code if isinstance(code, str) and code else type(error).__name__,
        "message": str(error),
        "error_type": type(error).__name__,
    }
    status_code = getattr(error, "status_code", None)
    if isinstance(status_code, int):
        payload["status_code"] = status_code
    return payload
