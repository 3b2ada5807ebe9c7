"""A field word with no breakdown form beside it (上周SKU销量, 有没有站点上月销量是0) asks for its
field's rows, as the field's own label does, on the example account and on a second account; where
it names two fields the user is asked, and never given one total."""

from datetime import date

import pytest

from kelvra.query.services.planner import entry, time_scope
from support import second_account
from support.sample_account import sample
from support.second_account import SecondAccount

EMAIL = "seller@example.com"
TODAY = date(2026, 12, 30)
ASK = "clarify_required"


@pytest.fixture(params=["example", "second"])
def account(request, tmp_path, monkeypatch):
    monkeypatch.setattr(time_scope.clock, "_today", lambda: TODAY)
    if request.param == "second":
        qm = SecondAccount()
    else:
        qm = sample.SqliteQueryManager(sample.create(tmp_path / "account.db", today=TODAY))

    def plan(question):
        return entry.run_plan(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)

    plan.name = request.param
    return plan


# The second account holds a company SKU and a channel SKU: a bare SKU may be either.
WHICH_SKU = ("field_identity", "SKU")
SKU = {"example": ["qm_sku"], "second": WHICH_SKU}


def both(answer):
    return {"example": answer, "second": answer}


def plan_example(tmp_path, monkeypatch, question):
    monkeypatch.setattr(time_scope.clock, "_today", lambda: TODAY)
    qm = sample.SqliteQueryManager(sample.create(tmp_path / "account.db", today=TODAY))
    return entry.run_plan(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)


def dimensions(contract):
    assert contract["status"] == "planned", contract["model_view"]["clarification_reason_codes"]
    return [row["field"] for row in contract["execution_ref"]["query_template"]["dimensions"]]


@pytest.mark.parametrize(
    ("question", "answers"),
    [
        ("上周SKU销量", SKU),
        ("上周sku的销售额", SKU),
        ("上周销量 SKU", SKU),
        ("last week sku sales", SKU),
        ("上周公司SKU销量", both(["qm_sku"])),
        ("上周ASIN销量", both(["asin"])),
        ("上月站点销售额", both(["country_name"])),
        ("上月销售额 站点", both(["country_name"])),
        ("上月店铺销量", both(["channel_name"])),
        ("上月部门销量", both(["dept_name"])),
        ("上月销量 by dept", both(["dept_name"])),
        ("last month store sales", both(["channel_name"])),
        ("sales channel last month", both(["channel_name"])),
        ("is there any asin with sales over 300 last week", both(["asin"])),
        # the stock snapshot: the second account's holds no site to give rows by
        ("现在SKU可售库存", both(["qm_sku"])),
        (
            "现在站点可售库存",
            {"example": ["country_name"], "second": ("dataset_constraints", "站点")},
        ),
        # a member's own shop or site word, and a member's code, stay the member's
        ("远川店铺上月销量", both([])),
        ("美国站点上月销量", both([])),
        # the 渠道 and SKU inside 渠道SKU are no words of their own
        (
            "上月渠道SKU销售额",
            {"example": ("dataset_constraints", "渠道SKU"), "second": ["sell_sku"]},
        ),
        # a refused breakdown stays refused
        ("上月销售额，不分站点", both([])),
        ("上月总销量，不用按SKU拆分", both([])),
    ],
)
def test_a_bare_field_word_asks_for_its_rows(account, question, answers):
    contract = account(question)
    answer = answers[account.name]
    if isinstance(answer, list):
        assert dimensions(contract) == answer
        return
    reason, _ = answer
    view = contract["model_view"]
    assert contract["status"] == ASK
    assert reason in view["clarification_reason_codes"]
    assert "query_template" not in contract["execution_ref"]


@pytest.mark.parametrize(
    ("question", "field", "label", "desc"),
    [
        ("有没有sku上周销量超过300", "qm_sku", "公司SKU", True),
        ("上周有没有SKU销量超过300件", "qm_sku", "公司SKU", True),
        ("有没有站点上月销量是0", "country_name", "国家", False),
        ("有没有部门上月销量是0", "dept_name", "部门", False),
        # a field word and a bound in English, with nothing between them
        ("any country over 300 units last week", "country_name", "国家", True),
        ("any channel below 100 units last week", "channel_name", "渠道", False),
    ],
)
def test_whether_some_row_meets_a_bound_is_read_off_the_rows(
    tmp_path, monkeypatch, question, field, label, desc
):
    contract = plan_example(tmp_path, monkeypatch, question)
    assert dimensions(contract) == [field]
    template = contract["execution_ref"]["query_template"]
    assert template["orderBy"] == [{"field": "units", "desc": desc}]
    notes = contract["answer_contract"]["required_disclosures_zh"]
    assert any(f"按“{label}”逐行返回" in note for note in notes), notes
    assert not any("只返回一行整体数值" in note for note in notes), notes


