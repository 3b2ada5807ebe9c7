"""What the answer is told so that its figures read true: the day a stock level over a window is
taken on, what an empty figure or an empty period means (and why a member the account may see can
have no rows), how rows sorted with no direction are ordered, and what the channels that stand for
shops say under a row limit."""

import datetime

import pytest

from kelvra.query.services.planner import entry, time_scope
from support.accounts import (
    EMAIL,
    TODAY,
    account,
    today,  # noqa: F401  today pins the business day
)
from support.accounts import plan as plan_on
from support.accounts import plan_today as plan

RUN = "planned"


def told(contract):
    return contract["answer_contract"].get("required_disclosures_zh", [])


def asked(contract):
    return " ".join(contract["model_view"].get("clarification_messages_zh") or [])


DAY_NOTE = "当天的库存水平（该日没有快照时，为此前最近一个有快照的日期），不是这段时间的累计"


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "day"),
    [
        ("上个月底 在途库存", "2026-11-30"),
        ("11月的可售库存", "2026-11-30"),
        ("上月可售库存 按SKU", "2026-11-30"),
        ("上周末的可售库存", "2026-12-27"),
    ],
)
def test_a_stock_level_over_past_days_says_the_day_it_is_taken_on(tmp_path, name, question, day):
    if name == "second" and "在途" in question:
        question = question.replace("在途", "可售")  # the second account holds no stock in transit
    contract = plan(name, question, tmp_path)
    assert contract["status"] == RUN, asked(contract)
    notes = [text for text in told(contract) if DAY_NOTE in text]
    assert len(notes) == 1 and f"最后一天即 {day} 当天" in notes[0]


@pytest.mark.parametrize(
    "question",
    [
        "11月30号的可售库存",  # one day: the window says it
        "11月每天的可售库存",  # a level by day
        "本月的可售库存",  # up to today: its own note names yesterday's snapshot
        "可售库存",  # the latest level, told as such
        "上个月销量",  # a figure added up over days
    ],
)
def test_no_day_note_where_the_window_or_another_note_says_it(tmp_path, question):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == RUN, asked(contract)
    assert not [text for text in told(contract) if DAY_NOTE in text]


EMPTY = "结果中的空值（None/null）表示没有数据，不是 0"


def run(question, tmp_path):
    qm = account("example", tmp_path, TODAY)
    return entry.run_flow(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)


@pytest.mark.parametrize(
    ("question", "why"),
    [
        # an authorised SKU whose rows all lie in a department the account may not see
        (
            "QM20032 上月销量",
            "公司SKU“QM20032”是当前账号授权可见的值，但账号只看得到授权的部门、渠道、国家内的行",
        ),
        ("QM20032 上月销量 按渠道", "公司SKU“QM20032”是当前账号授权可见的值"),
        # an ASIN, which no enumeration lists
        ("B0F9999999 上月销售额", "ASIN“B0F9999999”按原文字面查询，账号的授权枚举不列出它"),
        # a period before the first row
        ("去年12月销售额", None),
    ],
)
def test_an_empty_answer_says_it_has_no_rows(tmp_path, question, why):
    answer = run(question, tmp_path)
    assert answer["status"] == RUN, asked(answer)
    note = answer["result_disclosures"]["empty_result_zh"]
    assert EMPTY in note
    if why:
        assert why in note
    else:
        assert "授权可见" not in note and "字面" not in note


