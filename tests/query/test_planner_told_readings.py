"""What the answer and the user are told of how a question was read: that now in a comparison of
stock levels is one day, that counts carry no currency, the snapshot day a level is read on, and,
where the plan asks first, which figure a word was read as."""

import contextlib
import sqlite3

import pytest

from kelvra.query.services.planner import entry
from support.accounts import (
    EMAIL,
    TODAY,
    account,
    today,  # noqa: F401  today pins the business day
)
from support.accounts import plan_today as plan
from support.sample_account import sample


def told(contract):
    return contract["answer_contract"].get("required_disclosures_zh", [])


def note_of(contract, start):
    notes = [text for text in told(contract) if text.startswith(start)]
    assert len(notes) <= 1, notes
    return notes[0] if notes else None


@pytest.mark.parametrize(
    ("question", "now"),
    [
        ("这个月月初和现在比 在途库存多了还是少了", "现在（最新快照日）"),
        ("目前可售库存和上个月底比", "目前（最新快照日）"),
    ],
)
def test_now_among_the_periods_of_a_stock_level_is_one_day(tmp_path, question, now):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned"
    periods = note_of(contract, "用户问的是时间窗内的几个时段")
    named = periods.split(f"{now}（", 1)[1].split("）", 1)[0]
    assert named.endswith(" 至 2026-12-30 内最后一个有快照的日期，1 天"), named


def test_now_of_a_figure_added_up_keeps_its_days(tmp_path):
    contract = plan("example", "这个月月初和现在比销量", tmp_path)
    periods = note_of(contract, "用户问的是时间窗内的几个时段")
    assert "现在（最新快照日）（2026-12-01 至 2026-12-30，30 天）" in periods
    assert "最后一个有快照" not in periods


COUNTS = "是数量，不是金额，没有币种"


@pytest.mark.parametrize(
    ("question", "counted"),
    [
        ("上周哪个部门销量垫底", "“销量”"),
        ("12月每个asin可售库存", "“可售库存”"),
        ("上个月各国家的销售额", None),
        ("上月销售额和销量", None),  # one amount among them: the currency is the amount's
    ],
)
def test_counts_are_told_they_carry_no_currency(tmp_path, question, counted):
    notes = [text for text in told(plan("example", question, tmp_path)) if COUNTS in text]
    if counted is None:
        assert notes == []
    else:
        assert len(notes) == 1 and notes[0].startswith(f"本次所查的{counted}{COUNTS}")


AMOUNTS_IN = "本次金额币种为 "
UNDECLARED = "本次返回未声明币种："


@pytest.mark.parametrize(
    ("question", "currency", "counts_note"),
    [
        # counts and levels alone have no currency, whatever the result declares: the plan
        # and the result's rule both say so, and neither asks for a currency
        ("上周各部门销量", "CNY", True),
        ("昨天卖了几件", "CNY", True),
        ("昨天各ASIN的可售库存和在途库存", None, True),
        # an amount among them, or alone: the result's currency rule, and no note of counts
        ("上周各部门销售额和销量", "CNY", False),
        ("上周各部门销售额", "CNY", False),
    ],
)
def test_only_a_result_with_amounts_carries_a_currency_rule(
    tmp_path, question, currency, counts_note
):
    qm = account("example", tmp_path, TODAY)
    answer = entry.run_flow(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)
    disclosures = answer["result_disclosures"]
    assert disclosures["currency"] == currency
    assert bool([text for text in told(answer) if COUNTS in text]) == counts_note
    # the rule stands in every result, right after the currency
    keys = list(disclosures)
    assert keys[keys.index("currency") + 1] == "currency_disclosure_zh"
    rule = disclosures["currency_disclosure_zh"]
    if counts_note:
        assert rule.startswith(f"本次所查的都{COUNTS}") and AMOUNTS_IN not in rule, rule
    elif currency:
        assert rule.startswith(
            f"{AMOUNTS_IN}{currency}：结论首句、结果表头和导出口径页必须写明该币种"
        )
    else:
        assert rule.startswith(f"{UNDECLARED}只能如实说明未声明")


SNAPSHOT_OF = "库存取的是 "


