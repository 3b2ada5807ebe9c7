import json

import pytest
from kelvra.feedback.services.insight import FeedbackInsightManager, FeedbackTaxonomyStore

from kelvra.feedback.domain.exceptions import InsightModelError, InvalidPayloadError
from kelvra.feedback.services import insight
from support.chat_server import classify_all, completion
from support.secret_shapes import sample, survivors

SECRETS = [
    "zhang@example.com",
    "abc123",
    "hunter2",
    "sk-live-abcdefgh1234",
    "E-403",
    "u-777",
    "dXNlcjpwYXNz",
    "bob",
]


def feedback(uuid, **fields):
    return {"feedback_uuid": uuid, **fields}


def secret_feedback(uuid):
    return feedback(
        uuid,
        title="请联系zhang@example.com处理",
        content='我的token=abc123 {"Authorization": "Bearer abc123"} password=hunter2',
        error_message="Authorization: Basic dXNlcjpwYXNz at C:\\Users\\bob\\app.log",
        reason="key sk-live-abcdefgh1234 failed",
        error_code="E-403",
        user_id="u-777",
        user_email="bob@corp.example",
        severity=None,
        source="",
        extra_field="hidden",
    )


@pytest.fixture
def manager(chat, tmp_path):
    config = tmp_path / "feedback_insight.json"
    config.write_text(
        json.dumps(
            {
                "endpoint": chat.endpoint,
                "api_key": "sk-real-key-99999999",
                "model": "m",
                "batch_size": 100,
            }
        )
    )
    return FeedbackInsightManager.from_config(config, taxonomy_path=tmp_path / "taxonomy.json")


def test_an_analysis_sends_only_redacted_whitelisted_text(chat, manager, tmp_path):
    chat.fallback = classify_all(summary="用户邮箱 zhang@example.com 无法登录")
    payload = {
        "current_feedbacks": [secret_feedback("a"), feedback("b", title="")],
        "comparison_feedbacks": [secret_feedback("p")],
        "period": {"from": "2026-12-01"},
    }
    result = manager.analyze(payload)

    (document,) = chat.documents()
    first, second, third = document["feedbacks"]
    assert list(first) == [
        "period",
        "source",
        "title",
        "content",
        "error_message",
        "reason",
        "batch_ref",
    ]
    assert (first["period"], third["period"], first["source"]) == ("current", "comparison", "")
    assert list(second) == ["period", "batch_ref"]
    assert first["title"] == "请联系[邮箱已脱敏]处理"
    for body in chat.raw_bodies:
        assert not [s for s in SECRETS if s in body.decode()]
    assert chat.headers[0]["Authorization"] == "Bearer sk-real-key-99999999"

    stored = (tmp_path / "taxonomy.json").read_text()
    assert not [s for s in SECRETS if s in stored]
    assert "[邮箱已脱敏]" in stored
    assert result["period"] == {"from": "2026-12-01"} and result["comparison_period"] == {}
    assert result["model"] == {
        "provider": "openai_compatible",
        "model": "m",
        "batch_size": 100,
        "batch_count": 1,
        "prompt_version": "v1",
        "prompt_hash": insight.INSIGHT_PROMPT_HASH,
        "classified_count": 3,
        "reused_count": 0,
        "taxonomy_revision": 1,
    }
    (problem,) = result["problems"]
    assert (problem["current_count"], problem["previous_count"], problem["affected_users"]) == (
        2,
        1,
        1,
    )
    assert problem["problem_summary"] == "用户邮箱 [邮箱已脱敏] 无法登录"


