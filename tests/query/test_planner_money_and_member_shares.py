"""Money asked beside a count, and the shares of several members named.

A gap asked in money (差多少钱, 差几块, 多卖了多少钱) is of the amount sold, even where another
word (谁卖得多) ranks by the units: both figures come back and the answer is told which answers
which. Several members named before a share each get their own share of the whole; only a word
of their sum (加起来, 合计, combined) asks for one share of them together."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import disclosures, planned, rows_shape, told

# Each account's units and amount, and two countries it sees.
ACCOUNTS = {
    "example": ("units", "sales_amount", "美国", "日本"),
    "second": ("order_units", "order_amount", "美国", "日本"),
}


def fill(question, name):
    _, _, first, second = ACCOUNTS[name]
    return question.format(a=first, b=second)


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "ranked_by_units"),
    [
        ("上个月{a}和{b}谁卖得多 差多少钱", True),
        ("上个月{a}和{b}哪个卖得多，差几块", True),
        ("上个月{a}比{b}卖得多还是少 多多少钱", True),
        ("上个月{a}和{b}差了多少美元", False),
        ("上个月{a}站比{b}站多卖了多少钱", False),
        # the money named before the gap
        ("上个月{a}和{b}谁卖得多 钱差多少", True),
        ("上个月{a}和{b}的钱差了多少", False),
        # right after a place whose name ends as 本钱 does
        ("上个月{a}和{b}钱差多少", False),
        ("上个月{a}和{b}金额差多少", False),
    ],
)
def test_a_gap_in_money_between_members_plans_the_amount(tmp_path, name, question, ranked_by_units):
    units, amount, first, second = ACCOUNTS[name]
    contract = plan_today(name, fill(question, name), tmp_path)
    dimensions, metrics, order, _, filters = rows_shape(planned(contract))
    assert dimensions == ["country_name"]
    assert sorted(filters["country_name"]) == sorted([first, second])
    assert amount in metrics, metrics
    if ranked_by_units:
        # 卖得多 still reads the units, and the note says the money part is the amount's.
        assert metrics == [units, amount]
        assert order == [(units, True)]
        assert "按销量排名" in told(contract)
        assert "按销售额之差作答" in told(contract)


@pytest.mark.parametrize("name", list(ACCOUNTS))
def test_a_gap_in_money_between_periods_plans_the_amount(tmp_path, name):
    units, amount, _, _ = ACCOUNTS[name]
    template = planned(plan_today(name, "这个月比上个月卖得多还是少 差多少钱", tmp_path))
    assert [item["field"] for item in template["metrics"]] == [units, amount]
    assert template["dataComparison"]["startDate"] == "2026-11-01"


@pytest.mark.parametrize(
    "question",
    [
        # a gap counted in pieces is of the units, and each member keeps its own row
        "上个月美国和日本差几件",
        "上个月美国和日本谁卖得多 差多少件",
        "上个月美国和日本谁卖得多 多卖了几件",
        "上个月日本比美国少卖了多少件",
    ],
)
def test_a_gap_in_pieces_keeps_the_units_by_member(tmp_path, question):
    dimensions, metrics, _, _, _ = rows_shape(planned(plan_today("example", question, tmp_path)))
    assert (dimensions, metrics) == (["country_name"], ["units"])


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "field", "word"),
    [
        ("上个月哪个ASIN卖的最多 多少钱", "asin", "「多少钱」"),
        ("上个月卖得最好的ASIN收入多少", "asin", "「收入」"),
        ("上个月哪个站点卖得好 金额多少", "country_name", "「金额」"),
        ("上个月卖得最多的国家卖了多少件 多少钱", "country_name", "「多少钱」"),
    ],
)
def test_money_beside_a_rank_on_the_units_plans_the_amount_too(
    tmp_path, name, question, field, word
):
    units, amount, _, _ = ACCOUNTS[name]
    contract = plan_today(name, question, tmp_path)
    dimensions, metrics, order, _, _ = rows_shape(planned(contract))
    assert (dimensions, metrics, order) == ([field], [units, amount], [(units, True)])
    assert any(text.startswith(word + "问的是金额") for text in disclosures(contract))


@pytest.mark.parametrize(
    "question",
    [
        "美国和日本的可售库存差多少钱",  # the stock's value, which no dataset holds
        "上个月最少多少钱",  # an end, not a gap, and no figure
        "B0C1234567比B0E5678901贵多少钱",  # a price, which no figure holds
        "上个月美国和日本价钱差多少",  # a price again, its money named first
        "上个月美国和日本赚的钱差多少",  # a profit, which no dataset holds
        "上个月美国和日本本钱差多少",  # a cost, though a place ends in 本 before it
    ],
)
def test_money_that_is_no_gap_of_sales_still_asks(tmp_path, question):
    assert plan_today("example", question, tmp_path)["status"] == "clarify_required"


def share_notes(contract):
    return [text for text in disclosures(contract) if text.startswith("用户要求的是")]


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "figure"),
    [
        ("上个月{a}和{b}的销售额占比", 1),
        ("上个月{a}、{b}占总销量多少", 0),
        ("上个月{a}跟{b}销量占比比上上月升了还是降了", 0),
        ("what share of sales did {a} and {b} have last month", 1),
    ],
)
def test_several_members_share_is_each_ones(tmp_path, name, question, figure):
    contract = plan_today(name, fill(question, name), tmp_path)
    dimensions, metrics, _, limit, filters = rows_shape(planned(contract))
    assert (dimensions, metrics, limit, filters) == (
        ["country_name"],
        [ACCOUNTS[name][figure]],
        None,
        {},
    )
    (note,) = share_notes(contract)
    assert "各自占全部的比例" in note and "分别除以所有行的合计" in note, note
    assert "多个成员时为其合计" not in note


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    "question",
    [
        "上个月{a}和{b}加起来的销售额占比",
        "上个月{a}和{b}合计占总销量多少",
        "{a} and {b} combined share of sales last month",
    ],
)
def test_several_members_share_is_their_sums_where_asked(tmp_path, name, question):
    contract = plan_today(name, fill(question, name), tmp_path)
    assert rows_shape(planned(contract))[0] == ["country_name"]
    (note,) = share_notes(contract)
    assert "合计占全部的比例" in note and "数值之和除以所有行的合计" in note, note


def test_a_total_written_before_the_members_sums_none_of_them(tmp_path):
    contract = plan_today("example", "上个月一共卖了多少钱，美国和日本的占比呢", tmp_path)
    (note,) = share_notes(contract)
    assert "各自占全部的比例" in note, note


@pytest.mark.parametrize(
    ("question", "each"),
    [
        ("上个月日本和加拿大占美国销量的比例", True),
        ("上个月日本和加拿大加起来占美国销量的比例", False),
    ],
)
def test_several_members_share_of_another_member(tmp_path, question, each):
    (note,) = share_notes(plan_today("example", question, tmp_path))
    assert ("分别除以“美国”的数值" in note) is each, note
    assert "不得以所有行的合计作分母" in note


@pytest.mark.parametrize(
    ("question", "each", "summed"),
    [
        ("上个月日本和加拿大各自占美国销量的比例", True, False),
        ("上个月日本和加拿大各自占美国销量的比例，合计呢", True, True),
        ("上个月日本和加拿大占美国销量的比例分别多少，加起来多少", True, True),
        ("上个月日本和加拿大加起来占美国销量的比例", False, True),
    ],
)
def test_each_share_of_another_member_beside_their_sums(tmp_path, question, each, summed):
    (note,) = share_notes(plan_today("example", question, tmp_path))
    # 美国 is the whole, never one of the parts, and never the sum of every row.
    assert note.startswith("用户要求的是“加拿大”、“日本”"), note
    assert "不得以所有行的合计作分母" in note
    assert ("分别除以“美国”的数值" in note) is each, note
    assert ("合计占“美国”的比例" in note or "合计）除以“美国”" in note) is summed, note


def test_a_single_members_share_is_unchanged(tmp_path):
    (note,) = share_notes(plan_today("example", "上个月日本的销售额占比", tmp_path))
    assert "“日本”的数值" in note and "除以所有行的合计" in note


@pytest.mark.parametrize(
    ("question", "field", "dimension"),
    [
        ("美国和加拿大的在途库存占比", "inbound_qty", "country_name"),
        ("上个月九部和二部的销售额占比", "sales_amount", "dept_name"),
        ("上个月星禾-美国和远川-美国的销量占多少", "units", "channel_name"),
    ],
)
def test_each_members_share_holds_for_stock_and_other_fields(tmp_path, question, field, dimension):
    contract = plan_today("example", question, tmp_path)
    dimensions, metrics, _, _, filters = rows_shape(planned(contract))
    assert (dimensions, metrics, filters) == ([dimension], [field], {})
    (note,) = share_notes(contract)
    assert "各自占全部的比例" in note, note


@pytest.mark.parametrize(
    ("question", "metrics"),
    [
        ("which asin sold more last month, B0C1234567 or B0E5678901", ["units"]),
        ("last month B0C1234567 or B0E5678901, which sold more", ["units"]),
        (
            "which asin sold more last month B0C1234567 or B0E5678901 and by how much $",
            ["units", "sales_amount"],
        ),
        (
            "last month which sold more: 美国 or 日本, and how much more money",
            ["units", "sales_amount"],
        ),
        # one member set against the other with than, and how much more was sold, in both figures
        ("did B0C1234567 sell more than B0E5678901 last month", ["units"]),
        ("did the US sell better than Canada last month", ["units"]),
        ("did Japan sell less than Canada last month", ["units"]),
        ("how much more did the US sell than Japan last month", ["sales_amount", "units"]),
        ("how much less did Japan sell than Canada last month", ["sales_amount", "units"]),
    ],
)
def test_members_compared_in_english_each_keep_a_row(tmp_path, question, metrics):
    dimensions, planned_metrics, _, _, filters = rows_shape(
        planned(plan_today("example", question, tmp_path))
    )
    assert len(dimensions) == 1 and len(next(iter(filters.values()))) == 2, (dimensions, filters)
    assert planned_metrics == metrics


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "both"),
    [
        ("上个月{a}和{b}的销售额占比分别多少，合计多少", True),
        ("上个月{a}和{b}一共卖了多少钱，各自占比多少", True),
        ("{a} and {b} share of sales last month, each and combined", True),
        # Without a word of each, their sum alone is asked.
        ("上个月{a}和{b}的销售额占比，合计占比多少", False),
    ],
)
def test_each_share_and_their_sums_where_both_are_asked(tmp_path, name, question, both):
    contract = plan_today(name, fill(question, name), tmp_path)
    assert rows_shape(planned(contract))[0] == ["country_name"]
    (note,) = share_notes(contract)
    assert "数值之和除以所有行的合计" in note, note
    assert ("分别除以所有行的合计" in note) is both, note
    assert ("两种占比都须作答" in note) is both, note


@pytest.mark.parametrize(
    ("question", "price"),
    [
        ("上个月B0C1234567和B0E5678901的均价差几块", True),
        ("上个月B0C1234567和B0E5678901谁卖得多，平均售价差多少钱", True),
        ("上个月B0C1234567和B0E5678901谁卖得多，差几块", False),
    ],
)
def test_a_gap_in_money_beside_a_price_is_the_prices(tmp_path, question, price):
    contract = plan_today("example", question, tmp_path)
    dimensions, metrics, _, _, filters = rows_shape(planned(contract))
    assert dimensions == ["asin"]
    assert sorted(filters["asin"]) == ["B0C1234567", "B0E5678901"]
    assert {"units", "sales_amount"} <= set(metrics), metrics
    # The price is each row's amount over its units; no note sends the answer to a gap of the
    # amount sold instead.
    assert ("除以“销量”" in told(contract)) is price
    assert ("按销售额之差作答" in told(contract)) is not price


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "figure"),
    [
        ("上个月{a}和{b}的销量各为多少", 0),
        ("上个月{a}和{b}的销售额各是多少", 1),
    ],
)
def test_each_written_before_how_much_keeps_a_row_per_member(tmp_path, name, question, figure):
    contract = plan_today(name, fill(question, name), tmp_path)
    dimensions, metrics, _, _, filters = rows_shape(planned(contract))
    assert (dimensions, metrics) == (["country_name"], [ACCOUNTS[name][figure]])
    assert sorted(filters["country_name"]) == sorted(ACCOUNTS[name][2:])


@pytest.mark.parametrize(
    ("question", "money"),
    [
        ("上个月美国和日本在途的货差多少钱", True),
        ("上个月美国和日本可售的差多少钱", True),
        # No money asked: the two levels, each a row.
        ("上个月美国和日本的在途库存差多少", False),
    ],
)
def test_money_of_a_gap_between_stock_levels_asks(tmp_path, question, money):
    contract = plan_today("example", question, tmp_path)
    if money:
        asked = " ".join(contract["model_view"]["clarification_messages_zh"])
        assert "没有库存的金额或货值" in asked, asked
    else:
        assert rows_shape(planned(contract))[:2] == (["country_name"], ["inbound_qty"])


@pytest.mark.parametrize(
    ("question", "ranked"),
    [
        ("which asins sold more than 100 units last month", False),
        ("which asins sold less than $50 last month", False),
        ("which asin sold more last month, B0C1234567 or B0E5678901", True),
    ],
)
def test_sold_more_than_a_number_is_a_bound_and_no_rank(tmp_path, question, ranked):
    contract = plan_today("example", question, tmp_path)
    assert ("「sold" in told(contract)) is ranked, told(contract)


@pytest.mark.parametrize(
    "question",
    ["上个月美国比日本多多少单", "上个月美国和日本差了几单", "上个月美国比日本多出了多少单"],
)
def test_a_gap_counted_in_orders_names_the_orders_the_account_lacks(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert "都没有「订单数」" in contract["model_view"]["clarification_messages_zh"][-1]
