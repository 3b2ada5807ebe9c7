"""The edges of the days that hold data: rows by day that begin after the window's first day or
end before its last are told as days with no data, never as days of 0; part weeks at a window's
edges are not ranked against whole ones; and days before a window that happen to be a calendar
month are told as that month."""

import pytest

from kelvra.query.services.planner import entry
from support.accounts import (
    EMAIL,
    TODAY,
    account,
    plan_today,
    today,  # noqa: F401  today pins the business day
)
from support.read_plans import told
from support.sample_account import sample


def run(question, qm, tmp_path):
    answer = entry.run_flow(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)
    assert answer["status"] == "planned", answer["model_view"].get("clarification_messages_zh")
    return answer["result_disclosures"].get("data_days_zh")


def test_rows_by_day_that_begin_late_and_end_before_today_are_told_as_no_data(tmp_path):
    # twenty days of data, up to yesterday
    qm = sample.SqliteQueryManager(sample.create(tmp_path / "short.db", today=TODAY, days=20))
    note = run("这个月每天的销量", qm, tmp_path)
    assert "有行的日子是 2026-12-10 至 2026-12-29（所查时间窗是 2026-12-01 至 2026-12-30）" in note
    assert "2026-12-10 之前没有任何行" in note and "2026-12-29 之后没有任何行" in note
    assert "不是 0" in note
    # a month before the data has no rows at all, which the empty result tells instead
    assert run("11月每天的销量", qm, tmp_path) is None


@pytest.mark.parametrize(
    ("question", "narrowed"),
    [("QM10023这个月每天的销量", "qm_sku"), ("日本站这个月每天的销量", "country_name")],
)
def test_rows_kept_to_a_member_do_not_tell_its_days_without_rows_as_no_data(
    tmp_path, question, narrowed
):
    # a member with no row on a day may have sold nothing that day: the rows cannot tell
    qm = sample.SqliteQueryManager(sample.create(tmp_path / "short.db", today=TODAY, days=20))
    note = run(question, qm, tmp_path)
    assert "有行的日子是 2026-12-10 至 2026-12-29" in note
    assert f"按 {narrowed} 筛选过" in note and "二者无从区分" in note
    assert "不是 0" not in note and "数据从 2026-12-10 才开始" not in note


def test_rows_that_hold_the_window_or_no_day_say_nothing_of_edges(tmp_path):
    qm = account("example", tmp_path, TODAY)
    for question in ("上个月每天的销量", "上个月各ASIN销量", "上月每天各部门的销售额"):
        assert run(question, qm, tmp_path) is None, question
    # the months before the data began, in rows by day over the year
    note = run("今年哪个月销售额最高", qm, tmp_path)
    assert "2026-09-01 之前没有任何行" in note and "须注明其有数据的天数" in note


def test_part_weeks_at_the_window_edges_are_not_ranked_against_whole_weeks(tmp_path):
    text = told(plan_today("example", "11月按周看 哪周销量最低", tmp_path))
    assert "2026-11-30 起的一周（1/7 天）" in text
    assert "不得与完整的周直接相比" in text


def test_days_before_that_happen_to_be_a_calendar_month_are_told_so(tmp_path):
    (tmp_path / "month").mkdir()
    (tmp_path / "days").mkdir()
    text = told(plan_today("example", "最近一个月卖了多少 比前一个月呢", tmp_path / "month"))
    assert "对比期恰好是 2026年11月整月，本期从 2026-12-01 月初起算" in text
    assert "而不是自然月" not in text
    # days before that fall across two months keep the reading by days on end
    text = told(plan_today("example", "最近20天销量比前20天", tmp_path / "days"))
    assert "按连续天数而不是自然月或自然周比较" in text
