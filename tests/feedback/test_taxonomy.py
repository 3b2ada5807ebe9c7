import errno
import hashlib
import json
import os
import re
import stat
import time

import pytest
from kelvra.feedback.services.insight import FeedbackTaxonomyStore

from kelvra.config import CONFIG_DIR
from kelvra.feedback.domain.exceptions import InsightConfigError
from kelvra.feedback.services import insight
from support.processes import race, start_python

EMPTY = {"schema_version": "1.0", "revision": 0, "items": [], "signal_fingerprints": {}}
ERROR = {"error_message": "Timeout after 30s", "system_alias": "erp", "skill_name": "sync"}
SIGNAL = "erp:sync:unknown_code:timeout after 30s"
FINGERPRINT = hashlib.sha256(SIGNAL.encode()).hexdigest()


def record(uuid, confidence=0.9, module="erp", problem_key="timeout", summary="同步超时"):
    return {
        "feedback_uuid": uuid,
        "module": module,
        "problem_key": problem_key,
        "problem_category": "超时",
        "problem_summary": summary,
        "recommended_work": "加大超时",
        "confidence": confidence,
    }


def stored(confidence=0.9, **fields):
    entry = {k: v for k, v in record("x", confidence).items() if k != "feedback_uuid"}
    return {**entry, **fields}


@pytest.fixture
def store(tmp_path):
    return FeedbackTaxonomyStore(tmp_path / "conf" / "feedback_taxonomy.json")


def persist(store, feedbacks, records, state=None):
    state = store.load() if state is None else state
    return store.persist(state, feedbacks, {r["feedback_uuid"]: r for r in records})


def write(store, document):
    store.path.parent.mkdir(parents=True, exist_ok=True)
    store.path.write_text(json.dumps(document), encoding="utf-8")


def test_without_a_file_the_taxonomy_is_empty(store, tmp_path):
    assert store.load() == EMPTY
    assert store.load() is not store.load()
    assert FeedbackTaxonomyStore.taxonomy_items(store.load()) == []
    assert not (tmp_path / "conf").exists()
    assert FeedbackTaxonomyStore().path == CONFIG_DIR / "feedback_taxonomy.json"
    assert FeedbackTaxonomyStore("~/t.json").path == CONFIG_DIR.parent.parent / "t.json"
    assert insight.DEFAULT_TAXONOMY_PATH == CONFIG_DIR / "feedback_taxonomy.json"


@pytest.mark.parametrize(
    ("content", "message"),
    [
        ("{oops", "反馈 taxonomy 文件不可读取或不是合法 JSON: "),
        ("[]", "反馈 taxonomy schema_version 不受支持"),
        (json.dumps({**EMPTY, "schema_version": 1.0}), "反馈 taxonomy schema_version 不受支持"),
        (
            json.dumps({"items": [], "signal_fingerprints": {}}),
            "反馈 taxonomy schema_version 不受支持",
        ),
        (json.dumps({**EMPTY, "items": {}}), "反馈 taxonomy 缺少 items 或 signal_fingerprints"),
        (
            json.dumps({"schema_version": "1.0", "items": []}),
            "反馈 taxonomy 缺少 items 或 signal_fingerprints",
        ),
    ],
)
def test_unusable_files(store, content, message):
    store.path.parent.mkdir(parents=True)
    store.path.write_text(content)
    with pytest.raises(InsightConfigError) as raised:
        store.load()
    assert str(raised.value).startswith(message)
    if message.endswith(": "):
        assert str(raised.value) == message + str(store.path)
        assert isinstance(raised.value.__cause__, ValueError)


def test_the_offered_taxonomy(store):
    items = [{"module": f"m{i}", "problem_key": "k", "problem_summary": "s"} for i in range(250)]
    items[:0] = [
        "not an object",
        {"module": "a", "problem_key": "k", "problem_summary": ""},
        {"module": 7, "problem_key": "k", "problem_summary": "s", "extra": 1},
    ]
    offered = FeedbackTaxonomyStore.taxonomy_items({"items": items})
    assert len(offered) == 200
    assert offered[0] == {"module": "7", "problem_key": "k", "problem_summary": "s"}
    assert offered[-1]["module"] == "m198"
    with pytest.raises(TypeError):
        FeedbackTaxonomyStore.taxonomy_items(None)


