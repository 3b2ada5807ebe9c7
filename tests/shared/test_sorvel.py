import json
import math
import sys
from datetime import datetime
from pathlib import Path

import pymysql
import pytest
from kelvra.shared.collection_storage.sorvel import CollectionSchemaError, MySqlCollectionRepository

from kelvra.shared.collection_storage import sorvel
from kelvra.shared.collection_storage.config import MySqlSettings
from kelvra.shared.collection_storage.models import (
    CollectionArtifact,
    CollectionDataset,
    CollectionRecord,
    CollectionSubmission,
    ParsedCollection,
)
from kelvra.shared.collection_storage.schema import SCHEMA_VERSION

SETTINGS = MySqlSettings(user="root", database="unused")


class Recorded:
    """A real connection whose cursors note each executemany and can hide the last-insert id."""

    def __init__(self, connection, calls, *, hide_ids=()):
        self.connection, self.calls, self.hide_ids = connection, calls, hide_ids

    def cursor(self):
        return RecordedCursor(self.connection.cursor(), self.calls, self.hide_ids)

    def __getattr__(self, name):
        self.calls.append(name)
        return getattr(self.connection, name)


class RecordedCursor:
    def __init__(self, cursor, calls, hide_ids):
        self.cursor, self.calls, self.hide_ids, self.table = cursor, calls, hide_ids, None

    def __enter__(self):
        return self

    def __exit__(self, *details):
        self.cursor.close()

    def execute(self, statement, parameters=None):
        self.table = statement.split()[2] if statement.startswith("INSERT") else None
        return self.cursor.execute(statement, parameters)

    def executemany(self, statement, rows):
        self.calls.append(("executemany", statement.split()[2], len(rows)))
        return self.cursor.executemany(statement, rows)

    def fetchone(self):
        return self.cursor.fetchone()

    @property
    def lastrowid(self):
        return 0 if self.table in self.hide_ids else self.cursor.lastrowid


def repository(database, calls=None, batch_size=500, **recorded):
    def connect():
        connection = database.connect()
        return connection if calls is None else Recorded(connection, calls, **recorded)

    return MySqlCollectionRepository(
        settings=SETTINGS, batch_size=batch_size, connect_factory=connect
    )


@pytest.fixture
def stored(database):
    repository(database).create_schema()
    return database


def submission(job_id="job-1", **changes):
    fields = {
        "source_system": "keepa",
        "source_job_id": job_id,
        "producer_service": "mcp",
        "scenario": "product",
        "site": "US",
        "data_environment": "production",
        "ingestion_mode": "live",
        "result_path": Path("/tmp/result.json"),
        "started_at": "2024-05-01T08:00:00Z",
        "completed_at": "2024-05-01T16:30:00+08:00",
    }
    return CollectionSubmission(**{**fields, **changes})


def records(count, start=1, poison_at=None):
    for number in range(start, start + count):
        price = math.nan if number == poison_at else number / 100
        payload = {"asin": f"B{number:09d}", "标题": "保温杯 ☕️🎉", "price": price}
        yield CollectionRecord(number, f"B{number:09d}", f"{number:064x}", payload)


def dataset(code, count, **options):
    columns = (("ASIN", "asin"), ("标题", "标题"), ("价格", "price"))
    return CollectionDataset(code, f"{code} 名称", "Sheet1", columns, records(count, **options))


def document(datasets, artifacts=None, job_id="job-1", params=None, **changes):
    if artifacts is None:
        artifacts = (
            CollectionArtifact("export", Path("/data/导出.json"), "导出.json", "a/b", 7, "f" * 64),
        )
    return ParsedCollection(
        submission=submission(job_id, **changes),
        parser_version="keepa-v4",
        request_params={"站点": "US", "asins": ["B1"]} if params is None else params,
        artifacts=artifacts,
        datasets=tuple(datasets),
    )


def snapshot(database):
    return {
        "runs": database.rows(
            "SELECT id, source_row_count, request_params, started_at, completed_at,"
            " persistence_completed_at IS NOT NULL AS done FROM collection_runs"
        ),
        "artifacts": database.rows(
            "SELECT run_id, filename, storage_uri FROM collection_artifacts"
        ),
        "datasets": database.rows(
            "SELECT dataset_code, columns_json, row_count FROM collection_datasets ORDER BY id"
        ),
        "records": database.rows(
            "SELECT d.dataset_code, r.source_row_number, r.business_key, r.payload"
            " FROM collection_records r JOIN collection_datasets d ON d.id = r.dataset_id"
            " ORDER BY d.id, r.source_row_number"
        ),
    }


