"""A condition asked of the days of a window (有几天销量低于10件, 单日销售额破2万的有几天,
过2万的天数) runs a row a day, for the answer to count or list the days that meet it; each member's
days are counted apart, and a day with no row of a figure of sales is a day that sold nothing,
unless the account has no row at all that day, which is no data."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import ACCOUNTS, planned, told

UNSOLD_DAYS = (
    "之间没有行的日子在当前账号可见的数据中没有销售（按 0 计；"
    "账号在这个数据集当天没有任何行的日子除外"
)


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "metric", "low"),
    [
        # the days before the figure, counted
        ("{dept}上个月有几天销量低于10件", 0, True),
        ("上个月有多少天销售额超过2万", 1, False),
        ("11月{dept}几天销量不足100", 0, True),
        # a word of one day before the figure
        ("11月单日销售额破2万的有几天", 1, False),
        ("上月单天销量不到50的有多少天", 0, True),
        ("11月当天销售额过2万的天数", 1, False),
        ("11月有几天单日销售额破2万", 1, False),
        # 天数 after the condition counts the days; it is no figure of its own
        ("11月销量低于100的天数", 0, True),
        ("上个月销售额没到1万的天数是多少", 1, True),
    ],
)
def test_days_that_meet_a_condition_are_a_row_a_day(tmp_path, name, question, metric, low):
    units, sales, dept, _ = ACCOUNTS[name]
    contract = plan_today(name, question.format(dept=dept), tmp_path)
    query = planned(contract)
    assert [item["field"] for item in query["dimensions"]] == ["biz_date"]
    assert [item["field"] for item in query["metrics"]] == [(units, sales)[metric]]
    text = told(contract)
    assert "回答须只取满足该条件的行（问个数时数这些行）" in text, text
    # the days with no row sold nothing: under a bound, they count among those that meet it
    assert (UNSOLD_DAYS in text) == low, text


def test_a_stock_level_under_a_bound_counts_no_day_without_a_row(tmp_path):
    contract = plan_today("example", "上个月有几天可售库存低于300", tmp_path)
    assert [item["field"] for item in planned(contract)["dimensions"]] == ["biz_date"]
    assert UNSOLD_DAYS not in told(contract)


@pytest.mark.parametrize(
    ("question", "rows", "unsold"),
    [
        ("上个月每个asin有几天销量低于10", "asin", "同样满足该条件，须一并计数"),
        ("11月各部门单日销售额超过5000的天数", "dept_name", "不满足该条件"),
        ("上个月各国家有多少天在途库存为0", "country_name", "该天没有数据，不计入"),
    ],
)
def test_each_members_days_are_counted_apart(tmp_path, question, rows, unsold):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert [item["field"] for item in query["dimensions"]] == ["biz_date", rows]
    # each member's days come together
    assert query["orderBy"] == [{"field": rows, "desc": False}]
    text = told(contract)
    assert "分别数出满足该条件的日子" in text and unsold in text, text


@pytest.mark.parametrize(
    "question",
    [
        # the days are listed: the rows by day that meet it, as before
        "11月哪几天销量过150",
        "11月销售额过2万的日子",
    ],
)
def test_days_listed_keep_their_reading(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert [item["field"] for item in planned(contract)["dimensions"]] == ["biz_date"]
    assert "分别数出" not in told(contract)


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        # the days that sold nothing are a row a day, never the one total's yes or no
        ("上个月B0E5678901有几天没出单", ["biz_date"]),
        ("how many days had zero sales last month", ["biz_date"]),
        # 天数 after the days that sold nothing counts them, and is no figure that is missing
        ("上个月B0E5678901没出单的天数", ["biz_date"]),
        ("上个月没有销量的天数", ["biz_date"]),
        # whether the one total sold nothing is still the total
        ("九部上个月没出单吗", []),
    ],
)
def test_days_that_sold_nothing_are_a_row_a_day(tmp_path, question, rows):
    contract = plan_today("example", question, tmp_path)
    assert [item["field"] for item in planned(contract)["dimensions"]] == rows
    assert (UNSOLD_DAYS in told(contract)) == bool(rows)


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        # a word of time before a bare 几天 makes a span of days, not a count of them
        ("最近几天销量低于10的asin", ["asin"]),
        ("这几天销售额超过5000的部门有哪些", ["dept_name"]),
        # after a member, 几天 counts the days
        ("11月九部几天销量不足100", ["biz_date"]),
    ],
)
def test_a_few_days_of_time_are_no_count_of_days(tmp_path, question, rows):
    contract = plan_today("example", question, tmp_path)
    fields = [item["field_name"] for item in contract["execution_ref"]["dimensions"]]
    assert fields == rows


EVERY_DAY = "窗口内每一天都满足条件"


@pytest.mark.parametrize(
    ("question", "rows", "every"),
    [
        # each day before the figure holds the bound on every day, with 都 or without it
        ("上个月每天销量超过100的asin", ["biz_date", "asin"], True),
        ("上个月每日销售额超过5000的部门", ["biz_date", "dept_name"], True),
        ("上个月每一天销量超过100吗", ["biz_date"], True),
        ("上个月每天销量都超过100的asin", ["biz_date", "asin"], True),
        # counted or listed, the days are those that meet it; 单日 is any one day
        ("上个月每天销量超过100的天数", ["biz_date"], False),
        ("11月每天销量过200的日子有哪些", ["biz_date"], False),
        ("上个月单日销量超过50的asin有哪些", ["biz_date", "asin"], False),
    ],
)
def test_each_day_before_a_figure_holds_on_every_day(tmp_path, question, rows, every):
    contract = plan_today("example", question, tmp_path)
    assert [item["field"] for item in planned(contract)["dimensions"]] == rows
    assert (EVERY_DAY in told(contract)) == every, told(contract)


@pytest.mark.parametrize(
    ("question", "member"),
    [
        # a count of days may stand before the member whose figure it bounds
        ("上个月有几天九部销量低于10", ("dept_name", "九部")),
        ("上个月有多少天B0E5678901没出单", ("asin", "B0E5678901")),
        ("上个月有几天美国站销售额超过5000", ("country_name", "美国")),
    ],
)
def test_a_count_of_days_before_a_member_is_a_row_a_day(tmp_path, question, member):
    query = planned(plan_today("example", question, tmp_path))
    assert [item["field"] for item in query["dimensions"]] == ["biz_date"]
    assert [(item["field"], item["value"]) for item in query["filters"]][-1] == member


def test_a_count_of_days_in_another_clause_is_asked_about(tmp_path):
    contract = plan_today("example", "上个月有几天，销量低于10的asin有哪些", tmp_path)
    assert contract["status"] == "clarify_required"
    assert "有几天" in " ".join(contract["model_view"]["clarification_messages_zh"])


LONGEST = "的日子最长连续几天"


@pytest.mark.parametrize(
    ("question", "rows", "unseen"),
    [
        # the most days on end that meet the bound, read off the days in their order
        ("上个月九部连续几天销量超过100", ["biz_date"], "不满足该条件，连续到此中断"),
        (
            "上个月最长连续几天销量低于10",
            ["biz_date"],
            "按 0 计，同样满足该条件；账号在这个数据集当天没有任何行的日子除外",
        ),
        ("上个月每个asin最长连续几天销量超过20", ["biz_date", "asin"], "该“ASIN”当天没有销售"),
        ("上个月连续几天在途库存为0", ["biz_date"], "某天没有数据时须说明该天没有数据"),
    ],
)
def test_the_longest_run_of_days_is_read_in_date_order(tmp_path, question, rows, unseen):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert [item["field"] for item in query["dimensions"]] == rows
    assert query["orderBy"] == [{"field": rows[-1], "desc": False}]
    text = told(contract)
    assert LONGEST in text and unseen in text, text


def test_a_run_of_days_counted_keeps_its_own_reading(tmp_path):
    text = told(plan_today("example", "上个月九部连续3天销量都超过100", tmp_path))
    assert "连续 3 天都满足条件" in text and LONGEST not in text, text


@pytest.mark.parametrize(
    ("question", "planned_rows"),
    [
        # on rows by day, 单日 is what each row is
        ("11月单日销量最高是哪天", True),
        ("11月单日销售额最高的一天", True),
        # over ASINs, one day's figure is no row of theirs
        ("11月单日销量最高的asin", False),
    ],
)
def test_one_day_before_a_rank_of_days(tmp_path, question, planned_rows):
    contract = plan_today("example", question, tmp_path)
    if planned_rows:
        query = planned(contract)
        assert [item["field"] for item in query["dimensions"]] == ["biz_date"]
        assert query["limit"] == 1
    else:
        assert contract["status"] == "clarify_required"


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        # a number right after 库存不足 is the bound on the sellable level
        ("上个月有几天可售库存不足100", ["biz_date"]),
        ("库存不足50的sku有哪些", ["qm_sku"]),
    ],
)
def test_a_low_stock_with_a_number_is_a_bound(tmp_path, question, rows):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert [item["field"] for item in query["dimensions"]] == rows
    assert query["orderBy"] == [{"field": "sellable_qty", "desc": False}]
    assert "不足" in told(contract)


def test_a_low_stock_with_no_number_is_asked_about(tmp_path):
    contract = plan_today("example", "可售库存不足的asin", tmp_path)
    assert contract["status"] == "clarify_required"


@pytest.mark.parametrize(
    ("question", "period"),
    [
        ("上个月每周有几天销量低于50", "按 ISO 周（周一至周日）把日子分到各周"),
        ("11月每周有多少天销售额超过1万", "按 ISO 周（周一至周日）把日子分到各周"),
        ("最近三个月每个月有几天销量低于50", "按自然月把日子分到各月"),
    ],
)
def test_days_counted_in_each_period_are_never_added_up_first(tmp_path, question, period):
    contract = plan_today("example", question, tmp_path)
    assert [item["field"] for item in planned(contract)["dimensions"]] == ["biz_date"]
    text = told(contract)
    # the bound is on single days: days added up into a week's total would meet another bound
    assert period in text and "不得把各天相加后再与条件比较" in text, text
    assert "相加得到每" not in text


@pytest.mark.parametrize(
    ("question", "written"),
    [
        ("上个月销量超过100的天数超过一半吗", "超过一半，不含该数值本身"),
        ("11月销售额低于1万的天数有没有超过15天", "超过15天，不含该数值本身"),
        # the count's bound first, before 的天数 and the figure
        ("上个月超过一半的天数销量超过100吗", "超过一半，不含该数值本身"),
    ],
)
def test_a_bound_on_the_count_of_days_is_judged_on_the_days_counted(tmp_path, question, written):
    contract = plan_today("example", question, tmp_path)
    assert [item["field"] for item in planned(contract)["dimensions"]] == ["biz_date"]
    text = told(contract)
    assert "回答须只取满足该条件的行（问个数时数这些行）" in text, text
    assert f"用户还问满足条件的天数是否{written}" in text and "窗口共 30 天" in text, text
