"""Members that a question points at without naming them. Some of a field's members (部分渠道,
有些部门) name none: every member the account sees gets its row, and the answer is told that the
question named none of them. Planned on the example account, today pinned to 2026-12-30."""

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
    ],
)
def test_some_of_what_no_field_holds_still_asks(accounts, tmp_path, question):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=True)
    assert not any("没有指明是哪些" in text for text in disclosures(contract))
