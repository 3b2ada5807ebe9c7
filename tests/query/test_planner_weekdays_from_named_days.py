"""A weekday counted from the one before (前一个周三, 上一个周五) after a day that the question
names is the last such weekday before that day, never the last one before today; a week or days
counted from a day are read from it, and a week so counted says which seven days it took."""

import pytest

from support.period_plans import accounts, plan
from support.read_plans import compared, dimensions, filtered, planned, said, told, window

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import

# Today is Wednesday 30 December 2026. Each form beside a sibling: the day named, and the weekday
# counted back from it.
FROM_NAMED_DAYS = [
    ("双十一比前一个周三卖得多吗", "2026-11-11", "2026-11-04"),
    ("双11的销量跟上一个周三相比", "2026-11-11", "2026-11-04"),
    ("黑五对比上一个周五", "2026-11-27", "2026-11-20"),
    ("黑色星期五和之前那个周五比 销售额", "2026-11-27", "2026-11-20"),
    ("圣诞节跟它前一个周日比", "2026-12-25", "2026-12-20"),
    ("平安夜和上一个周四比 销量", "2026-12-24", "2026-12-17"),
    ("网一和前一个周一比", "2026-11-30", "2026-11-23"),
    ("网一的销售额和前一个礼拜一比", "2026-11-30", "2026-11-23"),
    ("2026年11月15日和前一个周六比", "2026-11-15", "2026-11-14"),
    ("11月15号销量比上一个星期六多吗", "2026-11-15", "2026-11-14"),
    # The weekday after a day, which from today would be still to come.
    ("黑五和后一个周五比", "2026-11-27", "2026-12-04"),
    ("双十一的销量跟下一个周三比", "2026-11-11", "2026-11-18"),
    ("黑五和之后那个周五比", "2026-11-27", "2026-12-04"),
    # A day of today's weeks is a named day too: the Friday before last Friday.
    ("上周五比前一个周五", "2026-12-25", "2026-12-18"),
    ("昨天和上一个周二比 销量", "2026-12-29", "2026-12-22"),
]


@pytest.mark.parametrize(("question", "day", "weekday"), FROM_NAMED_DAYS)
def test_a_weekday_counted_back_after_a_named_day_is_the_one_before_it(
    accounts, tmp_path, question, day, weekday
):
    contract = plan(accounts, tmp_path, "example", question)
    template = planned(contract)
    assert window(template) == (day, day)
    assert compared(template) == (weekday, weekday)
    # The time line names the day counted from and the date read.
    time_line = contract["model_view"]["time_scope_zh"]
    assert weekday in time_line
    # The periods keep the order written, which tells a later weekday as the later one.
    assert ("晚于本期" in told(contract)) == (weekday > day)
    # 前一 of 前一个周一 counts no rows, and 它 stands for the day named before it.
    assert "「前一」" not in said(contract) and "「它」" not in said(contract)


@pytest.mark.parametrize(
    ("question", "days"),
    [
        # 最近 and 过去 count back from today, wherever they stand.
        ("双十一和最近两个周六比", "2026-12-19、2026-12-26"),
        ("黑五跟过去两个周五比 销量", "2026-12-18、2026-12-25"),
    ],
)
def test_weekdays_counted_from_today_stay_so_beside_a_named_day(accounts, tmp_path, question, days):
    contract = plan(accounts, tmp_path, "example", question)
    planned(contract)
    assert days in contract["model_view"]["time_scope_zh"]


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("双十一当天的销量", ("2026-11-11", "2026-11-11")),
        ("圣诞后一天的销售额", ("2026-12-26", "2026-12-26")),
        ("平安夜的后一天 销量", ("2026-12-25", "2026-12-25")),
        ("双十一前三天的销量", ("2026-11-08", "2026-11-10")),
        ("黑五的前两天 销售额", ("2026-11-25", "2026-11-26")),
    ],
)
def test_days_counted_from_a_named_day_are_read_from_it(accounts, tmp_path, question, days):
    contract = plan(accounts, tmp_path, "example", question)
    assert window(planned(contract)) == days
    assert "自然周" not in told(contract)


@pytest.mark.parametrize(
    ("question", "days", "calendar_week"),
    [
        ("黑五前一周的销量", ("2026-11-20", "2026-11-26"), "2026-11-16 至 2026-11-22"),
        ("双十一的前一周 销售额", ("2026-11-04", "2026-11-10"), "2026-11-02 至 2026-11-08"),
        ("感恩节后一周的销量", ("2026-11-27", "2026-12-03"), "2026-11-30 至 2026-12-06"),
    ],
)
def test_a_week_counted_from_a_day_says_which_seven_days_it_took(
    accounts, tmp_path, question, days, calendar_week
):
    contract = plan(accounts, tmp_path, "example", question)
    assert window(planned(contract)) == days
    notes = told(contract)
    assert f"{days[0]} 至 {days[1]}" in notes
    assert f"自然周（周一至周日，{calendar_week}）" in notes


def test_a_weekday_counted_back_with_no_day_before_it_is_from_today(accounts, tmp_path):
    template = planned(plan(accounts, tmp_path, "example", "之前那个周五的销量"))
    assert window(template) == ("2026-12-25", "2026-12-25")


