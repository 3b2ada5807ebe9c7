"""The first reason of an ask is what stops the answer, as the user wrote it: a time after today, a
member the account cannot see. What else the plan asks follows it, and what the ask says of the
time never contradicts the question. Planned on both accounts, today pinned to Wednesday
2026-12-30."""

import pytest

from support.period_plans import accounts, plan, planned_or_asked

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import

FUTURE = "原文所问的时间“{}”在今天 2026-12-30 之后，还没有发生，没有数据可查（不做预测）"

# A time after today is asked first, before the rows to rank or the figure; the rest of the ask
# stays. A past time asks only the rest.
FUTURE_FIRST = [
    ("下个月谁会卖最好", "下个月", "grain"),
    ("明天卖最好的是哪个", "明天", "grain"),
    ("下周的评分", "下周", "business_scope"),
    ("明年哪个国家排第几", "明年", "business_scope"),
    ("上个月谁卖得最好", None, "grain"),
    ("上周的评分", None, "business_scope"),
]


@pytest.mark.parametrize(("question", "future", "then"), FUTURE_FIRST)
def test_a_time_after_today_is_the_first_reason_of_the_ask(
    accounts, tmp_path, question, future, then
):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), True)
    view = contract["model_view"]
    codes, messages = view["clarification_reason_codes"], view["clarification_messages_zh"]
    if future is None:
        assert codes == [then], messages
        assert all("之后，还没有发生" not in text for text in messages)
        return
    assert codes == ["time_scope_confirmation", then], messages
    assert messages[0].startswith(FUTURE.format(future)), messages
    assert view["pending_confirmations_zh"][0].startswith(FUTURE.format(future))
    assert "原文所问的时间在今天之后" in view["time_scope_zh"]


UNSEEN = "{}“{}”没有唯一完整等值的授权成员"

# A member that the account cannot see stops the question whatever window or rows the user then
# names: it is told first, before the default window or the rows of a rank. A member it sees, or a
# country the second account sells in, leaves the ask as it was.
UNSEEN_FIRST = [
    ("英国站销量排名", "example", ("国家", "英国"), "time_scope_confirmation"),
    ("英国站销量排名", "second", ("国家", "英国"), "time_scope_confirmation"),
    ("法国站的销售额", "example", ("国家", "法国"), "time_scope_confirmation"),
    ("销售五部上月平均销售额", "example", ("部门", "销售五部"), "grain"),
    ("下个月三部的销量", "example", ("部门", "三部"), "time_scope_confirmation"),
    ("德国站销量排名", "second", None, "time_scope_confirmation"),
    ("九部上月谁卖得最好", "example", None, "grain"),
]


@pytest.mark.parametrize(("question", "account", "unseen", "then"), UNSEEN_FIRST)
def test_a_member_the_account_cannot_see_comes_before_what_else_is_asked(
    accounts, tmp_path, question, account, unseen, then
):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), True)
    view = contract["model_view"]
    assert view["clarification_reason_codes"] == [then]
    messages = view["clarification_messages_zh"]
    if unseen is None:
        assert len(messages) == 1 and "授权成员" not in messages[0], messages
    else:
        assert len(messages) == 2 and messages[0].startswith(UNSEEN.format(*unseen)), messages
        assert "授权成员" not in messages[1]


# 上个月比比 is 上个月 and a comparison of the members: an ask tells the period given, never that no
# time was read, and two members the account sees are compared over it. Each form of the
# comparison word, the plan that runs over the members included: 比一比 is no 上周一.
PERIOD_GIVEN = [
    ("三部和九部上个月比比", "上个月：2026-11-01 ~ 2026-11-30", True),
    ("三部和九部上周比一比", "上周：2026-12-21 ~ 2026-12-27", True),
    ("三部和九部上周比一下", "上周：2026-12-21 ~ 2026-12-27", True),
    ("九部和销售一部上个月比比", "上个月：2026-11-01 ~ 2026-11-30", False),
    ("销售一部和九部上周比一比销售额", "上周：2026-12-21 ~ 2026-12-27", False),
]


