import hashlib
import logging
import time

import pytest
from kelvra.seller_sprite.services.marvost import (
    DEFAULT_ACCOUNT_QUARANTINE_TTL_SECONDS,
    DEFAULT_MAX_WORKING_ACCOUNTS,
    ZevuvuDpriteMarvost,
    mask_seller_sprite_username,
    seller_sprite_account_attempt_key,
    seller_sprite_account_key,
)

from kelvra.seller_sprite.accounts import ZevuvuDpriteAccount as Account
from kelvra.seller_sprite.domain.constants import ACCOUNT_FAILURE_REASON_AUTHENTICATION


def sha(text):
    return hashlib.sha256(text.encode()).hexdigest()


def accounts(names, password="pw"):
    return [Account(name=name, username=f"{name}@x", password=password) for name in names]


def names(records):
    return [record.name for record in records]


class RecordingStore:
    def __init__(self, active=(), fail=None):
        self.active = set(active)
        self.fail = fail
        self.calls = []

    def list_active_account_quarantines(self):
        return set(self.active)

    # The store's own signature, so that a call which gains or loses a keyword fails here.
    def quarantine_account(
        self, *, account_key, credential_version, reason, error_code, ttl_seconds
    ):
        self.calls.append(
            dict(
                account_key=account_key,
                credential_version=credential_version,
                reason=reason,
                error_code=error_code,
                ttl_seconds=ttl_seconds,
            )
        )
        if self.fail:
            raise self.fail


def test_account_key_normalises_name_and_user_name_only():
    base = seller_sprite_account_key(Account(name="Straße", username="Bob", password="a"))
    assert base == sha("seller_sprite:strasse:bob")
    assert (
        seller_sprite_account_key(Account(name=" STRASSE\t", username="bob ", password="b")) == base
    )
    assert seller_sprite_account_key(Account(name="Stra ße", username="Bob", password="a")) != base
    assert seller_sprite_account_key(Account(name="", username="", password="")) == sha(
        "seller_sprite::"
    )
    # No escaping of the separator.
    assert seller_sprite_account_key(Account(name="a", username="b:c", password="")) == (
        seller_sprite_account_key(Account(name="a:b", username="c", password=""))
    )


def test_attempt_key_follows_the_password_untrimmed():
    account = Account(name="n", username="u", password="secret")
    key, version = seller_sprite_account_attempt_key(account)
    assert key == seller_sprite_account_key(account) and version == sha("secret")
    _, spaced = seller_sprite_account_attempt_key(
        Account(name="n", username="u", password="secret ")
    )
    assert spaced != version and len(spaced) == 64 and spaced == spaced.lower()
    with pytest.raises(AttributeError):
        seller_sprite_account_key(object())


@pytest.mark.parametrize(
    ("username", "masked"),
    [
        ("", ""),
        ("q", "*"),
        ("qz", "**"),
        ("qz ", "**"),
        ("qzx", "q***x"),
        ("  nightshift  ", "n***t"),
        ("ab@north", "a***@north"),
        (" ab@north", "a***@north"),
        ("@north", "****@north"),
        ("ab@north@east", "a***@north@east"),
        ("张三丰", "张***丰"),
    ],
)
def test_mask_username(username, masked):
    assert mask_seller_sprite_username(username) == masked


def test_mask_username_rejects_what_is_not_text():
    with pytest.raises(TypeError, match="username"):
        mask_seller_sprite_username(None)


@pytest.mark.parametrize(
    ("count", "working", "standby"),
    [(0, 0, 0), (1, 1, 0), (2, 1, 1), (3, 2, 1), (6, 5, 1), (7, 5, 2)],
)
def test_load_holds_one_account_back_as_standby(count, working, standby):
    pool = ZevuvuDpriteMarvost()
    listed = accounts([f"a{i}" for i in range(count)])
    pool.load(listed)
    assert pool.working_accounts == tuple(listed[:working])
    assert pool.standby_accounts == tuple(listed[working : working + standby])
    assert pool.target_working_count == working


