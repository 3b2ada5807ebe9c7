"""The days of a result's window that hold data. Whatever the rows are by (a country, an ASIN, one
total, a rank, a share, a stock level), the answer is told where the account's data covers fewer
days than the window: data that begins later, today's rows not yet in, a day missing between. Those
days have no data, never 0, and a comparison whose other period has none gives no change. Part
weeks at a window's edges are not ranked against whole ones, and days before a window that happen
to be a calendar month are told as that month."""

import sqlite3

import pytest

from kelvra.query.services.planner import entry
from support.accounts import (
    EMAIL,
    TODAY,
    account,
    plan_today,
    today,  # noqa: F401  today pins the business day
)
from support.read_plans import told
from support.sample_account import sample

DAYS_READ = [{"field": "biz_date", "alias": "biz_date"}]


def answer(question, qm, tmp_path):
    result = entry.run_flow(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)
    assert result["status"] == "planned", result["model_view"].get("clarification_messages_zh")
    return result


def run(question, qm, tmp_path):
    return answer(question, qm, tmp_path)["result_disclosures"].get("data_days_zh")


@pytest.fixture
def short(tmp_path):
    """Twenty days of data, up to yesterday: the account's rows begin on 2026-12-10."""
    return sample.SqliteQueryManager(sample.create(tmp_path / "short.db", today=TODAY, days=20))


@pytest.mark.parametrize(
    "question",
    [
        "这个月各国家的销量",
        "这个月销售额",
        "这个月销售额前三的ASIN",
        "这个月各国家销量占比",
        "这个月每天的销量",
        "本月可售库存最低的ASIN",
        "这个月B0C1234567的销售额",
    ],
)
def test_a_window_that_begins_before_the_data_is_told_whatever_the_rows_are_by(
    short, tmp_path, question
):
    note = run(question, short, tmp_path)
    assert "数据仅覆盖 2026-12-10 至 2026-12-29 共 20 天" in note, note
    assert "2026-12-01 至 2026-12-09 没有任何行，账号的数据可能从 2026-12-10 才开始" in note
    assert "今天 2026-12-30 还没有任何行" in note
    assert "不是 0" in note and "不得说成整个所问时段的数值" in note
    # the days with data are the account's, read over the window alone, whatever the plan keeps to
    read = [t for t in short.templates if t["dimensions"] == DAYS_READ][-1]
    assert [item["field"] for item in read["filters"]] == ["biz_date"] * 2


def test_the_rows_of_one_member_tell_its_own_days_apart_from_days_with_no_data(short, tmp_path):
    # QM10023 has rows on each day of the data: its days without rows are the account's
    note = run("QM10023这个月每天的销量", short, tmp_path)
    assert "数据仅覆盖 2026-12-10 至 2026-12-29" in note and "结果还按" not in note
    # a channel that sells on every other day of a month full of data
    qm = account("example", tmp_path, TODAY)
    note = run("远川-美国上个月每天的销量", qm, tmp_path)
    assert note == (
        "结果还按渠道筛选：账号有数据的日子中，有 15 天所筛范围没有行（最早一天是 2026-11-02）："
        "那是它当天没有记录（销售类即当天没有卖出），不是没有数据。"
    )


def test_a_quarter_before_the_data_began_is_told_as_its_last_month_alone(tmp_path):
    # the example account's rows begin on 2026-09-01
    note = run("上季度销售额前三的国家", account("example", tmp_path, TODAY), tmp_path)
    assert note.startswith("时间窗 2026-07-01 至 2026-09-30（共 92 天）中，数据仅覆盖 2026-09-01")
    assert "2026-07-01 至 2026-08-31 没有任何行" in note


@pytest.mark.parametrize(
    ("question", "empty"),
    [("这个月销量环比", "对比期 2026-11-01 至 2026-11-30 内"), ("上个月销量", "时间窗 2026-11-01")],
)
def test_a_period_with_no_rows_at_all_has_no_data_and_no_change(short, tmp_path, question, empty):
    note = run(question, short, tmp_path)
    assert f"{empty}" in note and "账号在这个数据集没有任何行，这段时间没有数据" in note
    compared = "环比" in question
    assert ("不得据此计算增减或比例" in note) is compared


