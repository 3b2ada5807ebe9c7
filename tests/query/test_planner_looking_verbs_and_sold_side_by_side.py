"""Verbs of chat that only ask to look (康康, 瞅一眼, 给康康) plan and quote nothing, and 卖的 set
side by side between members (卖的对比下, 卖得相比) compares what they sold in units, and says so.
A name the account does not know still asks."""

import pytest

from support.accounts import plan_today, read, today  # noqa: F401  today pins the business day
from support.read_plans import asks, told

RUN, ASK = "planned", "clarify_required"
BY_UNITS = "按销量比较；如需按销售额比较，请在问题中写明。"


def plan(question, tmp_path):
    return plan_today("example", question, tmp_path)


@pytest.mark.parametrize(
    ("question", "metric", "dimensions"),
    [
        ("上月各部门销售额占比康康", "sales_amount", ["部门"]),
        ("康康上周各国家的销量", "units", ["国家"]),
        ("本月九部销量给康康", "units", []),
        ("上周各渠道销售额帮忙瞅一眼", "sales_amount", ["渠道"]),
        ("近7天ASIN销量瞄一眼", "units", ["ASIN"]),
        ("上个月各国家销量瞧瞧呗", "units", ["国家"]),
        ("日本站上周销售额看一眼", "sales_amount", []),
        ("近两周各国家销量康一康", "units", ["国家"]),
        ("上周各部门销售额瞅一瞅", "sales_amount", ["部门"]),
    ],
)
def test_a_verb_of_looking_asks_nothing(tmp_path, question, metric, dimensions):
    contract = plan(question, tmp_path)
    status, metrics, named, _ = read(contract)
    assert (status, metrics, named) == (RUN, [metric], dimensions), asks(contract)
    assert not any(word in told(contract) for word in ("康", "瞅", "瞄", "眼"))


@pytest.mark.parametrize(
    ("question", "field", "written"),
    [
        ("QM10023和QM10024上周卖的对比下", "公司SKU", "卖的对比"),
        ("美国和日本上月卖得相比差多少", "国家", "卖得相比"),
        ("九部和二部本月卖的比较一下", "部门", "卖的比较一下"),
        ("加拿大跟日本上周卖的放一起比比", "国家", "卖的放一起比"),
    ],
)
def test_sold_set_side_by_side_compares_the_units(tmp_path, question, field, written):
    contract = plan(question, tmp_path)
    status, metrics, named, _ = read(contract)
    assert (status, metrics, named) == (RUN, ["units"], [field]), asks(contract)
    assert f"「{written}」{BY_UNITS}" in told(contract)


@pytest.mark.parametrize(
    ("question", "quoted"),
    [
        # a name beside a verb of looking is still a name
        ("安康上周销量康康", "安康"),
        ("康师傅上周销量", "康师傅"),
        ("上周眼罩销量瞅一眼", "眼罩"),
    ],
)
def test_an_unknown_name_beside_them_still_asks(tmp_path, question, quoted):
    contract = plan(question, tmp_path)
    assert contract["status"] == ASK and quoted in asks(contract), asks(contract)


def test_sold_well_keeps_ranking_by_units(tmp_path):
    contract = plan("上周哪个国家卖得多", tmp_path)
    status, metrics, named, _ = read(contract)
    assert (status, metrics, named) == (RUN, ["units"], ["国家"]), asks(contract)
    assert "按销量排名" in told(contract)