def test_persisting_twice_leaves_one_whole_copy(stored):
    repository(stored).persist(document([dataset("main", 3), dataset("extra", 2)]))
    first = snapshot(stored)
    repository(stored).persist(document([dataset("main", 3), dataset("extra", 2)]))
    assert snapshot(stored) == first

    [run] = first["runs"]
    assert run["source_row_count"] == 5 and run["done"] == 1
    assert run["request_params"] == '{"asins":["B1"],"站点":"US"}'
    assert (run["started_at"], run["completed_at"]) == (
        datetime(2024, 5, 1, 8),
        datetime(2024, 5, 1, 8, 30),
    )
    assert first["artifacts"] == [
        {
            "run_id": run["id"],
            "filename": "导出.json",
            "storage_uri": Path("/data/导出.json").as_uri(),
        }
    ]
    assert first["datasets"][0] == {
        "dataset_code": "main",
        "columns_json": '[{"key":"asin","name":"ASIN"},{"key":"标题","name":"标题"},'
        '{"key":"price","name":"价格"}]',
        "row_count": 3,
    }
    assert first["records"][0] == {
        "dataset_code": "main",
        "source_row_number": 1,
        "business_key": "B000000001",
        "payload": '{"asin":"B000000001","price":0.01,"标题":"保温杯 ☕️🎉"}',
    }


def test_a_new_persist_replaces_the_datasets_and_artifacts(stored):
    repository(stored).persist(document([dataset("main", 3), dataset("extra", 2)]))
    [before] = stored.rows("SELECT id FROM collection_runs")
    repository(stored).persist(
        document(
            [dataset("extra", 1)], artifacts=(), started_at="2024-05-01T08:00:00", completed_at=None
        )
    )
    after = snapshot(stored)
    assert [run["id"] for run in after["runs"]] == [before["id"]]
    assert after["runs"][0]["source_row_count"] == 1
    assert (after["runs"][0]["started_at"], after["runs"][0]["completed_at"]) == (
        datetime(2024, 5, 1, 8),
        None,
    )
    assert after["artifacts"] == []
    assert [(d["dataset_code"], d["row_count"]) for d in after["datasets"]] == [("extra", 1)]
    assert len(after["records"]) == 1
    assert stored.rows("SELECT COUNT(*) AS n FROM collection_records") == [{"n": 1}]


def test_other_tasks_are_left_alone(stored):
    repository(stored).persist(document([dataset("main", 2)], job_id="a"))
    repository(stored).persist(document([dataset("main", 3)], job_id="b"))
    repository(stored).persist(document([], job_id="a"))
    counts = stored.rows("SELECT source_job_id, source_row_count FROM collection_runs ORDER BY 1")
    assert counts == [
        {"source_job_id": b"a", "source_row_count": 0},
        {"source_job_id": b"b", "source_row_count": 3},
    ]


def test_task_keys_differ_by_any_character(stored):
    jobs = ["J1", "J1 ", "j1", "J1\t", "Ｊ1", "J1\x00"]
    for count, job_id in enumerate(jobs, start=1):
        repository(stored).persist(document([dataset("main", count)], job_id=job_id))
    runs = stored.rows("SELECT source_job_id, source_row_count FROM collection_runs ORDER BY id")
    assert [(run["source_job_id"].decode(), run["source_row_count"]) for run in runs] == [
        (job_id, count) for count, job_id in enumerate(jobs, start=1)
    ]
    environments = stored.rows("SELECT DISTINCT data_environment AS e FROM collection_runs")
    assert environments == [{"e": b"production"}]


@pytest.fixture
def lax_server(database):
    """The server's default sql_mode, for new sessions, without any strict mode."""
    with database.admin() as admin:
        admin.cursor().execute("SET GLOBAL sql_mode = ''")
    yield database
    with database.admin() as admin:
        admin.cursor().execute("SET GLOBAL sql_mode = DEFAULT")