def test_a_match_rebinds_the_stored_classification(store):
    state = {**EMPTY, "signal_fingerprints": {FINGERPRINT: stored(0.95, module="ERP")}}
    item = {"feedback_uuid": "f-1", **ERROR, "error_message": "  timeout   AFTER 30s "}
    assert store.match(state, item) == record("f-1", 0.95)
    assert store.match(state, {"feedback_uuid": "f-2"}) is None
    assert store.match(EMPTY, item) is None
    for broken in [stored(note="x"), stored(1.5), stored(module="坏"), "text"]:
        assert store.match({"signal_fingerprints": {FINGERPRINT: broken}}, item) is None
    with pytest.raises(TypeError):
        store.match(state, None)


@pytest.mark.parametrize(
    ("fields", "signal"),
    [
        ({"error_message": "Boom"}, "unknown_system:unknown_operation:unknown_code:boom"),
        (
            {"error_message": "x", "skill_name": "  ", "mcp_tool_name": "T"},
            "unknown_system::unknown_code:x",
        ),
        (
            {
                "error_message": "x",
                "skill_name": "",
                "mcp_tool_name": " Tool ",
                "command_name": "c",
            },
            "unknown_system:tool:unknown_code:x",
        ),
        (
            {"error_message": "x", "error_code": 504, "system_alias": " ERP "},
            "erp:unknown_operation:504:x",
        ),
        (
            {"error_message": "ID42 id:7 line-3 row 9 12 9a attempt#2 job_id=5x"},
            "unknown_system:unknown_operation:unknown_code:"
            "id<number> id:<number> line-<number> row <number> 12 9a attempt#<number> job_id=5x",
        ),
        (
            {"error_message": " a\t\nb  0A1B2C3D-0000-1111-2222-333344445555 "},
            "unknown_system:unknown_operation:unknown_code:a b <uuid>",
        ),
    ],
)
def test_stored_fingerprints_are_digests_of_the_masked_signal(store, fields, signal):
    fingerprint = hashlib.sha256(signal.encode()).hexdigest()
    state = {**EMPTY, "signal_fingerprints": {fingerprint: stored(0.95)}}
    assert store.match(state, {"feedback_uuid": "u", **fields}) == record("u", 0.95)


def test_persisting_writes_the_confident_classifications(store):
    feedbacks = [
        {"feedback_uuid": "a", **ERROR},
        {"feedback_uuid": "b", **ERROR},
        {"feedback_uuid": "c", "title": "no signal"},
        {"feedback_uuid": "d", "error_message": "other"},
    ]
    records = [
        record("a", 0.8, summary="较早"),
        record("b", 0.9),
        record("c", 0.7, module="ui", problem_key="layout", summary="布局 \u4e71"),
        record("d", 0.69, module="low", problem_key="conf"),
    ]
    result = persist(store, feedbacks, records, state={**EMPTY, "revision": 5, "keep": [1]})
    text = store.path.read_text(encoding="utf-8")
    assert json.loads(text) == result
    assert result["revision"] == 1
    assert re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{6})?Z", result["updated_at"])
    assert result["items"] == [
        {"module": "erp", "problem_key": "timeout", "problem_summary": "同步超时"},
        {"module": "ui", "problem_key": "layout", "problem_summary": "布局 乱"},
    ]
    assert result["signal_fingerprints"] == {FINGERPRINT: stored(0.9)}
    assert text == json.dumps(result, indent=2, sort_keys=True, ensure_ascii=False)
    assert '"confidence": 0.9' in text and "布局 乱" in text and not text.endswith("\n")
    assert os.stat(store.path).st_mode & 0o777 == 0o600
    assert (store.path.parent / ".feedback_taxonomy.json.lock").read_bytes() == b"\0"
    assert sorted(p.name for p in store.path.parent.iterdir()) == [
        ".feedback_taxonomy.json.lock",
        "feedback_taxonomy.json",
    ]


def test_nothing_new_writes_nothing(store):
    assert persist(store, [{"feedback_uuid": "a", **ERROR}], [record("a", 0.5)]) == EMPTY
    assert not store.path.exists()
    assert (store.path.parent / ".feedback_taxonomy.json.lock").exists()

    write(store, {**EMPTY, "revision": 7, "items": []})
    persist(store, [{"feedback_uuid": "a", **ERROR}], [record("a")])
    before = store.path.read_text()
    again = persist(store, [{"feedback_uuid": "a", **ERROR}], [record("a")])
    assert store.path.read_text() == before and again["revision"] == 8


