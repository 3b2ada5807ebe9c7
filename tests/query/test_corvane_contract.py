"""The model contract built from internal plans: what the agent is told to run, confirm and
disclose."""

import json
import pathlib

import pytest

from kelvra.query.services.planner import corvane
from support.processes import start_python

# The result states one currency for the whole answer; a count of units has none.
UNITS_CARRY_NO_CURRENCY = (
    "本次所查的“销量”是数量，不是金额，没有币种：执行结果中声明的币种只适用于金额，作答时不得给这些数值标注"
    "币种。"
)


def record(name, label, source="question_label", **flags):
    return {"field_name": name, "verbose_name": label, "selection_source": source, **flags}


def guidance(dimensions=(), metrics=(), date_fields=True, status="ready", **more):
    dates = [{"field_name": "biz_date", "verbose_name": "日期"}] if date_fields else []
    return {
        "guidance_status": status,
        "dataset": {"dataset_alias": "sales", "table_id": 7, "display_name_zh": "店铺销售"},
        "field_guidance": {
            "dimensions": list(dimensions),
            "metrics": list(metrics),
            "date_fields": dates,
            "unknown_requested_fields": more.pop("unknown", []),
        },
        **more,
    }


def internal(guide, next_action="construct_query", selection=None, platform=None):
    return {
        "contract": "corvane_contract_v1",
        "data_state": "ready",
        "metadata_source": "backend_query_metadata",
        "metadata_version": "",
        "selection": selection
        or {
            "planner_status": "candidate_ready",
            "missing_information": [],
            "dataset_candidates": [{"dataset_alias": "sales", "reasons": []}],
        },
        "selected_dataset_guidance": guide,
        "requested_platform_scope": platform
        or {
            "requires_permission_enum_validation": False,
            "semantic_members": [],
            "enum_resolution": {"status": "not_applicable"},
        },
        "next_action": next_action,
    }


SHOP = record("shop_name", "店铺")
SALES = record("sales_amount", "销售额")
UNITS = record("units", "销量")


def contract(question, guide=None, **options):
    plan = internal(guide if guide is not None else guidance([SHOP], [SALES, UNITS]), **options)
    return corvane.build_model_contract(plan, question)


def test_a_period_asked_again_adds_no_key_to_the_execution_reference():
    plain = contract("上周各店铺销售额")["execution_ref"]
    again = contract("上周各店铺销售额多少 上上周呢")["execution_ref"]
    assert again["time_scope"]["comparison_start"] and "query_template" in again
    assert list(again) == list(plain)


def test_the_contract_layout():
    built = contract("上个月各店铺销售额")
    assert list(built) == [
        "contract",
        "query_mode",
        "data_state",
        "metadata_source",
        "metadata_version",
        "status",
        "model_view",
        "answer_contract",
        "execution_ref",
    ]
    assert list(built["model_view"])[:8] == [
        "dataset_name_zh",
        "dimensions",
        "metrics",
        "platform_semantic_members",
        "platform_filter_state",
        "clarification_reason_codes",
        "clarification_messages_zh",
        "next_action",
    ]
    assert built["status"] == "planned"
    assert built["execution_ref"]["time_scope"]["is_default"] is False
    assert list(built["execution_ref"]["query_template"]) == [
        "tableId",
        "dimensions",
        "metrics",
        "filters",
        "orderBy",
        "limit",
    ]
    with pytest.raises(TypeError, match="internal"):
        corvane.build_model_contract([], "")
    with pytest.raises(TypeError, match="dataset_names_zh"):
        corvane.build_model_contract({}, "", None, [])


@pytest.mark.parametrize(
    ("question", "order_by", "limit"),
    [
        ("上个月各店铺销售额前10名", [{"field": "sales_amount", "desc": True}], 10),
        ("上个月各店铺按销量降序取前5名", [{"field": "units", "desc": True}], 5),
        ("上个月各店铺按销售额升序", [{"field": "sales_amount", "desc": False}], None),
        ("上个月各店铺按销售额排序", None, None),
        ("上个月前二十名店铺，按销量从高到低", [{"field": "units", "desc": True}], 20),
    ],
)
def test_order_and_limit(question, order_by, limit):
    template = contract(question)["execution_ref"]["query_template"]
    assert (template["orderBy"], template["limit"]) == (order_by, limit)


