import pytest
from kelvra.feedback.services.insight import aggregate_feedback_classifications

from kelvra.feedback.services import insight


def classified(uuid, module="app", problem_key="crash", confidence=0.9, tag=""):
    return {
        "feedback_uuid": uuid,
        "module": module,
        "problem_key": problem_key,
        "problem_category": "类别" + tag,
        "problem_summary": "摘要" + tag,
        "recommended_work": "工作" + tag,
        "confidence": confidence,
    }


def aggregate(current, previous=(), classifications=None, **payload):
    if classifications is None:
        classifications = [classified(item["feedback_uuid"]) for item in [*current, *previous]]
    payload = {
        "current_feedbacks": list(current),
        "comparison_feedbacks": list(previous),
        **payload,
    }
    return aggregate_feedback_classifications(payload, classifications, model_metadata={"m": 1})


def one_problem(severity, current, previous, users):
    """The problem record of `current` and `previous` feedbacks of one problem."""
    items = [
        {
            "feedback_uuid": f"c{i}",
            "severity": severity,
            **({"user_key": f"k{i}"} if i < users else {}),
        }
        for i in range(current)
    ]
    (problem,) = aggregate(items, [{"feedback_uuid": f"p{i}"} for i in range(previous)])["problems"]
    return problem


@pytest.mark.parametrize(
    ("severity", "current", "previous", "users", "expected"),
    [
        ("critical", 1, 50, 0, ("P0", 100, -98.0)),
        ("low", 1, 0, 0, ("P4", 15, None)),
        ("low", 2, 0, 1, ("P4", 24, None)),
        ("low", 3, 0, 0, ("P3", 37, None)),
        ("low", 2, 0, 0, ("P4", 20, None)),
        ("high", 1, 0, 0, ("P2", 45, None)),
        ("medium", 5, 5, 4, ("P1", 65, 0.0)),
        ("high", 9, 2, 9, ("P1", 96, 350.0)),
        ("low", 4, 2, 0, ("P2", 46, 100.0)),
        ("low", 3, 2, 0, ("P3", 35, 50.0)),
        ("low", 4, 3, 0, ("P3", 35, 33.3)),
        ("low", 1, 5, 0, ("P4", 15, -80.0)),
        ("urgent", 1, 1, 1, ("P4", 19, 0.0)),
        ("HIGH", 9, 8, 0, ("P1", 70, 12.5)),
        ("low", 1, 3, 0, ("P4", 15, -66.7)),
    ],
)
def test_priority_and_change(severity, current, previous, users, expected):
    problem = one_problem(severity, current, previous, users)
    assert (problem["priority"], problem["priority_score"], problem["change_percent"]) == expected
    assert problem["severity"] == severity.lower()


@pytest.mark.parametrize(
    ("current", "previous", "change"),
    [(449, 400, 12.2), (801, 800, 0.1), (3749, 2500, 50.0), (2, 2, 0.0)],
)
def test_the_change_is_rounded_half_to_even_on_the_exact_double(current, previous, change):
    items = [{"feedback_uuid": f"c{i}"} for i in range(current)]
    old = [{"feedback_uuid": f"p{i}"} for i in range(previous)]
    (problem,) = aggregate(items, old)["problems"]
    assert problem["change_percent"] == change and isinstance(problem["change_percent"], float)
    if (current, previous) == (3749, 2500):
        assert problem["priority_score"] == 10 + 25 + 10


@pytest.mark.parametrize(
    ("severities", "expected"),
    [
        ([], "low"),
        ([None, "", "low"], "low"),
        (["HIGH", "Medium"], "high"),
        (["urgent", None, "weird"], "low"),
        (["urgent", "weird"], "urgent"),
        ([" high"], " high"),
        (["critical", "low"], "critical"),
    ],
)
def test_the_highest_severity(severities, expected):
    items = [{"feedback_uuid": f"c{i}", "severity": s} for i, s in enumerate(severities)]
    if not items:
        items = [{"feedback_uuid": "c"}]
    (problem,) = aggregate(items)["problems"]
    assert problem["severity"] == expected


def test_a_full_result():
    current = [
        {"feedback_uuid": f"c{i}", "user_key": key, **extra}
        for i, (key, extra) in enumerate(
            [("k1", {}), ("k1", {}), (None, {"user_id": 7}), ("42", {}), (None, {"user_id": 42})]
        )
    ]
    previous = [{"feedback_uuid": "p1"}, {"feedback_uuid": "p2"}]
    classifications = [
        classified("c0", confidence=0.6, tag="0"),
        classified("c1", confidence=0.65, tag="1"),
        classified("c2", confidence=0.65, tag="2"),
        classified("c3", confidence=0.6),
        classified("c4", confidence=0.6),
        classified("p1"),
        classified("p2", module="gone", problem_key="old"),
    ]
    result = aggregate(current, previous, classifications, period="2026-W50", comparison_period={})
    assert list(result) == [
        "period",
        "comparison_period",
        "feedback_count",
        "comparison_feedback_count",
        "problems",
        "modules",
        "model",
    ]
    assert result["period"] == "2026-W50" and result["comparison_period"] == {}
    assert (result["feedback_count"], result["comparison_feedback_count"]) == (5, 2)
    assert result["problems"] == [
        {
            "module": "app",
            "problem_key": "crash",
            "problem_category": "类别1",
            "problem_summary": "摘要1",
            "current_count": 5,
            "previous_count": 1,
            "change_percent": 400.0,
            "affected_users": 3,
            "severity": "low",
            "priority": "P2",
            "priority_score": 10 + 25 + 12 + 16,
            "recommended_work": "工作1",
            "confidence": 0.62,
            "needs_review": True,
            "sample_feedback_uuids": ["c0", "c1", "c2"],
        }
    ]
    assert result["modules"] == [
        {"module": "app", "problem_count": 1, "feedback_count": 5, "highest_priority": "P2"}
    ]
    assert result["model"] == {"m": 1}


