"""Members that a question points at without naming them. Some of a field's members (部分渠道,
有些部门) name none: every member the account sees gets its row, and the answer is told that the
question named none of them. A pointing word after members (日本站那两个ASIN, 销售一部和九部这两个
部门) stands for those members, or for the rows' members that they leave, whose count is checked.
Planned on the example account, today pinned to 2026-12-30."""

import pytest

from support.period_plans import accounts, plan, planned_or_asked

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import


def disclosures(contract):
    return contract.get("answer_contract", {}).get("required_disclosures_zh", [])


def dimensions(contract):
    return [d["label_zh"] for d in contract["execution_ref"]["dimensions"]]


# question, the rows' field, and the passage the answer is told names no member
SOME = [
    ("上月部分渠道销量", "渠道", "部分渠道"),
    ("上月有些部门的销售额", "部门", "有些部门"),
    # a seller's word for the field, as written
    ("上月部分站点销售额", "国家", "部分站点"),
    ("上个月个别ASIN卖得怎么样", "ASIN", "个别ASIN"),
    ("本月某些国家销量排名", "国家", "某些国家"),
]


@pytest.mark.parametrize(("question", "field", "passage"), SOME)
def test_some_members_of_a_field_plan_its_rows_and_tell_it(
    accounts, tmp_path, question, field, passage
):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    assert dimensions(contract) == [field]
    told = [text for text in disclosures(contract) if f"原文“{passage}”没有指明" in text]
    assert len(told) == 1 and f"每个{field}" in told[0], disclosures(contract)


@pytest.mark.parametrize(
    "question",
    [
        "上月部分退货的销量",  # a part of the goods, of a figure the account lacks
        "上月部分头灯的销量",  # goods no field holds
        # a rank keeps a few rows, not one of every member
        "上个月部分ASIN销量前两名",
    ],
)
def test_some_of_what_no_field_holds_still_asks(accounts, tmp_path, question):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=True)
    assert not any("没有指明是哪些" in text for text in disclosures(contract))


def department_filter(contract):
    return [
        record["resolved_value"]
        for record in contract["execution_ref"].get("resolved_component_filters", [])
        if record["field_name"] == "dept_name"
    ]


# 一部分 says some of them, not the department 一部, unless a name's words stand before it; 所有的
# is all of them.
@pytest.mark.parametrize(
    ("question", "field", "department", "told"),
    [
        ("上个月一部分国家卖了多少钱", "国家", [], True),
        ("这个月有一部分渠道的销量", "渠道", [], True),
        ("销售一部分渠道上个月销量", "渠道", ["销售一部"], False),
        ("上月一部各渠道的销量", "渠道", ["销售一部"], False),
        ("上周所有的国家销售额", "国家", [], False),
    ],
)
def test_some_of_them_is_no_department(accounts, tmp_path, question, field, department, told):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    assert dimensions(contract) == [field]
    assert department_filter(contract) == department
    assert any("没有指明是哪些" in text for text in disclosures(contract)) == told


def asked(contract):
    return " ".join(contract["model_view"].get("clarification_messages_zh") or [])


# The members' own field after them: the count is theirs, or asked about with their true count.
@pytest.mark.parametrize(
    ("question", "said"),
    [
        ("销售一部和九部这两个部门上月销量", None),
        ("美国和日本这俩国家上月销售额", None),
        ("销售一部、二部和九部这两个部门上月销量", "前面写的部门有 3 个"),
        ("美国、日本这三个国家上月销量", "前面写的国家有 2 个"),
        ("美国和日本这三个国家上月的销量", "前面写的国家有 2 个"),
    ],
)
def test_a_counted_pointer_after_members_of_its_field(accounts, tmp_path, question, said):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=bool(said))
    if said:
        assert said in asked(contract) and "未能识别" not in asked(contract), asked(contract)


# The rows' field after members of another: the rows are its members that the filter leaves,
# and a count said is for the answer to check against the members that the rows hold, however
# many rows each of them has. The plan keeps the shape that the question without the pointer has.
@pytest.mark.parametrize(
    ("question", "without", "field", "count"),
    [
        ("日本站那两个ASIN上周谁卖得多", "日本站ASIN上周谁卖得多", "ASIN", 2),
        ("美国那三个SKU上月销量", "美国SKU上月销量", "公司SKU", 3),
        ("加拿大那俩SKU上个月的销售额", "加拿大SKU上个月的销售额", "公司SKU", 2),
        ("日本这2款ASIN上个月每天的销量", "日本ASIN上个月每天的销量", "ASIN", 2),
        ("九部那几个ASIN上月销量", "九部ASIN上月销量", "ASIN", None),
        ("星禾-美国那些SKU上月销量", "星禾-美国SKU上月销量", "公司SKU", None),
    ],
)
def test_a_counted_pointer_before_the_rows_field_reads_the_rows_left(
    accounts, tmp_path, question, without, field, count
):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    assert field in dimensions(contract)
    (told,) = [text for text in disclosures(contract) if f"下的{field}：结果列出其中" in text]
    if count is None:
        assert "原文说是" not in told
    else:
        assert f"原文说是 {count} 个，作答时须数出结果中实际有几个不同的{field}" in told
    plain = planned_or_asked(plan(accounts, tmp_path, "example", without), asked=False)
    assert list(contract["execution_ref"]) == list(plain["execution_ref"])
    assert contract["execution_ref"]["query_template"] == plain["execution_ref"]["query_template"]


# A rank keeps some of the rows, so a count said of them cannot be checked: asked. Without a count
# the rank is taken among them.
@pytest.mark.parametrize(
    ("question", "asks"),
    [
        ("日本站那两个ASIN里上个月卖得最好的是哪个", True),
        ("日本站那些ASIN上月销量最高的是哪个", False),
    ],
)
def test_a_counted_pointer_before_a_rank(accounts, tmp_path, question, asks):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=asks)
    assert not any("结果列出其中" in text for text in disclosures(contract))
    if not asks:
        assert contract["execution_ref"]["query_template"]["limit"] == 1


def test_a_pointer_with_nothing_before_it_still_asks(accounts, tmp_path):
    contract = plan(accounts, tmp_path, "example", "那两个ASIN上月销量")
    assert contract["status"] == "clarify_required"
    assert not any("结果列出其中" in text for text in disclosures(contract))
