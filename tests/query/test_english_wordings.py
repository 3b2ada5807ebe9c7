"""English words that a question asks with around its figures: us as the one asking (show us) or
as the country (US), a share whose part stands after 「of」 (share of US in total sales), the
ratio of two figures (sellable to inbound ratio) and combined. Each reads as its Chinese form, and
a bound on a ratio asks rather than bounding one of its figures."""

import pytest

from support.accounts import TODAY, plan_today, today  # noqa: F401  today pins the day
from support.read_plans import asks, planned, rows_shape, told

ASK = "clarify_required"


def plan(question, tmp_path):
    return plan_today("example", question, tmp_path)


@pytest.mark.parametrize(
    ("question", "kept"),
    [
        ("show us total sales last month", {}),
        ("give us the units sold last week", {}),
        ("tell us US sales last month", {"country_name": "美国"}),
        ("sales in US last month", {"country_name": "美国"}),
        ("let us see sales by department last month", {}),
        ("help us check US units last month", {"country_name": "美国"}),
        ("send me sales by country last month", {}),
    ],
)
def test_us_after_a_verb_of_giving_is_the_one_asking(tmp_path, question, kept):
    assert rows_shape(planned(plan(question, tmp_path)))[4] == kept


def test_us_in_lower_case_elsewhere_still_asks(tmp_path):
    # sales in us may be the country: no reading is guessed
    assert plan("sales in us last month", tmp_path)["status"] == ASK


@pytest.mark.parametrize(
    ("question", "member"),
    [
        ("share of US in total sales last month", "美国"),
        ("share of CA in the total sales last month", "加拿大"),
        ("the share of Japan of all sales last month", "日本"),
        ("what is japan's share of sales of all countries last month", "日本"),
        ("share of sales of all the countries for CA last month", "加拿大"),
    ],
)
def test_a_share_whose_part_follows_of_gives_every_row(tmp_path, question, member):
    contract = plan(question, tmp_path)
    dimensions, metrics, _, _, kept = rows_shape(planned(contract))
    assert (dimensions, metrics, kept) == (["country_name"], ["sales_amount"], {})
    assert f"用户要求的是“{member}”占全部的比例" in told(contract)


@pytest.mark.parametrize(
    ("question", "rows", "over", "under"),
    [
        ("sellable to inbound ratio by asin yesterday", ["asin"], "可售库存", "在途库存"),
        ("ratio of sellable to inbound by asin yesterday", ["asin"], "可售库存", "在途库存"),
        ("sales to units ratio by country last month", ["country_name"], "销售额", "销量"),
    ],
)
def test_an_english_ratio_of_two_figures_returns_both(tmp_path, question, rows, over, under):
    contract = plan(question, tmp_path)
    dimensions, metrics, _, _, _ = rows_shape(planned(contract))
    assert (dimensions, len(metrics)) == (rows, 2)
    assert f"须以每行的“{over}”除以同一行的“{under}”作答" in told(contract)


@pytest.mark.parametrize(
    ("question", "bound"),
    [
        ("sellable to inbound ratio below 2 by asin yesterday", "below 2"),
        ("asins with sellable to inbound ratio over 2 yesterday", "over 2"),
        ("可售库存占在途库存的比例低于50%的ASIN 昨天", "低于50%"),
    ],
)
def test_a_bound_on_a_ratio_asks_rather_than_bounding_one_figure(tmp_path, question, bound):
    contract = plan(question, tmp_path)
    assert contract["status"] == ASK
    assert f"条件（{bound}）是对两个指标之比" in asks(contract)


@pytest.mark.parametrize(
    "question",
    ["combined sales of US and Japan last month", "US and Japan combined sales last month"],
)
def test_combined_adds_up_the_members_kept(tmp_path, question):
    template = planned(plan(question, tmp_path))
    dimensions, _, _, _, _ = rows_shape(template)
    values = [item["value"] for item in template["filters"] if item["field"] == "country_name"]
    assert (dimensions, sorted(values[0])) == ([], ["日本", "美国"])


@pytest.mark.parametrize(
    ("question", "figure"),
    [
        ("did Japan sell more than 1000 units last month", "units"),
        ("was Japan over 1000 units last month", "units"),
    ],
)
def test_a_question_opened_by_its_verb_asks_whether_the_total_meets_the_bound(
    tmp_path, question, figure
):
    contract = plan(question, tmp_path)
    dimensions, metrics, _, _, kept = rows_shape(planned(contract))
    assert (dimensions, metrics, kept) == ([], [figure], {"country_name": "日本"})
    assert "用户问的是整体数值是否满足条件" in told(contract)


@pytest.mark.parametrize(
    ("question", "written"),
    [
        ("sales across all countries last month", "across all countries"),
        ("total sales across all the countries last month", "across all the countries"),
    ],
)
def test_all_the_members_of_a_field_are_added_up_as_well_as_listed(tmp_path, question, written):
    contract = plan(question, tmp_path)
    assert rows_shape(planned(contract))[0] == ["country_name"]
    assert f"原文「{written}」问的是“国家”加起来的合计" in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        "which country had the highest sales of all countries last month",
        "top 2 departments by units across all departments last month",
    ],
)
def test_all_the_members_ranked_and_cut_are_never_told_to_be_added_up(tmp_path, question):
    # the rows kept by a limit are not every member: their sum is no total
    contract = plan(question, tmp_path)
    assert rows_shape(planned(contract))[3] is not None
    assert "加起来的合计" not in told(contract)
