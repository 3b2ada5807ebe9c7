"""Members left out, lists of members, and members that sold: each is planned from the rows it
needs with what to read off them, or asked about with the reason it cannot be."""

import pytest

from kelvra.query.services.planner import time_scope
from support.filter_plans import accounts, filters, messages, plan

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import


def template(contract):
    return contract["execution_ref"]["query_template"]


def told(contract):
    return contract["answer_contract"].get("required_disclosures_zh", [])


# question, the rows asked by, the filter of what is left, and the order and limit asked
LEFT_OUT = [
    # a rank over the rest, with a limit and without
    ("除了九部，各部门上月销售额排名", ["dept_name"], ["销售一部", "销售二部"], (True, None)),
    (
        "不算销售二部的话，上周销售额最高的部门是哪个",
        ["dept_name"],
        ["销售一部", "九部"],
        (True, 1),
    ),
    ("美国站以外，上个月销量前三的ASIN", ["asin"], ["加拿大", "日本"], (True, 3)),
    ("日本除外，上月销量最低的两个ASIN", ["asin"], ["美国", "加拿大"], (False, 2)),
    # 各国 is every country
    ("上个月除了美国以外各国的销售额", ["country_name"], ["加拿大", "日本"], None),
    # a total of the rest, in one period and two compared
    ("上月销售额，不算日本", [], ["美国", "加拿大"], None),
    # the country left out said again
    ("上月销售额，不算日本，上月销售额，不算日本", [], ["美国", "加拿大"], None),
    ("除了美国，上月销售额和上上月对比", [], ["加拿大", "日本"], None),
    # two members left out
    (
        "除了星禾-日本和星禾-加拿大，剩下的渠道上周销售额",
        ["channel_name"],
        ["星禾-美国", "远川-美国"],
        None,
    ),
    (
        "上周各渠道销量，不含星禾-美国和远川-美国",
        ["channel_name"],
        ["星禾-加拿大", "星禾-日本"],
        None,
    ),
]


@pytest.mark.parametrize(("question", "rows", "left", "order"), LEFT_OUT)
def test_what_is_left_is_ranked_totalled_and_compared_as_asked(
    accounts, tmp_path, question, rows, left, order
):
    contract = plan(accounts, tmp_path, "example", question)
    assert contract["status"] == "planned", messages(contract)
    query = template(contract)
    assert [d["field"] for d in query["dimensions"]] == rows
    (kept,) = filters(contract)
    assert kept["operator"] == "in" and sorted(kept["value"]) == sorted(left)
    ordered = query["orderBy"]
    assert ((ordered[0]["desc"], query["limit"]) if ordered else None) == order
    # the members left are no members compared, and no rows of them are added
    assert (
        kept["field"] in rows
        or not rows
        or kept["field"] not in [d["field"] for d in query["dimensions"]]
    )
    assert any(text.startswith("已按用户要求排除") for text in told(contract))


# question, the limit asked and the limit run, and the start of what the answer is told
ASIN_ROWS = [
    (
        "上月销量前三的ASIN，排除B0C1234567",
        3,
        4,
        "已按用户要求排除ASIN“B0C1234567”：查询模板无法排除单个",
    ),
    ("除了B0D3456789，上月各ASIN销量", None, None, "已按用户要求排除ASIN“B0D3456789”"),
    ("上月销售额最低的两个ASIN，b0e5678901除外", 2, 3, "已按用户要求排除ASIN“B0E5678901”"),
]


@pytest.mark.parametrize(("question", "asked", "run", "said"), ASIN_ROWS)
def test_an_asin_left_out_is_left_to_the_answer_from_one_row_more(
    accounts, tmp_path, question, asked, run, said
):
    contract = plan(accounts, tmp_path, "example", question)
    assert contract["status"] == "planned", messages(contract)
    query = template(contract)
    assert [d["field"] for d in query["dimensions"]] == ["asin"]
    assert filters(contract) == [] and query["limit"] == run
    (text,) = [t for t in told(contract) if t.startswith(said)]
    assert (f"再取所问的前 {asked} 行" in text) == (asked is not None)


