import math

import pytest
from kelvra.feedback.services.insight import (
    CLASSIFICATION_OUTPUT_FIELDS,
    STABLE_KEY_PATTERN,
    aggregate_feedback_classifications,
    validate_feedback_classifications,
)

from kelvra.feedback.domain.exceptions import InsightModelError, InvalidPayloadError

RECORD_KEYS = [
    "feedback_uuid",
    "module",
    "problem_key",
    "problem_category",
    "problem_summary",
    "recommended_work",
    "confidence",
]


def raw(uuid="u1", **overrides):
    return {
        "feedback_uuid": uuid,
        "module": "app",
        "problem_key": "crash",
        "problem_category": "崩溃",
        "problem_summary": "应用崩溃",
        "recommended_work": "修复",
        "confidence": 0.8,
        **overrides,
    }


def aggregate(payload, classifications=(), metadata=None):
    return aggregate_feedback_classifications(
        payload, list(classifications), model_metadata=metadata if metadata is not None else {}
    )


@pytest.mark.parametrize(
    ("payload", "message"),
    [
        ([], "反馈洞察输入必须是 JSON 对象"),
        ({}, "current_feedbacks 必须是数组"),
        ({"current_feedbacks": None}, "current_feedbacks 必须是数组"),
        (
            {"current_feedbacks": [], "comparison_feedbacks": None},
            "comparison_feedbacks 必须是数组",
        ),
        (
            {"current_feedbacks": [{"feedback_uuid": "a"}, {"feedback_uuid": "b"}, "x"]},
            "current_feedbacks[3] 必须是对象",
        ),
        (
            {"current_feedbacks": [{"feedback_uuid": "  "}]},
            "current_feedbacks[1].feedback_uuid 不能为空",
        ),
        (
            {"current_feedbacks": [{"feedback_uuid": 0}]},
            "current_feedbacks[1].feedback_uuid 不能为空",
        ),
        ({"current_feedbacks": [{}]}, "current_feedbacks[1].feedback_uuid 不能为空"),
        (
            {"current_feedbacks": [{"feedback_uuid": "a"}, {"feedback_uuid": " a "}]},
            "current_feedbacks 包含重复 feedback_uuid: a",
        ),
        (
            {
                "current_feedbacks": [],
                "comparison_feedbacks": [{"feedback_uuid": 1}, {"feedback_uuid": "1"}],
            },
            "comparison_feedbacks 包含重复 feedback_uuid: 1",
        ),
        (
            {
                "current_feedbacks": [{"feedback_uuid": "a"}],
                "comparison_feedbacks": [{"feedback_uuid": "a"}],
            },
            "当前周期与对比周期包含重复 feedback_uuid",
        ),
    ],
)
def test_malformed_payloads(payload, message):
    with pytest.raises(InvalidPayloadError) as raised:
        aggregate(payload)
    assert str(raised.value) == message


def test_the_other_arguments_are_checked_after_the_payload_object():
    with pytest.raises(InsightModelError, match="^反馈 classifications 必须是数组$"):
        aggregate_feedback_classifications({}, (), model_metadata={})
    with pytest.raises(InvalidPayloadError, match="^model_metadata 必须是 JSON 对象$"):
        aggregate_feedback_classifications({}, [], model_metadata=[])
    with pytest.raises(TypeError):
        aggregate_feedback_classifications({}, [], {})


@pytest.mark.parametrize(
    ("classifications", "message"),
    [
        (["x"], "模型 classifications[1] 必须是对象"),
        ([raw(), raw("u2", batch_ref="1")], "模型分类包含契约外字段"),
        ([raw(severity="high", feedback_uuid="nobody")], "模型分类包含契约外字段"),
        ([raw("zz")], "模型返回未知或重复的 feedback_uuid"),
        ([raw(), raw(" u1 ")], "模型返回未知或重复的 feedback_uuid"),
        ([raw(module="支付")], "模型返回非法 module"),
        ([raw(module="my app")], "模型返回非法 module"),
        ([raw(module="_app")], "模型返回非法 module"),
        ([raw(module="a" * 65)], "模型返回非法 module"),
        ([raw(module=None)], "模型返回非法 module"),
        ([raw(problem_key="-x")], "模型返回非法 problem_key"),
        ([raw(confidence=None)], "模型返回的 confidence 必须是 0 到 1 的数字"),
        ([raw(confidence="high")], "模型返回的 confidence 必须是 0 到 1 的数字"),
        ([raw(confidence=[0.5])], "模型返回的 confidence 必须是 0 到 1 的数字"),
        (
            [{k: v for k, v in raw().items() if k != "confidence"}],
            "模型返回的 confidence 必须是 0 到 1 的数字",
        ),
        ([raw(confidence=1.01)], "模型返回的 confidence 必须在 0 到 1 之间"),
        ([raw(confidence=-0.1)], "模型返回的 confidence 必须在 0 到 1 之间"),
        ([raw(confidence=math.inf)], "模型返回的 confidence 必须在 0 到 1 之间"),
        ([raw(confidence="nan")], "模型返回的 confidence 必须在 0 到 1 之间"),
        ([raw(problem_category=" \n ")], "模型分类缺少问题类别、摘要或建议工作"),
        ([raw(problem_summary=None)], "模型分类缺少问题类别、摘要或建议工作"),
        ([raw()], "模型未返回全部反馈分类，缺少 2 条"),
    ],
)
def test_classifications_that_break_the_contract(classifications, message):
    with pytest.raises(InsightModelError) as raised:
        validate_feedback_classifications(classifications, ["u1", "u2", "u3"])
    assert str(raised.value) == message


def test_a_confidence_that_is_no_number_keeps_its_conversion_error():
    with pytest.raises(InsightModelError) as raised:
        validate_feedback_classifications([raw(confidence="high")], ["u1"])
    assert isinstance(raised.value.__cause__, ValueError)


def test_valid_classifications_come_out_normalised_in_the_expected_order():
    given = [
        raw(" u2 ", module="  App-Store ", confidence=True, problem_summary="s" * 300),
        raw(17, problem_key="X", confidence="0.8", recommended_work="bob@example.com"),
        raw("u1", module="a", confidence=0),
    ]
    records = validate_feedback_classifications(given, ["u1", "u2", "17"])
    assert records == [
        raw("u1", module="a", confidence=0.0),
        raw("u2", module="app-store", confidence=1.0, problem_summary="s" * 200),
        raw("17", problem_key="x", confidence=0.8, recommended_work="[邮箱已脱敏]"),
    ]
    assert all(isinstance(record["confidence"], float) for record in records)
    assert list(records[0]) == RECORD_KEYS
    assert given[0]["module"] == "  App-Store "


def test_expected_uuids_must_be_unique_and_lists():
    with pytest.raises(InsightModelError, match="^待校验反馈 UUID 包含重复项$"):
        validate_feedback_classifications(["not even looked at"], ["a", "a"])
    with pytest.raises(TypeError):
        validate_feedback_classifications((), [])
    with pytest.raises(TypeError):
        validate_feedback_classifications([], ("a",))


def test_the_contract_constants():
    assert frozenset(RECORD_KEYS) == CLASSIFICATION_OUTPUT_FIELDS
    assert STABLE_KEY_PATTERN.pattern == "^[a-z0-9][a-z0-9_-]{0,63}$"