@pytest.mark.parametrize(
    ("question", "expected"),
    [
        ("上个月各店铺销量最低的5条", ([{"field": "units", "desc": False}], 5)),
        ("上个月 TOP20 店铺的销量", ([{"field": "units", "desc": True}], 20)),
        ("上个月top二十店铺的销量", ([{"field": "units", "desc": True}], 20)),
        # bottom ranks sort ascending; a count needs no unit; numerals up to the bound
        ("上个月各店铺销量后3名", ([{"field": "units", "desc": False}], 3)),
        ("上个月各店铺销量倒数3", ([{"field": "units", "desc": False}], 3)),
        ("上个月销量前5的店铺", ([{"field": "units", "desc": True}], 5)),
        ("上个月各店铺销量排名前三", ([{"field": "units", "desc": True}], 3)),
        ("上个月各店铺销量前二十五名", ([{"field": "units", "desc": True}], 25)),
        ("上个月各店铺销量前一百二十名", ([{"field": "units", "desc": True}], 120)),
        ("上个月各店铺销量前一百零五名", ([{"field": "units", "desc": True}], 105)),
        ("上个月各店铺销量前两千名", ([{"field": "units", "desc": True}], 2000)),
        ("上个月各店铺销量前五千名", ([{"field": "units", "desc": True}], 5000)),
        ("上个月各店铺销量前１０名", ([{"field": "units", "desc": True}], 10)),
        ("上个月销量最少的三个店铺", ([{"field": "units", "desc": False}], 3)),
        ("上个月销量最高的那5个店铺", ([{"field": "units", "desc": True}], 5)),
        # 个 before a period word counts no rows: this is a window, not a limit of three.
        ("前3个月的销量", (None, None)),
        ("上个月前2个小时的销量", (None, None)),
        # 安排 and 然后 hold no rank, nor does a count of other things after 后
        ("上个月各店铺安排第二批的销量", (None, None)),
        ("上个月各店铺的销量，然后3个店铺的也看", (None, None)),
        ("上个月各店铺最后一次的销量", (None, None)),
        ("上个月各店铺最后两笔订单的销量", (None, None)),
        ("上个月各店铺售后5单的销量", (None, None)),
    ],
)
def test_order_and_limit_with_one_metric(question, expected):
    guide = guidance([SHOP], [UNITS])
    template = contract(question, guide)["execution_ref"]["query_template"]
    assert (template["orderBy"], template["limit"]) == expected


@pytest.mark.parametrize(
    ("question", "limit", "reason"),
    [
        (
            "上个月各店铺前五千零一名的销量",
            None,
            "用户要求的行数（前五千零一名）无法识别或超过 5000",
        ),
        ("上个月各店铺销量最高的前一万名", None, "用户要求的行数（前一万名）无法识别"),
        ("上个月各店铺销量前二二名", None, "用户要求的行数（前二二名）无法识别"),
        ("上个月各店铺销量前5到10名", 10, "用户要求的是第 5 到第 10 名"),
        ("上个月各店铺销量第3名", 3, "用户要求的是第 3 名"),
        ("上个月各店铺销量前10%", None, "用户要求的是按比例取的名次（前10%）"),
    ],
)
def test_a_count_or_place_that_no_limit_holds_is_sorted_and_disclosed(question, limit, reason):
    built = contract(question, guidance([SHOP], [UNITS]))
    template = built["execution_ref"]["query_template"]
    assert (template["orderBy"], template["limit"]) == ([{"field": "units", "desc": True}], limit)
    told = built["answer_contract"]["required_disclosures_zh"]
    assert any(text.startswith(reason) for text in told), told


