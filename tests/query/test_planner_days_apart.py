"""Two periods named in one phrase, a window that 截至 ends, the days of 那几天 and weekends: each
period the question names is answered, never one sum under another's label. On the example account,
with dates counted from the running day."""

from datetime import date, timedelta

import pytest

from kelvra.query.services.planner import entry, time_scope
from support import read_plans
from support.parsing import parser_without
from support.sample_account import sample

EMAIL = "apart@example.com"
TODAY = time_scope.clock._today()
Y = TODAY.year
YESTERDAY = TODAY - timedelta(days=1)
LM_END = TODAY.replace(day=1) - timedelta(days=1)
LM_1 = LM_END.replace(day=1)
LAST_SUNDAY = TODAY - timedelta(days=(TODAY.weekday() + 1) % 7 or 7)


def lm(first, last=None):
    """Days of last month; no last day is its end."""
    return (LM_1.replace(day=first), LM_1.replace(day=last) if last else LM_END)


def lm_end(count=10):
    """The last days of last month: 月底 is its last ten."""
    return (LM_END - timedelta(days=count - 1), LM_END)


def days(first, last):
    return (first, last)


@pytest.fixture
def plan(tmp_path):
    qm = sample.SqliteQueryManager(sample.create(tmp_path / "account.db", today=TODAY))

    def run(question):
        contract = entry.run_plan(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)
        assert contract["status"] == "planned", contract["model_view"]["clarification_messages_zh"]
        return contract

    return run


def read(contract):
    """The window, the compared window or None, and the dimensions of the plan."""
    template = contract["execution_ref"]["query_template"]
    window = tuple(date.fromisoformat(day) for day in read_plans.window(template))
    other = read_plans.compared(template)
    compared = other and tuple(date.fromisoformat(day) for day in other)
    return window, compared, [d["field"] for d in template["dimensions"]]


def periods_told(contract):
    return [
        text
        for text in contract["answer_contract"]["required_disclosures_zh"]
        if text.startswith("用户问的是时间窗内的几个时段")
    ]


def length(period):
    return (period[1] - period[0]).days + 1


def uneven(first, second):
    """Parts of a month whose days do not pair up: one window covers both."""
    return length(first) != length(second)


ELEVEN_DAYS = uneven(lm(11, 20), lm(21))  # 下旬 of a month of 31 days
DAY_BEFORE = YESTERDAY - timedelta(days=1)
LAST_WEEK = (LAST_SUNDAY - timedelta(days=6), LAST_SUNDAY)
WEEK_BEFORE = (LAST_SUNDAY - timedelta(days=13), LAST_SUNDAY - timedelta(days=7))
MONTH_BEFORE = ((LM_1 - timedelta(days=1)).replace(day=1), LM_1 - timedelta(days=1))


@pytest.mark.parametrize(
    ("question", "first", "second", "covered"),
    [
        ("上个月上旬跟中旬比，销量怎么样", lm(1, 10), lm(11, 20), False),
        ("上个月中旬和下旬对比一下销售额", lm(11, 20), lm(21), ELEVEN_DAYS),
        ("上个月月初和月底的销售额对比", lm(1, 10), lm_end(), False),
        (
            f"{Y - 1}年上半年和{Y - 1}年下半年销量对比",
            days(date(Y - 1, 1, 1), date(Y - 1, 6, 30)),
            days(date(Y - 1, 7, 1), date(Y - 1, 12, 31)),
            False,
        ),
        # ten days and five: no day pairs with one of the other
        (
            f"{Y - 1}年1月1日到1月10日和{Y - 1}年2月1日到2月5日比销量",
            days(date(Y - 1, 1, 1), date(Y - 1, 1, 10)),
            days(date(Y - 1, 2, 1), date(Y - 1, 2, 5)),
            True,
        ),
        ("上月和上周比销售额", lm(1), LAST_WEEK, True),
        (
            "昨天比前天的销售额是涨了还是跌了",
            days(YESTERDAY, YESTERDAY),
            days(DAY_BEFORE, DAY_BEFORE),
            False,
        ),
        (
            "前天和昨天比销量是涨是跌",
            days(DAY_BEFORE, DAY_BEFORE),
            days(YESTERDAY, YESTERDAY),
            False,
        ),
        (
            "近7天跟之前7天比，销量变化多少件",
            days(TODAY - timedelta(days=6), TODAY),
            days(TODAY - timedelta(days=13), TODAY - timedelta(days=7)),
            False,
        ),
        ("上周的销量和上上周比有什么变化", LAST_WEEK, WEEK_BEFORE, False),
        ("上个月销售额比上上个月多了还是少了", lm(1), MONTH_BEFORE, False),
        (
            "近3天跟之前3天对比销售额变了多少",
            days(TODAY - timedelta(days=2), TODAY),
            days(TODAY - timedelta(days=5), TODAY - timedelta(days=3)),
            False,
        ),
    ],
)
def test_two_periods_of_one_phrase_are_both_answered(plan, question, first, second, covered):
    """Compared in the template where their days pair up, else one window by day that covers
    both, with each named."""
    contract = plan(question)
    window, compared, dims = read(contract)
    if not covered:
        assert (window, compared, dims) == (first, second, [])
        return
    covering = (min(first[0], second[0]), max(first[1], second[1]))
    assert (window, compared, dims) == (covering, None, ["biz_date"])
    (told,) = periods_told(contract)
    for period in (first, second):
        assert f"{period[0]} 至 {period[1]}，{length(period)} 天" in told


