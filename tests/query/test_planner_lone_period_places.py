"""A period asked whether it holds a place among periods of its kind (上周是不是最高的一周) is
never planned on its own window, whose rows could only make it the highest of one: the ask names
the period asked and the periods it may be set against. A window that holds the periods ranked,
and a member's place among members, still plan."""

import pytest

from support.accounts import plan_today, today  # noqa: F401
from support.read_plans import asked, dimensions, planned, window


@pytest.mark.parametrize(
    ("question", "period", "kind"),
    [
        ("上周是不是销量最高的一周", "「上周」", "哪些周"),
        ("本周算不算销售额最多的那个星期", "「本周」", "哪些周"),
        ("11月是不是销量最高的月份", "「2026年11月」", "哪些月份"),
        ("上个月销售额是不是最好的一个月", "「上个月」", "哪些月份"),
        ("本季度是不是销量最高的一个季度", "「本季度」", "哪些季度"),
        # the periods named beside it, where the window is that period alone
        ("今年11月在各月里销量是不是最高", "「2026年11月」", "哪些月份"),
        ("上周在各周里销售额是不是最低", "「上周」", "哪些周"),
        # a window no longer than a week holds no other week either
        ("最近7天是不是销售额最高的一周", "「最近7天」", "哪些周"),
        # a day among days, whose one row would rank first of one
        ("昨天是不是销量最高的一天", "「昨天」", "哪些日子"),
        ("今天销售额是不是最多的那天", "「今天」", "哪些日子"),
        # the window's own place, with no rows named to rank inside it
        ("本月的销售额是不是最高", "「本月」", "哪些月份"),
        ("本季度销量算不算最多", "「本季度」", "哪些季度"),
        ("昨天销售额最高吗", "「昨天」", "哪些日子"),
        # its first place asked with 吗, and a year among years
        ("上周销量是第一吗", "「上周」", "哪些周"),
        ("本月销售额是第一名吗", "「本月」", "哪些月份"),
        ("今年销量是不是最高的一年", "「今年」", "哪些年份"),
        ("今年销售额是最高的吗", "「今年」", "哪些年份"),
        ("今年是不是最好的一年", "「今年」", "哪些年份"),
        # no figure named, and the low end asked with 吗
        ("今年是第一名吗", "「今年」", "哪些年份"),
        ("上周最差吗", "「上周」", "哪些周"),
    ],
)
def test_a_period_asked_of_its_place_among_its_kind_asks_what_to_set_it_against(
    tmp_path, question, period, kind
):
    text = asked(plan_today("example", question, tmp_path))
    assert f"要把{period}与{kind}相比" in text


def test_a_rank_with_no_rows_and_no_yes_or_no_still_asks_for_the_rows(tmp_path):
    text = asked(plan_today("example", "本月销售额最高", tmp_path))
    assert "按哪个维度排名" in text and "哪些月份" not in text


@pytest.mark.parametrize(
    ("question", "start", "end", "field"),
    [
        # the periods ranked lie inside the window
        ("今年销量最高的月份", "2026-01-01", "2026-12-30", "biz_date"),
        ("今年哪个季度销售额最高", "2026-01-01", "2026-12-30", "biz_date"),
        ("上月哪周销量最高", "2026-11-01", "2026-11-30", "biz_date"),
        ("上月销售额最低的一周", "2026-11-01", "2026-11-30", "biz_date"),
        ("本月各周销量是不是都超过500", "2026-12-01", "2026-12-30", "biz_date"),
        # a member's place among members
        ("上月九部是不是销量最高的部门", "2026-11-01", "2026-11-30", "dept_name"),
        ("本月美国是不是销售额最高的国家", "2026-12-01", "2026-12-30", "country_name"),
        ("本季度九部季度销量是不是最多", "2026-10-01", "2026-12-30", "dept_name"),
        # days ranked inside a longer window, and rows ranked inside one day
        ("最近7天销量最高的一天", "2026-12-24", "2026-12-30", "biz_date"),
        ("昨天销量最高的ASIN", "2026-12-29", "2026-12-29", "asin"),
    ],
)
def test_periods_inside_the_window_and_members_still_plan(tmp_path, question, start, end, field):
    template = planned(plan_today("example", question, tmp_path))
    assert window(template)[:2] == (start, end)
    assert field in dimensions(template)
