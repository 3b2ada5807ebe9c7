import dataclasses

import pytest
from kelvra.query.services.nivarro import IntentMatchOptions, match_catalog_intents

MATCHED_KEYS = [
    "matched",
    "query",
    "catalog_version",
    "intent_count",
    "ask_user_question_required",
    "fallback_required",
    "fallback_reason",
    "candidates",
    "selected",
    "agent_instruction",
]
AD_SPEND = {
    "intent_code": "ad_spend",
    "intent_name": "广告花费分析",
    "keywords": ["广告花费", "ACOS"],
    "use_case": "看广告花费趋势",
    "scenario_description": "按日查看广告花费",
    "dataset_name": "广告日报",
    "dataset_alias": "ad_daily",
    "priority": 250,
    "table_id": 12,
}


def match(*intents, query="最近7天广告花费和ACOS", **catalog):
    return match_catalog_intents({"intents": list(intents), **catalog}, query)


def intent(code, score_words=(), **fields):
    return {"intent_code": code, "keywords": list(score_words), **fields}


def scores(result):
    return [(candidate["intent_code"], candidate["score"]) for candidate in result["candidates"]]


def test_the_worked_example():
    result = match(AD_SPEND, version="2024.1")
    assert list(result) == MATCHED_KEYS
    (candidate,) = result["candidates"]
    assert result["selected"] is candidate
    assert candidate == {
        "intent_code": "ad_spend",
        "intent_name": "广告花费分析",
        "dataset_alias": "ad_daily",
        "table_id": 12,
        "dataset_name": "广告日报",
        "priority": 250,
        "score": 172,
        "matched_terms": ["广告花费", "ACOS"],
        "reason": "keywords 命中 广告花费, ACOS",
        "intent_constraints": {
            "scenario_description": "按日查看广告花费",
            "notes": None,
            "default_filters": [],
            "comparison_strategy": {},
            "recommended_dimensions": [],
            "recommended_metrics": [],
            "select_columns": [],
            "hard_constraints": [],
            "avoid_when": [],
            "clarify_when": [],
            "extra_rules": {},
        },
        "routing_status": "direct_intent",
        "embedded_from_table_id": None,
    }
    assert result["catalog_version"] == "2024.1" and result["intent_count"] == 1
    assert result["agent_instruction"].startswith(
        "后续构造查询时必须优先遵循 selected.intent_constraints"
    )


@pytest.mark.parametrize(
    ("fields", "query", "score"),
    [
        ({"keywords": ["广告"]}, "广告", 100),
        ({"keywords": ["广告花费"]}, "广告", 85),
        ({"keywords": ["top sellers"]}, "show top sellers", 85),
        ({"use_cases": ["销量，退货率，广告花费"]}, "退货率、销量", 46),
        ({"keywords": ["广告"], "use_cases": ["广告"]}, "广告", 170),
        ({"keywords": ["a", "b", "c", "d"]}, "a b c d", 340),
        ({"keywords": [None, 0, "", "广告"]}, "广告", 100),
        ({"keywords": "广告,花费"}, "广告,花费", 100),
        ({"keywords": "广告,花费"}, "广告", 85),
        ({"keywords": ["广告"], "priority": 1500}, "广告", 110),
        ({"keywords": ["广告"], "priority": 999}, "广告", 109),
        ({"keywords": ["广告"], "priority": 199}, "广告", 101),
        ({"keywords": ["广告"], "priority": 99}, "广告", 100),
        ({"keywords": ["广告"], "priority": -5}, "广告", 100),
        ({"keywords": ["广告"], "priority": " 250 "}, "广告", 102),
        ({"keywords": ["广告"], "priority": "2.5"}, "广告", 100),
        ({"keywords": ["广告"], "priority": "high"}, "广告", 100),
        ({"intent_name": "ＡＢ"}, "ＡＢ", 30),
        ({"dataset_alias": ["广告"]}, "['广告']", 30),
    ],
)
def test_scores(fields, query, score):
    options = IntentMatchOptions(min_score=1)
    result = match_catalog_intents(
        {"intents": [{"intent_code": "x", **fields}]}, query, options=options
    )
    assert scores(result) == [("x", score)]


def test_reasons_name_three_values_of_each_field():
    result = match(intent("x", ["a", "b", "c", "d"], use_cases=["a"]), query="abcd")
    (candidate,) = result["candidates"]
    assert candidate["reason"] == "keywords 命中 a, b, c, d"[:-3] + "；use_cases 命中 a"
    assert candidate["matched_terms"] == ["a", "b", "c", "d"]


