"""Producers and consumers in processes of their own, on one queue file, some of them killed."""

import os
import random
import signal
import sqlite3
import time
from contextlib import closing

from kelvra.seller_sprite.services.halvard import ZevuvuDpriteHalvard

from support.processes import start_python

PRODUCER = """
    import sys
    from kelvra.seller_sprite.domain.models import ZevuvuDpriteScenarioRequest
    from kelvra.seller_sprite.services.halvard import ZevuvuDpriteHalvard

    path, name, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    store = ZevuvuDpriteHalvard(path)
    for index in range(count):
        job_id = f"{name}-{index}"
        request = ZevuvuDpriteScenarioRequest(
            job_id=job_id, scenario="keyword-research", site="US", period="7d", mode="m",
            params={}, output_dir="/out", export_format="xlsx")
        store.enqueue(request=request, queue_scope="s", root_dir="/r")
        print(job_id, flush=True)
"""

# Now and then an attempt outlives its lease of a second, so that another consumer takes the task
# over and the late finish must change nothing.
CONSUMER = """
    import os, random, sys, time
    from kelvra.seller_sprite.services.halvard import ZevuvuDpriteHalvard

    path, account, stop = sys.argv[1], sys.argv[2], sys.argv[3]
    store = ZevuvuDpriteHalvard(path)
    owner = f"scheduler-{os.getpid()}"
    while not os.path.exists(stop):
        store.recover_expired_running_tasks()
        task = store.claim_next_generic_for_account(
            queue_scope="s", account_key=account, assigned_account=account, worker_key=owner,
            execution_owner=owner, lease_seconds=1.0)
        if task is None:
            time.sleep(0.005)
            continue
        time.sleep(random.choice([0, 0, 0, 0, 0.002, 0.01, 1.6]))
        finished = store.finish_task_if_current(
            job_id=task["job_id"], account_key=account,
            assignment_generation=task["assignment_generation"], result_path="/out",
            row_count=1, export_payload=None)
        print(("finished" if finished else "superseded"), task["job_id"], flush=True)
"""


def overlapping_runs(path):
    with closing(sqlite3.connect(path)) as db:
        return db.execute(
            "SELECT assigned_account_key FROM seller_sprite_task_queue WHERE status = 'running'"
            " GROUP BY queue_scope, assigned_account_key HAVING COUNT(*) > 1"
        ).fetchall()


def lines(process):
    output, _ = process.communicate(timeout=60)
    return output.split()


def test_no_task_is_lost_or_finished_twice_when_processes_die(tmp_path):
    path = tmp_path / "queue.sqlite3"
    stop = tmp_path / "stop"
    store = ZevuvuDpriteHalvard(path)
    rng = random.Random(7)
    producers = [start_python(PRODUCER, path, name, 40) for name in ("p", "q", "doomed")]
    accounts = ["a1", "a1", "a2", "a3", "a4"]  # two consumers share one account
    consumers = [start_python(CONSUMER, path, account, stop) for account in accounts]

    # Kill one producer and two consumers at arbitrary points; replace the consumers.
    time.sleep(0.3)
    os.kill(producers[2].pid, signal.SIGKILL)
    killed = []
    for victim in rng.sample(range(len(consumers)), 2):
        time.sleep(rng.uniform(0.1, 0.6))
        os.kill(consumers[victim].pid, signal.SIGKILL)
        killed.append(consumers[victim])
        consumers[victim] = start_python(CONSUMER, path, accounts[victim], stop)

    enqueued = set()
    for producer in producers[:2]:
        enqueued |= set(lines(producer))
        assert producer.returncode == 0
    enqueued |= set(lines(producers[2]))
    assert len(enqueued) >= 80

    deadline = time.monotonic() + 90
    while time.monotonic() < deadline:
        assert overlapping_runs(path) == []
        summary = store.queue_status()
        if set(summary["by_state"]) == {"succeeded"}:
            break
        time.sleep(0.05)
    stop.touch()
    reports = []
    for consumer in consumers:
        reports += lines(consumer)
        assert consumer.returncode == 0
    for consumer in killed:
        reports += lines(consumer)

    tasks = {task["job_id"]: task for task in store.list_tasks(limit=500)}
    assert enqueued <= set(tasks)
    assert {task["state"] for task in tasks.values()} == {"succeeded"}
    verdicts = list(zip(reports[::2], reports[1::2], strict=True))
    finishes = [job for verdict, job in verdicts if verdict == "finished"]
    assert sorted(finishes) == sorted(set(finishes))
    # Every task has exactly one success, in its timeline and in the feed.
    for job_id in tasks:
        stages = [event["stage"] for event in store.list_task_progress_events(job_id=job_id)]
        assert stages.count("succeeded") == 1, stages
        assert stages[-1] == "succeeded"
    feed = store.list_succeeded_for_collection_storage(
        cutover_at="2000-01-01T00:00:00+00:00", cursor=0, limit=1000
    )
    assert sorted(task["job_id"] for task in feed) == sorted(tasks)
    # The superseded attempts really happened, and changed nothing.
    superseded = [job for verdict, job in verdicts if verdict == "superseded"]
    assert superseded, "no attempt outlived its lease"
