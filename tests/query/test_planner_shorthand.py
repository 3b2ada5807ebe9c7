"""Staff's shorthand for the currency of an answer (多少刀, 1000欧) and English for how much was
sold: each is read as the full word would be, and the answer is told how. Where the shorthand may
be two currencies, or is part of another word, it is not read and the plan asks."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day


def disclosures(contract):
    return contract["answer_contract"]["required_disclosures_zh"]


@pytest.mark.parametrize(
    ("question", "currency", "told"),
    [
        ("上个月销售额多少刀", "USD", "「多少刀」按美元（USD）查询"),
        ("美国站上周卖了多少刀", "USD", "「多少刀」按美元（USD）查询"),
        ("上月销售额超过1000刀的ASIN", "USD", "「刀」按美元（USD）查询"),
        ("上月销售额多少欧", "EUR", "「多少欧」按欧元（EUR）查询"),
        ("上周各渠道销售额分别几欧", "EUR", "「几欧」按欧元（EUR）查询"),
        ("上周卖了多少欧", "EUR", "「多少欧」按欧元（EUR）查询"),
        ("日站上周卖了多少日元", "JPY", None),
        # the full words keep the detection's own reading, with no note
        ("上月美站销售额 用美刀", "USD", None),
        ("上月销售额换成欧元", "EUR", None),
    ],
)
def test_a_currency_shorthand_sets_the_answer_currency(tmp_path, question, currency, told):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "planned", contract["model_view"]["clarification_reason_codes"]
    assert contract["execution_ref"]["query_template"]["globalCurrency"] == currency
    notes = [text for text in disclosures(contract) if "查询；" in text or text.endswith("查询。")]
    if told is None:
        assert not [text for text in notes if text.startswith("「")]
    else:
        assert any(text.startswith(told) for text in notes), disclosures(contract)


@pytest.mark.parametrize(
    "question",
    [
        # a Canadian dollar or a US one
        "加站上月卖了多少刀",
        "加拿大上个月销售额多少刀",
        # goods and a region, not a currency
        "上月刀具的销售额",
        "上月欧洲的销售额",
        "上月10欧姆电阻的销售额",
        "上月3刀头剃须刀的销售额",
    ],
)
def test_a_shorthand_that_may_mean_two_things_is_not_read(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    template = contract["execution_ref"].get("query_template") or {}
    assert "globalCurrency" not in template
    assert not [text for text in disclosures(contract) if "按美元" in text or "按欧元" in text]


@pytest.mark.parametrize(
    ("question", "window", "country"),
    [
        ("how much did we sell in the US last week", ("2026-12-21", "2026-12-27"), "美国"),
        ("how much did we sell in Japan last month", ("2026-11-01", "2026-11-30"), "日本"),
        ("how much have we sold yesterday", ("2026-12-29", "2026-12-29"), None),
    ],
)
def test_how_much_was_sold_in_english_asks_both_figures_and_says_so(
    tmp_path, question, window, country
):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "planned", contract["model_view"]["clarification_reason_codes"]
    template = contract["execution_ref"]["query_template"]
    assert [metric["field"] for metric in template["metrics"]] == ["sales_amount", "units"]
    dates = {
        item["operator"]: item["value"]
        for item in template["filters"]
        if item["field"] == "biz_date"
    }
    assert (dates[">="], dates["<="]) == window
    countries = [item["value"] for item in template["filters"] if item["field"] == "country_name"]
    assert countries == ([country] if country else [])
    assert any("按销售额和销量两项查询" in text for text in disclosures(contract))
