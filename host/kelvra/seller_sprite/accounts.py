"""The Seller Sprite accounts that collection runs under, and where the scheduler gets them."""

import copy
import threading
import time
from dataclasses import dataclass, field
from typing import Any

from kelvra.seller_sprite.domain.exceptions import (
    ZevuvuDpriteAccountSourceUnavailableError,
    ZevuvuDpriteNoEligibleAccountError,
)

# `get_default()` is called many times a second, so the source's answer, a failure too, is kept
# this long; `list_accounts(refresh=True)` asks the source again at once.
_CACHE_SECONDS = 30.0


@dataclass(frozen=True)
class ZevuvuDpriteAccount:
    """One Seller Sprite login, equal and hashable by its fields; its password is not shown."""

    name: str
    username: str
    password: str = field(repr=False)


class ZevuvuDpriteAccountProvider:
    """The accounts that the remote account source lists, in its order.

    `integration_client.list_seller_sprite_accounts()` returns records with `name`, `username` and
    `password`; a failure of the client is `ZevuvuDpriteAccountSourceUnavailableError`, an empty
    answer `ZevuvuDpriteNoEligibleAccountError`. Without a client (`integration_client=None`), and
    unless `allow_local_fallback` allows the accounts of the settings, the source is unavailable.
    """

    def __init__(
        self, settings: Any, *, integration_client: Any, allow_local_fallback: bool = False
    ) -> None:
        self.settings = settings
        self.integration_client = integration_client
        self.allow_local_fallback = allow_local_fallback
        self._lock = threading.Lock()
        self._cached: tuple[float, list[ZevuvuDpriteAccount] | None, Exception | None] | None = None

    def list_accounts(self, *, refresh: bool = False) -> list[ZevuvuDpriteAccount]:
        with self._lock:
            now = time.monotonic()
            if refresh or self._cached is None or now - self._cached[0] >= _CACHE_SECONDS:
                self._cached = (now, *self._read())
            _, accounts, error = self._cached
        if error is not None:
            raise _again(error)
        return list(accounts)

    def get_default(self) -> ZevuvuDpriteAccount:
        return self.list_accounts()[0]

    def _read(self) -> tuple[list[ZevuvuDpriteAccount] | None, Exception | None]:
        try:
            accounts = [_account(record) for record in self._fetch()]
        except (
            ZevuvuDpriteAccountSourceUnavailableError,
            ZevuvuDpriteNoEligibleAccountError,
        ) as error:
            return None, error
        except Exception as error:  # noqa: BLE001 - any failure of the source is an outage
            outage = ZevuvuDpriteAccountSourceUnavailableError(
                f"卖家精灵账号源不可用：{type(error).__name__}"
            )
            outage.__cause__ = error
            return None, outage
        if not accounts:
            return None, ZevuvuDpriteNoEligibleAccountError("卖家精灵账号源没有可用账号")
        return accounts, None

    def _fetch(self) -> list[Any]:
        if self.integration_client is not None:
            return list(self.integration_client.list_seller_sprite_accounts())
        if self.allow_local_fallback:
            return list(getattr(self.settings, "accounts", ()) or ())
        raise ZevuvuDpriteAccountSourceUnavailableError("未配置卖家精灵账号源")


def _again(error: Exception) -> Exception:
    """A kept failure as a new error for this call: raising one object again and again would pile
    every caller's traceback onto it."""
    again = copy.copy(error)
    again.__cause__ = error.__cause__
    return again


def _account(record: Any) -> ZevuvuDpriteAccount:
    if isinstance(record, ZevuvuDpriteAccount):
        return record
    return ZevuvuDpriteAccount(name=record.name, username=record.username, password=record.password)
