"""Words of reaching a number (够3万, 满100件, 到了5000, 到3万了吗, 有2万了没): a bound from below
that holds the number itself. Asked of one total, yes or no, it runs that total and the answer
compares it; over rows it keeps those at or past the number. 到, 有 and 上 bound a figure only where
the question asks whether the number is reached, since they also close a range, count or open a
period. On the example account and the second one, today pinned to 2026-12-30."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import ACCOUNTS, WHOLE_BOUND_ASKED, asks, planned, told

WHOLE = WHOLE_BOUND_ASKED


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "figure", "written"),
    [
        ("{dept}上个月销售额够3万了吗", 1, "够3万"),
        ("{dept}上个月销量够500件没", 0, "够500件"),
        ("上个月{dept}销售额到了5万了吗", 1, "到了5万"),
        ("{dept}上个月销量到800了没有", 0, "到800"),
        ("上个月{dept}销售额满10万了吗", 1, "满10万"),
        ("{dept}上周销量满100了没", 0, "满100"),
        ("{dept}上个月销量满了800没", 0, "满了800"),
        ("{dept}上个月销售额有3万了吗", 1, "有3万"),
        ("{dept}上个月销售额上万了没", 1, "上万，按不少于10000理解"),
    ],
)
def test_a_total_asked_whether_it_reaches_a_number_runs_that_total(
    tmp_path, name, question, figure, written
):
    units, sales, dept, _ = ACCOUNTS[name]
    contract = plan_today(name, question.format(dept=dept), tmp_path)
    template = planned(contract)
    assert template["dimensions"] == []
    assert [item["field"] for item in template["metrics"]] == [(units, sales)[figure]]
    text = told(contract)
    assert WHOLE in text and f"”{written}，含该数值本身）" in text, text


@pytest.mark.parametrize(
    ("question", "written"),
    [
        # a word asked both ways is one bound, never the negated word inside it
        ("上个月九部销售额到没到3万", "到没到3万，含该数值本身"),
        ("上个月九部销量满没满500", "满没满500，含该数值本身"),
        ("上个月九部销售额有没有3万", "有没有3万，含该数值本身"),
        ("上个月九部销售额过没过3万", "过没过3万，不含该数值本身"),
        ("上个月九部销量破没破千", "破没破千，不含该数值本身"),
        ("上个月九部销售额超没超过5万", "超没超过5万，不含该数值本身"),
        # a guess put to be confirmed is asked yes or no, like 吗
        ("九部上个月销售额不到3万吧", "不到3万，不含该数值本身"),
        ("昨天在途库存超过500了吧", "超过500，不含该数值本身"),
    ],
)
def test_a_bound_asked_both_ways_or_put_as_a_guess_is_answered_yes_or_no(
    tmp_path, question, written
):
    contract = plan_today("example", question, tmp_path)
    assert planned(contract)["dimensions"] == []
    assert f"{WHOLE}“" in told(contract) and f"”{written}）" in told(contract)


@pytest.mark.parametrize(
    "question", ["上个月哪些ASIN销售额过没过2万", "上个月哪些渠道销量到没到500"]
)
def test_rows_asked_both_ways_are_led_by_those_past_the_number(tmp_path, question):
    assert planned(plan_today("example", question, tmp_path))["orderBy"][0]["desc"] is True


@pytest.mark.parametrize(
    ("question", "rows", "written", "desc"),
    [
        # over rows it keeps those at or past the number, led by the highest
        ("上个月销售额够2万的ASIN", "asin", "够2万，含该数值本身", True),
        ("近30天销量满50件的渠道", "channel_name", "满50件，含该数值本身", True),
        ("上个月销售额到了1万的国家", "country_name", "到了1万，含该数值本身", True),
        # falling short leaves the number out, and keeps the low side
        ("上个月销量不够100的SKU", "qm_sku", "不够100，不含该数值本身", False),
        ("上个月销量没到100的国家", "country_name", "没到100，不含该数值本身", False),
    ],
)
def test_rows_kept_to_a_number_reached_or_not(tmp_path, question, rows, written, desc):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert [item["field"] for item in template["dimensions"]] == [rows]
    assert template["orderBy"][0]["desc"] is desc
    assert f"”{written}）" in told(contract)


@pytest.mark.parametrize(
    ("question", "reason"),
    [
        # a figure the account lacks is asked about, whatever the bound
        ("九部上个月毛利够3万了吗", "「毛利」"),
        ("上个月退款额到了5000了吗", "「退款额」"),
    ],
)
def test_a_reached_bound_on_a_figure_the_account_lacks_asks_for_it(tmp_path, question, reason):
    assert reason in asks(plan_today("example", question, tmp_path))


@pytest.mark.parametrize(
    "question",
    [
        # a range, a window and a count (of things or of days) are no bound
        "上个月销量1000到3000的ASIN",
        "上3个月九部销售额多少",
        "12月1号到15号九部销量",
        "九部上个月有3个ASIN卖出吗",
        "上个月工作日可售库存有一天为0吗",
        # what is still to come, or only near, is no total so far; 才到 puts the number as little
        "这个月九部销量能到1000吗",
        "九部上个月销售额快满10万了吗",
        "九部上个月销量马上到1000了吗",
        "九部上个月销量才到500吗",
    ],
)
def test_words_of_a_range_a_window_a_count_or_what_is_to_come_bound_nothing(tmp_path, question):
    text = " ".join([told(contract := plan_today("example", question, tmp_path)), asks(contract)])
    assert "含该数值本身" not in text or "含两端的数值" in text, text


@pytest.mark.parametrize(
    ("question", "count"),
    [("上个月销售额超过1万的ASIN有3个吗", "有3个"), ("可售库存低于100的SKU有5个吗", "有5个")],
)
def test_a_count_of_the_rows_kept_is_never_a_second_bound(tmp_path, question, count):
    # how many rows meet the bound is no figure reached: it is asked back as unread
    text = asks(plan_today("example", question, tmp_path))
    assert f"未能识别的是：“{count}”" in text, text
