import copy
import json
import re
import unicodedata

import pytest
from hypothesis import given
from hypothesis import strategies as st

from kelvra.query.services.planner import fennick
from support.intent_rules import edited, record
from support.processes import start_python


@pytest.mark.parametrize(
    ("value", "expected"),
    [
        ("  Amazon SC  ", "amazon sc"),
        ("ＡＢＣ１２３", "abc123"),
        ("Straße", "strasse"),
        ("a\u3000b", "a b"),
        ("a  b", "a  b"),
        ("\u3000亚马逊SC\n", "亚马逊sc"),
        ("亚马逊（美国）", "亚马逊(美国)"),
        ("\x00ab\U0001f600\ud800", "\x00ab\U0001f600\ud800"),
        (None, ""),
        (0, ""),
        (3.5, ""),
        (b"abc", ""),
        (["a"], ""),
    ],
)
def test_normalize(value, expected):
    assert fennick.normalize(value) == expected
    assert type(fennick.normalize(value)) is str


CHINESE_TEXT = st.text(
    st.one_of(
        st.characters(min_codepoint=0, max_codepoint=0x7F),
        st.characters(min_codepoint=0x3000, max_codepoint=0x303F),
        st.characters(min_codepoint=0xFF00, max_codepoint=0xFF65),
        st.characters(min_codepoint=0x4E00, max_codepoint=0x4E20),
        st.characters(),
    )
)


def is_ideograph(character):
    return unicodedata.name(character, "").startswith("CJK UNIFIED IDEOGRAPH")


@given(CHINESE_TEXT)
def test_normalize_is_nfkc_case_folded_and_trimmed(text):
    """And reads a traditional character as its simplified one, one for one."""
    expected = unicodedata.normalize("NFKC", text).casefold().strip()
    normal = fennick.normalize(text)
    assert len(normal) == len(expected)
    for got, want in zip(normal, expected, strict=True):
        assert got == want or (is_ideograph(got) and is_ideograph(want))
    assert fennick.normalize(normal) == normal


@pytest.mark.parametrize(
    ("text", "expected"),
    [
        ("上個月的銷售額", "上个月的销售额"),
        ("昨天的庫存", "昨天的库存"),
        ("上月各國家銷量", "上月各国家销量"),
        ("ＧＭＶ與營業額", "gmv与营业额"),
        ("上个月的销售额", "上个月的销售额"),  # simplified text stays as it is
    ],
)
def test_normalize_reads_traditional_characters_as_simplified(text, expected):
    assert fennick.normalize(text) == expected
    assert fennick.term_matches("销售额", "上個月的銷售額")


class Text(str):
    pass


def test_normalize_returns_a_plain_str_for_a_subclass():
    assert type(fennick.normalize(Text("Ab"))) is str
    assert fennick.normalize(Text("Ab")) == "ab"


@pytest.mark.parametrize(
    ("term", "text", "expected"),
    [
        ("SC", "Amazon SC", True),
        ("sc", "scale", False),
        ("sc", "vsc", False),
        ("sc", "sc2", False),
        ("sc", "亚马逊sc", True),
        ("sc", "amazon_sc", True),
        ("caf", "café", True),
        ("search term", "search_term", True),
        ("search term", "search-term", True),
        ("search_term", "search term", True),
        ("search term", "search \t' _-term", True),
        ("search term", "searchterm", False),
        ("a.b", "a.b", False),
        ("a.b", "a b", True),
        ("--", "--", False),
        ("", "abc", False),
        ("   ", "a b", False),
        ("亚马逊", "亚马逊亚马逊", True),
        ("亚马逊sc", "亚马逊scale", True),
        ("ＳＣ", "sc", True),
        ("sc", "  SC", True),
        ("亚马逊（美国）", "亚马逊(美国)", True),
        ("a+b", "a+b", False),
        ("(美国)", "x(美国)y", True),
        ("sc", "\x00sc\ud800", True),
    ],
)
def test_term_matches(term, text, expected):
    assert fennick.term_matches(term, text) is expected


