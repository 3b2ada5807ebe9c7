"""Two figures set side by side (对比, 比一比, 放一起看, 对照) run together, each row holding both,
and the answer is told to give both; members or periods compared stay their own comparison."""

import pytest

from support.accounts import plan_today as plan
from support.accounts import today  # noqa: F401

RUN = "planned"


def side_by_side_notes(contract):
    told = contract["answer_contract"].get("required_disclosures_zh", [])
    return [text for text in told if "放在一起对比" in text]


@pytest.mark.parametrize(
    ("question", "figures", "rows"),
    [
        ("在途库存和可售库存对比", ["在途库存", "可售库存"], []),
        ("预留库存与在途库存比一比", ["预留库存", "在途库存"], []),
        ("本周各渠道的销售额和销量对比一下", ["销售额", "销量"], ["渠道"]),
        ("九部上个月销量跟销售额放在一起看看", ["销量", "销售额"], []),
        # the stock levels by their first word alone, before the word that sets them side by side
        ("可售和在途比较一下", ["可售库存", "在途库存"], []),
        ("各国家在途跟预留比一下", ["在途库存", "预留库存"], ["国家"]),
        ("在途和预留比对一下", ["在途库存", "预留库存"], []),
    ],
)
def test_two_figures_set_side_by_side_run_together(tmp_path, question, figures, rows):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == RUN, contract["model_view"].get("clarification_messages_zh")
    execution = contract["execution_ref"]
    assert [metric["label_zh"] for metric in execution["metrics"]] == figures
    assert [row["label_zh"] for row in execution["dimensions"]] == rows
    notes = side_by_side_notes(contract)
    assert len(notes) == 1 and all(f"“{figure}”" in notes[0] for figure in figures)


@pytest.mark.parametrize(
    "question",
    [
        "上周美国和日本销售额对比",  # two members of one figure
        "上月销量和上上月对比",  # two periods of one figure
    ],
)
def test_one_figure_compared_is_no_pair_of_figures(tmp_path, question):
    assert not side_by_side_notes(plan("example", question, tmp_path))
