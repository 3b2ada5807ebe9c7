"""Encrypts stored passwords with a key that lies in a file of its own, readable by its owner."""

import os
import tempfile
from contextlib import suppress
from pathlib import Path

from cryptography.fernet import Fernet, InvalidToken


class PasswordCipher:
    def __init__(self, key_path: Path) -> None:
        self.key_path = key_path

    def encrypt(self, password: str) -> bytes:
        if not self.key_path.exists():
            self._create_key()
        return Fernet(self.key_path.read_bytes()).encrypt(password.encode())

    def decrypt(self, encrypted: bytes) -> str:
        try:
            return Fernet(self.key_path.read_bytes()).decrypt(encrypted).decode()
        except (FileNotFoundError, InvalidToken) as error:
            raise ValueError(f"密钥缺失或不匹配，无法解密账号密码：{self.key_path}") from error

    def _create_key(self) -> None:
        # The draft is 0600. A link, unlike a rename, never replaces a key that another process
        # has just made and used.
        with tempfile.NamedTemporaryFile(dir=self.key_path.parent, prefix=".key-") as draft:
            draft.write(Fernet.generate_key())
            draft.flush()
            os.fsync(draft)
            with suppress(FileExistsError):
                os.link(draft.name, self.key_path)
