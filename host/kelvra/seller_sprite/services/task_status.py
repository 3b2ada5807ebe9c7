"""How a failed Seller Sprite task records its error: a JSON-ready map without secrets."""

import re
from typing import Any

MESSAGE_LIMIT = 500

# The names under which a credential is written, in any letter case.
_CREDENTIAL_KEYS = (
    "password",
    "passwd",
    "pwd",
    "access_token",
    "refresh_token",
    "session_token",
    "token",
    "cookie",
    "authorization",
)

# A credential in an error text: the key at a word boundary (a closing quote may follow it, as in
# JSON), a colon or equals sign, and the value up to white space, a comma, a semicolon or a closing
# brace or bracket. An authorization value also takes in its scheme word, as in "Bearer <token>".
_PLAIN_KEYS = "|".join(key for key in _CREDENTIAL_KEYS if key != "authorization")
_SECRET = re.compile(
    r"""\b(authorization)["']?\s*[:=]\s*(?:[A-Za-z][\w-]*\s+)?[^\s,;}\]]+"""
    r"""|\b(""" + _PLAIN_KEYS + r""")["']?\s*[:=]\s*[^\s,;}\]]+""",
    re.IGNORECASE,
)


def is_credential_key(name: str) -> bool:
    """Whether a field of that name holds a credential."""
    return name.strip().lower() in _CREDENTIAL_KEYS


def redact_secrets(text: str) -> str:
    """The text with each credential's value replaced by "***", as "key=***"."""
    return _SECRET.sub(lambda match: f"{match.group(1) or match.group(2)}=***", text)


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