@pytest.mark.parametrize(
    ("question", "dims", "member"),
    [
        # the words after 部门 that start with a time name no department
        ("每个部门上月销量多少", ["dept_name"], None),
        ("部门上周卖了多少", ["dept_name"], None),
        ("部门近30天销量", ["dept_name"], None),
        # a name after it is still the department asked
        ("部门是九部 上月销量", ["dept_name"], "九部"),
        ("销售一部上月销量", [], "销售一部"),
    ],
)
def test_a_time_after_the_department_label_is_no_department(
    tmp_path, monkeypatch, question, dims, member
):
    contract = plan_example(tmp_path, monkeypatch, question)
    assert dimensions(contract) == dims
    filters = contract["execution_ref"]["query_template"]["filters"]
    kept = [row["value"] for row in filters if row["field"] == "dept_name"]
    assert kept == ([] if member is None else [member]), filters


def test_a_code_that_holds_a_field_word_stays_a_member(tmp_path, monkeypatch):
    monkeypatch.setattr(time_scope.clock, "_today", lambda: TODAY)
    monkeypatch.setitem(
        second_account.COMPONENTS,
        956,
        ("sell_sku_perm", "sell_sku", "渠道SKU", ["SKU-US-01", "QL-JP-002"]),
    )
    qm = SecondAccount()
    contract = entry.run_plan(
        "SKU-US-01上月销量", user_email=EMAIL, base_dir=tmp_path, query_manager=qm
    )
    assert dimensions(contract) == []
    filters = contract["execution_ref"]["query_template"]["filters"]
    assert {"field": "sell_sku", "operator": "=", "value": "SKU-US-01"} in filters, filters


@pytest.mark.parametrize("question", ["上周站点销量超过300的SKU", "上周站点销量低于100的SKU"])
def test_a_bare_field_word_beside_another_field_keeps_the_rows_of_that_field(
    tmp_path, monkeypatch, question
):
    # the rows by 站点 and SKU together would hold no SKU's own total, on which the bound is asked
    assert dimensions(plan_example(tmp_path, monkeypatch, question)) == ["qm_sku"]


@pytest.mark.parametrize(
    ("question", "fields", "bounded"),
    [
        ("有没有站点上周SKU销量超过300", {"country_name", "qm_sku"}, True),
        ("站点上周SKU销量超过300的有哪些", {"country_name", "qm_sku"}, True),
        # after a field that asks for rows, a bare word names the rows inside it: a SKU's units
        # in a site, which the site's own total does not show
        ("哪个站点有SKU上周销量超过300", {"country_name", "qm_sku"}, True),
        ("有没有哪个站点的SKU上周销量超过300", {"country_name", "qm_sku"}, True),
        ("上周站点SKU销量", {"country_name", "qm_sku"}, False),
        # the field of the outer rows named by its label
        ("有没有哪个国家上周SKU销量超过300", {"country_name", "qm_sku"}, True),
    ],
)
def test_bare_field_words_of_two_fields_are_the_rows_of_their_pairs(
    tmp_path, monkeypatch, question, fields, bounded
):
    # one total would answer whether the sum passes the bound, which is not what is asked
    contract = plan_example(tmp_path, monkeypatch, question)
    assert set(dimensions(contract)) == fields
    told = contract["answer_contract"]["required_disclosures_zh"]
    assert any("的组合逐行返回" in note for note in told), told
    assert not any("只返回一行整体数值" in note for note in told), told
    assert any("满足条件的行" in note for note in told) is bounded


@pytest.mark.parametrize(
    ("question", "both"),
    [
        # no pair may pass the bound where a site's total does: both readings are asked for
        ("有没有站点上周SKU销量超过300", True),
        ("有没有哪个国家上周SKU销量超过300", True),
        ("有没有站点上月ASIN销量超过200", True),
        # 有 before the inner word asks of its members, one by one
        ("哪个站点有SKU上周销量超过300", False),
    ],
)
def test_a_bound_on_pairs_asks_for_the_totals_reading_too(tmp_path, monkeypatch, question, both):
    contract = plan_example(tmp_path, monkeypatch, question)
    told = " ".join(contract["answer_contract"]["required_disclosures_zh"])
    assert ("作答时须两种都判断" in told) is both, told
    assert "的组合逐行返回" in told


@pytest.mark.parametrize(
    ("question", "fields", "both"),
    [
        # the outer field's members asked of by its label, the inner field named after it
        ("有没有部门上月ASIN销售额超过5万", ["dept_name", "asin"], True),
        ("上周哪个部门的ASIN销量超过200", ["dept_name", "asin"], True),
        ("有没有国家上月ASIN销量超过600", ["country_name", "asin"], True),
        # 有 before the inner label asks of each of its members; a bound on rows written first
        # asks of the pairs themselves
        ("哪个部门有ASIN上月销售额超过10万", ["dept_name", "asin"], False),
        ("上月销售额超过5万的部门和ASIN", ["dept_name", "asin"], False),
    ],
)
def test_a_bound_on_pairs_named_by_their_labels_asks_for_both_readings(
    account, question, fields, both
):
    contract = account(question)
    assert dimensions(contract) == fields
    told = " ".join(contract["answer_contract"]["required_disclosures_zh"])
    assert "满足条件的行" in told
    assert ("作答时须两种都判断" in told) is both, told
