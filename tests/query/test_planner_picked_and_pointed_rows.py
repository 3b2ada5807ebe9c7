"""Rows picked after a rank written in the same text (最低的三个部门 最后那个, 各部门排名
第二个部门), English words that point back at the rows asked (their sales), English follow-ups
typed alone (what about japan?), and each day's first asked of no named field (每天销量谁第一).
Planned on the example account, today pinned to 2026-12-30."""

import pytest

from support.period_plans import accounts, plan, planned_or_asked
from support.read_plans import asked, asks, told

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import


def shape(contract):
    template = contract["execution_ref"]["query_template"]
    order = [(item["field"], item["desc"]) for item in template.get("orderBy") or []]
    return [item["field"] for item in template["dimensions"]], order, template.get("limit")


@pytest.mark.parametrize(
    ("question", "order", "reading"),
    [
        # the bottom rows come lowest first: their last is the third from the bottom
        ("上个月销售额最低的三个部门，最后那个", False, "即倒数第 3 名"),
        ("上周销量最少的两个国家 第一个的销量", False, "中的第 1 行，即倒数第 1 名"),
        # a rank of every row: the nth of them as ordered
        ("上个月各部门销售额排名，第二个部门的销售额", True, "第 2 行（第 2 名）"),
        ("上个月各国销量从低到高排 第二个", False, "第 2 行（倒数第 2 名）"),
        # rows sorted from the lowest end with the highest
        ("上个月各国销量从低到高排 最后那个", False, "倒数第 1 行（第 1 名）"),
        ("上个月各部门销售额升序，倒数第二个", False, "「倒数第二个」读作前面排名按从低到高"),
        # a count from the top, as it was read before, and a row counted from its end
        ("上个月销售额前三的部门，第二个", True, "前 3 行（前三）中的第 2 名"),
        ("上个月销售额前五的SKU，倒数第二个", True, "「倒数第二个」读作前面排名所取的前 5 行"),
        ("上周销量前四的ASIN 倒数第一个的销售额", True, "中的第 4 行，即第 4 名"),
    ],
)
def test_a_row_picked_after_a_rank_plans_on_the_ranked_rows(
    accounts, tmp_path, question, order, reading
):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    rows, by, _ = shape(contract)
    assert len(rows) == 1 and [desc for _, desc in by] == [order]
    assert reading in told(contract), told(contract)


def filtered_departments(contract):
    template = contract["execution_ref"]["query_template"]
    return [item for item in template.get("filters", []) if item.get("field") == "dept_name"]


@pytest.mark.parametrize(
    ("question", "desc", "reading"),
    [
        # counted from the end of the top rows, which stay the top rows
        ("上个月销量前五的ASIN 倒数第四个", True, "前 5 行（前五，按从高到低排列）中的第 2 行"),
        ("上个月销售额最高的三个部门，最后一个", True, "前 3 行（最高的三个）中的第 3 名"),
        # the bottom rows come lowest first
        ("上个月销量最少的五个ASIN，倒数第二个", False, "中的第 4 行，即倒数第 4 名"),
        ("上个月销售额倒数三名的部门 最后一个", False, "中的第 3 行，即倒数第 3 名"),
    ],
)
def test_a_pick_from_the_end_is_no_second_rank(accounts, tmp_path, question, desc, reading):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    rows, by, _ = shape(contract)
    assert len(rows) == 1 and [d for _, d in by] == [desc]
    assert reading in told(contract), told(contract)
    assert "多组名次" not in told(contract)
    assert filtered_departments(contract) == []


def test_a_second_rank_joined_to_the_first_is_no_pick(accounts, tmp_path):
    contract = planned_or_asked(
        plan(accounts, tmp_path, "example", "上个月销售额前三的部门和倒数第一个"), asked=False
    )
    assert "多组名次" in told(contract)
    assert "读作前面排名所取的" not in told(contract)


def test_the_last_after_a_rank_of_every_row_is_its_bottom(accounts, tmp_path):
    contract = planned_or_asked(
        plan(accounts, tmp_path, "example", "上个月各部门销售额排名 最后那个"), asked=False
    )
    assert shape(contract)[1] == [("sales_amount", False)]
    assert "最后一行" not in told(contract)


