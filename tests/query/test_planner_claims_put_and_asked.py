"""A claim put first and asked of after it (是日本的三倍，对吧; 都没过1500吧; 过两万了，是吗): the
rows that hold the answer run, with the note of what to check, as where the claim is asked with 吗
or 是否. A claim only stated still asks what its number is for. Planned on the example account,
today pinned to 2026-12-30."""

import pytest

from support.period_plans import accounts, plan, planned_or_asked
from support.read_plans import dimensions, told

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import


@pytest.mark.parametrize(
    ("question", "note"),
    [
        ("上周美国销量是日本的三倍，对吧", "再与原文的「三倍」比较"),
        ("上个月销售一部的销售额是九部的2倍对不对", "再与原文的「2倍」比较"),
        ("上周加拿大的销量是美国的一半是不是真的", "再与原文的「一半」比较"),
        ("上个月日本销售额是加拿大的两倍，没错吧？", "再与原文的「两倍」比较"),
        ("上周九部销量比二部少了三成，是吗", "与原文的「少了三成」比较"),
        ("上个月美国的销量比加拿大多一倍是吧", "与原文的「多一倍」比较"),
    ],
)
def test_a_multiple_put_then_asked_runs_a_row_per_member(accounts, tmp_path, question, note):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    template = contract["execution_ref"]["query_template"]
    assert dimensions(template), "each member keeps a row of its own"
    assert note in told(contract) and "明确回答是或不是" in told(contract)


@pytest.mark.parametrize(
    ("question", "each"),
    [
        ("上周每个国家的销量都没过1500吧", True),
        ("上个月各部门销售额都超过五万了，对吗", True),
        ("上周总销售额过两万了，是吗", False),
        ("上个月B0C2345678卖了超过600件是吧", False),
        ("上个月B0C2345678的销量超过600真的吗", False),
        ("上周每个国家销量都过了100不是吗", True),
    ],
)
def test_a_bound_put_then_asked_is_judged(accounts, tmp_path, question, each):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    notes = told(contract)
    if each:
        assert "是否满足条件" in notes and "逐个" in notes
    else:
        assert "整体数值是否满足条件" in notes and "是或否" in notes
    # never read as the rows that meet the bound, which a yes or no is not
    assert "只取满足该条件的行" not in notes


@pytest.mark.parametrize(
    "question",
    [
        "上周美国销量是日本的三倍",  # said, not asked: what is the number for
        "上周美国销量是日本的三倍，对比一下",  # 对 begins a word, no tag
    ],
)
def test_a_claim_only_stated_still_asks(accounts, tmp_path, question):
    planned_or_asked(plan(accounts, tmp_path, "example", question), asked=True)