@pytest.mark.parametrize(
    ("existing", "new", "kept"),
    [
        (stored(0.95), 0.9, True),
        (stored(0.95), 0.95, True),
        (stored(0.95), 0.96, False),
        ({**stored(0.95), "confidence": "0.95"}, 0.9, True),
        ({k: v for k, v in stored(0.99).items() if k != "recommended_work"}, 0.8, False),
        ({**stored(0.99), "confidence": "high"}, 0.8, False),
        (stored(0.99, module=None), 0.8, False),
        (stored(0.99, module="Bad Key"), 0.8, False),
        (stored(5.0), 0.8, False),
        ([1], 0.8, False),
    ],
)
def test_a_stored_classification_is_replaced_only_by_a_better_or_when_broken(
    store, existing, new, kept
):
    write(store, {**EMPTY, "signal_fingerprints": {FINGERPRINT: existing}})
    fresh = record("a", new, problem_key="fresh")
    result = persist(store, [{"feedback_uuid": "a", **ERROR}], [fresh])
    winner = result["signal_fingerprints"][FINGERPRINT]
    if kept:
        assert winner == stored(0.95)
        assert [item["problem_key"] for item in result["items"]] == ["timeout"]
    else:
        assert winner == stored(new, problem_key="fresh")
        assert [item["problem_key"] for item in result["items"]] == ["fresh"]


def test_the_file_wins_over_the_callers_older_copy(store):
    old_state = store.load()
    write(
        store,
        {
            **EMPTY,
            "revision": 7,
            "other": {"x": 1},
            "items": [{"module": "a", "problem_key": "k", "problem_summary": "file"}, 3],
        },
    )
    caller = {
        **old_state,
        "items": [
            {"module": "a", "problem_key": "k", "problem_summary": "mine"},
            {"module": "b", "problem_key": "k", "problem_summary": "mine"},
        ],
    }
    result = persist(store, [{"feedback_uuid": "u"}], [record("u", module="z")], state=caller)
    assert result["revision"] == 8 and result["other"] == {"x": 1}
    assert [(i["module"], i["problem_summary"]) for i in result["items"]] == [
        ("a", "file"),
        ("b", "mine"),
        ("z", "同步超时"),
    ]


def test_persist_checks_its_arguments(store):
    for state, feedbacks, classifications in [(None, [], {}), ({}, (), {}), ({}, [], [])]:
        with pytest.raises(TypeError):
            store.persist(state, feedbacks, classifications)
    with pytest.raises(KeyError):
        store.persist({}, [{"feedback_uuid": "a"}], {})
    assert not store.path.exists()


def test_an_unwritable_file_keeps_its_old_content(tmp_path):
    store = FeedbackTaxonomyStore(
        tmp_path / ("t" * 220)
    )  # its temporary sibling's name is too long
    write(store, EMPTY)
    with pytest.raises(InsightConfigError) as raised:
        persist(store, [{"feedback_uuid": "a"}], [record("a")])
    assert str(raised.value) == f"反馈 taxonomy 文件无法写入: {store.path}"
    assert isinstance(raised.value.__cause__, OSError)
    assert json.loads(store.path.read_text()) == EMPTY
    assert sorted(p.name for p in tmp_path.iterdir()) == ["." + "t" * 220 + ".lock", "t" * 220]


def test_a_write_reaches_the_disk_before_it_replaces_the_file(store, monkeypatch):
    events = []
    fsync, replace = os.fsync, os.replace

    def recording_fsync(fd):
        fd = fd if isinstance(fd, int) else fd.fileno()
        events.append(("fsync", os.readlink(f"/proc/self/fd/{fd}")))
        fsync(fd)

    def recording_replace(source, target):
        events.append(("replace", str(source), str(target)))
        replace(source, target)

    monkeypatch.setattr(os, "fsync", recording_fsync)
    monkeypatch.setattr(os, "replace", recording_replace)
    persist(store, [{"feedback_uuid": "a", **ERROR}], [record("a")])
    directory = str(store.path.parent)
    assert [event[0] for event in events] == ["fsync", "replace", "fsync"]
    temporary = events[0][1]
    assert re.fullmatch(
        re.escape(directory) + r"/\.feedback_taxonomy\.json\.[0-9a-f]{32}\.tmp", temporary
    )
    assert events[1:] == [("replace", temporary, str(store.path)), ("fsync", directory)]


