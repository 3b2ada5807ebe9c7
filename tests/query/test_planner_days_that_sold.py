"""The days that sold at all (有销量的天数, 有几天出了单) are counted off the rows by day, each day
kept where its units are above nothing, as the days that sold nothing or past a bound are."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asked, planned, rows_shape, told


@pytest.mark.parametrize(
    ("question", "field", "member", "written"),
    [
        ("11月QM10024有销量的天数", "qm_sku", "QM10024", "有销量"),
        ("上个月销售二部有几天出了单", "dept_name", "销售二部", "出了单"),
        ("上月加拿大站有出单的天数是多少", "country_name", "加拿大", "有出单"),
        # a bound in pieces keeps its own figure's days
        ("上个月日本站卖出超过40件的天数", "country_name", "日本", "超过40件"),
    ],
)
def test_the_days_that_sold_are_rows_by_day(tmp_path, question, field, member, written):
    contract = plan_today("example", question, tmp_path)
    dimensions, metrics, _, limit, filters = rows_shape(planned(contract))
    assert (dimensions, metrics, limit) == (["biz_date"], ["units"], None)
    assert filters[field] in (member, [member])
    assert written in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        "上个月各ASIN有销量的天数",
        # a share of the days is no count of them, nor a member's share of the rows
        "上个月九部有销量的天数占比",
        "上个月九部没出单的天数占比",
    ],
)
def test_the_days_that_sold_still_ask_where_no_count_of_them_answers(tmp_path, question):
    assert "天数" in asked(plan_today("example", question, tmp_path))
