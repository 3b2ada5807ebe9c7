"""The rows left once the first ones are set aside (除了前两名 其他ASIN, 去掉前3名剩下的SKU) come
back whole and in order, with the answer told to drop the first rows; a count written with 钱 for
前 limits the rows as 前 does."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import planned, rows_shape, said, told

PAST = "用户要求的是排在前 {} 名之后的行"


@pytest.mark.parametrize(
    ("question", "rows", "metric", "first"),
    [
        ("上月除了前两名 其他asin销售额加起来多少", "asin", "sales_amount", 2),
        ("上月除去前三名 剩下的sku销量合计", "qm_sku", "units", 3),
        ("上月除了前3 其余国家销量加起来", "country_name", "units", 3),
        ("上月销售额去掉前两名 剩下的asin", "asin", "sales_amount", 2),
        ("上月除了前两名以外的asin销售额", "asin", "sales_amount", 2),
        ("上月除去前3名以外 剩下的sku销量合计", "qm_sku", "units", 3),
        # the figure before 前两名以外 is the rank's, and refuses nothing
        ("上月销售额前两名以外的asin", "asin", "sales_amount", 2),
        ("上月销量前三名之外的sku", "qm_sku", "units", 3),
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
    "question",
    [
        # the first days or months of a window are no rows of a rank
        "上个月不算前三天 销量多少",
        "今年除了前3个月 其他月份的销量",
        "近7天去掉前两天的销售额",
    ],
)
def test_dropping_the_first_days_is_no_rank(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    everything = said(contract)
    assert "用户要求了排名" not in everything
    assert "名之后的行" not in everything


@pytest.mark.parametrize(
    ("question", "rows", "limit"),
    [
        ("上个月 销售额前5 的sku", ["qm_sku"], 5),
        ("上个月销量前三 的国家", ["country_name"], 3),
        ("上个月销量前三的国家", ["country_name"], 3),
    ],
)
def test_a_blank_before_the_field_after_a_rank_keeps_it(tmp_path, question, rows, limit):
    dimensions, _, _, planned_limit, _ = rows_shape(
        planned(plan_today("example", question, tmp_path))
    )
    assert (dimensions, planned_limit) == (rows, limit)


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
