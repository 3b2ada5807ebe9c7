"""Weekends set against weekends, and days reckoned from a festival: counted weekends compare with
as many weekends before them, each side its Saturdays and Sundays alone; a weekday counted back
beside a festival counts from the festival, whichever is written first; a festival written inside
its month is the festival alone. On the example account, on Wednesday 30 December 2026."""

import pytest

from support.accounts import plan_at as plan
from support.read_plans import asked, compared, planned, told, window

__all__ = ["plan"]  # a fixture: pytest finds it here through the import


@pytest.mark.parametrize(
    ("question", "days", "before", "weekends_before"),
    [
        (
            "上两个周末销售额环比",
            ("2026-12-19", "2026-12-27"),
            ("2026-12-05", "2026-12-13"),
            "2026-12-05 至 2026-12-06、2026-12-12 至 2026-12-13",
        ),
        (
            "上个周末的销量环比一下",
            ("2026-12-26", "2026-12-27"),
            ("2026-12-19", "2026-12-20"),
            "2026-12-19 至 2026-12-20",
        ),
        (
            "最近三个周末的销量跟之前三个周末比",
            ("2026-12-12", "2026-12-27"),
            ("2026-11-21", "2026-12-06"),
            "2026-11-21 至 2026-11-22、2026-11-28 至 2026-11-29、2026-12-05 至 2026-12-06",
        ),
        (
            "近两个周末销售额和此前两个周末对比",
            ("2026-12-19", "2026-12-27"),
            ("2026-12-05", "2026-12-13"),
            "2026-12-05 至 2026-12-06、2026-12-12 至 2026-12-13",
        ),
    ],
)
def test_counted_weekends_compare_with_as_many_weekends_before(
    plan, question, days, before, weekends_before
):
    contract = plan(question)
    template = planned(contract)
    assert (window(template), compared(template)) == (days, before)
    notes = told(contract)
    assert f"（{weekends_before} 的周六、周日）" in notes
    assert "比的是周末对周末" in notes
    # the weekends inside one side are summed, never set against each other
    assert "两个时段的比较方向" not in notes


@pytest.mark.parametrize(
    ("question", "days", "before"),
    [
        # one weekend named as one steps back a week, not to the Thursday and Friday before it
        ("上周末的销售额环比", ("2026-12-26", "2026-12-27"), ("2026-12-19", "2026-12-20")),
        ("黑五周末销量环比", ("2026-11-28", "2026-11-29"), ("2026-11-21", "2026-11-22")),
        # a year back, the weekends 52 weeks before: the same dates are a Friday and a Saturday
        ("上个周末的销量同比", ("2026-12-26", "2026-12-27"), ("2025-12-27", "2025-12-28")),
        ("上周末销售额和去年同期比", ("2026-12-26", "2026-12-27"), ("2025-12-27", "2025-12-28")),
        ("上两个周末销量同比", ("2026-12-19", "2026-12-27"), ("2025-12-20", "2025-12-28")),
        ("上个周末的销售额同比去年", ("2026-12-26", "2026-12-27"), ("2025-12-27", "2025-12-28")),
        # dates that fall on a weekend are days like any others
        ("12月26日到27日的销量环比", ("2026-12-26", "2026-12-27"), ("2026-12-24", "2026-12-25")),
        ("12月26日到27日的销量同比", ("2026-12-26", "2026-12-27"), ("2025-12-26", "2025-12-27")),
    ],
)
def test_a_weekend_compares_with_weekend_days_only(plan, question, days, before):
    contract = plan(question)
    template = planned(contract)
    assert (window(template), compared(template)) == (days, before)
    assert ("周末对周末" in told(contract)) == ("周末" in question)


