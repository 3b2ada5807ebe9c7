"""Two periods asked side by side with no word of how the figure went (上月销量及环比, 和前月比,
vs 去年同期): the rows hold both, and the answer is told to give both and work out the change and
its percentage. A change, a share or a level compared keeps its own note. On the example account
and the second one."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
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
    ],
)
def test_a_comparison_with_a_note_of_its_own_gets_no_other(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    assert side_by_side(contract) == []