@pytest.mark.parametrize(
    ("question", "word"),
    [
        ("最后那个", "最后那个"),
        ("第二个部门的销售额", "第二个"),
        ("上个月第三家的销量", "第三家"),
        ("上周最后那个部门的销售额", "最后那个"),
    ],
)
def test_a_pick_typed_alone_asks_that_nothing_came_before(accounts, tmp_path, question, word):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=True)
    messages = contract["model_view"]["clarification_messages_zh"]
    assert messages[0].startswith(f"原文「{word}」指的是前面排名或列表中的某一行")
    assert not any("未能识别的是" in text for text in messages), messages
    assert len(messages) == len(contract["model_view"]["clarification_reason_codes"])


@pytest.mark.parametrize("question", ["今年第一个月的销量", "九部和二部上月销量，第二个的销售额"])
def test_a_month_or_a_listed_member_is_no_lone_pick(accounts, tmp_path, question):
    messages = plan(accounts, tmp_path, "example", question)["model_view"].get(
        "clarification_messages_zh", []
    )
    assert not any("指的是前面排名或列表中的某一行" in text for text in messages)


@pytest.mark.parametrize(
    ("question", "figures"),
    [
        ("units by department last month and their sales", ["units", "sales_amount"]),
        ("sales by country last week and their units", ["sales_amount", "units"]),
    ],
)
def test_their_points_back_at_the_rows_asked(accounts, tmp_path, question, figures):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    template = contract["execution_ref"]["query_template"]
    assert [item["field"] for item in template["metrics"]] == figures
    assert len(template["dimensions"]) == 1


def test_their_with_nothing_before_it_asks_what_it_stands_for(accounts, tmp_path):
    contract = plan(accounts, tmp_path, "example", "their sales last month")
    assert "原文「their」指的是前面说过的哪些" in asked(contract)


@pytest.mark.parametrize(
    ("question", "named", "example"),
    [
        ("what about japan?", "japan", "japan sales last month"),
        ("and canada?", "canada", "canada sales last month"),
        ("How about last week", "last week", "sales last week"),
        ("and what about the US then?", "the US", "the US sales last month"),
        ("and for japan?", "japan", "japan sales last month"),
        ("what about 九部?", "九部", "九部 sales last month"),
        ("and japan too?", "japan", "japan sales last month"),
    ],
)
def test_an_english_follow_up_alone_asks_why_and_how_to_write_it(
    accounts, tmp_path, question, named, example
):
    text = asked(plan(accounts, tmp_path, "example", question))
    assert f"「{question}」像是接着前一个问题的追问" in text
    assert f"只读到「{named}」" in text and f"如「{example}」" in text
    assert "about" not in text.replace(question, "")


def test_an_english_follow_up_of_a_figure_alone_is_shown_in_english(accounts, tmp_path):
    text = asked(plan(accounts, tmp_path, "example", "what about units?"))
    assert "只读到「units」" in text and "如「units last week」" in text


def test_a_word_that_begins_like_and_leads_no_follow_up(accounts, tmp_path):
    contract = plan(accounts, tmp_path, "example", "Andorra sales last month")
    assert "像是接着前一个问题的追问" not in asks(contract)


def test_an_english_follow_up_that_names_its_figure_plans_as_written(accounts, tmp_path):
    contract = planned_or_asked(
        plan(accounts, tmp_path, "example", "how about last week's sales"), asked=False
    )
    assert "本次把这一句本身读作完整的问题" in told(contract)


@pytest.mark.parametrize(
    ("question", "desc", "end", "written"),
    [
        ("上周每天销量谁第一", True, "最高的一天", "第一"),
        ("上个月每天谁卖得最多", True, "最高的一天", "谁卖得最多"),
        ("上周每日谁卖得最少", False, "最低的一天", "谁卖得最少"),
        # a place asked of each day is quoted, and the note still tells only what comes first
        ("上周每天销量谁排第二", True, "最高的一天", "排第二"),
    ],
)
def test_each_days_first_of_no_field_returns_every_day_in_order(
    accounts, tmp_path, question, desc, end, written
):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked=False)
    rows, by, limit = shape(contract)
    assert rows == ["biz_date"] and by == [("units", desc)] and limit is None
    assert end in told(contract) and "请写明字段" in told(contract)
    assert f"原文「{written}」问的是谁" in told(contract)


def test_each_days_first_of_a_named_field_ranks_inside_each_day(accounts, tmp_path):
    contract = planned_or_asked(
        plan(accounts, tmp_path, "example", "上周每天哪个部门卖得最多"), asked=False
    )
    rows, _, limit = shape(contract)
    assert rows == ["biz_date", "dept_name"] and limit is None
    assert "每天内" in told(contract)
