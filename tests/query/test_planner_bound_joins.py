"""Two bounds that a row need meet only one of (或, 或者); a bound on a row's mean per day, week
or month beside one on its total or level (日均销量超过20且销售额超过1万, 日均可售低于100且在途
超过50); and a bound on each week's or month's total. Each plans on the rows that hold the figures,
and the answer is told how each bound is read and how they join."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import disclosures, planned, rows_shape, told


@pytest.mark.parametrize(
    ("question", "rows", "figures", "written"),
    [
        (
            "上月销量超过100或销售额超过1万的asin",
            "asin",
            ["units", "sales_amount"],
            "“销量”超过100，不含该数值本身，或“销售额”超过1万，不含该数值本身",
        ),
        (
            "上月销售额低于1000或者销量低于10的sku有几个",
            "qm_sku",
            ["sales_amount", "units"],
            "“销售额”低于1000，不含该数值本身，或“销量”低于10，不含该数值本身",
        ),
        # both sides of one figure
        (
            "上月销量低于10或超过100的国家",
            "country_name",
            ["units"],
            "“销量”低于10，不含该数值本身，或“销量”超过100，不含该数值本身",
        ),
        # one bound after figures listed with 或: any of them meets it, never the last alone
        (
            "上月销量或销售额超过100的asin",
            "asin",
            ["units", "sales_amount"],
            "“销量”超过100，不含该数值本身，或“销售额”超过100，不含该数值本身",
        ),
        (
            "上个月可售或者在途为0的sku",
            "qm_sku",
            ["sellable_qty", "inbound_qty"],
            "“可售库存”为0，或“在途库存”为0",
        ),
    ],
)
def test_bounds_joined_by_or_keep_the_rows_that_meet_either(
    tmp_path, question, rows, figures, written
):
    contract = plan_today("example", question, tmp_path)
    dimensions, metrics, _, limit, _ = rows_shape(planned(contract))
    assert (dimensions, sorted(metrics), limit) == ([rows], sorted(figures), None)
    text = told(contract)
    assert written in text and "满足其中任一个条件的行" in text, text
    assert "同时满足" not in text


def test_bounds_joined_by_or_on_the_one_total_ask_whether_either_holds(tmp_path):
    contract = plan_today("example", "上月销量超过100或销售额超过1万吗", tmp_path)
    assert rows_shape(planned(contract))[0] == []
    assert (
        "整体数值是否满足条件（“销量”超过100，不含该数值本身，或“销售额”超过1万，不含该数值本身）"
        in told(contract)
    )


@pytest.mark.parametrize(
    ("question", "mean", "join"),
    [
        ("上月日均销量超过20且销售额超过1万的asin", "日均", "两个条件须同时满足"),
        ("上月周均销量超过100并且销售额超过1万的asin", "周均", "两个条件须同时满足"),
        ("上月日均销量超过20或销售额超过1万的sku", "日均", "两个条件满足其一即可"),
    ],
)
def test_a_bound_on_the_mean_beside_one_on_the_total_reads_each_off_the_totals(
    tmp_path, question, mean, join
):
    contract = plan_today("example", question, tmp_path)
    # one row a member: its total gives the mean and is itself the other bound's figure
    assert len(rows_shape(planned(contract))[0]) == 1
    (note,) = [text for text in disclosures(contract) if f"{mean}值的条件" in text]
    assert f"“销量”{mean}超过" in note
    assert (
        f"条件（“销售额”超过1万，不含该数值本身）前没有写{mean}，是对每一行整段合计的条件" in note
    ), note
    assert join in note


@pytest.mark.parametrize(
    ("question", "on_means", "on_total"),
    [
        # each figure with its own mean word, after 且 or 或
        (
            "上月日均销量超过20且日均销售额超过3000的asin",
            ["“销量”日均超过20，不含该数值本身", "“销售额”日均超过3000，不含该数值本身"],
            None,
        ),
        (
            "上月周均销量超过100或周均销售额超过2万的sku",
            ["“销量”周均超过100，不含该数值本身", "“销售额”周均超过2万，不含该数值本身"],
            None,
        ),
        # the mean word before the second figure alone
        (
            "上月销量超过600且日均销售额超过3000的asin",
            ["“销售额”日均超过3000，不含该数值本身"],
            "“销量”超过600，不含该数值本身",
        ),
        (
            "上月销售额超过1万或日均销量超过20的国家",
            ["“销量”日均超过20，不含该数值本身"],
            "“销售额”超过1万，不含该数值本身",
        ),
    ],
)
def test_a_mean_word_after_the_join_holds_the_second_bound_on_the_mean(
    tmp_path, question, on_means, on_total
):
    contract = plan_today("example", question, tmp_path)
    assert len(rows_shape(planned(contract))[0]) == 1
    (note,) = [text for text in disclosures(contract) if "均值的条件" in text]
    head = note.split("是对每一行")[0]
    assert all(bound in head for bound in on_means), note
    if on_total:
        assert on_total not in head and f"条件（{on_total}）前没有写" in note, note


def test_two_means_of_two_grains_ask_which_is_meant(tmp_path):
    contract = plan_today("example", "上月日均销量超过20且周均销售额超过3000的asin", tmp_path)
    assert contract["status"] == "clarify_required"
    (message,) = contract["model_view"]["clarification_messages_zh"]
    assert "「周均销售额超过3000」与前一个条件的平均口径不同" in message, message


def test_a_bound_on_a_mean_level_beside_one_on_another_level_reads_the_last_day(tmp_path):
    contract = plan_today("example", "上月日均可售库存低于100且在途超过50的asin", tmp_path)
    rows, metrics, order, limit, _ = rows_shape(planned(contract))
    assert rows == ["biz_date", "asin"] and sorted(metrics) == ["inbound_qty", "sellable_qty"]
    assert (order, limit) == ([], None)
    (note,) = [text for text in disclosures(contract) if "平均库存的条件" in text]
    assert "“可售库存”日均低于100，不含该数值本身" in note
    assert (
        "条件（“在途库存”超过50，不含该数值本身）前没有写日均、周均或平均，"
        "是对窗口最后一天 2026-11-30" in note
    )


def test_a_mean_per_week_of_a_level_is_the_mean_of_its_days(tmp_path):
    contract = plan_today("example", "上月周均可售库存低于100的sku", tmp_path)
    rows, _, order, limit, _ = rows_shape(planned(contract))
    assert rows == ["biz_date", "qm_sku"] and (order, limit) == ([], None)
    (note,) = [text for text in disclosures(contract) if "平均库存的条件" in text]
    assert (
        "“可售库存”周均低于100，不含该数值本身" in note
        and "“周均”读作这些天每日库存水平的平均" in note
    )


@pytest.mark.parametrize(
    ("question", "period"),
    [("上个月每周销量超过500的有几周", "周"), ("今年每个月销售额超过10万的有几个月", "月")],
)
def test_a_bound_on_each_periods_total_adds_up_its_days_first(tmp_path, question, period):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[0] == ["biz_date"]
    text = told(contract)
    assert f"用户要求的是满足条件的{period}" in text and f"只取合计满足条件的{period}" in text, text
    assert "不得拿单日数值与条件比较" in text


@pytest.mark.parametrize(
    ("question", "months"),
    [("上季度月均销量超过1000的asin", 3), ("上月月均销售额超过5000的国家", 1)],
)
def test_a_mean_per_month_over_whole_months_divides_each_total_by_their_count(
    tmp_path, question, months
):
    contract = plan_today("example", question, tmp_path)
    assert len(rows_shape(planned(contract))[0]) == 1
    (note,) = [text for text in disclosures(contract) if "月均值的条件" in text]
    assert f"完整的 {months} 个自然月" in note and f"合计除以 {months} 得到月均" in note, note
    # a month with no data at all is no month that sold nothing
    assert "整月都没有数据的月份不计入除数" in note


def test_a_mean_per_month_of_a_level_is_the_mean_of_its_days(tmp_path):
    contract = plan_today("example", "上季度月均可售库存低于100的asin", tmp_path)
    assert rows_shape(planned(contract))[0] == ["biz_date", "asin"]
    (note,) = [text for text in disclosures(contract) if "平均库存的条件" in text]
    assert "“月均”读作这些天每日库存水平的平均" in note
