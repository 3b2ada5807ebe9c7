"""Members added up with 加, a sum asked as the next step over a breakdown, pieces asked of each
row, where most of a figure comes from, and one member asked as a written multiple of another:
each is answered from the rows, with what to read off them told, and none is asked back."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asked, asks, dimensions, planned, told

SUMMED = "的结果是合计"
ADD_THE_ROWS = "加起来的合计"


def fields_of(contract, kind):
    return [item["field_name"] for item in contract["execution_ref"][kind]]


@pytest.mark.parametrize(
    ("question", "field", "members"),
    [
        ("美国加日本上个月卖了几件", "country_name", ["美国", "日本"]),
        ("上个月九部 加 二部的销售额", "dept_name", ["九部", "销售二部"]),
        ("上月QM10023加QM10024的销量", "qm_sku", ["QM10023", "QM10024"]),
        ("上个月加拿大加日本的销量", "country_name", ["加拿大", "日本"]),
        ("上周美国的销售额加日本的销售额", "country_name", ["美国", "日本"]),
    ],
)
def test_a_plus_written_as_a_word_adds_the_members_up(tmp_path, question, field, members):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert dimensions(query) == []
    kept = [item for item in query["filters"] if item["field"] == field]
    assert sorted(kept[0]["value"]) == sorted(members)
    assert SUMMED in told(contract)


def test_the_jia_of_canada_adds_nothing(tmp_path):
    contract = plan_today("example", "上个月美国加拿大的销量", tmp_path)
    assert dimensions(planned(contract)) == ["country_name"]
    assert SUMMED not in told(contract)


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        ("上个月各国家销量，再求和", "country_name"),
        ("上个月各渠道销售额 然后加起来", "channel_name"),
        ("上周各部门的销量相加之后是多少", "dept_name"),
        ("上个月各SKU销量总和", "qm_sku"),
        # the whole asked after each row's figure, of a breakdown or of the members named
        ("上个月各渠道销量各多少，总共多少", "channel_name"),
        ("上周各部门销售额分别是多少，一共是多少", "dept_name"),
        ("美国和日本上个月销量各多少，加起来多少", "country_name"),
        ("九部和二部上周销售额分别多少，总共多少", "dept_name"),
    ],
)
def test_a_sum_over_a_breakdown_keeps_its_rows_and_tells_to_add_them(tmp_path, question, rows):
    contract = plan_today("example", question, tmp_path)
    assert dimensions(planned(contract)) == [rows]
    assert ADD_THE_ROWS in told(contract)


@pytest.mark.parametrize(
    ("question", "rows", "added"),
    [
        # the total of every member, written before the figure
        ("上个月所有ASIN的总销量", "asin", True),
        ("上个月所有链接的总销量", "asin", True),
        ("上周所有国家的合计销售额", "country_name", True),
        ("上周全部的渠道的总销售额", "channel_name", True),
        # each member's own total, or each member's figure
        ("上个月各部门的总销售额", "dept_name", False),
        ("上个月所有部门各自的总销售额", "dept_name", False),
        ("上个月所有ASIN的销量", "asin", False),
        # the totals of every member in order, or one by one, are no sum of them
        ("上个月所有国家的总销量排名", "country_name", False),
        ("上个月所有国家的总销量，从高到低", "country_name", False),
        ("上个月全部渠道的总销售额分别是多少", "channel_name", False),
    ],
)
def test_a_total_over_every_member_is_told_to_add_the_rows(tmp_path, question, rows, added):
    contract = plan_today("example", question, tmp_path)
    assert dimensions(planned(contract)) == [rows]
    assert (ADD_THE_ROWS in told(contract)) is added


@pytest.mark.parametrize(
    ("question", "whole"),
    [
        # 一共几个 counts the rows, and adds up no figure
        ("上个月各渠道销量分别多少，一共几个渠道", None),
        # the whole beside a rank is told once, by the rank's note
        ("上个月销量前三的ASIN各卖了多少，总共多少", "问的是全部的合计"),
    ],
)
def test_a_count_or_a_total_beside_a_rank_is_no_second_sum(tmp_path, question, whole):
    text = told(plan_today("example", question, tmp_path))
    assert "所列各行加起来的合计" not in text
    assert whole is None or whole in text


def test_the_members_summed_may_be_asked_after_the_adding(tmp_path):
    contract = plan_today("example", "上个月美国和日本销量相加后是多少", tmp_path)
    assert dimensions(planned(contract)) == []
    assert SUMMED in told(contract)


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        ("每个国家多少件", "country_name"),
        ("各个渠道几件", "channel_name"),
        ("按部门多少件", "dept_name"),
    ],
)
def test_pieces_of_each_row_with_no_period_are_the_units_sold_in_the_default_window(
    tmp_path, question, rows
):
    contract = plan_today("example", question, tmp_path)
    view = contract["model_view"]
    assert view["clarification_reason_codes"] == ["time_scope_confirmation"]
    assert fields_of(contract, "metrics") == ["units"]
    assert fields_of(contract, "dimensions") == [rows]
    assert "按销量（卖出的件数）作答" in asks(contract)


def test_pieces_of_each_row_in_a_period_are_planned(tmp_path):
    contract = plan_today("example", "上周每个ASIN多少件", tmp_path)
    query = planned(contract)
    assert (dimensions(query), [item["field"] for item in query["metrics"]]) == (
        ["asin"],
        ["units"],
    )


@pytest.mark.parametrize(
    ("question", "figure"),
    [
        ("每个国家库存多少件", "sellable_qty"),  # pieces beside a stock are the stock
        ("每个国家在途还有多少件", "inbound_qty"),
    ],
)
def test_pieces_beside_a_stock_stay_the_stock(tmp_path, question, figure):
    contract = plan_today("example", question, tmp_path)
    assert [item["field"] for item in planned(contract)["metrics"]] == [figure]


# one member's pieces may be its stock; 每单 and 每箱 ask the pieces of one order or one box
@pytest.mark.parametrize("question", ["美国站多少件", "每单多少件", "上个月每箱多少件"])
def test_pieces_of_no_row_of_a_breakdown_still_ask_which_figure(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert fields_of(contract, "metrics") == []


@pytest.mark.parametrize(
    ("question", "rows", "figure", "note"),
    [
        ("上个月大部分销量来自哪个渠道", "channel_name", "units", "是否超过全部的一半"),
        ("上周销售额一大半来自哪个部门", "dept_name", "sales_amount", "是否超过全部的一半"),
        (
            "上周绝大多数的销售额都来自哪个国家",
            "country_name",
            "sales_amount",
            "是否超过全部的一半",
        ),
        ("上个月哪个部门贡献了大部分销量", "dept_name", "units", "是否超过全部的一半"),
        ("本月哪个渠道带来了大头的销售额", "channel_name", "sales_amount", "是否超过全部的一半"),
        ("上个月销量主要靠哪个国家", "country_name", "units", "未过半时不得说成「大部分」"),
        # no figure: the amount sold, told so
        ("上个月主要是靠哪个渠道", "channel_name", "sales_amount", "未写明指标，按销售额计算占比"),
    ],
)
def test_where_most_of_a_figure_comes_from_is_its_rows_ranked_with_their_shares(
    tmp_path, question, rows, figure, note
):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert dimensions(query) == [rows]
    assert [(item["field"], item["desc"]) for item in query["orderBy"]] == [(figure, True)]
    assert query.get("limit") is None
    text = told(contract)
    assert "占比须以各行数值除以所有行的合计计算" in text and note in text, text


@pytest.mark.parametrize(
    ("question", "rows", "member"),
    [
        ("上个月大部分销量来自美国吗", "country_name", "美国"),
        ("上周九部贡献了大部分销售额吗", "dept_name", "九部"),
    ],
)
def test_whether_a_member_named_holds_most_is_its_share_of_every_row(
    tmp_path, question, rows, member
):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert dimensions(query) == [rows]
    assert not [item for item in query["filters"] if item["field"] == rows]
    text = told(contract)
    assert f"“{member}”占全部的比例" in text and "是否超过全部的一半" in text, text
    assert "排在第一的一行" not in text


# told as a premise, most of a figure asks nothing: the question after it is another one
@pytest.mark.parametrize(
    "question", ["大部分销量来自美国，美国站上个月卖了多少件", "上个月九部贡献了大部分销售额"]
)
def test_most_of_a_figure_said_and_not_asked_is_asked_back(tmp_path, question):
    assert "“大部分”" in asked(plan_today("example", question, tmp_path))


@pytest.mark.parametrize("question", ["大部分销量来自哪个渠道", "哪个国家贡献了大部分销售额"])
def test_where_most_comes_from_with_no_period_asks_only_for_the_window(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert contract["model_view"]["clarification_reason_codes"] == ["time_scope_confirmation"]
    assert len(fields_of(contract, "metrics")) == 1


@pytest.mark.parametrize(
    ("question", "field", "written"),
    [
        ("上个月九部销量是二部的两倍吗", "dept_name", "是二部的两倍吗"),
        ("上个月美国销售额是不是日本的3倍", "country_name", "是不是日本的3倍"),
        ("上周加拿大的销量有日本的一半吗", "country_name", "有日本的一半吗"),
        ("上个月一部销售额比二部多一半吗", "dept_name", "比二部多一半吗"),
        ("上个月日本销量比美国高一倍没有", "country_name", "比美国高一倍没有"),
    ],
)
def test_a_member_asked_as_a_written_multiple_of_another_gets_both_rows(
    tmp_path, question, field, written
):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert dimensions(query) == [field]
    text = told(contract)
    assert f"原文「{written}」" in text and "明确回答是或不是" in text, text


@pytest.mark.parametrize("question", ["上个月一部比二部多一半吗", "上个月九部是二部的几倍"])
def test_a_multiple_of_members_that_names_no_figure_is_of_the_amount_sold(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert dimensions(query) == ["dept_name"]
    assert [item["field"] for item in query["metrics"]] == ["sales_amount"]
    assert "未写明指标，按销售额比较" in told(contract)


def test_a_multiple_asked_open_keeps_its_own_note(tmp_path):
    contract = plan_today("example", "上个月美国销售额是日本的几倍", tmp_path)
    assert dimensions(planned(contract)) == ["country_name"]
    assert "是日本的几倍" in told(contract) and "明确回答是或不是" not in told(contract)


def test_a_plus_between_two_figures_of_two_members_adds_nothing_up(tmp_path):
    # one member's sales and another's units make no one total: the plus is asked about
    contract = plan_today("example", "上周日本的销售额加加拿大的销量", tmp_path)
    assert "“加”" in asked(contract)


# said, not asked: the rows answer no yes or no, and a later clause may ask something else
@pytest.mark.parametrize(
    "question", ["上个月一部销量是二部的一半", "上个月九部销售额比二部高两成，一部呢"]
)
def test_a_multiple_stated_and_not_asked_is_asked_back(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert "明确回答是或不是" not in told(contract)


def test_whether_written_with_shi_fou_keeps_the_member_after_it(tmp_path):
    contract = plan_today("example", "上周九部的销售额是否是二部的三倍", tmp_path)
    assert dimensions(planned(contract)) == ["dept_name"]
    assert "除以「二部」的数值" in told(contract)


@pytest.mark.parametrize(
    ("question", "verb"),
    [
        ("上周美国和加拿大的销量加起来是日本的两倍吗", "「是」"),
        ("上周美国加加拿大的销售额比日本多一半吗", "「比」字"),
        ("上周美国+加拿大的销量是日本的几倍", "「是」"),
        ("上周美国加加拿大的销量比日本多多少", "「比」字"),
    ],
)
def test_members_summed_before_a_multiple_or_a_gap_are_added_first(tmp_path, question, verb):
    contract = plan_today("example", question, tmp_path)
    assert dimensions(planned(contract)) == ["country_name"]
    text = told(contract)
    assert f"须先把{verb}之前列出的成员相加" in text, text
    assert "不得把「日本」计入合计" in text


@pytest.mark.parametrize(
    ("question", "rows", "step"),
    [
        ("上周每天的销量，然后求和", ["biz_date"], "然后求和"),
        ("上个月销量前五的SKU，再加起来", ["qm_sku"], "再加起来"),
        ("上周各渠道卖了几件 然后求和", ["channel_name"], "然后求和"),
        ("上周各国家各渠道的销售额，再合计", ["country_name", "channel_name"], "再合计"),
    ],
)
def test_a_step_of_adding_up_after_any_rows_tells_to_add_them(tmp_path, question, rows, step):
    contract = plan_today("example", question, tmp_path)
    assert dimensions(planned(contract)) == rows
    assert f"原文「{step}」问的是所列各行加起来的合计" in told(contract)


def test_each_members_own_total_is_no_sum_of_the_rows(tmp_path):
    contract = plan_today("example", "上周每个国家的销量加起来", tmp_path)
    assert dimensions(planned(contract)) == ["country_name"]
    assert ADD_THE_ROWS not in told(contract)
