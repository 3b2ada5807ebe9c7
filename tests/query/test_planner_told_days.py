"""What a plan tells of its days: today, which is not over, and the days that each mean of two
windows compared is taken over. Planned on both accounts, today pinned to Wednesday 2026-12-30."""

import pytest

from support.period_plans import accounts, plan, planned_or_asked

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import

TODAY_NOTE = "包含今天 2026-12-30：今天尚未结束"


def disclosures(accounts, tmp_path, account, question):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), False)
    return contract["answer_contract"]["required_disclosures_zh"]


# Every window that reaches today says so once, in whichever text speaks of its days; a window of
# past days says nothing of today.
TODAY_WINDOWS = [
    ("近五天的销售额", "2026-12-26 至 2026-12-30 " + TODAY_NOTE),
    ("过去三周销量", "2026-12-10 至 2026-12-30 " + TODAY_NOTE),
    ("revenue last 10 days", "2026-12-21 至 2026-12-30 " + TODAY_NOTE),
    ("这个月到目前为止各国家的销量", "2026-12-01 至 2026-12-30 " + TODAY_NOTE),
    ("今年累计销售额", "2026-01-01 至 2026-12-30 " + TODAY_NOTE),
    ("今天卖了多少件", "2026-12-30 至 2026-12-30 " + TODAY_NOTE),
    ("本周销量最高的那天", "2026-12-28 至 2026-12-30 " + TODAY_NOTE),
    # a stock level of today: its snapshot may not be taken yet
    ("今天各ASIN的可售库存", "当天的日终库存快照可能尚未生成"),
    # told by the grain's or the mean's own text, and by nothing else
    (
        "这个月每周的销量",
        "；今天 2026-12-30 尚未结束，今天的行可能还没有生成，已有的也只是截至目前的部分数据。",
    ),
    ("本月日均销售额", "今天 2026-12-30 尚未结束、没有完整数据，不计入"),
    # told beside the period compared with
    ("本周销售额和上周同期比", "本期截至今天 2026-12-30，今天尚未结束"),
    # past days
    ("上上周的销量", None),
    ("前天的销售额", None),
    ("11月各渠道销量", None),
]


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(("question", "note"), TODAY_WINDOWS)
def test_a_window_that_reaches_today_says_once_that_today_is_not_over(
    accounts, tmp_path, account, question, note
):
    texts = disclosures(accounts, tmp_path, account, question)
    told = [text for text in texts if "尚未结束" in text]
    if note is None:
        assert told == []
        return
    assert len(told) == 1, told
    assert note in told[0]


# A mean of two windows compared: each window's days and divisor, today left out of the one that
# reaches it, or said to be incomplete where the window is today alone.
COMPARED_MEANS = [
    (
        "这个月跟上个月比，周均销量怎么样",
        [
            "周均值须以 2026-12-01 至 2026-12-29 共 29 天的合计除以 4.14 周计算",
            "对比期的周均值须以 2026-11-01 至 2026-11-30 共 30 天的合计除以 4.29 周计算",
        ],
    ),
    (
        "今年和去年的月均销量对比",
        [
            "月均值须以 2026-01-01 至 2026-12-29 共 363 天的合计除以 11.94 个月计算",
            "对比期的月均值须以 2025-01-01 至 2025-12-30 共 364 天的合计除以 11.97 个月计算",
        ],
    ),
    (
        "上周与上上周日均销售额对比",
        [
            "日均须以 2026-12-21 至 2026-12-27 共 7 天为分母计算",
            "对比期的日均须以 2026-12-14 至 2026-12-20 共 7 天为分母计算",
        ],
    ),
    (
        "本周对比上周同期的日均销量",
        [
            "日均须以 2026-12-28 至 2026-12-29 共 2 天为分母计算",
            "对比期的日均须以 2026-12-21 至 2026-12-23 共 3 天为分母计算",
        ],
    ),
    # one window: no compared period to speak of
    ("上个月的周均销量", ["周均值须以 2026-11-01 至 2026-11-30 共 30 天的合计除以 4.29 周计算"]),
    # today alone, projected to a week or a month, is not a whole day
    ("今天的月均销售额", ["2026-12-30 至 2026-12-30 共 1 天的合计除以 0.03 个月计算"]),
    ("今日周均销量", ["2026-12-30 至 2026-12-30 共 1 天的合计除以 0.14 周计算"]),
]


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(("question", "bases"), COMPARED_MEANS)
def test_each_mean_tells_the_days_it_is_taken_over(accounts, tmp_path, account, question, bases):
    texts = disclosures(accounts, tmp_path, account, question)
    (mean,) = [text for text in texts if bases[0] in text]
    assert all(basis in mean for basis in bases), mean
    assert ("对比期的" in mean) == (len(bases) == 2)
    if "共 1 天" in bases[0]:
        today = "今天 2026-12-30 尚未结束，今天的行可能还没有生成，已有的也只是截至目前的部分数据"
        assert today + "，不得当作完整一天的数值" in mean


