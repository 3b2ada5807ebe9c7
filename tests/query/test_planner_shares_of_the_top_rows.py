"""Each one's share asked of the top rows (前三的渠道各占多少): every row comes back, ordered, and
each of the top rows is divided by the sum of all of them, not of the top rows. Their sum's share
(前两名合计占几成) is the one share of the top rows together over every row."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asks, planned, rows_shape, told

UNCUT = "未按前 {} 行截断"


@pytest.mark.parametrize(
    ("question", "rows", "figure", "count"),
    [
        ("上周销售额前3的渠道各占多少", "channel_name", "sales_amount", 3),
        ("本月销量前两名的部门分别占总销量几成", "dept_name", "units", 2),
        ("上个月前三的ASIN各自占销售额的比例", "asin", "sales_amount", 3),
    ],
)
def test_each_share_of_the_top_rows_is_over_every_row(tmp_path, question, rows, figure, count):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, order, limit, _ = rows_shape(planned(contract))
    assert (dimensions, order, limit) == ([rows], [(figure, True)], None)
    notes = told(contract)
    assert UNCUT.format(count) in notes and "除以所有行的合计" in notes


@pytest.mark.parametrize(
    ("question", "rows", "count"),
    [
        ("上个月销售额前三的国家加在一起占多少", "country_name", 3),
        ("本月销售额前两名的渠道合计占几成", "channel_name", 2),
        # the whole written with its figure after 占
        ("上个月前三的ASIN一共占总销售额多少", "asin", 3),
        ("上个月销量前两名的部门加起来占总销量的几成", "dept_name", 2),
    ],
)
def test_the_top_rows_added_up_are_one_share_over_every_row(tmp_path, question, rows, count):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, _, limit, _ = rows_shape(planned(contract))
    assert (dimensions, limit) == ([rows], None)
    notes = told(contract)
    assert f"须以排在前面的 {count} 行之和除以所有行的合计" in notes
    # the sum of the top rows is the part: no sum of every row is given as the answer
    assert "加起来的合计" not in notes


def test_the_top_rows_counted_alone_keep_their_cut(tmp_path):
    # no share asked: the rows stop at the count
    contract = plan_today("example", "上周销量前2的国家各卖了多少件", tmp_path)
    assert rows_shape(planned(contract))[3] == 2


@pytest.mark.parametrize(
    "question",
    [
        "上周销量前三的渠道占多少",
        "上个月销售额前两名的国家占几成",
    ],
)
def test_the_top_rows_share_with_neither_each_nor_sum_asks_which(tmp_path, question):
    # each one's share or their sum's: the ask names both, not a word left unread
    message = asks(plan_today("example", question, tmp_path))
    assert "各自占全部的比例" in message and "合计占全部的比例" in message
    assert "未能识别" not in message
