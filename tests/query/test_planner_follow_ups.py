"""A member or a period asked again in a clause after the question (加拿大站上周销量多少 日本呢,
上周销量多少 上上周呢): each is asked on its own, so each gets its own row or column, never one
sum, and the answer is told how the follow-up was read. A question of every member followed by
one member is answered from the rows of all of them; where those rows cannot say both, it asks."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import compared, planned, rows_shape, told, window

# The one-row note of members filtered together, which no longer stands once each has a row.
SUMMED = "的结果是合计"


@pytest.mark.parametrize(
    ("question", "field", "members"),
    [
        # each way of adding a member, on countries
        ("加拿大站上周销量多少 日本呢", "country_name", ["加拿大", "日本"]),
        ("加拿大站上周销量多少，那日本呢？", "country_name", ["加拿大", "日本"]),
        ("加拿大站上周销量多少日本站的呢", "country_name", ["加拿大", "日本"]),
        ("加拿大站上周销量多少 还有日本", "country_name", ["加拿大", "日本"]),
        ("加拿大站上周销量多少 日本也看下", "country_name", ["加拿大", "日本"]),
        ("canada sales last week, what about japan?", "country_name", ["加拿大", "日本"]),
        ("canada sales last week and japan?", "country_name", ["加拿大", "日本"]),
        # every field that a filter binds, and two follow-ups
        ("九部上月卖了多少 二部也看下 一部呢", "dept_name", ["九部", "销售二部", "销售一部"]),
        ("九部上月销量 那二部和一部呢", "dept_name", ["九部", "销售二部", "销售一部"]),
        ("星禾-美国上周销量 远川-美国呢", "channel_name", ["星禾-美国", "远川-美国"]),
        # a shop is its channels' rows
        (
            "星禾上周销量多少 远川呢",
            "channel_name",
            ["星禾-美国", "星禾-加拿大", "星禾-日本", "远川-美国"],
        ),
        ("QM10023上月销量多少 QM10024呢", "qm_sku", ["QM10023", "QM10024"]),
        ("B0C1234567上周销售额 那B0E5678901呢", "asin", ["B0C1234567", "B0E5678901"]),
        # a stock level
        ("美国站可售库存多少 日本呢", "country_name", ["美国", "日本"]),
    ],
)
def test_a_member_asked_again_gets_a_row_of_its_own(tmp_path, question, field, members):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, _, _, filters = rows_shape(planned(contract))
    assert dimensions == [field]
    assert sorted(filters[field]) == sorted(members)
    assert "后一句追问了" in told(contract)
    assert SUMMED not in told(contract)


def test_the_follow_up_reads_the_same_on_another_account(tmp_path):
    contract = plan_today("second", "美国上周销量多少 日本呢", tmp_path)
    dimensions, metrics, _, _, filters = rows_shape(planned(contract))
    assert (dimensions, metrics) == (["country_name"], ["order_units"])
    assert sorted(filters["country_name"]) == ["日本", "美国"]


@pytest.mark.parametrize(
    ("question", "ranked"),
    [
        ("美国站上周卖得最好的asin 加拿大呢", "asin"),
        ("美国站上周销量前三的sku 日本呢", "qm_sku"),
        ("美国站哪个asin上周卖得最好 日本呢", "asin"),
    ],
)
def test_a_rank_asked_again_of_a_member_runs_within_each(tmp_path, question, ranked):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, order, limit, _ = rows_shape(planned(contract))
    # One limit over both would keep the first country's rows alone.
    assert dimensions == [ranked, "country_name"]
    assert (order, limit) == ([("units", True)], None)
    assert "每个国家内" in told(contract)


@pytest.mark.parametrize(
    ("question", "summed"),
    [
        ("九部上月销售额多少 二部呢 合计多少", True),
        ("美国站上周销量多少 日本呢 加起来呢", True),
        # the total asked of the first member alone, before the follow-up: no sum of the two
        ("美国站上周一共卖了多少 日本呢", False),
        ("九部上月总共卖了多少钱 二部呢", False),
    ],
)
def test_a_sum_asked_after_the_follow_up_is_told_as_well(tmp_path, question, summed):
    contract = plan_today("example", question, tmp_path)
    assert len(rows_shape(planned(contract))[0]) == 1
    assert ("另给出它们的合计" in told(contract)) is summed
    assert ("不得把它们相加" in told(contract)) is not summed


@pytest.mark.parametrize(
    ("question", "each"),
    [
        # a lead that asks of the member alone sets it apart from the one just before a stop
        ("units sold last week in canada, what about japan?", True),
        ("sales last week for canada. how about japan?", True),
        ("上周销量 加拿大，还有日本呢", True),
        # a joint, or a lead inside the question, lists them: a row each all the same
        ("units sold last week in canada, and japan?", False),
        ("上周加拿大，还有日本的销量", False),
    ],
)
def test_a_follow_up_right_after_the_member_before_it(tmp_path, question, each):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, _, _, filters = rows_shape(planned(contract))
    assert dimensions == ["country_name"]
    assert sorted(filters["country_name"]) == ["加拿大", "日本"]
    assert ("后一句追问了" in told(contract)) is each
    assert ("原文列出了" in told(contract)) is not each
    assert SUMMED not in told(contract)


@pytest.mark.parametrize(
    ("question", "each"),
    [
        # members listed, not asked again: their sum where it is asked, each where it is
        ("加拿大和日本上周销量加起来多少", False),
        ("加拿大和日本上周销量一共多少", False),
        ("加拿大和日本上周销量各是多少", True),
        ("canada and japan sales last week respectively", True),
        ("units sold last week in canada and japan respectively", True),
        ("sales last week for canada and japan each", True),
    ],
)
def test_members_listed_keep_the_reading_their_words_give(tmp_path, question, each):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[0] == (["country_name"] if each else [])
    assert "后一句追问了" not in told(contract)


@pytest.mark.parametrize(
    ("question", "field", "member"),
    [
        ("上周销量多少 日本呢", "country_name", "日本"),
        ("现在可售库存多少 美国站呢", "country_name", "美国"),
        ("上周销售额 那B0C1234567呢", "asin", "B0C1234567"),
    ],
)
def test_a_member_asked_after_the_whole_reads_every_row(tmp_path, question, field, member):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, _, _, filters = rows_shape(planned(contract))
    # The total is the sum of the rows, and the member one of them: no filter keeps to it.
    assert (dimensions, filters) == ([field], {})
    assert f"后一问取“{member}”所在的行" in told(contract)


@pytest.mark.parametrize(
    ("question", "field", "members", "whole"),
    [
        # the whole first, then each member in a clause of its own: every row answers both
        ("上周销量多少 日本呢 加拿大呢", "country_name", ["日本", "加拿大"], True),
        ("上个月卖了多少 一部呢 九部呢", "dept_name", ["一部", "九部"], True),
        # a member in the first question: the members named are the rows
        ("美国站上周销量多少 日本呢 加拿大呢", "country_name", ["美国", "日本", "加拿大"], False),
    ],
)
def test_members_asked_one_by_one_after_the_whole(tmp_path, question, field, members, whole):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, _, _, filters = rows_shape(planned(contract))
    assert dimensions == [field]
    assert (filters == {}) is whole
    assert ("前一问须以所有行的合计作答" in told(contract)) is whole
    assert all(f"“{member}" in told(contract) for member in members)


@pytest.mark.parametrize(
    "question",
    [
        # a rank over all and within the member, or another member that may bound it too
        "上周卖得最好的asin 日本呢",
        "上周卖得最好的asin 日本呢 加拿大呢",
        "九部上周销量多少 日本呢",
    ],
)
def test_a_member_asked_after_the_whole_asks_where_the_rows_cannot_say_both(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    messages = " ".join(contract["model_view"]["clarification_messages_zh"])
    assert "后一句追问了“日本呢”" in messages


@pytest.mark.parametrize(
    ("question", "days", "other"),
    [
        ("上周销量多少 上上周呢", ("2026-12-21", "2026-12-27"), ("2026-12-14", "2026-12-20")),
        ("10月销售额 那11月的呢", ("2026-10-01", "2026-10-31"), ("2026-11-01", "2026-11-30")),
        ("昨天卖了多少 还有前天", ("2026-12-29", "2026-12-29"), ("2026-12-28", "2026-12-28")),
        (
            "10月销售额多少 11月的销售额呢",
            ("2026-10-01", "2026-10-31"),
            ("2026-11-01", "2026-11-30"),
        ),
        ("前天销量多少，昨天卖了几件", ("2026-12-28", "2026-12-28"), ("2026-12-29", "2026-12-29")),
        # the figure asked again in another of its names, and a stock level's
        ("上周GMV 上上周的GMV是多少", ("2026-12-21", "2026-12-27"), ("2026-12-14", "2026-12-20")),
        (
            "上周可售库存多少 上上周的可售库存呢",
            ("2026-12-21", "2026-12-27"),
            ("2026-12-14", "2026-12-20"),
        ),
        (
            "units last week, what about the week before?",
            ("2026-12-21", "2026-12-27"),
            ("2026-12-14", "2026-12-20"),
        ),
    ],
)
def test_a_period_asked_again_stands_beside_the_first(tmp_path, question, days, other):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert (window(template), compared(template)) == (days, other)
    assert "后一句追问了" in told(contract)


def test_a_period_asked_again_of_another_figure_quotes_that_figure(tmp_path):
    # Both figures come for both periods: the note says which the later clause asked.
    contract = plan_today("example", "上周销量多少，上上周卖了多少钱", tmp_path)
    assert rows_shape(planned(contract))[1] == ["units", "sales_amount"]
    assert "后一句追问了「上上周卖了多少钱」" in told(contract)


def test_a_figure_asked_again_comes_beside_the_first(tmp_path):
    template = planned(plan_today("example", "美国站上周销量多少 销售额呢", tmp_path))
    assert rows_shape(template)[1] == ["units", "sales_amount"]


@pytest.mark.parametrize(
    ("question", "taken"),
    [
        # a rank asked again of another period, and each period's first row asked at once
        ("上周卖得最好的asin 上上周呢", "各取最高的一行"),
        ("上周和上上周各自卖得最好的asin", "各取最高的一行"),
        ("上个月销售额前三的部门 这个月呢", "各取最高的 3 名"),
    ],
)
def test_a_rank_of_two_periods_asked_apart_is_taken_in_each(tmp_path, question, taken):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    # One limit, or the first row, would be the first period's alone.
    assert template["limit"] is None and compared(template)
    assert taken in told(contract)
    assert "回答须取第一行作为结果" not in told(contract)


@pytest.mark.parametrize(
    ("question", "each_period"),
    [
        # a rank within each country, asked again of another period or of each period at once
        ("上周每个国家卖得最好的asin 上上周呢", True),
        ("上周每个国家销量前三的asin 上上周呢", True),
        ("上周和上上周每个国家各自卖得最好的asin", True),
        # one period: the rank within each country alone
        ("上周每个国家卖得最好的asin", False),
    ],
)
def test_a_rank_within_each_group_is_taken_in_each_period(tmp_path, question, each_period):
    contract = plan_today("example", question, tmp_path)
    assert planned(contract)["limit"] is None
    # Neither each country's first rows overall nor the first period's ranks read for the other.
    assert "每个国家内" in told(contract)
    assert ("对比期按对比期的数值分别在每组内取" in told(contract)) is each_period
    assert "各取最高的一行" not in told(contract)


@pytest.mark.parametrize(
    ("question", "period"),
    [
        # a named comparison, then another member in a period of its own
        ("日本本周销售额环比 加拿大上周呢", "「上周」"),
        ("加拿大上个月卖了多少件 同比呢 美国这个月呢", "「这个月」"),
        # no member: the later period asked again after a comparison named by its word
        ("这个月销售额同比 上个月呢", "「上个月」"),
        # the other period named, and a third period after it
        ("一部这个月销售额和去年同期比 九部上个月的呢", "「上个月」"),
        ("日本上个月销量跟上上个月比 加拿大这个月呢", "「这个月」"),
        # the pair closed by its word after the other period, then a third period
        ("这个月销售额跟上个月比 上周的呢", "「上周」"),
        ("上周销量和上上周相比，这周呢", "「这周」"),
        # the later period set against its own other period, which is not the first one
        ("加拿大上周销售额 日本这周同比呢", "「这周同比」"),
        ("11月卖了多少件，12月同比呢", "「12月同比」"),
    ],
)
def test_a_follow_up_in_another_period_after_a_comparison_asks(tmp_path, question, period):
    # Each member would need its own two periods: neither the later period taken for the first
    # one's comparison, nor the comparison dropped.
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    message = " ".join(contract["model_view"]["clarification_messages_zh"])
    assert f"原文的{period}是后一句追问里另换的时间" in message


@pytest.mark.parametrize(
    ("question", "days", "other"),
    [
        # the follow-up names no period, or the same one: the comparison holds for both
        ("加拿大本月销售额同比 日本呢", ("2026-12-01", "2026-12-30"), ("2025-12-01", "2025-12-30")),
        ("日本上周销量环比 美国上周呢", ("2026-12-21", "2026-12-27"), ("2026-12-14", "2026-12-20")),
        (
            "日本上个月销售额和上上个月比 美国上个月呢",
            ("2026-11-01", "2026-11-30"),
            ("2026-10-01", "2026-10-31"),
        ),
        # the later period's own other period is the first one
        ("去年11月销量 今年11月同比呢", ("2025-11-01", "2025-11-30"), ("2026-11-01", "2026-11-30")),
    ],
)
def test_a_follow_up_in_the_same_period_keeps_the_comparison(tmp_path, question, days, other):
    template = planned(plan_today("example", question, tmp_path))
    assert (window(template), compared(template)) == (days, other)