# A time after today has no rows yet: the ask says so, quoting the time, whether the parser read
# it (2027年2月), left it unread (下个月) or saw no time at all (next week). A time named that has
# begun, or that is merely unread, keeps its own ask or runs.
FUTURE_TIMES = [
    ("下个月的销量会有多少", "原文所问的时间“下个月”在今天 2026-12-30 之后"),
    ("后天各国家能卖多少", "原文所问的时间“后天”在今天 2026-12-30 之后"),
    ("明年3月销售额", "原文所问的时间“明年3月”在今天 2026-12-30 之后"),
    ("revenue next week", "原文所问的时间“next week”在今天 2026-12-30 之后"),
    ("2027年2月的销量", "所问的2027年2月（2027-02-01 至 2027-02-28）在今天 2026-12-30 之后"),
    ("下周一各渠道的销量", "原文所问的时间“下周一”在今天 2026-12-30 之后"),
    # a number before 部 is a department's, not a day of the time; one standing alone is a day
    ("下周九部的销量", "原文所问的时间“下周”在今天 2026-12-30 之后"),
    ("下周三的销量", "原文所问的时间“下周三”在今天 2026-12-30 之后"),
    # the future word is quoted, not the time read beside it
    ("下周要备货，看看近30天销量", "原文所问的时间“下周”在今天 2026-12-30 之后"),
    # a part of this month not over is named with its days, not told as unread
    ("本月下旬销量", "原文的「本月下旬」是 2026-12-21 至 2026-12-31，还没有过完"),
    ("以下月份的销量", "原文中的时间“下月”未能完整识别"),  # 以下 is no time after today
    ("上月下旬销量", None),  # runs
]


@pytest.mark.parametrize("account", ["example", "second"])
@pytest.mark.parametrize(("question", "reason"), FUTURE_TIMES)
def test_a_time_after_today_is_asked_about_as_one(accounts, tmp_path, account, question, reason):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), reason is not None)
    if reason is None:
        return
    view = contract["model_view"]
    assert view["clarification_reason_codes"] == ["time_scope_confirmation"]
    (message,) = view["clarification_messages_zh"]
    assert message.startswith(reason), message
    future = "之后" in reason
    assert ("不做预测" in message) == future
    # the default window standing in for it says why it cannot be used; a window read has its days
    assert ("原文所问的时间在今天之后" in view["time_scope_zh"]) == reason.startswith("原文所问")
    assert ("未能完整识别" in view["time_scope_zh"]) == ("未能完整识别" in reason)


# Periods of one window averaged apart: the period that runs to today averages over the days
# before it, and says how many.
@pytest.mark.parametrize("account", ["example", "second"])
def test_periods_averaged_apart_give_the_days_of_the_one_that_reaches_today(
    accounts, tmp_path, account
):
    texts = disclosures(accounts, tmp_path, account, "上月和本月的日均销量对比")
    (periods,) = [text for text in texts if "须按以下时段分别" in text]
    assert "上月（2026-11-01 至 2026-11-30，30 天）" in periods
    assert "本月（2026-12-01 至 2026-12-30，30 天，日均以截至 2026-12-29 的 29 天计）" in periods
    texts = disclosures(accounts, tmp_path, account, "上月和本月各自的销量")
    assert not any("日均以截至" in text for text in texts)