def test_a_value_too_long_is_refused_even_on_a_lax_server(lax_server, monkeypatch):
    real_connect = pymysql.connect
    monkeypatch.setattr(
        pymysql,
        "connect",
        lambda host, port, **options: real_connect(unix_socket=lax_server.socket, **options),
    )
    settings = MySqlSettings(user="root", database=lax_server.name)
    plain = MySqlCollectionRepository(settings=settings)
    plain.create_schema()
    with pytest.raises(pymysql.err.DataError, match="scenario"):
        plain.persist(document([dataset("main", 1)], scenario="热" * 192))
    plain.persist(document([dataset("main", 1)], scenario="热" * 191))
    scenarios = lax_server.rows("SELECT scenario FROM collection_runs")
    assert [len(run["scenario"]) for run in scenarios] == [191]


def test_a_failed_rollback_keeps_the_first_error_as_its_cause(stored):
    calls = []

    class LostConnection(Recorded):
        def rollback(self):
            calls.append("rollback")
            raise pymysql.err.OperationalError(2013, "Lost connection to server during query")

    def connect():
        return LostConnection(stored.connect(), calls)

    failing = MySqlCollectionRepository(settings=SETTINGS, connect_factory=connect)
    with pytest.raises(pymysql.err.OperationalError, match="Lost connection") as raised:
        failing.persist(document([dataset("main", 3, poison_at=2)]))
    assert isinstance(raised.value.__cause__, ValueError)
    assert "not JSON compliant" in str(raised.value.__cause__)
    assert calls[-2:] == ["rollback", "close"]


def test_ids_take_the_whole_unsigned_range(stored):
    first = 2**63 + 5
    with stored.connect() as connection, connection.cursor() as cursor:
        for table in ("collection_runs", "collection_datasets"):
            cursor.execute(f"ALTER TABLE {table} AUTO_INCREMENT = {first}")
    repository(stored).persist(document([dataset("main", 2)]))
    repository(stored).persist(document([dataset("main", 3)]))
    runs = stored.rows("SELECT id, source_row_count FROM collection_runs")
    assert runs == [{"id": first, "source_row_count": 3}]
    assert stored.rows("SELECT run_id, row_count FROM collection_datasets") == [
        {"run_id": first, "row_count": 3}
    ]
    assert list(sorvel._batches(range(3), 2**64)) == [[0, 1, 2]]
    assert list(sorvel._batches(range(2), -(2**64))) == [[0], [1]]


@pytest.mark.parametrize(
    ("sizes", "batch_size", "sent"),
    [
        ([1001], 500, [500, 500, 1]),
        ([1000], 500, [500, 500]),
        ([0, 3], 0, [1, 1, 1]),
    ],
)
def test_records_go_in_batches(stored, sizes, batch_size, sent):
    calls = []
    datasets = [dataset(f"d{index}", size) for index, size in enumerate(sizes)]
    repository(stored, calls, batch_size=batch_size).persist(document(datasets))
    assert [call[2] for call in calls if call[:2] == ("executemany", "collection_records")] == sent
    assert [d["row_count"] for d in snapshot(stored)["datasets"]] == sizes


@pytest.mark.parametrize(
    ("broken", "error", "message"),
    [
        ({"datasets": [dataset("main", 1200, poison_at=1100)]}, ValueError, "not JSON compliant"),
        ({"params": {"when": datetime.now()}}, TypeError, "not JSON serializable"),
        ({"started_at": "yesterday"}, ValueError, "Invalid isoformat"),
        (
            {"artifacts": (CollectionArtifact("x", Path("relative"), "x", "x", 1, "x"),)},
            ValueError,
            "relative path",
        ),
        (
            {"datasets": [CollectionDataset("bad", "bad", "bad", (("a", "b", "c"),))]},
            ValueError,
            "too many values",
        ),
    ],
)
def test_a_failure_in_mid_write_leaves_the_earlier_result_whole(stored, broken, error, message):
    calls = []
    repository(stored).persist(document([dataset("main", 4)]))
    before = snapshot(stored)
    changes = {"datasets": [dataset("main", 9)], **broken}
    with pytest.raises(error, match=message):
        repository(stored, calls, batch_size=100).persist(document(**changes))
    assert snapshot(stored) == before
    assert calls[-2:] == ["rollback", "close"]


