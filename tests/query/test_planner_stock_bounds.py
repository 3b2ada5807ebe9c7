"""Bounds that the rows answer though no template holds them: a bound on a stock level beside a
clause that says why it is asked (要补货了), on the sum of two levels of one day, on each row's mean
per week or on the mean of a level's days, and on both sides of one figure in any wording. Each
plans with a note that says how it was read; what the rows cannot tell still asks, for its own
reason."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import disclosures, planned, rows_shape, told

UNTRUE = "按指标数值筛选的条件"


def bound_notes(contract):
    return [text for text in disclosures(contract) if "满足条件的行（" in text]


def asked(contract):
    assert contract["status"] == "clarify_required"
    return contract["model_view"]["clarification_messages_zh"]


@pytest.mark.parametrize(
    "question",
    [
        "昨天可售库存低于100的asin有哪些 要补货了",
        "昨天可售库存低于100的asin，该补货了",
        "昨天可售低于100的sku 急需补货",
        "昨天可售库存不到50的asin 赶紧补",
    ],
)
def test_a_clause_of_restocking_beside_a_bound_on_the_level_plans_the_bound(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    rows, figures, order, limit, _ = rows_shape(planned(contract))
    assert (figures, order, limit) == (["sellable_qty"], [("sellable_qty", False)], None)
    assert rows in (["asin"], ["qm_sku"])
    (note,) = bound_notes(contract)
    assert "“可售库存”低于" in note or "“可售库存”不到50" in note


@pytest.mark.parametrize(
    ("question", "said"),
    [
        # no bound is given for the low level
        ("昨天要补货的asin", "「要补货」没有给出可售库存的界限"),
        # the bound is on another level than the state
        ("昨天快断货且在途大于100的asin", "「快断货」没有给出可售库存的界限"),
    ],
)
def test_a_restocking_state_that_no_bound_settles_asks_for_its_own_reason(tmp_path, question, said):
    messages = asked(plan_today("example", question, tmp_path))
    assert any(said in text for text in messages), messages
    assert not any(UNTRUE in text for text in messages), messages


@pytest.mark.parametrize(
    ("question", "parts", "bound"),
    [
        ("昨天 可售+在途 一共不到300 的asin", "可售库存”与“在途库存", "不到300"),
        # read as a bound on 在途库存 alone, this named the wrong rows
        ("昨天可售加在途不到300的asin", "可售库存”与“在途库存", "不到300"),
        ("昨天可售和在途加起来低于300的国家", "可售库存”与“在途库存", "低于300"),
        ("昨天在途加可售超过500的asin有几个", "在途库存”与“可售库存", "超过500"),
        ("昨天可售+在途+预留低于500的asin", "可售库存”与“在途库存”与“预留库存", "低于500"),
    ],
)
def test_a_bound_on_a_sum_of_levels_keeps_the_rows_whose_sum_meets_it(
    tmp_path, question, parts, bound
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert len(template["metrics"]) == parts.count("库存")
    # no order of one level is an order of the sum
    assert (template.get("orderBy"), template.get("limit")) == (None, None)
    (note,) = bound_notes(contract)
    assert f"“{parts}”之和{bound}" in note, note
    assert f"“{parts}”之和（" in told(contract)


@pytest.mark.parametrize(
    ("question", "bound"),
    [
        # read as a bound on 预留库存 alone, this named the wrong rows
        ("昨天可售-预留低于100的asin", "低于100"),
        ("昨天可售减去预留不到100的asin", "不到100"),
        ("昨天可售库存减预留库存超过300的sku", "超过300"),
        # the 都 of the rows between does not move the bound onto 预留库存
        ("昨天可售-预留都不到100的asin", "都不到100"),
    ],
)
def test_a_bound_on_one_level_less_another_keeps_the_rows_whose_difference_meets_it(
    tmp_path, question, bound
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert [item["field"] for item in template["metrics"]] == ["sellable_qty", "reserved_qty"]
    assert (template.get("orderBy"), template.get("limit")) == (None, None)
    (note,) = bound_notes(contract)
    assert f"“可售库存”减“预留库存”之差{bound}" in note, note


def test_money_less_a_count_is_no_difference_to_bound(tmp_path):
    asked(plan_today("example", "上月销售额减销量超过1000的asin", tmp_path))


@pytest.mark.parametrize(
    ("question", "each"),
    [
        (
            "昨天可售库存、在途库存都超过300的asin",
            "“可售库存”超过300，不含该数值本身，且“在途库存”超过300，不含该数值本身",
        ),
        ("昨天可售和在途都是0的sku", "“可售库存”都是0，且“在途库存”都是0"),
        (
            "昨天可售、在途、预留均大于0的asin",
            "“可售库存”大于0，不含该数值本身，且“在途库存”大于0，不含该数值本身，且“预留库存”大于0，不含该数值本身",
        ),
    ],
)
def test_a_bound_after_a_list_of_levels_that_says_each_holds_on_every_one(tmp_path, question, each):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    (note,) = bound_notes(contract)
    assert each in note, note


@pytest.mark.parametrize(
    ("question", "said"),
    [
        # on each of them, on the last alone or on their sum: the answer cannot tell
        ("昨天可售和在途超过500的asin", "「超过500」跟在几个指标之后"),
        ("上月销售额大于1000，销量小于10或者高于500的asin", "是第三个数值条件"),
        ("可售大于10且在途大于10且预留大于10的asin", "是第三个数值条件"),
        ("在途超过3天的asin", "「超过3天」说的是一段时间"),
        ("最近7天销量超过上周的asin", "「超过上周」的界限未能读作一个具体数值"),
    ],
)
def test_a_bound_left_unread_asks_with_the_cause_the_question_shows(tmp_path, question, said):
    messages = asked(plan_today("example", question, tmp_path))
    assert len(messages) == 1 and said in messages[0], messages


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        ("上月周均销量超过100的asin", "asin"),
        ("上月每周平均销量超过100的sku", "qm_sku"),
        ("上月平均每周销售额低于5000的国家", "country_name"),
    ],
)
def test_a_bound_on_a_mean_per_week_reads_each_rows_total_over_the_weeks(tmp_path, question, rows):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    # one row a member, never one a day: the total over the window gives the mean
    assert [item["field"] for item in template["dimensions"]] == [rows]
    (mean,) = [text for text in disclosures(contract) if "周均值的条件" in text]
    assert "30 天 ÷ 7" in mean and "合计乘以 7 再除以 30" in mean
    assert "周均" in bound_notes(contract)[0]


@pytest.mark.parametrize(
    ("question", "said"),
    [
        ("近4周周均销量超过100的asin", "合计折算的周均会计入今天"),
        # a mean per month over a window of part months: the ask says which means are read,
        # never that no bound can apply
        ("最近90天月均销量超过100的asin", "「月均销量超过100」是对每一行月均的条件"),
        # each period's mean level is of its own days' snapshots
        ("10月和11月日均可售库存都低于100的asin", "本次只读一个时期的逐日快照"),
    ],
)
def test_a_mean_bound_that_no_total_of_the_window_gives_says_why(tmp_path, question, said):
    messages = asked(plan_today("example", question, tmp_path))
    assert any(said in text for text in messages), messages
    assert not any(UNTRUE in text for text in messages), messages


@pytest.mark.parametrize(
    ("question", "written"),
    [
        ("上月日均可售库存低于100的asin", "“可售库存”日均低于100，不含该数值本身"),
        ("上月平均可售库存低于100的asin", "“可售库存”平均低于100"),
        ("上月可售库存平均低于100的asin", "“可售库存”平均低于100"),
        ("上周日均在途库存超过100的sku", "“在途库存”日均超过100，不含该数值本身"),
    ],
)
def test_a_bound_on_a_mean_level_runs_each_members_level_by_day(tmp_path, question, written):
    contract = plan_today("example", question, tmp_path)
    rows, _, order, limit, _ = rows_shape(planned(contract))
    # a level is a snapshot a day: the answer averages each member's days, never sums them
    assert rows[0] == "biz_date" and len(rows) == 2
    assert (order, limit) == ([], None)
    (note,) = [text for text in disclosures(contract) if "平均库存的条件" in text]
    assert written in note and "求平均" in note
    # no note may tell the answer to keep single days' rows
    assert bound_notes(contract) == []
    assert "名次" not in note


@pytest.mark.parametrize(
    ("question", "rank", "order"),
    [
        ("上月日均可售库存低于100的asin 前三", "前三", "从高到低"),
        ("上周平均在途库存超过100的sku里哪个最低", "最低", "从低到高"),
    ],
)
def test_a_rank_beside_a_bound_on_a_mean_level_is_told_on_the_means(
    tmp_path, question, rank, order
):
    # the rows by day come uncut: unless told, the answer lists every member that passes
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[2:4] == ([], None)
    (note,) = [text for text in disclosures(contract) if "平均库存的条件" in text]
    assert f"名次（{rank}）" in note and f"按平均值{order}取所问的名次" in note, note


@pytest.mark.parametrize(
    ("question", "second"),
    [
        ("上月销量超过100但没过300的asin", "“销量”没过300"),
        ("上月销量超过100但没有超过300的asin", "“销量”没有超过300"),
        ("上月销量超过100，不到300的asin", "“销量”不到300"),
        ("上月销售额超过1万但低于3万的国家", "“销售额”低于3万，不含该数值本身"),
    ],
)
def test_two_bounds_on_one_figure_are_both_held_with_the_negation_kept(tmp_path, question, second):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    (note,) = bound_notes(contract)
    # read without its 没 or 不, the second bound would keep the opposite rows
    assert "超过1" in note and f"，且{second}" in note, note


def test_a_bound_on_a_figure_the_account_lacks_asks_only_for_that_figure(tmp_path):
    messages = asked(plan_today("example", "库龄超过90天的库存有多少", tmp_path))
    assert len(messages) == 1 and "库龄" in messages[0], messages


@pytest.mark.parametrize(
    ("question", "state"),
    [
        ("上个月各sku断货天数", "断货"),
        ("上个月每个sku断货的天数", "断货"),
        ("上个月每个asin缺货天数是多少", "缺货"),
    ],
)
def test_the_days_of_a_stock_state_are_counted_off_each_members_days(tmp_path, question, state):
    contract = plan_today("example", question, tmp_path)
    rows, figures, _, _, _ = rows_shape(planned(contract))
    assert rows[0] == "biz_date" and figures == ["sellable_qty"]
    assert f"满足条件（“可售库存”为0（原文「{state}」））的天数" in told(contract)


@pytest.mark.parametrize(
    ("question", "written"),
    [
        ("断货天数超过7天的asin", "断货天数"),
        ("缺货天数至少3天的sku", "缺货天数"),
        ("每个asin的断货天数", "断货天数"),
    ],
)
def test_a_count_of_stock_days_with_no_time_asks_for_the_window(tmp_path, question, written):
    # bounded by the level, the rows would answer another question; the days are counted off the
    # sellable level, so the window is what is missing, not a figure
    (message,) = asked(plan_today("example", question, tmp_path))
    assert f"原文「{written}」" in message and "没有写明是哪段时间" in message, message
    assert "都没有" not in message


@pytest.mark.parametrize(
    ("question", "rows", "label", "days"),
    [
        ("上个月断货天数超过7天的sku", "qm_sku", "公司SKU", 8),
        ("11月缺货天数至少3天的asin", "asin", "ASIN", 3),
        ("上个月断货超过7天的sku", "qm_sku", "公司SKU", 8),
    ],
)
def test_a_bound_on_the_days_of_a_stock_state_counts_each_members_days(
    tmp_path, question, rows, label, days
):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[0] == ["biz_date", rows]
    text = told(contract)
    assert f"窗口内至少有 {days} 天满足条件的“{label}”" in text, text
    # the days are no field the user wrote, to be added up day by day
    assert "只写了字段名" not in text


@pytest.mark.parametrize(
    ("question", "rows", "label", "direction"),
    [
        ("上个月每个sku有几天断货 哪个最多", "qm_sku", "公司SKU", "从多到少"),
        ("上个月断货天数最多的sku", "qm_sku", "公司SKU", "从多到少"),
        ("上个月各asin断货天数排名前三", "asin", "ASIN", "从多到少"),
        ("11月每个asin断货的天数，从多到少排", "asin", "ASIN", "从多到少"),
        ("上个月每个asin有几天库存为0 第二多的是哪个", "asin", "ASIN", "从多到少"),
        ("上个月断货天数最少的国家", "country_name", "国家", "从少到多"),
        ("上个月每个asin有几天没出单 哪个最少", "asin", "ASIN", "从少到多"),
        # the longest out of stock: the most days out, the run on end told apart
        ("上个月断货最久的sku", "qm_sku", "公司SKU", "从多到少"),
        ("11月缺货时间最长的asin", "asin", "ASIN", "从多到少"),
    ],
)
def test_a_rank_on_each_members_count_of_days_ranks_the_counts_not_the_days(
    tmp_path, question, rows, label, direction
):
    contract = plan_today("example", question, tmp_path)
    shape, _, order, limit, _ = rows_shape(planned(contract))
    # each member's days together and every day kept: no day's level leads, no cut drops a day
    assert (shape, order, limit) == (["biz_date", rows], [(rows, False)], None)
    text = told(contract)
    assert f"按每个“{label}”满足条件的天数排名" in text and f"按天数{direction}" in text, text
    assert "内分别取出名次" not in text and "内的名次" not in text, text
    longest = "最久" in question or "最长" in question
    assert ("按处于该状态的天数最多理解（不必连续）" in text) is longest


def test_a_count_of_days_with_no_rank_is_told_no_rank(tmp_path):
    text = told(plan_today("example", "上个月每个sku有几天断货", tmp_path))
    assert "满足条件（“可售库存”为0（原文「断货」））的天数" in text
    assert "天数排名" not in text


@pytest.mark.parametrize(
    ("question", "bounded"),
    [
        ("上周每天可售+在途低于300的asin", "“可售库存”与“在途库存”之和低于300，不含该数值本身"),
        (
            "上周每天可售加在途都低于300的asin",
            "“可售库存”与“在途库存”之和都低于300，不含该数值本身",
        ),
        ("11月每天可售-预留都不到100的asin", "“可售库存”减“预留库存”之差都不到100，不含该数值本身"),
        ("上周每天可售低于300的asin", "“可售库存”低于300，不含该数值本身"),
        # 一直 before the sum, or between it and its bound
        ("上周一直可售+在途低于300的asin", "“可售库存”与“在途库存”之和低于300，不含该数值本身"),
        ("上周可售+在途一直低于300的asin", "“可售库存”与“在途库存”之和一直低于300，不含该数值本身"),
    ],
)
def test_every_day_before_a_bound_on_a_sum_or_difference_holds_it_on_each_day(
    tmp_path, question, bounded
):
    # kept row by row, a member's one low day would pass for the whole week
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[0] == ["biz_date", "asin"]
    text = told(contract)
    assert f"窗口内每一天都满足条件的“ASIN”（{bounded}）" in text, text
