"""The days before or after a festival said again as 节 (国庆跟节前一周, 双十一和节后三天), read
with any joining word before them; and a span from one festival to another, whose days a count
after it says again, or which the answer is told it took where the count differs. The days of
such a span said again (这段时间) are its own, never the recent days set against it."""

import pytest

from support.accounts import plan_today, read, today  # noqa: F401  today pins the business day
from support.read_plans import asks, compared, planned, told

RUN, ASK = "planned", "clarify_required"


def plan(question, tmp_path):
    return plan_today("example", question, tmp_path)


@pytest.mark.parametrize(
    ("question", "window", "other"),
    [
        # the golden week against as many days right before it, whatever joins them
        ("国庆7天跟节前7天比销售额", ("2026-10-01", "2026-10-07"), ("2026-09-24", "2026-09-30")),
        ("国庆7天与节前7天的销量对比", ("2026-10-01", "2026-10-07"), ("2026-09-24", "2026-09-30")),
        ("国庆7天对比节前一周销售额", ("2026-10-01", "2026-10-07"), ("2026-09-24", "2026-09-30")),
        # 节 counts from the festival itself, not from the days counted before it
        (
            "双十一前三天和节后三天比销量",
            ("2026-11-08", "2026-11-10"),
            ("2026-11-12", "2026-11-14"),
        ),
    ],
)
def test_days_before_the_festival_said_again_are_compared(tmp_path, question, window, other):
    contract = plan(question, tmp_path)
    assert read(contract)[0] == RUN, asks(contract)
    assert (read(contract)[3], compared(planned(contract))) == (window, other)


@pytest.mark.parametrize(
    ("question", "window", "days"),
    [
        # a day and the days after it: both read by day, each told with its dates
        ("双十一和节后三天比销量", ("2026-11-11", "2026-11-14"), "2026-11-12 至 2026-11-14"),
        ("黑五跟节前一周比销售额", ("2026-11-20", "2026-11-27"), "2026-11-20 至 2026-11-26"),
        ("圣诞比节后两天卖得多吗", ("2026-12-25", "2026-12-27"), "2026-12-26 至 2026-12-27"),
        ("平安夜和节日前3天的销量比", ("2026-12-21", "2026-12-24"), "2026-12-21 至 2026-12-23"),
        # 前两天 after 节 is counted from the festival, not asked as a few recent days
        ("双十二与节前两天比销售额", ("2026-12-10", "2026-12-12"), "2026-12-10 至 2026-12-11"),
    ],
)
def test_days_around_a_festival_day_are_read_beside_it(tmp_path, question, window, days):
    contract = plan(question, tmp_path)
    status, _, _, read_window = read(contract)
    assert (status, read_window) == (RUN, window), asks(contract)
    assert days in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        # 节 with no festival before it says nothing of which
        "节前一周销量",
        "上周销量跟节后三天比",
        # days after a festival still to come
        "圣诞和节后两周对比销量",
    ],
)
def test_days_from_no_festival_or_not_over_still_ask(tmp_path, question):
    assert plan(question, tmp_path)["status"] == ASK


@pytest.mark.parametrize(
    ("question", "window", "told_days"),
    [
        ("黑五到网一这四天的销售额", ("2026-11-27", "2026-11-30"), None),
        ("黑色星期五到网络星期一各部门销量", ("2026-11-27", "2026-11-30"), None),
        # a count other than the span's: the span is taken, its dates and days told
        ("黑五到网一这三天销售额", ("2026-11-27", "2026-11-30"), "共 4 天"),
        ("平安夜到圣诞这3天的销量", ("2026-12-24", "2026-12-25"), "共 2 天"),
        # said again without a count: the span's own days, compared with nothing
        ("黑五到网一这段时间的销量", ("2026-11-27", "2026-11-30"), None),
        ("11月1日到11月5日这段时间销售额", ("2026-11-01", "2026-11-05"), None),
        ("双十一到双十二这段时间各国家销量", ("2026-11-11", "2026-12-12"), None),
    ],
)
def test_a_span_between_festivals_is_its_days(tmp_path, question, window, told_days):
    contract = plan(question, tmp_path)
    status, _, _, read_window = read(contract)
    assert (status, read_window) == (RUN, window), asks(contract)
    assert compared(planned(contract)) is None
    if told_days:
        assert f"{window[0]} 至 {window[1]} {told_days}" in told(contract)
        assert "与所问时段的天数不符" in told(contract)
    else:
        assert "天数不符" not in told(contract)


@pytest.mark.parametrize(
    ("question", "part"),
    [
        ("黑五到网一这四天销售额占整个11月", "黑五到网一（2026-11-27 至 2026-11-30）"),
        ("双十一的销量占整个11月", "2026年双十一（2026-11-11）"),
        ("平安夜到圣诞这两天销量占12月多少", "平安夜到圣诞（2026-12-24 至 2026-12-25）"),
    ],
)
def test_a_festival_share_of_the_month_that_holds_it(tmp_path, question, part):
    contract = plan(question, tmp_path)
    assert read(contract)[0] == RUN, asks(contract)
    assert f"用户问的是「{part}」占「2026年" in told(contract)


def test_a_calendar_period_said_again_still_asks(tmp_path):
    # 上个月这段时间: the whole month, or its days matching today's
    assert plan("上个月这段时间销量", tmp_path)["status"] == ASK


@pytest.mark.parametrize(
    ("question", "window", "other"),
    [
        # 节 right after the festival ends its name: the days counted are the one period asked
        ("黑五节前三天销量", ("2026-11-24", "2026-11-26"), None),
        ("双十二节后三天的销售额", ("2026-12-13", "2026-12-15"), None),
        ("黑五网一节后两天各国家销量", ("2026-12-01", "2026-12-02"), None),
        # and beside another festival, that one is set against them alone
        (
            "双十一和双十二节后三天比销售额",
            ("2026-11-11", "2026-11-11"),
            ("2026-12-13", "2026-12-15"),
        ),
        ("黑五节前三天和节后三天比", ("2026-11-24", "2026-11-26"), ("2026-11-28", "2026-11-30")),
    ],
)
def test_days_counted_after_a_festival_name_take_its_place(tmp_path, question, window, other):
    contract = plan(question, tmp_path)
    assert (read(contract)[0], read(contract)[3]) == (RUN, window), asks(contract)
    assert compared(planned(contract)) == other
    assert "个时段" not in told(contract)


@pytest.mark.parametrize(
    ("question", "offered"),
    [
        # on 30 December the days before 元旦 have begun for tomorrow's as well as for last year's
        ("元旦前三天销量", "2026-12-29 至 2026-12-31，也可能是 2026-01-01 之前的 2025-12-29 至"),
        (
            "元旦节前一周销售额",
            "2026-12-25 至 2026-12-31，也可能是 2026-01-01 之前的 2025-12-25 至",
        ),
    ],
)
def test_days_before_a_festival_near_again_ask_which_year(tmp_path, question, offered):
    contract = plan(question, tmp_path)
    assert contract["status"] == ASK and offered in asks(contract), asks(contract)


def test_days_before_a_festival_with_its_year_written_run(tmp_path):
    contract = plan("2026年元旦前三天销量", tmp_path)
    assert read(contract)[::3] == (RUN, ("2025-12-29", "2025-12-31")), asks(contract)
