"""A question of every member, then a second clause that names one member and its own figure or
its own rows (上周卖了多少钱，日本多少件; 本月销量多少 日本各渠道呢): the member is a row, never a
filter on the whole question, each figure asked is planned, and the question's total stays the sum
of every row, as the answer is told."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asked, planned, rows_shape, told

BOTH = ["sales_amount", "units"]


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        ("上周卖了多少钱，加拿大和日本分别多少件", "“加拿大”、“日本”"),
        # the figure asked before the members, after the amount named by its label
        ("本月营业额多少，多少件是美国和加拿大的", "“美国”、“加拿大”"),
    ],
)
def test_members_listed_in_a_second_clause_are_rows_with_both_figures(tmp_path, question, rows):
    contract = plan_today("example", question, tmp_path)
    dimensions, metrics, _, _, filters = rows_shape(planned(contract))
    assert (dimensions, sorted(metrics), filters) == (["country_name"], BOTH, {})
    assert f"{rows}是后一句追问的行" in " ".join(
        contract["model_view"]["component_filter_disclosures_zh"]
    )


@pytest.mark.parametrize(
    ("question", "field", "member"),
    [
        # pieces asked of a product, a country with or without 站, the verb's own words
        ("上周卖了多少钱，B0C2345678多少件", "asin", "B0C2345678"),
        ("上个月卖了多少钱，加拿大多少件", "country_name", "加拿大"),
        ("这周卖了多少钱，美国站卖了几件", "country_name", "美国"),
        # the amount named by its label before the pieces
        ("上周营业额多少，加拿大多少件", "country_name", "加拿大"),
        ("本月销售额是多少 B0E5678901多少件", "asin", "B0E5678901"),
        # the figure asked before the member it is of
        ("上个月卖了多少钱，多少件是日本站的", "country_name", "日本"),
        ("上周销售额多少，销量是九部的多少", "dept_name", "九部"),
        ("这个月销售额多少，多少件是加拿大站的", "country_name", "加拿大"),
        # and after 还有, which keeps the amount of every member
        ("上周卖了多少钱，还有多少件是美国站的", "country_name", "美国"),
        ("本月销售额 还有几件是日本的", "country_name", "日本"),
    ],
)
def test_the_member_of_a_second_clause_is_a_row_with_both_figures(
    tmp_path, question, field, member
):
    contract = plan_today("example", question, tmp_path)
    dimensions, metrics, _, _, filters = rows_shape(planned(contract))
    assert (dimensions, sorted(metrics), filters) == ([field], BOTH, {})
    assert "前一问须以所有行的合计作答" in told(contract)
    assert f"后一问取“{member}”所在的行" in told(contract)


@pytest.mark.parametrize(
    ("question", "rows", "members"),
    [
        ("上周销量多少 加拿大各渠道呢", ["channel_name", "country_name"], ["加拿大"]),
        (
            "本月卖了多少钱 日本和加拿大各渠道呢",
            ["channel_name", "country_name"],
            ["日本", "加拿大"],
        ),
        ("上个月销售额多少，九部每个ASIN呢", ["asin", "dept_name"], ["九部"]),
        # the rows closed by the words that ask their figures, and rows by day
        ("这周卖了多少件，加拿大各渠道分别多少", ["channel_name", "country_name"], ["加拿大"]),
        ("上个月营业额多少 美国各SKU是多少", ["qm_sku", "country_name"], ["美国"]),
        ("上周销售额多少 加拿大每天呢", ["biz_date", "country_name"], ["加拿大"]),
    ],
)
def test_rows_asked_inside_a_member_keep_the_whole(tmp_path, question, rows, members):
    # The rows of every member add up to the first question; the member's rows answer the second.
    contract = plan_today("example", question, tmp_path)
    dimensions, _, _, _, filters = rows_shape(planned(contract))
    assert (dimensions, filters) == (rows, {})
    assert "前一问须以所有行的合计作答" in told(contract)
    assert all(f"“{member}”" in told(contract) for member in members)


@pytest.mark.parametrize(
    ("question", "clause"),
    [
        # another member bounds the question, or a rank over all stands before the member
        ("九部上周销量多少 加拿大各渠道呢", "加拿大各渠道呢"),
        ("上周卖得最好的asin 加拿大各渠道呢", "加拿大各渠道呢"),
        # rows asked before the follow-up: no one total to add the rows up to
        ("上周每天销量 加拿大各渠道呢", "加拿大各渠道呢"),
        ("上个月各部门销售额 一部各ASIN呢", "一部各ASIN呢"),
        # a figure of the member's rows beyond each row's own
        ("这个月销量多少，加拿大每天平均多少", "加拿大每天平均多少"),
        ("上周销售额多少 美国每天最高多少", "美国每天最高多少"),
    ],
)
def test_rows_asked_inside_a_member_ask_where_the_rows_cannot_say_both(tmp_path, question, clause):
    assert f"后一句追问了“{clause}”" in asked(plan_today("example", question, tmp_path))


@pytest.mark.parametrize(
    ("question", "metrics", "filters"),
    [
        # one clause: the product or the country is the question's own filter
        ("B0C1234567上周卖了多少钱多少件", BOTH, {"asin": "B0C1234567"}),
        ("日本上周卖了多少钱", ["sales_amount"], {"country_name": "日本"}),
        # pieces asked with 还有 after a sale are the units sold, which the answer is told
        ("上周卖了多少钱，还有多少件", BOTH, {}),
    ],
)
def test_a_member_of_the_question_itself_stays_its_filter(tmp_path, question, metrics, filters):
    _, read, _, _, kept = rows_shape(planned(plan_today("example", question, tmp_path)))
    assert (sorted(read), kept) == (metrics, filters)


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        ("上周卖了多少钱，二部几件", ["dept_name"]),
        ("本月销售额多少 二部各渠道呢", ["channel_name", "dept_name"]),
    ],
)
def test_a_shorthand_member_of_a_second_clause_is_told_by_its_row(tmp_path, question, rows):
    # 二部 is the row 销售二部: the answer looks for that row, and no note says it is filtered.
    contract = plan_today("example", question, tmp_path)
    dimensions, _, _, _, filters = rows_shape(planned(contract))
    assert (dimensions, filters) == (rows, {})
    notes = told(contract)
    assert "“二部”在当前账号只对应“销售二部”，本次取“销售二部”所在的行，不按它筛选。" in notes
    assert "本次按“销售二部”查询" not in notes
    assert "“销售二部”" in " ".join(contract["model_view"]["component_filter_disclosures_zh"])
