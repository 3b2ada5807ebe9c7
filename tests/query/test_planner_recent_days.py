"""Recent days with no count of them (最近, 近期, 这段时间) are the last 30 days, planned and said
so in the window's name; a count or a kind of day after 最近 stays its own reading, and a few
days left uncounted (最近几天) still ask which."""

import pytest

from support.accounts import plan_today as plan
from support.accounts import today  # noqa: F401
from support.read_plans import window

RUN, ASK = "planned", "clarify_required"
LAST_30 = ("2026-12-01", "2026-12-30")


def planned_window(contract):
    assert contract["status"] == RUN, contract["model_view"].get("clarification_messages_zh")
    told = contract["model_view"]["time_scope_zh"]
    return window(contract["execution_ref"]["query_template"]), told


@pytest.mark.parametrize(
    ("question", "word"),
    [
        ("九部最近卖得咋样", "最近"),
        ("最近九部的销售额", "最近"),  # a department that starts with a numeral
        ("近期美国销量多少", "近期"),
        ("这段时间各渠道的销量", "这段时间"),
        ("最近一段时间哪个SKU卖得最好", "最近一段时间"),
    ],
)
def test_recent_days_uncounted_are_the_last_thirty(tmp_path, question, word):
    days, label = planned_window(plan("example", question, tmp_path))
    assert days == LAST_30
    assert label.startswith(word) and "近30天" in label


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("最近7天的销量", ("2026-12-24", "2026-12-30")),
        ("最近一周销售额", ("2026-12-24", "2026-12-30")),
    ],
)
def test_a_count_after_recent_keeps_its_days(tmp_path, question, days):
    assert planned_window(plan("example", question, tmp_path))[0] == days


def test_a_few_recent_days_uncounted_still_ask(tmp_path):
    contract = plan("example", "最近几天的销量", tmp_path)
    assert contract["status"] == ASK
