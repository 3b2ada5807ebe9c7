"""Words typed in haste or in chat (a character of the same sound, the slang of chat, a particle
at the end, a softened comparative) are read as the plain word, with the answer told how, and
only where they stand as that word would: a word of its own, a comparison or a member's name that
holds the same characters is read as it stands."""

import contextlib
import sqlite3

import pytest

from kelvra.query.services.planner import entry
from support.accounts import EMAIL, TODAY, read, today  # noqa: F401
from support.accounts import plan_today as plan
from support.sample_account import sample

RUN, ASK = "planned", "clarify_required"
SLIP, SLANG = "疑似笔误", "口语说法"
SOUTHERN = "方言说法：「有好多」即「有多少」"
UNMEASURED = "口语说法：原文没有给出比较的标准，回答给出数值即可，不得自行评判多少或高低"


def told(written, meant, how):
    return f"原文「{written}」按「{meant}」理解（{how}）；如指其他内容，请在问题中写明。"


def order(contract):
    template = contract["execution_ref"]["query_template"]
    return [(item["field"], item["desc"]) for item in template.get("orderBy") or []]


def member_filters(contract):
    template = contract["execution_ref"]["query_template"]
    return {f["field"]: f["value"] for f in template["filters"] if f["field"] != "biz_date"}


@pytest.mark.parametrize(
    ("question", "written", "meant", "how", "dimensions", "ordered"),
    [
        # the copula typed as 事 before a question word
        ("上月销量最高的事哪个部门", "事", "是", SLIP, ["部门"], [("units", True)]),
        ("上周销售额事多少", "事", "是", SLIP, [], []),
        ("上月美国还事日本卖得多", "还事", "还是", SLIP, ["国家"], [("units", True)]),
        # the low end typed as the bottom
        (
            "上周各部门销售额由高到底",
            "由高到底",
            "由高到低",
            SLIP,
            ["部门"],
            [("sales_amount", True)],
        ),
        ("上月各渠道销量 从底到高排下", "从底到高", "从低到高", SLIP, ["渠道"], [("units", False)]),
        ("昨天预留库存最底的sku", "最底", "最低", SLIP, ["公司SKU"], [("reserved_qty", False)]),
        ("上月销售额底于5万的渠道", "底于", "低于", SLIP, ["渠道"], [("sales_amount", False)]),
        ("现再在途库存最多的asin", "现再", "现在", SLIP, ["ASIN"], [("inbound_qty", True)]),
        ("上月销售额最高地渠道", "地", "的", SLIP, ["渠道"], [("sales_amount", True)]),
        ("那个国家上月销量最少", "那个", "哪个", SLIP, ["国家"], [("units", False)]),
        # the slang of chat
        ("有米有上月销量为0的渠道", "有米有", "有没有", SLANG, ["渠道"], [("units", False)]),
        ("上周木有出单的国家", "木有", "没有", SLANG, ["国家"], [("units", False)]),
        (
            "有没渠道上周销量超过300",
            "有没",
            "是否",
            "「有没有」的口语省略",
            ["渠道"],
            [("units", True)],
        ),
        ("上月销售额最多的是神马asin", "神马", "什么", SLANG, ["ASIN"], [("sales_amount", True)]),
        ("上周啥子渠道卖得最好", "啥子", "什么", SLANG, ["渠道"], [("units", True)]),
        ("上周销量最低的是啥子sku", "啥子", "什么", SLANG, ["公司SKU"], [("units", False)]),
        ("上月销售额最高的是神马ASIN", "神马", "什么", SLANG, ["ASIN"], [("sales_amount", True)]),
        # asked both ways before a bound: whether the total passes it, or the rows that do
        ("九部上月销量超不超过1000", "超不超过", "是否超过", SLANG, [], []),
        (
            "上月各国家销售额高不高于3万",
            "高不高于",
            "是否高于",
            SLANG,
            ["国家"],
            [("sales_amount", True)],
        ),
        ("上周各渠道销量低不低于100", "低不低于", "是否低于", SLANG, ["渠道"], [("units", False)]),
        # the better one, asked which with no figure, is the best one by sales
        ("上月哪个部门更强", "更强", "最强", SLANG, ["部门"], [("sales_amount", True)]),
        ("近7天哪个ASIN更出色", "更出色", "最强", SLANG, ["ASIN"], [("sales_amount", True)]),
        ("上月九部还是二部更给力", "更给力", "最强", SLANG, ["部门"], [("sales_amount", True)]),
        ("上月哪个部门还是更强", "更强", "最强", SLANG, ["部门"], [("sales_amount", True)]),
        # whether a figure went up or down, said plainly: the period against the one before
        ("上周在途库存多了没", "多了没", "涨了没", SLANG, [], []),
        ("本月可售库存变少了吗", "变少了吗", "跌了吗", SLANG, [], []),
        # how much, as it is said in the south
        ("九部可售库存有好多", "有好多", "有多少", SOUTHERN, [], []),
        ("上周九部在途库存还有好多呢", "有好多", "有多少", SOUTHERN, [], []),
        # the days out of stock, counted inside the verb
        ("B0C2345678上个月断了几天货", "断了几天货", "断货几天", SLANG, ["日期", "ASIN"], []),
        ("B0C2345678上个月断过几天的货", "断过几天的货", "断货几天", SLANG, ["日期", "ASIN"], []),
        (
            "B0C2345678上周缺了多少天的货",
            "缺了多少天的货",
            "缺货多少天",
            SLANG,
            ["日期", "ASIN"],
            [],
        ),
        # asked both ways of a figure that nothing is set against: the figure, with no verdict
        ("日本站上月销售额高不高", "高不高", "怎么样", UNMEASURED, [], []),
        ("上周各渠道销量多不多", "多不多", "怎么样", UNMEASURED, ["渠道"], []),
    ],
)
def test_a_casual_word_is_read_as_the_plain_one_and_the_answer_told_how(
    tmp_path, question, written, meant, how, dimensions, ordered
):
    contract = plan("example", question, tmp_path)
    status, _, labels, _ = read(contract)
    assert (status, labels) == (RUN, dimensions)
    assert told(written, meant, how) in contract["answer_contract"]["required_disclosures_zh"]
    assert order(contract)[: len(ordered)] == ordered