def test_two_periods_asked_each_stand_side_by_side(plan):
    window, compared, dims = read(plan("上月前半个月和后半个月销售额各是多少"))
    assert (window, compared, dims) == (lm(1, 15), lm(16), [])
    window, compared, dims = read(plan("上个月上半月和下半月各ASIN的销量各是多少"))
    assert (window, compared, dims) == (lm(1, 15), lm(16), ["asin"])


def test_the_week_of_a_day_is_read_beside_another_week(plan):
    eleven = date(Y, 11, 11) if date(Y, 11, 11) <= TODAY else date(Y - 1, 11, 11)
    monday = eleven - timedelta(days=eleven.weekday())
    week = (monday, min(monday + timedelta(days=6), TODAY))
    last_week = (LAST_SUNDAY - timedelta(days=6), LAST_SUNDAY)
    for question in ("双十一那周和上周的销售额各是多少", "上周和双十一当周的销量各是多少"):
        window, compared, _ = read(plan(question))
        assert {window, compared} == ({week, last_week} if week != last_week else {week, None})


def test_a_stock_level_compared_over_parts_of_a_month_is_read_day_by_day(plan):
    for question in ("上月月初跟月底的可售库存对比一下", "上个月上旬跟下旬的在途库存比一下"):
        contract = plan(question)
        window, compared, dims = read(contract)
        assert (window[0], window[1], compared, dims) == (LM_1, LM_END, None, ["biz_date"])
        (told,) = periods_told(contract)
        assert "库存不能相加" in told
    # the levels of two days, or of two whole weeks at their ends, are compared as they stand
    window, compared, dims = read(plan("上个月10号跟昨天比，在途库存变了多少"))
    assert (window, compared, dims) == (lm(10, 10), (YESTERDAY, YESTERDAY), [])
    window, compared, dims = read(plan("上周和上上周的可售库存对比"))
    assert (window, compared, dims) == (LAST_WEEK, WEEK_BEFORE, [])


def test_periods_far_apart_are_totalled_side_by_side_not_by_day(plan):
    # twenty years of rows by day would not fit one answer; each period's total does
    contract = plan(f"{Y - 20}年1月1日到1月10日和{Y - 1}年2月1日到2月5日比销量")
    first, second = (
        days(date(Y - 20, 1, 1), date(Y - 20, 1, 10)),
        days(date(Y - 1, 2, 1), date(Y - 1, 2, 5)),
    )
    assert read(contract) == (first, second, [])


@pytest.mark.parametrize(
    ("question", "window"),
    [
        (f"截至{Y - 1}年11月底，{Y - 1}年累计销售额多少", (date(Y - 1, 1, 1), date(Y - 1, 11, 30))),
        (f"{Y - 1}年的销量截止到{Y - 1}年9月15日是多少", (date(Y - 1, 1, 1), date(Y - 1, 9, 15))),
        (f"{Y - 1}年累计销售额，截至{Y - 1}年11月底", (date(Y - 1, 1, 1), date(Y - 1, 11, 30))),
        (
            f"截止到{Y - 1}年3月20日，{Y - 1}年第一季度的销售额",
            (date(Y - 1, 1, 1), date(Y - 1, 3, 20)),
        ),
    ],
)
def test_a_cumulative_window_ends_where_the_question_ends_it(plan, question, window):
    assert read(plan(question)) == (window, None, [])


def test_the_days_of_a_part_are_each_answered(plan):
    contract = plan("上月月底那几天的可售库存")
    assert read(contract) == (lm_end(), None, ["biz_date"])
    assert any(
        "须逐日读出每天的数值，不得只汇报一个库存水平" in text
        for text in contract["answer_contract"]["required_disclosures_zh"]
    )
    saturday = LAST_SUNDAY - timedelta(days=1)
    assert read(plan("上周末这几天各渠道的销量")) == (
        (saturday, LAST_SUNDAY),
        None,
        ["biz_date", "channel_name"],
    )


