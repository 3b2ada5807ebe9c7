"""Two ways that a plain question was read wrong without a word of it asked: blanks between its
period, a member and the figure taken for a follow-up after a question of every row, and English
"sales" before a bound taken for the amount although the unit after the number counts pieces."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import planned, rows_shape, told


@pytest.mark.parametrize(
    ("question", "field", "member", "figure"),
    [
        ("上周 B0E5678901 销量多少", "asin", "B0E5678901", "units"),
        ("上个月 QM10024 销售额是多少", "qm_sku", "QM10024", "sales_amount"),
        ("上月  加拿大站 卖了多少件", "country_name", "加拿大", "units"),
        ("上周 销售二部 销售额多少", "dept_name", "销售二部", "sales_amount"),
    ],
)
def test_blanks_between_the_parts_of_one_question_keep_to_its_member(
    tmp_path, question, field, member, figure
):
    contract = plan_today("example", question, tmp_path)
    dimensions, metrics, _, _, filters = rows_shape(planned(contract))
    assert (dimensions, metrics) == ([], [figure])
    assert filters[field] in (member, [member])
    assert "后一句追问" not in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        # a question of every row before the blank: the member after it is asked on its own
        "上周销量多少 九部呢",
        "上周销售额 B0C1234567 多少",
    ],
)
def test_a_member_after_a_question_of_its_own_is_still_a_follow_up(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert "后一句追问" in told(contract)


@pytest.mark.parametrize(
    ("question", "bound"),
    [
        ("asins with sales over 300 units last month", "units"),
        ("last month sku sales more than 50 units", "units"),
        ("上月sales超过200件的ASIN", "units"),
        # the rows named between the figure and its bound
        ("sales of each country over 1k units last week", "units"),
        ("sales by country last week, under 50 units", "units"),
        # no unit after the number keeps the amount
        ("asins with sales over 3000 last month", "sales_amount"),
    ],
)
def test_the_unit_after_an_english_sales_bound_names_its_figure(tmp_path, question, bound):
    contract = plan_today("example", question, tmp_path)
    _, _, order, _, _ = rows_shape(planned(contract))
    assert order[0][0] == bound
    assert f"“{'销量' if bound == 'units' else '销售额'}”" in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        "上个月超过8000元的ASIN",
        "上周销售超过3000块的SKU有哪些",
        "本月卖了不到2000元的国家",
    ],
)
def test_money_after_a_bound_with_no_figure_names_the_amount(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    _, metrics, order, _, _ = rows_shape(planned(contract))
    assert metrics == ["sales_amount"] and order[0][0] == "sales_amount"
    assert "按销售额（卖出的金额）理解" in told(contract)


@pytest.mark.parametrize("question", ["上个月运费超过50元的ASIN", "上月退款超过500元的ASIN"])
def test_money_of_another_figure_is_not_the_amount_sold(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
