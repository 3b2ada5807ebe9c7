import copy
import json
import re

import pytest

from kelvra.query.services.planner import fennick, osveld
from kelvra.query.services.planner.metadata_adapter import MetadataAdapter


def card(alias, name=None, description="", category="normal", **terms):
    entry = {
        "dataset_alias": alias,
        "dataset_name": name or alias,
        "dataset_category": category,
        "description": description,
        "remarks": "",
    }
    for key in fennick.FIELD_TERM_KEYS:
        entry[key] = list(terms.get(key, []))
    return entry


INSTANT = card(
    "instant_all",
    "即时综合数据集",
    "即时综合数据集",
    metric_terms=["销售额", "广告花费"],
    select_column_terms=["platform_name"],
)
SP_REPORT = card(
    "sp_report", "SP广告报表", "亚马逊SP广告数据集", metric_terms=["广告花费", "点击量"]
)
SEARCH_TERMS = card(
    "search_terms",
    "搜索词报表",
    "SP广告搜索词与关键词数据集",
    metric_terms=["花费"],
    dimension_terms=["搜索词"],
)
SALES = card("store_sales", "店铺销售报表", "店铺每日销售数据", metric_terms=["销售额"])
STOCK = card("fba_stock", "库存报表", "FBA库存与补货", metric_terms=["可售数量"])
SHOPS = card("shop_dim", "店铺组件", "店铺维度组件", "query_component")
CARDS = [INSTANT, SP_REPORT, SEARCH_TERMS, SALES, STOCK, SHOPS]
SPEND = ["instant_all", "search_terms", "sp_report"]  # 广告花费 is a 花费 as well


def plan(question, cards=CARDS, rules=None, *args, **options):
    return osveld.plan_query(question, copy.deepcopy(cards), rules, *args, **options)


def picked(contract):
    return [entry["dataset_alias"] for entry in contract["dataset_candidates"]]


def summary(contract):
    return (
        contract["planner_status"],
        contract["intent"],
        picked(contract),
        contract["missing_information"],
        "default_dataset_recommendation" in contract,
    )


def test_constants():
    assert [
        osveld.EXPLICIT_ALIAS_SCORE,
        osveld.EXPLICIT_NAME_SCORE,
        osveld.EXPLICIT_DESCRIPTION_SCORE,
        osveld.INTENT_PATTERN_SCORE,
        osveld.DATASET_TEXT_SCORE,
        osveld.FIELD_TEXT_SCORE,
        osveld.DEFAULT_AD_REPORT_SCORE,
        osveld.QUERY_COMPONENT_PENALTY,
        osveld.CLARIFY_SCORE_GAP,
        osveld.MAX_CANDIDATES,
        osveld.MAX_QUERY_CHARS,
        osveld.MAX_OUTPUT_BYTES,
    ] == [100, 90, 80, 40, 15, 8, 15, 50, 8, 3, 4096, 6000]
    assert osveld.CONTRACT == "planner_contract_v2"
    assert osveld.DEFAULT_DATASET_DISPLAY_NAME == "即时综合数据集"
    assert osveld.IDENTIFIER_BOUNDARY == "[a-z0-9_]"
    for name in ("MAX_TEXT_LENGTH", "FIELD_TERM_KEYS", "ALIAS_REFERENCE_RE"):
        assert getattr(osveld, name) is getattr(fennick, name)
    assert osveld.schema is fennick
    assert osveld._normalize is fennick.normalize
    assert osveld._term_matches is fennick.term_matches
    assert osveld._validate_rules is fennick.validate_rules
    assert osveld._profile_card is fennick.profile_card
    assert osveld.extract_query_semantics is fennick.extract_query_semantics
    assert (
        osveld.QUERY_PREFIXES[:3] == ("请帮我", "帮我", "请") and len(osveld.QUERY_PREFIXES) == 11
    )
    assert osveld.QUERY_SUFFIXES.index("看数据") < osveld.QUERY_SUFFIXES.index("数据")
    assert len(osveld.QUERY_SUFFIXES) == 15
    assert type(osveld.STOP_TOKENS) is frozenset and len(osveld.STOP_TOKENS) == 12
    assert osveld.PERMISSION_ENUM_TERMS[-2:] == ("enumerate", "enum")
    assert osveld.DEFAULT_DATASET_REJECTION_TERMS[2] == "不要用即时综合数据集"