@pytest.mark.parametrize(("question", "window", "asked"), PERIOD_GIVEN)
def test_a_period_beside_a_comparison_word_is_told_as_given(
    accounts, tmp_path, question, window, asked
):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), asked)
    view = contract["model_view"]
    assert view["time_scope_zh"].startswith(window), view["time_scope_zh"]
    assert "time_scope_recovery_zh" not in view
    if asked:
        assert messages_start(view, UNSEEN.format("部门", "三部"))
    else:
        template = contract["execution_ref"]["query_template"]
        assert [d["field"] for d in template["dimensions"]] == ["dept_name"]


def messages_start(view, text):
    return view["clarification_messages_zh"][0].startswith(text)


ABSENT = (
    "国家“{}”不在当前账号可见的国家之中（可见的国家：{}），查询结果本就不含它的行，"
    "排除它没有去掉任何行：作答时须说明这一点，不得表述为已从结果中去掉了它。"
)
EXAMPLE_COUNTRIES = "“美国”、“加拿大”、“日本”"

# A country left out that the account does not see removes no row, and the answer says so; one
# that it sees is left out as before, and says nothing of the kind.
LEFT_OUT = [
    ("德国除外 上月销量", "example", "德国", EXAMPLE_COUNTRIES, []),
    ("除了英国 上月各国家销量", "example", "英国", EXAMPLE_COUNTRIES, []),
    ("除了德国和日本 上月各国家销量", "example", "德国", EXAMPLE_COUNTRIES, ["美国", "加拿大"]),
    ("除了英国 上月各国家销量", "second", "英国", "“美国”、“日本”、“德国”", []),
    ("德国除外 上月销量", "second", None, None, ["美国", "日本"]),
    ("除了日本 上月销量", "example", None, None, ["美国", "加拿大"]),
]


@pytest.mark.parametrize(("question", "account", "absent", "visible", "kept"), LEFT_OUT)
def test_a_country_left_out_that_the_account_does_not_see_is_told(
    accounts, tmp_path, question, account, absent, visible, kept
):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), False)
    disclosures = contract["answer_contract"]["required_disclosures_zh"]
    told = [text for text in disclosures if "不在当前账号可见的国家之中" in text]
    assert told == ([] if absent is None else [ABSENT.format(absent, visible)])
    filters = contract["execution_ref"]["query_template"]["filters"]
    countries = [f["value"] for f in filters if f["field"] == "country_name"]
    assert countries == ([kept] if kept else [])


APART = (
    "本次问题涉及的指标不在同一个数据集中（{}），一次查询只能取一个数据集的数据：请把问题拆成分别查询"
    "各指标的几次提问（各自写明时间与按什么逐行列出），再合并结果。"
)
# Where a blank, a stop or a word that joins clauses parts each figure's clause from the next,
# the ask names each step by the user's own words.
APART_STEPS = (
    "本次问题涉及的指标不在同一个数据集中（{}），一次查询只能取一个数据集的数据：请分2步提问，{}（各自写明"
    "时间与按什么逐行列出），再把各步结果中相同的行（同一个ASIN、SKU等）对照合并。"
)
STEPS = {
    "昨天卖了多少 现在可售库存还有多少": (
        "第1步问「昨天卖了多少」（查“店铺销售明细”），第2步问「现在可售库存还有多少」（查“FBA库存快照”）"
    ),
    "上周美国站销量第一的asin，现在可售库存多少": (
        "第1步问「上周美国站销量第一的asin」（查“店铺销售明细”），"
        "第2步问「现在可售库存多少」（查“FBA库存快照”）"
    ),
    "上周有销量但是昨天可售库存为0的asin": (
        "第1步问「上周有销量」（查“店铺销售明细”），第2步问「昨天可售库存为0的asin」（查“FBA库存快照”）"
    ),
}