def test_a_directory_that_cannot_be_flushed_does_not_fail_the_write(store, monkeypatch):
    fsync = os.fsync

    def refusing_fsync(fd):
        fd = fd if isinstance(fd, int) else fd.fileno()
        if stat.S_ISDIR(os.fstat(fd).st_mode):
            raise OSError(errno.EINVAL, "Invalid argument")
        fsync(fd)

    monkeypatch.setattr(os, "fsync", refusing_fsync)
    written = persist(store, [{"feedback_uuid": "a", **ERROR}], [record("a")])
    assert json.loads(store.path.read_text()) == written and written["revision"] == 1


def test_a_failed_write_leaves_no_temporary_file(store):
    write(store, EMPTY)
    with pytest.raises(UnicodeEncodeError):  # a lone surrogate has no UTF-8 form
        persist(store, [{"feedback_uuid": "a", **ERROR}], [record("a", summary="\ud800")])
    assert json.loads(store.path.read_text()) == EMPTY
    assert sorted(p.name for p in store.path.parent.iterdir()) == [
        ".feedback_taxonomy.json.lock",
        "feedback_taxonomy.json",
    ]


def test_without_a_directory_the_error_is_the_systems(tmp_path):
    blocker = tmp_path / "file"
    blocker.write_text("")
    with pytest.raises(OSError):
        persist(FeedbackTaxonomyStore(blocker / "t.json"), [], [])


def test_two_processes_persisting_at_once_lose_nothing(store):
    setup = """
        import json, sys
        from kelvra.feedback.services.insight import FeedbackTaxonomyStore
        store = FeedbackTaxonomyStore(sys.argv[1])
        state = store.load()
    """
    script = """
        for round in range(10):
            uuid = f"p{index}-{round}"
            record = {"feedback_uuid": uuid, "module": f"m{index}", "problem_key": f"k{round}",
                      "problem_category": "c", "problem_summary": "s", "recommended_work": "w",
                      "confidence": 0.9}
            feedback = {"feedback_uuid": uuid, "error_message": uuid}
            store.persist(state, [feedback], {uuid: record})
    """
    race(2, setup, script, store.path)
    result = store.load()
    assert result["revision"] == 20
    assert len(result["items"]) == len(result["signal_fingerprints"]) == 20


def test_the_lock_waits_for_its_holder_and_then_gives_up(store):
    store.path.parent.mkdir(parents=True)
    lock = store.path.parent / ".feedback_taxonomy.json.lock"
    lock.write_bytes(b"kept")
    holder = start_python(
        """
        import fcntl, sys, time
        with open(sys.argv[1], "ab+") as f:
            fcntl.flock(f.fileno(), fcntl.LOCK_EX)
            print("held", flush=True)
            time.sleep(float(sys.argv[2]))
        """,
        lock,
        1.0,
    )
    assert holder.stdout.readline() == "held\n"
    started = time.monotonic()
    persist(store, [{"feedback_uuid": "a"}], [record("a")])
    assert 0.5 < time.monotonic() - started < 4
    holder.wait()
    assert lock.read_bytes() == b"kept"

    holder = start_python(
        """
        import fcntl, sys, time
        with open(sys.argv[1], "ab+") as f:
            fcntl.flock(f.fileno(), fcntl.LOCK_EX)
            print("held", flush=True)
            sys.stdin.readline()
        """,
        lock,
    )
    assert holder.stdout.readline() == "held\n"
    started = time.monotonic()
    with pytest.raises(InsightConfigError, match="^反馈 taxonomy 写锁等待超时$") as raised:
        persist(store, [{"feedback_uuid": "b"}], [record("b", module="other")])
    assert 5 <= time.monotonic() - started < 7
    assert isinstance(raised.value.__cause__, OSError)
    holder.communicate("\n")
    assert [item["module"] for item in store.load()["items"]] == ["erp"]