@pytest.mark.parametrize(
    ("text", "found"),
    [
        ("看 custom_sales 和 Store_Set", ["custom_sales", "Store_Set"]),
        ("mycustom_x 与 store_set1 和 a_set_b", []),
    ],
)
def test_technical_dataset_names(text, found):
    pattern = osveld.TECHNICAL_DATASET_NAME_RE
    assert isinstance(pattern, re.Pattern) and pattern.flags & re.IGNORECASE
    assert pattern.findall(text) == found
    assert osveld.TOKEN_RE.findall("sp销售额") == ["sp", "销售额"]


def test_argument_errors(real_rules):
    with pytest.raises(
        TypeError, match=r"^plan_query\(\) takes at least 3 positional arguments \(2 given\)$"
    ):
        osveld.plan_query("q", [])
    with pytest.raises(
        TypeError, match=r"^plan_query\(\) takes at most 4 positional arguments \(5 given\)$"
    ):
        osveld.plan_query("q", [], {}, 3, True)
    with pytest.raises(
        TypeError, match=r"^Argument 'top_n' has incorrect type \(expected int, got str\)$"
    ):
        osveld.plan_query(1, (), None, "2")
    with pytest.raises(
        TypeError, match=r"^Argument 'query' has incorrect type \(expected str, got NoneType\)$"
    ):
        osveld.plan_query(None, (), None)
    with pytest.raises(
        TypeError, match=r"^Argument 'cards' has incorrect type \(expected list, got tuple\)$"
    ):
        osveld.plan_query("q", (), None)
    with pytest.raises(
        TypeError, match=r"^Argument 'rules' has incorrect type \(expected dict, got NoneType\)$"
    ):
        osveld.plan_query("q", [], None)
    with pytest.raises(ValueError, match="^cannot convert float NaN to integer$"):
        osveld.plan_query("q", [], {}, float("nan"))


def test_checks_run_in_order(real_rules):
    with pytest.raises(ValueError, match="^query_too_long$"):
        osveld.plan_query(" " * 4097, [], {}, 0)
    with pytest.raises(ValueError, match="^invalid_top_n$"):
        osveld.plan_query("x" * 4096, [], {}, 0)
    with pytest.raises(ValueError, match="^invalid_rules:bad_root$"):
        osveld.plan_query("q", [], {})
    with pytest.raises(ValueError, match="^invalid_cards:authorized_cards_must_be_non_empty$"):
        osveld.plan_query("  ", [], real_rules)
    assert osveld.plan_query(" \u3000\n", CARDS, real_rules) == {
        "contract": "planner_contract_v2",
        "planner_status": "clarify_required",
        "query_execution_allowed": False,
        "intent": "unknown",
        "slots": {},
        "dataset_candidates": [],
        "missing_information": ["query"],
        "next_action": "clarify_query",
    }


@pytest.mark.parametrize(("top_n", "count"), [(10, 3), (2.9, 2), (True, 1), (2, 2)])
def test_top_n_limits_the_candidates(real_rules, top_n, count):
    question = "搜索词报表 店铺销售报表 库存报表 SP广告报表"
    assert len(plan(question, CARDS, real_rules, top_n)["dataset_candidates"]) == count


def bad(index, **changes):
    cards = copy.deepcopy(CARDS[:3])
    for key, value in changes.items():
        if value is KeyError:
            del cards[index][key]
        else:
            cards[index][key] = value
    return cards


@pytest.mark.parametrize(
    ("cards", "code"),
    [
        ([], "authorized_cards_must_be_non_empty"),
        ([INSTANT, ["x"]], "card_1_must_be_object"),
        (bad(0, dataset_alias=""), "card_0_bad_alias"),
        (bad(0, dataset_alias="  "), "card_0_bad_alias"),
        (bad(1, dataset_alias=" sp"), "card_1_bad_alias"),
        (bad(1, dataset_alias="sp\u3000"), "card_1_bad_alias"),
        (bad(1, dataset_alias="a" * 257), "card_1_bad_alias"),
        (bad(1, dataset_alias=KeyError), "card_1_bad_alias"),
        (bad(2, dataset_name=3), "card_2_bad_name"),
        (bad(2, dataset_category="Normal"), "card_2_bad_category"),
        (bad(2, dataset_category=KeyError), "card_2_bad_category"),
        (bad(0, description=None), "card_0_bad_description"),
        (bad(0, description="长" * 4097), "card_0_bad_description"),
        (bad(0, remarks=["x"]), "card_0_bad_remarks"),
        (bad(2, dataset_alias="SP_Report", metric_terms=()), "duplicate_identifier"),
        (bad(1, metric_terms=("花费",)), "card_1.metric_terms_must_be_string_list"),
        (
            bad(1, select_column_terms="platform_name"),
            "card_1.select_column_terms_must_be_string_list",
        ),
        (bad(1, dimension_terms=["日期", 1]), "card_1.dimension_terms_must_be_string_list"),
    ],
)
def test_invalid_cards(real_rules, cards, code):
    with pytest.raises(ValueError) as raised:
        osveld.plan_query("销售额", cards, real_rules)
    assert raised.value.args == (f"invalid_cards:{code}",)