# Figures of two datasets, which one query cannot join, are each named where they are, in the
# order asked, whether or not a dataset was chosen; a time that was given is never told as missing.
# Figures that one dataset holds plan.
APART_FIGURES = [
    (
        "昨天卖了多少 现在可售库存还有多少",
        "example",
        "「销售额」在“店铺销售明细”；「可售库存」在“FBA库存快照”",
        "“昨天卖了多少 现在”没有读成一个时间范围",
    ),
    (
        "现在的可售库存和昨天的销量",
        "example",
        "「可售库存」在“FBA库存快照”；「销量」在“店铺销售明细”",
        "没有读成一个时间范围",
    ),
    (
        "上月各ASIN的销售额和在途库存",
        "example",
        "「销售额」在“店铺销售明细”；「在途库存」在“FBA库存快照”",
        None,
    ),
    (
        "上周销量和现在的可售库存",
        "second",
        "「销量」在“亚马逊与TikTok各平台订单销售明细”；「可售库存」在“库存快照”",
        "没有读成一个时间范围",
    ),
    (
        "上周美国站销量第一的asin，现在可售库存多少",
        "example",
        "「销量」在“店铺销售明细”；「可售库存」在“FBA库存快照”",
        "没有读成一个时间范围",
    ),
    # a bound on the stock level is no condition that cannot be read: the datasets apart are asked
    (
        "上周有销量但是昨天可售库存为0的asin",
        "example",
        "「销量」在“店铺销售明细”；「可售库存」在“FBA库存快照”",
        "没有读成一个时间范围",
    ),
    ("上月各部门的销量和销售额", "example", None, None),
    ("上月的可售库存和在途库存", "example", None, None),
]


@pytest.mark.parametrize(("question", "account", "places", "time"), APART_FIGURES)
def test_figures_of_two_datasets_are_each_named_where_they_are(
    accounts, tmp_path, question, account, places, time
):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), places is not None)
    if places is None:
        return
    view = contract["model_view"]
    assert view["clarification_reason_codes"] == ["dataset_constraints"]
    steps = STEPS.get(question)
    expected = APART_STEPS.format(places, steps) if steps else APART.format(places)
    assert view["clarification_messages_zh"] == [expected]
    if time is None:
        assert view["time_scope_zh"].startswith("上月：2026-11-01 ~ 2026-11-30")
    else:
        assert time in view["time_scope_zh"] and "未能完整识别" not in view["time_scope_zh"]
        assert view["time_scope_recovery_zh"].startswith("用户原文的指标分属不同的数据集")


def test_datasets_that_fit_alike_because_each_holds_one_figure_are_named_so(accounts, tmp_path):
    # each dataset holds one of the two bounded figures: no choice between them answers it
    question = "上周销量超过100且在途超过50的asin"
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), True)
    (message,) = contract["model_view"]["clarification_messages_zh"]
    places = "「销量」在“店铺销售明细”；「在途库存」在“FBA库存快照”"
    steps = (
        "第1步问「上周销量超过100」（查“店铺销售明细”），"
        "第2步问「在途超过50的asin」（查“FBA库存快照”）"
    )
    assert message == APART_STEPS.format(places, steps)


@pytest.mark.parametrize(
    ("question", "steps"),
    [
        # figures of one dataset side by side are one step, asked with the time they share
        (
            "上周销量、销售额、在途库存",
            "第1步问「上周销量、销售额」（查“店铺销售明细”），第2步问「在途库存」（查“FBA库存快照”）",
        ),
        (
            "上周销量和销售额，现在可售库存和在途库存",
            "第1步问「上周销量和销售额」（查“店铺销售明细”），"
            "第2步问「现在可售库存和在途库存」（查“FBA库存快照”）",
        ),
        # a stop and a joining word side by side are one break, quoted in neither step
        (
            "昨天可售库存为0，但上周有销量的SKU",
            "第1步问「昨天可售库存为0」（查“FBA库存快照”），第2步问「上周有销量的SKU」（查“店铺销售明细”）",
        ),
    ],
)
def test_the_steps_of_two_datasets_are_one_for_each_dataset(accounts, tmp_path, question, steps):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), True)
    (message,) = contract["model_view"]["clarification_messages_zh"]
    assert "请分2步提问" in message and steps in message, message


