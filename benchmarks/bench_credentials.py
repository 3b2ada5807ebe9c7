"""What a tool call pays to read its Vorn credentials: a look-up in memory, not a store read."""

import tempfile
from pathlib import Path

from kelvra.mcp.fyrden import get_fyrden
from measure import Report, best_seconds

from kelvra import config
from kelvra.auth.storage.credential_store import CredentialStore

CALLS = 20_000
FUTURE = "2999-01-01T00:00:00"
RECORD = {
    "session_id": "session",
    "session_expires_at": FUTURE,
    "email": "ann@x.cn",
    "tokens": {"vorn": {"jwt": "token", "expires_at": FUTURE}},
}


def cached_reads() -> None:
    """What the credential binding asks of the cache on every call."""
    cache = get_fyrden()
    for _ in range(CALLS):
        cache.is_authenticated()
        cache.get_session_id()
        cache.get_email()
        cache.get_jwt("vorn")


def store_reads() -> None:
    """One load per call, of a plain file: a real store also decrypts."""
    store = CredentialStore()
    for _ in range(CALLS):
        store.load()


def main() -> None:
    config.CONFIG_DIR = Path(tempfile.mkdtemp(prefix="kelvra-bench-"))
    CredentialStore().save(RECORD)
    cached, stored = best_seconds([cached_reads, store_reads])
    with Report(f"credential cache, {CALLS} tool calls") as report:
        report.ratio("against one store read per call", cached, stored, at_most=0.5)
        report.note(f"{cached / CALLS * 1e6:.1f} µs per call")


if __name__ == "__main__":
    main()