def _matches_by_regex(term, text):
    term, text = fennick.normalize(term), fennick.normalize(text)
    if not term.isascii():
        return term in text
    words = re.findall("[a-z0-9]+", term)
    joined = r"[\s'_-]+".join(words)
    return bool(words) and re.search(f"(?<![a-z0-9]){joined}(?![a-z0-9])", text) is not None


FRAGMENTS = st.text(st.sampled_from(["a", "b", "1", " ", "_", "-", "'", ".", "A", "\u3000", "中"]))


@given(FRAGMENTS, FRAGMENTS)
def test_term_matches_as_the_word_rule_says(term, text):
    assert fennick.term_matches(term, text) is _matches_by_regex(term, text)


@pytest.mark.parametrize(("term", "text"), [(1, "x"), ("x", None), (Text("x"), "x")])
def test_term_matches_takes_only_str(term, text):
    with pytest.raises(
        TypeError, match=r"^Argument '(term|text)' has incorrect type \(expected str"
    ):
        fennick.term_matches(term, text)


def test_constants():
    assert fennick.RULES_SCHEMA_VERSION == 3
    assert fennick.MAX_TEXT_LENGTH == 256
    assert (
        frozenset(
            {
                "sales",
                "advertising",
                "inventory",
                "traffic",
                "refund",
                "logistics",
                "product",
                "finance",
            }
        )
        == fennick.ALLOWED_DOMAINS
    )
    assert frozenset({"platform", "ad_type", "grain"}) == fennick.ALLOWED_SLOTS
    assert list(fennick.SLOT_LABELS_ZH.items()) == [
        ("platform", "平台"),
        ("ad_type", "广告类型"),
        ("grain", "统计粒度"),
    ]
    assert frozenset({"terms", "description_patterns"}) == fennick.RECORD_KEYS
    assert fennick.FIELD_TERM_KEYS == ("dimension_terms", "metric_terms", "select_column_terms")
    assert isinstance(fennick.ALIAS_REFERENCE_RE, re.Pattern)
    assert fennick.ALIAS_REFERENCE_RE.flags & re.IGNORECASE
    assert fennick.ALIAS_REFERENCE_RE.pattern == (
        r"(?<![a-z0-9_])(?:ds|f)_[a-z0-9][a-z0-9_]*(?![a-z0-9_])"
    )


def test_the_shipped_rules_are_valid_and_already_normalised(real_rules):
    assert fennick.validate_rules(real_rules) == real_rules


def test_validated_rules_are_a_normalised_copy(rules):
    rules["schema_version"] = 3.0
    rules["metric_terms"] = ["  销售额 ", "ＧＭＶ"]
    rules["platform_scope"]["members"]["amazon"] = ["Amazon_SC", "amazon_vc"]
    before = copy.deepcopy(rules)
    validated = fennick.validate_rules(rules)
    assert rules == before
    assert validated["schema_version"] == 3 and type(validated["schema_version"]) is int
    assert list(validated) == [
        "schema_version",
        "domains",
        "metric_terms",
        "slots",
        "filter_fields",
        "platform_scope",
        "compatibility",
    ]
    assert validated["metric_terms"] == ["销售额", "gmv"]
    assert validated["platform_scope"]["members"]["amazon"] == ["amazon_sc", "amazon_vc"]
    assert list(validated["slots"]) == list(rules["slots"])
    assert list(validated["domains"]["sales"]) == ["terms", "description_patterns"]
    assert fennick.validate_rules(validated) == validated

    validated["slots"]["platform"]["amazon"]["terms"].append("x")
    validated["domains"]["sales"]["terms"].clear()
    assert rules == before


def _set(path, value):
    def edit(rules):
        *parents, last = path
        target = rules
        for key in parents:
            target = target[key]
        target[last] = value

    return edit