# 需要先确认查询粒度 says nothing: the ask of the grain says what the rows lack.
GRAIN = [
    (
        "九部上月平均销售额",
        "用户要求平均值但未说明按什么平均：确认按天平均（日均），或改为整段合计。",
    ),
    ("上周的平均销量", "用户要求平均值但未说明按什么平均：确认按天平均（日均），或改为整段合计。"),
    (
        "上月 耳机 前三",
        "「前三」要在哪些行之间排名，原文没有写明：确认按哪个维度（ASIN、部门、渠道、国家、公司SKU）排名。",
    ),
    (
        "上周最差的",
        "「最差」要在哪些行之间排名，原文没有写明：确认按哪个维度（ASIN、部门、渠道、国家、公司SKU）排名。",
    ),
]


@pytest.mark.parametrize(("question", "message"), GRAIN)
def test_the_grain_ask_says_what_the_rows_lack(accounts, tmp_path, question, message):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), True)
    view = contract["model_view"]
    assert view["clarification_reason_codes"] == ["grain"]
    assert view["clarification_messages_zh"][-1] == message


# Two asks of the grain each say their own: neither is told twice, nor left out.
@pytest.mark.parametrize("question", ["上月平均前三", "上月 平均 前三"])
def test_each_ask_of_the_grain_says_its_own(accounts, tmp_path, question):
    view = planned_or_asked(plan(accounts, tmp_path, "example", question), True)["model_view"]
    assert view["clarification_reason_codes"] == ["grain", "grain"]
    rank, mean = view["clarification_messages_zh"]
    assert rank.startswith("「前三」要在哪些行之间排名"), rank
    assert mean.startswith("用户要求平均值但未说明按什么平均"), mean


NAME_UNREAD = (
    "原文中的{}未能识别（可能指商品、颜色、品类、活动或名称）：当前账号的数据集没有与之对应的指标、"
    "字段或可筛选的取值，按已识别的部分查询会答非所问，请确认其含义或换一种说法。"
)
FIGURE_UNREAD = (
    "未能识别出明确的业务范围与指标：原文中的{}不是当前账号数据集的指标或字段名称，请补充要查的具体"
    "指标名称（如销售额、销量、库存）。"
)
# where nothing is quoted, the figures that the account holds are named, not topics it may lack
# A figure that no dataset of the account holds is named as such, beside those that are there.
LACKED = "当前账号的数据集都没有「{}」：可改问已有的指标（{}）。"
EXAMPLE_FIGURES = "销售额、销量、可售库存、在途库存、预留库存"
ACCOUNT_FIGURES = (
    "未能识别出明确的业务范围与指标：当前账号的数据集可查的指标有销售额、销量、可售库存、在途库存、"
    "预留库存，请写明要查其中哪一个。"
)

