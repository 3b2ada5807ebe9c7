"""Staff's words for a change and for a place: 涨了还是跌了, 多还是少, 增长率 between two periods,
放一起比比 and 谁更能卖 between two members, 扛把子 and 销冠 for the first, and a question mark
that asks which one rather than naming it. On the example account and on a second account."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import window

# Each account's sales amount and units, and two departments it sees.
ACCOUNTS = {
    "example": ("sales_amount", "units", ("九部", "销售一部")),
    "second": ("order_amount", "order_units", ("九部", "一部")),
}
LAST_WEEK = ("2026-12-21", "2026-12-27")
WEEK_BEFORE = ("2026-12-14", "2026-12-20")


def planned(contract):
    assert contract["status"] == "planned", contract["model_view"]["clarification_reason_codes"]
    return contract["execution_ref"]["query_template"]


def told(contract, start):
    return [
        t for t in contract["answer_contract"]["required_disclosures_zh"] if t.startswith(start)
    ]


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "words"),
    [
        ("上周销售额比上上周涨了还是跌了", "涨了还是跌了"),
        ("上周的销量和上上周比，多还是少", "多还是少"),
        ("上周销售额环比增长率", "增长率"),
        ("上周销量跟上上周比变化大不大", "变化大不大"),
        # siblings
        ("上周销量比上上周是升是降", "是升是降"),
        ("上周销售额和上上周相比下降了多少", "下降"),
        ("上周跟上上周的销售额，涨幅多少", "涨幅"),
        ("上周销量比上上周高还是低", "高还是低"),
    ],
)
def test_a_change_between_two_periods_runs_both(tmp_path, name, question, words):
    contract = plan_today(name, question, tmp_path)
    template = planned(contract)
    compared = template["dataComparison"]
    assert {window(template), (compared["startDate"], compared["endDate"])} == {
        LAST_WEEK,
        WEEK_BEFORE,
    }
    assert [d["field"] for d in template["dimensions"]] == []
    change = told(contract, "用户问的是两期之间的变化")
    assert len(change) == 1 and f"（{words}）" in change[0], change


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "figure", "words"),
    [
        ("上月{a}和{b}的销售额放一起比比", 0, "放一起比比"),
        ("上月{a}跟{b}比，谁更能卖", 1, None),
        ("上月{a}的销量比{b}多还是少", 1, "多还是少"),
        # siblings
        ("上个月{a}和{b}销售额放在一起比", 0, "放在一起比"),
        ("{a}和{b}上月谁的销量更高", 1, None),
        ("上月{a}、{b}的销量比一比", 1, "比一比"),
    ],
)
def test_members_set_side_by_side_each_get_a_row(tmp_path, name, question, figure, words):
    a, b = ACCOUNTS[name][2]
    contract = plan_today(name, question.format(a=a, b=b), tmp_path)
    template = planned(contract)
    assert [d["field"] for d in template["dimensions"]] == ["dept_name"]
    assert [m["field"] for m in template["metrics"]] == [ACCOUNTS[name][figure]]
    kept = [item["value"] for item in template["filters"] if item["field"] == "dept_name"]
    assert kept == [[a, b]] or kept == [[b, a]]
    side_by_side = told(contract, "用户要求把各成员放在一起比较")
    if words:
        assert len(side_by_side) == 1 and words in side_by_side[0], side_by_side


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "figure", "limit", "offset_told"),
    [
        ("上季度哪个渠道是扛把子", 1, 1, False),
        ("上月销冠是哪个渠道？", 1, 1, False),
        ("上月销售额第一名是哪个渠道", 0, 1, False),
        ("上月销量排名第2的渠道是？", 1, 2, True),
        # siblings
        ("上季度销量扛把子是哪个渠道", 1, 1, False),
        ("上月销售额排第三的渠道是?", 0, 3, True),
        ("上月哪个渠道是销冠", 1, 1, False),
    ],
)
def test_words_for_a_place_rank_the_rows(tmp_path, name, question, figure, limit, offset_told):
    contract = plan_today(name, question, tmp_path)
    template = planned(contract)
    assert [d["field"] for d in template["dimensions"]] == ["channel_name"]
    assert not [item for item in template["filters"] if item["field"] == "channel_name"]
    field = ACCOUNTS[name][figure]
    assert (template["orderBy"], template["limit"]) == ([{"field": field, "desc": True}], limit)
    assert bool(told(contract, "用户要求的是第")) is offset_told


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    "question",
    [
        # a value left out inside the question
        "上月部门为？的销售额",
        "上月渠道是？？的销量",
        # a figure the account lacks, compared all the same
        "上周利润比上上周涨了还是跌了",
    ],
)
def test_what_is_left_open_still_asks(tmp_path, name, question):
    contract = plan_today(name, question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert "query_template" not in contract["execution_ref"]


@pytest.mark.parametrize(
    ("name", "question", "field", "limit"),
    [
        ("example", "帮我出个上月SKU销量排行榜，前五就行", "qm_sku", 5),
        ("example", "上月SKU销售额前十", "qm_sku", 10),
        ("second", "上月公司SKU销量排名，前3", "qm_sku", 3),
        # siblings: a superlative, a list word, and a bound before the word
        ("example", "上月SKU销量最高", "qm_sku", None),
        ("example", "上周SKU销售额榜单", "qm_sku", None),
        ("example", "上月销量超过10件的SKU", "qm_sku", None),
    ],
)
def test_a_rank_over_a_field_named_bare_keeps_its_rows(tmp_path, name, question, field, limit):
    template = planned(plan_today(name, question, tmp_path))
    assert [d["field"] for d in template["dimensions"]] == [field]
    assert template["orderBy"][0]["desc"] is True
    assert template["limit"] == limit


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "main", "compared", "forward"),
    [
        # the earlier period named first: the change runs from it to the later one
        ("9月跟10月比 哪些部门销售额下降了", "2026-09-01", "2026-10-01", True),
        ("上上周和上周比，各国家销量涨了还是跌了", "2026-12-14", "2026-12-21", True),
        # the later period named first is the one asked about, as before
        ("10月跟9月比 哪些部门销售额下降了", "2026-10-01", "2026-09-01", False),
    ],
)
def test_a_change_is_counted_from_the_earlier_period_to_the_later(
    tmp_path, name, question, main, compared, forward
):
    contract = plan_today(name, question, tmp_path)
    template = planned(contract)
    assert (window(template)[0], template["dataComparison"]["startDate"]) == (main, compared)
    (change,) = told(contract, "用户问的是两期之间的变化")
    assert ("以对比期减本期" in change and "比例以差值除以本期计算" in change) is forward
    assert ("比例以差值除以对比期计算" in change) is not forward
    # asked whether the earlier was more or less, the answer keeps the words' order
    assert ("对比期增长即本期比对比期少" in change) is forward


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "counted"),
    [
        (
            "上上周跟上周比，哪个部门销量下滑最多",
            "以对比期减本期算出变化（比例以差值除以本期计算）",
        ),
        (
            "上周跟上上周比，哪个部门销量下滑最多",
            "以本期减对比期算出变化（比例以差值除以对比期计算）",
        ),
    ],
)
def test_a_rank_on_the_change_counts_it_towards_the_later_period(tmp_path, name, question, counted):
    contract = plan_today(name, question, tmp_path)
    template = planned(contract)
    assert (template.get("orderBy"), template.get("limit")) == (None, None)
    (ranked,) = told(contract, "用户要求按两期之间的变化排名")
    assert counted in ranked