def test_edge_cards_that_pass(real_rules):
    cards = bad(1, dataset_alias="a" * 256, metric_terms=None, description="长" * 4096)
    cards[2]["dataset_alias"] = cards[0]["dataset_name"]  # an alias may equal another's name
    del cards[2]["remarks"], cards[2]["dimension_terms"]
    cards[2]["select_column_terms"] = ["", "", "x" * 999]
    plan("销售额", cards, real_rules)


def metadata(*datasets):
    fields, columns = [], []
    rows = []
    for alias, name, metrics, extra in datasets:
        rows.append(
            {
                "dataset_alias": alias,
                "dataset_name": name,
                "table_id": 7,
                "dataset_category": "normal",
                "description": name,
                "remarks": None,
            }
        )
        fields += [
            {
                "dataset_alias": alias,
                "field_name": f,
                "verbose_name": label,
                "field_type": "metric",
                "data_type": "number",
            }
            for f, label in metrics
        ]
        fields.append(
            {
                "dataset_alias": alias,
                "field_name": "dt",
                "verbose_name": "日期",
                "field_type": "dimension",
                "data_type": "date",
            }
        )
        columns += extra
    return MetadataAdapter({"datasets": rows, "fields": fields, "select_columns": columns})


def test_load_authorized_cards_reads_the_adapter():
    adapter = metadata(
        ("sales_a", "销售报表", [("gmv", "销售额")], []),
        (
            "Sales_B",
            "销售报表",
            [],
            [
                {
                    "current_dataset_alias": "Sales_B",
                    "column_name": "platform_name",
                    "verbose_name": "平台",
                    "component_dataset_alias": "shops",
                }
            ],
        ),
    )
    cards = osveld.load_authorized_cards(adapter)
    assert cards == [
        {
            "dataset_alias": "sales_a",
            "dataset_name": "销售报表",
            "dataset_category": "normal",
            "description": "销售报表",
            "remarks": "",
            "dimension_terms": ["日期", "dt"],
            "metric_terms": ["销售额", "gmv"],
            "select_column_terms": [],
            "table_id": 7,
            "name_conflict": True,
        },
        {
            "dataset_alias": "Sales_B",
            "dataset_name": "销售报表",
            "dataset_category": "normal",
            "description": "销售报表",
            "remarks": "",
            "dimension_terms": ["日期", "dt"],
            "metric_terms": [],
            "select_column_terms": ["平台", "platform_name"],
            "table_id": 7,
            "name_conflict": True,
        },
    ]
    assert osveld.load_authorized_cards(
        adapter=metadata(("x", "一", [], []), ("y", "二", [], []))
    ) == [
        {**card, "description": card["dataset_name"]}
        for card in osveld.load_authorized_cards(metadata(("x", "一", [], []), ("y", "二", [], [])))
    ]
    assert "name_conflict" not in osveld.load_authorized_cards(metadata(("x", "一", [], [])))[0]
    with pytest.raises(ValueError, match="^invalid_cards:authorized_cards_must_be_non_empty$"):
        osveld.load_authorized_cards(MetadataAdapter(None))
    with pytest.raises(ValueError, match="^invalid_cards:duplicate_identifier$"):
        osveld.load_authorized_cards(metadata(("x", "一", [], []), ("X", "二", [], [])))


def test_validation_leaves_the_cards_alone(real_rules):
    cards = copy.deepcopy(CARDS)
    del cards[1]["metric_terms"]
    before = copy.deepcopy(cards)
    osveld.plan_query("SP广告报表", cards, real_rules)
    assert cards == before


