"""A bound in pieces written with Chinese numerals (卖了两件, 超过二十件), after 要 or 有
(至少要100件, 起码有3件) or with the verb of selling between the superlative and its number
(最少卖了5件) is a bound on the figure, as with digits: never a rank, nor a passage left unread."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asked, planned, rows_shape, told

MEETS = "用户要求的是满足条件的行"
FIRST_ROW = "排在最前的一行"


@pytest.mark.parametrize(
    ("question", "rows", "order"),
    [
        ("上个月至少卖了两件的ASIN", ["asin"], True),
        ("近7天卖出超过二十件的国家", ["country_name"], True),
        ("上周九部起码有3件的SKU", ["qm_sku"], True),
        ("本月销量至少要一百件的ASIN", ["asin"], True),
        # the superlative bounds where the verb stands between it and the number
        ("上周销量最少卖了5件的SKU", ["qm_sku"], True),
        ("上周最多卖了五件的部门", ["dept_name"], False),
        ("上周起码要卖10件的部门", ["dept_name"], True),
        # 要 or 有 between the superlative and its number
        ("上周销量最少要二十件的ASIN", ["asin"], True),
        ("上月最多有3件的SKU", ["qm_sku"], False),
        ("上月卖出不下于五件的ASIN", ["asin"], True),
        ("上个月销售两百件以上的ASIN", ["asin"], True),
    ],
)
def test_bounds_in_words_keep_the_rows_that_meet_them(tmp_path, question, rows, order):
    contract = plan_today("example", question, tmp_path)
    shape = rows_shape(planned(contract))
    assert shape[:2] == (rows, ["units"]), question
    text = told(contract)
    assert MEETS in text and FIRST_ROW not in text, text
    # at least sorts from the most, at most from the fewest
    assert shape[2] == [("units", order)], question


@pytest.mark.parametrize(
    "question",
    [
        # a rank of the fewest, with no number after it, stays a rank
        "上周销量最少的SKU",
        "上个月卖得最少的两个ASIN",
    ],
)
def test_a_superlative_with_no_number_still_ranks(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert MEETS not in told(contract)


def test_a_stock_in_chinese_numerals_keeps_its_own_pieces(tmp_path):
    contract = plan_today("example", "可售库存不到五件的ASIN", tmp_path)
    shape = rows_shape(planned(contract))
    assert shape[1] == ["sellable_qty"]
    assert "按销量（卖出的件数）理解" not in told(contract)


def test_pieces_in_numerals_with_no_bound_still_ask(tmp_path):
    assert asked(plan_today("example", "上周九部的两件", tmp_path))
