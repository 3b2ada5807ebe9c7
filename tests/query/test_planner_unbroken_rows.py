"""A rank or a share of the one total row has nothing to order or divide. With no member named,
the user is asked which rows, and shown the fields the dataset breaks down by; a member named
(日本站) gives its field's rows where it is the part whose share or place is asked, and is asked
about like the rest where it is not. On the example account and on a second account."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day

# Each account's units and sales fields, a department and a country it sees.
ACCOUNTS = {
    "example": ("units", "sales_amount", "九部", "日本"),
    "second": ("order_units", "order_amount", "一部", "日本"),
}


def asks_for_rows(contract, written):
    view = contract["model_view"]
    assert (contract["status"], view["clarification_reason_codes"]) == (
        "clarify_required",
        ["grain"],
    ), view["clarification_reason_codes"]
    assert "query_template" not in contract["execution_ref"]
    (message,) = view["clarification_messages_zh"]
    assert message.startswith(f"用户要求了排名（{written}）"), message
    # the fields offered are the dataset's own, and its dates are none of them
    assert "ASIN" in message and "日期" not in message, message
    assert not [
        text
        for text in contract["answer_contract"]["required_disclosures_zh"]
        if "没有拆分维度" in text
    ]


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "written"),
    [
        ("上个月销售额前五", "前五"),
        ("昨天可售库存从多到少", "从多到少"),
        # siblings: a count, a superlative, a rank word, an order, English
        ("上周销量前3名", "前3名"),
        ("上月销售额最高", "最高"),
        ("上月销量排名", "排名"),
        ("本月销售额从高到低", "从高到低"),
        ("top 5 by revenue last month", "top 5"),
    ],
)
def test_a_rank_of_the_total_asks_which_rows(tmp_path, name, question, written):
    asks_for_rows(plan_today(name, question, tmp_path), written)


@pytest.mark.parametrize("name", list(ACCOUNTS))
def test_a_member_that_is_no_part_of_a_rank_is_asked_about_like_the_rest(tmp_path, name):
    # Top three of what inside 日本? The member bound, the rows to rank are still unsaid.
    country = ACCOUNTS[name][3]
    asks_for_rows(plan_today(name, f"上周{country}站销量前3名", tmp_path), "前3名")


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "dimensions", "comparison"),
    [
        # two periods compared: the periods are what is ranked
        ("今年和去年哪个卖得多", [], True),
        ("上月和10月比哪个卖得好", [], True),
        # a rank of days is a row a day
        ("上月销售额最高的那天", ["biz_date"], False),
        # a breakdown named, and a member's place among its field's rows
        ("上月各部门销售额前五", ["dept_name"], False),
        ("上月{dept}的销售额在部门里排第几", ["dept_name"], False),
        # members compared are the rows
        ("上月{country}站和美国站哪个卖得多", ["country_name"], False),
    ],
)
def test_a_rank_with_rows_to_rank_still_plans(tmp_path, name, question, dimensions, comparison):
    _, _, dept, country = ACCOUNTS[name]
    contract = plan_today(name, question.format(dept=dept, country=country), tmp_path)
    assert contract["status"] == "planned", contract["model_view"]["clarification_reason_codes"]
    template = contract["execution_ref"]["query_template"]
    assert [d["field"] for d in template["dimensions"]] == dimensions
    assert bool(template.get("dataComparison")) == comparison
    disclosures = contract["answer_contract"]["required_disclosures_zh"]
    assert not [text for text in disclosures if "没有拆分维度" in text], disclosures
    # two periods' totals are what is compared, and the answer is told so
    periods = [text for text in disclosures if text.startswith("用户比较的是两个时期")]
    assert len(periods) == comparison, disclosures


def share_of(contract, field, member):
    assert contract["status"] == "planned", contract["model_view"]["clarification_reason_codes"]
    template = contract["execution_ref"]["query_template"]
    assert [d["field"] for d in template["dimensions"]] == [field]
    assert not [item for item in template["filters"] if item["field"] == field]
    assert template["limit"] is None
    told = [
        text
        for text in contract["answer_contract"]["required_disclosures_zh"]
        if text.startswith(f"用户要求的是“{member}”占全部的比例")
    ]
    assert len(told) == 1, contract["answer_contract"]["required_disclosures_zh"]
    # the per-row share note of a breakdown asked would say it reads rows by no field
    assert not [
        text
        for text in contract["answer_contract"]["required_disclosures_zh"]
        if text.startswith("用户要求的是占比")
    ]
    return template, told[0]


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "field", "figure"),
    [
        ("上月{country}站销量占比", "country_name", 0),
        ("{dept}上月销售额比重", "dept_name", 1),
        # siblings
        ("上周{country}的销售额份额", "country_name", 1),
        ("本月{dept}的销量占比", "dept_name", 0),
    ],
)
def test_a_share_of_a_member_reads_its_fields_rows_uncut(tmp_path, name, question, field, figure):
    units, amount, dept, country = ACCOUNTS[name]
    member = dept if field == "dept_name" else country
    contract = plan_today(name, question.format(dept=dept, country=country), tmp_path)
    template, _ = share_of(contract, field, member)
    assert [m["field"] for m in template["metrics"]] == [(units, amount)[figure]]


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "field", "start"),
    [
        ("{country}站上月销量占比和上上月比，是升了还是降了", "country_name", "2026-10-01"),
        ("上月{dept}销售额占比比10月高还是低", "dept_name", "2026-10-01"),
    ],
)
def test_a_members_share_over_two_periods_takes_each_periods_own(
    tmp_path, name, question, field, start
):
    _, _, dept, country = ACCOUNTS[name]
    member = dept if field == "dept_name" else country
    contract = plan_today(name, question.format(dept=dept, country=country), tmp_path)
    template, told = share_of(contract, field, member)
    assert template["dataComparison"]["startDate"] == start
    assert "本期与对比期须各自按此算出占比" in told


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "field"),
    [
        ("上月{country}站销量占比，按国家", "country_name"),
        # siblings: the breakdown before the member, and a department
        ("上月各国家销量占比，{country}站", "country_name"),
        ("本月各部门销售额占比 {dept}", "dept_name"),
    ],
)
def test_a_members_share_over_its_own_fields_rows_is_not_kept_to_the_member(
    tmp_path, name, question, field
):
    units, amount, dept, country = ACCOUNTS[name]
    member = dept if field == "dept_name" else country
    contract = plan_today(name, question.format(dept=dept, country=country), tmp_path)
    assert contract["status"] == "planned", contract["model_view"]["clarification_reason_codes"]
    template = contract["execution_ref"]["query_template"]
    assert [d["field"] for d in template["dimensions"]] == [field]
    # the member kept alone would be the whole of itself: a share of 100%
    assert not [item for item in template["filters"] if item["field"] == field]
    texts = contract["answer_contract"]["required_disclosures_zh"]
    assert [text for text in texts if text.startswith(f"用户要求的是“{member}”占全部的比例")]


@pytest.mark.parametrize("name", list(ACCOUNTS))
def test_a_bound_beside_a_widened_share_is_held_to_the_members_row(tmp_path, name):
    units, _, _, country = ACCOUNTS[name]
    contract = plan_today(name, f"{country}占上月总销量的多少，销量超过1000了吗", tmp_path)
    assert contract["status"] == "planned", contract["model_view"]["clarification_reason_codes"]
    template = contract["execution_ref"]["query_template"]
    assert [d["field"] for d in template["dimensions"]] == ["country_name"]
    (told,) = [
        text
        for text in contract["answer_contract"]["required_disclosures_zh"]
        if text.startswith("用户问的是整体数值是否满足条件")
    ]
    assert "只返回一行整体数值" not in told and f"以“{country}”的数值" in told, told


@pytest.mark.parametrize("name", list(ACCOUNTS))
def test_a_widened_member_shows_no_filter_line(tmp_path, name):
    contract = plan_today(name, "美国占上月总销量的多少", tmp_path)
    share_of(contract, "country_name", "美国")
    lines = contract["model_view"]["component_filter_disclosures_zh"]
    assert not [line for line in lines if "匹配为" in line], lines
    assert [line for line in lines if "“美国”是要读取的行" in line], lines


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    "question",
    [
        # no member: the builder's ask, as before
        "上个月销量占比",
        # members of two fields: which whole is meant is unsaid
        "上月{dept}{country}站销量占比",
    ],
)
def test_a_share_with_no_whole_to_read_still_asks(tmp_path, name, question):
    _, _, dept, country = ACCOUNTS[name]
    contract = plan_today(name, question.format(dept=dept, country=country), tmp_path)
    view = contract["model_view"]
    assert (contract["status"], view["clarification_reason_codes"]) == (
        "clarify_required",
        ["grain"],
    )
    assert "query_template" not in contract["execution_ref"]
    assert any("用户要求占比但没有按维度拆分" in text for text in view["pending_confirmations_zh"])
