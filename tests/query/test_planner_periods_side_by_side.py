"""Two periods asked side by side with no word of how the figure went (上月销量及环比, 和前月比,
vs 去年同期): the rows hold both, and the answer is told to give both and work out the change and
its percentage. A change, a share or a level compared keeps its own note. On the example account
and the second one."""

import pytest

from kelvra.query.services.planner import entry
from support.accounts import EMAIL, TODAY, account, plan_today, today  # noqa: F401
from support.read_plans import compared, disclosures, planned

BOTH = "放在一起问：查询结果不含变化列"


def side_by_side(contract):
    return [text for text in disclosures(contract) if BOTH in text]


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "periods"),
    [
        ("各国家上个月销售额以及环比", ("上个月", "环比（上一周期）")),
        ("上个月销量环比", ("上个月", "环比（上一周期）")),
        ("各部门本月销量同比", ("本月", "同比（去年同期）")),
        ("每个ASIN上月销售额和前月比", ("上月", "前月（上个月的前一个月）")),
        ("上周各部门销量vs上上周", ("上周", "上上周")),
    ],
)
def test_two_periods_side_by_side_are_told_to_give_the_change(tmp_path, name, question, periods):
    contract = plan_today(name, question, tmp_path)
    assert compared(planned(contract))
    notes = side_by_side(contract)
    assert len(notes) == 1, disclosures(contract)
    assert notes[0].startswith(f"原文把本期「{periods[0]}」（")
    assert f"与对比期「{periods[1]}」（" in notes[0]
    assert "以差值除以对比期给出增减的百分比" in notes[0]


@pytest.mark.parametrize(
    "question",
    [
        # a word of the change: its own note says how to read it
        "上个月销量比前月涨了还是跌了",
        "各国家上月销售额环比增长率",
        # a share's change, and a level against a day, have their own ways
        "日本站上月销量占比和上上月比",
        "现在可售库存和上个月底比",
        # the period compared with is the later one: the base is told otherwise
        "上上个月跟上个月比各部门销售额",
        # rows by day read as each period's mean: no row holds a figure of the period
        "11月和10月日均销售额",
        "上个月和前月平均每天卖几件",
    ],
)
def test_a_comparison_with_a_note_of_its_own_gets_no_other(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    assert side_by_side(contract) == []


@pytest.mark.parametrize(
    ("question", "empty", "unequal"),
    [
        ("今天和昨天的销量", True, False),  # the current period has no rows yet
        ("上个月销量同比", True, False),  # the period compared with lies before the account's data
        ("这周和上周各部门销售额", False, True),  # this week's days with data are fewer
    ],
)
def test_the_note_of_two_periods_holds_against_what_the_rows_show(
    tmp_path, question, empty, unequal
):
    qm = account("example", tmp_path, TODAY)
    answer = entry.run_flow(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)
    [note] = side_by_side(answer)
    rows = answer["result"]["data"]["result"]["data"]
    assert any(value is None for row in rows for value in row.values()) == empty
    assert ("两期不是同口径" in answer["result_disclosures"].get("data_days_zh", "")) == unequal
    # whichever period is empty, no change is worked out of it; and the result's own count of
    # days with data says how two periods of unequal days compare
    assert "某期数值为空时不计算增减" in note, note
    assert "有数据的天数不同时，按该说明比较" in note, note