@pytest.mark.parametrize(
    ("question", "expected"),
    [
        # scope: a technical identifier must belong to an authorised card
        (
            "ds_unknown 的销售额",
            (
                "clarify_required",
                "direct_dataset",
                [],
                ["dataset_not_available_in_current_scope"],
                False,
            ),
        ),
        (
            "sp_report 和 custom_sales",
            (
                "clarify_required",
                "direct_dataset",
                [],
                ["dataset_not_available_in_current_scope"],
                False,
            ),
        ),
        (
            "other_set 的花费",
            (
                "clarify_required",
                "direct_dataset",
                [],
                ["dataset_not_available_in_current_scope"],
                False,
            ),
        ),
        # tier 1: the alias or the name stands in the question
        ("SP_REPORT 最近7天", ("candidate_ready", "direct_dataset", ["sp_report"], [], False)),
        ("ｓｐ＿ｒｅｐｏｒｔ", ("candidate_ready", "direct_dataset", ["sp_report"], [], False)),
        ("my_sp_report", ("candidate_ready", "typed_selection", ["instant_all"], [], True)),
        ("看sp_report.", ("candidate_ready", "direct_dataset", ["sp_report"], [], False)),
        (
            "店铺销售报表 和 sp_report",
            (
                "clarify_required",
                "direct_dataset",
                ["sp_report", "store_sales"],
                ["business_dataset"],
                False,
            ),
        ),
        (
            "店铺组件",
            ("clarify_required", "direct_dataset", ["shop_dim"], ["business_dataset"], False),
        ),
        ("店铺组件的可选值", ("candidate_ready", "direct_dataset", ["shop_dim"], [], False)),
        ("shop_dim enum", ("candidate_ready", "direct_dataset", ["shop_dim"], [], False)),
        (
            "店铺销售报表 的 sp广告",
            ("clarify_required", "direct_dataset", ["store_sales"], ["dataset_constraints"], False),
        ),
        # tier 2: a whole Chinese description
        (
            "FBA库存与补货 看一下",
            ("candidate_ready", "direct_description", ["fba_stock"], [], False),
        ),
        (
            "店铺维度组件",
            ("clarify_required", "direct_description", ["shop_dim"], ["business_dataset"], False),
        ),
        (
            "店铺每日销售数据和FBA库存与补货",
            (
                "clarify_required",
                "direct_description",
                ["fba_stock", "store_sales"],
                ["dataset_selection"],
                False,
            ),
        ),
        # tier 3: typed selection, recommending the default dataset where it covers everything
        ("最近30天销售额", ("candidate_ready", "sales", ["instant_all"], [], True)),
        # a figure that the rules name no metric term for still plans: here inventory turnover
        ("库存周转", ("candidate_ready", "inventory", ["fba_stock"], [], False)),
        ("sp广告搜索词的花费", ("candidate_ready", "advertising", ["search_terms"], [], False)),
        ("沃尔玛 sp广告", ("clarify_required", "advertising", [], ["incompatible_scope"], False)),
        ("沃尔玛 sp", ("clarify_required", "typed_selection", [], ["incompatible_scope"], False)),
        ("退款金额", ("clarify_required", "refund", [], ["dataset_constraints"], False)),
    ],
)
def test_selection(real_rules, question, expected):
    assert summary(plan(question, CARDS, real_rules)) == expected


@pytest.mark.parametrize(
    ("question", "expected"),
    [
        # a figure alone: the datasets that hold it, and only they, are offered
        (
            "最近30天花费",
            ("clarify_required", "typed_selection", SPEND, ["dataset_selection"], False),
        ),
        ("库存周转", ("candidate_ready", "inventory", ["fba_stock"], [], False)),
        ("库存的可售数量", ("candidate_ready", "inventory", ["fba_stock"], [], False)),
        ("亚马逊", ("clarify_required", "typed_selection", [], ["business_scope"], False)),
        ("销售和广告", ("candidate_ready", "mixed", ["instant_all"], [], False)),
        ("物流和退款", ("clarify_required", "mixed", [], ["dataset_constraints"], False)),
        (
            "店铺每日 花费",
            (
                "candidate_ready",
                "typed_selection",
                ["store_sales", "fba_stock", "instant_all"],
                [],
                False,
            ),
        ),
        (
            "店铺每日的花费",
            ("clarify_required", "typed_selection", SPEND, ["dataset_selection"], False),
        ),
        (
            "上月的转化率",
            ("clarify_required", "typed_selection", [], ["dataset_constraints"], False),
        ),
        ("上月情况怎么样", ("clarify_required", "typed_selection", [], ["business_scope"], False)),
    ],
)
def test_selection_without_the_default_dataset(real_rules, question, expected):
    contract = plan(question, CARDS, real_rules, recommend_default_dataset=False)
    assert summary(contract) == expected


