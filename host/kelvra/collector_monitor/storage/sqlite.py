"""Read-only access to the SQLite files that the collector monitor watches but does not own."""

import sqlite3
from collections.abc import Mapping, Set
from pathlib import Path
from urllib.parse import quote

BUSY_TIMEOUT_SECONDS = 5.0


def connect_read_only_sqlite(path: str | Path) -> sqlite3.Connection:
    """Opens an existing file for reading; it is never created or changed.

    The path is percent-encoded into the URI, so "?" or "#" in a directory name cannot add
    options of their own.
    """
    uri = "file:" + quote(str(Path(path).absolute()), safe="/") + "?mode=ro"
    connection = sqlite3.connect(uri, uri=True, timeout=BUSY_TIMEOUT_SECONDS)
    connection.row_factory = sqlite3.Row
    return connection


def schema_problems(conn: sqlite3.Connection, contracts: Mapping[str, Set[str]]) -> list[str]:
    """What the database lacks of the contract: missing tables and missing columns."""
    problems = []
    for table, columns in contracts.items():
        present = {row[1] for row in conn.execute("SELECT * FROM pragma_table_info(?)", (table,))}
        if not present:
            problems.append(f"missing table {table}")
            continue
        problems.extend(f"missing column {table}.{column}" for column in sorted(columns - present))
    return problems