def test_an_intent_that_matches_nothing_scores_nothing():
    result = match_catalog_intents(
        {"intents": [intent("x", ["库存"], priority=900)]},
        "广告",
        options=IntentMatchOptions(min_score=0),
    )
    assert scores(result) == [("x", 0)]
    assert result["candidates"][0]["reason"] == ""


@pytest.mark.parametrize(
    ("top", "second", "asked"),
    [(["a1", "a2"], ["b1"], False), (["a1"], ["b1"], True)],
)
def test_the_window_below_the_top_score(top, second, asked):
    # 85 per contained keyword: 170 and 85 lie 85 apart, 85 and 85 not at all.
    result = match(intent("a", top), intent("b", second), query="a1 a2 b1")
    assert result["ask_user_question_required"] is asked
    assert (result["selected"] is None) is asked


def test_a_gap_equal_to_the_delta_still_asks():
    catalog = {"intents": [intent("a", ["广告"], priority=200), intent("b", ["广告"])]}
    result = match_catalog_intents(catalog, "广告", options=IntentMatchOptions(ambiguous_delta=2))
    assert scores(result) == [("a", 102), ("b", 100)]
    assert result["ask_user_question_required"] is True and result["selected"] is None
    result = match_catalog_intents(catalog, "广告", options=IntentMatchOptions(ambiguous_delta=1))
    assert scores(result) == [("a", 102)]
    assert result["selected"] is result["candidates"][0]


def test_the_lowest_score_that_counts():
    thirty = {"intents": [{"intent_code": "x", "intent_name": "广告"}]}
    assert scores(match_catalog_intents(thirty, "广告")) == [("x", 30)]
    fifteen = {"intents": [{"intent_code": "x", "intent_name": "广告花费"}]}
    assert match_catalog_intents(fifteen, "广告")["fallback_reason"] == "no_intent_match"


def test_ties_go_by_priority_then_code_then_catalog_order():
    catalog = [
        intent("b", ["广告"], intent_name="one"),
        intent("a", ["广告"], intent_name="two"),
        intent("c", ["广告"], priority=99),
        intent("a", ["广告"], intent_name="three"),
    ]
    result = match(*catalog, query="广告")
    assert [c["intent_code"] for c in result["candidates"]] == ["c", "a", "a", "b"]
    assert [c["intent_name"] for c in result["candidates"][1:3]] == ["two", "three"]


def test_embedded_intents_run_on_their_host():
    host = {
        "intent_code": "host",
        "table_id": "7",
        "dataset_alias": "ads",
        "dataset_name": "广告表",
    }
    later = {**host, "dataset_alias": "ads_v2", "table_id": 7}
    embedded = intent(
        "child",
        ["广告"],
        routing_status="embedded_intent",
        execution_dataset_id=7,
        table_id=12,
        dataset_alias="own",
        priority=5,
        notes="口径",
    )
    (candidate,) = match(host, embedded, query="广告")["candidates"]
    assert [candidate[key] for key in ("dataset_alias", "table_id", "dataset_name")] == [
        "ads",
        "7",
        "广告表",
    ]
    assert candidate["embedded_from_table_id"] == 12
    assert candidate["intent_code"] == "child" and candidate["priority"] == 5
    assert candidate["intent_constraints"]["notes"] == "口径"
    assert candidate["routing_status"] == "embedded_intent"
    (candidate,) = match(host, later, embedded, query="广告")["candidates"]
    assert candidate["dataset_alias"] == "ads_v2"


@pytest.mark.parametrize(
    "target",
    [
        {},
        {"execution_dataset_id": None},
        {"execution_dataset_id": "x"},
        {"execution_dataset_id": 8},
    ],
)
def test_an_embedded_intent_without_a_target_stays_on_its_own_dataset(target):
    # Words and a zero were once read as key 0, which routed the intent to an unrelated dataset.
    unrelated = [
        {"intent_code": "w", "table_id": "report", "dataset_alias": "words"},
        {"intent_code": "z", "table_id": "0", "dataset_alias": "zero"},
    ]
    embedded = intent(
        "child", ["广告"], routing_status="embedded_intent", dataset_alias="own", **target
    )
    (candidate,) = match(*unrelated, embedded, query="广告")["candidates"]
    assert candidate["dataset_alias"] == "own"
    assert candidate["embedded_from_table_id"] is None
    assert candidate["routing_status"] == "embedded_intent"


def test_a_zero_target_still_finds_a_table_zero():
    zero = {"intent_code": "z", "table_id": "0", "dataset_alias": "zero"}
    embedded = intent("child", ["广告"], routing_status="embedded_intent", execution_dataset_id="0")
    assert match(zero, embedded, query="广告")["candidates"][0]["dataset_alias"] == "zero"


