"""A weekday written right after a month (上个月周日, 11月的周一, 本月周六和周日) is that weekday's
days of the month, each shown apart, as 每个周日 reads; a mean over them is one mean over those
days. A weekday after 上 or 这 stays the one day of that week. Today is Wednesday 2026-12-30."""

import re

import pytest

from support.accounts import plan_at as plan
from support.read_plans import dimensions, planned, told, window

__all__ = ["plan"]  # a fixture: pytest finds it here through the import


def picked_days(notes):
    return re.findall(r"周[一二三四五六日]（(\d{4}-\d\d-\d\d) 至 \1，1 天）", notes)


@pytest.mark.parametrize(
    ("question", "bounds", "days"),
    [
        (
            "上个月周日的销量",
            ("2026-11-01", "2026-11-30"),
            ["2026-11-01", "2026-11-08", "2026-11-15", "2026-11-22", "2026-11-29"],
        ),
        (
            "上月周日销量",
            ("2026-11-01", "2026-11-30"),
            ["2026-11-01", "2026-11-08", "2026-11-15", "2026-11-22", "2026-11-29"],
        ),
        (
            "11月的周一卖了多少",
            ("2026-11-01", "2026-11-30"),
            ["2026-11-02", "2026-11-09", "2026-11-16", "2026-11-23", "2026-11-30"],
        ),
        (
            "上月星期六和星期天的销售额",
            ("2026-11-01", "2026-11-30"),
            ["2026-11-01", "2026-11-07", "2026-11-08", "2026-11-14", "2026-11-15"]
            + ["2026-11-21", "2026-11-22", "2026-11-28", "2026-11-29"],
        ),
        (
            "10月份里的礼拜五卖了几件",
            ("2026-10-01", "2026-10-31"),
            ["2026-10-02", "2026-10-09", "2026-10-16", "2026-10-23", "2026-10-30"],
        ),
    ],
)
def test_a_weekday_after_a_month_is_its_days_of_that_month(plan, question, bounds, days):
    contract = plan(question)
    template = planned(contract)
    assert dimensions(template) == ["biz_date"]
    assert window(template) == bounds
    assert picked_days(told(contract)) == days


def test_a_mean_over_a_weekday_of_a_month_divides_by_its_days(plan):
    contract = plan("11月周三的平均销量")
    assert dimensions(planned(contract)) == ["biz_date"]
    assert "每周三共 4 天：2026-11-04、2026-11-11、2026-11-18、2026-11-25" in told(contract)


@pytest.mark.parametrize(("question", "day"), [("上周日的销量", "2026-12-27")])
def test_a_weekday_of_a_week_named_stays_one_day(plan, question, day):
    template = planned(plan(question))
    assert window(template) == (day, day)
    assert dimensions(template) == []