def test_today_without_rows_is_told_as_no_data_yet_not_as_part_of_a_day(tmp_path):
    qm = account("example", tmp_path, TODAY)
    result = answer("这周哪天销量最高", qm, tmp_path)
    note = result["result_disclosures"]["data_days_zh"]
    assert note.startswith("时间窗 2026-12-28 至 2026-12-30 中今天 2026-12-30 还没有任何行")
    assert "不得把今天报为 0，也不得说成今天有部分数据" in note
    # the plan cannot know which: its note holds both
    (plan_note,) = [
        text
        for text in result["answer_contract"]["required_disclosures_zh"]
        if "包含今天 2026-12-30" in text
    ]
    assert "今天的行可能还没有生成" in plan_note and "今天没有行时" in plan_note
    assert run("今天卖了多少", qm, tmp_path).startswith(
        "时间窗 2026-12-30 是今天：今天还没有任何行"
    )


@pytest.mark.parametrize(
    ("question", "held"),
    [
        ("近7天销量", "结果只含 2026-12-24 至 2026-12-29 共 6 天的数据"),
        ("最近三天各国家的日均销售额", "结果只含 2026-12-28 至 2026-12-29 共 2 天的数据"),
    ],
)
def test_a_window_ending_today_counts_the_days_that_hold_data(tmp_path, question, held):
    qm = account("example", tmp_path, TODAY)
    note = run(question, qm, tmp_path)
    assert held in note, note
    assert "求日均时须以有数据的天数为分母" in note
    # a window of today alone has no days before it to count
    assert "分母" not in run("今天卖了多少", qm, tmp_path)


def test_a_day_missing_between_the_edges_is_counted(tmp_path):
    path = sample.create(tmp_path / "gap.db", today=TODAY)
    with sqlite3.connect(path) as connection:
        connection.execute("DELETE FROM shop_sales WHERE biz_date = '2026-11-15'")
    note = run("上个月各部门的销量", sample.SqliteQueryManager(path), tmp_path)
    assert "数据仅覆盖 2026-11-01 至 2026-11-30 之间的 29 天" in note
    assert "其间有 1 天没有任何行" in note


def test_windows_that_hold_data_every_day_say_nothing_and_rows_by_day_need_no_other_read(
    tmp_path,
):
    qm = account("example", tmp_path, TODAY)
    for question in ("上个月各ASIN销量", "上月每天各部门的销售额", "上周销售额环比"):
        assert run(question, qm, tmp_path) is None, question
    # rows by day of the whole window are the days with data themselves
    before = len(qm.templates)
    assert run("上个月每天的销量", qm, tmp_path) is None
    assert len(qm.templates) == before + 1
    # the months before the data began, in rows by day over the year
    note = run("今年哪个月销售额最高", qm, tmp_path)
    assert "2026-01-01 至 2026-08-31 没有任何行" in note
    assert "只有部分日子有数据的时段不得与完整的时段直接比较或排名" in note


class Refusing(sample.SqliteQueryManager):
    """Answers the plan's template, and refuses any other."""

    def run_query_template(self, execution_ref):
        if self.templates:
            raise RuntimeError("template refused")
        return super().run_query_template(execution_ref)


class Paging(sample.SqliteQueryManager):
    """Answers any template after the plan's with its first row alone, and the whole total."""

    def run_query_template(self, execution_ref):
        answer = super().run_query_template(execution_ref)
        if len(self.templates) > 1:
            del answer["data"]["result"]["data"][1:]
        return answer