def test_constraints_are_the_catalogs_own_values():
    filters = [{"field": "site", "value": "US"}]
    entry = intent(
        "x",
        ["广告"],
        default_filters=filters,
        comparison_strategy=None,
        select_columns="",
        rules=None,
        metric_rules=["m"],
        scenario="场景",
        scenario_description="",
    )
    constraints = match(entry, query="广告")["candidates"][0]["intent_constraints"]
    assert constraints["default_filters"] is filters
    assert constraints["comparison_strategy"] == {}
    assert constraints["select_columns"] == ""
    assert constraints["scenario_description"] == "场景"
    assert constraints["extra_rules"] == {"rules": None, "metric_rules": ["m"]}
    assert list(constraints["extra_rules"]) == ["rules", "metric_rules"]


@pytest.mark.parametrize(
    ("catalog", "reason", "count"),
    [
        ({}, "empty_catalog", 0),
        ({"intents": ()}, "empty_catalog", 0),
        ({"intents": {"a": 1}, "intent_count": 9}, "empty_catalog", 9),
        ({"intents": ["x", "y"]}, "no_intent_match", 0),
        ({"intents": ["x"], "intent_count": None}, "no_intent_match", None),
    ],
)
def test_fallbacks(catalog, reason, count):
    result = match_catalog_intents(catalog, "广告 vs 广告")
    assert list(result) == [*MATCHED_KEYS[:7], "fallback_query_keywords", *MATCHED_KEYS[7:]]
    assert result["fallback_reason"] == reason and result["intent_count"] == count
    assert result["fallback_query_keywords"] == ["广告", "vs", "广告"]
    assert result["matched"] is False and result["candidates"] == [] and result["selected"] is None


def test_the_intent_count_counts_every_entry():
    assert match("x", 3, AD_SPEND)["intent_count"] == 3


@pytest.mark.parametrize(
    ("query", "keywords"),
    [
        ("店", ["店"]),
        ("  Top Sellers  ", ["topsellers"]),
        ("ACOS 趋势", ["acos", "趋势"]),
        ("？", ["？"]),
        ("\x00\ud800 店", ["\x00\ud800 店"]),
    ],
)
def test_fallback_keywords(query, keywords):
    assert match_catalog_intents({}, query)["fallback_query_keywords"] == keywords


@pytest.mark.parametrize("query", ["", " \u3000\t"])
def test_an_empty_question_raises(query):
    with pytest.raises(ValueError, match="^query 不能为空$"):
        match_catalog_intents({}, query)


def test_argument_errors():
    with pytest.raises(TypeError, match="^Argument 'catalog' has incorrect type"):
        match_catalog_intents([], "q")
    with pytest.raises(TypeError, match="^Argument 'query' has incorrect type"):
        match_catalog_intents({}, None)
    with pytest.raises(TypeError):
        match_catalog_intents({}, "q", IntentMatchOptions())
    with pytest.raises(ValueError):
        match_catalog_intents({}, "q", options=IntentMatchOptions(ambiguous_delta=-1))


def test_options_are_a_frozen_record():
    assert IntentMatchOptions() == IntentMatchOptions(30, 20)
    assert hash(IntentMatchOptions(1, 2)) == hash(
        IntentMatchOptions(min_score=1, ambiguous_delta=2)
    )
    assert IntentMatchOptions.__doc__ == "Scoring knobs for catalog intent matching."
    assert [f.name for f in dataclasses.fields(IntentMatchOptions)] == [
        "min_score",
        "ambiguous_delta",
    ]
    with pytest.raises(dataclasses.FrozenInstanceError):
        IntentMatchOptions().min_score = 1


def test_options_beyond_64_bits_are_plain_bounds():
    catalog = {"intents": [intent("a", ["广告"]), intent("b", ["广告花费"])]}
    unreachable = IntentMatchOptions(min_score=10**30)
    assert match_catalog_intents(catalog, "广告", options=unreachable)["fallback_reason"] == (
        "no_intent_match"
    )
    wide = IntentMatchOptions(min_score=-(10**30), ambiguous_delta=10**30)
    assert scores(match_catalog_intents(catalog, "广告", options=wide)) == [("a", 100), ("b", 85)]
    with pytest.raises(ValueError):
        match_catalog_intents(
            catalog, "广告", options=IntentMatchOptions(ambiguous_delta=-(10**30))
        )


def test_every_entry_scores_with_no_minimum():
    result = match_catalog_intents(
        {"intents": [intent("a"), "x", intent("b", ["广告"])]},
        "广告",
        options=IntentMatchOptions(min_score=0, ambiguous_delta=1000),
    )
    assert scores(result) == [("b", 100), ("a", 0)]