@pytest.mark.parametrize(
    "question",
    [
        "它前一个周日卖了多少",
        # Words before it name no day: 它 stands for something of an earlier question.
        "帮我查一下它前一个周日卖了多少",
        "那它前一个周五的销售额呢",
    ],
)
def test_it_before_a_weekday_with_no_day_named_before_it_is_asked(accounts, tmp_path, question):
    contract = plan(accounts, tmp_path, "example", question)
    assert contract["status"] == "clarify_required" and "「它」" in said(contract)


@pytest.mark.parametrize(
    ("question", "asin"),
    [
        ("B0C1234567在双十一的销量和它前一个周三比", "B0C1234567"),
        ("双十一和它的前一个周三比", None),
    ],
)
def test_it_that_stands_for_the_day_is_told_as_no_member(accounts, tmp_path, question, asin):
    contract = plan(accounts, tmp_path, "example", question)
    template = planned(contract)
    assert window(template) == ("2026-11-11", "2026-11-11")
    assert compared(template) == ("2026-11-04", "2026-11-04")
    assert [item["value"] for item in filtered(template, "asin")] == ([asin] if asin else [])
    assert "「它」" not in said(contract)


# The last weekday asked in a clause after the day named, as 上周五 would be, is from today; 前一个,
# 之前那个, 它 and a comparison with the day hold it to the day.
CLAUSES_OF_THEIR_OWN = [
    ("上个月15号的销量，还有上一个周五的", "2026-12-25"),
    ("双十二卖了多少？上一个周六呢", "2026-12-26"),
    ("上个月15号以及上一个周五的销量", "2026-12-25"),
    ("双十二卖了多少，前一个周六呢", "2026-12-05"),
    ("双十二卖了多少，之前那个周六呢", "2026-12-05"),
    ("上个月15号的销量，还有它上一个周五的", "2026-11-13"),
    ("双十一的销量，跟上一个周三比呢", "2026-11-04"),
]


@pytest.mark.parametrize(("question", "weekday"), CLAUSES_OF_THEIR_OWN)
def test_a_last_weekday_in_a_clause_of_its_own_is_counted_from_today(
    accounts, tmp_path, question, weekday
):
    contract = plan(accounts, tmp_path, "example", question)
    assert compared(planned(contract)) == (weekday, weekday)
    assert f"（{weekday}）" in contract["model_view"]["time_scope_zh"]


@pytest.mark.parametrize(
    ("question", "days"),
    [
        # The weekend before a Wednesday, and before a Sunday, which is no weekend of its own.
        ("双十一和前一个周末比", ("2026-11-07", "2026-11-08")),
        ("2026年母亲节和上一个周末比 销售额", ("2026-05-02", "2026-05-03")),
        ("圣诞节和后一个周末比", ("2026-12-26", "2026-12-27")),
        # 周末 said again is the weekend counted, not today's last one.
        ("双十一和前一个周末比，周末是不是卖得更多", ("2026-11-07", "2026-11-08")),
    ],
)
def test_a_weekend_counted_from_a_named_day_is_the_one_beside_it(
    accounts, tmp_path, question, days
):
    contract = plan(accounts, tmp_path, "example", question)
    planned(contract)
    notes = told(contract)
    assert f"（{days[0]} 至 {days[1]}，2 天）" in notes
    assert "2026-12-26 至 2026-12-27" not in notes or days[0] == "2026-12-26"


@pytest.mark.parametrize(
    ("question", "day"),
    [
        ("黑五前一个周五的销量", "2026-11-20"),
        ("双十一的后一个周三 销售额", "2026-11-18"),
        ("黑五之前那个周五卖了多少", "2026-11-20"),
    ],
)
def test_a_weekday_written_right_after_its_day_is_that_one_day(accounts, tmp_path, question, day):
    template = planned(plan(accounts, tmp_path, "example", question))
    assert window(template) == (day, day) and compared(template) is None


def test_a_weekday_after_today_with_no_day_before_it_is_asked(accounts, tmp_path):
    contract = plan(accounts, tmp_path, "example", "下一个周五的销量")
    assert contract["status"] == "clarify_required" and "还没有发生" in said(contract)


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("双十一和最近两个周六比", ["2026-12-19", "2026-12-26"]),
        ("最近两个周六和双十一比 销量", ["2026-12-19", "2026-12-26"]),
        ("双十一卖了多少，最近两个周六呢", ["2026-12-19", "2026-12-26"]),
        ("黑五和前两个周五比", ["2026-11-13", "2026-11-20"]),
        ("双十一前两个周五比双十一", ["2026-10-30", "2026-11-06"]),
    ],
)
def test_weekdays_apart_beside_another_period_are_each_a_period(accounts, tmp_path, question, days):
    """Two Saturdays are no total from the first to the last: each is told as a day of its own,
    and the days between them belong to no period."""
    contract = plan(accounts, tmp_path, "example", question)
    template = planned(contract)
    assert compared(template) is None and "biz_date" in dimensions(template)
    notes = told(contract)
    for day in days:
        assert f"（{day} 至 {day}，1 天）" in notes
    assert f"（{days[0]} 至 {days[1]}，" not in notes


def test_weekends_apart_beside_a_week_are_each_a_weekend(accounts, tmp_path):
    contract = plan(accounts, tmp_path, "example", "上两个周末的销量和上周比")
    planned(contract)
    notes = told(contract)
    for saturday, sunday in (("2026-12-19", "2026-12-20"), ("2026-12-26", "2026-12-27")):
        assert f"周末（{saturday} 至 {sunday}，2 天）" in notes
    assert "上周（2026-12-21 至 2026-12-27，7 天）" in notes and "9 天" not in notes
