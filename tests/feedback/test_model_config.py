import dataclasses
import json

import pytest
from kelvra.feedback.services.insight import InsightModelConfig

from kelvra.config import CONFIG_DIR
from kelvra.feedback.domain.exceptions import InsightConfigError
from kelvra.feedback.services import insight

VALID = {"endpoint": "https://llm.example.com/v1/chat/completions", "api_key": "k", "model": "m"}


def load(tmp_path, document=None, text=None):
    path = tmp_path / "feedback_insight.json"
    path.write_text(text if text is not None else json.dumps(document))
    return InsightModelConfig.load(path)


def test_the_record():
    config = InsightModelConfig("e", "sk-secret", "m")
    assert (config.batch_size, config) == (100, InsightModelConfig("e", "sk-secret", "m", 100))
    assert {config: 1}[InsightModelConfig(endpoint="e", api_key="sk-secret", model="m")] == 1
    assert "sk-secret" not in repr(config)
    with pytest.raises(dataclasses.FrozenInstanceError):
        config.model = "other"
    assert insight.DEFAULT_INSIGHT_CONFIG == CONFIG_DIR / "feedback_insight.json"


def test_a_valid_file_is_read_trimmed(tmp_path):
    config = load(
        tmp_path, {**{k: f"  {v}\n" for k, v in VALID.items()}, "batch_size": "25", "x": 1}
    )
    assert config == InsightModelConfig(VALID["endpoint"], "k", "m", 25)


@pytest.mark.parametrize(
    ("endpoint", "accepted"),
    [
        ("HTTPS://any.host:8443/path?q=1", True),
        ("http://LocalHost:9000/v1", True),
        ("http://127.0.0.1/v1", True),
        ("http://[::1]:8080/v1", True),
        ("http://127.0.0.2/v1", False),
        ("http://0.0.0.0/v1", False),
        ("http://localhost./v1", False),
        ("http://[0:0:0:0:0:0:0:1]/v1", False),
        ("http://example.com/v1", False),
        ("ftp://example.com", False),
        ("example.com/v1", False),
        ("", False),
        (None, False),
    ],
)
def test_endpoints_need_https_except_on_loopback(tmp_path, endpoint, accepted):
    document = {**VALID, "endpoint": endpoint}
    if accepted:
        assert load(tmp_path, document).endpoint == endpoint
    else:
        with pytest.raises(
            InsightConfigError, match="^模型配置 endpoint 必须使用 HTTPS；仅本机回环地址允许 HTTP$"
        ):
            load(tmp_path, document)


@pytest.mark.parametrize(
    ("endpoint", "valid"),
    [
        ("https:///v1", False),
        ("https://user@host/v1", False),
        ("https://:pw@host/v1", False),
        ("https://host/v1#part", False),
        ("https://@host/v1", True),
        ("https://:@host/v1", True),
        ("https://host/v1#", True),
        ("https://host:notaport/v1", True),
    ],
)
def test_endpoint_form(tmp_path, endpoint, valid):
    document = {**VALID, "endpoint": endpoint}
    if valid:
        assert load(tmp_path, document).endpoint == endpoint
    else:
        with pytest.raises(InsightConfigError, match="^模型配置 endpoint 格式无效$"):
            load(tmp_path, document)


@pytest.mark.parametrize(
    ("changes", "message"),
    [
        ({"api_key": "  "}, "模型配置 api_key 不能为空"),
        ({"api_key": None}, "模型配置 api_key 不能为空"),
        ({"api_key": None, "model": None}, "模型配置 api_key 不能为空"),
        ({"model": ""}, "模型配置 model 不能为空"),
        (
            {"endpoint": "http://x", "api_key": None},
            "模型配置 endpoint 必须使用 HTTPS；仅本机回环地址允许 HTTP",
        ),
        ({"batch_size": 0}, "模型配置 batch_size 必须在 1 到 100 之间"),
        ({"batch_size": 101}, "模型配置 batch_size 必须在 1 到 100 之间"),
        ({"batch_size": 0.5}, "模型配置 batch_size 必须在 1 到 100 之间"),
        ({"batch_size": 10**30}, "模型配置 batch_size 必须在 1 到 100 之间"),
        ({"batch_size": None}, "模型配置 batch_size 必须是整数"),
        ({"batch_size": "abc"}, "模型配置 batch_size 必须是整数"),
        ({"batch_size": "2.5"}, "模型配置 batch_size 必须是整数"),
        ({"batch_size": [1]}, "模型配置 batch_size 必须是整数"),
    ],
)
def test_invalid_fields(tmp_path, changes, message):
    with pytest.raises(InsightConfigError) as raised:
        load(tmp_path, {**VALID, **changes})
    assert str(raised.value) == message


@pytest.mark.parametrize(("value", "size"), [(1, 1), (100, 100), (2.9, 2), (True, 1), (" +7 ", 7)])
def test_batch_sizes(tmp_path, value, size):
    assert load(tmp_path, {**VALID, "batch_size": value}).batch_size == size


def test_a_numeric_model_name_is_its_text(tmp_path):
    assert load(tmp_path, {**VALID, "model": 7}).model == "7"


def test_the_file_itself(tmp_path, monkeypatch):
    monkeypatch.setenv("HOME", str(tmp_path))
    with pytest.raises(InsightConfigError) as raised:
        InsightModelConfig.load("~/missing.json")
    assert str(raised.value) == f"反馈洞察模型配置文件不存在: {tmp_path}/missing.json"
    assert isinstance(raised.value.__cause__, FileNotFoundError)

    with pytest.raises(InsightConfigError, match="^反馈洞察模型配置文件不可读取或不是合法 JSON: "):
        InsightModelConfig.load(tmp_path)
    for text in ["{not json", "\ufeff{}"]:
        with pytest.raises(InsightConfigError, match="不可读取或不是合法 JSON") as raised:
            load(tmp_path, text=text)
        assert isinstance(raised.value.__cause__, ValueError)
    for text in ["[]", '"text"', "3"]:
        with pytest.raises(InsightConfigError, match="^反馈洞察模型配置必须是 JSON 对象$"):
            load(tmp_path, text=text)
    (tmp_path / "bad.json").write_bytes(b"\xff")
    with pytest.raises(UnicodeDecodeError):
        InsightModelConfig.load(path=tmp_path / "bad.json")