def test_a_rank_without_rows_to_rank_asks_which_rows():
    # One total row has no place to take: the rows to rank are asked for, not the total run.
    built = contract("上个月销量倒数第二", guidance([SHOP], [UNITS]))
    view = built["model_view"]
    assert (built["status"], view["clarification_reason_codes"]) == ("clarify_required", ["grain"])
    assert "query_template" not in built["execution_ref"]
    assert view["clarification_messages_zh"][0].startswith("用户要求了排名（倒数第二）")


def test_no_metric_means_no_sort_field():
    built = contract("上个月前10名店铺", guidance([SHOP], []))
    assert (
        "未能唯一确定排序字段（本次共 0 个指标）"
        in built["answer_contract"]["required_disclosures_zh"][-1]
    )


@pytest.mark.parametrize(
    ("question", "currency"),
    [
        ("上个月销量，canadian dollar", "CAD"),
        ("上个月销量 US Dollar", "USD"),
        ("上个月加元和美元的销量", "CAD"),
        ("上个月销量，同时显示加元", "CNY"),
        ("上个月europe销量", "EUR"),
        ("上个月ＣＡＤ销量", None),
    ],
)
def test_the_template_names_the_first_requested_currency(question, currency):
    template = contract(question, guidance([], [UNITS]))["execution_ref"]["query_template"]
    assert template.get("globalCurrency") == currency


def test_ambiguous_labels_ask_which_field_is_meant():
    twins = guidance([], [SALES, record("sales_usd", "销售额")])
    plan = internal(twins, next_action="block_platform_scope_not_authorized")
    built = corvane.build_model_contract(plan, "上个月销售额和花费")
    view = built["model_view"]
    assert built["status"] == "clarify_required"
    assert (view["ambiguous_field_labels_zh"], view["next_action"]) == (
        ["销售额"],
        "ask_user_for_field_clarification",
    )
    assert view["clarification_reason_codes"] == ["field_identity"]
    assert view["metrics"] == [] and "block_reason_zh" not in view


@pytest.mark.parametrize(
    ("question", "dimensions", "metrics"),
    [
        ("上个月花费(原币)和花费", [], ["花费（原币）", "花费"]),
        ("上个月广告销售额", [], ["广告销售额"]),
        ("上个月按日期汇总，不加日期筛选", ["日期"], []),
        ("上个月的花费，不加日期筛选", [], ["花费"]),
        ("上个月ｇｍｖ", [], ["GMV"]),
        # a label bound to a leading 不 or 非 is named only whole
        ("上个月非fba销售额", [], ["非FBA销售额"]),
        ("上个月非广告销售额", [], []),
        ("上个月不看花费", [], []),
    ],
)
def test_named_fields(question, dimensions, metrics):
    guide = guidance(
        [record("biz_date", "日期")],
        [
            record("cost_raw", "花费（原币）"),
            record("cost", "花费"),
            record("sales", "销售额"),
            record("ad_sales", "广告销售额"),
            record("gmv", "GMV"),
            record("non_fba_sales", "非FBA销售额"),
        ],
    )
    view = contract(question, guide)["model_view"]
    assert (view["dimensions"], view["metrics"]) == (dimensions, metrics)


def test_explicit_fields_and_authorised_labels():
    guide = guidance([record("region", "区域", "explicit")], [])
    plan = internal(guide)
    labels = {
        "dimensions": [],
        "metrics": [{"field_name": "sales_amount", "verbose_name": "销售额"}],
    }
    built = corvane.build_model_contract(
        plan, "上个月按店铺看销售额", authorized_field_labels=labels
    )
    assert (built["model_view"]["dimensions"], built["model_view"]["metrics"]) == (
        ["区域"],
        ["销售额"],
    )
    assert [entry["field_name"] for entry in built["execution_ref"]["metrics"]] == ["sales_amount"]


