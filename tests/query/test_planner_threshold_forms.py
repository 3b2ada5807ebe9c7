"""The many ways staff write a condition on a figure: a stock figure by its short name (在途为0),
a value refused (不为0, 非0), symbols with or without blanks (>=, ≥, ＜), numbers with a magnitude
(1.2w, 3k, 2千, 过150), two conditions that a row must both meet, and days as the rows. Each runs
the rows that hold the answer with the conditions disclosed; a stock level bounded with no rows
named asks which rows, and what no row answers still asks."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day


def disclosures(contract):
    return contract["answer_contract"]["required_disclosures_zh"]


def threshold_note(contract):
    told = [text for text in disclosures(contract) if "满足条件的行" in text]
    assert len(told) == 1, disclosures(contract)
    return told[0]


def ran(contract):
    assert contract["status"] == "planned", (
        contract["model_view"]["clarification_reason_codes"],
        contract["model_view"].get("pending_confirmations_zh"),
    )
    template = contract["execution_ref"]["query_template"]
    return (
        [dimension["field"] for dimension in template["dimensions"]],
        [metric["field"] for metric in template["metrics"]],
        template["orderBy"],
        template["limit"],
    )


def by(field, desc):
    return [{"field": field, "desc": desc}]


@pytest.mark.parametrize(
    ("question", "rows", "figure", "desc", "quoted"),
    [
        # a stock figure by its short name
        ("在途为0的sku", "qm_sku", "inbound_qty", False, "“在途库存”为0"),
        ("预留是0的ASIN有哪些", "asin", "reserved_qty", False, "“预留库存”是0"),
        ("可售等于0的渠道", "channel_name", "sellable_qty", False, "“可售库存”等于0"),
        # a value refused keeps every other row, the largest first
        ("可售库存不为0的ASIN", "asin", "sellable_qty", True, "“可售库存”不为0"),
        ("在途非0的sku有哪些", "qm_sku", "inbound_qty", True, "“在途库存”非0"),
        ("预留库存不是零的渠道", "channel_name", "reserved_qty", True, "“预留库存”不是零"),
        ("上月销量不等于0的sku", "qm_sku", "units", True, "“销量”不等于0"),
        # symbols, in either width, with blanks or none, before a field word or a label
        ("上周销量>0的ASIN", "asin", "units", True, "“销量”>0"),
        ("上月销售额 >= 5000 的sku", "qm_sku", "sales_amount", True, "“销售额”>= 5000"),
        ("上月销售额≥5000的sku", "qm_sku", "sales_amount", True, "“销售额”≥5000"),
        # quoted as typed
        ("近7天销量＞10的渠道", "channel_name", "units", True, "“销量”＞10"),
        ("可售库存 < 50 的sku", "qm_sku", "sellable_qty", False, "“可售库存”< 50"),
        ("在途库存≤100的ASIN", "asin", "inbound_qty", False, "“在途库存”≤100"),
        # numbers with a magnitude, and 过 before a number
        ("上个月销售额超过1.2w的ASIN", "asin", "sales_amount", True, "超过1.2w"),
        ("上月销售额大于3k的sku", "qm_sku", "sales_amount", True, "大于3k"),
        ("上月销量超过2千的渠道", "channel_name", "units", True, "超过2千"),
        ("上个月销售额过1.5w的ASIN有几个", "asin", "sales_amount", True, "过1.5w"),
        ("上周销量过了150的sku", "qm_sku", "units", True, "过了150"),
        ("上个月销量没过100的ASIN", "asin", "units", False, "没过100"),
    ],
)
def test_each_form_of_one_condition_runs_its_rows(tmp_path, question, rows, figure, desc, quoted):
    contract = plan_today("example", question, tmp_path)
    assert ran(contract) == ([rows], [figure], by(figure, desc), None)
    assert quoted in threshold_note(contract)


@pytest.mark.parametrize(
    ("question", "rows", "figures", "first", "quoted"),
    [
        (
            "可售超过500 而且在途是0的ASIN",
            "asin",
            ["sellable_qty", "inbound_qty"],
            by("sellable_qty", True),
            "“可售库存”超过500，不含该数值本身，且“在途库存”是0",
        ),
        (
            "可售库存超过200同时在途为0的sku",
            "qm_sku",
            ["sellable_qty", "inbound_qty"],
            by("sellable_qty", True),
            "“可售库存”超过200，不含该数值本身，且“在途库存”为0",
        ),
        (
            "上月销售额超过2万且销量低于100的渠道",
            "channel_name",
            ["sales_amount", "units"],
            by("sales_amount", True),
            "“销售额”超过2万，不含该数值本身，且“销量”低于100，不含该数值本身",
        ),
        (
            "预留库存低于10，并且可售大于0的ASIN",
            "asin",
            ["reserved_qty", "sellable_qty"],
            by("reserved_qty", False),
            "“预留库存”低于10，不含该数值本身，且“可售库存”大于0，不含该数值本身",
        ),
        # two bounds of one figure
        (
            "上月销售额大于1000且小于5万的ASIN",
            "asin",
            ["sales_amount"],
            by("sales_amount", True),
            "“销售额”大于1000，不含该数值本身，且“销售额”小于5万，不含该数值本身",
        ),
    ],
)
def test_two_conditions_that_a_row_must_both_meet_run_its_rows(
    tmp_path, question, rows, figures, first, quoted
):
    contract = plan_today("example", question, tmp_path)
    assert ran(contract) == ([rows], figures, first, None)
    note = threshold_note(contract)
    assert quoted in note and "同时满足这些条件的行" in note


@pytest.mark.parametrize(
    ("question", "figure", "desc", "window"),
    [
        ("上月日销售额低于1.2w的日子", "sales_amount", False, ("2026-11-01", "2026-11-30")),
        ("11月哪几天销量过150", "units", True, ("2026-11-01", "2026-11-30")),
        ("上个月哪些天销售额超过5000", "sales_amount", True, ("2026-11-01", "2026-11-30")),
        ("上周销量低于20的有几天", "units", False, ("2026-12-21", "2026-12-27")),
        ("本月每天销量超过100的是哪几天", "units", True, ("2026-12-01", "2026-12-30")),
        ("11月日销量超过100的天", "units", True, ("2026-11-01", "2026-11-30")),
        ("本月哪天销售额破万", "sales_amount", True, ("2026-12-01", "2026-12-30")),
    ],
)
def test_a_condition_on_days_runs_a_row_a_day(tmp_path, question, figure, desc, window):
    contract = plan_today("example", question, tmp_path)
    assert ran(contract) == (["biz_date"], [figure], by(figure, desc), None)
    template = contract["execution_ref"]["query_template"]
    dates = {item["operator"]: item["value"] for item in template["filters"]}
    assert (dates[">="], dates["<="]) == window
    assert "按“日期”逐行" in threshold_note(contract)


def test_days_that_meet_a_condition_keep_the_breakdown_named_beside_them(tmp_path):
    contract = plan_today("example", "上月日销售额低于1.2w的日子 按渠道", tmp_path)
    assert ran(contract) == (
        ["biz_date", "channel_name"],
        ["sales_amount"],
        by("sales_amount", False),
        None,
    )
    assert "按“日期”“渠道”逐行" in threshold_note(contract)


@pytest.mark.parametrize("question", ["在途为0的", "可售库存为0的有哪些", "预留大于5的有几个"])
def test_a_stock_level_bounded_with_no_rows_named_asks_which_rows(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    view = contract["model_view"]
    assert contract["status"] == "clarify_required"
    assert view["clarification_reason_codes"] == ["grain"]
    (asked,) = view["pending_confirmations_zh"]
    assert "没有说明按什么逐行列出" in asked and "ASIN" in asked and "日期" not in asked
    assert "query_template" not in contract["execution_ref"]


@pytest.mark.parametrize(
    "question",
    [
        # three conditions
        "可售大于10且在途大于10且预留大于10的ASIN",
        # a bound by the average or a share beside a bound by a number
        "上月销售额高于平均且销量大于10的ASIN",
        # a condition on days by a figure the account lacks
        "上月毛利低于100的日子",
        # 过 of a span of days is no bound
        "过3天的销量超过10的ASIN",
        # a span of time is no stock level: inbound for over 3 days
        "在途超过3天的ASIN",
        "在途3天以上的SKU",
        # a bound after a list of figures may be on each or on the last
        "可售和在途超过500的ASIN",
    ],
)
def test_what_no_row_answers_alone_still_asks(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert "query_template" not in contract["execution_ref"]


@pytest.mark.parametrize(
    ("question", "quoted"),
    [
        ("昨天库存低于100的ASIN", "低于100"),
        ("昨天库存少于一千的ASIN", "少于一千"),
        ("昨天库存≥5k的ASIN", "≥5k"),
        ("昨天库存＜１００的ASIN", "＜１００"),
        ("昨天库存为0的ASIN", "为0"),
        ("昨天库存100以内的ASIN", "100以内"),
    ],
)
def test_a_bound_on_stock_reads_it_as_sellable_and_says_so(tmp_path, question, quoted):
    contract = plan_today("example", question, tmp_path)
    rows, figures, _, _ = ran(contract)
    assert (rows, figures) == (["asin"], ["sellable_qty"])
    assert f"“可售库存”{quoted}" in threshold_note(contract)
    assert any(text.startswith("「库存」按可售库存") for text in disclosures(contract))
