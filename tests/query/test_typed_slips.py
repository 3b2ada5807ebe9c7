"""Time words and words of rank typed by their sound (上个越, 上粥, 昨填, 最搞, 第以, 前三明,
那天 for 哪天), a bound closed by 没, 没有 or 不, English words of a change's way (down, dropped)
and of a period run up to today (to date, so far) are read as the plain words, with the answer
told how, and only where they stand as those words would."""

import contextlib
import sqlite3

import pytest

from kelvra.query.services.planner import entry
from support.accounts import EMAIL, TODAY, read, today  # noqa: F401
from support.accounts import plan_today as plan
from support.sample_account import sample

RUN, ASK = "planned", "clarify_required"
LAST_MONTH, THIS_MONTH = ("2026-11-01", "2026-11-30"), ("2026-12-01", "2026-12-30")
LAST_WEEK = ("2026-12-21", "2026-12-27")


def told(written, meant):
    return f"原文「{written}」按「{meant}」理解（疑似笔误）；如指其他内容，请在问题中写明。"


def disclosed(contract):
    return contract["answer_contract"]["required_disclosures_zh"]


def template(contract):
    return contract["execution_ref"]["query_template"]


@pytest.mark.parametrize(
    ("question", "written", "meant", "dimensions", "window"),
    [
        # months, after the word or the number that opens them
        ("销受额上个越最高的SKU", "上个越", "上个月", ["公司SKU"], LAST_MONTH),
        ("这个乐各渠道销售额", "这个乐", "这个月", ["渠道"], THIS_MONTH),
        ("上个约各部门的销售额", "上个约", "上个月", ["部门"], LAST_MONTH),
        ("这个约各国家销量", "这个约", "这个月", ["国家"], THIS_MONTH),
        ("上个约九部的销量", "上个约", "上个月", [], LAST_MONTH),  # a department, not "about nine"
        ("12越九部销量", "12越", "12月", [], THIS_MONTH),
        ("近三个阅各国家销量", "三个阅", "三个月", ["国家"], ("2026-10-01", "2026-12-30")),
        # weeks and days
        ("上粥销量最高的asin", "上粥", "上周", ["ASIN"], LAST_WEEK),
        ("昨填销售额最高的渠道", "昨填", "昨天", ["渠道"], ("2026-12-29", "2026-12-29")),
        ("近7填各部门销量", "7填", "7天", ["部门"], ("2026-12-24", "2026-12-30")),
        # words of rank
        ("8月销量最搞的asin", "最搞", "最高", ["ASIN"], ("2026-08-01", "2026-08-31")),
        ("上周销量第以的国家", "第以", "第一", ["国家"], LAST_WEEK),
        ("上周销量前三明的sku", "前三明", "前三名", ["公司SKU"], LAST_WEEK),
        ("上周asin销量排明", "排明", "排名", ["ASIN"], LAST_WEEK),
        # 那 after a period of many days, before a rank: which day
        ("星禾-加拿大上周那天销售额最低", "那天", "哪天", ["日期"], LAST_WEEK),
        ("九部上个月那一天销量最高", "那一天", "哪一天", ["日期"], LAST_MONTH),
    ],
)
def test_a_word_typed_by_its_sound_is_read_as_the_plain_one(
    tmp_path, question, written, meant, dimensions, window
):
    contract = plan("example", question, tmp_path)
    status, _, labels, read_window = read(contract)
    assert (status, labels, read_window) == (RUN, dimensions, window)
    assert told(written, meant) in disclosed(contract)


def test_a_rank_typed_by_its_sound_keeps_its_order_and_count(tmp_path):
    (tmp_path / "top").mkdir()
    (tmp_path / "lowest").mkdir()
    contract = plan("example", "上周销量前三明的sku", tmp_path / "top")
    assert template(contract)["orderBy"] == [{"field": "units", "desc": True}]
    lowest = plan("example", "星禾-加拿大上周那天销售额最低", tmp_path / "lowest")
    assert template(lowest)["orderBy"] == [{"field": "sales_amount", "desc": False}]


@pytest.mark.parametrize(
    ("question", "status"),
    [
        ("这个越来越差的asin有哪些", ASK),  # 越来越: more and more
        ("上周最搞笑的asin", ASK),  # 最搞笑: the funniest
        ("上州销量最高的asin", ASK),  # 上州 is a place
        ("12月1号那天销量最高的asin", RUN),  # 那天 points at the day named
        ("上周五那天销售额最高的渠道", RUN),
        ("上周那天销售额最高的asin", ASK),  # the day of some ASIN, or the ASIN of a day
        ("B0C1234567越南站上月销量", ASK),  # 越南, after a code
        ("上个月两布料的销量", ASK),  # 布料: cloth
        ("这个约定价的asin上周销量", ASK),  # 约定: agreed
        ("这个约100件的asin上周销量", ASK),  # 约: about a number
        ("这个约三成的asin上周销量", ASK),
    ],
)
def test_a_word_of_its_own_is_not_read_as_a_slip(tmp_path, question, status):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == status
    assert not [text for text in disclosed(contract) if "疑似笔误" in text]


@pytest.mark.parametrize(
    ("question", "window", "asked"),
    [
        # 越卖越少, 越卖越多, 越卖越好: "the more", after a count, a month number or 日本
        ("这个越卖越少的asin上周销量", LAST_WEEK, "越卖越少"),
        ("8越卖越多的渠道上月销量", LAST_MONTH, "越卖越多"),
        ("日本越卖越好，上周销量多少", LAST_WEEK, "越卖越好"),
        # 乐天 is a marketplace, not a month after 两个
        ("两个乐天店铺上周销量", LAST_WEEK, "乐天"),
    ],
)
def test_a_word_that_holds_a_month_sound_keeps_the_period_written(
    tmp_path, question, window, asked
):
    contract = plan("example", question, tmp_path)
    assert read(contract)[0::3] == (ASK, window)
    assert asked in "".join(contract["model_view"]["clarification_messages_zh"])
    assert not [text for text in disclosed(contract) if "疑似笔误" in text]