def test_a_dimension_only_question_without_time_is_unbounded():
    built = contract("各店铺", guidance([SHOP], []))
    assert built["status"] == "planned"
    assert built["model_view"]["time_scope_zh"] == (
        "全部时间（仅维度查询，原文未限定时间，不加日期筛选）：不限起止日期，查询不含任何日期筛选"
    )
    assert "time_scope_recovery_zh" not in built["model_view"]
    scope = built["execution_ref"]["time_scope"]
    assert (scope["start"], scope["end"], scope["unbounded"], scope["is_default"]) == (
        None,
        None,
        True,
        False,
    )
    assert built["execution_ref"]["query_template"]["filters"] == []


def test_a_question_without_time_confirms_the_default_window():
    built = contract("各店铺销售额")
    view = built["model_view"]
    assert built["status"] == "clarify_required"
    assert view["clarification_reason_codes"] == ["time_scope_confirmation"]
    assert view["pending_confirmations_zh"] == ["确认是否采用默认近30天时间范围"]
    assert view["next_action"] == "ask_user_for_query_scope_confirmation"
    assert view["time_scope_zh"].endswith(
        "。注意：未识别到明确时间表述，这是默认口径，必须向用户披露并确认"
    )
    assert list(view).index("time_scope_recovery_zh") + 1 == list(view).index("time_scope_zh")
    assert "query_template" not in built["execution_ref"]


def test_recommended_fields_must_be_confirmed():
    built = contract("上个月的数据", guidance([SHOP], [SALES, UNITS]))
    view = built["model_view"]
    assert view["clarification_reason_codes"] == ["recommended_fields_confirmation"]
    assert (view["recommended_dimensions"], view["recommended_metrics"]) == (
        ["店铺"],
        ["销售额", "销量"],
    )
    assert [entry["selection_source"] for entry in built["execution_ref"]["metrics"]] == [
        "recommended",
        "recommended",
    ]


def test_a_condition_on_a_named_metric_asks_first_and_leaves_other_states_alone():
    built = contract("各店铺销售额超过上周")
    view = built["model_view"]
    assert built["status"] == "clarify_required"
    assert view["clarification_reason_codes"] == ["metric_condition_unsupported"]
    # the ask says why the bound was left unread, never that no bound can apply
    said = (
        "原文「超过上周」的界限未能读作一个具体数值（如占比、另一时期或平均值）："
        "确认条件所指，或去掉该条件后查询"
    )
    assert view["clarification_messages_zh"] == [said]
    assert view["pending_confirmations_zh"] == [said]
    assert view["next_action"] == "ask_user_for_query_scope_confirmation"
    assert "query_template" not in built["execution_ref"]
    # A blocked plan keeps its reason; a plan that asks already asks only what it asked; a
    # question that names no metric is no condition on one.
    blocked = contract("上个月各店铺销售额大于1000", next_action="block_platform_enum_ambiguous")
    assert (blocked["status"], blocked["model_view"]["clarification_reason_codes"]) == (
        "blocked",
        [],
    )
    asking = contract("上个月销售额大于1000", guidance([SHOP], [SALES], status="clarify_required"))
    assert asking["model_view"]["clarification_reason_codes"] == []
    listing = contract("上个月各店铺，大于1000", guidance([SHOP], [SALES]))
    assert (listing["status"], listing["model_view"]["clarification_reason_codes"]) == (
        "planned",
        [],
    )


@pytest.mark.parametrize(
    ("question", "status"),
    [
        ("上个月销售额1" + " " * 5000 + "以上", "clarify_required"),
        ("上个月销售额大于" + " " * 5000 + "1000", "clarify_required"),
        # a run of blanks that leads to no comparison is read once, not split every way
        ("上个月销售额1" + " " * 5000 + "x", "planned"),
        ("上个月销售额大于" + " " * 5000 + "x", "planned"),
    ],
)
def test_blanks_around_a_compared_number(question, status):
    assert contract(question)["status"] == status


LONG_QUESTIONS = """
import json, sys
sys.path[:0] = sys.argv[1:]
from test_corvane_contract import contract
print(json.dumps([contract(question)["status"] for question in json.load(sys.stdin)]))
"""