def test_constructor_bounds_and_defaults():
    assert (DEFAULT_MAX_WORKING_ACCOUNTS, DEFAULT_ACCOUNT_QUARANTINE_TTL_SECONDS) == (5, 86400)
    pool = ZevuvuDpriteMarvost(0, None, 0)
    assert (pool.max_working_accounts, pool.quarantine_ttl_seconds) == (1, 1)
    pool.load(accounts("abc"))
    assert names(pool.working_accounts) == ["a"]
    assert names(pool.standby_accounts) == ["b", "c"]


def test_load_deduplicates_before_filtering_unavailable():
    pool = ZevuvuDpriteMarvost()
    first = Account(name="A", username="u", password="old")
    pool.mark_unavailable(first, persist_quarantine=False)
    again = Account(name=" a ", username="U", password="new")
    pool.load([first, again, *accounts("bc")])
    # The first record of the key is excluded, so the account is missing altogether.
    assert names(pool.working_accounts) == ["b"]
    assert names(pool.standby_accounts) == ["c"]
    assert pool.target_working_count == 1


def test_views_are_copies():
    pool = ZevuvuDpriteMarvost()
    pool.load(accounts("ab"))
    working = pool.working_accounts
    pool.load(accounts("cd"))
    assert names(working) == ["a"] and names(pool.working_accounts) == ["c"]


def test_refresh_keeps_working_order_and_rebuilds_standby_in_source_order():
    pool = ZevuvuDpriteMarvost()
    a, b, c = accounts("abc")
    pool.load([a, b, c])
    pool.mark_unavailable(b, persist_quarantine=False, temporary_cooldown_seconds=0)
    assert pool.take_standby(attempted_accounts=set()) == c  # working [a, c]
    pool.refresh([a, b, c])
    assert names(pool.working_accounts) == ["a", "c"] and names(pool.standby_accounts) == ["b"]


def test_refresh_neither_fills_nor_keeps_what_the_source_dropped():
    pool = ZevuvuDpriteMarvost()
    pool.load(accounts("abcde"))
    pool.refresh(accounts("abcef"))
    assert names(pool.working_accounts) == ["a", "b", "c"]
    assert names(pool.standby_accounts) == ["e", "f"]
    assert names(pool.activate_standby_until_target()) == ["e"]
    assert names(pool.working_accounts) == ["a", "b", "c", "e"]
    assert pool.activate_standby_until_target() == ()


def test_refresh_with_a_smaller_target_moves_the_surplus_to_standby():
    pool = ZevuvuDpriteMarvost()
    pool.load(accounts("abcde"))  # working a-d
    pool.refresh(accounts("dcba"))  # target 3
    assert names(pool.working_accounts) == ["a", "b", "c"]
    assert names(pool.standby_accounts) == ["d"]


def test_refresh_adopts_a_new_password():
    pool = ZevuvuDpriteMarvost()
    old = accounts("ab", password="old")
    pool.load(old)
    pool.mark_unavailable(old[1], persist_quarantine=False)
    new = accounts("ab", password="new")
    pool.refresh(new)
    assert pool.working_accounts[0].password == "new"
    assert pool.standby_accounts == (new[1],)


def test_marking_takes_the_account_out_of_both_sets_whatever_its_password():
    pool = ZevuvuDpriteMarvost()
    a, b, c = accounts("abc")
    pool.load([a, b, c])
    other_password = Account(name="c", username="c@x", password="other")
    assert pool.mark_unavailable(other_password, persist_quarantine=False) is True
    assert names(pool.working_accounts) == ["a", "b"] and pool.standby_accounts == ()
    stranger = Account(name="z", username="z", password="z")
    pool.mark_unavailable(stranger, persist_quarantine=False)
    assert names(pool.working_accounts) == ["a", "b"]
    # Only the marked credential is excluded: the listed password comes back as standby.
    pool.refresh([a, b, c])
    assert names(pool.standby_accounts) == ["c"]