@pytest.mark.parametrize(
    ("question", "dimensions", "ordered"),
    [
        # a comparative softened by 点 or 些 sorts as the bare one; a particle ends the sentence
        ("九部和一部上月谁销量高点", ["部门"], [("units", True)]),
        ("美国和日本上周谁的销售额低些呀", ["国家"], [("sales_amount", False)]),
        ("上周哪个渠道卖的最多捏", ["渠道"], [("units", True)]),
        ("上月哪个国家销售额最高咩", ["国家"], [("sales_amount", True)]),
        # a bound before a particle, and the copula asked both ways before a value
        ("九部上月销售额是不是超过5万啊", [], []),
        ("上周加拿大站销售额是不是0呀", [], []),
        ("各sku最新在途库存是否为0", ["公司SKU"], [("inbound_qty", False)]),
        # 比 takes the word asked both ways with it: the two members' rows, with no reading
        ("九部上月销售额比二部高不高", ["部门"], []),
    ],
)
def test_particles_softened_comparatives_and_questions_both_ways_ask_nothing(
    tmp_path, question, dimensions, ordered
):
    contract = plan("example", question, tmp_path)
    status, _, labels, _ = read(contract)
    assert (status, labels) == (RUN, dimensions)
    assert order(contract)[: len(ordered)] == ordered
    disclosed = contract["answer_contract"]["required_disclosures_zh"]
    assert not [text for text in disclosed if "怎么样" in text]


def test_a_value_asked_both_ways_of_a_total_is_answered_yes_or_no(tmp_path):
    contract = plan("example", "上周日本站销量是不是0啊", tmp_path)
    assert contract["status"] == RUN
    (note,) = [
        text
        for text in contract["answer_contract"]["required_disclosures_zh"]
        if "整体数值是否满足条件" in text
    ]
    assert "（是或否）" in note


@pytest.mark.parametrize(
    ("question", "status"),
    [
        # words of their own that hold the same characters
        ("上月同事说九部销量多少", RUN),  # 同事
        ("上个月月底可售库存", RUN),  # 月底
        ("上月销售额最高到底是哪个部门", RUN),  # 到底
        ("九部上月销量比二部多不多", RUN),  # 比 asks whether one is more
        ("九部和二部上月谁销量差点", ASK),  # 差点: nearly, asked about
        # 那个 with no rank word of its own is no 哪个: it points at a department left unnamed
        ("那个部门上月销量多少", ASK),
        # beside another field's rows it may point at a department said before: asked which
        ("那个部门上月销量最高的sku是哪个", ASK),
        ("那个部门上月卖得最好的asin", ASK),
        ("5米有几个asin", ASK),  # 5米 and 有
        ("上月九部销量比二部多了吗", RUN),  # 比 sets one against the other
        ("上月有好多ASIN卖断货了", ASK),  # many did, which is no question of how much
        ("美国站在途库存减少了没", RUN),  # 减少 is its own word of change
    ],
)
def test_a_word_of_its_own_is_not_read_as_a_casual_one(tmp_path, question, status):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == status
    disclosed = contract["answer_contract"]["required_disclosures_zh"]
    assert not [text for text in disclosed if SLIP in text or SLANG in text]


@pytest.mark.parametrize("question", ["上月九部还是更强吗", "九部上个月还是更给力吗"])
def test_still_the_better_one_asks_no_rank(tmp_path, question):
    # 还是 right before the word is "still": no two members are set apart, and no best is asked
    contract = plan("example", question, tmp_path)
    assert contract["status"] == ASK
    assert not [
        text for text in contract["model_view"]["clarification_messages_zh"] if "最强" in text
    ]


@pytest.mark.parametrize(
    ("column", "renamed", "question", "filters"),
    [
        ("dept_name", ("九部", "米有部"), "上月米有部的销量", {"dept_name": "米有部"}),
        (
            "channel_name",
            ("星禾", "神马"),
            "神马上周销量多少",
            {"channel_name": ["神马-美国", "神马-加拿大", "神马-日本"]},
        ),
        (
            "channel_name",
            ("星禾", "神马"),
            "上周神马美国站销量",
            {"channel_name": "神马-美国"},
        ),
    ],
)
def test_a_member_whose_name_holds_a_casual_word_is_read_as_it_stands(
    tmp_path, column, renamed, question, filters
):
    path = sample.create(tmp_path / "account.db", today=TODAY)
    with contextlib.closing(sqlite3.connect(path)) as connection, connection:
        for table in ("shop_sales", "fba_inventory", column.split("_")[0] + "_enum"):
            connection.execute(f"UPDATE {table} SET {column} = replace({column}, ?, ?)", renamed)
    account = sample.SqliteQueryManager(path)
    contract = entry.run_plan(question, user_email=EMAIL, base_dir=tmp_path, query_manager=account)
    assert contract["status"] == RUN
    assert member_filters(contract) == filters
    disclosed = contract["answer_contract"]["required_disclosures_zh"]
    assert not [text for text in disclosed if SLANG in text]