def _drop(path):
    def edit(rules):
        *parents, last = path
        target = rules
        for key in parents:
            target = target[key]
        del target[last]

    return edit


LONG = "长" * 256


@pytest.mark.parametrize(
    ("edit", "code"),
    [
        (lambda rules: rules.clear(), "bad_root"),
        (_set(["extra"], 1), "bad_root"),
        (_drop(["compatibility"]), "bad_root"),
        (_set(["schema_version"], 2), "unsupported_schema_version"),
        (_set(["schema_version"], "3"), "unsupported_schema_version"),
        (_set(["schema_version"], True), "unsupported_schema_version"),
        (_drop(["domains", "finance"]), "bad_domains"),
        (_set(["domains", "region"], record(["x"])), "bad_domains"),
        (_set(["slots", "region"], {}), "bad_slots"),
        (lambda r: (_drop(["domains", "sales"])(r), _drop(["slots", "grain"])(r)), "bad_domains"),
        (_set(["domains", "sales", "terms"], []), "domains.sales.terms_must_be_non_empty_list"),
        (
            _set(["domains", "sales", "description_patterns"], ("销售",)),
            "domains.sales.description_patterns_must_be_non_empty_list",
        ),
        (_set(["domains", "sales", "x"], []), "domains.sales_bad_record"),
        (_set(["domains", "sales"], ["销售"]), "domains.sales_bad_record"),
        (
            lambda r: (_set(["domains", "sales"], [])(r), _set(["metric_terms"], [])(r)),
            "domains.sales_bad_record",
        ),
        (
            lambda r: (_set(["metric_terms"], [])(r), _set(["slots", "grain"], {})(r)),
            "metric_terms_must_be_non_empty_list",
        ),
        (_set(["metric_terms"], ["销售额", " 销售额"]), "metric_terms_contains_invalid_value"),
        (_set(["metric_terms"], ["Sales", "sales"]), "metric_terms_contains_invalid_value"),
        (_set(["metric_terms"], [1]), "metric_terms_contains_invalid_value"),
        (_set(["metric_terms"], ["  "]), "metric_terms_contains_invalid_value"),
        (_set(["metric_terms"], [LONG + "额"]), "metric_terms_contains_invalid_value"),
        (_set(["metric_terms"], ["看ds_sales"]), "metric_terms_contains_invalid_value"),
        (_set(["metric_terms"], ["DS_Sales"]), "metric_terms_contains_invalid_value"),
        (_set(["metric_terms"], ["f_1 值"]), "metric_terms_contains_invalid_value"),
        (_set(["slots", "grain"], {}), "slots.grain_must_be_non_empty_object"),
        (_set(["slots", "grain"], []), "slots.grain_must_be_non_empty_object"),
        (_set(["slots", "ad_type", "SB"], record(["sb"])), "slots.ad_type_bad_value_name"),
        (_set(["slots", "ad_type", "s-b"], record(["sb"])), "slots.ad_type_bad_value_name"),
        (_set(["slots", "ad_type", ""], record(["sb"])), "slots.ad_type_bad_value_name"),
        (_set(["slots", "grain", "g" * 257], record(["g"])), "slots.grain_bad_value_name"),
        (
            _set(["slots", "grain", "keyword", "terms"], []),
            "slots.grain.keyword.terms_must_be_non_empty_list",
        ),
        (_set(["filter_fields", "grain"], ["x"]), "bad_filter_fields"),
        (_set(["filter_fields", "ad_type"], []), "filter_fields.ad_type_must_be_non_empty_list"),
        (_set(["platform_scope", "extra"], {}), "bad_platform_scope"),
        (_set(["platform_scope", "members"], []), "bad_platform_scope_values"),
        (_set(["platform_scope", "members"], {}), "bad_platform_scope_values"),
        (_drop(["platform_scope", "members", "tiktok"]), "bad_platform_scope_values"),
        (_set(["platform_scope", "members", "ebay"], ["tiktok"]), "bad_platform_scope_values"),
        (
            _set(["platform_scope", "members", "amazon"], ["amazon_jp"]),
            "unknown_platform_scope_member",
        ),
        (
            _set(["platform_scope", "members", "amazon"], []),
            "platform_scope.members.amazon_must_be_non_empty_list",
        ),
        (_drop(["platform_scope", "filter_values", "tiktok"]), "bad_platform_scope_values"),
        (_set(["platform_scope", "filter_values", "amazon"], ["a"]), "bad_platform_scope_values"),
        (
            _set(["platform_scope", "filter_values", "walmart"], ["x", "X"]),
            "platform_scope.filter_values.walmart_contains_invalid_value",
        ),
        (_set(["compatibility"], {}), "bad_compatibility"),
        (_drop(["compatibility", "ad_type_platform", "sd"]), "bad_ad_type_platform"),
        (_set(["compatibility", "ad_type_platform", "sb"], ["amazon"]), "bad_ad_type_platform"),
        (
            _set(["compatibility", "ad_type_platform", "sd"], ["amazon_jp"]),
            "unknown_compatible_platform",
        ),
        (
            _set(["compatibility", "ad_type_platform", "sd"], "amazon_sc"),
            "compatibility.ad_type_platform.sd_must_be_non_empty_list",
        ),
    ],
)
def test_invalid_rules(rules, edit, code):
    broken = edited(rules, edit)
    before = copy.deepcopy(broken)
    with pytest.raises(ValueError) as raised:
        fennick.validate_rules(broken)
    assert raised.value.args == (f"invalid_rules:{code}",)
    assert broken == before