@pytest.mark.parametrize(
    ("question", "count", "rows"),
    [
        ("过去四个周末卖了多少件，周末是不是卖得更好", 4, []),
        ("近两个周末各渠道的销售额", 2, ["channel_name"]),
    ],
)
def test_weekends_are_rows_by_day_with_each_weekend_named(plan, question, count, rows):
    contract = plan(question)
    first = LAST_SUNDAY - timedelta(days=7 * count - 6)
    assert read(contract) == ((first, LAST_SUNDAY), None, ["biz_date", *rows])
    (told,) = periods_told(contract)
    saturdays = [first + timedelta(days=7 * k) for k in range(count)]
    assert told.count("周末（") == count
    for saturday in saturdays:
        assert f"周末（{saturday} 至 {saturday + timedelta(days=1)}，2 天）" in told


WEEKENDS = [
    (LAST_SUNDAY - timedelta(days=8 - 7 * k), LAST_SUNDAY - timedelta(days=7 - 7 * k))
    for k in (0, 1)
]


@pytest.mark.parametrize(
    ("question", "periods", "grain"),
    [
        ("近两个周末每周的销量", WEEKENDS, "按 ISO 周"),
        ("上个月和上上个月每周的销量对比", [lm(1), MONTH_BEFORE], "按 ISO 周"),
        (
            f"{Y - 1}年上半年和{Y - 1}年下半年每个月的销售额",
            [
                days(date(Y - 1, 1, 1), date(Y - 1, 6, 30)),
                days(date(Y - 1, 7, 1), date(Y - 1, 12, 31)),
            ],
            "按自然月",
        ),
    ],
)
def test_a_grain_over_several_periods_totals_the_days_of_each(plan, question, periods, grain):
    """Rows by day over every period asked, never the first one's weeks alone, and the days
    between them left out of each week or month."""
    contract = plan(question)
    first = min(period[0] for period in periods)
    last = max(period[1] for period in periods)
    assert read(contract) == ((first, last), None, ["biz_date"])
    (told,) = periods_told(contract)
    for period in periods:
        assert f"{period[0]} 至 {period[1]}，{length(period)} 天" in told
    assert grain in told


@pytest.mark.parametrize("question", ["最近四个周末的周均销量", "近两个周末各渠道月均销售额"])
def test_a_mean_per_week_or_month_over_periods_apart_is_asked(tmp_path, question):
    qm = sample.SqliteQueryManager(sample.create(tmp_path / "account.db", today=TODAY))
    contract = entry.run_plan(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)
    assert contract["status"] == "clarify_required"
    assert contract["model_view"]["clarification_reason_codes"] == ["grain"]
    assert "时段之间的日期" in contract["model_view"]["pending_confirmations_zh"][0]


@pytest.mark.parametrize(
    ("key", "question"),
    [("periods", "近两个周末的销量"), ("each_day", "上月月底那几天的可售库存")],
)
def test_a_parser_without_the_days_asked_plans_its_window(plan, monkeypatch, key, question):
    parser_without(monkeypatch, key)
    window, compared, dims = read(plan(question))
    assert (compared, dims) == (None, [])


def test_two_periods_each_asked_by_day_are_one_window_by_day(plan):
    assert read(plan("上周每天和上上周每天的销量")) == (
        (WEEK_BEFORE[0], LAST_WEEK[1]),
        None,
        ["biz_date"],
    )
    assert read(plan("上个月每天和本月每天的销售额")) == ((LM_1, TODAY), None, ["biz_date"])


def test_a_daily_mean_of_periods_in_one_window_divides_each_by_its_own_days(plan):
    question = f"{Y - 1}年3月1日到3月10日和{Y - 1}年4月1日到4月5日的日均销量对比"
    contract = plan(question)
    assert read(contract) == ((date(Y - 1, 3, 1), date(Y - 1, 4, 5)), None, ["biz_date"])
    (told,) = periods_told(contract)
    assert "以各自的天数为分母求日均" in told
    assert "10 天" in told and "5 天" in told
    disclosures = contract["answer_contract"]["required_disclosures_zh"]
    assert not [text for text in disclosures if text.startswith("用户要求的是日均值")]


@pytest.mark.parametrize(
    ("question", "first"),
    [
        ("上个月和上上个月哪周卖得最多", MONTH_BEFORE[0]),
        (f"{Y - 1}年和{Y - 2}年哪个月的销售额最高", date(Y - 2, 1, 1)),
        ("最近四个周末哪周卖得最多", LAST_SUNDAY - timedelta(days=22)),
    ],
)
def test_a_rank_of_periods_over_several_periods_is_left_to_their_totals(plan, question, first):
    """Weeks or months across both periods: rows by day of the two, neither sorted nor cut to the
    best day, never the two periods' totals."""
    contract = plan(question)
    template = contract["execution_ref"]["query_template"]
    assert read(contract)[0][0] == first
    assert read(contract)[1:] == (None, ["biz_date"])
    assert not template.get("orderBy") and template.get("limit") is None
    assert periods_told(contract)
