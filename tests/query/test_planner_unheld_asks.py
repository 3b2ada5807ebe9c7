"""What the account cannot give, asked about in words that say why: a bound set by a level that no
dataset holds, and a question that names no figure, which is told the figures there are rather than
topics the account may lack."""

import pytest

from support.period_plans import accounts, plan, planned_or_asked
from support.read_plans import planned, rows_shape

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import


def messages(contract):
    return planned_or_asked(contract, True)["model_view"]["clarification_messages_zh"]


@pytest.mark.parametrize(
    ("question", "bound"),
    [
        ("可售库存低于安全库存的asin", "安全库存"),
        ("可售库存低于安全线的sku有哪些", "安全线"),
        ("哪些asin可售库存在警戒线以下", "警戒线"),
        ("上月销售额没达到目标的部门", "目标"),
        ("九部上月销售额到目标了吗", "目标"),
        # a target or a forecast after 比 is no second period, and the time before it stays read
        ("本周销售额比预期多吗", "预期"),
        ("这个月九部销量比计划低吗", "计划"),
        ("上周日本销量比预期少不少", "预期"),
        ("上季度销售额超预算了吗", "预算"),
        ("本月销售额比指标高吗", "指标"),
    ],
)
def test_a_bound_set_by_a_level_no_dataset_holds_asks_for_the_number(
    accounts, tmp_path, question, bound
):
    (message,) = messages(plan(accounts, tmp_path, "example", question))
    assert message.startswith(
        f"原文以「{bound}」为界，但当前账号的数据集没有「{bound}」这一数值"
    ), message
    assert "请给出具体的数值" in message


def test_a_bound_given_as_a_number_still_runs(accounts, tmp_path):
    contract = plan(accounts, tmp_path, "example", "可售库存低于100的asin")
    assert rows_shape(planned(contract))[:3] == (
        ["asin"],
        ["sellable_qty"],
        [("sellable_qty", False)],
    )


FIGURES = "当前账号的数据集可查的指标有销售额、销量、可售库存、在途库存、预留库存"


@pytest.mark.parametrize(
    ("question", "first"),
    [
        # beside the ask of the member it cannot see
        ("销售三部上个月在各部门里排第几", "部门“销售三部”没有唯一完整等值的授权成员"),
        # beside the ask of a time to come
        ("B0C1234567明天情况如何", "原文所问的时间“明天”在今天"),
        ("远川上个月咋样", None),
    ],
)
def test_a_question_naming_no_figure_is_told_the_figures_there_are(
    accounts, tmp_path, question, first
):
    asks = messages(plan(accounts, tmp_path, "example", question))
    if first:
        assert asks[0].startswith(first), asks
    assert FIGURES in asks[-1], asks
    assert not any("如销售、广告、库存、物流" in text for text in asks), asks
