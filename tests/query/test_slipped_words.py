"""Words typed by their sound (排个明, 销两) and the small words beside a figure or a member that
a question asks with (各占, 高百分之多少, 涨了没, share of total, CA): each is read as the words it
stands for, with the answer told how where the template cannot say it, and only where it stands as
those words would."""

import contextlib
import sqlite3

import pytest

from kelvra.query.services.planner import entry
from support.accounts import EMAIL, TODAY, plan_today, today  # noqa: F401  today pins the day
from support.read_plans import compared, disclosures, planned, rows_shape, told, window
from support.sample_account import sample

ASK = "clarify_required"
LAST_MONTH = ("2026-11-01", "2026-11-30")
LAST_WEEK, WEEK_BEFORE = ("2026-12-21", "2026-12-27"), ("2026-12-14", "2026-12-20")


def plan(question, tmp_path):
    return plan_today("example", question, tmp_path)


def slip_note(written, meant):
    return f"原文「{written}」按「{meant}」理解（疑似笔误）"


@pytest.mark.parametrize(
    ("question", "written", "meant", "rows", "figure", "order"),
    [
        ("日本站上月各sku销售额排个明", "排个明", "排个名", ["qm_sku"], "sales_amount", True),
        ("上月各部门销量拍个名", "拍个名", "排个名", ["dept_name"], "units", True),
        ("上月asin销售额拍下名", "拍下名", "排下名", ["asin"], "sales_amount", True),
        ("日本站上月各sku销量排一下明", "排一下明", "排一下名", ["qm_sku"], "units", True),
        (
            "上月各渠道销售额拍一下名",
            "拍一下名",
            "排一下名",
            ["channel_name"],
            "sales_amount",
            True,
        ),
        ("10月份销两最少的部门", "销两", "销量", ["dept_name"], "units", False),
        ("上月销亮最高的渠道", "销亮", "销量", ["channel_name"], "units", True),
        ("本周消量最高的asin", "消量", "销量", ["asin"], "units", True),
        ("上月卖两最高的国家", "卖两", "卖量", ["country_name"], "units", True),
    ],
)
def test_a_rank_or_figure_word_typed_by_its_sound_ranks_as_written_right(
    tmp_path, question, written, meant, rows, figure, order
):
    contract = plan(question, tmp_path)
    dimensions, metrics, ordered, _, _ = rows_shape(planned(contract))
    assert (dimensions, metrics, ordered) == (rows, [figure], [(figure, order)])
    assert slip_note(written, meant) in told(contract)


@pytest.mark.parametrize(
    ("slipped", "written", "meant"),
    [
        ("上月各国家销量拍个序", "拍个序", "排个序"),
        ("上月各部门销售额拍下序", "拍下序", "排下序"),
    ],
)
def test_a_sort_word_typed_by_its_sound_plans_as_written_right(tmp_path, slipped, written, meant):
    contract = plan(slipped, tmp_path)
    (tmp_path / "right").mkdir()
    right = plan(slipped.replace(written, meant), tmp_path / "right")
    assert planned(contract) == planned(right)
    assert slip_note(written, meant) in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        "上月销售两百件的sku有哪些",  # 两 counts: a bound, not the 量 of 销量
        "上月卖两件以上的sku",
        "明天排个明细表",  # 明细 is its own word
        "上月拍一下名片的销量",  # 名片 is its own word
    ],
)
def test_a_word_that_only_sounds_like_a_slip_stays_as_written(tmp_path, question):
    assert "疑似笔误" not in told(plan(question, tmp_path))


@pytest.mark.parametrize(
    ("question", "figure", "within"),
    [
        ("美国站上周星禾-美国和远川-美国各占多少销售额", "sales_amount", ("country_name", "美国")),
        ("九部上月QM10023和QM10024分别占多少销量", "units", ("dept_name", "九部")),
    ],
)
def test_each_member_share_inside_a_member_of_another_field_keeps_that_member(
    tmp_path, question, figure, within
):
    contract = plan(question, tmp_path)
    dimensions, metrics, _, limit, filters = rows_shape(planned(contract))
    assert (metrics, limit, filters) == ([figure], None, dict([within]))
    assert len(dimensions) == 1 and dimensions[0] != within[0]
    note = next(text for text in disclosures(contract) if "各自的占比" in text)
    assert f"为“{within[1]}”范围内的全部" in note


XINGHE = ["星禾-美国", "星禾-加拿大", "星禾-日本"]


@pytest.mark.parametrize(
    ("question", "members", "days"),
    [
        ("上周美国站销售额比加拿大站高百分之多少", ["美国", "加拿大"], LAST_WEEK),
        ("上周日本销量比美国低几个百分点", ["日本", "美国"], LAST_WEEK),
        ("上月九部销量比二部少百分之几", ["九部", "销售二部"], LAST_MONTH),
        ("上月美国站比日本站销量多几成", ["美国", "日本"], LAST_MONTH),
        # the field's word after each member
        ("上月远川渠道销售额比星禾渠道低多少", [*XINGHE, "远川-美国"], LAST_MONTH),
        ("上月远川渠道比星禾渠道差多少", [*XINGHE, "远川-美国"], LAST_MONTH),
        # a department's number after a week word is no weekday
        ("上周一部销量比二部少多少", ["销售一部", "销售二部"], LAST_WEEK),
        ("上周一部门和二部门销量对比", ["销售一部", "销售二部"], LAST_WEEK),
    ],
)
def test_a_gap_between_members_gives_each_member_a_row(tmp_path, question, members, days):
    contract = plan(question, tmp_path)
    template = planned(contract)
    dimensions, _, _, _, filters = rows_shape(template)
    assert len(dimensions) == 1 and sorted(filters[dimensions[0]]) == sorted(members)
    assert window(template) == days
    in_hundredths = any(word in question for word in ("百分", "点", "几成"))
    assert ("除以“比”字之后那个成员的数值" in told(contract)) == in_hundredths