@pytest.mark.parametrize(
    ("manager", "reason"),
    [(Refusing, "（template refused）"), (Paging, "（只返回了 1 行，少于总行数 30）")],
)
def test_days_that_cannot_be_read_are_told_so_and_the_result_stands(tmp_path, manager, reason):
    qm = manager(sample.create(tmp_path / "account.db", today=TODAY))
    result = answer("上个月各国家的销量", qm, tmp_path)
    assert len(result["result"]["data"]["result"]["data"]) == 3
    note = result["result_disclosures"]["data_days_zh"]
    assert note.startswith(f"未能读取时间窗 2026-11-01 至 2026-11-30 内哪些日子有数据{reason}")
    assert "未能确认数据覆盖所问的每一天" in note
    # days that could not be read are not told as days without rows, nor today as without data
    assert "没有任何行" not in note and "今天还没有数据" not in note, note
    qm.templates.clear()
    note = run("这周销量和上周同期比怎么样", qm, tmp_path)
    assert note.count("内哪些日子有数据") == 2 and "没有任何行" not in note, note
    assert "今天还没有数据" not in note and "不是同口径" not in note


def test_part_weeks_at_the_window_edges_are_not_ranked_against_whole_weeks(tmp_path):
    text = told(plan_today("example", "11月按周看 哪周销量最低", tmp_path))
    assert "2026-11-30 起的一周（1/7 天）" in text
    assert "不得与完整的周直接相比" in text


def test_days_before_that_happen_to_be_a_calendar_month_are_told_so(tmp_path):
    (tmp_path / "month").mkdir()
    (tmp_path / "days").mkdir()
    text = told(plan_today("example", "最近一个月卖了多少 比前一个月呢", tmp_path / "month"))
    assert "对比期恰好是 2026年11月整月，本期从 2026-12-01 月初起算" in text
    assert "而不是自然月" not in text
    # days before that fall across two months keep the reading by days on end
    text = told(plan_today("example", "最近20天销量比前20天", tmp_path / "days"))
    assert "按连续天数而不是自然月或自然周比较" in text


@pytest.mark.parametrize(
    ("question", "counts"),
    [
        ("这周销量和上周同期比怎么样", (2, 3)),
        ("星禾-美国这周的销量和上周比", (2, 3)),
        ("本月销售额环比", (29, 30)),
        ("上个月销量和上上个月比", None),  # two whole months of data: a plain change
    ],
)
def test_a_comparison_over_unequal_days_with_data_gives_no_plain_change(tmp_path, question, counts):
    qm = account("example", tmp_path, TODAY)
    note = run(question, qm, tmp_path)
    if counts is None:
        assert note is None, note
        return
    assert f"本期有数据的是 {counts[0]} 天，对比期是 {counts[1]} 天，两期不是同口径" in note, note
    assert "不得把两期数值之差直接报为增减" in note


@pytest.mark.parametrize("question", ["本月可售库存环比", "近30天在途库存涨了吗"])
def test_stock_levels_compare_their_two_days_whatever_days_hold_data(tmp_path, question):
    # two days' snapshots, not sums over the days: unequal days with data leave the change as it is
    note = run(question, account("example", tmp_path, TODAY), tmp_path)
    assert "今天 2026-12-30 还没有任何行" in note, note
    assert "两期不是同口径" not in note and "不得把两期数值之差" not in note


@pytest.mark.parametrize("question", ["可售库存比上周少了还是多了", "美国站在途库存跟上周比涨了没"])
def test_two_stock_levels_over_unequal_days_with_data_still_give_their_change(tmp_path, question):
    # each period's level is one day's snapshot, which the plan names: no mean per day evens them
    result = answer(question, account("example", tmp_path, TODAY), tmp_path)
    note = result["result_disclosures"]["data_days_zh"]
    assert "今天 2026-12-30 还没有任何行" in note
    assert "两期不是同口径" not in note and "按日均" not in note
    assert "比较的是 2026-12-29 与 2026-12-23 两天的库存" in told(result)


@pytest.mark.parametrize(
    ("question", "periods"),
    [
        ("本月周销量平均多少", "周数改为有数据的天数 ÷ 7"),
        ("本季度月销量平均多少", "月数只按有数据的天数折算（每月按其有数据的天数占该月天数计）"),
    ],
)
def test_a_mean_per_period_over_days_without_data_divides_as_the_run_tells(
    short, tmp_path, question, periods
):
    # the plan cannot know the days with data; it and the run's note count the periods alike
    result = answer(question, short, tmp_path)
    assert f"不计入分母：有这样的日期时，{periods}" in told(result)
    note = result["result_disclosures"]["data_days_zh"]
    assert "数据仅覆盖 2026-12-10 至 2026-12-29 共 20 天" in note
    assert "时段数也只按有数据的天数折算" in note