# question, the rows it runs by, and whether the sums are to be put in order again
TOTALS_LESS_AN_ASIN = [
    ("上月销售额，B0D3456789不算", ["asin"], False),
    ("除了b0e5678901上个月卖了多少件", ["asin"], False),
    ("上个月B0C1234567不算，各部门销量", ["dept_name", "asin"], False),
    ("上月各国家销售额从低到高，不含B0C2345678", ["country_name", "asin"], True),
    # the first row and the shares are those of the sums, not of the rows by ASIN
    ("不算B0E5678901上周销量最高的部门", ["dept_name", "asin"], True),
    ("上月各渠道销售额占比，B0C2345678除外", ["channel_name", "asin"], False),
    ("去掉B0E6789012，上月销售额超过20万的部门", ["dept_name", "asin"], True),
    # the first few of another field: every row is fetched, and the few taken from the sums
    ("排除B0C1234567后上月销量前三的部门", ["dept_name", "asin"], True),
    ("不算B0C2345678，上个月销售额排名第二的国家", ["country_name", "asin"], True),
]


@pytest.mark.parametrize(("question", "rows", "reordered"), TOTALS_LESS_AN_ASIN)
def test_a_figure_less_an_asin_is_added_up_from_the_other_asins_rows(
    accounts, tmp_path, question, rows, reordered
):
    contract = plan(accounts, tmp_path, "example", question)
    assert contract["status"] == "planned", messages(contract)
    query = template(contract)
    assert [d["field"] for d in query["dimensions"]] == rows
    assert filters(contract) == [] and query["limit"] is None
    assert "ASIN" in contract["model_view"]["dimensions"]
    (note,) = [text for text in told(contract) if "再把其余的行相加作答" in text]
    assert ("相加后再按所问的顺序重新排列" in note) == reordered
    assert ("其他说明所说的行" in note and "都指相加后的行" in note) == (rows != ["asin"])
    assert ("相加并排列后只取前 3 行" in note) == ("前三" in question)
    # no note may say that the rows come cut at the rank once every row is fetched
    assert not any("只返回前" in text for text in told(contract))
    if "第二" in question:
        (place,) = [text for text in told(contract) if "回答只能取第 2 行" in text]
        assert "返回全部的行" in place and "都指相加并排列后的行" in note


def test_a_share_among_what_is_left_keeps_the_one_left_out_out_of_the_whole(accounts, tmp_path):
    contract = plan(accounts, tmp_path, "example", "日本除外，上月各国家销量占比")
    assert contract["status"] == "planned", messages(contract)
    assert filters(contract) == [
        {"field": "country_name", "operator": "in", "value": ["美国", "加拿大"]}
    ]


# question, account, the start of the ask
STILL_ASKED = [
    # the value also asked for, or held by another filter's value
    ("上月销售一部的销量，销售一部不算", "example", "原文既要查部门“销售一部”，又说不算"),
    ("上月星禾-美国的销量，美国除外", "example", "原文既要查“星禾-美国”，又说不算国家“美国”"),
    # members asked for beside one left out, and a place among the rest
    ("美国和加拿大上月销售额，不含日本", "example", "无法确定原文要查哪些国家、排除哪些"),
    ("除了九部，各部门上月销售额里销售一部排第几", "example", "无法确定原文要查哪些部门"),
    ("销售一部上月销量，九部不算", "example", "无法确定原文要查哪些部门、排除哪些"),
    # nothing is left of what the account may see
    ("上月销售额，琪萝芙不算，Zeta也不算", "second", "排除品牌"),
    # a region the account does not see whole
    ("上月销售额，北美除外", "example", "要排除的国家“北美”"),
    ("上月B0C1234567的销量，B0C1234567不算", "example", "原文既要查ASIN“B0C1234567”"),
]


@pytest.mark.parametrize(("question", "account", "message"), STILL_ASKED)
def test_what_cannot_be_left_out_without_guessing_is_asked_with_its_reason(
    accounts, tmp_path, question, account, message
):
    contract = plan(accounts, tmp_path, account, question)
    assert contract["status"] == "clarify_required", filters(contract)
    assert any(text.startswith(message) for text in messages(contract)), messages(contract)
    assert "query_template" not in contract["execution_ref"]


