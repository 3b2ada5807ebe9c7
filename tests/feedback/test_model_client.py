import hashlib
import json

import httpx
import pytest
from kelvra.feedback.services.insight import InsightModelConfig, OpenAICompatibleInsightClient

from kelvra.feedback.domain.exceptions import InsightModelError
from kelvra.feedback.services import insight
from support.chat_server import completion

RECORDS = [
    {"feedback_uuid": "u-1", "period": "current", "title": "打不开"},
    {"feedback_uuid": "u-2", "period": "comparison", "batch_ref": "stale", "content": "闪退"},
]
TAXONOMY = [{"module": "app", "problem_key": "crash", "problem_summary": "应用崩溃"}]


def classification(batch_ref, **overrides):
    return {
        "batch_ref": batch_ref,
        "module": "app",
        "problem_key": "crash",
        "problem_category": "崩溃",
        "problem_summary": "应用崩溃",
        "recommended_work": "修复",
        "confidence": 0.8,
        **overrides,
    }


def answer(*elements):
    return completion({"classifications": list(elements)})


GOOD = answer(classification("2"), {"feedback_uuid": "forged", **classification(" 1 ")})


def test_the_prompt_and_its_hash():
    prompt = insight.INSIGHT_SYSTEM_PROMPT
    assert (len(prompt), len(prompt.encode())) == (441, 783)
    assert prompt.startswith("你是内部软件反馈分类器。") and prompt.endswith("必须使用简洁中文。")
    assert hashlib.sha256(prompt.encode()).hexdigest() == insight.INSIGHT_PROMPT_HASH
    assert insight.INSIGHT_PROMPT_VERSION == "v1" and insight.MODEL_REQUEST_ATTEMPTS == 2
    timeout = insight.MODEL_REQUEST_TIMEOUT
    assert (timeout.connect, timeout.read, timeout.write, timeout.pool) == (10, 300, 10, 10)


def test_one_request_maps_the_answer_back_in_its_own_order(chat):
    client = chat.script(GOOD).client()
    result = client.classify(RECORDS, TAXONOMY)

    fields = {k: v for k, v in classification("").items() if k != "batch_ref"}
    assert result == [{**fields, "feedback_uuid": "u-2"}, {"feedback_uuid": "u-1", **fields}]
    assert list(result[0])[-1] == "feedback_uuid" and list(result[1])[0] == "feedback_uuid"

    (request,) = chat.requests
    assert list(request) == ["model", "temperature", "response_format", "messages"]
    assert request["model"] == "test-model" and request["temperature"] == 0
    assert request["response_format"] == {"type": "json_object"}
    assert request["messages"][0] == {"role": "system", "content": insight.INSIGHT_SYSTEM_PROMPT}
    document = request["messages"][1]["content"]
    assert document == json.dumps(
        {
            "existing_problem_taxonomy": TAXONOMY,
            "feedbacks": [
                {"period": "current", "title": "打不开", "batch_ref": "1"},
                {"period": "comparison", "batch_ref": "2", "content": "闪退"},
            ],
        },
        ensure_ascii=False,
    )
    assert "u-1" not in chat.raw_bodies[0].decode()
    assert chat.headers[0]["Authorization"] == "Bearer sk-test-key-123456"
    assert client.config.model == "test-model"


def test_an_empty_batch_still_asks_once(chat):
    assert chat.script(answer()).client().classify([], []) == []
    assert chat.documents() == [{"existing_problem_taxonomy": [], "feedbacks": []}]


BAD_CONTRACT = classification("1", severity="high")


