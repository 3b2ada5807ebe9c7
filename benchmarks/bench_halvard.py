"""The queue store's writes against one bare write transaction on a fresh connection.

Claims, finishes and constructions run under the write lock that every scheduler shares, so their
cost must not grow with the number of tasks that have ever finished.
"""

import itertools
import json
import sqlite3
import tempfile
import time
from contextlib import closing
from pathlib import Path

from kelvra.seller_sprite.services.halvard import ZevuvuDpriteHalvard
from measure import Report, seconds

from kelvra.seller_sprite.domain.models import ZevuvuDpriteScenarioRequest

ROUNDS = 50
REPEATS = 5
HISTORIES = (1_000, 100_000)
DONE = "2026-01-01T00:00:00+08:00"
jobs = itertools.count()


def request(job_id):
    params = {"keyword": "保温杯", "pages": 3}
    return ZevuvuDpriteScenarioRequest(
        job_id, "keyword-research", "US", "30d", "m", params, "/out", "xlsx"
    )


def with_history(directory, finished):
    """A queue file with `finished` succeeded tasks, each with its success event."""
    store = ZevuvuDpriteHalvard(Path(directory) / f"queue-{finished}.sqlite3")
    text = json.dumps(request("x").to_dict(), ensure_ascii=False)
    with closing(sqlite3.connect(store.db_path, isolation_level=None)) as db:
        db.execute("CREATE TABLE yardstick (id INTEGER PRIMARY KEY, value TEXT)")
        db.execute("BEGIN")
        db.executemany(
            "INSERT INTO seller_sprite_task_queue (job_id, queue_scope, status, request_json,"
            " root_dir, created_at, started_at, finished_at, assigned_account_key,"
            " assignment_generation, progress_stage, progress_at, progress_sequence)"
            " VALUES (?, 's', 'succeeded', ?, '/r', ?, ?, ?, 'k', 1, 'succeeded', ?, 2)",
            ((f"old-{n}", text, DONE, DONE, DONE, DONE) for n in range(finished)),
        )
        db.execute(
            "INSERT INTO seller_sprite_collection_success_events (job_id, succeeded_at)"
            " SELECT job_id, finished_at FROM seller_sprite_task_queue"
        )
        db.execute("COMMIT")
    return ZevuvuDpriteHalvard(store.db_path)


def bare_transaction(path):
    """The least that any write of the store does: one row, under the write lock, committed."""
    with closing(sqlite3.connect(path, timeout=5, isolation_level=None)) as db:
        db.execute("BEGIN IMMEDIATE")
        db.execute("INSERT INTO yardstick (value) VALUES (?)", (DONE,))
        db.execute("COMMIT")


def empty_transaction(path):
    """The write lock taken and given back: it commits nothing, so it never reaches the disk."""
    with closing(sqlite3.connect(path, timeout=5, isolation_level=None)) as db:
        db.execute("BEGIN IMMEDIATE")
        db.execute("COMMIT")


def timed(action, count):
    start = time.perf_counter()
    results = [action(index) for index in range(count)]
    return time.perf_counter() - start, results


def measure(report, store, finished):
    yardstick = seconds(lambda: [bare_transaction(store.db_path) for _ in range(ROUNDS)])

    def enqueue(_):
        return store.enqueue(request=request(f"job-{next(jobs)}"), queue_scope="s", root_dir="/r")

    def claim(index):
        return store.claim_next_generic_for_account(
            queue_scope="s", account_key=f"k-{index}", assigned_account="A", worker_key="w"
        )

    def finish(task):
        return store.finish_task_if_current(
            job_id=task["job_id"],
            account_key=task["assigned_account_key"],
            assignment_generation=task["assignment_generation"],
            result_path="/r",
            row_count=1,
            export_payload=None,
        )

    costs = {"enqueue": [], "claim": [], "finish": []}
    for _ in range(REPEATS):
        cost, _ = timed(enqueue, ROUNDS)
        costs["enqueue"].append(cost)
        cost, tasks = timed(claim, ROUNDS)
        costs["claim"].append(cost)
        cost, ended = timed(lambda index, claimed=tasks: finish(claimed[index]), ROUNDS)
        assert all(ended)
        costs["finish"].append(cost)
    for operation, measured in costs.items():
        label = f"{operation} at {finished:,} finished tasks"
        report.ratio(label, min(measured), yardstick, at_most=2.5)
    # Shown, not a target: every write of the store commits a row, which this never does.
    empty = seconds(lambda: [empty_transaction(store.db_path) for _ in range(ROUNDS)])
    worst = max(min(measured) for measured in costs.values())
    report.note(
        f"the slowest of them against an empty immediate transaction: {worst / empty:.2f}x"
        f" (the empty one costs {empty / yardstick:.2f}x the yardstick)"
    )
    return seconds(lambda: ZevuvuDpriteHalvard(store.db_path))


def main():
    with tempfile.TemporaryDirectory() as directory, Report("The queue store") as report:
        small, large = [
            measure(report, with_history(directory, count), count) for count in HISTORIES
        ]
        label = f"construction at {HISTORIES[1]:,} against {HISTORIES[0]:,} finished tasks"
        report.ratio(label, large, small, at_most=1.5)


if __name__ == "__main__":
    main()
