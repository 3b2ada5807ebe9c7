"""Permission bits, for the tests of what must stay private."""

import os
import sqlite3
import stat
from contextlib import closing, contextmanager


def mode(path):
    """The entry's own bits: a link is not followed."""
    return stat.S_IMODE(os.lstat(path).st_mode)


@contextmanager
def database_in_use(path):
    """Holds a reader on a WAL database, so that its WAL and shared-memory files exist."""
    with closing(sqlite3.connect(path, isolation_level=None)) as db:
        db.execute("BEGIN")
        db.execute("SELECT count(*) FROM sqlite_master").fetchall()
        yield [path, f"{path}-wal", f"{path}-shm"]
