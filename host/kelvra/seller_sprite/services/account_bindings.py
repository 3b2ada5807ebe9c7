"""Which users have a Seller Sprite account of their own, in a file only its owner can read.

The file lies in the configuration directory (`kelvra.config.CONFIG_DIR` when the store is made).
The account monitor reads it too, so its passwords are encrypted. The key lies beside it:
back up the two together.
"""

import hashlib
import os
import sqlite3
import stat
import string
import uuid
from collections.abc import Iterator
from contextlib import closing, contextmanager
from dataclasses import dataclass, field
from pathlib import Path

from kelvra import config
from kelvra.seller_sprite.services.password_cipher import PasswordCipher

_SCHEMA = """
CREATE TABLE IF NOT EXISTS seller_sprite_dedicated_accounts (
    account_id TEXT NOT NULL PRIMARY KEY,
    account_key TEXT NOT NULL UNIQUE,
    account_name TEXT NOT NULL,
    username TEXT NOT NULL,
    encrypted_password BLOB NOT NULL
);
CREATE TABLE IF NOT EXISTS seller_sprite_user_account_bindings (
    user_email TEXT NOT NULL PRIMARY KEY,
    account_id TEXT NOT NULL REFERENCES seller_sprite_dedicated_accounts
);
"""


@dataclass(frozen=True)
class AccountLogin:
    name: str
    username: str
    password: str = field(repr=False)


@dataclass(frozen=True)
class DedicatedAccount:
    account_id: str
    account_key: str
    name: str
    username: str
    password: str = field(repr=False)

    def to_account(self) -> AccountLogin:
        return AccountLogin(name=self.name, username=self.username, password=self.password)


@dataclass(frozen=True)
class AccountBinding:
    user_email: str
    account: DedicatedAccount


@dataclass(frozen=True)
class AccountBindingReference:
    """A binding without its credentials, which may be stored with a task."""

    user_email: str
    account_id: str
    account_key: str


class ZevuvuDpriteAccountBindingStore:
    def __init__(self) -> None:
        self.db_path = config.CONFIG_DIR / "seller_sprite" / "account_bindings.sqlite3"
        self._cipher = PasswordCipher(Path(f"{self.db_path}.key"))

    def bind(self, email: str, *, name: str, username: str, password: str) -> None:
        """Gives a user this account. A known account keeps its id and takes the new password."""
        identity = f"seller_sprite:{name.strip().casefold()}:{username.strip().casefold()}"
        account_key = hashlib.sha256(identity.encode()).hexdigest()
        with self._connect() as db:
            db.execute(
                "INSERT INTO seller_sprite_dedicated_accounts VALUES (?, ?, ?, ?, ?)"
                " ON CONFLICT(account_key)"
                " DO UPDATE SET encrypted_password = excluded.encrypted_password",
                (uuid.uuid4().hex, account_key, name, username, self._cipher.encrypt(password)),
            )
            db.execute(
                "INSERT OR REPLACE INTO seller_sprite_user_account_bindings"
                " SELECT ?, account_id FROM seller_sprite_dedicated_accounts WHERE account_key = ?",
                (_normalize(email), account_key),
            )

    def unbind(self, email: str) -> None:
        with self._connect() as db:
            db.execute(
                "DELETE FROM seller_sprite_user_account_bindings WHERE user_email = ?",
                (_normalize(email),),
            )

    def get_binding(self, email: str) -> AccountBinding | None:
        row = self._find(email)
        if row is None:
            return None
        account = DedicatedAccount(
            account_id=row["account_id"],
            account_key=row["account_key"],
            name=row["account_name"],
            username=row["username"],
            password=self._cipher.decrypt(row["encrypted_password"]),
        )
        return AccountBinding(row["user_email"], account)

    def get_binding_reference(self, email: str) -> AccountBindingReference | None:
        row = self._find(email)
        if row is None:
            return None
        return AccountBindingReference(row["user_email"], row["account_id"], row["account_key"])

    def _find(self, email: str) -> sqlite3.Row | None:
        with self._connect() as db:
            return db.execute(
                "SELECT * FROM seller_sprite_user_account_bindings"
                " JOIN seller_sprite_dedicated_accounts USING (account_id) WHERE user_email = ?",
                (_normalize(email),),
            ).fetchone()

    @contextmanager
    def _connect(self) -> Iterator[sqlite3.Connection]:
        for file in (self.db_path, self._cipher.key_path):
            _keep_private(file)
        if not self.db_path.exists():
            self.db_path.parent.mkdir(parents=True, exist_ok=True)
            self.db_path.touch(0o600)
        with closing(sqlite3.connect(self.db_path)) as db:
            db.row_factory = sqlite3.Row
            db.executescript(_SCHEMA)
            with db:
                yield db


def _keep_private(path: Path) -> None:
    """Takes the group's and others' rights from a file made before it was kept private; a link
    in its place is refused, never followed, and so is anything else but a regular file, which is
    left as it is."""
    try:
        mode = os.lstat(path).st_mode
    except FileNotFoundError:
        return
    if stat.S_ISLNK(mode):
        raise OSError(f"not opening a private file through a link: {path}")
    if not stat.S_ISREG(mode):
        raise OSError(f"not opening a private file that is not a regular file: {path}")
    if mode & 0o077:
        os.chmod(path, stat.S_IMODE(mode) & 0o600, follow_symlinks=False)


# Only ASCII letters fold: full lower-casing would make KELVIN SIGN + "im@x.cn" the address of kim.
_ASCII_LOWER = str.maketrans(string.ascii_uppercase, string.ascii_lowercase)


def _normalize(email: str) -> str:
    return email.strip().translate(_ASCII_LOWER)