def test_long_runs_around_a_figure_are_read_once():
    long = 50_000
    questions = {
        "上个月销售额" + " " * long + "1000到5000": "clarify_required",
        "上个月销售额为" + " " * long + "x": "planned",
        "上个月销售额" + "1" * long + "到": "planned",
        # 1-1-1… reads as dates beside 上个月: more windows than one period, so the time is asked
        "上个月销售额在" + "1-" * (long // 2): "clarify_required",
        "上个月销售额" + "1到" * (long // 2): "planned",
        "上个月" + "销售额为" * (long // 4) + "0": "clarify_required",
        "上个月销售额过" + "千" * long + "辛": "planned",
        "上个月销售额在" + "一" * long + "到": "planned",
        "上个月销售额超过" + " " * long + "上周": "clarify_required",
        # time words by the thousand, each read where it stands
        "上月1号" * (long // 4) + "销售额": "planned",  # one day, named again and again
        "上个月销售额" + "15号之后" * (long // 5): "clarify_required",
        "销售额" + " " * long + "目前": "clarify_required",  # 目前 is a day only for stock
        # English words of time and negation, each read where it stands
        "上个月销售额" + " may" * (long // 4): "planned",
        "上个月销售额" + " excluding x" * (long // 12): "planned",
        "上个月销售额" + " " * long + "excluding": "planned",
    }
    # In a process of its own: a loop in C++ holds the interpreter, so no timeout in here ends it.
    # The bound only stops a run that would never end: the questions take about 12 s together on
    # a plain build, and several times that under the sanitizers on a busy machine, while a
    # reader that walks back to the start at each character would take hours on them.
    here = pathlib.Path(__file__).parent
    process = start_python(LONG_QUESTIONS, here, here.parent)
    try:
        output, errors = process.communicate(json.dumps(list(questions)), timeout=300)
    finally:
        process.kill()
    assert json.loads(output) == list(questions.values()), errors


def test_a_dataset_without_dates_cannot_filter_by_time():
    no_dates = guidance([], [UNITS], date_fields=False)
    built = contract("上月销量", no_dates)
    assert built["status"] == "planned"
    assert built["model_view"]["time_scope_zh"].startswith(
        "全部时间（该数据集没有日期字段，无法按时间筛选）"
    )
    assert built["answer_contract"]["required_disclosures_zh"] == [
        "该数据集没有日期字段，用户请求的时间范围无法作为查询条件生效：本次为全量口径，结论不得表述为该时"
        "间段的数据。",
        UNITS_CARRY_NO_CURRENCY,
    ]
    compared = contract("上月销量环比", no_dates)
    view = compared["model_view"]
    assert compared["status"] == "clarify_required"
    assert view["clarification_reason_codes"] == ["time_comparison_unsupported"]
    assert view["pending_confirmations_zh"] == [
        "该数据集没有日期字段，无法做环比或同比：确认改为不限时间的整体查询，或更换数据集"
    ]


def test_a_plan_without_a_dataset_keeps_its_window_and_claims_no_missing_dates():
    unselected = {"planner_status": "clarify_required", "missing_information": ["business_scope"]}
    built = contract(
        "上月销量环比", {}, next_action="ask_user_for_clarification", selection=unselected
    )
    view = built["model_view"]
    assert built["status"] == "clarify_required"
    assert view["clarification_reason_codes"] == ["business_scope"]
    assert view["time_scope_zh"].startswith("上月：")
    assert built["execution_ref"]["time_scope"]["comparison_type"] == "mom"
    assert not any(
        "日期字段" in text for text in built["answer_contract"]["required_disclosures_zh"]
    )


def test_a_comparison_window_goes_into_the_template():
    built = contract("上月销量环比", guidance([], [UNITS]))
    template = built["execution_ref"]["query_template"]
    assert template["dataComparison"]["field"] == "biz_date"
    scope = built["execution_ref"]["time_scope"]
    assert (template["dataComparison"]["startDate"], scope["comparison_type"]) == (
        scope["comparison_start"],
        "mom",
    )
    assert "；对比期 环比（上一周期）：" in built["model_view"]["time_scope_zh"]


def test_the_recommended_default_dataset_is_selected_automatically():
    selection = {
        "planner_status": "candidate_ready",
        "missing_information": [],
        "dataset_candidates": [{"dataset_alias": "sales", "reasons": []}],
        "default_dataset_recommendation": {
            "kind": "instant_comprehensive",
            "confirmation_required": True,
        },
    }
    plan = internal(guidance([SHOP], [SALES]), selection=selection)
    built = corvane.build_model_contract(plan, "上个月各店铺销售额")
    assert built["status"] == "planned"
    assert built["model_view"]["default_dataset_recommendation_zh"] == {
        "name_zh": "店铺销售",
        "reason_zh": "未明确指定数据集，且该数据集在当前授权范围内并覆盖已明确的业务与字段。",
        "confirmation_required": False,
        "auto_selected": True,
    }
    assert selection["default_dataset_recommendation"]["auto_selected"] is True

    selection["default_dataset_recommendation"] = {"confirmation_required": True}
    unnamed = corvane.build_model_contract(
        internal(guidance([SHOP], []), selection=selection), "上个月"
    )
    assert unnamed["model_view"]["next_action"] == "ask_user_for_default_dataset_confirmation"
    assert (
        unnamed["model_view"]["pending_confirmations_zh"][0] == "确认是否使用推荐的即时综合数据集"
    )
    assert (
        "需要先确认满足本次业务范围和字段要求的数据集。"
        in unnamed["answer_contract"]["required_disclosures_zh"]
    )


def test_clarification_cards_number_datasets_of_one_name():
    candidates = [
        {"dataset_alias": alias, "dataset_category": "normal", "reasons": reasons}
        for alias, reasons in [
            ("a", ["explicit_chinese_description"]),
            ("b", ["component_penalty", "explicit_alias"]),
            ("c", []),
            ("d", []),
        ]
    ]
    selection = {
        "planner_status": "clarify_required",
        "missing_information": ["business_dataset", ""],
        "dataset_candidates": candidates,
    }
    names = {"a": "广告报表", "b": "库存报表", "c": "广告报表", "d": "广告报表"}
    plan = internal(None, "ask_user_for_clarification", selection=selection)
    built = corvane.build_model_contract(
        plan, "广告报表", dataset_names_zh=names, dataset_summaries_zh={"a": "含花费等 3 个指标"}
    )
    view = built["model_view"]
    assert view["clarification_messages_zh"] == [
        "当前账号内存在多个中文名完全相同的数据集，无法唯一确定要查哪一个。请按候选卡片中的同名序号或代"
        "表字段选择其一。"
    ]
    assert view["dataset_candidates_zh"] == [
        {
            "name_zh": "广告报表（同名第 1/2 个）",
            "reason_zh": "中文名称命中",
            "summary_zh": "含花费等 3 个指标",
        },
        {"name_zh": "库存报表", "reason_zh": "技术标识精确命中"},
        {"name_zh": "广告报表（同名第 2/2 个）", "reason_zh": "语义相关"},
    ]


def test_unknown_requested_fields_get_suggestions():
    labels = {
        "dimensions": [],
        "metrics": [
            {"verbose_name": label} for label in ("销售额", "广告销售额", "广告花费", "库存数量")
        ],
    }
    guide = guidance([], [], status="clarify_required", unknown=["广告销售", "销售金额", " "])
    plan = internal(guide, "ask_user_for_field_clarification")
    built = corvane.build_model_contract(plan, "上个月广告销售", authorized_field_labels=labels)
    view = built["model_view"]
    assert view["unknown_requested_fields"] == ["广告销售", "销售金额", " "]
    assert view["field_suggestions_zh"] == [
        {"requested": "广告销售", "candidates_zh": ["广告销售额", "广告花费", "销售额"]},
        {"requested": "销售金额", "candidates_zh": ["广告销售额", "销售额"]},
    ]
    assert "需要先确认所需维度和指标。" in built["answer_contract"]["required_disclosures_zh"]


def test_grain_coverage_is_disclosed_by_slot_meaning():
    coverage = {
        "grain": {"slot_label_zh": "统计粒度", "surplus_zh": ["关键词"]},
        "ad_type": {
            "slot_label_zh": "广告类型",
            "requested_zh": ["SP"],
            "surplus_zh": ["SB", "SD"],
        },
    }
    selection = {
        "planner_status": "candidate_ready",
        "missing_information": [],
        "dataset_candidates": [{"dataset_alias": "sales", "grain_coverage": coverage}],
    }
    built = contract("上个月销量", guidance([], [UNITS]), selection=selection)
    expected = [
        "所选数据集的统计粒度比请求更细，额外覆盖：关键词；结论中必须说明这一口径差异，不得把更细粒度的明细"
        "当成请求粒度的汇总。",
        "所选数据集无法按广告类型筛选，返回数据已包含 SB、SD，是把这些一起算进来的合计；"
        "结论中必须说明这一范围差异，不得当作纯 SP 的数据汇报。",
    ]
    assert built["model_view"]["grain_disclosure_zh"] == expected
    assert built["answer_contract"]["required_disclosures_zh"] == [
        *expected,
        UNITS_CARRY_NO_CURRENCY,
    ]


def test_filter_components_and_the_match_policy():
    fields = [
        {
            "field_name": f"f{index}",
            "verbose_name": f"组件{index}",
            "component_status": "component_available",
            "component_dataset_alias": f"c{index}",
            "component_table_id": index,
        }
        for index in range(8)
    ]
    fields.insert(
        0,
        {
            "field_name": "x",
            "component_status": "component_not_authorized",
            "component_dataset_alias": "cx",
        },
    )
    guide = guidance([], [UNITS], permission_scope={"filter_fields": fields})
    first = contract("上个月销量", guide)["execution_ref"]
    assert [entry["field_name"] for entry in first["filter_components"]] == [
        f"f{index}" for index in range(6)
    ]
    first["filter_value_match_policy"]["normalizations"].append("changed")
    second = contract("上个月销量", guide)["execution_ref"]
    assert second["filter_value_match_policy"]["normalizations"] == [
        "NFKC",
        "trim",
        "casefold",
        "department_arabic_chinese_numeral_equivalence",
    ]


def test_default_filter_texts():
    defaults = [
        {
            "field_name": "is_valid",
            "verbose_name": "是否有效",
            "filter_config": {"enum_value": [1], "type": "required"},
        },
        {
            "field_name": "channel",
            "filter_config": {"value": ["A", "B"], "operator": "in", "type": "optional"},
        },
        {"field_name": "bare"},
    ]
    built = contract("上个月销量", guidance([], [UNITS], default_filters=defaults))
    assert built["model_view"]["default_filters_zh"] == [
        "是否有效 等于 1（强制）",
        "channel in A、B（可选）",
        "bare 等于 -（强制）",
    ]


def test_a_string_table_id_is_quoted_for_the_shell():
    platform = {
        "requires_permission_enum_validation": True,
        "semantic_members": ["amazon_sc"],
        "enum_resolution": {"status": "required"},
        "component_lookup": {"component_table_id": "t'1 x"},
    }
    built = contract(
        "上个月销量",
        guidance([], [UNITS]),
        platform=platform,
        next_action="query_platform_permission_enum",
    )
    assert built["execution_ref"]["platform_enum_command"] == (
        "kelvra query simple --table-id 't'\\''1 x' --json "
        '\'{"tableId":"t\'\\\'\'1 x","dimensions":[{"field":"platform_name","alias":'
        '"platform_name"}],"metrics":[],"limit":100}\' --run --pretty'
    )
