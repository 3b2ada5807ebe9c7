"""Members listed after their field's name and a colon (国家：加拿大 美国) are the filter of the
question that follows, never a follow-up after a clause that named no member. On the example
account."""

import pytest

from support.accounts import plan_at as plan
from support.read_plans import asked, filtered, planned, told

__all__ = ["plan"]  # a fixture: pytest finds it here through the import


def _kept(template, field):
    return sorted(value for item in filtered(template, field) for value in item["value"])


@pytest.mark.parametrize(
    ("question", "field", "members"),
    [
        ("国家：加拿大 美国 本月销售额分别多少", "country_name", ["加拿大", "美国"]),
        ("国家：加拿大、美国 本月销售额分别多少", "country_name", ["加拿大", "美国"]),
        ("部门：九部 二部 上月销量分别多少", "dept_name", ["九部", "销售二部"]),
        ("国家: 日本 加拿大 上月销量各是多少", "country_name", ["加拿大", "日本"]),
        # two countries with nothing between them, and one a later clause adds
        ("国家：加拿大日本 上周销售额分别多少", "country_name", ["加拿大", "日本"]),
        ("国家：加拿大 上月销量 美国呢", "country_name", ["加拿大", "美国"]),
    ],
)
def test_members_after_a_label_are_the_filter(plan, question, field, members):
    contract = plan(question)
    assert _kept(planned(contract), field) == members
    assert "前一句没有限定" not in told(contract)


@pytest.mark.parametrize(
    ("question", "read", "note"),
    [
        ("本月销售额多少 日本呢", told, "前一句没有限定国家"),
        # a label of another field leads its own member, and the follow-up still asks
        ("部门：九部 本月销量 日本呢", asked, "前一句没有限定国家"),
    ],
)
def test_a_member_asked_after_a_clause_that_named_none_is_still_a_follow_up(
    plan, question, read, note
):
    assert note in read(plan(question))