@pytest.mark.parametrize(
    "question",
    [
        "QM10023 上月销量",
        "上月销量 按部门",
        "B0C1234567 上月销售额",
        # today has no rows yet, and yesterday's figures come back beside its empty ones
        "今天和昨天的销售额对比",
        "今天 vs 昨天 各部门销量",
    ],
)
def test_an_answer_with_figures_has_no_empty_note(tmp_path, question):
    answer = run(question, tmp_path)
    assert answer["status"] == RUN, asked(answer)
    assert "empty_result_zh" not in answer["result_disclosures"]


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "limit", "told_text"),
    [
        ("昨天销量第一的店铺", 1, "返回前 1 行渠道，名次是渠道（店铺在一个站点）的名次"),
        ("上月销售额前3的店铺", 3, "返回前 3 行渠道，名次是渠道（店铺在一个站点）的名次"),
        ("Which shop sold the most in Nov?", 1, "不是店铺在各站点合计的名次"),
        ("Which shop did worst in Nov?", None, "相加、按合计重新排序后作答"),
        ("上月销售额最高的店铺", None, "相加、按合计重新排序后作答"),
        ("上月各店铺销售额", None, "须把同一店铺的各渠道相加后作答"),
    ],
)
def test_the_shop_note_stays_true_under_a_limit(tmp_path, name, question, limit, told_text):
    contract = plan(name, question, tmp_path)
    assert contract["status"] == RUN, asked(contract)
    assert contract["execution_ref"]["query_template"]["limit"] == limit
    notes = [text for text in told(contract) if "按渠道拆分" in text]
    assert len(notes) == 1 and told_text in notes[0]
    if limit:
        assert "相加后作答" not in notes[0]


YEAR_BEFORE = "原文没有写年份，今年的这段时间还没到"


@pytest.mark.parametrize(
    ("question", "when", "day", "before"),
    [
        # a day of this year still some way off is last year's, and the answer says which year
        # (one of the coming days is asked about instead)
        ("12月31号各asin销售额排名", datetime.date(2026, 12, 20), "2025-12-31", True),
        ("12月31日销量", datetime.date(2026, 12, 20), "2025-12-31", True),
        # a day already past, or with its year written, is this year's or the one written
        ("12月25号销量", TODAY, "2026-12-25", False),
        ("2025年12月31日销量", TODAY, "2025-12-31", False),
    ],
)
def test_a_day_with_no_year_that_is_still_to_come_is_told_as_last_years(
    tmp_path, monkeypatch, question, when, day, before
):
    monkeypatch.setattr(time_scope.clock, "_today", lambda: when)
    contract = plan_on("example", question, tmp_path, when)
    assert contract["status"] == RUN, asked(contract)
    assert contract["execution_ref"]["time_scope"]["start"] == day
    assert any(YEAR_BEFORE in text and day in text for text in told(contract)) == before


THROUGH_TODAY = "所取的即为昨天 2026-12-29 的库存"


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "through_today"),
    [
        # a window that reaches today: yesterday's level, never a sum over the days
        ("12月每个asin可售库存一共多少", True),
        ("本月的可售库存", True),
        ("最近7天各SKU可售库存合计", True),
        # one day, or a window of past days, keeps its own note
        ("今天的可售库存", False),
        ("上个月每个asin可售库存", False),
    ],
)
def test_a_stock_level_over_a_window_up_to_today_names_yesterdays_snapshot(
    tmp_path, name, question, through_today
):
    contract = plan(name, question, tmp_path)
    assert contract["status"] == RUN, asked(contract)
    notes = told(contract)
    level = [text for text in notes if THROUGH_TODAY in text]
    assert len(level) == int(through_today), notes
    if through_today:
        assert "不能逐日相加" in level[0] and "不得说成这段时间加起来的数量" in level[0]
        # today is told once, in the level's own note
        assert not [text for text in notes if text.startswith("时间窗 ")], notes


DESCENDING = "作答时须按“{}”从高到低排列各行后汇报，并说明原文未指明方向"
OPEN_SORT = "回答时须说明按哪个指标、从高到低还是从低到高排列"