def days_reads(qm):
    """The windows of the reads of the days that hold data, in the order they ran."""
    return [
        tuple(item["value"] for item in template["filters"])
        for template in qm.templates
        if template.get("dimensions") == DAYS_READ
    ]


@pytest.mark.parametrize(
    ("question", "span"),
    [
        # the week to date and the same days before, and two months, each in one read of the span
        ("这周销量和上周同期比怎么样", ("2026-12-21", "2026-12-30")),
        ("上个月销量和上上个月比", ("2026-10-01", "2026-11-30")),
    ],
)
def test_a_comparison_reads_both_periods_days_in_one_query(tmp_path, question, span):
    qm = account("example", tmp_path, TODAY)
    before = len(qm.templates)
    run(question, qm, tmp_path)
    reads = days_reads(qm)
    assert reads == [span], qm.templates[before:]


@pytest.mark.parametrize(
    ("question", "kept_to"),
    [
        ("远川-美国昨天和前天比销量", "结果还按渠道筛选，"),  # the channel sells every other day
        ("各渠道昨天和前天比销量", ""),
        ("昨天销量和前天比", None),  # the whole account: no empty period
    ],
)
def test_an_empty_period_of_a_member_is_no_sale_where_the_account_has_data(
    tmp_path, question, kept_to
):
    qm = account("example", tmp_path, TODAY)
    note = run(question, qm, tmp_path)
    if kept_to is None:
        assert note is None, note
        return
    assert note.startswith(f"{kept_to}两期账号在这个数据集都有数据：结果中某期的数值为空"), note
    assert "不是该期没有数据" in note


@pytest.mark.parametrize(
    ("question", "start"),
    [
        # a window wholly before the data, alone or as one period of two
        ("上个月各国家的销量", "2026-12-10"),
        ("这个月销售额环比上个月", "2026-12-10"),
    ],
)
def test_a_window_before_the_data_tells_the_day_it_begins(short, tmp_path, question, start):
    note = run(question, short, tmp_path)
    assert f"账号在这个数据集的数据从 {start} 才开始，所问时段在此之前" in note, note


class Unordered(sample.SqliteQueryManager):
    """A backend that leaves the order unapplied and returns the latest rows first."""

    def run_query_template(self, execution_ref):
        template = execution_ref["query_template"]
        self.templates.append(template)
        unordered = {**template, "orderBy": None, "limit": None}
        answer = super().run_query_template({"query_template": unordered})
        self.templates.pop()
        rows = answer["data"]["result"]["data"][::-1]
        answer["data"]["result"]["data"] = rows[: template.get("limit") or None]
        return answer


def test_the_day_the_data_begins_is_read_once_and_never_off_an_order(tmp_path):
    qm = Unordered(sample.create(tmp_path / "short.db", today=TODAY, days=20))
    # both periods lie before the data: one read of its days tells each of them
    note = run("上个月销售额环比上上个月", qm, tmp_path)
    assert note.count("账号在这个数据集的数据从 2026-12-10 才开始") == 2, note
    whole = [t for t in qm.templates if t["dimensions"] == DAYS_READ and not t["filters"]]
    assert len(whole) == 1 and whole[0]["orderBy"] is None
    # a window that holds some of the data reads no more than its own days
    qm.templates.clear()
    assert "才开始，所问时段在此之前" not in run("这个月各国家的销量", qm, tmp_path)
    assert all(t["filters"] for t in qm.templates)


def test_a_window_in_a_gap_of_the_data_tells_no_beginning(tmp_path):
    qm = sample.SqliteQueryManager(sample.create(tmp_path / "gap.db", today=TODAY))
    with sqlite3.connect(qm.path) as connection:
        connection.execute("DELETE FROM shop_sales WHERE biz_date LIKE '2026-11-%'")
    note = run("上个月销售额", qm, tmp_path)
    assert "没有任何行" in note and "才开始" not in note
