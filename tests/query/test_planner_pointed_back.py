"""Members that a later clause points back at (它下面, 其中, 该部门, 他们的), members listed with no
sum asked (加拿大、日本上周销量), and a total asked before a rank of the rows (九部上月销售额多少，
哪个ASIN卖得最好): each is read as the member or the figures it stands for, with a note of how,
and where a pointing word may stand for more than one member, the user is asked which."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asked, planned, rows_shape, told

# The one-row note of members filtered together.
SUMMED = "的结果是合计"


@pytest.mark.parametrize(
    ("question", "pointing", "field", "member"),
    [
        ("九部上月销售额多少，它下面哪个asin卖得最好", "它下面", "dept_name", "九部"),
        ("九部上月销售额多少，它的销量呢", "它的", "dept_name", "九部"),
        ("美国站上月销量多少，其中哪个sku卖得最多", "其中", "country_name", "美国"),
        ("九部上月销量多少 该部门里哪个asin最好", "该部门里", "dept_name", "九部"),
        (
            "远川-美国上月销量多少，这个渠道里哪个asin最好",
            "这个渠道里",
            "channel_name",
            "远川-美国",
        ),
        # several members of one field, pointed at together
        ("九部和二部上月销量，他们的销售额呢", "他们的", "dept_name", "九部"),
    ],
)
def test_a_pointing_word_is_the_member_named_before(tmp_path, question, pointing, field, member):
    contract = plan_today("example", question, tmp_path)
    filters = rows_shape(planned(contract))[4]
    assert member in ([filters[field]] if isinstance(filters[field], str) else filters[field])
    assert f"原文「{pointing}」读作前面说过的" in told(contract)


@pytest.mark.parametrize(
    ("question", "named"),
    [
        # two members of one field, or of two fields, before one pointing word
        ("九部和二部上月销量多少，它下面哪个asin卖得最好", "“九部”、“二部”"),
        ("九部美国站上月销量多少，它下面哪个asin卖得最好", "“九部”、“美国”"),
        ("B0C1234567和B0E5678901上月销量多少，它的销售额呢", "“B0C1234567”、“B0E5678901”"),
    ],
)
def test_a_pointing_word_that_may_mean_several_members_asks(tmp_path, question, named):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    messages = " ".join(contract["model_view"]["clarification_messages_zh"])
    assert "指的是哪一个" in messages and named in messages


@pytest.mark.parametrize(
    ("question", "field", "kept", "part"),
    [
        # the whole of the member before the word, then one part of it by name: the part's rows
        # inside the member say both
        ("美国站上月销量多少，其中九部多少", "dept_name", ("country_name", "美国"), "“九部”"),
        (
            "九部上月销量多少，它下面B0D3456789卖了多少",
            "asin",
            ("dept_name", "九部"),
            "“B0D3456789”",
        ),
    ],
)
def test_a_part_named_after_a_pointing_word_is_a_row_of_the_whole(
    tmp_path, question, field, kept, part
):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, _, _, filters = rows_shape(planned(contract))
    assert dimensions == [field] and filters == dict([kept])
    assert f"之后又点名了{part}" in told(contract) and "所有行的合计" in told(contract)


@pytest.mark.parametrize(
    ("question", "part"),
    [
        # a shop's channels narrowed by the country named after it, and two parts of one member
        ("星禾上月销量多少，其中日本多少", "“日本”"),
        ("美国站上月销量多少，其中九部和二部各多少", "“九部”"),
    ],
)
def test_a_part_the_rows_cannot_hold_beside_the_whole_asks_apart(tmp_path, question, part):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    messages = " ".join(contract["model_view"]["clarification_messages_zh"])
    assert f"之后又点名了{part}" in messages and "分两次" in messages


@pytest.mark.parametrize(
    "question",
    [
        # 其它 is "other", and 它所在 a member's own group, which other readers take
        "上月其它部门的销量",
        "B0C1234567和B0E5678901各占它所在部门多少",
    ],
)
def test_words_that_hold_it_point_at_nothing(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert "读作前面说过的" not in " ".join(
        contract.get("answer_contract", {}).get("required_disclosures_zh", [])
    )
    assert "指的是哪一个" not in " ".join(contract["model_view"]["clarification_messages_zh"])


@pytest.mark.parametrize(
    ("question", "order", "first"),
    [
        ("九部上月销售额多少，它下面哪个asin卖得最好", [("units", True)], "问的是合计"),
        ("美国站上周卖了多少 前三的sku是哪些", [("sales_amount", True)], "问的是合计"),
        ("上月每个asin卖了多少，哪个最好", [("sales_amount", True)], "问的是每一行的数值"),
    ],
)
def test_a_total_asked_before_a_rank_keeps_every_row(tmp_path, question, order, first):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, ordered, limit, _ = rows_shape(planned(contract))
    assert dimensions and (ordered, limit) == (order, None)
    assert first in told(contract)


@pytest.mark.parametrize(
    ("question", "first"),
    [
        # the clause of the total written with a blank, a question mark or a closing particle
        ("九部 上月销售额多少，哪个asin卖得最好", "「九部 上月销售额多少」问的是合计"),
        ("九部上月销售额是多少？哪个asin卖得最好", "「九部上月销售额是多少」问的是合计"),
        ("九部上月卖了多少件呢，哪个asin卖得最好", "「九部上月卖了多少件呢」问的是合计"),
        # 前 of a day is no rank
        ("前天卖了多少，哪个asin最好", "「前天卖了多少」问的是合计"),
        # the whole asked after the rank
        ("哪个asin卖得最好，九部上月一共卖了多少", "「九部上月一共卖了多少」问的是全部的合计"),
        ("上月销量前三的sku，美国站总共卖了多少件", "「美国站总共卖了多少件」问的是全部的合计"),
    ],
)
def test_a_total_asked_beside_a_rank_in_other_wordings_keeps_every_row(tmp_path, question, first):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, ordered, limit, _ = rows_shape(planned(contract))
    assert dimensions and ordered and limit is None
    assert first in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        # a sum over a field after the rank is the ranked row's own, which its row holds
        "上月销量最高的asin，所有渠道加起来多少",
        "上月哪个asin卖得最好，一共卖了多少个渠道",
    ],
)
def test_a_sum_of_the_ranked_rows_own_members_is_no_whole(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert "问的是全部的合计" not in " ".join(
        contract.get("answer_contract", {}).get("required_disclosures_zh", [])
    )


@pytest.mark.parametrize(
    "question",
    [
        # the figure asked after the rank is the top row's own
        "上月哪个asin卖得最好，卖了多少",
        "九部上月哪个sku卖得最多，卖了几件",
    ],
)
def test_a_rank_alone_keeps_its_limit(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[3] == 1
    assert "问的是合计" not in told(contract)


@pytest.mark.parametrize(
    ("question", "field", "members"),
    [
        ("加拿大、日本上周销量", "country_name", ["加拿大", "日本"]),
        ("九部、二部和一部上月销售额", "dept_name", ["九部", "销售二部", "销售一部"]),
        # the period said again in the follow-up clause is the same one
        ("美国站上周销量多少 日本站上周呢", "country_name", ["美国", "日本"]),
        ("canada sales last week, japan too", "country_name", ["加拿大", "日本"]),
        ("canada sales last week, japan as well", "country_name", ["加拿大", "日本"]),
        # shown together is not added up
        ("日本和加拿大本月的销量一起列出来", "country_name", ["加拿大", "日本"]),
    ],
)
def test_members_listed_or_asked_in_turn_get_a_row_each(tmp_path, question, field, members):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, _, _, filters = rows_shape(planned(contract))
    assert dimensions == [field]
    assert sorted(filters[field]) == sorted(members)
    assert SUMMED not in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        # a sum asked, a region or a two-country shorthand in one word, a bound on each
        "美国和日本上月销售额合计",
        "加拿大和日本上周整体销量",
        "加拿大、日本上周累计销量",
        "美加上月销量",
        "美日上周销量",
        "日本和加拿大本月一起卖了多少件",
        "九部跟二部上个月一起的销售额",
    ],
)
def test_members_added_up_or_named_as_one_stay_one_row(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[0] == []
    assert SUMMED in told(contract)


def test_a_changed_period_in_the_follow_up_is_no_same_period(tmp_path):
    # The other period stands beside the first, never read as the same one.
    template = planned(plan_today("example", "加拿大站上周销量多少 日本上上周呢", tmp_path))
    assert template["dataComparison"]["startDate"] == "2026-12-14"


def test_three_countries_in_one_shorthand(tmp_path):
    contract = plan_today("example", "美加日上周销量", tmp_path)
    filters = rows_shape(planned(contract))[4]
    assert sorted(filters["country_name"]) == ["加拿大", "日本", "美国"]
    assert "“美加日”指" in told(contract)


@pytest.mark.parametrize(
    ("question", "summed"),
    [
        ("上周销量多少 上上周呢 一共多少", True),
        ("上周销量多少 上上周呢", False),
    ],
)
def test_a_sum_after_a_period_asked_again_is_told_beside_each(tmp_path, question, summed):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert template["dataComparison"]["startDate"] == "2026-12-14"
    assert ("另给出两期相加的合计" in told(contract)) is summed
    assert ("不得相加后当作一个数值汇报" in told(contract)) is not summed


def test_members_asked_each_after_a_refused_one_are_not_refused(tmp_path):
    contract = plan_today("example", "上月不含九部、美国和日本的销量分别多少", tmp_path)
    dimensions, _, _, _, filters = rows_shape(planned(contract))
    assert dimensions == ["country_name"]
    assert sorted(filters["country_name"]) == ["日本", "美国"]
    assert sorted(filters["dept_name"]) == ["销售一部", "销售二部"]


def test_a_refused_list_with_no_members_asked_each_stays_refused(tmp_path):
    contract = plan_today("example", "上月不含美国、九部的销量", tmp_path)
    filters = rows_shape(planned(contract))[4]
    assert sorted(filters["country_name"]) == ["加拿大", "日本"]
    assert "九部" not in filters["dept_name"]


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        ("美国和日本两站上周销量", ["country_name"]),
        ("美国日本两站上周销量", ["country_name"]),
        ("美加日三站上周销量", []),
    ],
)
def test_the_count_of_the_members_listed_is_read_with_them(tmp_path, question, rows):
    assert rows_shape(planned(plan_today("example", question, tmp_path)))[0] == rows


def test_a_count_that_is_not_the_members_asks(tmp_path):
    contract = plan_today("example", "美国和日本三站上周销量", tmp_path)
    assert contract["status"] == "clarify_required"
    assert "“三站”" in " ".join(contract["model_view"]["clarification_messages_zh"])


@pytest.mark.parametrize(
    ("question", "rows", "summed"),
    [
        # members listed and asked each day: a row per day and member, in any field
        ("日本和美国上周每天销量", ["biz_date", "country_name"], False),
        ("星禾美国、星禾日本本周每天的销售额", ["biz_date", "channel_name"], False),
        ("一部和九部本月每天卖了多少件", ["biz_date", "dept_name"], False),
        # the digits of a code or of the window are no bound on the figure
        ("B0C1234567和B0E5678901近14天每日销量", ["biz_date", "asin"], False),
        ("QM10023和QM10024 12月1号到12月7号每天销售额", ["biz_date", "qm_sku"], False),
        ("加拿大和日本12月3到9号每天销量", ["biz_date", "country_name"], False),
        ("二部和九部第4季度每天的销售额", ["biz_date", "dept_name"], False),
        ("加拿大和日本双12每天的销量", ["biz_date", "country_name"], False),
        # a sum or an average asked keeps one row a day, told as the sum
        ("日本和美国上周每天销量加起来", ["biz_date"], True),
        ("日本和美国上周每天合计卖了多少件", ["biz_date"], True),
        ("日本和美国上周每天总共的销售额", ["biz_date"], True),
        ("九部和二部本月每天销量之和", ["biz_date"], True),
        ("加拿大、日本上周平均每天销量", ["biz_date"], True),
        ("日本和加拿大这个月每天平均的销售额", ["biz_date"], True),
        ("加拿大和美国本月每天一起的销量", ["biz_date"], True),
        # one member, or rows of another field beside the days
        ("九部上周每天销量", ["biz_date"], False),
        ("美国和日本上周每天各asin销量", ["biz_date", "asin", "country_name"], False),
    ],
)
def test_rows_by_day_give_each_member_listed_unless_a_sum_is_asked(
    tmp_path, question, rows, summed
):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[0] == rows
    assert ("每天的一行是这些" in told(contract)) is summed
    if len(rows) > 1:
        assert "没有要求相加：本次每个“日期”" in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        "日本和加拿大本月销量top3",
        "日本和加拿大本月销量前3",
        # the places in words, as in digits
        "二部和九部这个月销售额前三名",
        "美国、日本和加拿大上周销量前两名",
    ],
)
def test_a_rank_of_members_listed_with_no_rows_asks_what_it_ranks(tmp_path, question):
    assert "要排的是哪些行" in asked(plan_today("example", question, tmp_path))


@pytest.mark.parametrize(
    ("question", "rows", "each"),
    [
        ("一部和九部本月各国家销售额", ["country_name", "dept_name"], "“销售一部”、“九部”"),
        ("日本、加拿大上周每个渠道的销量", ["channel_name", "country_name"], "“加拿大”、“日本”"),
        # shops, each the sum of its channels' rows: each shop is answered, not each channel
        ("星禾和远川本月各国家销量", ["country_name", "channel_name"], "“星禾”、“远川”"),
    ],
)
def test_members_listed_beside_a_breakdown_get_rows_of_their_own(tmp_path, question, rows, each):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[0] == rows
    notes = told(contract)
    assert "没有要求相加：本次每个" in notes and f"须分别给出{each}各自的结果" in notes, notes


@pytest.mark.parametrize(
    ("question", "rows", "summed"),
    [
        # an order or a limit picks rows over the members together: each row is their sum
        ("加拿大和日本本月销量前三的SKU", ["qm_sku"], "每个“公司SKU”的数值是“加拿大”、“日本”"),
        ("一部和二部上个月销售额最高的ASIN", ["asin"], "每个“ASIN”的数值是“销售一部”、“销售二部”"),
    ],
)
def test_rows_picked_over_members_listed_tell_their_sum(tmp_path, question, rows, summed):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[0] == rows
    assert summed + "相加后的合计" in told(contract)


def test_rows_picked_within_one_shop_tell_no_sum(tmp_path):
    assert "相加后的合计" not in told(plan_today("example", "远川本月销量最高的SKU", tmp_path))


@pytest.mark.parametrize(
    ("question", "figure"),
    [
        # the comma closes the clause of the total: the rank stands on the figure after it
        ("上月卖了多少，销量前2的国家", "units"),
        ("上月卖了多少件，销售额前2的国家", "sales_amount"),
    ],
)
def test_the_rank_after_a_total_stands_on_its_own_figure(tmp_path, question, figure):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[2] == [(figure, True)]
    assert "问题未说明按哪个指标排名" not in told(contract)
