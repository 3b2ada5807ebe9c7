"""A plan answers the whole of what was asked, or says what it reads: a day that 开始 or 起 follows
starts a run up to today, a mean per day is told as a mean, one month's 月销量 is that month's
total, 它 after a field's rows points at those rows, a stock level that rose or fell is read on two
named days, and an arrival date that no dataset holds is asked about as such."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the day
from support.read_plans import asks, planned, rows_shape, told, window

ASK = "clarify_required"
LAST_MONTH = ("2026-11-01", "2026-11-30")


def plan(question, tmp_path):
    return plan_today("example", question, tmp_path)


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("12月3日开始算的销量", ("2026-12-03", "2026-12-30")),
        ("12月3号起的销售额", ("2026-12-03", "2026-12-30")),
        ("打12月5号起卖了多少件", ("2026-12-05", "2026-12-30")),
        ("上周二起的销量", ("2026-12-22", "2026-12-30")),
        ("本月初开始算的销量", ("2026-12-01", "2026-12-30")),
        ("各国家11月20号开始算的销售额", ("2026-11-20", "2026-12-30")),
        ("sales starting from Dec 3", ("2026-12-03", "2026-12-30")),
        ("12月6号算起的销量", ("2026-12-06", "2026-12-30")),
        # a range that it opens keeps its end
        ("12月3日开始到12月10日的销量", ("2026-12-03", "2026-12-10")),
    ],
)
def test_a_day_that_starts_a_run_without_from_runs_to_today(tmp_path, question, days):
    assert window(planned(plan(question, tmp_path))) == days


def test_a_monday_followed_by_together_is_still_asked(tmp_path):
    # 上周一起: since last Monday, or last week all together
    assert plan("上周一起卖了多少", tmp_path)["status"] == ASK


@pytest.mark.parametrize(
    ("question", "mean"),
    [
        ("上月加拿大站日销量平均多少", "用户要求的是日均值"),
        ("上月每天销售额平均是多少", "用户要求的是日均值"),
        ("上月各国家日销量平均多少", "用户要求的是日均值"),
        ("上月九部周销量平均多少", "用户要求的是周均值"),
        ("上个月平均一周卖多少件", "用户要求的是周均值"),
        ("上月日销售额平均多少", "用户要求的是日均值"),
        # the grain opening the question, with the month after it
        ("日销量平均是多少，上个月", "用户要求的是日均值"),
        ("周销售额平均多少 上个月", "用户要求的是周均值"),
    ],
)
def test_a_grain_with_a_mean_word_apart_is_told_as_a_mean(tmp_path, question, mean):
    contract = plan(question, tmp_path)
    template = planned(contract)
    assert (rows_shape(template)[0][0], window(template)) == ("biz_date", LAST_MONTH)
    assert mean in told(contract)


@pytest.mark.parametrize(
    ("question", "both"),
    [
        ("上月每天的销量以及平均值", "须逐日列出每天的数值，再给出日均"),
        (
            "上月各渠道周销量，平均多少",
            "须按 ISO 周（周一至周日）相加逐周列出每周的数值，再给出平均值",
        ),
        ("上个月平均一周卖多少件", None),  # one word for the mean per week: the mean alone
    ],
)
def test_a_grain_and_a_mean_written_apart_tell_the_rows_and_the_mean_both(tmp_path, question, both):
    text = told(plan(question, tmp_path))
    assert ("分开写" in text) is (both is not None)
    if both:
        assert f"用户两者都要时，{both}；只问平均时只报" in text


def test_rows_by_day_without_a_mean_of_them_are_told_no_mean(tmp_path):
    assert "日均" not in told(plan("上月每天的销量", tmp_path))


def test_days_above_the_mean_are_told_the_mean_to_find_them_by(tmp_path):
    # not a mean of the rows as the answer: the days that pass it
    text = told(plan("上月每天的销量，高于平均的有哪几天", tmp_path))
    assert "再列出高于它的日期" in text and "分开写" not in text


@pytest.mark.parametrize(
    ("question", "days", "whether"),
    [
        ("上月九部月销量超过1000吗", LAST_MONTH, True),
        ("上周加拿大站周销量超过300吗", ("2026-12-21", "2026-12-27"), True),
        ("本周周销量超过500了吗", ("2026-12-28", "2026-12-30"), True),
        ("上月各渠道月销量", LAST_MONTH, False),
    ],
)
def test_a_bare_grain_of_the_one_period_asked_is_its_total(tmp_path, question, days, whether):
    contract = plan(question, tmp_path)
    template = planned(contract)
    assert "biz_date" not in rows_shape(template)[0]
    assert window(template) == days
    assert ("（是或否）" in told(contract)) is whether
    assert "满足条件的月" not in told(contract) and "按月查看" not in told(contract)


def test_every_month_held_to_a_bound_is_judged_month_by_month(tmp_path):
    contract = plan("今年每个月销量都超过1000吗", tmp_path)
    assert rows_shape(planned(contract))[0] == ["biz_date"]
    assert "所有月都满足才为是" in told(contract)
    assert "只取合计满足条件的月" not in told(contract)


@pytest.mark.parametrize(
    ("question", "pointing", "field", "member"),
    [
        ("上月美国站各SKU的销量，它们的销售额呢", "它们的", "SKU", "美国"),
        ("美国站上月销量多少，按SKU拆分，它的销售额呢", "它的", "SKU", "美国"),
    ],
)
def test_it_after_a_fields_rows_points_at_those_rows(tmp_path, question, pointing, field, member):
    contract = plan(question, tmp_path)
    planned(contract)
    assert f"原文「{pointing}」指的是前面所问的“{field}”，不是“{member}”" in told(contract)
    assert f"读作前面说过的“{member}”" not in told(contract)


@pytest.mark.parametrize(
    ("question", "pointing", "member"),
    [
        ("上月日本卖得最好的SKU，它的销售额多少", "它的", "日本"),
        ("上月九部销量前三的ASIN，它们的销售额呢", "它们的", "九部"),
    ],
)
def test_it_after_ranked_rows_of_a_member_points_at_the_ranked_rows(
    tmp_path, question, pointing, member
):
    contract = plan(question, tmp_path)
    planned(contract)
    assert f"原文「{pointing}」读作前面排名所取的" in told(contract)
    assert f"读作前面说过的“{member}”" not in told(contract)


def test_it_after_a_member_alone_is_that_member(tmp_path):
    contract = plan("上月美国站的销量，它的销售额呢", tmp_path)
    assert rows_shape(planned(contract))[4] == {"country_name": "美国"}
    assert "原文「它的」读作前面说过的“美国”" in told(contract)


def test_it_picked_in_one_member_and_asked_of_another_is_asked_in_two_steps(tmp_path):
    contract = plan("上月日本卖得最好的SKU，它在美国卖了多少", tmp_path)
    assert contract["status"] == ASK
    # the rank is taken in 日本, and the value asked in 美国: two queries
    assert "指前面排名所取的行，之后又点名了“美国”" in asks(contract)
    assert "“日本”中的“美国”" not in asks(contract)


@pytest.mark.parametrize(
    "question",
    [
        "在途库存何时到货",
        "美国站的在途什么时候能到",
        "B0C1234567的在途库存预计到货时间",
        "when will inbound stock arrive",
        "在途的货什么时候到达",
    ],
)
def test_an_arrival_date_is_asked_as_a_figure_no_dataset_holds(tmp_path, question):
    contract = plan(question, tmp_path)
    assert contract["status"] == ASK
    assert "当前账号的数据集都没有「到货日期」" in asks(contract)
    assert "未能识别" not in asks(contract)


@pytest.mark.parametrize(
    "question", ["本月销量哪天到达最高", "上月销售额什么时候到达5万", "在途库存什么时候到300件"]
)
def test_a_figure_that_reaches_a_number_or_a_peak_is_no_arrival(tmp_path, question):
    assert "到货日期" not in asks(plan(question, tmp_path))


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("可售库存比上周多了还是少了", ("2026-12-29", "2026-12-23")),
        ("库存比上周少了吗", ("2026-12-29", "2026-12-23")),
        ("在途库存这周增加了吗", ("2026-12-29", "2026-12-23")),
        ("库存比上个月多了还是少了", ("2026-12-29", "2026-11-30")),
    ],
)
def test_a_level_that_rose_or_fell_is_read_on_two_named_days(tmp_path, question, days):
    contract = plan(question, tmp_path)
    assert rows_shape(planned(contract))[0] == []
    assert f"比较的是 {days[0]} 与 {days[1]} 两天的库存" in told(contract)


@pytest.mark.parametrize(
    "question", ["可售库存涨了吗", "库存涨了吗", "美国站在途库存减少了没", "最新的在途库存涨了没"]
)
def test_a_level_that_rose_with_no_day_named_is_set_against_the_snapshot_before(tmp_path, question):
    contract = plan(question, tmp_path)
    assert rows_shape(planned(contract))[0] == ["biz_date"]
    assert "今天 2026-12-30 的日终快照尚未生成时，通常是昨天 2026-12-29" in told(contract)
    assert "与它之前最近一个有快照的日期相比" in told(contract)


def test_a_level_asked_alone_stays_the_latest_snapshot(tmp_path):
    contract = plan("可售库存多少", tmp_path)
    assert rows_shape(planned(contract))[0] == []
    assert "最新快照日" in told(contract)


@pytest.mark.parametrize(
    ("question", "day"),
    [
        ("可售库存比昨天少了吗", "昨天（2026-12-29）"),
        ("在途库存比上月底多了没", "上月底（2026-11-30）"),
    ],
)
def test_a_level_now_that_went_one_way_from_a_day_names_the_two_days(tmp_path, question, day):
    contract = plan(question, tmp_path)
    planned(contract)
    assert f"对比的是{day}当天的库存水平" in told(contract)