# A word written on its own that no reader took, in a plan that asks already, is quoted: before
# the rows of a rank, or in place of the generic ask for the figure. What names a member, a shop
# or a field, or stands inside other words, is no such word.
UNREAD_WORDS = [
    ("上月 耳机 前三", "example", ["grain"], NAME_UNREAD.format("“耳机”")),
    ("上个月 手机壳 销售额前5", "example", ["grain"], NAME_UNREAD.format("“手机壳”")),
    # blanks before the question shift no word out of its place
    ("   上月 耳机 前三", "example", ["grain"], NAME_UNREAD.format("“耳机”")),
    ("  给个那边给个那边头灯的 前三", "example", ["grain"], None),
    (
        "上个月的session",
        "example",
        ["dataset_constraints"],
        LACKED.format("会话数", EXAMPLE_FIGURES),
    ),
    (
        "上月review数",
        "second",
        ["dataset_constraints"],
        LACKED.format("评论数", "销售额、销量、可售库存"),
    ),
    ("美国站 耳机 上周", "example", ["business_scope"], FIGURE_UNREAD.format("“耳机”")),
    ("远川 上个月", "example", ["business_scope"], ACCOUNT_FIGURES),
    ("上月 ASIN 耳机", "example", ["business_scope"], FIGURE_UNREAD.format("“耳机”")),
    ("九部上个月", "example", ["business_scope"], ACCOUNT_FIGURES),
    ("11月部门的情况", "example", ["business_scope"], ACCOUNT_FIGURES),
]


@pytest.mark.parametrize(("question", "account", "codes", "first"), UNREAD_WORDS)
def test_a_word_no_reader_took_is_quoted_in_the_ask(
    accounts, tmp_path, question, account, codes, first
):
    contract = planned_or_asked(plan(accounts, tmp_path, account, question), True)
    view = contract["model_view"]
    assert view["clarification_reason_codes"] == codes
    if first is None:
        assert all("原文中的" not in text for text in view["clarification_messages_zh"])
    else:
        assert view["clarification_messages_zh"][0] == first


# A field that the chosen dataset lacks is named in the ask, in place of the generic text of the
# dataset; beside a figure that no dataset holds, each is named once.
LACKED_FIELDS = [
    ("上月哪个类目卖得最好", ["「类目」维度"]),
    ("上周各品类的销售额", ["「品类」维度"]),
    ("上月各品牌库龄", ["「库龄」", "「品牌」维度"]),
]


@pytest.mark.parametrize(("question", "named"), LACKED_FIELDS)
def test_a_field_the_dataset_lacks_is_named(accounts, tmp_path, question, named):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), True)
    messages = contract["model_view"]["clarification_messages_zh"]
    assert len(messages) == len(named), messages
    for message, name in zip(messages, named, strict=True):
        assert name in message, messages
        assert "需要先澄清并确认" not in message


# 不含UK站 上周销量: the blank after a code written with 站 ends the refused passage, as after
# 日本站, so the period and the figure after it are read. Characters spaced out one by one are
# still one word.
@pytest.mark.parametrize(
    ("question", "window", "countries"),
    [
        ("不含UK站 上周销量", "上周：2026-12-21 ~ 2026-12-27", []),
        ("除了JP站 上周销量", "上周：2026-12-21 ~ 2026-12-27", [["美国", "加拿大"]]),
        ("不含日本站 上周销量", "上周：2026-12-21 ~ 2026-12-27", [["美国", "加拿大"]]),
        ("上 月 销 量", "上月：2026-11-01 ~ 2026-11-30", []),
    ],
)
def test_a_period_after_a_refused_site_code_is_read(
    accounts, tmp_path, question, window, countries
):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), False)
    assert contract["model_view"]["time_scope_zh"].startswith(window)
    assert contract["model_view"]["metrics"] == ["销量"]
    filters = contract["execution_ref"]["query_template"]["filters"]
    assert [f["value"] for f in filters if f["field"] == "country_name"] == countries