def test_a_refused_default_dataset_is_never_selected(real_rules):
    refusals = [
        "不要用即时综合数据集，看销售额",
        "不使用即时综合数据集 店铺销售报表",
        "排除即时综合数据集",
    ]
    for question in refusals:
        contract = plan(question, CARDS, real_rules)
        assert "instant_all" not in picked(contract), question
        assert "default_dataset_recommendation" not in contract
    # Named by its alias it is still chosen: the refusal names it by its name only.
    assert picked(plan("不要用即时综合数据集 instant_all", CARDS, real_rules)) == ["instant_all"]
    # Without the refusal its name selects it.
    assert picked(plan("即时综合数据集的销售额", CARDS, real_rules)) == ["instant_all"]


def test_the_refusal_leaves_the_default_dataset_out_of_scoring(real_rules):
    cards = [INSTANT, card("daily", "日报", "每日报表", metric_terms=["销售额"])]
    contract = plan("不要用即时综合数据集，看每日报表的销售额详情", cards, real_rules)
    assert summary(contract) == ("candidate_ready", "direct_dataset", ["daily"], [], False)
    contract = plan("不要用即时综合数据集，看日报销售额", cards[::-1], real_rules)
    assert picked(contract) == ["daily"]


def test_the_recommendation_replaces_a_clear_winner(real_rules):
    contract = plan("店铺每日 花费", CARDS, real_rules)
    assert contract == {
        "contract": "planner_contract_v2",
        "planner_status": "candidate_ready",
        "query_execution_allowed": False,
        "intent": "typed_selection",
        "slots": {},
        "dataset_candidates": [
            {
                "dataset_alias": "instant_all",
                "dataset_name": "即时综合数据集",
                "dataset_category": "normal",
                "score": 80,
                "reasons": ["default_instant_comprehensive"],
                "grain_coverage": {},
            }
        ],
        "missing_information": [],
        "next_action": "get_dataset_guidance",
        "default_dataset_recommendation": {
            "kind": "instant_comprehensive",
            "confirmation_required": True,
        },
    }


def test_two_default_datasets_recommend_nothing(real_rules):
    twin = card("instant_two", "即时综合数据集", "", metric_terms=["销售额"])
    assert summary(plan("最近30天销售额", [INSTANT, twin, SALES], real_rules))[4] is False
    component = card("instant_all", "即时综合数据集", "即时综合数据集", "query_component")
    assert summary(plan("最近30天销售额", [component, SALES], real_rules))[4] is False
    padded = card("instant_x", "综合", " 即时综合数据集\u3000", metric_terms=["销售额"])
    assert summary(plan("最近30天销售额", [padded, SALES], real_rules))[4] is True


def test_the_default_dataset_must_cover_every_metric(real_rules):
    question = "最近30天的销售额和点击量"
    assert summary(plan(question, CARDS, real_rules))[4] is False
    assert summary(plan("最近30天的gmv", CARDS, real_rules))[4] is True  # 销售额 is GMV


# The default dataset of a seller account, with a field of each of four kinds.
INSTANT_FOUR = {**INSTANT, "metric_terms": ["销售额", "广告花费", "退款率", "点击量"]}


@pytest.mark.parametrize(
    ("question", "recommended"),
    [
        ("最近30天的销售额", True),
        ("最近30天的广告花费", True),
        ("最近30天的退款率", True),
        ("最近30天的点击量", True),
        # a field that merely ends alike does not hold the metric
        ("最近30天的广告点击率", False),
        ("最近30天的转化率", False),
        ("最近30天的退货率", False),
        ("最近30天的广告订单量", False),
    ],
)
def test_the_default_dataset_is_recommended_only_for_the_metrics_it_holds(
    real_rules, question, recommended
):
    contract = plan(question, [INSTANT_FOUR, *CARDS[1:]], real_rules)
    assert ("default_dataset_recommendation" in contract) is recommended


def test_a_platform_filter_column_lets_the_default_dataset_serve_a_platform(real_rules):
    question = "沃尔玛的销售额"
    assert summary(plan(question, CARDS, real_rules))[4] is True
    without_column = [{**INSTANT, "select_column_terms": []}, SALES]
    assert summary(plan(question, without_column, real_rules))[4] is False