@pytest.mark.parametrize(
    ("confidences", "expected", "review"),
    [([0.6, 0.65], 0.62, True), ([0.7] * 3, 0.7, False), ([0.69, 0.71], 0.7, False)],
)
def test_the_mean_confidence_is_rounded_before_it_is_compared(confidences, expected, review):
    items = [{"feedback_uuid": f"c{i}"} for i in range(len(confidences))]
    classifications = [classified(f"c{i}", confidence=c) for i, c in enumerate(confidences)]
    (problem,) = aggregate(items, classifications=classifications)["problems"]
    assert (problem["confidence"], problem["needs_review"]) == (expected, review)


def test_problems_and_modules_are_sorted_stably():
    names = ["apps", "app_store", "app2", "app-store"]
    current = [{"feedback_uuid": f"c{i}", "severity": "high"} for i in range(6)]
    classifications = [classified(f"c{i}", module=m, problem_key="k") for i, m in enumerate(names)]
    classifications += [
        classified("c4", module="app-store", problem_key="second"),
        classified("c5", module="zeta", problem_key="k"),
    ]
    current[5]["severity"] = "critical"
    result = aggregate(current, classifications=classifications)
    assert [(p["module"], p["problem_key"]) for p in result["problems"]] == [
        ("zeta", "k"),
        ("app-store", "k"),
        ("app-store", "second"),
        ("app2", "k"),
        ("app_store", "k"),
        ("apps", "k"),
    ]
    assert [
        (m["module"], m["problem_count"], m["highest_priority"]) for m in result["modules"]
    ] == [
        ("zeta", 1, "P0"),
        ("app-store", 2, "P2"),
        ("app2", 1, "P2"),
        ("app_store", 1, "P2"),
        ("apps", 1, "P2"),
    ]


def test_only_current_problems_are_reported_but_every_feedback_must_be_classified():
    result = aggregate([], [{"feedback_uuid": "p"}])
    assert (result["feedback_count"], result["comparison_feedback_count"]) == (0, 1)
    assert result["problems"] == result["modules"] == []
    with pytest.raises(insight.InsightModelError, match="缺少 1 条"):
        aggregate([], [{"feedback_uuid": "p"}], classifications=[])


def test_repeated_error_signals_share_one_classification():
    error = {
        "error_message": "Row 12 failed for request_id=991 id 5 "
        "0A1B2C3D-0000-1111-2222-333344445555",
        "system_alias": "ERP",
    }
    current = [
        {"feedback_uuid": "a", **error},
        {
            "feedback_uuid": "b",
            **error,
            "error_message": "row 99  failed for request_id=1 id 7 "
            "0a1b2c3d-9999-1111-2222-333344445555",
        },
        {"feedback_uuid": "c", "error_message": "row 12 failed"},
    ]
    previous = [{"feedback_uuid": "p", **error}]
    classifications = [
        classified("a", "erp", "import", 0.6, "a"),
        classified("b", "erp", "other", 0.9, "b"),
        classified("c", "erp", "third", 0.95, "c"),
        classified("p", "erp", "older", 0.9, "p"),
    ]
    result = aggregate(current, previous, classifications)
    assert [
        (
            p["problem_key"],
            p["current_count"],
            p["previous_count"],
            p["confidence"],
            p["problem_summary"],
        )
        for p in result["problems"]
    ] == [
        ("other", 2, 1, 0.75, "摘要b"),
        ("third", 1, 0, 0.95, "摘要c"),
    ]


def test_the_callers_metadata_is_copied():
    metadata = {"provider": "agent"}
    result = aggregate_feedback_classifications(
        {"current_feedbacks": []}, [], model_metadata=metadata
    )
    result["model"]["extra"] = 1
    assert metadata == {"provider": "agent"}


def test_the_tables():
    assert insight.SEVERITY_ORDER == {"low": 0, "medium": 1, "high": 2, "critical": 3}
    assert insight.SEVERITY_SCORE == {"low": 10, "medium": 25, "high": 40, "critical": 100}
    assert insight.PRIORITY_ORDER == {"P0": 0, "P1": 1, "P2": 2, "P3": 3, "P4": 4}
    assert insight.REVIEW_CONFIDENCE_THRESHOLD == 0.7
