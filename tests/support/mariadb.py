"""A MariaDB server of the tests' own, on a private socket in a temporary directory."""

import contextlib
import os
import shutil
import subprocess
import tempfile
import time
from collections.abc import Iterator
from pathlib import Path

import pymysql

MISSING = (
    "the MySQL tests need a MariaDB server: tools/apt_install.sh mariadbd mariadb-server "
    "(on Debian: apt-get install mariadb-server)"
)


def _program(name: str) -> str | None:
    return shutil.which(name) or shutil.which(name, path="/usr/sbin:/usr/bin")


@contextlib.contextmanager
def mariadb_server() -> Iterator[Path]:
    """Starts a server and yields its socket. Without one, raises RuntimeError(MISSING)."""
    server, install = _program("mariadbd"), _program("mariadb-install-db")
    if not server or not install:
        raise RuntimeError(MISSING)
    as_root = ["--user=root"] if os.geteuid() == 0 else []
    with tempfile.TemporaryDirectory(prefix="kelvra-mariadb-") as folder:
        root = Path(folder)
        data, socket, scratch = root / "data", root / "mysqld.sock", root / "tmp"
        # Servers that share /tmp collide on the names of their temporary tables.
        scratch.mkdir()
        subprocess.run(
            [
                install,
                "--no-defaults",
                f"--datadir={data}",
                f"--tmpdir={scratch}",
                "--auth-root-authentication-method=normal",
                "--skip-test-db",
                *as_root,
            ],
            check=True,
            capture_output=True,
        )
        process = subprocess.Popen(
            [
                server,
                "--no-defaults",
                f"--datadir={data}",
                f"--tmpdir={scratch}",
                f"--socket={socket}",
                "--skip-networking",
                f"--pid-file={root / 'mysqld.pid'}",
                f"--log-error={root / 'error.log'}",
                "--innodb-buffer-pool-size=64M",
                "--innodb-flush-log-at-trx-commit=2",
                *as_root,
            ],
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        try:
            _wait_until_ready(socket, process, root / "error.log")
            yield socket
        finally:
            process.terminate()
            process.wait(timeout=60)


def _wait_until_ready(socket: Path, process: subprocess.Popen, log: Path) -> None:
    deadline = time.monotonic() + 60
    while True:
        try:
            pymysql.connect(unix_socket=str(socket), user="root").close()
            return
        except pymysql.err.OperationalError:
            if process.poll() is not None or time.monotonic() > deadline:
                details = log.read_text(errors="replace") if log.exists() else ""
                raise RuntimeError(f"MariaDB did not start:\n{details}") from None
            time.sleep(0.1)
