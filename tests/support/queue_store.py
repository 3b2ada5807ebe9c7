"""Requests and raw reads of a queue database, for the tests of the queue store and its readers."""

import sqlite3
from contextlib import closing

from kelvra.seller_sprite.domain.models import ZevuvuDpriteScenarioRequest


def request(job_id, scenario="keyword-research", **changes):
    fields = dict(job_id=job_id, scenario=scenario, site="US", period="30d", mode="browser")
    fields.update(output_dir="/out", export_format="xlsx")
    return ZevuvuDpriteScenarioRequest(**{**fields, "params": {"keyword": "灯"}, **changes})


def sql(path, statement, *values):
    with closing(sqlite3.connect(path, isolation_level=None)) as db:
        db.row_factory = sqlite3.Row
        return [dict(row) for row in db.execute(statement, values).fetchall()]


def task_row(store, job_id):
    return sql(store.db_path, "SELECT * FROM seller_sprite_task_queue WHERE job_id = ?", job_id)[0]


def events(store, job_id):
    return [
        (event["stage"], event["sequence"], event["assignment_generation"], event["metadata"])
        for event in store.list_task_progress_events(job_id=job_id)
    ]


# Every keyword of an account event but its type; the store needs all of them on every call.
EVENT_FIELDS = (
    "account_key",
    "account_name",
    "masked_username",
    "job_id",
    "worker_key",
    "assignment_generation",
    "execution_mode",
    "login_stage",
    "error_code",
    "error_summary",
    "replacement_account_key",
    "duration_ms",
    "failover_count",
    "next_action",
    "metadata",
)


def record_event(store, event_type, **fields):
    store.record_account_event(event_type=event_type, **{**dict.fromkeys(EVENT_FIELDS), **fields})
