"""Amounts asked in each country's own currency (各国销售额用当地货币显示): each country's currency
gets a result of its own, from which the answer reads that country's rows; one country's alone is
queried in it. Without countries to read it by, it is asked about for that reason, never as a word
that may name goods. Planned on the example account, today pinned to 2026-12-30."""

import pytest

from kelvra.query.services.planner import entry
from support.period_plans import EMAIL, accounts, plan, planned_or_asked

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import

ALL = ["USD", "CAD", "JPY"]  # the currencies of the account's countries: 美国, 加拿大, 日本


def disclosures(contract):
    return contract.get("answer_contract", {}).get("required_disclosures_zh", [])


def asked(contract):
    return " ".join(contract["model_view"].get("clarification_messages_zh") or [])


@pytest.mark.parametrize(
    ("question", "codes"),
    [
        ("上个月各国销售额分别用当地货币显示", ALL),
        ("上月各国家的销售额用本币显示", ALL),
        ("上周各站点销售额，按当地币种", ALL),
        ("各站点上个月销售额用当地的货币", ALL),
        ("美国和加拿大上月销售额按当地货币显示", ["USD", "CAD"]),
        ("美国和日本上周各渠道销售额按当地货币", ["USD", "JPY"]),  # split by country as well
        ("日本上月销售额用当地货币", ["JPY"]),
    ],
)
def test_each_country_is_read_in_its_own_currency(accounts, tmp_path, question, codes):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    execution = contract["execution_ref"]
    if len(codes) > 1:
        assert execution["requested_global_currencies"] == codes
        assert [t["globalCurrency"] for t in execution["query_templates"]] == codes
        assert any("按各国的当地货币查询" in text for text in disclosures(contract))
    else:
        assert execution["query_template"]["globalCurrency"] == codes[0]
        assert any(f"按 {codes[0]} 查询" in text for text in disclosures(contract))


def test_each_currency_result_holds_every_country(accounts, tmp_path):
    answer = entry.run_flow(
        "上个月各国销售额分别用当地货币显示",
        user_email=EMAIL,
        base_dir=tmp_path,
        query_manager=accounts["example"],
    )
    assert [item["requested_currency"] for item in answer["currency_results"]] == ALL
    for item in answer["currency_results"]:
        assert len(item["result"]["result"]["data"]["result"]["data"]) == 3


def test_a_count_in_the_local_currency_plans_once_and_tells_it_has_none(accounts, tmp_path):
    contract = planned_or_asked(
        plan(accounts, tmp_path, "example", "上月各国销量用当地货币显示"), asked=False
    )
    assert "query_templates" not in contract["execution_ref"]
    assert any("与币种无关" in text for text in disclosures(contract))


# The plan of each country's currency is the plan of those currencies named: the same keys in the
# same order, and the same templates.
def test_the_plan_is_that_of_the_currencies_named(accounts, tmp_path):
    local = planned_or_asked(
        plan(accounts, tmp_path, "example", "上个月各国销售额分别用当地货币显示"), asked=False
    )
    named = planned_or_asked(
        plan(accounts, tmp_path, "example", "上个月各国销售额分别用美元、加元和日元显示"),
        asked=False,
    )
    assert list(local["execution_ref"]) == list(named["execution_ref"])
    for key in ("requested_global_currencies", "query_templates", "query_template"):
        assert local["execution_ref"][key] == named["execution_ref"][key]


# Rows that are no country's alone have no one local currency, nor do the rows of a rank, which
# each currency's result cuts by itself: asked, saying so.
@pytest.mark.parametrize(
    ("question", "why"),
    [
        ("上月销售额用当地货币显示", "没有按国家拆分"),
        ("上月各部门销售额用本币", "没有按国家拆分"),
        ("上个月美国加上日本的销售额合计，用本币", "同时含“美国”、“日本”的数据"),
        ("上月销售额前两名的国家用当地货币显示", "只取前 2 行"),
    ],
)
def test_no_countries_to_read_it_by_asks_why(accounts, tmp_path, question, why):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=True)
    assert why in asked(contract)
    assert "未能识别" not in asked(contract)