def test_the_gap_decides_between_selecting_and_asking(real_rules):
    # Both cover sales; "店铺" is a residual word of one card's text (15) and of the other's
    # fields (8): a lead of 7 asks, a second text word makes the lead 22.
    a = card("a_sales", "甲", "店铺销售", metric_terms=["销售额"])
    b = card("b_sales", "乙", "销售报表", metric_terms=["销售额"], dimension_terms=["店铺"])
    close = plan("店铺 的销售额和销售趋势", [a, b], real_rules)
    assert summary(close) == (
        "clarify_required",
        "sales",
        ["a_sales", "b_sales"],
        ["dataset_selection"],
        False,
    )
    assert [entry["score"] for entry in close["dataset_candidates"]] == [55, 48]
    a["description"] = "店铺销售 类目"
    b["dimension_terms"] = ["店铺", "类目"]
    clear = plan("店铺 类目 的销售额和销售趋势", [a, b], real_rules)
    assert [entry["score"] for entry in clear["dataset_candidates"]] == [70, 56]
    assert summary(clear)[0] == "candidate_ready"


def test_a_tie_is_settled_by_the_figure_named(real_rules):
    asin = {"dimension_terms": ["ASIN"]}
    sales = card("a_sales", "ASIN销售", "ASIN每日销售", metric_terms=["销量", "订单数量"], **asin)
    traffic = card("b_traffic", "ASIN访问", "ASIN每日访问", metric_terms=["转化率"], **asin)
    stock = card("c_stock", "ASIN库存", "ASIN每日库存", metric_terms=["可售数量"], **asin)
    # Every one of them fits 各ASIN alike: only the one that holds the figure is chosen.
    contract = plan("各ASIN的转化率", [sales, traffic, stock], real_rules)
    assert summary(contract) == ("candidate_ready", "product", ["b_traffic"], [], False)
    # None holds it: the user is asked about the figure, not which of them to use.
    contract = plan("各ASIN的转化率", [sales, stock], real_rules)
    assert summary(contract) == ("clarify_required", "product", [], ["dataset_constraints"], False)
    # Several hold it: the user chooses among them, and only them.
    contract = plan("各ASIN的数量", [sales, traffic, stock], real_rules)
    assert summary(contract) == (
        "clarify_required",
        "product",
        ["a_sales", "c_stock"],
        ["dataset_selection"],
        False,
    )
    # A figure that the datasets label by another of its names is held all the same.
    amount = {"metric_terms": ["销售金额"], **asin}
    east, west = (
        card("east", "华东", "华东销售", **amount),
        card("west", "华西", "华西销售", **amount),
    )
    for question in ("各ASIN的销售额", "各ASIN的营收"):
        assert summary(plan(question, [east, west, stock], real_rules)) == (
            "clarify_required",
            "mixed",
            ["east", "west"],
            ["dataset_selection"],
            False,
        )


def rules_with_own_domain_words(rules):
    """The shipped rules, with one word of their own for each of four domains."""
    for name, word in [("sales", "销售"), ("advertising", "广告"), ("inventory", "仓库")]:
        rules["domains"][name] = {"terms": [word], "description_patterns": [word]}
    rules["domains"]["finance"] = {"terms": ["财务"], "description_patterns": ["财务"]}
    return rules


@pytest.mark.parametrize(
    ("question", "domains"),
    [
        ("上月各品牌毛利率", []),
        ("毛利 利润 成本", []),
        ("上月销量", []),
        ("gmv和units", []),
        ("tiktok gmv max 广告花费", ["advertising"]),
        ("库存量 在途数量 周转天数", []),
        ("acos roas cpc ctr", []),
        # the rules' own words still name their domains, beside a figure or not
        ("财务口径的毛利率", ["finance"]),
        ("仓库里的在途数量", ["inventory"]),
        ("销售团队的gmv", ["sales"]),
    ],
)
def test_a_word_for_a_figure_names_no_domain(real_rules, question, domains):
    rules = fennick.validate_rules(rules_with_own_domain_words(real_rules))
    assert fennick.extract_query_semantics(question, rules)["domains"] == domains


