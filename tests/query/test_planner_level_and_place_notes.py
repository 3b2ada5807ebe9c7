"""What the answer is told of two stock levels compared, and of a place asked alone: a level is
read on one day for each period, so no note of the periods' lengths or of daily means applies to
it; a place comes back as the last of the first rows, which the note says as it is."""

import pytest

from support.period_plans import accounts, plan
from support.read_plans import dimensions, planned, told

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import

ONE_DAY_EACH = "各为上面写明的那一天的库存水平，库存不相加，也不求日均"


@pytest.mark.parametrize(
    "question",
    [
        "可售库存跟上周日比少了多少",
        "在途库存比上周五多了多少",
        "预留库存比昨天高吗",
        "可售库存比上周一多吗",
    ],
)
def test_a_level_against_a_day_is_told_no_lengths_or_means(accounts, tmp_path, question):
    contract = plan(accounts, tmp_path, "example", question)
    assert "biz_date" in dimensions(planned(contract))
    text = told(contract)
    assert ONE_DAY_EACH in text
    assert "两段天数不同" not in text and "合计，或上面写明的日均" not in text


@pytest.mark.parametrize(
    ("question", "lengths"),
    [
        # Sales over unlike lengths are totals, whose gap holds the days between them.
        ("本月销量比昨天多了多少", "两段天数不同（30 天与 1 天）"),
        ("本月销售额是不是比昨天高", "两段天数不同（30 天与 1 天）"),
    ],
)
def test_totals_of_unlike_lengths_are_still_told_so(accounts, tmp_path, question, lengths):
    contract = plan(accounts, tmp_path, "example", question)
    planned(contract)
    text = told(contract)
    assert lengths in text and ONE_DAY_EACH not in text


@pytest.mark.parametrize(
    "question", ["可售库存近7天比前7天高吗", "在途库存近14天比之前14天少了多少"]
)
def test_levels_of_periods_of_several_days_are_each_read_on_its_last_day(
    accounts, tmp_path, question
):
    contract = plan(accounts, tmp_path, "example", question)
    planned(contract)
    text = told(contract)
    assert "不止一天的时段取其中最后一个有快照的日期，并写明所取的日期" in text
    assert ONE_DAY_EACH not in text and "合计，或上面写明的日均" not in text


def test_levels_day_by_day_are_no_two_periods(accounts, tmp_path):
    contract = plan(accounts, tmp_path, "example", "可售库存近7天每天的变化")
    assert dimensions(planned(contract)) == ["biz_date"]
    assert "两段天数不同" not in told(contract) and ONE_DAY_EACH not in told(contract)


@pytest.mark.parametrize(
    ("question", "limit", "answer"),
    [
        ("上个月销售额排第二的ASIN是", 2, "其中第 2 行即所问的答案"),
        ("近30天销量第3名是哪个国家", 3, "其中第 3 行即所问的答案"),
        ("上个月销售额排名第三的ASIN", 3, "其中第 3 行即所问的答案"),
        ("上月销量第二到第三名的部门", 3, "其中第 2 到第 3 行即所问的答案"),
    ],
)
def test_a_place_asked_alone_is_told_as_the_last_of_the_first_rows(
    accounts, tmp_path, question, limit, answer
):
    contract = plan(accounts, tmp_path, "example", question)
    template = planned(contract)
    assert template["limit"] == limit and "offset" not in template
    text = told(contract)
    assert "本次不跳过前面的行" in text and answer in text
    assert "无法跳过" not in text


@pytest.mark.parametrize(
    ("question", "answer"),
    [
        # Two periods each ranked: the rows come sorted by the first alone.
        ("上月和本月销量第二名的ASIN", "两个时段各自的第 2 名"),
        ("10月和11月销售额第三名的国家分别是", "两个时段各自的第 3 名"),
        ("上月销量第二名的ASIN 本月呢", "两个时段各自的第 2 名"),
        # A total asked first, or a share, needs every row.
        ("九部上月销售额多少，销量第二名的ASIN是哪个", "返回完整结果集，其中第 2 行即所问的答案"),
        ("上月销量第二的ASIN占总销量多少", "返回完整结果集，其中第 2 行即所问的答案"),
    ],
)
def test_a_place_over_rows_that_no_limit_cuts_says_so(accounts, tmp_path, question, answer):
    contract = plan(accounts, tmp_path, "example", question)
    template = planned(contract)
    assert template["limit"] is None
    text = told(contract)
    assert answer in text and "只返回前" not in text
    if "两个时段" in answer:
        assert "对比期的第" in text and "须按对比期的数值同样排出名次" in text
