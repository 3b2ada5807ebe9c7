"""Which weekday sells best over a period (上个月周几卖得最好, 一周里哪天最多) comes by day,
unsorted and uncut, for the answer to put each weekday's days together: by their totals where
every weekday holds as many days, by their means per day where not, as it is told; today, not
over, is left out. A day ranked (哪天最高) and a count of days or weeks (这周几天, 近几周) are no
weekday. Today is Wednesday 2026-12-30."""

import pytest

from support.accounts import plan_at as plan
from support.read_plans import dimensions, planned, told, window

__all__ = ["plan"]  # a fixture: pytest finds it here through the import

WEEKDAYS = "用户问的是星期几"


@pytest.mark.parametrize(
    ("question", "bounds", "how"),
    [
        ("上个月周几卖得最好", ("2026-11-01", "2026-11-30"), "按各自的日均"),
        ("2025年3月销量多少，是星期几最多", ("2025-03-01", "2025-03-31"), "按各自的日均"),
        ("上个月一周里哪天销售额最高", ("2026-11-01", "2026-11-30"), "按各自的日均"),
        ("一周中哪一天卖得最好 上个月", ("2026-11-01", "2026-11-30"), "按各自的日均"),
        ("11月23号到12月20号礼拜几销量最低", ("2026-11-23", "2026-12-20"), "按各自的合计"),
        ("近30天周几卖得最差", ("2026-12-01", "2026-12-29"), "按各自的日均"),
    ],
)
def test_the_weekdays_are_read_off_the_rows_by_day(plan, question, bounds, how):
    contract = plan(question)
    template = planned(contract)
    assert dimensions(template) == ["biz_date"]
    assert window(template) == bounds
    assert not template.get("orderBy") and not template.get("limit"), template
    text = told(contract)
    assert WEEKDAYS in text and how in text, text


def test_the_days_of_each_weekday_are_counted(plan):
    text = told(plan("上个月周几卖得最好"))
    assert "周日 5 天" in text and "周二 4 天" in text


def test_today_is_left_out_of_the_weekdays(plan):
    # Wednesday the 30th is not over: counted, it would pull the Wednesdays' mean down
    contract = plan("本月周几卖得最好")
    assert window(planned(contract)) == ("2026-12-01", "2026-12-29")
    text = told(contract)
    assert "不计今天 2026-12-30" in text
    assert "周二 5 天" in text and "周三 4 天" in text, text


def test_a_week_to_today_says_its_weekday_holds_no_whole_day(plan):
    text = told(plan("近7天周几卖得最多"))
    assert "不计今天 2026-12-30" in text and "周三 0 天" in text, text


def test_a_stock_by_weekday_is_a_mean_level(plan):
    assert "平均库存水平" in told(plan("上个月可售库存周几最低"))


@pytest.mark.parametrize(
    "question", ["上个月哪天销量最高", "上个月近几周销量", "11月销售额最高的那天是周几"]
)
def test_a_day_or_a_count_of_weeks_is_no_weekday(plan, question):
    contract = plan(question)
    if contract["status"] == "planned":
        assert WEEKDAYS not in told(contract)
