"""A follow-up typed with nothing before it (那加拿大呢, 第三名呢, 改成销售额) asks, and its ask
says that no question came before it to continue; a follow-up after its own question still plans."""

import pytest

from support.accounts import plan_today as plan
from support.accounts import today  # noqa: F401

LONE = "前面没有可以接着的问题"


@pytest.mark.parametrize("question", ["那加拿大呢", "第三名呢？", "改成销售额", "那上个月的呢"])
def test_a_follow_up_alone_says_nothing_came_before(tmp_path, question):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    view = contract["model_view"]
    first = view["clarification_messages_zh"][0]
    assert LONE in first and f"「{question}」" in first
    assert len(view["clarification_messages_zh"]) == len(view["clarification_reason_codes"])


def test_a_follow_up_after_its_question_plans(tmp_path):
    contract = plan("example", "上周九部销量多少 销售二部呢", tmp_path)
    assert contract["status"] == "planned", contract["model_view"].get("clarification_messages_zh")
