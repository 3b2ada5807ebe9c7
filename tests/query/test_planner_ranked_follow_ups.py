"""Words after a rank that point back at the rows it took (上周销量第一的SKU，它的销售额) or put
another figure in its place (销量前三的国家 换成销售额): the rank keeps its rows and reads the
pointed row's other figures there, or ranks by the figure named last, and says so. Where a word
may point at several rows, or at nothing the question said, the user is asked, with the reason."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import planned, rows_shape, told


def asked(contract):
    assert contract["status"] == "clarify_required"
    return " ".join(contract["model_view"]["clarification_messages_zh"])


@pytest.mark.parametrize(
    ("question", "field", "order", "limit", "read"),
    [
        # the one row of an extreme, of a count of one and of a place
        (
            "上周销售额最低的国家，它的销量呢",
            "country_name",
            ("sales_amount", False),
            None,
            "那一行",
        ),
        ("本月卖得最多的部门 它卖了多少钱", "dept_name", ("units", True), None, "那一行"),
        ("上个月销量排第三的sku，它的销售额是多少", "qm_sku", ("units", True), 3, "第 3 名"),
        # the rows of a count, pointed at together
        ("上周销量前三的asin 它们的销售额", "asin", ("units", True), 3, "前 3 行"),
        # the lowest departments come whole, to show those with no row
        (
            "上月销售额倒数两名的部门 他们的销量",
            "dept_name",
            ("sales_amount", False),
            None,
            "后 2 行",
        ),
        # a demonstrative of the ranked rows' own field
        ("本月销售额第一的部门 该部门的销量", "dept_name", ("sales_amount", True), 1, "那一行"),
        ("上周销量最高的sku，这个sku的销售额呢", "qm_sku", ("units", True), None, "那一行"),
        # a member said before the rank bounds it, and the word is still the ranked row
        ("一部本月销量最高的国家，它的销售额", "country_name", ("units", True), None, "那一行"),
        # one of the counted rows, picked by the last or by its place among them
        (
            "上周销量前五的asin 最后那个的销售额呢",
            "asin",
            ("units", True),
            5,
            "前 5 行（前五）中的第 5 名",
        ),
        (
            "本月销售额前三的部门，第二个的销量",
            "dept_name",
            ("sales_amount", True),
            3,
            "前 3 行（前三）中的第 2 名",
        ),
    ],
)
def test_a_pointing_word_after_a_rank_is_the_ranked_row(
    tmp_path, question, field, order, limit, read
):
    contract = plan_today("example", question, tmp_path)
    dimensions, metrics, ordered, kept, filters = rows_shape(planned(contract))
    assert (dimensions, ordered, kept) == ([field], [order], limit)
    assert set(filters) <= {"dept_name"}
    assert sorted(metrics) == ["sales_amount", "units"]
    assert f"读作前面排名所取的{read}" in told(contract)


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        # one of several rows, which the word does not say
        ("上周销量前三的asin 它的销售额", "前 3 名中的哪一个"),
        ("上月销售额第2到第4名的国家，它的销量", "第 2 到第 4 名中的哪一个"),
    ],
)
def test_a_single_pointing_word_after_several_rows_asks_which(tmp_path, question, rows):
    message = asked(plan_today("example", question, tmp_path))
    assert rows in message


@pytest.mark.parametrize(
    ("question", "said"),
    [
        # a pointing word with nothing before it
        ("上周它的销售额", ("没有说到它可以指的成员", "每个问题都单独规划")),
        ("本月它们卖了多少", ("没有说到它可以指的成员", "每个问题都单独规划")),
        # another rank inside the row the word points at, which one plan cannot hold
        ("上月销售额最高的部门，它卖得最好的ASIN", ("之后又要在它里面再排名", "分两次提问")),
        ("本月销售额第一的部门 它销量前两名的asin", ("之后又要在它里面再排名", "分两次提问")),
    ],
)
def test_a_pointing_word_that_one_plan_cannot_hold_asks_why(tmp_path, question, said):
    message = asked(plan_today("example", question, tmp_path))
    assert all(words in message for words in said), message


def test_a_row_picked_past_the_count_ranked_asks(tmp_path):
    question = "上周销量前三的国家，第五个呢"
    assert "前面排名只取了前 3 名" in asked(plan_today("example", question, tmp_path))


@pytest.mark.parametrize(
    ("question", "word"),
    [
        # one member said, or two, and no rows ranked to pick from: never the member itself
        ("美国上周销量 第二个呢", "第二个"),
        ("九部上周销量 最后那个呢", "最后"),
        ("九部和销售二部上周销量，第一个的销售额", "第一个"),
        # rows, but in no order that a place could be counted in
        ("上周各国家销量 第二个呢", "第二个"),
    ],
)
def test_a_row_picked_with_no_ranked_rows_before_it_asks(tmp_path, question, word):
    assert f"“{word}”" in asked(plan_today("example", question, tmp_path))


def test_a_pointing_word_set_against_another_place_is_the_first_of_them(tmp_path):
    contract = plan_today("example", "上周销售额最高的国家，它比第二名高多少", tmp_path)
    assert rows_shape(planned(contract))[3] == 2
    assert "相比的两行中排在前面的一行" in told(contract)


@pytest.mark.parametrize(
    ("question", "limit", "read"),
    [
        ("本月每个部门销售额最高的sku 它们的销量", None, "在每组内所取的行"),
        # a rank over every pair of two fields runs in no group: its first rows are pointed at
        ("上周按国家和部门的销量前三，它们的销售额", 3, "所取的前 3 行"),
    ],
)
def test_the_rows_of_a_rank_over_two_fields_are_told_as_it_took_them(
    tmp_path, question, limit, read
):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, _, kept, _ = rows_shape(planned(contract))
    assert len(dimensions) == 2 and kept == limit
    assert f"读作前面排名{read}" in told(contract)


def test_a_place_from_the_bottom_is_told_from_the_bottom(tmp_path):
    contract = plan_today("example", "本月销量倒数第二的国家 它的销售额", tmp_path)
    assert rows_shape(planned(contract))[2] == [("units", False)]
    assert "读作前面排名所取的倒数第 2 名" in told(contract)


def test_a_member_named_after_the_pointing_word_asks(tmp_path):
    # The rank runs over every country, the figure asked only in one: no one query holds both.
    message = asked(plan_today("example", "本月卖得最多的asin，它在加拿大卖了多少", tmp_path))
    assert "之后又点名了“加拿大”" in message


@pytest.mark.parametrize(
    ("question", "field", "order", "limit", "replaced"),
    [
        ("上周销量前三的国家 换成销售额", "country_name", ("sales_amount", True), 3, "换成销售额"),
        ("本月卖得最好的sku，改成按销售额呢", "qm_sku", ("sales_amount", True), None, None),
        ("上月销售额最低的两个部门 改为销量", "dept_name", ("units", False), None, "改为销量"),
        # a word for looking between: never left to rank on the figure it replaces
        ("本月销售额最高的部门 改成看销量", "dept_name", ("units", True), None, "改成看销量"),
    ],
)
def test_a_figure_put_in_the_ranked_ones_place_ranks(
    tmp_path, question, field, order, limit, replaced
):
    contract = plan_today("example", question, tmp_path)
    dimensions, metrics, ordered, kept, _ = rows_shape(planned(contract))
    assert (dimensions, ordered, kept) == ([field], [order], limit)
    assert sorted(metrics) == ["sales_amount", "units"]
    # The note of how the rank word alone reads no longer stands beside it.
    assert "「卖得最好」按销量排名" not in told(contract)
    if replaced:
        assert f"原文「{replaced}」读作名次改按" in told(contract)
    else:
        assert "按“销售额”排名" in told(contract)


def test_a_figure_named_before_the_rank_stays_its_figure(tmp_path):
    # 换成 ahead of the rank puts nothing in the rank's place: the rank is on its own figure.
    contract = plan_today("example", "上周换成销售额看，销量前三的国家", tmp_path)
    assert rows_shape(planned(contract))[2] == [("units", True)]


@pytest.mark.parametrize(
    ("question", "limit"),
    [
        # the ranked row, or rows, asked again of another period: the same rows in both
        ("本月销售额最高的sku 它上个月呢", None),
        ("上周销量前两名的国家，它们上上周呢", 2),
        # or asked in the clause's own words, a figure and a word that asks
        ("本月销量最好的部门 它上个月卖了多少", None),
        ("上周销售额前三的asin，它们上上周的销售额是多少", 3),
        ("best sku by sales last month, and its units the month before?", None),
    ],
)
def test_the_ranked_rows_asked_of_another_period_are_the_same_rows(tmp_path, question, limit):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert template["dataComparison"] and template["limit"] == limit
    assert "对比期的数值也取同一行的" in told(contract)
    # Neither period's own first rows are asked of the other.
    assert "各取最高的" not in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        # each period's own ranks asked before the word: it points at each period's own rows
        "11月和12月各自销量前三的ASIN分别是哪些，它们的销售额呢",
        "上周和上上周各自销量最高的国家 它的销售额",
    ],
)
def test_the_rows_each_period_ranked_stay_each_periods_own(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert template["dataComparison"] and template["limit"] is None
    assert "读作前面两期各自排名所取的行" in told(contract)
    assert "须分别按本期和对比期的数值各取" in told(contract)
    assert "对比期的数值也取同一行的" not in told(contract)