@pytest.mark.parametrize(
    ("question", "day"),
    [
        # today has no snapshot yet: the level is yesterday's, and the answer names the day
        ("现在在途库存一共多少", "2026-12-29"),
        ("可售库存最少的是哪个ASIN", "2026-12-29"),
        ("上个月预留库存", "2026-11-30"),  # a past month: its last day
        ("上周每天的可售库存", None),  # rows by day name their own days
        ("上个月销量", None),  # no level
    ],
)
def test_a_level_over_a_window_names_the_snapshot_day_it_is_read_on(tmp_path, question, day):
    qm = account("example", tmp_path, TODAY)
    answer = entry.run_flow(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)
    assert answer["status"] == "planned"
    text = answer["result_disclosures"].get("data_days_zh") or ""
    if day is None:
        assert SNAPSHOT_OF not in text
    else:
        assert f"{SNAPSHOT_OF}{day} 的快照" in text and f"所报库存是 {day} 当天" in text


def test_a_level_names_the_last_day_of_the_rows_it_is_read_on(tmp_path):
    # one ASIN's snapshots stop three days before the account's, and on the account's last day
    # only a department out of the account's sight has any
    path = sample.create(tmp_path / "account.db", today=TODAY)
    with contextlib.closing(sqlite3.connect(path)) as connection, connection:
        connection.execute(
            "DELETE FROM fba_inventory WHERE asin = 'B0C1234567' AND biz_date > '2026-12-26'"
        )
        connection.execute(
            "DELETE FROM fba_inventory WHERE biz_date = '2026-12-29' AND dept_name != '销售三部'"
        )
    qm = sample.SqliteQueryManager(path)
    for question, day in [
        ("B0C1234567现在的在途库存", "2026-12-26"),
        ("九部现在的在途库存", "2026-12-28"),
        ("现在的在途库存", "2026-12-28"),
        ("现在各ASIN的可售库存", "2026-12-28"),
    ]:
        answer = entry.run_flow(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)
        told_days = answer["result_disclosures"]["data_days_zh"]
        assert f"{SNAPSHOT_OF}{day} 的快照" in told_days, (question, told_days)


READ_AS = "确认所问的指标："


@pytest.mark.parametrize(
    ("question", "reading"),
    [
        ("哪个部门卖的最好啊", "「卖的最好」按销量排名"),
        ("上周库存最低的", "「库存」按可售库存查询"),
        ("哪个国家出单最多", "「出单最多」按销量（售出件数）统计"),
        # names no figure at all: the figure taken for it is asked of beside the time
        ("涨了吗", "「涨」未写明指标，按销售额比较"),
    ],
)
def test_an_ask_says_which_figure_a_word_was_read_as(tmp_path, question, reading):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    confirmations = contract["model_view"].get("pending_confirmations_zh", [])
    readings = [text for text in confirmations if text.startswith(READ_AS)]
    if reading is None:
        assert readings == [], confirmations
    else:
        assert len(readings) == 1 and reading in readings[0], confirmations


@pytest.mark.parametrize(
    ("question", "word"),
    [
        ("上个月哪个部门卖得最好", "卖得最好"),
        ("上周卖得最火的渠道", "卖得最火"),
        ("上周卖的最旺的国家销量", "卖的最旺"),  # beside the figure it ranks by
    ],
)
def test_a_planned_question_tells_its_reading_in_the_answer_only(tmp_path, question, word):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned"
    assert f"「{word}」按销量排名；如需按销售额排名，请在问题中写明。" in told(contract)
    assert not contract["model_view"].get("pending_confirmations_zh")


@pytest.mark.parametrize(
    ("question", "notes"),
    [
        # each name of a figure other than its label, as the user typed it
        ("本季度至今GMV多少", ["原文的「GMV」按「销售额」查询。"]),
        ("上周ＧＭＶ和gmv", ["原文的「ＧＭＶ」按「销售额」查询。"]),
        # a name typed wrong first, then typed right: the one typed right is told
        ("上周营页额和营业额", ["原文的「营业额」按「销售额」查询。"]),
        ("上周各部门的营业额", ["原文的「营业额」按「销售额」查询。"]),
        ("九部这个月流水和销量", ["原文的「流水」按「销售额」查询。"]),
        ("上月成交金额最高的三个ASIN", ["原文的「成交金额」按「销售额」查询。"]),
        ("上周件数最多的国家", ["原文的「件数」按「销量」查询。"]),
        ("revenue of each country last month", ["原文的「revenue」按「销售额」查询。"]),
        # the label itself, a verb that counts in the figure's own unit, or a name typed wrong,
        # which its own note tells
        ("上周各部门销售额", []),
        ("上周各国家卖了多少件", []),
        ("上个月销受额多少", []),
    ],
)
def test_a_figure_named_otherwise_is_told_the_label_it_was_read_as(tmp_path, question, notes):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned", contract["model_view"]["clarification_messages_zh"]
    assert [text for text in told(contract) if text.startswith("原文的「")] == notes