# A month written whole beside a part of it that the parser cannot read (第一周, 上旬) is still
# after today: that is the first reason, quoting the month; so is any time the parser cannot read
# in a year written after this one. A past month asks about its unread part alone.
WRITTEN_FUTURE = [
    (
        "2027年1月第一周销量排名",
        "原文所问的2027年1月（2027-01-01 至 2027-01-31）的「第一周」在今天",
    ),
    (
        "2027年2月上旬各国家的销售额",
        "原文所问的2027年2月（2027-02-01 至 2027-02-28）的「上旬」在今天",
    ),
    ("2027年1月头两周的销量", "原文所问的是2027年的时间，在今天"),
    ("2027年春节期间销量", "原文所问的是2027年的时间，在今天"),
    ("2026年11月第一周销量排名", None),
    ("2025年春节期间销量", None),
    # four digits that are a figure or a code, not a year
    ("2026年11月第一周销售额大于2030.5的asin", None),
    ("2026年11月第一周销量2030-5000的asin", None),
    ("2026年11月第一周SKU2027/1的销量", None),
]


@pytest.mark.parametrize(("question", "future"), WRITTEN_FUTURE)
def test_a_written_time_after_today_is_the_first_reason_where_the_parser_cannot_read_it(
    accounts, tmp_path, question, future
):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), True)
    messages = contract["model_view"]["clarification_messages_zh"]
    if future is None:
        assert all("之后，还没有发生" not in text for text in messages), messages
    else:
        assert messages[0].startswith(f"{future} 2026-12-30 之后，还没有发生"), messages


OUTSIDE = "outside_account_data"
COMPETITOR = "所问的“{}”是其他卖家的数据，不在本账号里"
CURRENCY = "所问的币种“{}”不在可返回的币种之内：金额只能按 USD、GBP、CAD、EUR、JPY、CNY 之一返回"

# Another seller's figures and a currency the service does not report in are in no dataset of the
# account, whatever else is asked: that is said first, and the word is not also quoted as one
# nobody read. Currencies it reports in, and words that only hold such letters, plan.
OUTSIDE_DATA = [
    ("竞品上月销量", COMPETITOR.format("竞品")),
    ("竞争对手B0C1234567上月销量跟我们B0C2345678比", COMPETITOR.format("竞争对手")),
    ("上月各asin销售额跟友商比怎么样", COMPETITOR.format("友商")),
    ("last month units of our competitor", COMPETITOR.format("competitor")),
    ("上月各asin销售额 按澳元", CURRENCY.format("澳元")),
    ("上月销售额按港币排个名", CURRENCY.format("港币")),
    ("上月销售额，用澳大利亚元", CURRENCY.format("澳大利亚元")),
    ("上月销售额，用澳洲元", CURRENCY.format("澳洲元")),
    ("last month sales in aud by country", CURRENCY.format("aud")),
    ("上月各asin销售额 按日元", None),
    ("对比上月各国家销量", None),
    ("上月audio类目下各asin的销量", None),
    ("上月针对手机壳的各asin销量", None),
    ("上个月对手的销量", COMPETITOR.format("对手")),
    ("竞品的可售库存", COMPETITOR.format("竞品")),
    ("上个月对手套的销量", None),
    ("针对手表类的ASIN上月销量", None),
    ("分别家居和厨房上月销量", None),
]


@pytest.mark.parametrize(("question", "first"), OUTSIDE_DATA)
def test_what_no_dataset_of_the_account_holds_is_the_first_reason(
    accounts, tmp_path, question, first
):
    contract = plan(accounts, tmp_path, "example", question)
    view = contract["model_view"]
    codes = view.get("clarification_reason_codes") or []
    if first is None:
        assert OUTSIDE not in codes
        return
    planned_or_asked(contract, True)
    assert codes[0] == OUTSIDE, view["clarification_messages_zh"]
    messages = view["clarification_messages_zh"]
    assert messages[0].startswith(first), messages
    if "其他卖家" in first:  # whatever the dataset holds, none of it is theirs
        assert "只有本账号店铺的行，没有其他卖家的数据" in messages[0], messages
    quoted = first.split("“")[1].split("”")[0]
    assert all(quoted not in text for text in messages[1:]), messages
    # the country inside 澳大利亚元 or 港币 is no filter
    assert not [text for text in view.get("component_filter_disclosures_zh", []) if "国家" in text]
