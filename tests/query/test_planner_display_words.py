"""How the answer is to write its figures (保留两位小数, 以万为单位, 横向显示) and the time zone the
windows are read in already (按北京时间) change no row: the plan runs, and the answer is told the
instruction, rather than asked about it as a word that may name goods or a number nobody reads.
Planned on the example account, today pinned to 2026-12-30."""

import pytest

from support.period_plans import accounts, plan, planned_or_asked

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import


def disclosures(contract):
    return contract.get("answer_contract", {}).get("required_disclosures_zh", [])


@pytest.mark.parametrize(
    ("question", "written"),
    [
        ("上月各国销售额保留两位小数", "保留两位小数"),
        ("上月各渠道销售额，保留2位", "保留2位"),
        ("上月各国销售额精确到个位", "精确到个位"),
        ("上月各部门销售额四舍五入", "四舍五入"),
        ("上月各国销售额以万为单位", "以万为单位"),
        ("上月销售额单位用千元", "单位用千元"),
        ("上月各渠道销售额用万元显示", "用万元显示"),
        ("上月各国销售额千分位显示", "千分位显示"),
        ("上月各部门销量横向显示", "横向显示"),
        ("上月各国家销售额用中文显示", "用中文显示"),
        ("上月各国销售额不要小数", "不要小数"),
        ("上月各部门销售额去掉小数点", "去掉小数点"),
        # a unit of the pieces counted, or money turned into another unit
        ("上月日本销量以万件为单位", "以万件为单位"),
        ("上月各渠道销量按千件来展示", "按千件来展示"),
        ("上月九部销售额换算成万元", "换算成万元"),
        ("上月各国销售额小数点后保留两位", "小数点后保留两位"),
        ("上月九部销售额保留两位小数点", "保留两位小数点"),
        ("上月各国销售额保留到小数点后两位", "保留到小数点后两位"),
        ("上月各部门销售额四舍五入到整数", "四舍五入到整数"),
        ("上月各渠道销售额单位万元", "单位万元"),
    ],
)
def test_a_display_instruction_plans_and_is_told(accounts, tmp_path, question, written):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    assert any(f"原文“{written}”是结果的显示要求" in text for text in disclosures(contract))


# The places after the decimal point are no bottom rank; a rank beside them stays, and so does a
# bottom count written alone (whose rows are all kept, so that members without any show).
@pytest.mark.parametrize(
    ("question", "order", "limit"),
    [
        ("上个月各国家销售额保留小数点后两位", None, None),
        ("上周各渠道销售额精确到小数点后1位", None, None),
        ("上月销量前三的ASIN，精确到小数点后一位", [{"field": "units", "desc": True}], 3),
        ("上月各渠道销量后两位", [{"field": "units", "desc": False}], None),
    ],
)
def test_places_after_the_decimal_point_rank_nothing(accounts, tmp_path, question, order, limit):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    template = contract["execution_ref"]["query_template"]
    assert (template["orderBy"], template["limit"]) == (order, limit)


@pytest.mark.parametrize("question", ["上月销售额按北京时间", "按北京时间算，昨天各渠道销量"])
def test_beijing_time_is_the_calendar_already(accounts, tmp_path, question):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    assert any("Asia/Shanghai" in text for text in disclosures(contract))


def test_goods_beside_a_display_instruction_still_ask(accounts, tmp_path):
    contract = plan(accounts, tmp_path, "example", "上月头灯的销售额保留两位小数")
    assert contract["status"] == "clarify_required"
    assert "头灯" in " ".join(contract["model_view"]["clarification_messages_zh"])


# What is done with the rows, a split by month written 月份, and two currencies set side by side
# plan as their own readers tell them, with nothing left to ask about.
@pytest.mark.parametrize(
    ("question", "told"),
    [
        ("上月各部门销量用条形图", "用户还要求「用条形图」"),
        ("上月各国销售额结果发邮件", "用户还要求「发邮件」"),
        ("上个月各国销售额按月份展示", "用户要求按月查看"),
    ],
)
def test_what_is_done_with_the_rows_plans(accounts, tmp_path, question, told):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    assert any(told in text for text in disclosures(contract)), disclosures(contract)


def test_two_currencies_set_side_by_side_get_a_result_each(accounts, tmp_path):
    contract = planned_or_asked(
        plan(accounts, tmp_path, "example", "上月各国销售额用人民币和美元对照"), asked=False
    )
    assert contract["execution_ref"]["requested_global_currencies"] == ["CNY", "USD"]
