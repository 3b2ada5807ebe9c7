"""Permission bits, for the tests of what must stay private."""

import os
import sqlite3
import stat
import textwrap
from contextlib import closing, contextmanager

from support.processes import run_python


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


# Root may read and write whatever the bits say: these tests must see them bind. So a process of
# its own drops the two capabilities that override them, and keeps running as the files' owner.
_AS_OWNER = """
import ctypes, os, sys
sys.path.insert(0, {tests!r})
if os.geteuid() == 0:
    libc = ctypes.CDLL(None, use_errno=True)
    header, data = (ctypes.c_uint32 * 2)(0x20080522, 0), (ctypes.c_uint32 * 6)()
    if libc.capget(header, data) != 0:
        raise OSError(ctypes.get_errno(), "capget")
    data[0] &= ~0b110  # CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH leave the effective set
    if libc.capset(header, data) != 0:
        raise OSError(ctypes.get_errno(), "capset")
# Whatever let this process past the bits (root, or capabilities held by another user), the test
# would prove nothing: so it fails here instead.
import tempfile
with tempfile.TemporaryDirectory() as scratch:
    unreadable = os.path.join(scratch, "unreadable")
    os.close(os.open(unreadable, os.O_WRONLY | os.O_CREAT, 0))
    try:
        os.close(os.open(unreadable, os.O_RDONLY))
    except PermissionError:
        pass
    else:
        sys.exit("this process may read a file of mode 0, so the permission bits cannot bind")
os.umask({umask})
"""


def run_under_umask(umask: int, script: str, *arguments: object) -> str:
    """Runs `script` in a process of its own under `umask`, where the permission bits bind."""
    tests = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    prelude = _AS_OWNER.format(tests=tests, umask=oct(umask))
    return run_python(prelude + textwrap.dedent(script), *arguments)
