"""A verb that ends in 上 (算上, 加上, 连上) before a period word: its 上 is the verb's, and the
period is the one written after it; the week and month before last, written as such, stay."""

import pytest

from support.accounts import plan_today as plan
from support.accounts import today  # noqa: F401
from support.read_plans import window


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("算上上周的销量一共多少", ("2026-12-21", "2026-12-27")),
        ("连上上周一共卖了多少件", ("2026-12-21", "2026-12-27")),
        ("算上上个月，销售额一共多少", ("2026-11-01", "2026-11-30")),
        ("带上上季度的销售额看看", ("2026-07-01", "2026-09-30")),
        # written alone, or compared with, the period before last is kept
        ("上上周销量多少", ("2026-12-14", "2026-12-20")),
        ("上上个月的销售额", ("2026-10-01", "2026-10-31")),
        ("加上上上周的销量一共多少", ("2026-12-14", "2026-12-20")),
    ],
)
def test_the_period_after_a_verb_is_the_one_written(tmp_path, question, days):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned", contract["model_view"].get("clarification_messages_zh")
    assert window(contract["execution_ref"]["query_template"]) == days


def test_a_period_compared_with_keeps_the_one_before_last(tmp_path):
    contract = plan("example", "上周比上上周销量涨了还是跌了", tmp_path)
    assert contract["status"] == "planned"
    assert "上上周" in contract["model_view"]["time_scope_zh"]


@pytest.mark.parametrize(
    ("question", "compared"),
    [
        # caught up with a period, and no period to compare it with: asked, not a total
        ("赶上上周的销量了吗", None),
        ("美国赶上上个月的销售额没有", None),
        # the period that caught up is written first: the two are compared
        ("这周赶上上周的销量了吗", "上周"),
        ("本月赶上上个月的销售额了吗", "上个月"),
    ],
)
def test_catching_up_with_a_period_compares_or_asks(tmp_path, question, compared):
    contract = plan("example", question, tmp_path)
    if compared is None:
        assert contract["status"] == "clarify_required"
        assert "赶上" in " ".join(contract["model_view"]["clarification_messages_zh"])
    else:
        assert contract["status"] == "planned"
        assert f"对比期 {compared}" in contract["model_view"]["time_scope_zh"]


@pytest.mark.parametrize("question", ["参加上上周活动的ASIN销量", "增加上上周的销量数据"])
def test_a_word_ending_in_jia_that_counts_nothing_in_keeps_the_week_before_last(tmp_path, question):
    contract = plan("example", question, tmp_path)
    assert contract["model_view"]["time_scope_zh"].startswith("上上周：2026-12-14 ~ 2026-12-20")