# 除了 that goes on to what is wanted as well may add rather than leave out
BESIDES = [
    ("上月各国销售额，除了美国还要看日本", "国家"),
    # said twice, each country is left out by both mentions
    ("上月各国销售额，除了美国还要看日本，上月各国销售额，除了美国还要看日本", "国家"),
    ("上月销售额，除了九部还要看其他部门", "部门"),
    ("除了美国，还要看其他国家上月的销售额", "国家"),
    ("上周销量前三的ASIN，除了B0C1234567以外也要列一下", "ASIN"),
]
# 不要 that refuses a way of looking at a member, not the member
DOUBTED = [
    ("不要只看美国，上月各国销售额", "国家"),
    ("上月各部门销售额，不要漏掉九部", "部门"),
    ("上月各渠道销量，不要合并星禾-美国", "渠道"),
]


@pytest.mark.parametrize(("question", "label"), DOUBTED)
def test_a_member_in_a_refused_way_of_looking_is_asked_about(accounts, tmp_path, question, label):
    contract = plan(accounts, tmp_path, "example", question)
    assert contract["status"] == "clarify_required", filters(contract)
    assert any(
        text.startswith("原文说不要怎样看") and f"请确认要查哪些{label}" in text
        for text in messages(contract)
    ), messages(contract)


@pytest.mark.parametrize(("question", "label"), BESIDES)
def test_a_member_beside_what_is_also_wanted_is_asked_about_not_left_out(
    accounts, tmp_path, question, label
):
    contract = plan(accounts, tmp_path, "example", question)
    assert contract["status"] == "clarify_required", filters(contract)
    assert any(
        text.startswith("原文在“除了”之后又要看别的") and f"请确认要查哪些{label}" in text
        for text in messages(contract)
    ), messages(contract)


# 也算 takes a member in with the rest: only that member is no reading of it
TAKEN_IN = [
    ("上周销售额，加拿大站也算", "国家", "加拿大"),
    ("要是销售二部的也算的话，上月销量多少", "部门", "销售二部"),
    ("B0E6789012也算，上个月销售额", "ASIN", "B0E6789012"),
]


@pytest.mark.parametrize(("question", "label", "member"), TAKEN_IN)
def test_a_member_only_taken_in_with_the_rest_is_asked_about(
    accounts, tmp_path, question, label, member
):
    contract = plan(accounts, tmp_path, "example", question)
    assert contract["status"] == "clarify_required", filters(contract)
    assert f"原文说{label}“{member}”也算，没有说只查“{member}”" in messages(contract)[0]


def test_a_member_taken_in_beside_one_named_adds_to_it(accounts, tmp_path):
    contract = plan(accounts, tmp_path, "example", "上周日本站的销量，加拿大也算")
    assert contract["status"] == "planned", messages(contract)
    assert filters(contract) == [
        {"field": "country_name", "operator": "in", "value": ["加拿大", "日本"]}
    ]


@pytest.mark.parametrize(
    "question", ["除了销售额，上月美国还要销量", "上月美国的销量，除了销量还要销售额"]
)
def test_a_figure_beside_another_is_never_dropped(accounts, tmp_path, question):
    contract = plan(accounts, tmp_path, "example", question)
    if contract["status"] == "planned":
        metrics = [m["field"] for m in template(contract)["metrics"]]
        assert sorted(metrics) == ["sales_amount", "units"]
    else:
        assert contract["status"] == "clarify_required"
        assert "query_template" not in contract["execution_ref"]


@pytest.mark.parametrize(
    ("question", "expected"),
    [
        (
            "不要按国家拆分，上月美国的销售额",
            [{"field": "country_name", "operator": "=", "value": "美国"}],
        ),
        ("不要本月，看上月九部的销量", [{"field": "dept_name", "operator": "=", "value": "九部"}]),
        ("上月各部门销量，不用分ASIN", []),
    ],
)
def test_a_negation_of_something_else_leaves_no_member_out(accounts, tmp_path, question, expected):
    contract = plan(accounts, tmp_path, "example", question)
    assert contract["status"] == "planned", messages(contract)
    assert filters(contract) == expected
    assert not any("排除" in text for text in told(contract))