@pytest.mark.parametrize(
    ("table", "message"),
    [
        ("collection_runs", "MySQL 未返回 collection_runs ID"),
        ("collection_datasets", "MySQL 未返回 collection_datasets ID"),
    ],
)
def test_a_missing_insert_id_is_refused(stored, table, message):
    calls = []
    with pytest.raises(RuntimeError, match=message):
        repository(stored, calls, hide_ids=(table,)).persist(document([dataset("main", 2)]))
    assert calls[-2:] == ["rollback", "close"]
    assert stored.rows("SELECT COUNT(*) AS n FROM collection_runs") == [{"n": 0}]


def test_each_operation_takes_one_connection_and_closes_it(stored):
    calls = []
    repository(stored, calls).persist(document([dataset("main", 1)]))
    repository(stored, calls).check_schema()
    assert calls == [("executemany", "collection_artifacts", 1)] + [
        ("executemany", "collection_records", 1),
        "commit",
        "close",
        "close",
    ]


def test_an_error_that_is_no_exception_still_closes_without_rolling_back(stored):
    def interrupted():
        yield from records(1)
        raise KeyboardInterrupt

    calls = []
    broken = CollectionDataset("main", "main", "Sheet1", (), interrupted())
    with pytest.raises(KeyboardInterrupt):
        repository(stored, calls).persist(document([broken]))
    assert "rollback" not in calls and calls[-1] == "close"


def test_schema_is_created_and_checked(database):
    with pytest.raises(
        CollectionSchemaError, match="^采集数据 MySQL Schema 尚未初始化或不可读$"
    ) as raised:
        repository(database).check_schema()
    assert isinstance(raised.value.__cause__, pymysql.err.ProgrammingError)

    repository(database).create_schema()
    repository(database).create_schema()  # the statements may run again
    repository(database).check_schema()
    assert database.rows("SELECT * FROM collection_schema_versions")[0]["schema_version"] == 1


@pytest.mark.parametrize(
    ("stored_version", "operation"),
    [
        (None, "check_schema"),
        (SCHEMA_VERSION + 1, "check_schema"),
        (SCHEMA_VERSION + 1, "create_schema"),
    ],
)
def test_a_wrong_schema_version_is_refused(database, stored_version, operation):
    repository(database).create_schema()
    with database.connect() as connection, connection.cursor() as cursor:
        if stored_version is None:
            cursor.execute("DELETE FROM collection_schema_versions")
        else:
            cursor.execute(
                "UPDATE collection_schema_versions SET schema_version = %s", (stored_version,)
            )
        connection.commit()

    expected = f"采集数据 MySQL Schema 版本不匹配：需要 {SCHEMA_VERSION}，实际 {stored_version}"
    calls = []
    with pytest.raises(CollectionSchemaError, match=f"^{expected}$") as raised:
        getattr(repository(database, calls), operation)()
    assert raised.value.__cause__ is None
    assert calls[-1] == "close"
    assert ("rollback" in calls) == (operation == "create_schema")
    versions = database.rows("SELECT schema_version FROM collection_schema_versions")
    assert versions == ([] if stored_version is None else [{"schema_version": stored_version}])


def test_the_default_connection_is_pymysql_with_the_settings(database, monkeypatch):
    seen = []
    real_connect = pymysql.connect

    def connect(**options):
        seen.append(options)
        local = {key: value for key, value in options.items() if key not in ("host", "port")}
        return real_connect(unix_socket=database.socket, **local)

    monkeypatch.setattr(pymysql, "connect", connect)
    settings = MySqlSettings(host="db", port=3307, user="root", database=database.name, ssl_ca="")
    plain = MySqlCollectionRepository(settings=settings)
    assert (plain.batch_size, plain._connect_factory) == (500, plain._connect)
    plain.create_schema()
    plain.persist(document([dataset("main", 2)]))
    plain.check_schema()
    assert database.rows("SELECT COUNT(*) AS n FROM collection_records") == [{"n": 2}]
    assert seen[0] == {
        "host": "db",
        "port": 3307,
        "user": "root",
        "password": "",
        "database": database.name,
        "charset": "utf8mb4",
        "connect_timeout": 10,
        "read_timeout": 60,
        "write_timeout": 60,
        "autocommit": False,
        "cursorclass": pymysql.cursors.DictCursor,
        "ssl_ca": None,
        "ssl_verify_cert": False,
        "ssl_verify_identity": False,
        "sql_mode": "TRADITIONAL",
    }

    seen.clear()
    monkeypatch.setattr(pymysql, "connect", lambda **options: seen.append(options) or 1 / 0)
    with pytest.raises(ZeroDivisionError):
        MySqlCollectionRepository(settings=MySqlSettings(ssl_ca="/etc/ca.pem")).check_schema()
    assert [seen[0][key] for key in ("ssl_ca", "ssl_verify_cert", "ssl_verify_identity")] == [
        "/etc/ca.pem",
        True,
        True,
    ]