def test_a_figure_word_selects_the_datasets_that_hold_it(real_rules):
    rules = rules_with_own_domain_words(real_rules)
    instant = card(
        "instant_all",
        "即时综合数据集",
        "即时综合数据集",
        metric_terms=["毛利率", "ACOS", "销量"],
        dimension_terms=["品牌"],
    )
    tiktok = card("tt_ads", "TikTok广告", "TikTok广告数据集", metric_terms=["广告花费"])
    # No finance, sales or advertising word of the rules stands in these: the default dataset,
    # which holds the figure, answers them.
    for question in ("上月各品牌毛利率", "上月毛利率", "毛利率", "ACOS", "上月销量"):
        assert summary(plan(question, [instant, tiktok], rules)) == (
            "candidate_ready",
            "typed_selection",
            ["instant_all"],
            [],
            True,
        )
    # The gmv of an ad type is no sales: the ad dataset answers it.
    assert summary(plan("tiktok gmv max 广告花费", [instant, tiktok], rules)) == (
        "candidate_ready",
        "advertising",
        ["tt_ads"],
        [],
        False,
    )
    # A figure word that no rule term holds stays a residual word, and scores as one.
    gmv = card("gmv_daily", "GMV日报", "TikTok GMV 日报", metric_terms=["GMV"])
    orders = card("orders", "订单明细", "店铺订单", metric_terms=["订单号"])
    contract = plan("上月gmv", [orders, gmv], rules, recommend_default_dataset=False)
    assert summary(contract) == ("candidate_ready", "typed_selection", ["gmv_daily"], [], False)
    assert "text:gmv" in contract["dataset_candidates"][0]["reasons"]
    # Of two datasets that fit the residual words, the one that holds the figure named answers.
    asin = {"dimension_terms": ["ASIN"]}
    sales = card("a_sales", "ASIN销售", "ASIN每日明细", metric_terms=["销量"], **asin)
    stock = card("b_stock", "ASIN快照", "ASIN每日明细", metric_terms=["可售库存"], **asin)
    for question, alias in [("上个月卖得最多的ASIN", "a_sales"), ("各ASIN的可用库存", "b_stock")]:
        contract = plan(question, [sales, stock], rules, recommend_default_dataset=False)
        assert picked(contract) == [alias]


def test_exactly_eight_points_select(real_rules):
    a = card("a_sales", "甲", "销售报表", metric_terms=["销售额"], dimension_terms=["店铺"])
    b = card("b_sales", "乙", "销售报表", metric_terms=["销售额"])
    contract = plan("店铺 的销售额和销售趋势", [a, b], real_rules)
    assert [entry["score"] for entry in contract["dataset_candidates"]] == [48, 40]
    assert summary(contract)[0] == "candidate_ready"


def test_residual_words_alone(real_rules):
    a = card("orders", "订单明细", "店铺订单", metric_terms=["订单号"])
    b = card("reviews", "买家反馈表", "买家评论", metric_terms=["评分"])
    contract = plan("买家评论", [a, b, SHOPS], real_rules, recommend_default_dataset=False)
    assert summary(contract) == ("candidate_ready", "direct_description", ["reviews"], [], False)
    contract = plan("评论 评分", [a, b, SHOPS], real_rules)
    assert summary(contract) == (
        "candidate_ready",
        "typed_selection",
        ["reviews", "orders"],
        [],
        False,
    )
    assert [(entry["score"], entry["reasons"]) for entry in contract["dataset_candidates"]] == [
        (23, ["text:评论", "field:评分"]),
        (0, []),
    ]
    # Run together, the words score nothing, but 评分 is a figure that one dataset holds.
    contract = plan("评论评分", [a, b], real_rules)
    assert summary(contract) == ("candidate_ready", "typed_selection", ["reviews"], [], False)
    assert contract["dataset_candidates"][0]["reasons"] == ["field:评分"]
    assert plan("你好", [a, b], real_rules)["missing_information"] == ["business_scope"]


def test_surplus_fixed_values_are_disclosed(real_rules):
    contract = plan("sp广告搜索词的花费", CARDS, real_rules)
    assert contract["dataset_candidates"][0]["grain_coverage"] == {
        "grain": {
            "slot_label_zh": "统计粒度",
            "requested_zh": ["搜索词"],
            "surplus_zh": ["关键词"],
        },
    }


def test_a_named_dataset_discloses_what_the_raw_question_asks(real_rules):
    # Masking blanks every "搜索词", a label of the dataset's own; the raw reading keeps it.
    contract = plan("搜索词报表 按搜索词", CARDS, real_rules)
    assert picked(contract) == ["search_terms"]
    assert contract["dataset_candidates"][0]["grain_coverage"]["grain"]["surplus_zh"] == ["关键词"]
    assert contract["slots"] == {}


def test_masking_keeps_a_platform_written_outside_the_identity(real_rules):
    vc = card("vc_sales", "亚马逊VC销售", "VC销售数据", metric_terms=["销售额"])
    assert plan("亚马逊VC销售 的销售额", [vc, SALES], real_rules)["slots"] == {}
    assert plan("亚马逊VC销售 只看沃尔玛", [vc, SALES], real_rules)["slots"] == {
        "platform": ["walmart"]
    }


def coverage_rules(rules, count, label_length):
    grains = {
        f"g{index}": {
            "terms": [f"粒度{index}" + "长" * label_length, f"粒度{index}"],
            "description_patterns": [f"粒度{index}"],
        }
        for index in range(count)
    }
    rules["slots"]["grain"] = grains
    return rules