@pytest.mark.parametrize(
    ("question", "days", "other", "label"),
    [
        # the weekday written first counts from the festival after it
        (
            "前一个周五的销量比黑五少多少",
            "2026-11-20",
            "2026-11-27",
            "黑五的前一个周五（2026-11-20）",
        ),
        (
            "前一个周日的销售额跟双十一比",
            "2026-11-08",
            "2026-11-11",
            "双十一的前一个周日（2026-11-08）",
        ),
        (
            "前一个周六和圣诞节比销量",
            "2026-12-19",
            "2026-12-25",
            "圣诞节的前一个周六（2026-12-19）",
        ),
        # written after it, as before
        ("黑五销量比前一个周五", "2026-11-27", "2026-11-20", "黑五的前一个周五（2026-11-20）"),
        # the month that holds the festival gives it its year, and the weekday counts from it
        ("去年11月的黑五销售额和它前一个周五比", "2025-11-28", "2025-11-21", "（2025-11-21）"),
    ],
)
def test_a_weekday_beside_a_festival_counts_from_it_in_either_order(
    plan, question, days, other, label
):
    contract = plan(question)
    template = planned(contract)
    assert (window(template), compared(template)) == ((days, days), (other, other))
    assert label in told(contract)


@pytest.mark.parametrize(
    ("question", "days", "before", "weekends"),
    [
        # 同比 before the year sets the period after it against last year, as after it
        (
            "同比去年上周末的销量",
            ("2026-12-26", "2026-12-27"),
            ("2025-12-27", "2025-12-28"),
            True,
        ),
        ("同比去年上个月销售额", ("2026-11-01", "2026-11-30"), ("2025-11-01", "2025-11-30"), False),
        # the same weekend of last year is the one 52 weeks back
        (
            "上个周末销量和去年同一个周末比",
            ("2026-12-26", "2026-12-27"),
            ("2025-12-27", "2025-12-28"),
            True,
        ),
        # dates written out are the days compared, whatever weekday they fall on
        (
            "上周末的销售额和2025年12月26日到27日对比",
            ("2026-12-26", "2026-12-27"),
            ("2025-12-26", "2025-12-27"),
            False,
        ),
    ],
)
def test_a_year_back_beside_a_period_says_which_days(plan, question, days, before, weekends):
    contract = plan(question)
    template = planned(contract)
    assert (window(template), compared(template)) == (days, before)
    assert ("周末对周末" in told(contract)) == weekends


@pytest.mark.parametrize(
    ("question", "asked_about"),
    [
        # last year's November, or the whole of last year beside last month
        ("去年上个月的销量", "去年上个月"),
        ("去年上周末卖了多少", "去年上周末"),
        ("上周和去年同一个周末比销量", "不是周末"),
        ("上周末销量和前年同一个周末比", "前一年的同一个周末"),
    ],
)
def test_a_year_written_against_a_period_it_cannot_hold_asks(plan, question, asked_about):
    assert asked_about in asked(plan(question))


def test_weekends_of_unequal_counts_are_summed_each_never_compared_as_a_change(plan):
    contract = plan("最近三个周末销量和之前两个周末比")
    template = planned(contract)
    assert (window(template), compared(template)) == (("2026-11-28", "2026-12-27"), None)
    notes = told(contract)
    assert "周末对周末" not in notes
    assert "最近三个周末中的周末（2026-12-26 至 2026-12-27" in notes
    assert "之前两个周末中的周末（2026-11-28 至 2026-11-29" in notes


@pytest.mark.parametrize(
    ("question", "today_read", "festival_read"),
    [
        ("上一个周日的销售额跟双十一比", "（2026-12-27）", "双十一的上一个周日（2026-11-08）"),
        (
            "上两个周末的销量和黑五比",
            "（2026-12-19 至 2026-12-27 的周六、周日）",
            "黑五的上两个周末（2026-11-14 至 2026-11-22 的周六、周日）",
        ),
    ],
)
def test_a_weekday_counted_from_today_before_a_festival_asks_which_is_meant(
    plan, question, today_read, festival_read
):
    text = asked(plan(question))
    assert today_read in text
    assert festival_read in text


