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
        ("九部的在途库存呢", "最新快照日九部在途库存是多少"),
    ],
)
def test_a_follow_up_that_names_no_period_asks_and_offers_the_whole_question(
    tmp_path, question, offered
):
    # Read alone it runs on the latest snapshot, but the question it carries on from may have
    # named a day or a member: running it would give another figure without a word.
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    view = contract["model_view"]
    first = view["clarification_messages_zh"][0]
    assert LONE in first and f"「{question}」" in first and f"「{offered}」" in first
    assert "lone_follow_up" in view["clarification_reason_codes"]
    reference = contract["execution_ref"]
    assert "query_template" not in reference and "fallback_catalog" in reference


@pytest.mark.parametrize(
    ("question", "read_as", "period", "rows"),
    [
        ("上上周销售额呢", "上上周销售额", ("2026-12-14", "2026-12-20"), []),
        ("那昨天的销量呢？", "昨天销量", ("2026-12-29", "2026-12-29"), []),
        ("那上周九部的销量呢", "上周九部销量", ("2026-12-21", "2026-12-27"), []),
        # the rows asked stand for the period of a stock level
        ("各站点在途呢", "最新快照日按国家在途库存", None, ["国家"]),
    ],
)
def test_a_follow_up_that_names_what_it_needs_plans_and_says_it_was_read_alone(
    tmp_path, question, read_as, period, rows
):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned", contract["model_view"].get("clarification_messages_zh")
    reference = contract["execution_ref"]
    assert [row["label_zh"] for row in reference["dimensions"]] == rows
    if period:
        assert (reference["time_scope"]["start"], reference["time_scope"]["end"]) == period
    notes = [
        note for note in contract["answer_contract"]["required_disclosures_zh"] if LONE in note
    ]
    assert len(notes) == 1 and f"「{question}」" in notes[0] and f"「{read_as}」" in notes[0]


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
