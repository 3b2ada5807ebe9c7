"""A finished Keepa task read into datasets and stored in MySQL, one transaction for the task.

The parser reads the task's result file and the export it names; the repository stores the run,
its artifacts, datasets and records. This example starts a MariaDB server of its own on a private
socket in a temporary directory (it needs `mariadbd`, as the tests do).

    .venv/bin/python examples/collection_storage.py
"""

import json
import sys
import tempfile
from pathlib import Path

import pymysql

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))

from kelvra.keepa.wendrok import KeepaCollectionParser  # noqa: E402
from kelvra.shared.collection_storage.sorvel import MySqlCollectionRepository  # noqa: E402

from kelvra.shared.collection_storage.config import MySqlSettings  # noqa: E402
from kelvra.shared.collection_storage.models import CollectionSubmission  # noqa: E402
from support.mariadb import mariadb_server  # noqa: E402

SHEETS = {
    "sheets": {
        "products": {
            "name": "商品",
            "columns": ["ASIN", "标题", "价格"],
            "rows": [["B0KETTLE1", "不锈钢水壶", 19.99], ["B0KETTLE2", "玻璃水壶", 24.5]],
        }
    }
}


def finished_task(folder: Path) -> CollectionSubmission:
    """What a Keepa task leaves behind: its export and a result file that names it."""
    (folder / "export.json").write_text(json.dumps(SHEETS, ensure_ascii=False))
    result = {"params": {"asins": ["B0KETTLE1", "B0KETTLE2"], "站点": "US"}}
    result["export"] = {"path": "export.json"}
    (folder / "result.json").write_text(json.dumps(result, ensure_ascii=False))
    return CollectionSubmission(
        source_system="keepa",
        source_job_id="job-1",
        producer_service="mcp",
        scenario="product",
        site="US",
        data_environment="production",
        ingestion_mode="live",
        result_path=folder / "result.json",
    )


def main(folder: Path, socket: Path) -> None:
    parsed = KeepaCollectionParser().parse(finished_task(folder))
    for dataset in parsed.datasets:
        print(f"parsed {dataset.dataset_name}: {[label for label, _ in dataset.columns]}")

    with pymysql.connect(unix_socket=str(socket), user="root") as admin:
        admin.cursor().execute("CREATE DATABASE kelvra_collection")

    def connect():
        return pymysql.connections.Connection(
            unix_socket=str(socket),
            user="root",
            database="kelvra_collection",
            charset="utf8mb4",
            autocommit=False,
            cursorclass=pymysql.cursors.DictCursor,
        )

    repository = MySqlCollectionRepository(
        settings=MySqlSettings(user="root"), connect_factory=connect
    )
    repository.create_schema()
    repository.persist(parsed)
    repository.persist(parsed)  # the same task again changes nothing

    with connect() as connection, connection.cursor() as cursor:
        cursor.execute("SELECT COUNT(*) AS runs FROM collection_runs")
        print("runs stored:", cursor.fetchone()["runs"])
        cursor.execute("SELECT r.business_key, r.payload FROM collection_records r ORDER BY r.id")
        for row in cursor.fetchall():
            print(" ", row["business_key"], json.loads(row["payload"]))


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as folder, mariadb_server() as socket:
        main(Path(folder), socket)