@pytest.mark.parametrize("value", [[], "rules", None])
def test_rules_that_are_no_dict(value):
    with pytest.raises(ValueError, match="^invalid_rules:bad_root$"):
        fennick.validate_rules(value)


@pytest.mark.parametrize(
    "edit",
    [
        _set(["metric_terms"], [LONG]),
        _set(["metric_terms"], ["ads_report", "ds_", "销售额"]),
        _set(["slots", "grain", "g" * 256], record(["g"])),
        _set(["domains", "sales", "terms"], ["销售额"]),  # the same word in another list
        _set(["platform_scope", "members", "amazon"], ["Amazon_SC"]),
    ],
)
def test_edge_values_that_pass(rules, edit):
    fennick.validate_rules(edited(rules, edit))


def test_slot_labels(rules):
    rules["slots"]["platform"]["amazon_sc"]["terms"] = ["sc", "亚马逊sc"]
    assert fennick.slot_label("platform") == "平台"
    assert fennick.slot_label("grain") == "统计粒度"
    assert fennick.slot_label("region") == "region"
    assert fennick.slot_value_label(rules, "platform", "amazon_sc") == "亚马逊SC"
    assert fennick.slot_value_label(rules, "ad_type", "sp") == "SP"
    assert fennick.slot_value_label(rules, "grain", "keyword") == "关键词"
    assert fennick.slot_value_label(rules, "grain", "unknown_grain") == "UNKNOWN_GRAIN"
    assert fennick.slot_value_label({}, "ad_type", "search_term") == "SEARCH_TERM"


def test_all_slot_terms(rules):
    rules["slots"]["grain"]["keyword"]["terms"] = ["关键词", "SC"]
    terms = fennick.all_slot_terms(rules)
    assert type(terms) is frozenset
    assert {"亚马逊", "sc", "vc", "sp", "关键词"} <= terms
    assert "sp广告" not in terms  # description patterns are not terms
    assert fennick.all_slot_terms({}) == frozenset()


def semantics(question, rules):
    return fennick.extract_query_semantics(question, fennick.validate_rules(rules))