def test_without_pymysql_the_first_connection_says_so(monkeypatch):
    monkeypatch.setitem(sys.modules, "pymysql", None)
    repository = MySqlCollectionRepository(settings=SETTINGS, batch_size=2000.7)
    assert repository.batch_size == 2000
    with pytest.raises(RuntimeError, match="^缺少 PyMySQL 依赖，无法连接采集数据 MySQL$") as raised:
        repository.check_schema()
    assert isinstance(raised.value.__cause__, ModuleNotFoundError)


@pytest.mark.parametrize("size", [0, -5])
def test_batch_size_is_at_least_one(size):
    assert MySqlCollectionRepository(settings=SETTINGS, batch_size=size).batch_size == 1
    with pytest.raises(TypeError):
        MySqlCollectionRepository(settings=SETTINGS, batch_size="5")


@pytest.mark.parametrize(
    ("text", "stored"),
    [
        ("2024-05-01T08:00:00Z", datetime(2024, 5, 1, 8)),
        ("2024-05-01T16:00:00+08:00", datetime(2024, 5, 1, 8)),
        ("2024-05-01T08:00:00.250", datetime(2024, 5, 1, 8, 0, 0, 250000)),
        ("2024-05-01", datetime(2024, 5, 1)),
        ("", None),
        (None, None),
    ],
)
def test_times_become_datetimes_without_zone(text, stored):
    assert sorvel._mysql_datetime(text) == stored


def test_values_are_converted_as_python_would():
    with pytest.raises(TypeError):
        sorvel._mysql_datetime(0)
    assert sorvel._json_dump({"b": 1, "a": {"d": 2, "c": [1.5, "中"]}}) == (
        '{"a":{"c":[1.5,"中"],"d":2},"b":1}'
    )
    with pytest.raises(ValueError):
        sorvel._json_dump([math.inf])
    with pytest.raises(TypeError):
        sorvel._json_dump({"path": Path("/")})
    cases = [{"schema_version": "3"}, (2,), [4, 5], None, {}, [], ()]
    assert [sorvel._schema_version(row) for row in cases] == [3, 2, 4, None, None, None, None]
    with pytest.raises(ValueError):
        sorvel._schema_version({"schema_version": "v1"})


def test_batches_are_cut_lazily():
    read = []

    def values():
        for value in range(5):
            read.append(value)
            yield value

    batches = sorvel._batches(values(), 2)
    assert read == []
    assert next(batches) == [0, 1]
    assert read == [0, 1]  # nothing beyond the batch: a fault further on waits its turn
    assert next(batches) == [2, 3]
    assert read == [0, 1, 2, 3]
    assert list(batches) == [[4]]
    assert list(batches) == []
    assert list(sorvel._batches([], 3)) == []
    assert list(sorvel._batches([None, None], -1)) == [[None], [None]]


def test_a_parsed_keepa_best_seller_task_is_stored_with_its_keys(stored, tmp_path):
    from kelvra.keepa.wendrok import KeepaCollectionParser

    response = {"scenario": "热销榜", "response": {"bestZevuvudList": {"asinList": ["B09", "B08"]}}}
    (tmp_path / "export.json").write_text(json.dumps(response, ensure_ascii=False))
    result = tmp_path / "result.json"
    result.write_text(json.dumps({"params": {"category": 7}, "export": {"path": "export.json"}}))
    parsed = KeepaCollectionParser().parse(submission(result_path=result))
    repository(stored).persist(parsed)

    stored_now = snapshot(stored)
    assert [(r["business_key"], r["payload"]) for r in stored_now["records"]] == [
        ("B09", '{"asin":"B09"}'),
        ("B08", '{"asin":"B08"}'),
    ]
    assert [a["filename"] for a in stored_now["artifacts"]] == ["result.json", "export.json"]
    assert stored.rows("SELECT dataset_name FROM collection_datasets") == [
        {"dataset_name": "Keepa 热销榜"}
    ]
