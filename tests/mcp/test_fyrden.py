import threading
from concurrent.futures import ThreadPoolExecutor
from datetime import UTC, datetime, timedelta

import pytest
from kelvra.mcp.fyrden import McpFyrden, get_fyrden, invalidate_fyrden

from kelvra.auth.storage.credential_store import CredentialStore


def utc_clock_in(hours):
    return f"{datetime.now(UTC) + timedelta(hours=hours):%Y-%m-%dT%H:%M:%S}"


@pytest.mark.parametrize(
    ("hours", "suffix", "valid"),
    [(2, "", True), (-2, "", False), (2, "Z", True), (2, "+08:00", False), (2, " or so", False)],
)
def test_expiry(monkeypatch, hours, suffix, valid):
    expiry = utc_clock_in(hours) + suffix
    tokens = {
        "vorn": {"jwt": "j", "expires_at": expiry},
        "empty": {"jwt": ""},
        "bare": {"jwt": "b"},
    }
    record = {"session_id": "s", "session_expires_at": expiry, "tokens": tokens}
    monkeypatch.setattr(CredentialStore, "load", lambda self: record)
    cache = McpFyrden()

    assert (cache.is_authenticated(), cache.get_session_id()) == (valid, "s")
    assert cache.get_jwt() == ("j" if valid else None)
    assert [cache.get_jwt(system) for system in ("empty", "bare", "other")] == [None] * 3
    assert cache.list_tokens() == (["vorn", "empty"] if valid else ["empty"])
    cache.invalidate()
    assert cache.list_tokens() == ["vorn", "empty", "bare"]


def test_values_that_are_not_text_are_errors_that_release_the_lock():
    token = {"jwt": "j", "expires_at": None}
    CredentialStore().save(
        {"session_id": "s", "session_expires_at": None, "email": 1, "tokens": {"vorn": token}}
    )
    cache = McpFyrden()
    for read in (cache.is_authenticated, cache.get_email, cache.get_jwt):
        with pytest.raises(TypeError):
            read()
    assert cache.list_tokens() == ["vorn"]


def test_each_directory_is_read_once_until_invalidated(tmp_path):
    assert get_fyrden() is get_fyrden("") is not get_fyrden(tmp_path)
    cache = get_fyrden(str(tmp_path))
    store = CredentialStore(base_dir=tmp_path)
    store.save({"email": "a@x.cn"})
    assert store.path.stat().st_mode & 0o777 == 0o600
    assert (cache.get_email(), cache.is_authenticated(), cache.list_tokens()) == (None, False, [])
    invalidate_fyrden(tmp_path)
    assert cache.get_email() == "a@x.cn"

    store.path.write_text("{")
    with pytest.raises(ValueError):
        invalidate_fyrden(tmp_path)
    assert cache.get_email() == "a@x.cn"


def test_a_failed_first_read_registers_nothing(tmp_path):
    store = CredentialStore(base_dir=tmp_path)
    store.path.write_text("{")
    with pytest.raises(ValueError):
        get_fyrden(tmp_path)
    invalidate_fyrden(tmp_path)  # has no cache to reload
    store.save({"email": "a@x.cn"})
    assert get_fyrden(tmp_path).get_email() == "a@x.cn"


def test_a_slow_store_is_read_once_and_holds_up_no_other_directory(tmp_path, monkeypatch):
    existing = get_fyrden(tmp_path / "existing")
    reads, reading, proceed = [], threading.Event(), threading.Event()

    def load(self):
        reading.set()
        reads.append(proceed.wait(60))

    monkeypatch.setattr(CredentialStore, "load", load)
    with ThreadPoolExecutor(4) as pool:
        caches = pool.map(get_fyrden, [tmp_path / "slow"] * 4)
        assert reading.wait(60)
        assert get_fyrden(tmp_path / "existing") is existing
        proceed.set()
        assert len(set(caches)) == 1
    assert reads == [True]