@pytest.mark.parametrize(
    ("question", "expected"),
    [
        ("销售额", {"domains": [], "metrics": ["销售额"], "slots": {}}),
        ("销售额的销售趋势", {"domains": ["sales"], "metrics": ["销售额"], "slots": {}}),
        ("", {"domains": [], "metrics": [], "slots": {}}),
        (" \t ", {"domains": [], "metrics": [], "slots": {}}),
        (
            "利润和广告，广告的花费和花费",
            {"domains": ["advertising", "finance"], "metrics": ["花费"], "slots": {}},
        ),
        (
            "亚马逊vc销售",
            {"domains": ["sales"], "metrics": [], "slots": {"platform": ["amazon_vc"]}},
        ),
        (
            "亚马逊vc和亚马逊",
            {"domains": [], "metrics": [], "slots": {"platform": ["amazon", "amazon_vc"]}},
        ),
        ("亚马逊-vc", {"domains": [], "metrics": [], "slots": {"platform": ["amazon"]}}),
        ("琪萝芙-tiktok 的销售额", {"domains": [], "metrics": ["销售额"], "slots": {}}),
        ("亚马逊-运营C组", {"domains": [], "metrics": [], "slots": {}}),
        ("sd-1234 的花费", {"domains": [], "metrics": ["花费"], "slots": {}}),
        ("sp_sd", {"domains": [], "metrics": [], "slots": {"ad_type": ["sp"]}}),
        (
            "Amazon SC 和 SD",
            {
                "domains": [],
                "metrics": [],
                "slots": {"platform": ["amazon", "amazon_sc"], "ad_type": ["sd"]},
            },
        ),
        (
            "ＳＰ的搜索词花费",
            {
                "domains": [],
                "metrics": ["花费"],
                "slots": {"ad_type": ["sp"], "grain": ["search_term"]},
            },
        ),
        ("\x00销售\ud800\U0001f600", {"domains": ["sales"], "metrics": [], "slots": {}}),
    ],
)
def test_extract_query_semantics(rules, question, expected):
    assert semantics(question, rules) == expected


def test_semantics_follow_the_order_of_the_rules(rules):
    rules["domains"] = dict(reversed(list(rules["domains"].items())))
    rules["slots"] = dict(reversed(list(rules["slots"].items())))
    assert semantics("sp 搜索词 销售 利润", rules) == {
        "domains": ["finance", "sales"],
        "metrics": [],
        "slots": {"grain": ["search_term"], "ad_type": ["sp"]},
    }


def test_a_domain_term_equal_to_a_metric_term_is_no_domain(rules):
    rules["domains"]["advertising"]["terms"] = ["花费"]
    assert semantics("花费", rules)["domains"] == []


LONG_QUESTION = """
import json, sys
from kelvra.query.services.planner import fennick
rules, question = json.loads(sys.argv[1]), sys.argv[2]
print(json.dumps(fennick.extract_query_semantics(question * 100_000, rules)))
"""


def test_a_long_question_of_repeated_terms_reads_as_the_short_one(rules):
    validated = fennick.validate_rules(rules)
    question = "亚马逊sc 亚马逊 sp 广告 "
    # In a process of its own: a loop in C++ holds the interpreter, so no timeout in here ends it.
    process = start_python(LONG_QUESTION, json.dumps(validated), question)
    try:
        output, errors = process.communicate(timeout=60)
    finally:
        process.kill()
    assert json.loads(output) == fennick.extract_query_semantics(question, validated), errors


def test_semantics_leave_their_arguments_alone(rules):
    validated = fennick.validate_rules(rules)
    before = copy.deepcopy(validated)
    first = fennick.extract_query_semantics("亚马逊 sp 销售", validated)
    second = fennick.extract_query_semantics("亚马逊 sp 销售", validated)
    assert first == second and first["domains"] is not second["domains"]
    assert validated == before