def test_the_size_guard_counts_bytes_and_never_trims(real_rules):
    rules = coverage_rules(real_rules, 9, 200)
    description = "".join(f"粒度{index}" for index in range(9))

    def contract_for(alias):
        return plan(f"{alias} 粒度0", [card(alias, "报表", description)], rules)

    base = contract_for("a")
    size = len(json.dumps(base, ensure_ascii=False, separators=(",", ":")).encode())
    assert 5000 < size <= 6000
    exact = contract_for("a" * (1 + 6000 - size))
    assert len(json.dumps(exact, ensure_ascii=False, separators=(",", ":")).encode()) == 6000
    with pytest.raises(ValueError) as raised:
        contract_for("a" * (2 + 6000 - size))
    assert raised.value.args == ("planner_output_too_large",)


@pytest.mark.parametrize(
    ("question", "plain"),
    [
        ("\x00销售额", "销售额"),
        ("销售额\ud800", "销售额"),
        ("\U0001f600 sp广告搜索词花费 \udfff", "sp广告搜索词花费"),
        ("\ud83d店铺每日销售数据\x00", "店铺每日销售数据"),
    ],
)
def test_a_question_is_just_text(real_rules, question, plain):
    # Characters that name nothing change nothing: the contract is that of the plain question.
    assert plan(question, CARDS, real_rules) == plan(plain, CARDS, real_rules)


def test_plan_query_leaves_its_arguments_alone(real_rules):
    cards = copy.deepcopy(CARDS)
    before_cards, before_rules = copy.deepcopy(cards), copy.deepcopy(real_rules)
    first = osveld.plan_query("sp广告搜索词的花费", cards, real_rules, top_n=2)
    assert cards == before_cards and real_rules == before_rules
    assert osveld.plan_query("sp广告搜索词的花费", cards, real_rules, top_n=2) == first


def test_the_recommendation_marker_is_not_counted(real_rules):
    rules = coverage_rules(real_rules, 9, 200)
    grains = "".join(f"粒度{index}" for index in range(9))

    def contract_for(alias):
        instant = {**INSTANT, "dataset_alias": alias, "remarks": grains}
        return plan("粒度0 的销售额", [instant, SALES], rules)

    def size(contract):
        return len(json.dumps(contract, ensure_ascii=False, separators=(",", ":")).encode())

    base = contract_for("a")
    marker = size(base) - size({key: base[key] for key in list(base)[:-1]})
    padding = 6000 - (size(base) - marker)
    assert padding > 0
    exact = contract_for("a" * (1 + padding))
    assert summary(exact) == ("candidate_ready", "sales", ["a" * (1 + padding)], [], True)
    assert size(exact) == 6000 + marker
    with pytest.raises(ValueError, match="^planner_output_too_large$"):
        contract_for("a" * (2 + padding))


def test_metric_coverage_is_asked_of_the_host_at_each_call(real_rules, monkeypatch):
    from kelvra.query.services.planner import field_semantics

    asked = []
    real = field_semantics.metric_term_is_covered

    def recording(metric, metric_terms):
        asked.append((metric, metric_terms))
        return real(metric, metric_terms)

    monkeypatch.setattr(field_semantics, "metric_term_is_covered", recording)
    cards = copy.deepcopy(CARDS)
    contract = osveld.plan_query("最近30天的点击量和销售额", cards, real_rules)
    assert "default_dataset_recommendation" not in contract
    # In the order of the rules, stopping at the first metric that is not covered.
    assert asked == [("售额", ["销售额", "广告花费"]), ("击量", ["销售额", "广告花费"])]
    assert asked[0][1] is cards[0]["metric_terms"]


def test_a_metric_label_of_an_authorised_dataset_names_a_figure(real_rules):
    """上月退款笔数 names no metric term of the rules, but a dataset's metric carries that label:
    the question plans on it, where before it stopped for want of a metric. A label that no
    dataset carries still asks, and so does a one-character label."""
    refunds = card("refund_daily", "退款日报", "店铺每日退款", metric_terms=["退款笔数", "量"])
    cards = [SALES, STOCK, refunds]
    assert summary(plan("上月退款笔数", cards, real_rules)) == (
        "candidate_ready",
        "refund",
        ["refund_daily"],
        [],
        False,
    )
    for question in ("上月退款单据", "上月退款量"):
        assert plan(question, cards, real_rules)["missing_information"] == ["business_scope"]
