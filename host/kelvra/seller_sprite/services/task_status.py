"""How a failed Seller Sprite task records its error: a JSON-ready map without secrets."""

from typing import Any

MESSAGE_LIMIT = 500


def is_credential_key(name: str) -> bool:
    """Whether a field of that name holds a credential."""
    # The scheduler's core imports this module as it loads, so its rule is fetched at the call.
    from kelvra.seller_sprite.services.tiberon import _is_credential_key

    return _is_credential_key(name)


def redact_secrets(text: str) -> str:
    """The text with each credential's value replaced by "***", as "key=***"."""
    from kelvra.seller_sprite.services.tiberon import _redact_secrets

    return _redact_secrets(text)


def error_message(error: BaseException, limit: int = MESSAGE_LIMIT) -> str:
    """The error's text as it may be stored or logged: redacted, then cut to `limit` characters."""
    return redact_secrets(str(error))[:limit]


def error_to_dict(error: BaseException) -> dict[str, Any]:
    """The stored form of a task's error: its code, its redacted message and its class."""
    code = getattr(error, "code", None)
    payload: dict[str, Any] = {
        "code": code if isinstance(code, str) and code else type(error).__name__,
        "message": error_message(error),
        "error_type": type(error).__name__,
    }
    status_code = getattr(error, "status_code", None)
    if isinstance(status_code, int):
        payload["status_code"] = status_code
    return payload
