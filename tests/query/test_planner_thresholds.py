"""A condition on a figure that no query template holds (超过2万, 低于300件, 为0, 在100到200之间)
runs on the rows of the breakdown asked, led by the side of the bound, and tells the answer which
rows meet it. A bound that no row holds by itself, or a figure the account lacks, is asked about.
On the example account and on a second account."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day

# Each account's sales amount, units and the breakdown field of 渠道.
FIELDS = {
    "example": ("sales_amount", "units", "channel_name"),
    "second": ("order_amount", "order_units", "channel_name"),
}
AMOUNT, UNITS = 0, 1


def disclosures(contract):
    return contract["answer_contract"]["required_disclosures_zh"]


@pytest.mark.parametrize("name", list(FIELDS))
@pytest.mark.parametrize(
    ("question", "figure", "desc", "quoted"),
    [
        ("上个月销售额超过3万的渠道有哪些", AMOUNT, True, "超过3万"),
        ("上月哪些渠道的销售额过千了", AMOUNT, True, "过千"),
        ("上周销量不足40件的渠道", UNITS, False, "不足40件"),
        ("上月销量在50到80件之间的渠道", UNITS, True, "在50到80件之间"),
        ("昨天销售额为0的渠道", AMOUNT, False, "为0"),
        # siblings
        ("上个月渠道里销售额高于5000的有几个", AMOUNT, True, "高于5000"),
        ("本月销量500件以下的渠道", UNITS, False, "500件以下"),
        ("上周各渠道销售额大于等于一万的", AMOUNT, True, "大于等于一万"),
        ("11月销售额1000到5000的渠道", AMOUNT, True, "1000到5000"),
        # a negation turns the side over
        ("上个月销售额不低于3万的渠道", AMOUNT, True, "不低于3万"),
        ("本月销量不少于60件的渠道", UNITS, True, "不少于60件"),
        ("上个月销售额没超过5000的渠道", AMOUNT, False, "没超过5000"),
        ("上周销量没有过百的渠道", UNITS, False, "没有过百"),
    ],
)
def test_a_threshold_runs_every_row_sorted_from_the_bound(
    tmp_path, name, question, figure, desc, quoted
):
    contract = plan_today(name, question, tmp_path)
    assert contract["status"] == "planned", contract["model_view"]["clarification_reason_codes"]
    template = contract["execution_ref"]["query_template"]
    field = FIELDS[name][figure]
    assert [dimension["field"] for dimension in template["dimensions"]] == [FIELDS[name][2]]
    # No filter on the figure: the rows' totals are what the bound is read against.
    assert not [item for item in template["filters"] if item["field"] == field]
    assert (template["orderBy"], template["limit"]) == ([{"field": field, "desc": desc}], None)
    told = [text for text in disclosures(contract) if "满足条件的行" in text]
    assert len(told) == 1 and quoted in told[0], disclosures(contract)


def test_a_threshold_beside_a_share_or_a_change_quotes_the_whole_bound(tmp_path):
    for folder in ("share", "change"):
        (tmp_path / folder).mkdir()
    share = plan_today("example", "上个月销量占比不到20%的渠道", tmp_path / "share")
    assert [d["field"] for d in share["execution_ref"]["query_template"]["dimensions"]] == [
        "channel_name"
    ]
    assert any("销量”占比不到20%" in text for text in disclosures(share)), disclosures(share)
    assert any("占比须以各行数值除以" in text for text in disclosures(share))
    change = plan_today("example", "上月比上上月，销售额环比涨了超过5%的ASIN", tmp_path / "change")
    template = change["execution_ref"]["query_template"]
    assert template["dataComparison"]["startDate"] == "2026-10-01"
    # Two periods' rows: the order of one period's figure says nothing of the change.
    assert template["orderBy"] is None
    assert any("环比涨了超过5%" in text for text in disclosures(change)), disclosures(change)


@pytest.mark.parametrize("name", list(FIELDS))
@pytest.mark.parametrize(
    ("question", "figure", "desc", "limit"),
    [
        # the first rows by the figure are the ones furthest from a low bound
        ("上个月销售额低于5000的渠道前三", AMOUNT, True, 3),
        ("上个月销量超过100件的渠道里销量最低的两个", UNITS, False, 2),
        ("上个月销售额超过3万的渠道有几个，列前二", AMOUNT, True, 2),
    ],
)
def test_a_limit_beside_a_threshold_cuts_no_row_that_meets_it(
    tmp_path, name, question, figure, desc, limit
):
    contract = plan_today(name, question, tmp_path)
    assert contract["status"] == "planned", contract["model_view"]["clarification_reason_codes"]
    template = contract["execution_ref"]["query_template"]
    assert template["orderBy"] == [{"field": FIELDS[name][figure], "desc": desc}]
    assert template["limit"] is None
    told = [text for text in disclosures(contract) if "满足条件的行" in text]
    assert len(told) == 1 and f"未按前 {limit} 行截断" in told[0], disclosures(contract)
    assert f"再从中取所问的前 {limit} 行" in told[0]


@pytest.mark.parametrize("name", list(FIELDS))
@pytest.mark.parametrize(
    "question",
    [
        # another period, a share or the average is no number a row's figure can be held to
        "上个月销量超过上周的渠道",
        "上个月销售额不到一半的渠道",
        "上个月销售额过半的渠道",
        # rows asked for with no breakdown named, which one total row cannot list or count
        "上个月销售额超过1000的有哪些",
        "上个月销量低于50的有几个",
        "上个月有没有销售额超过1000的",
        # no question whether the total meets it: 1万以内 alone may bound rows not named
        "上月销售额1万以内",
        # a figure the account lacks
        "上月利润超过1000的渠道",
        "上月订单数超过100的渠道",
    ],
)
def test_a_bound_that_no_row_holds_still_asks(tmp_path, name, question):
    contract = plan_today(name, question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert "query_template" not in contract["execution_ref"]


@pytest.mark.parametrize("name", list(FIELDS))
@pytest.mark.parametrize(
    ("question", "figure", "quoted", "compared"),
    [
        ("上个月销售额过千了吗", AMOUNT, "过千", False),
        ("本月销量有没有超过5000", UNITS, "有没有超过5000", False),
        # siblings: another bound, a member kept, two periods
        ("上周销量是否低于300件", UNITS, "低于300件", False),
        ("九部上个月销售额过万了没", AMOUNT, "过万", False),
        ("本月和上月销售额都超过2万了吗", AMOUNT, "超过2万", True),
    ],
)
def test_a_bound_on_the_one_total_row_is_the_answers_to_compare(
    tmp_path, name, question, figure, quoted, compared
):
    contract = plan_today(name, question, tmp_path)
    assert contract["status"] == "planned", contract["model_view"]["clarification_reason_codes"]
    template = contract["execution_ref"]["query_template"]
    assert template["dimensions"] == []
    assert [metric["field"] for metric in template["metrics"]] == [FIELDS[name][figure]]
    assert not [item for item in template["filters"] if item["field"] == FIELDS[name][figure]]
    assert bool(template.get("dataComparison")) == compared
    told = [
        text for text in disclosures(contract) if text.startswith("用户问的是整体数值是否满足条件")
    ]
    assert len(told) == 1 and quoted in told[0], disclosures(contract)
    assert ("本期与对比期各一个数值" in told[0]) == compared


@pytest.mark.parametrize("name", list(FIELDS))
@pytest.mark.parametrize(
    ("question", "rows"),
    [
        ("上个月销售额低于5000的渠道里排第二的", "第 2 行"),
        ("上个月销量超过30件的渠道中第2到第3名", "第 2 到第 3 行"),
        # two conditions: the place is taken among the rows that meet both
        ("上个月销售额超过2万且销量低于100的渠道里排第2的", "第 2 行"),
        ("上个月销售额大于1000并且小于5万的渠道中第2到第3名", "第 2 到第 3 行"),
    ],
)
def test_a_place_inside_a_threshold_is_counted_among_the_rows_that_meet_it(
    tmp_path, name, question, rows
):
    contract = plan_today(name, question, tmp_path)
    assert contract["status"] == "planned", contract["model_view"]["clarification_reason_codes"]
    assert contract["execution_ref"]["query_template"]["limit"] is None
    texts = disclosures(contract)
    place = [text for text in texts if text.startswith("用户要求的是满足条件的行中的")]
    assert len(place) == 1 and f"再取其中的{rows}" in place[0], texts
    # no note speaks of the first rows of every row
    assert not [text for text in texts if "只返回前" in text or "所问的前" in text], texts
    (told,) = [text for text in texts if text.startswith("用户要求的是满足条件的行（")]
    assert f"再从中取所问的{rows}" in told, told
    both = "且" in question
    assert ("同时满足这些条件的行" in told) == both and ("，且“" in told) == both, told


@pytest.mark.parametrize("name", list(FIELDS))
@pytest.mark.parametrize(
    "question", ["上个月销售额过万且销量过百了吗", "本月销量超过100并且销售额低于100万吗"]
)
def test_two_bounds_on_the_one_total_row_are_both_compared(tmp_path, name, question):
    contract = plan_today(name, question, tmp_path)
    assert contract["status"] == "planned", contract["model_view"]["clarification_reason_codes"]
    template = contract["execution_ref"]["query_template"]
    assert template["dimensions"] == []
    assert {metric["field"] for metric in template["metrics"]} == set(FIELDS[name][:2])
    told = [
        text for text in disclosures(contract) if text.startswith("用户问的是整体数值是否满足条件")
    ]
    assert len(told) == 1 and "，且“" in told[0], disclosures(contract)


@pytest.mark.parametrize(
    ("name", "question", "field", "members"),
    [
        ("example", "九部和二部上月销售额都过万了吗", "dept_name", ["九部", "销售二部"]),
        ("example", "上月一部和二部的销售额过万了没", "dept_name", ["销售一部", "销售二部"]),
        ("example", "上月日本站和美国站销量都超过1000了吗", "country_name", ["美国", "日本"]),
        ("second", "上月美国站和日本站的销量有没有超过1000", "country_name", ["美国", "日本"]),
    ],
)
def test_a_bound_on_several_members_holds_each_members_row(
    tmp_path, name, question, field, members
):
    # Their sum could pass the bound while one of them falls short: each comes back as its own row.
    contract = plan_today(name, question, tmp_path)
    assert contract["status"] == "planned", contract["model_view"]["clarification_reason_codes"]
    template = contract["execution_ref"]["query_template"]
    assert [dimension["field"] for dimension in template["dimensions"]] == [field]
    (kept,) = [item for item in template["filters"] if item["field"] == field]
    assert sorted(kept["value"]) == sorted(members)
    (told,) = [
        text for text in disclosures(contract) if text.startswith("用户问的是整体数值是否满足条件")
    ]
    assert "每个成员的数值分别与条件比较" in told and "不得以这些成员的合计作比较" in told, told
    assert "只返回一行整体数值" not in told, told


@pytest.mark.parametrize(
    "question", ["九部和二部上月销售额合计过万了吗", "上月日本站和美国站的销量加起来有没有超过1000"]
)
def test_a_bound_on_the_sum_of_several_members_keeps_one_row(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "planned", contract["model_view"]["clarification_reason_codes"]
    assert contract["execution_ref"]["query_template"]["dimensions"] == []
    (told,) = [
        text for text in disclosures(contract) if text.startswith("用户问的是整体数值是否满足条件")
    ]
    assert "只返回一行整体数值" in told, told
