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


@pytest.mark.parametrize(
    ("question", "offered"),
    [
        ("预留的呢", "最新快照日预留库存是多少"),
        ("那可售呢", "最新快照日可售库存是多少"),
        ("上上周销售额呢", "上上周销售额是多少"),
        ("那昨天的销量呢？", "昨天销量是多少"),
    ],
)
def test_a_follow_up_that_plans_alone_asks_and_offers_the_whole_question(
    tmp_path, question, offered
):
    # Read alone it names enough to run, but the question it carries on from may have kept it
    # to a member or a day: running it would give another figure without a word.
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    view = contract["model_view"]
    first = view["clarification_messages_zh"][0]
    assert LONE in first and f"「{question}」" in first and f"「{offered}」" in first
    assert "lone_follow_up" in view["clarification_reason_codes"]
    assert "query_template" not in contract["execution_ref"]


@pytest.mark.parametrize(
    "question",
    ["上上周销售额是多少呢", "二部本月卖得怎么样呢", "现在可售库存还有多少呢"],
)
def test_a_whole_question_ending_like_a_follow_up_still_plans(tmp_path, question):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned", contract["model_view"].get("clarification_messages_zh")


@pytest.mark.parametrize(
    ("question", "day"),
    [("跟上个月底比呢", "对比 上个月底："), ("预留库存和上周五比", "对比 上周五：")],
)
def test_now_against_a_day_tells_each_of_the_two_on_the_time_line(tmp_path, question, day):
    # The window by day that holds both is no period asked: the line names now and the day apart.
    line = plan("example", question, tmp_path)["model_view"]["time_scope_zh"]
    assert line.startswith("现在（最新快照日）：") and "内最后一个有快照的日期" in line
    assert day in line and "）和" not in line
