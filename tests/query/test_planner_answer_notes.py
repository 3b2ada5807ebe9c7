"""What the answer is told so that its figures read true: the day a stock level over past days is
taken on, what an empty figure means (and why a member the account may see can have no rows), and
what the channels that stand for shops say under a row limit."""

import datetime

import pytest

from kelvra.query.services.planner import entry, time_scope
from support.accounts import (
    EMAIL,
    TODAY,
    account,
    today,  # noqa: F401  today pins the business day
)
from support.accounts import plan as plan_on
from support.accounts import plan_today as plan

RUN = "planned"


def told(contract):
    return contract["answer_contract"].get("required_disclosures_zh", [])


def asked(contract):
    return " ".join(contract["model_view"].get("clarification_messages_zh") or [])


DAY_NOTE = "当天的库存水平（该日没有快照时，为此前最近一个有快照的日期），不是这段时间的累计"


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "day"),
    [
        ("上个月底 在途库存", "2026-11-30"),
        ("11月的可售库存", "2026-11-30"),
        ("上月可售库存 按SKU", "2026-11-30"),
        ("上周末的可售库存", "2026-12-27"),
    ],
)
def test_a_stock_level_over_past_days_says_the_day_it_is_taken_on(tmp_path, name, question, day):
    if name == "second" and "在途" in question:
        question = question.replace("在途", "可售")  # the second account holds no stock in transit
    contract = plan(name, question, tmp_path)
    assert contract["status"] == RUN, asked(contract)
    notes = [text for text in told(contract) if DAY_NOTE in text]
    assert len(notes) == 1 and f"最后一天即 {day} 当天" in notes[0]


@pytest.mark.parametrize(
    "question",
    [
        "11月30号的可售库存",  # one day: the window says it
        "11月每天的可售库存",  # a level by day
        "本月的可售库存",  # up to today: today's own note says which snapshot
        "可售库存",  # the latest level, told as such
        "上个月销量",  # a figure added up over days
    ],
)
def test_no_day_note_where_the_window_or_another_note_says_it(tmp_path, question):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == RUN, asked(contract)
    assert not [text for text in told(contract) if DAY_NOTE in text]


EMPTY = "结果中的空值（None/null）表示没有数据，不是 0"


def run(question, tmp_path):
    qm = account("example", tmp_path, TODAY)
    return entry.run_flow(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)


@pytest.mark.parametrize(
    ("question", "why"),
    [
        # an authorised SKU whose rows all lie in a department the account may not see
        (
            "QM20032 上月销量",
            "公司SKU“QM20032”是当前账号授权可见的值，但账号只看得到授权的部门、渠道、国家内的行",
        ),
        ("QM20032 上月销量 按渠道", "公司SKU“QM20032”是当前账号授权可见的值"),
        # an ASIN, which no enumeration lists
        ("B0F9999999 上月销售额", "ASIN“B0F9999999”按原文字面查询，账号的授权枚举不列出它"),
        # a period before the first row
        ("去年12月销售额", None),
    ],
)
def test_an_empty_answer_says_it_has_no_rows(tmp_path, question, why):
    answer = run(question, tmp_path)
    assert answer["status"] == RUN, asked(answer)
    note = answer["result_disclosures"]["empty_result_zh"]
    assert EMPTY in note
    if why:
        assert why in note
    else:
        assert "授权可见" not in note and "字面" not in note


@pytest.mark.parametrize(
    "question",
    [
        "QM10023 上月销量",
        "上月销量 按部门",
        "B0C1234567 上月销售额",
        # today has no rows yet, and yesterday's figures come back beside its empty ones
        "今天和昨天的销售额对比",
        "今天 vs 昨天 各部门销量",
    ],
)
def test_an_answer_with_figures_has_no_empty_note(tmp_path, question):
    answer = run(question, tmp_path)
    assert answer["status"] == RUN, asked(answer)
    assert "empty_result_zh" not in answer["result_disclosures"]


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "limit", "told_text"),
    [
        ("昨天销量第一的店铺", 1, "返回前 1 行渠道，名次是渠道（店铺在一个站点）的名次"),
        ("上月销售额前3的店铺", 3, "返回前 3 行渠道，名次是渠道（店铺在一个站点）的名次"),
        ("Which shop sold the most in Nov?", 1, "不是店铺在各站点合计的名次"),
        ("Which shop did worst in Nov?", None, "相加、按合计重新排序后作答"),
        ("上月销售额最高的店铺", None, "相加、按合计重新排序后作答"),
        ("上月各店铺销售额", None, "须把同一店铺的各渠道相加后作答"),
    ],
)
def test_the_shop_note_stays_true_under_a_limit(tmp_path, name, question, limit, told_text):
    contract = plan(name, question, tmp_path)
    assert contract["status"] == RUN, asked(contract)
    assert contract["execution_ref"]["query_template"]["limit"] == limit
    notes = [text for text in told(contract) if "按渠道拆分" in text]
    assert len(notes) == 1 and told_text in notes[0]
    if limit:
        assert "相加后作答" not in notes[0]


YEAR_BEFORE = "原文没有写年份，今年的这段时间还没到"


@pytest.mark.parametrize(
    ("question", "when", "day", "before"),
    [
        # a day of this year still some way off is last year's, and the answer says which year
        # (one of the coming days is asked about instead)
        ("12月31号各asin销售额排名", datetime.date(2026, 12, 20), "2025-12-31", True),
        ("12月31日销量", datetime.date(2026, 12, 20), "2025-12-31", True),
        # a day already past, or with its year written, is this year's or the one written
        ("12月25号销量", TODAY, "2026-12-25", False),
        ("2025年12月31日销量", TODAY, "2025-12-31", False),
    ],
)
def test_a_day_with_no_year_that_is_still_to_come_is_told_as_last_years(
    tmp_path, monkeypatch, question, when, day, before
):
    monkeypatch.setattr(time_scope.clock, "_today", lambda: when)
    contract = plan_on("example", question, tmp_path, when)
    assert contract["status"] == RUN, asked(contract)
    assert contract["execution_ref"]["time_scope"]["start"] == day
    assert any(YEAR_BEFORE in text and day in text for text in told(contract)) == before