@pytest.mark.parametrize(
    ("answers", "message", "requests"),
    [
        ([(401, b"")], "反馈洞察模型请求被拒绝", 1),
        ([(404, b"")], "反馈洞察模型请求被拒绝", 1),
        ([(302, b"")], "反馈洞察模型请求被拒绝", 1),
        ([(429, b""), (503, b"")], "反馈洞察模型请求失败", 2),
        (
            [completion("```json\n{}\n```"), completion("说明：{}")],
            "反馈洞察模型响应缺少合法 classifications JSON",
            2,
        ),
        ([completion({}), (200, b"not json")], "反馈洞察模型响应缺少合法 classifications JSON", 2),
        (
            [(200, b'{"choices": []}'), (200, b"[]")],
            "反馈洞察模型响应缺少合法 classifications JSON",
            2,
        ),
        ([completion({"classifications": None})] * 2, "反馈洞察模型 classifications 必须是数组", 2),
        ([answer("x", classification("2"))] * 2, "模型 classifications 每项必须是对象", 2),
        (
            [answer(classification("1"), classification("1"))] * 2,
            "模型返回未知或重复的 batch_ref",
            2,
        ),
        (
            [answer(classification("02"), classification("2"))] * 2,
            "模型返回未知或重复的 batch_ref",
            2,
        ),
        (
            [answer(classification(2.0), classification("2"))] * 2,
            "模型返回未知或重复的 batch_ref",
            2,
        ),
        ([answer(classification("1"))] * 2, "模型未返回全部 batch_ref", 2),
        ([answer(BAD_CONTRACT, classification("2"))] * 2, "模型分类包含契约外字段", 2),
        (
            [answer(classification("1", module="Bad Key"), classification("2"))] * 2,
            "模型返回非法 module",
            2,
        ),
        ([completion("{}"), (429, b"")], "反馈洞察模型请求失败", 2),
        ([answer(BAD_CONTRACT), (503, b"")], "反馈洞察模型请求失败", 2),
        ([(503, b""), answer(BAD_CONTRACT, classification("2"))], "模型分类包含契约外字段", 2),
        ([(503, b""), completion("[1]")], "反馈洞察模型响应缺少合法 classifications JSON", 2),
    ],
)
def test_failed_attempts_end_in_one_error_and_no_result(chat, answers, message, requests):
    with pytest.raises(InsightModelError) as raised:
        chat.script(*answers).client().classify(RECORDS, [])
    assert str(raised.value) == message
    assert len(chat.requests) == requests
    cause = raised.value.__cause__
    if message == "反馈洞察模型请求失败":
        assert isinstance(cause, httpx.HTTPStatusError)
    elif message == "反馈洞察模型请求被拒绝":
        assert cause.response.status_code == chat_status(answers)
    elif message == "反馈洞察模型响应缺少合法 classifications JSON":
        assert cause is None


def chat_status(answers):
    return answers[0][0]


@pytest.mark.parametrize("first", [(503, b""), (429, b""), completion("oops"), answer()])
def test_a_good_second_answer_wins(chat, first):
    result = chat.script(first, GOOD).client().classify(RECORDS, [])
    assert [c["feedback_uuid"] for c in result] == ["u-2", "u-1"]
    assert len(chat.requests) == 2


def test_a_transport_failure_is_retried_then_reported(chat):
    port = chat.http.server_port
    chat.http.shutdown()
    chat.http.server_close()
    config = InsightModelConfig(f"http://127.0.0.1:{port}/v1", "k", "m")
    with pytest.raises(InsightModelError, match="^反馈洞察模型请求失败$") as raised:
        OpenAICompatibleInsightClient(config).classify(RECORDS, [])
    assert isinstance(raised.value.__cause__, httpx.TransportError)


def test_duplicate_uuids_can_never_be_satisfied(chat):
    records = [{"feedback_uuid": "same"}, {"feedback_uuid": "same"}]
    chat.fallback = answer(classification("1"), classification("2"))
    with pytest.raises(InsightModelError, match="^模型返回未知或重复的 feedback_uuid$"):
        chat.client().classify(records, [])
    assert len(chat.requests) == 2


def test_arguments_are_checked_before_anything_is_sent(chat):
    client = chat.client()
    for feedbacks, taxonomy in [((), []), ([], ()), (None, [])]:
        with pytest.raises(TypeError):
            client.classify(feedbacks, taxonomy)
    with pytest.raises(KeyError):
        client.classify([{"title": "no uuid"}], [])
    with pytest.raises(TypeError):
        client.classify([{"feedback_uuid": "a", "bad": object()}], [])
    assert chat.requests == []


def test_an_oversized_answer_is_refused_without_being_read_whole(chat):
    megabyte = b" " * 2**20
    declared = 200, b"{" + megabyte * 9 + b"}"
    endless = 200, iter(lambda: megabyte, None)  # 1 MB at a time, for as long as it is read
    client = chat.script(declared, endless).client()
    with pytest.raises(InsightModelError, match="^反馈洞察模型响应超过 8 MB 上限$"):
        client.classify(RECORDS, TAXONOMY)
    assert len(chat.requests) == 2
    # What the client read before it hung up, plus what the sockets' buffers held.
    assert chat.streamed_bytes < 40 * 2**20

    long_but_fine = completion(" " * (7 * 2**20) + json.dumps({"classifications": []}))
    assert chat.script(long_but_fine).client().classify([], TAXONOMY) == []