@pytest.mark.parametrize(
    ("question", "channels"),
    [
        ("上粥-美国上周销量", "上粥-美国"),
        ("上周上粥店的销量", ["上粥-美国", "上粥-加拿大", "上粥-日本"]),
    ],
)
def test_a_shop_whose_name_sounds_like_a_time_word_is_read_as_it_stands(
    tmp_path, question, channels
):
    path = sample.create(tmp_path / "account.db", today=TODAY)
    with contextlib.closing(sqlite3.connect(path)) as connection, connection:
        for table in ("shop_sales", "fba_inventory", "channel_enum"):
            connection.execute(
                f"UPDATE {table} SET channel_name = replace(channel_name, '星禾', '上粥')"
            )
    account = sample.SqliteQueryManager(path)
    contract = entry.run_plan(question, user_email=EMAIL, base_dir=tmp_path, query_manager=account)
    assert read(contract)[0::3] == (RUN, LAST_WEEK)
    filters = {f["field"]: f["value"] for f in template(contract)["filters"]}
    assert filters["channel_name"] == channels
    assert not [text for text in disclosed(contract) if "疑似笔误" in text]


@pytest.mark.parametrize(
    ("question", "dimensions"),
    [
        ("星禾-加拿大上周末在途库存超过200没", []),
        ("九部上月销售额破万了没有", []),
        ("九部上月销量超过1000不", []),
        ("各渠道上周销量超过300没", ["渠道"]),
        ("上周可售库存低于50了没的sku", None),  # 没 runs on into the question: no tail
    ],
)
def test_a_bound_closed_by_a_negation_asks_whether_it_holds(tmp_path, question, dimensions):
    contract = plan("example", question, tmp_path)
    if dimensions is None:
        assert contract["status"] == ASK
        return
    status, _, labels, _ = read(contract)
    assert (status, labels) == (RUN, dimensions)
    # each row is asked yes or no, and every row is answered
    whole = "整体数值是否满足条件" if not dimensions else "回答须逐个“渠道”作答"
    assert [text for text in disclosed(contract) if whole in text]


@pytest.mark.parametrize(
    ("question", "dimensions", "compared", "way"),
    [
        ("哪些asin上周 vs 上上周 sales down了", ["ASIN"], ("2026-12-14", "2026-12-20"), "down"),
        ("上周销量比上上周 dropped", [], ("2026-12-14", "2026-12-20"), "dropped"),
        ("上个月sales up or down", [], ("2026-10-01", "2026-10-31"), None),
        ("last month revenue fell", [], ("2026-10-01", "2026-10-31"), "fell"),
        ("上个月销量 went down 吗", [], ("2026-10-01", "2026-10-31"), None),
        ("上周销量 increase 了多少", [], ("2026-12-14", "2026-12-20"), "increase 了"),
        ("上个月销售额 decrease 了吗", [], ("2026-10-01", "2026-10-31"), None),
        ("各渠道上周销量 falls 了吗", ["渠道"], ("2026-12-14", "2026-12-20"), None),
        # a rank that went down, where ranking down alone is an order
        ("上周各渠道销售额排名 down 了吗", ["渠道"], ("2026-12-14", "2026-12-20"), None),
    ],
)
def test_an_english_word_of_a_change_reads_both_periods(
    tmp_path, question, dimensions, compared, way
):
    contract = plan("example", question, tmp_path)
    status, _, labels, _ = read(contract)
    assert (status, labels) == (RUN, dimensions)
    window = contract["execution_ref"]["time_scope"]
    assert (window["comparison_start"], window["comparison_end"]) == compared
    presumed = [text for text in disclosed(contract) if "原文认定了变化的方向" in text]
    assert presumed == ([] if way is None else [presumed[0]])
    assert way is None or f"（{way}）" in presumed[0]


@pytest.mark.parametrize(
    "question",
    [
        "上周各渠道销量 break down by country",
        "上周销量最高的asin pick up",
        # the way of an order, not of a figure
        "上周各asin销量 sort down",
        "上周各渠道销量排序 up",
        "上周sku销量 list up",
        "上周各渠道销量 ranking down",
        # fall the season
        "去年 fall 的销量",
    ],
)
def test_up_and_down_inside_another_english_word_are_no_change(tmp_path, question):
    contract = plan("example", question, tmp_path)
    assert contract["execution_ref"]["time_scope"]["comparison_type"] is None


@pytest.mark.parametrize(
    ("question", "window", "label"),
    [
        ("Q4 to date 各渠道销售额ranking", ("2026-10-01", "2026-12-30"), "2026年第四季度至今"),
        ("11月 so far 九部销量", ("2026-11-01", "2026-12-30"), "2026年11月至今"),
    ],
)
def test_a_period_run_up_to_today_in_english(tmp_path, question, window, label):
    contract = plan("example", question, tmp_path)
    assert read(contract)[0::3] == (RUN, window)
    assert contract["model_view"]["time_scope_zh"].startswith(label + "：")


def test_a_count_of_days_before_a_bound_written_ahead_of_its_figure(tmp_path):
    contract = plan("example", "上周日本站几天是0销量", tmp_path)
    status, _, labels, window = read(contract)
    assert (status, labels, window) == (RUN, ["日期"], LAST_WEEK)
    assert [text for text in disclosed(contract) if "问天数时一并计数" in text]