@pytest.mark.parametrize(
    ("question", "rules", "error"),
    [(1, {}, TypeError), ("x", [], TypeError), ("x", {"domains": {}, "slots": {}}, KeyError)],
)
def test_semantics_argument_errors(question, rules, error):
    with pytest.raises(error):
        fennick.extract_query_semantics(question, rules)


def card(description="", remarks="", dimensions=(), metrics=(), columns=()):
    return {
        "dataset_alias": "a",
        "dataset_name": "n",
        "dataset_category": "normal",
        "description": description,
        "remarks": remarks,
        "dimension_terms": list(dimensions),
        "metric_terms": list(metrics),
        "select_column_terms": list(columns),
    }


def profile(rules, **fields):
    return fennick.profile_card(card(**fields), fennick.validate_rules(rules))


@pytest.mark.parametrize(
    ("fields", "domains", "slots", "modes"),
    [
        ({}, set(), ({}, {}, {}), ("unsupported",) * 3),
        (
            {"description": "SP广告报表", "columns": ["ad_type_filter"]},
            {"advertising"},
            ({"amazon_sc", "amazon_vc"}, {"sp"}, {}),
            ("fixed", "filterable", "unsupported"),
        ),
        (
            {"description": "sp广告", "columns": ["Platform_Name"]},
            {"advertising"},
            ({"amazon_sc", "amazon_vc"}, {"sp"}, {}),
            ("filterable", "fixed", "unsupported"),
        ),
        (
            {"description": "SP广告与SD广告"},
            {"advertising"},
            ({"amazon_sc"}, {"sp", "sd"}, {}),
            ("fixed", "fixed", "unsupported"),
        ),
        (
            {"description": "亚马逊vc销售", "dimensions": ["platform_name"]},
            {"sales"},
            ({"amazon_vc"}, {}, {}),
            ("filterable", "unsupported", "unsupported"),
        ),
        (
            {"description": "销售", "dimensions": ["platform_name", "ad_type_filter"]},
            {"sales"},
            ({}, {}, {}),
            ("unsupported", "unsupported", "unsupported"),
        ),
        (
            {"description": "月度", "remarks": "搜索词与关键词", "columns": ["platform_name"]},
            set(),
            ({}, {}, {"search_term", "keyword"}),
            ("unsupported", "unsupported", "fixed"),
        ),
        (
            {"description": "销售退款商品"},
            {"refund", "product", "sales"},
            ({}, {}, {}),
            ("unsupported",) * 3,
        ),
    ],
)
def test_profile_card(rules, fields, domains, slots, modes):
    result = profile(rules, **fields)
    assert list(result) == ["card", "domains", "slots", "slot_modes", "text"]
    assert result["domains"] == domains
    assert result["slots"] == {
        name: set(values)
        for name, values in zip(["platform", "ad_type", "grain"], slots, strict=True)
    }
    assert list(result["slot_modes"].values()) == list(modes)


def test_two_ad_types_without_a_shared_platform_leave_the_platform_fixed_and_empty(rules):
    rules["compatibility"]["ad_type_platform"]["sd"] = ["walmart"]
    result = profile(rules, description="sp广告 sd广告")
    assert result["slots"]["platform"] == set()
    assert result["slot_modes"]["platform"] == "fixed"


def test_profile_holds_the_card_itself(rules):
    validated = fennick.validate_rules(rules)
    given = card(description="ＳＰ广告")
    before = copy.deepcopy(given)
    result = fennick.profile_card(given, validated)
    assert result["card"] is given and given == before
    assert result["text"] == "ＳＰ广告 "
    assert result["slots"]["ad_type"] == {"sp"}
    assert (
        fennick.profile_card(
            {"metric_terms": [], "dimension_terms": [], "select_column_terms": []}, validated
        )["text"]
        == " "
    )
    with pytest.raises(KeyError):
        fennick.profile_card({"description": "x"}, validated)
    with pytest.raises(TypeError, match="^Argument 'card' has incorrect type"):
        fennick.profile_card([], validated)