@pytest.mark.parametrize(
    ("question", "days", "other"),
    [
        # a weekday in a clause of its own, or with no festival, is counted from today
        ("上一个周五的销量", ("2026-12-25", "2026-12-25"), None),
        (
            "双十二的销量还有上一个周六的",
            ("2026-12-12", "2026-12-12"),
            ("2026-12-26", "2026-12-26"),
        ),
        (
            "双十二的销售额以及上一个周日的",
            ("2026-12-12", "2026-12-12"),
            ("2026-12-27", "2026-12-27"),
        ),
        ("昨天的销售额还有前天的", ("2026-12-29", "2026-12-29"), ("2026-12-28", "2026-12-28")),
        ("上个周末的销量", ("2026-12-26", "2026-12-27"), None),
        (
            "上个周末的销售额跟上上个周末比",
            ("2026-12-26", "2026-12-27"),
            ("2026-12-19", "2026-12-20"),
        ),
    ],
)
def test_a_weekday_or_period_of_its_own_counts_from_today(plan, question, days, other):
    template = planned(plan(question))
    assert (window(template), compared(template)) == (days, other)


@pytest.mark.parametrize(
    ("question", "days", "part"),
    [
        ("黑五之前的那个周末卖了多少件", ("2026-11-21", "2026-11-22"), "2026-11-21 至 2026-11-22"),
        ("双十一前面那个周末的销量", ("2026-11-07", "2026-11-08"), "2026-11-07 至 2026-11-08"),
        (
            "黑五销售额和前一周比",
            ("2026-11-20", "2026-11-27"),
            "黑五的前一周（2026-11-20 至 2026-11-26",
        ),
        (
            "双十一销量和它前三天比",
            ("2026-11-08", "2026-11-11"),
            "双十一的前三天（2026-11-08 至 2026-11-10",
        ),
        (
            "感恩节销售额和它的前两天对比",
            ("2026-11-24", "2026-11-26"),
            "感恩节的前两天（2026-11-24 至 2026-11-25",
        ),
        (
            "11月的黑五销量和前一周比",
            ("2026-11-20", "2026-11-27"),
            "的前一周（2026-11-20 至 2026-11-26",
        ),
    ],
)
def test_days_counted_back_from_a_festival_are_its_own(plan, question, days, part):
    contract = plan(question)
    assert window(planned(contract)) == days
    assert part in told(contract)


def test_a_week_counted_back_from_a_festival_beside_it_says_it_is_no_calendar_week(plan):
    assert "不是它所在那周之前的自然周" in told(plan("网一的销量和它前一周比"))


@pytest.mark.parametrize(
    ("question", "days", "other"),
    [
        ("11月里黑五的销量", ("2026-11-27", "2026-11-27"), None),
        ("11月的黑五和网一销售额", ("2026-11-27", "2026-11-27"), ("2026-11-30", "2026-11-30")),
        (
            "上个月的双十一和黑五销量对比",
            ("2026-11-11", "2026-11-11"),
            ("2026-11-27", "2026-11-27"),
        ),
        # the year of the month holds both festivals listed, wherever the second one falls
        ("去年11月的黑五和网一销量", ("2025-11-28", "2025-11-28"), ("2025-12-01", "2025-12-01")),
        ("11月的黑五各国家销量占比", ("2026-11-27", "2026-11-27"), None),
    ],
)
def test_festivals_written_inside_their_month_are_the_festivals_alone(plan, question, days, other):
    template = planned(plan(question))
    assert (window(template), compared(template)) == (days, other)


@pytest.mark.parametrize(
    ("question", "note"),
    [
        ("去年11月的黑五和网一销量", "2025年网一（2025-12-01，不在2025年11月之内）"),
        ("上个月的双十一和双十二销售额", "2026年双十二（2026-12-12，不在上个月之内）"),
        ("11月的黑五和网一销售额", None),
    ],
)
def test_a_festival_listed_outside_the_month_written_says_so(plan, question, note):
    notes = told(plan(question))
    assert ("之内）" in notes) == (note is not None)
    assert note is None or note in notes


def test_two_festivals_of_one_month_counted_again_are_one_sum(plan):
    contract = plan("11月的黑五网一这两天一共卖了多少件")
    assert compared(planned(contract)) == ("2026-11-30", "2026-11-30")
    assert "两期相加" in told(contract)


def test_festivals_inside_their_month_each_against_its_own_earlier_period_still_ask(plan):
    assert plan("上个月的黑五和网一销量环比")["status"] == "clarify_required"


def test_a_few_days_before_a_festival_that_no_count_says_still_ask(plan):
    assert plan("黑五前面几天的销量")["status"] == "clarify_required"
