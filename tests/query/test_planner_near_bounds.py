"""A bound asked how near the figure is (快超过1000了吗, 差不多过万, 将近1万, 才超过500) runs the
one total, and the answer gives it with what lies between it and the number, never a bare yes or
no; rows held to such a bound run, told that how near is near is not written and how it is
read. 已经超过 and
刚超过 stay plain bounds, answered yes or no."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import ACCOUNTS, WHOLE_BOUND_ASKED, asks, planned, rows_shape, told

NEAR = "用户问的是整体数值离条件中的数值还有多近（"
WHOLE = WHOLE_BOUND_ASKED


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "figure", "written"),
    [
        ("{dept}上个月销量快超过1000了吗", 0, "快超过1000"),
        ("{dept}上个月销售额快要突破5万了吧", 1, "快要突破5万"),
        ("上个月{dept}销售额快达到10万了吗", 1, "快达到10万"),
        ("{dept}上个月销量差不多过万了吗", 0, "差不多过万"),
        ("{dept}上周销量马上破千了吗", 0, "马上破千"),
        ("{dept}上个月销量才超过500", 0, "才超过500"),
        ("{dept}上个月销售额将近1万了吗", 1, "将近1万"),
        ("{dept}上个月销量接近3000了没", 0, "接近3000"),
        ("{dept}上个月销量快到1000了吗", 0, "快到1000"),
        ("{dept}上个月销售额是不是快超过5万了", 1, "是不是快超过5万"),
        ("{dept}上个月销售额已经快超过10万了吗", 1, "已经快超过10万"),
        ("{dept}上个月销量有没有快超过1000", 0, "有没有快超过1000"),
    ],
)
def test_a_total_asked_how_near_a_number_runs_that_total(tmp_path, name, question, figure, written):
    units, sales, dept, _ = ACCOUNTS[name]
    contract = plan_today(name, question.format(dept=dept), tmp_path)
    template = planned(contract)
    assert template["dimensions"] == []
    assert [item["field"] for item in template["metrics"]] == [(units, sales)[figure]]
    text = told(contract)
    assert NEAR in text and f"”{written}" in text and "“”" not in text and "相差多少" in text, text
    assert WHOLE not in text


@pytest.mark.parametrize(
    "question",
    ["上个月九部销量已经超过1000了吗", "上个月九部销量刚超过1000了吗", "上个月九部销售额过万了吗"],
)
def test_a_plain_bound_on_a_total_is_still_answered_yes_or_no(tmp_path, question):
    text = told(plan_today("example", question, tmp_path))
    assert WHOLE in text and NEAR not in text


@pytest.mark.parametrize(
    ("question", "written"),
    [
        ("上个月各ASIN销量快超过500了吗", "快超过500"),
        ("上个月销量接近1000的SKU", "接近1000"),
        ("上个月哪些国家销售额将近1万", "将近1万"),
        ("上个月销售额近万的ASIN", "近万"),
        ("本月销量小一千的SKU", "小一千"),
        ("上周销量近千的渠道", "近千"),
        ("上月销售额近十万的国家", "近十万"),
        ("本月销量快一千的ASIN", "快一千"),
        ("上周销售额小十万的渠道", "小十万"),
        ("上个月销售额近两万的渠道", "近两万"),
        ("本月销售额小两万的国家", "小两万"),
    ],
)
def test_rows_near_a_number_run_and_say_how_near_was_read(tmp_path, question, written):
    contract = plan_today("example", question, tmp_path)
    assert planned(contract)["dimensions"]
    text = told(contract)
    assert f"”{written}，原文没有写明多近才算接近：按未超过该数值" in text, text
    assert "写明各行与该数值相差多少" in text and NEAR not in text


@pytest.mark.parametrize(
    "question", ["将近30天的销量", "接近一个月的销售额", "九部销量快到30天了吗"]
)
def test_a_window_of_days_is_no_bound(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert "多近才算接近" not in asks(contract) and NEAR not in told(contract)


@pytest.mark.parametrize(
    "question", ["九部上个月销量占比接近30%了吗", "上周日本销售额份额将近四成了没"]
)
def test_a_share_near_a_number_is_asked_about_not_judged(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert asks(contract) and WHOLE not in told(contract) and NEAR not in told(contract)


@pytest.mark.parametrize(
    ("question", "written"),
    [("上个月销量才超过500的SKU", "才超过500"), ("上周销售额才刚过万的渠道", "才刚过万")],
)
def test_rows_only_just_past_a_number_keep_those_over_it(tmp_path, question, written):
    contract = plan_today("example", question, tmp_path)
    assert planned(contract)["dimensions"]
    text = told(contract)
    assert f"”{written}，原文没有写明超过多少才算刚过：按已超过该数值" in text, text
    assert "按未超过该数值" not in text


@pytest.mark.parametrize(
    ("question", "figure", "limit"),
    [
        ("上个月销量最小十个ASIN", "units", 10),
        # more places than the account has SKUs: every row, lowest first
        ("本月销售额最小一百个SKU", "sales_amount", None),
    ],
)
def test_the_smallest_rows_are_a_rank_not_rows_near_a_number(tmp_path, question, figure, limit):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[2:4] == ([(figure, False)], limit)
    assert "满足条件的行" not in told(contract)
