"""Persisting a parsed collection, against PyMySQL's bare batched insert of the same rows."""

import itertools
import json
import sys
import tracemalloc
from pathlib import Path

import pymysql
from measure import Report, seconds

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests"))

from kelvra.shared.collection_storage.sorvel import MySqlCollectionRepository  # noqa: E402

from kelvra.shared.collection_storage.config import MySqlSettings  # noqa: E402
from kelvra.shared.collection_storage.models import (  # noqa: E402
    CollectionDataset,
    CollectionRecord,
    CollectionSubmission,
    ParsedCollection,
)
from support.mariadb import mariadb_server  # noqa: E402

RECORDS = 100_000
BATCH = 500
INSERT_RECORD = (
    "INSERT INTO collection_records (dataset_id, source_row_number, business_key, record_hash,"
    " payload) VALUES (%s, %s, %s, %s, %s)"
)
jobs = itertools.count()


def records(count):
    for number in range(1, count + 1):
        payload = {
            "asin": f"B{number:09d}",
            "标题": "保温杯 500ml",
            "price": number / 100,
            "rank": number,
        }
        yield CollectionRecord(number, payload["asin"], f"{number:064x}", payload)


def document(count):
    submission = CollectionSubmission(
        source_system="keepa",
        source_job_id=f"bench-{next(jobs)}",
        producer_service="mcp",
        scenario="product",
        site="US",
        data_environment="production",
        ingestion_mode="live",
        result_path=Path("/tmp/result.json"),
    )
    columns = (("ASIN", "asin"), ("标题", "标题"), ("价格", "price"), ("排名", "rank"))
    dataset = CollectionDataset("main", "main", "Sheet1", columns, records(count))
    return ParsedCollection(submission, "keepa-v4", {"asins": []}, (), (dataset,))


def bare_insert(connect, dataset_id, count):
    """What the repository does for the records, written directly against the driver."""
    connection = connect()
    try:
        with connection.cursor() as cursor:
            rows = (
                (
                    dataset_id,
                    r.row_number,
                    r.business_key,
                    r.record_hash,
                    json.dumps(
                        r.payload, ensure_ascii=False, sort_keys=True, separators=(",", ":")
                    ),
                )
                for r in records(count)
            )
            while batch := list(itertools.islice(rows, BATCH)):
                cursor.executemany(INSERT_RECORD, batch)
        connection.commit()
    finally:
        connection.close()


def peak_bytes(action):
    tracemalloc.start()
    try:
        action()
        return tracemalloc.get_traced_memory()[1]
    finally:
        tracemalloc.stop()


def main():
    with mariadb_server() as socket:
        admin = pymysql.connect(unix_socket=str(socket), user="root", autocommit=True)
        admin.cursor().execute("CREATE DATABASE bench")

        def connect():
            return pymysql.connect(
                unix_socket=str(socket),
                user="root",
                database="bench",
                charset="utf8mb4",
                autocommit=False,
            )

        repository = MySqlCollectionRepository(
            settings=MySqlSettings(), batch_size=BATCH, connect_factory=connect
        )
        repository.create_schema()
        repository.persist(document(1))
        with connect() as connection, connection.cursor() as cursor:
            cursor.execute("SELECT id FROM collection_datasets")
            [dataset_id] = cursor.fetchone()

        with Report(f"Persisting {RECORDS:,} records") as report:
            yardstick = seconds(lambda: bare_insert(connect, dataset_id, RECORDS), repeats=3)
            measured = seconds(lambda: repository.persist(document(RECORDS)), repeats=3)
            report.ratio("persist / bare executemany", measured, yardstick, at_most=1.3)

            small = peak_bytes(lambda: repository.persist(document(RECORDS // 10)))
            large = peak_bytes(lambda: repository.persist(document(RECORDS)))
            growth = large / small
            report.missed |= growth > 1.5
            report.note(
                f"peak memory for 10x the records: {growth:.2f}x, at most 1.5x,"
                f" {'MISSED' if growth > 1.5 else 'ok'} ({large / 2**20:.3g} MiB)"
            )


if __name__ == "__main__":
    main()
