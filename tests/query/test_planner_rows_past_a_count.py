"""The rows left once the first ones are set aside (除了前两名 其他ASIN, 去掉前3名剩下的SKU) come
back whole and in order, with the answer told to drop the first rows; a count written with 钱 for
前 limits the rows as 前 does."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import planned, rows_shape, told

PAST = "用户要求的是排在前 {} 名之后的行"


@pytest.mark.parametrize(
    ("question", "rows", "metric", "first"),
    [
        ("上月除了前两名 其他asin销售额加起来多少", "asin", "sales_amount", 2),
        ("上月除去前三名 剩下的sku销量合计", "qm_sku", "units", 3),
        ("上月除了前3 其余国家销量加起来", "country_name", "units", 3),
        ("上月销售额去掉前两名 剩下的asin", "asin", "sales_amount", 2),
        ("上月除了前两名以外的asin销售额", "asin", "sales_amount", 2),
    ],
)
def test_the_rows_past_a_count_come_back_whole_and_in_order(
    tmp_path, question, rows, metric, first
):
    contract = plan_today("example", question, tmp_path)
    dimensions, metrics, order, limit, _ = rows_shape(planned(contract))
    assert (dimensions, metrics, order, limit) == ([rows], [metric], [(metric, True)], None)
    assert PAST.format(first) in told(contract)


def test_dropping_what_lies_outside_the_first_rows_is_not_the_rows_past_them(tmp_path):
    # 去掉前两名以外的 keeps the first two
    contract = plan_today("example", "上月销售额去掉前两名以外的asin", tmp_path)
    assert PAST.format(2) not in told(contract)


@pytest.mark.parametrize(
    ("question", "metric", "limit"),
    [
        ("上个月 销量钱三 的ASIN", "units", 3),
        ("上月销售额钱2的asin", "sales_amount", 2),
    ],
)
def test_a_count_typed_with_qian_limits_the_rows(tmp_path, question, metric, limit):
    contract = plan_today("example", question, tmp_path)
    _, metrics, order, rows, _ = rows_shape(planned(contract))
    assert (metrics, order, rows) == ([metric], [(metric, True)], limit)
    assert "原文「钱」按「前」理解（疑似笔误）" in told(contract)