# question, the rows asked by, the filters beside
SOLD = [
    ("上月有哪些ASIN出过单", ["asin"], []),
    ("上周有卖的国家", ["country_name"], []),
    (
        "九部上个月有销量的公司SKU",
        ["qm_sku"],
        [{"field": "dept_name", "operator": "=", "value": "九部"}],
    ),
    ("本月有动销的渠道", ["channel_name"], []),
]


@pytest.mark.parametrize(("question", "rows", "beside"), SOLD)
def test_members_that_sold_are_the_rows_with_units_above_nothing(
    accounts, tmp_path, question, rows, beside
):
    contract = plan(accounts, tmp_path, "example", question)
    assert contract["status"] == "planned", messages(contract)
    query = template(contract)
    assert [d["field"] for d in query["dimensions"]] == rows
    assert [m["field"] for m in query["metrics"]] == ["units"]
    assert filters(contract) == beside and query["limit"] is None
    assert any(
        "按“销量大于 0”理解" in text and "只列销量大于 0 的行" in text for text in told(contract)
    )


@pytest.mark.parametrize(
    ("question", "message"),
    [
        # a count of the members that sold, with no field named to give their rows
        ("上个月有销量的有几个", None),
    ],
)
def test_members_that_sold_with_no_rows_are_asked_about(accounts, tmp_path, question, message):
    contract = plan(accounts, tmp_path, "example", question)
    assert contract["status"] == "clarify_required", filters(contract)
    if message:
        assert any(text.startswith(message) for text in messages(contract)), messages(contract)
    else:
        (confirmation,) = contract["model_view"]["pending_confirmations_zh"]
        assert confirmation.startswith("用户问的是「有销量」的成员，但本次查询没有按该字段拆分")
    assert "query_template" not in contract["execution_ref"]


def test_whether_anything_sold_is_the_one_total(accounts, tmp_path):
    contract = plan(accounts, tmp_path, "example", "上个月有销量吗")
    assert contract["status"] == "planned", messages(contract)
    assert template(contract)["dimensions"] == []


@pytest.mark.parametrize(
    ("question", "summed"),
    [
        # two members asked together, or named in one word: one row, their sum, and the answer
        # says so (members listed with no sum asked get a row each)
        ("九部和销售一部上周销售额合计", True),
        ("美加上月销量", True),
        # rows by the members' field, or by another field, are no sum of the members
        ("美国和日本上月销量 按国家", False),
        ("上月美国和日本哪个ASIN销售额最高", False),
        # what is left once a member is refused is asked for as one whole
        ("上月不含九部的销售额", False),
    ],
)
def test_several_members_in_one_total_are_told_to_be_a_sum(accounts, tmp_path, question, summed):
    contract = plan(accounts, tmp_path, "example", question)
    assert contract["status"] == "planned", messages(contract)
    said = [text for text in told(contract) if "的结果是合计" in text]
    assert bool(said) == summed, told(contract)


@pytest.mark.parametrize(
    ("question", "period"),
    [
        # a blank ends the refused words: the period after it is asked for, not refused
        ("除了九部 其他部门上月销售额", "上月"),
        ("不含日本站 上周销量", "上周"),
        # as a comma does
        ("除了九部，其他部门上月销售额", "上月"),
    ],
)
def test_a_period_after_the_refused_member_is_read(accounts, tmp_path, question, period):
    contract = plan(accounts, tmp_path, "example", question)
    assert contract["status"] == "planned", messages(contract)
    scope = time_scope.parse(period)
    days = {
        (f["operator"], f["value"])
        for f in template(contract)["filters"]
        if f["field"] == "biz_date"
    }
    assert {(">=", scope["start"]), ("<=", scope["end"])} <= days, days