@pytest.mark.parametrize(
    ("question", "figure"),
    [
        # one figure: the rows stay as they come, and the answer sorts them from high to low
        ("12月每个asin可售库存一共多少 排个序", "可售库存"),
        ("日本站上月各asin销售额 用日元排个序", "销售额"),
        ("上月各部门销量和销售额 按销售额排序", "销售额"),
        ("上个月各ASIN的销售额用日元排序", "销售额"),  # 日元 is the currency, not the sort
        ("上月各国家销量按照销量排序", "销量"),
        # several figures, or anything else named after 按, leave the order to be said
        ("上月各部门销量和销售额 排一下序", None),
        ("上月各国家销量 按国家排序", None),
        ("上月各国家销量按国家名排序", None),
        ("上月每天的销量按时间排序", None),
        ("上月各国家销量按照国家排序", None),
        ("上月每天的销量按日期排一下", None),
    ],
)
def test_a_sort_with_no_direction_on_one_figure_is_read_from_high_to_low(
    tmp_path, question, figure
):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == RUN, asked(contract)
    assert contract["execution_ref"]["query_template"]["orderBy"] is None
    notes = " ".join(told(contract))
    if figure:
        assert DESCENDING.format(figure) in notes and OPEN_SORT not in notes
    else:
        assert OPEN_SORT in notes and "从高到低排列各行后汇报" not in notes


NO_DATA_PERIOD = "某个时段在返回的行中没有任何一天时，表示该时段没有数据（不是 0）"


@pytest.mark.parametrize(
    ("question", "empty"),
    [
        # the example account's rows start in September: last December has none
        ("去年12月和今年12月销售额对比下", "2025-12"),
        ("2025年12月和2026年12月的销售额对比", "2025-12"),
    ],
)
def test_a_period_with_no_rows_is_told_as_no_data(tmp_path, question, empty):
    answer = run(question, tmp_path)
    assert answer["status"] == RUN, asked(answer)
    assert any(NO_DATA_PERIOD in text for text in told(answer))
    days = [row["biz_date"] for row in answer["result"]["data"]["result"]["data"]]
    assert days and not [day for day in days if day.startswith(empty)]


EMPTY_PERIOD = "的数值为空（None/null）时，表示该期没有数据：作答时须写明是哪一期没有数据"


@pytest.mark.parametrize(
    ("question", "empty_column"),
    [
        # last year's November is the window itself here, and it is the empty one
        ("去年11月跟今年11月比销量", "units"),
        ("今年11月销量同比", "units_comparison"),
        ("上半年和下半年的销量", "units"),
    ],
)
def test_either_period_of_a_comparison_may_be_the_empty_one(tmp_path, question, empty_column):
    answer = run(question, tmp_path)
    assert answer["status"] == RUN, asked(answer)
    (note,) = [text for text in told(answer) if EMPTY_PERIOD in text]
    assert note.startswith("本期「") and "或对比期「" in note
    (row,) = answer["result"]["data"]["result"]["data"]
    assert row[empty_column] is None


# A limit that the rows do not reach: only so many members hold rows in what the account sees.
@pytest.mark.parametrize(
    ("question", "short_of"),
    [
        ("日本站上月销售额前3的asin", "本次取前 3 行，结果只有 2 行"),  # two ASINs sell in Japan
        ("上月销量前5的国家", "有行的只有这 3 个国家"),
        ("可售库存最低的10个ASIN", "只有这 5 个ASIN有数据"),
        ("上月销售额最高的3个部门", None),  # reached
        ("上月销量前2的SKU", None),
        ("上月各部门销售额", None),  # no limit
    ],
)
def test_a_limit_that_the_rows_do_not_reach_is_told(tmp_path, question, short_of):
    answer = run(question, tmp_path)
    assert answer["status"] == RUN, asked(answer)
    note = answer["result_disclosures"].get("short_result_zh")
    if short_of is None:
        assert note is None
    else:
        assert short_of in note and "不得补足" in note


# Members listed and ranked among themselves are fewer than the places asked because the list is:
# the other members are out of the question, not out of the data.
@pytest.mark.parametrize(
    ("question", "listed"),
    [
        ("上周日本和美国销量排名前三", "原文只列出了 2 个国家"),
        ("本月二部和九部销售额排行前五名", "原文只列出了 2 个部门"),
        ("上月美国、日本和加拿大销量从高到低前五", "原文只列出了 3 个国家"),
        # the places written in digits, as in words
        ("这个月加拿大和日本销售额排名前3名", "原文只列出了 2 个国家"),
    ],
)
def test_a_limit_past_the_members_listed_is_told_as_the_list(tmp_path, question, listed):
    answer = run(question, tmp_path)
    assert answer["status"] == RUN, asked(answer)
    note = answer["result_disclosures"]["short_result_zh"]
    assert listed in note and "不是没有数据" in note
    assert "有行的只有这" not in note


