"""A bound on a stock level over the days of a kind (周末, 工作日): the levels add up over no days,
so each day of the kind is judged on its own, off the rows by day. 有 asks whether any day meets
it, 都 whether every day does; asked with neither the question may mean either, and the answer
gives both, while a bound asked of nothing keeps the days that meet it. A bound on sales over such
days may be of their total, and still asks, unless one day of them is asked of (有没有哪天). Planned
on the example account, today pinned to 2026-12-30."""

import pytest

from support.accounts import plan_today as plan
from support.accounts import today  # noqa: F401

ANY = "当中满足条件的日子"
EVERY = "的每一天是否都满足条件"
EITHER = "没有说明是有一天满足即可，还是每一天都要满足"
WEEKENDS = "2026-11-01、2026-11-07、2026-11-08"


def shape(contract):
    assert contract["status"] == "planned", contract["model_view"]["clarification_messages_zh"]
    query = contract["execution_ref"]["query_template"]
    days = [f["value"] for f in query["filters"] if f["field"] == "biz_date"]
    told = "\n".join(contract["answer_contract"]["required_disclosures_zh"])
    return [d["field"] for d in query["dimensions"]], (days[0], days[-1]), told


@pytest.mark.parametrize(
    ("question", "figure", "reading", "kept"),
    [
        ("上个月的周末在途库存有低于100的吗", "在途库存", ANY, EVERY),
        ("上个月周末预留库存有没有超过50的", "预留库存", ANY, EVERY),
        ("上个月周末可售库存都低于300吗", "可售库存", EVERY, EITHER),
        ("上个月周末可售库存低于300吗", "可售库存", EITHER, EVERY),
        ("上个月周末在途库存不到200吗", "在途库存", EITHER, EVERY),
        # a day of the kind named (有没有哪天, 有一天) asks the same as 有…的吗
        ("上个月周末在途库存有没有哪天为0", "在途库存", ANY, EITHER),
        ("上个月工作日可售库存有一天低于200吗", "可售库存", ANY, EVERY),
        # asked of nothing, the bound keeps the days that meet it
        ("上个月周末可售库存低于300", "可售库存", ANY, EITHER),
        ("上个月工作日在途库存超过500", "在途库存", ANY, EVERY),
        # a guess put to be confirmed asks yes or no, of one day or all
        ("上个月周末在途不到200吧", "在途库存", EITHER, EVERY),
    ],
)
def test_a_bound_on_the_levels_of_weekend_days_judges_each_day(
    tmp_path, question, figure, reading, kept
):
    fields, days, told = shape(plan("example", question, tmp_path))
    assert fields == ["biz_date"]
    assert days == ("2026-11-01", "2026-11-30")
    assert reading in told and kept not in told
    assert (WEEKENDS in told) == ("周末" in question) and f"“{figure}”" in told


def test_workdays_are_judged_alike(tmp_path):
    fields, _, told = shape(plan("example", "上个月工作日可售库存有没有低于200的", tmp_path))
    assert fields == ["biz_date"]
    assert "工作日（周一至周五，未扣除节假日）当中满足条件的日子" in told


@pytest.mark.parametrize(
    ("question", "figure", "low"),
    [
        ("上个月周末销量有没有哪天超过100", "销量", False),
        ("上个月工作日销售额有没有哪天低于1000", "销售额", True),
        ("上个月周末有没有哪天销量不到5件", "销量", True),
    ],
)
def test_any_day_of_a_kind_past_a_number_judges_each_day_of_its_sales(
    tmp_path, question, figure, low
):
    # one day is asked of: its own sales, never the kind's total
    fields, days, told = shape(plan("example", question, tmp_path))
    assert fields == ["biz_date"] and days == ("2026-11-01", "2026-11-30")
    assert ANY in told and f"“{figure}”" in told and "不含该数值本身" in told
    assert (WEEKENDS in told) == ("周末" in question)
    # a day with no sales row sold nothing, and is low
    assert ("没有行的日子" in told) == low


@pytest.mark.parametrize(
    ("question", "figure", "unsold"),
    [
        # each day named (每天) holds the bound on every day of the kind
        ("上个月周末可售库存每天都低于300吗", "可售库存", False),
        ("上个月周末每天销量都超过100吗", "销量", True),
        ("上个月工作日每天销售额都过千", "销售额", True),
    ],
)
def test_each_day_of_a_kind_named_holds_the_bound_on_every_one(tmp_path, question, figure, unsold):
    fields, days, told = shape(plan("example", question, tmp_path))
    assert fields == ["biz_date"] and days == ("2026-11-01", "2026-11-30")
    assert EVERY in told and f"“{figure}”" in told
    # a day of the kind with no sales row sold nothing, and falls short of the bound
    assert ("没有行的日子在当前账号可见的数据中没有销售（按 0 计" in told) == unsold


def test_a_bound_on_weekend_sales_still_asks(tmp_path):
    # a weekend's sales add up: the bound may be of each day, each weekend or all of them
    contract = plan("example", "上个月周末销量超过100吗", tmp_path)
    assert contract["status"] == "clarify_required"


@pytest.mark.parametrize(
    "question", ["上个月周末可售库存加起来超过3000吗", "上个月工作日在途库存一共低于500吗"]
)
def test_a_bound_on_the_levels_added_up_over_the_days_still_asks(tmp_path, question):
    # levels add up over no days, and no one day answers the sum asked
    assert plan("example", question, tmp_path)["status"] == "clarify_required"