def test_no_planted_secret_reaches_the_model_the_taxonomy_or_the_result(chat, manager, tmp_path):
    cases = sample()
    planted = {f"f{i}": text for i, (_, text, _) in enumerate(cases)}

    # A model that copies each feedback's raw text into its answer, as if it had seen it.
    unanswered = iter(enumerate(planted.values()))

    def echo(request):
        document = json.loads(request["messages"][1]["content"])
        answer = []
        for record in document["feedbacks"]:
            number, text = next(unanswered)
            answer.append(
                {
                    "batch_ref": record["batch_ref"],
                    "module": "app",
                    "problem_key": f"p{number}",
                    "problem_category": text[:100],
                    "problem_summary": text,
                    "recommended_work": text,
                    "confidence": 0.9,
                }
            )
        return completion({"classifications": answer})

    chat.fallback = echo
    feedbacks = [feedback(uuid, content=text, error_message=text) for uuid, text in planted.items()]
    result = manager.analyze({"current_feedbacks": feedbacks, "comparison_feedbacks": []})

    batches = -(-len(cases) // 100)
    assert len(chat.raw_bodies) == batches and len(result["problems"]) == len(cases)
    places = {
        "model request": json.dumps(chat.documents(), ensure_ascii=False),
        "taxonomy file": json.dumps(
            json.loads((tmp_path / "taxonomy.json").read_text()), ensure_ascii=False
        ),
        "result": json.dumps(result, ensure_ascii=False),
    }
    assert "[凭据已脱敏]" in places["taxonomy file"]
    leaks = [
        (name, place)
        for name, _, secret in cases
        for place, text in places.items()
        if survivors(secret, text)
    ]
    assert leaks == []


def test_batches_learn_and_the_next_analysis_reuses_the_taxonomy(chat, tmp_path):
    chat.fallback = classify_all()
    store = FeedbackTaxonomyStore(tmp_path / "t.json")
    manager = FeedbackInsightManager(chat.client(batch_size=100), taxonomy_store=store)
    current = [feedback(f"c{i}", error_message=f"error {i % 5}") for i in range(200)]
    previous = [feedback(f"p{i}", error_message=f"error {i % 5}") for i in range(50)]
    result = manager.analyze({"current_feedbacks": current, "comparison_feedbacks": previous})

    documents = chat.documents()
    assert [len(d["feedbacks"]) for d in documents] == [100, 100, 50]
    assert documents[0]["existing_problem_taxonomy"] == []
    assert documents[1]["existing_problem_taxonomy"] == [
        {"module": "app", "problem_key": "crash", "problem_summary": "应用崩溃"}
    ]
    assert [d["feedbacks"][0]["period"] for d in documents] == ["current", "current", "comparison"]
    assert result["model"]["batch_count"] == 3 and result["model"]["taxonomy_revision"] == 1

    chat.requests.clear()
    again = manager.analyze({"current_feedbacks": current[:7]})
    assert chat.requests == []
    assert {
        k: again["model"][k]
        for k in ("batch_count", "classified_count", "reused_count", "taxonomy_revision")
    } == {"batch_count": 0, "classified_count": 0, "reused_count": 7, "taxonomy_revision": 1}
    assert again["problems"][0]["current_count"] == 7


def test_without_a_store_nothing_is_kept(chat):
    answers = iter(["first", "second", "third"])
    chat.fallback = lambda request: classify_all(problem_key=next(answers))(request)
    manager = FeedbackInsightManager(chat.client(batch_size=2))
    result = manager.analyze({"current_feedbacks": [feedback(f"c{i}") for i in range(5)]})
    offered = [[e["problem_key"] for e in d["existing_problem_taxonomy"]] for d in chat.documents()]
    assert offered == [[], ["first"], ["first", "second"]]
    assert list(result["model"]) == [
        "provider",
        "model",
        "batch_size",
        "batch_count",
        "prompt_version",
        "prompt_hash",
    ]
    assert result["model"]["batch_count"] == 3
    assert manager.taxonomy_store is None


@pytest.mark.parametrize(("stored", "offered"), [(200, 200), (199, 200), (10, 11)])
def test_the_offered_taxonomy_stays_within_its_cap(chat, tmp_path, stored, offered):
    items = [
        {"module": "m", "problem_key": f"k{i:03}", "problem_summary": "s"} for i in range(stored)
    ]
    path = tmp_path / "t.json"
    path.write_text(
        json.dumps(
            {"schema_version": "1.0", "revision": 3, "items": items, "signal_fingerprints": {}}
        )
    )
    chat.fallback = classify_all(problem_key="new")
    manager = FeedbackInsightManager(chat.client(batch_size=1), FeedbackTaxonomyStore(path))
    manager.analyze({"current_feedbacks": [feedback("a"), feedback("b")]})
    second = chat.documents()[1]["existing_problem_taxonomy"]
    assert len(second) == offered
    assert (second[-1]["problem_key"] == "new") is (stored < 200)


def test_an_error_in_a_later_batch_returns_nothing_and_keeps_nothing(chat, tmp_path):
    chat.script(classify_all(), (400, b""))
    store = FeedbackTaxonomyStore(tmp_path / "t.json")
    manager = FeedbackInsightManager(chat.client(batch_size=1), store)
    with pytest.raises(InsightModelError, match="^反馈洞察模型请求被拒绝$"):
        manager.analyze({"current_feedbacks": [feedback("a"), feedback("b")]})
    assert not store.path.exists()


def test_a_malformed_answer_is_refused_without_a_partial_result(chat, tmp_path):
    chat.fallback = completion({"classifications": [{"batch_ref": "1"}]})
    manager = FeedbackInsightManager(chat.client(), FeedbackTaxonomyStore(tmp_path / "t.json"))
    with pytest.raises(InsightModelError, match="^模型返回非法 module$"):
        manager.analyze({"current_feedbacks": [feedback("a")]})
    assert len(chat.requests) == 2


def test_payload_faults_come_before_any_taxonomy_or_model_access(chat, tmp_path):
    path = tmp_path / "t.json"
    path.write_text("not json")
    manager = FeedbackInsightManager(chat.client(), FeedbackTaxonomyStore(path))
    cases = [
        ("text", "反馈洞察输入必须是 JSON 对象"),
        ({}, "current_feedbacks 必须是数组"),
        (
            {"current_feedbacks": [], "comparison_feedbacks": None},
            "comparison_feedbacks 必须是数组",
        ),
        (
            {"current_feedbacks": [feedback("x")], "comparison_feedbacks": [feedback("x")]},
            "当前周期与对比周期包含重复 feedback_uuid",
        ),
    ]
    for payload, message in cases:
        with pytest.raises(InvalidPayloadError) as raised:
            manager.analyze(payload)
        assert str(raised.value) == message

    empty = manager.analyze(
        {
            "current_feedbacks": [],
            "comparison_feedbacks": [feedback("p")],
            "period": "",
            "comparison_period": "W1",
        }
    )
    assert empty == {
        "period": {},
        "comparison_period": "W1",
        "feedback_count": 0,
        "comparison_feedback_count": 0,
        "problems": [],
        "modules": [],
        "model": {
            "provider": "openai_compatible",
            "model": "test-model",
            "batch_size": 100,
            "batch_count": 0,
            "prompt_version": "v1",
            "prompt_hash": insight.INSIGHT_PROMPT_HASH,
        },
    }
    assert chat.requests == []


def test_a_substitute_client_serves(tmp_path):
    class Config:
        model, batch_size = "agent", 10

    class Agent:
        config = Config()

        def classify(self, feedbacks, taxonomy):
            return [
                {
                    "feedback_uuid": f["feedback_uuid"],
                    "module": "m",
                    "problem_key": "k",
                    "problem_category": "c",
                    "problem_summary": "s",
                    "recommended_work": "w",
                    "confidence": 1,
                }
                for f in feedbacks
            ]

    result = FeedbackInsightManager(Agent()).analyze({"current_feedbacks": [feedback("a")]})
    assert result["problems"][0]["confidence"] == 1.0
    assert result["model"]["model"] == "agent"


@pytest.mark.parametrize(
    ("batch_size", "message"),
    [
        (0, "模型配置 batch_size 必须在 1 到 100 之间"),
        (-1, "模型配置 batch_size 必须在 1 到 100 之间"),
        (-(2**70), "模型配置 batch_size 必须在 1 到 100 之间"),
        (float("inf"), "模型配置 batch_size 必须是整数"),
        (float("nan"), "模型配置 batch_size 必须是整数"),
        (None, "模型配置 batch_size 必须是整数"),
        ([2], "模型配置 batch_size 必须是整数"),
    ],
)
def test_a_hand_built_batch_size_that_cannot_batch_is_refused(chat, batch_size, message):
    manager = FeedbackInsightManager(chat.client(batch_size=batch_size))
    with pytest.raises(insight.InsightConfigError, match=f"^{message}$"):
        manager.analyze({"current_feedbacks": [feedback("a")]})
    assert chat.documents() == []


def test_a_hand_built_batch_size_beyond_64_bits_sends_one_batch(chat):
    chat.fallback = classify_all(problem_key="one")
    manager = FeedbackInsightManager(chat.client(batch_size=2**64))
    result = manager.analyze({"current_feedbacks": [feedback(f"c{i}") for i in range(3)]})
    assert result["model"]["batch_count"] == 1
    assert len(chat.documents()[0]["feedbacks"]) == 3


def test_from_config_passes_configuration_errors_on(tmp_path):
    with pytest.raises(insight.InsightConfigError, match="^反馈洞察模型配置文件不存在"):
        FeedbackInsightManager.from_config(tmp_path / "missing.json")
    config = tmp_path / "c.json"
    config.write_text(json.dumps({"endpoint": "https://x.example", "api_key": "k", "model": "m"}))
    manager = FeedbackInsightManager.from_config(path=config, taxonomy_path="")
    assert manager.taxonomy_store.path == insight.DEFAULT_TAXONOMY_PATH
    assert manager.client.config.endpoint == "https://x.example"