# Members kept once the question left some out were never listed: the note says that the rest are
# fewer than the places asked.
@pytest.mark.parametrize(
    ("question", "rest"),
    [
        ("上月销售额前三，九部和销售二部不算", "其余部门只有 1 个"),
        ("上月销量前三，日本除外", "其余国家只有 2 个"),
    ],
)
def test_a_limit_past_the_members_left_is_told_as_the_rest(tmp_path, question, rest):
    answer = run(question, tmp_path)
    assert answer["status"] == RUN, asked(answer)
    note = answer["result_disclosures"]["short_result_zh"]
    assert rest in note and "不得补足" in note
    assert "原文只列出了" not in note and "所列" not in note


# A row limit or an offset that the caller sets pages the rows: it is no number the question asked.
@pytest.mark.parametrize(
    ("question", "paged", "short_of"),
    [
        ("上月销量前5的国家", {"limit": 10}, False),
        ("上月销量前5的国家", {"offset": 2}, False),
        ("上月各部门销售额", {"limit": 20}, False),
        ("上月销量前5的国家", {"offset": 0}, True),
    ],
)
def test_a_page_the_caller_asked_is_not_told_as_short(tmp_path, question, paged, short_of):
    qm = account("example", tmp_path, TODAY)
    answer = entry.run_flow(
        question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm, **paged
    )
    assert answer["status"] == RUN, asked(answer)
    assert ("short_result_zh" in answer["result_disclosures"]) is short_of


# Stock levels compared between periods are two snapshot days; a figure added up over days keeps
# the note that today's part of the period is unfinished.
@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("12月可售库存总共多少 比11月多吗", ("2026-12-29", "2026-11-30")),
        ("本月在途库存和上月比", ("2026-12-29", "2026-11-30")),
        ("上月可售库存比上上月多还是少", ("2026-11-30", "2026-10-31")),
        ("11月和10月的可售库存对比 按ASIN", ("2026-11-30", "2026-10-31")),
        ("12月销量比11月多吗", None),
    ],
)
def test_stock_levels_compared_name_their_two_snapshot_days(tmp_path, question, days):
    contract = plan(name="example", question=question, tmp_path=tmp_path)
    assert contract["status"] == RUN, asked(contract)
    texts = told(contract)
    notes = [text for text in texts if "两期各取其最后一个有快照的日期" in text]
    unfinished = any("本期最后一天不完整" in text for text in texts)
    if days is None:
        assert not notes and unfinished
    else:
        assert len(notes) == 1 and f"比较的是 {days[0]} 与 {days[1]} 两天的库存" in notes[0]
        assert not unfinished


# Whether a member 出单 is read on its units sold, which the answer is told; words of selling that
# name no order say nothing of orders.
@pytest.mark.parametrize(
    ("question", "word"),
    [
        ("昨天没出单的asin有哪些", "没出单"),
        ("上周一单没出的渠道", "一单没出"),
        ("上周出过单的SKU有哪些", "出过单"),
        ("九部昨天没出单吗", "没出单"),
        ("上个月没卖的SKU", None),
        ("上周有销量的ASIN", None),
    ],
)
def test_orders_placed_read_on_the_units_say_so(tmp_path, question, word):
    contract = plan(name="example", question=question, tmp_path=tmp_path)
    assert contract["status"] == RUN, asked(contract)
    notes = [text for text in told(contract) if "判断是否出单，不是按订单数" in text]
    assert notes == (
        []
        if word is None
        else [
            f"「{word}」按销量（售出件数）判断是否出单，不是按订单数；如需订单数，请在问题中写明。"
        ]
    )
