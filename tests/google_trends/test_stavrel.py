import os
import time
from datetime import UTC, datetime, timedelta, timezone

import pytest
from kelvra.google_trends.stavrel import (
    GoogleTrendsCollectionReconciler,
    GoogleTrendsCollectionSubmitter,
)

from kelvra.google_trends import stavrel
from kelvra.google_trends.domain.models import (
    GoogleTrendsScenarioRequest,
    GoogleTrendsScenarioResult,
)
from kelvra.shared.collection_storage.models import ReconciliationBatch

from .conftest import write_result

BEFORE_EPOCH = "1969-12-31T23:59:59Z"


def reconciler(root, storage):
    return GoogleTrendsCollectionReconciler(
        output_dir=root, data_environment="staging", outbox=storage.outbox
    )


def submit_all(storage, batch):
    for submission in batch.submissions:
        assert storage.submit(submission)


def jobs(batch):
    return [submission.source_job_id for submission in batch.submissions]


def test_equal_times_are_not_lost_across_passes(tmp_path, storage):
    for name, mtime in [("b", 150), ("a", 150), ("c", 160)]:
        write_result(tmp_path, name, mtime)
    passes, cursor = [], 100
    for _ in range(4):
        batch = reconciler(tmp_path, storage).reconcile(
            cutover_at=BEFORE_EPOCH, cursor=cursor, limit=1
        )
        submit_all(storage, batch)
        passes.append((jobs(batch), batch.next_cursor))
        cursor = batch.next_cursor
    assert passes == [(["a"], 149), (["b"], 150), (["c"], 160), ([], 160)]


def test_damaged_and_known_results_are_skipped_and_passed_over(tmp_path, storage):
    write_result(tmp_path, "array", 200, "[1, 2]")
    write_result(tmp_path, "broken", 201, "{")
    write_result(tmp_path, "nested", 201, "[" * 100_000 + "]" * 100_000)
    write_result(tmp_path, "digits", 201, '{"job_id": 1' + "0" * 5_000 + "}")
    write_result(tmp_path, "latin1", 202, b'{"job_id": "\xff"}')
    (tmp_path / "folder" / "result.json").mkdir(parents=True)
    os.utime(tmp_path / "folder" / "result.json", ns=(203, 203))
    write_result(tmp_path, "blank", 204, job_id="  ")
    write_result(tmp_path, "no-geo", 205, geo=None)
    write_result(tmp_path, "zero", 206, scenario=0)
    known = write_result(tmp_path, "known", 207)
    storage.submit(
        reconciler(tmp_path, storage)
        .reconcile(cutover_at=BEFORE_EPOCH, cursor=206, limit=5)
        .submissions[0]
    )
    write_result(tmp_path, "good", 208, job_id=12345, scenario=" 兴趣 ", geo="\u3000CN ")
    write_result(tmp_path, "later", 209)
    (tmp_path / "loose.json").write_text("{}")
    (tmp_path / "deep" / "deeper").mkdir(parents=True)
    write_result(tmp_path / "deep", "deeper2", 210)

    batch = reconciler(tmp_path, storage).reconcile(cutover_at=BEFORE_EPOCH, cursor=0, limit=1)
    assert isinstance(batch, ReconciliationBatch) and isinstance(batch.submissions, tuple)
    [found] = batch.submissions
    assert batch.next_cursor == 208
    assert (found.source_system, found.source_job_id, found.scenario, found.site) == (
        "google_trends",
        "12345",
        "兴趣",
        "CN",
    )
    assert (found.producer_service, found.ingestion_mode, found.data_environment) == (
        "mcp",
        "live",
        "staging",
    )
    assert found.result_path == tmp_path.resolve() / "good" / "result.json"
    assert found.completed_at == "1970-01-01T00:00:00+00:00"
    assert known.exists()


def test_a_pass_without_results_keeps_the_cursor(tmp_path, storage):
    for root in [tmp_path / "missing", tmp_path]:
        batch = reconciler(root, storage).reconcile(cutover_at=BEFORE_EPOCH, cursor=42, limit=9)
        assert (batch.submissions, batch.next_cursor) == ((), 42)


def test_cursors_and_limits_take_any_integer(tmp_path, storage):
    write_result(tmp_path, "a", 300)
    for cursor, limit, expected in [
        (2**64, 9, ([], 2**64)),
        (-(2**64), 2**64, (["a"], 300)),
        (2**63 - 1, 2**63, ([], 2**63 - 1)),
    ]:
        batch = reconciler(tmp_path, storage).reconcile(
            cutover_at=BEFORE_EPOCH, cursor=cursor, limit=limit
        )
        assert (jobs(batch), batch.next_cursor) == expected
    cutover = stavrel._parse_datetime(BEFORE_EPOCH)
    assert len(stavrel._result_candidates(tmp_path, cutover=cutover, cursor=-(2**70))) == 1
    assert stavrel._result_candidates(tmp_path, cutover=cutover, cursor=2**70) == []


@pytest.mark.parametrize("limit", [0, -3, 1.9])
def test_a_limit_below_one_means_one(tmp_path, storage, limit):
    write_result(tmp_path, "a", 300)
    write_result(tmp_path, "b", 400)
    batch = reconciler(tmp_path, storage).reconcile(cutover_at=BEFORE_EPOCH, cursor=0, limit=limit)
    assert (jobs(batch), batch.next_cursor) == (["a"], 300)