@pytest.mark.parametrize(
    ("question", "department"),
    [
        ("上周二部销量", "销售二部"),
        # 部门 after the number: the department still, never Monday as well as 销售一部
        ("上周一部门销量", "销售一部"),
        ("上星期二部门的销售额", "销售二部"),
    ],
)
def test_a_department_after_a_week_word_keeps_the_week(tmp_path, question, department):
    template = planned(plan(question, tmp_path))
    assert (window(template), rows_shape(template)[4]) == (LAST_WEEK, {"dept_name": department})


@pytest.mark.parametrize(
    ("question", "figure"),
    [
        ("上周总销售额环比涨了没", "sales_amount"),
        ("上周销量环比跌没跌", "units"),
        ("上周销量环比降了没有？", "units"),
        ("上周销售额环比涨不涨", "sales_amount"),
        ("上周销量环比没涨吧", "units"),
        ("上周各部门销量环比涨了没", "units"),
    ],
)
def test_whether_a_figure_changed_asked_with_a_negation_gives_both_periods(
    tmp_path, question, figure
):
    contract = plan(question, tmp_path)
    template = planned(contract)
    assert [item["field"] for item in template["metrics"]] == [figure]
    assert (window(template), compared(template)) == (LAST_WEEK, WEEK_BEFORE)
    assert "原文认定了变化的方向" not in told(contract)  # it asks which way, and takes none


@pytest.mark.parametrize(
    "question",
    [
        "哪些sku上周销量环比没涨",  # keeps some rows, which the rows alone do not say
        "上周销量环比没涨的部门",
    ],
)
def test_a_negation_before_a_change_of_rows_still_asks(tmp_path, question):
    assert plan(question, tmp_path)["status"] == ASK


@pytest.mark.parametrize(
    ("question", "member", "note"),
    [
        ("CA share of total sales in Nov", "加拿大", "国家“CA”即当前账号的“加拿大”"),
        ("Canada % of total sales in Nov", "加拿大", None),
        ("what percent of all sales was JP in Nov", "日本", "国家“JP”即当前账号的“日本”"),
        ("US portion of sales in Nov", "美国", "国家“US”即当前账号的“美国”"),
        ("加拿大 share of total units in Nov", "加拿大", None),
        ("how much of the sales in Nov came from CA", "加拿大", "国家“CA”即当前账号的“加拿大”"),
    ],
)
def test_an_english_share_of_a_country_gives_every_country_row(tmp_path, question, member, note):
    contract = plan(question, tmp_path)
    template = planned(contract)
    dimensions, _, _, limit, filters = rows_shape(template)
    assert (dimensions, limit, filters, window(template)) == (
        ["country_name"],
        None,
        {},
        LAST_MONTH,
    )
    assert f"用户要求的是“{member}”占全部的比例" in told(contract)
    if note:
        assert note in told(contract)


def test_a_country_code_the_account_does_not_see_asks(tmp_path):
    contract = plan("UK share of total sales in Nov", tmp_path)
    assert contract["status"] == ASK
    assert "“UK”" in "".join(contract["model_view"]["clarification_messages_zh"])


def test_a_percent_of_a_number_stays_a_bound(tmp_path):
    assert "占全部的比例" not in told(plan("asins with 20% of sales in Nov", tmp_path))


def renamed_account(tmp_path, field, old, new):
    """The example account with `old` written `new` in every value of `field`."""
    path = sample.create(tmp_path / "account.db", today=TODAY)
    tables = (
        "shop_sales",
        "fba_inventory",
        {"channel_name": "channel_enum"}.get(field, "dept_enum"),
    )
    with contextlib.closing(sqlite3.connect(path)) as connection, connection:
        for table in tables:
            connection.execute(f"UPDATE {table} SET {field} = replace({field}, ?, ?)", (old, new))
    return sample.SqliteQueryManager(path)


@pytest.mark.parametrize(
    ("field", "old", "new", "question", "rows", "kept", "window_read"),
    [
        (
            "channel_name",
            "星禾",
            "上粥",
            "上月上粥和远川销量对比",
            ["channel_name"],
            ["上粥-美国", "上粥-加拿大", "上粥-日本", "远川-美国"],
            LAST_MONTH,
        ),
        ("channel_name", "星禾", "上粥", "上粥上月销量", [], None, LAST_MONTH),
        ("dept_name", "九部", "最搞", "上月最搞销量最高的asin", ["asin"], "最搞", LAST_MONTH),
    ],
)
def test_a_member_named_like_a_slip_is_the_member(
    tmp_path, field, old, new, question, rows, kept, window_read
):
    account = renamed_account(tmp_path, field, old, new)
    contract = entry.run_plan(question, user_email=EMAIL, base_dir=tmp_path, query_manager=account)
    template = planned(contract)
    dimensions, _, _, _, filters = rows_shape(template)
    assert (window(template), compared(template)) == (window_read, None)
    assert dimensions == rows
    if kept is not None:
        assert filters[field] == kept
    else:
        assert filters[field] == ["上粥-美国", "上粥-加拿大", "上粥-日本"]
    assert f"原文「{new}」与当前账号的" in told(contract)
    assert "疑似笔误" not in told(contract)
