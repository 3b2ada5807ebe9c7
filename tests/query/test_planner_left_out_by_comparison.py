"""Rows left out by how they compare with a member (除了比日本高的国家) are not that member: the
planner asks what to keep rather than leave out the member alone, and a member left out by name
is still left out."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day

ASKED = "原文要排除的是与{}比较后得出的那些"


@pytest.mark.parametrize(
    ("question", "member"),
    [
        ("上月除了比日本高的国家，其他国家的销量", "国家“日本”"),
        ("上月除了比九部卖得多的部门 其他部门销售额", "部门“九部”"),
        ("上月去掉销量低于美国的国家，剩下国家的销量", "国家“美国”"),
        ("上月比日本销量高的国家以外的国家销量", "国家“日本”"),
    ],
)
def test_rows_left_out_by_a_comparison_are_asked(tmp_path, question, member):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    (message,) = contract["model_view"]["clarification_messages_zh"]
    assert message.startswith(ASKED.format(member)), message


@pytest.mark.parametrize(
    ("question", "kept"),
    [
        ("上月除了日本，其他国家的销量", ["美国", "加拿大"]),
        ("上月除了日本，其他国家的销量环比如何", ["美国", "加拿大"]),  # 环比 compares periods
    ],
)
def test_a_member_left_out_by_name_is_still_left_out(tmp_path, question, kept):
    contract = plan_today("example", question, tmp_path)
    assert "clarification_messages_zh" not in contract["model_view"] or not any(
        message.startswith("原文要排除的是与")
        for message in contract["model_view"]["clarification_messages_zh"]
    )
    if contract["status"] == "planned":
        filters = contract["execution_ref"]["query_template"]["filters"]
        (country,) = [f for f in filters if f["field"] == "country_name"]
        assert sorted(country["value"]) == sorted(kept)