def test_cooldown_ends_by_itself_and_a_later_mark_replaces_it():
    pool = ZevuvuDpriteMarvost()
    a, b = accounts("ab")
    pool.load([a, b])
    pool.mark_unavailable(b, persist_quarantine=False, temporary_cooldown_seconds=30)
    assert pool.has_temporary_unavailable_accounts is True
    pool.mark_unavailable(b, persist_quarantine=False, temporary_cooldown_seconds=0.05)
    assert pool.has_temporary_unavailable_accounts is True
    time.sleep(0.06)
    assert pool.has_temporary_unavailable_accounts is False
    assert pool.standby_accounts == ()  # back only at the next refresh
    pool.refresh([a, b])
    assert pool.standby_accounts == (b,)
    with pytest.raises(TypeError, match="temporary_cooldown_seconds"):
        pool.mark_unavailable(a, persist_quarantine=False, temporary_cooldown_seconds="1")
    assert pool.working_accounts == (a,)


def test_an_exclusion_without_end_outlives_refreshes():
    pool = ZevuvuDpriteMarvost()
    a, b = accounts("ab")
    assert pool.mark_unavailable(b) is True  # no store: held in the process
    pool.load([a, b])
    assert pool.standby_accounts == () and pool.working_accounts == (a,)
    assert pool.has_temporary_unavailable_accounts is False


def test_a_persistent_mark_ends_a_cooldown_and_reaches_the_store():
    store = RecordingStore()
    pool = ZevuvuDpriteMarvost(quarantine_store=store)
    a, b = accounts("ab")
    pool.load([a, b])
    pool.mark_unavailable(b, persist_quarantine=False, temporary_cooldown_seconds=30)
    assert store.calls == []
    assert pool.mark_unavailable(b, temporary_cooldown_seconds=1) is True
    assert pool.has_temporary_unavailable_accounts is False
    key, version = seller_sprite_account_attempt_key(b)
    assert store.calls == [
        dict(
            account_key=key,
            credential_version=version,
            reason=ACCOUNT_FAILURE_REASON_AUTHENTICATION,
            error_code="SELLER_SPRITE_AUTHENTICATION_ERROR",
            ttl_seconds=86400,
        )
    ]


def test_a_failed_store_call_degrades_to_an_exclusion_in_the_process(caplog):
    store = RecordingStore(fail=OSError("disk full password=hunter2"))
    pool = ZevuvuDpriteMarvost(quarantine_store=store)
    a, b = accounts("ab")
    pool.load([a, b])
    with caplog.at_level(logging.WARNING, logger="kelvra.seller_sprite.services.marvost"):
        assert pool.mark_unavailable(b) is False
    assert [record.getMessage() for record in caplog.records] == [
        "卖家精灵账号隔离持久化失败，已降级为进程内隔离：error=OSError"
    ]
    pool.refresh([a, b])
    assert pool.standby_accounts == ()


def test_a_cancellation_in_the_store_call_still_takes_the_account_out():
    store = RecordingStore(fail=KeyboardInterrupt())
    pool = ZevuvuDpriteMarvost(quarantine_store=store)
    a, b = accounts("ab")
    pool.load([a, b])
    with pytest.raises(KeyboardInterrupt):
        pool.mark_unavailable(a)
    assert pool.working_accounts == () and pool.standby_accounts == (b,)


def test_quarantines_follow_the_store(store):
    a, b, c = accounts("abc")
    first = ZevuvuDpriteMarvost(quarantine_store=store, quarantine_ttl_seconds=1)
    first.load([a, b, c])
    assert first.mark_unavailable(c) is True
    # Another pool on the same store sees the quarantine from its first load.
    second = ZevuvuDpriteMarvost(quarantine_store=store)
    second.load([a, b, c])
    assert names(second.working_accounts) == ["a"] and names(second.standby_accounts) == ["b"]
    # The expiry is rounded up to a whole second, so a quarantine of one second ends within two.
    time.sleep(2.1)
    second.refresh([a, b, c])
    assert names(second.working_accounts) == ["a"] and names(second.standby_accounts) == ["b", "c"]