def test_the_cursor_and_the_cut_over_are_strict(tmp_path, storage):
    cutover = datetime(2024, 5, 1, 8, tzinfo=UTC)
    at_cutover = int(cutover.timestamp()) * 10**9
    write_result(tmp_path, "at-cutover", at_cutover)
    write_result(tmp_path, "after", at_cutover + 1_000)
    write_result(tmp_path, "at-cursor", at_cutover + 2_000)
    write_result(tmp_path, "newest", at_cutover + 3_000)
    texts = [
        "2024-05-01T08:00:00Z",
        "2024-05-01T08:00:00+00:00",
        "2024-05-01 08:00:00",
        "2024-05-01T16:00:00+08:00",
    ]
    for text in texts:
        batch = reconciler(tmp_path, storage).reconcile(
            cutover_at=text, cursor=at_cutover + 2_000, limit=9
        )
        assert jobs(batch) == ["newest"]
        batch = reconciler(tmp_path, storage).reconcile(cutover_at=text, cursor=0, limit=9)
        assert jobs(batch) == ["after", "at-cursor", "newest"]
        assert batch.submissions[0].completed_at == "2024-05-01T08:00:00+00:00"
    assert stavrel._parse_datetime("2024-05-01T08:00:00+08:00") == datetime(
        2024, 5, 1, 0, tzinfo=UTC
    )
    assert stavrel._parse_datetime("2024-05-01") == datetime(2024, 5, 1, tzinfo=UTC)
    with pytest.raises(ValueError):
        reconciler(tmp_path / "missing", storage).reconcile(cutover_at="soon", cursor=0, limit=1)


def test_candidates_are_ordered_by_time_then_folder(tmp_path):
    for name, mtime in [("b", 5_000_000_001), ("c", 7), ("a", 5_000_000_001)]:
        write_result(tmp_path, name, mtime)
    cutover = datetime(1969, 1, 1, tzinfo=UTC)
    found = stavrel._result_candidates(tmp_path, cutover=cutover, cursor=0)
    assert [(mtime, path.parent.name) for mtime, path, _ in found] == [
        (7, "c"),
        (5_000_000_001, "a"),
        (5_000_000_001, "b"),
    ]
    assert found[1][2] == datetime(1970, 1, 1, 0, 0, 5, tzinfo=UTC)


def test_completion_times_are_utc_whatever_the_local_zone(tmp_path, storage, monkeypatch):
    monkeypatch.setenv("TZ", "Asia/Shanghai")
    time.tzset()
    try:
        moment = datetime(2024, 5, 1, 23, 30, 15, 999999, tzinfo=timezone(timedelta(hours=8)))
        write_result(tmp_path, "a", int(moment.timestamp()) * 10**9 + 999_999_999)
        [found] = (
            reconciler(tmp_path, storage)
            .reconcile(cutover_at="2024-05-01", cursor=0, limit=1)
            .submissions
        )
        assert found.completed_at == "2024-05-01T15:30:15+00:00"
    finally:
        monkeypatch.delenv("TZ")
        time.tzset()


def test_the_reconciler_keeps_its_settings(tmp_path, storage, monkeypatch):
    monkeypatch.setenv("HOME", str(tmp_path))
    (tmp_path / "real").mkdir()
    (tmp_path / "link").symlink_to(tmp_path / "real")
    built = GoogleTrendsCollectionReconciler(
        output_dir="~/link/x", data_environment=" a ", outbox=None
    )
    assert built.output_dir == tmp_path.resolve() / "real" / "x"
    assert (built.data_environment, built.source_system) == (" a ", "google_trends")
    with pytest.raises(TypeError):
        GoogleTrendsCollectionReconciler(output_dir=tmp_path, data_environment=1, outbox=None)
    with pytest.raises(TypeError):
        built.reconcile(cutover_at=datetime.now(), cursor=0, limit=1)


def test_the_submitter_hands_each_run_to_the_runtime_once(tmp_path, storage):
    submitter = GoogleTrendsCollectionSubmitter(storage)
    request = GoogleTrendsScenarioRequest(scenario="interest")
    result = GoogleTrendsScenarioResult(
        job_id="gt-1", scenario="interest", geo="JP", result_path=tmp_path / "gt-1" / "result.json"
    )
    assert submitter(request=request, result=result) is True
    assert submitter(request=request, result=result) is False
    assert storage.outbox.contains(
        source_system="google_trends", source_job_id="gt-1", data_environment="staging"
    )
    with pytest.raises(TypeError):
        submitter(request, result)


@pytest.mark.parametrize(("environment", "error"), [(None, ValueError), ("", ValueError)])
def test_the_submitter_lets_the_model_refuse(tmp_path, storage, environment, error):
    storage.settings = type(storage.settings)(enabled=True, data_environment=environment)
    result = GoogleTrendsScenarioResult(job_id="gt", scenario="s", geo="US", result_path=tmp_path)
    with pytest.raises(error, match="数据环境：''"):
        GoogleTrendsCollectionSubmitter(storage)(
            request=GoogleTrendsScenarioRequest(scenario="s"), result=result
        )


def test_the_submitter_passes_a_stopped_runtime_on(tmp_path, storage):
    storage.stop()
    result = GoogleTrendsScenarioResult(job_id="gt", scenario="s", geo="US", result_path=tmp_path)
    with pytest.raises(RuntimeError, match="Outbox 尚未启动"):
        GoogleTrendsCollectionSubmitter(storage)(
            request=GoogleTrendsScenarioRequest(scenario="s"), result=result
        )