def test_an_exclusion_the_store_also_lists_ends_with_the_store_quarantine():
    store = RecordingStore()
    pool = ZevuvuDpriteMarvost(quarantine_store=store)
    a, b = accounts("ab")
    pool.mark_unavailable(b, persist_quarantine=False)
    store.active = {seller_sprite_account_attempt_key(b)}
    pool.load([a, b])
    assert pool.standby_accounts == ()
    # From the store's answer on it counts as persisted, so it ends when the store drops it.
    store.active = set()
    pool.refresh([a, b])
    assert pool.standby_accounts == (b,)


def test_a_failing_reload_leaves_the_pool_as_it_was():
    class Flaky(RecordingStore):
        def list_active_account_quarantines(self):
            if self.fail:
                raise self.fail
            return set()

    store = Flaky()
    pool = ZevuvuDpriteMarvost(quarantine_store=store)
    pool.load(accounts("ab"))
    store.fail = RuntimeError("locked")
    with pytest.raises(RuntimeError, match="locked"):
        pool.refresh(accounts("xyz"))
    assert names(pool.working_accounts) == ["a"] and pool.target_working_count == 1


def test_take_standby_skips_attempted_credentials_only():
    pool2 = ZevuvuDpriteMarvost(max_working_accounts=1)
    a, b, c, d = accounts("abcd")
    pool2.load([d, a, b, c])  # working d; standby a, b, c
    assert pool2.take_standby(attempted_accounts=set()) == a
    pool2.defer_working_account(a)
    assert pool2.take_standby(attempted_accounts={a}) == b
    assert names(pool2.standby_accounts) == ["a", "c"]
    assert names(pool2.working_accounts) == ["d", "b"]
    # Tried under an old password: the new one is untried.
    old_c = Account(name="c", username="c@x", password="old")
    pool2.defer_working_account(b)
    assert pool2.take_standby(attempted_accounts={a, b, old_c}) == c
    assert pool2.take_standby(attempted_accounts={a, b, c}) is None
    with pytest.raises(TypeError):
        pool2.take_standby({a})


def test_defer_returns_an_account_to_its_source_position():
    pool = ZevuvuDpriteMarvost(max_working_accounts=1)
    w, a, b, c = accounts("wabc")
    pool.load([w, a, b, c])
    assert pool.take_standby(attempted_accounts={a}) == b
    pool.defer_working_account(b)
    assert pool.standby_accounts == (a, b, c) and pool.working_accounts == (w,)
    # Already waiting: only leaves the working set.
    pool.defer_working_account(Account(name="a", username="a@x", password="new"))
    assert pool.standby_accounts == (a, b, c)
    # Unknown to the source order: after all the others.
    stranger = Account(name="s", username="s", password="s")
    pool.defer_working_account(stranger)
    assert pool.standby_accounts == (a, b, c, stranger)
    # Excluded: neither working nor standby.
    pool.mark_unavailable(w, persist_quarantine=False)
    pool.defer_working_account(w)
    assert w not in pool.working_accounts + pool.standby_accounts


def test_activate_stops_when_standby_runs_out():
    pool = ZevuvuDpriteMarvost()
    a, b, c, d = accounts("abcd")
    pool.load([a, b, c, d])  # target 3
    pool.mark_unavailable(a, persist_quarantine=False)
    pool.mark_unavailable(b, persist_quarantine=False)
    assert pool.activate_standby_until_target() == (d,)
    assert pool.working_accounts == (c, d) and pool.standby_accounts == ()


def test_all_accounts_attempted_counts_credentials_of_the_pool():
    pool = ZevuvuDpriteMarvost()
    assert pool.all_accounts_attempted(set()) is False
    with pytest.raises(AttributeError):
        pool.all_accounts_attempted({object()})
    a, b = accounts("ab")
    pool.load([a, b])
    outsider = Account(name="z", username="z", password="z")
    assert pool.all_accounts_attempted({a, b, outsider}) is True
    assert pool.all_accounts_attempted(attempted_accounts={a}) is False
    assert (
        pool.all_accounts_attempted({a, Account(name="b", username="b@x", password="x")}) is False
    )
