"""Every passage of a question is read, or the plan asks about it: a plan that runs has no passage
left that no reader took, whether it holds a number, a time, a rank, a comparison, a share or a
negation, or names goods, a colour, a category, an event or a value that no field holds. Courtesy,
particles, the verbs of asking, punctuation and emoji ask nothing, nor do the words that join what
is read. On the example account and on a second account, at a fixed business day."""

from datetime import date

import pytest

from kelvra.query.services.planner import entry, time_scope
from support.parsing import parser_without
from support.sample_account import sample
from support.second_account import SecondAccount
from support.unread import unread_passages

EMAIL = "seller@example.com"
TODAY = date(2026, 12, 30)
UNREAD = "unread_passage"

# Each account's backend, and the words its questions are written in: rows of one field, that
# field's name, two of its members together and one by one, and an authorised value written
# without its field's name.
ACCOUNTS = {
    "example": (
        None,
        {
            "rows": "各ASIN",
            "field": "ASIN",
            "members": "美国和加拿大",
            "first": "美国",
            "second": "加拿大",
            "value": "星禾-加拿大",
        },
    ),
    "second": (
        SecondAccount,
        {
            "rows": "各渠道",
            "field": "渠道",
            "members": "远川-美国和远川-日本",
            "first": "远川-美国",
            "second": "远川-日本",
            "value": "琪萝芙",
        },
    ),
}


@pytest.fixture(params=list(ACCOUNTS))
def account(request, tmp_path, monkeypatch):
    monkeypatch.setattr(time_scope.clock, "_today", lambda: TODAY)
    backend, words = ACCOUNTS[request.param]
    if backend:
        qm = backend()
    else:
        qm = sample.SqliteQueryManager(sample.create(tmp_path / "account.db", today=TODAY))

    def plan(question):
        text = question.format(**words)
        return entry.run_plan(text, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)

    plan.name = request.param
    return plan


def confirmations(contract):
    return contract["model_view"].get("pending_confirmations_zh", [])


def asks_about(contract, *passages):
    """The plan asks about exactly these passages, quoted as written, and runs nothing."""
    view = contract["model_view"]
    assert contract["status"] == "clarify_required"
    assert view["clarification_reason_codes"][-1] == UNREAD
    assert view["next_action"] == "ask_user_for_query_scope_confirmation"
    assert "query_template" not in contract["execution_ref"]
    assert unread_passages(contract) == list(passages)


# Questions that every reader reads whole, with the filler around them: each one runs.
READ_WHOLE = [
    "请问上个月{rows}的销售额是多少呀？谢谢🙏",
    "帮我查一下上月{rows}的销售额～",
    "  上月{rows}销售额前10名！！",
    "上月{rows}的销售额，按销售额从高到低",
    "近7天每天的销售额",
    "2026-11-01到2026-11-15{rows}的销售额",
    "上月{rows}销售额环比下降了多少",
    "上月销售额同比增长多少",
    "上月销售额，不分站点",
    "上月销售额，不用按SKU拆分",
    "上个月{rows}的销售额，不及时的也算",
    "双十一{rows}的销售额",
    # figure words and selling verbs, in traditional characters or spaced out as well
    "上月{rows}的营业额",
    "上月{rows}卖了多少件",
    "上月{rows}的GMV",
    "上月{rows}的銷售額",
    "上 月 销 售 额",
    # ranks and places
    "上月销售额冠军是哪个{field}",
    "上月销售额垫底的{field}",
    "上月销售额排第二的{field}是哪个",
    "上月销售额第3到第5名的{field}",
    "上月{rows}销售额，按销量从低到高排",
    "上月销售额前3名的{field}……",  # … is three points once normalised
    "哪个{field}上月销量最低",
    "上个月销售额最高的是哪一天",
    "上月销售额前5的{field}和它们的销量",
    "上月前5的{field}按销量，带上销售额",
    "上月日均销售额前5的{field}和它们的日均销量",
    # breakdowns refused, and a total asked for
    "上月销售额，不用分{field}，给个总数就行",
    "上月{rows}销售额，只看汇总不看每天",
    "上月销量，不要按日期拆分",
    # two members compared
    "上月{members}的销售额分别是多少",
    "上月{members}的销售额差多少",
    "上月{members}哪个销量高",
    "{members}上月销量对比",
    "上月九部的销售额是不是比销售一部高",
    "上月{rows}销售额比去年高吗",
    "本月{rows}销售额比上月高出多少",
    "本月{rows}销售额比上月还高吗",
    "上月{first}和{second}哪个的销售额更高",
    "上月{first}比{second}多卖了多少",  # not the 大 of 加拿大
    "对比{members}上月的销量",
    # parts of periods, averages and the latest snapshot
    "上个月前半个月{rows}的销售额",
    "本月10号之前卖了多少件",
    "上个月上旬的销售额",
    "上周末两天{rows}的销售额",  # a count of days that the window holds
    "上月前两周{rows}的销售额",
    "上季度最后一个月{rows}的销量",
    "上月中下旬{rows}的销售额",
    "上月{rows}销售额比前月多了多少",
    "近7天平均每天销售额",
    "11月可售库存平均值",
    "现在的可售库存",
    "目前的可售库存还有多少",
    # two periods, each on its own or compared, and periods counted from another one
    "昨天和前天{rows}的销售额各是多少",
    "上周跟上上周{rows}的销量分别是多少",
    "10月和11月{rows}的销售额哪个月多",
    "上周和上上周哪周销量多",
    "10月和11月哪个月的销售额更高",
    "昨天和前天的销量哪天更多",
    "上周和上上周哪天{rows}销量最多",  # a rank of days, not of the two weeks
    "上个月和前一个月比，{rows}销售额涨了多少",
    "上周{rows}销量比前一周少了多少",
    "本月到昨天{rows}的销量和上月同期相比",
    "圣诞节前一周{rows}的销量",
    # courtesy and the words that frame what is read
    "麻烦帮我查一下上个月{rows}的销售额数据，谢谢",
    "您好，请问一下上月{rows}的销量情况怎么样呀？",
    "老板想知道上个月{rows}一共卖了多少件",
    "帮我看看上月{rows}总共的销售额是多少呗",
    "上月{rows}的销售额和销量",
    "上月销售额，{field}维度",
    "上月以{field}为维度的销售额",
    "上月销售额按{field}拆分列出来",
    "亲，麻烦问下上个月咱们{rows}的销售额大概多少",
    "我想了解一下上月{rows}的销量，具体是多少来着",
    "能帮我统计下上月整体的销售额吗，辛苦",
    "目前的可售库存还剩多少呢",
    "上月每天的销售额趋势",
    "上周每天的可售库存变化",
    "11月美国那边的销量",
    "上周每天的可售库存的变化情况",
    "【急】上个月{rows}的销售额一共是多少钱，老板要",
    "可否帮忙列一下上周{rows}销量的总数",
    "上月根据销量取前5名{field}，同时列出销售额",
    "上月按销量排前5的{field}",
    "上月营业额前3的{field}，顺便看销量",
    "上月销售额按{field}拆一下",
    "上月销售额，按{field}分开列",
    "上月销售额在{rows}的分布",
    "上月咱们店的销售额",
    "话说上月卖了多少钱",
    "呃，上月销量多少来着",
    "麻烦上月销售额尽快发一下",
    "上月销售额换算成人民币",
    "what were the sales yesterday",
    "我就想知道上个月{rows}卖了多少钱而已",
    "上月销售额，粗略看看就好",
    "上月销售额方便查一下吗，分{field}展示",
    "上月{rows}销售额加一起多少",
    "帮我出一份上月{rows}的销售额报表",
    "给我一个上月销售额的汇总",
    "请把上个月的销量按{field}细分",
    "大家好，请查上月{rows}销售额吧",
    "帮我看看上月{rows}销售额的数据啦",
    # values of authorised fields, with or without the word that names their field
    "上月{value}的销售额",
    "上月店铺为远川-美国的销售额",
    "上月美国站的销售额",
    "上个月US和JP的销售额",
]


@pytest.mark.parametrize("question", READ_WHOLE)
def test_a_question_read_whole_runs(account, question):
    contract = account(question)
    assert contract["status"] == "planned", contract["model_view"]["clarification_messages_zh"]
    assert "query_template" in contract["execution_ref"]


# Passages that no reader takes: the plan would answer a figure other than the one asked for.
UNREAD_PASSAGES = [
    ("上月没到货的{rows}销售额", ["没到货"]),  # a negation that no filter holds
    ("上月不打折的{rows}销售额", ["不打折"]),
    ("上月{rows}销售额翻倍了吗", ["翻倍"]),
    ("上周末三天{rows}的销售额", ["三天"]),  # a count of days that the window does not hold
    ("上月{rows}销售额，渠道非空的", ["非空"]),
    ("上月US 10.5码的鞋子{rows}销售额", ["US", "10.5码", "鞋子"]),  # goods, a size
    # quoted as written, whatever blanks and full-width forms stand around it
    ("\u3000上月没到货的{rows}销售额？！", ["没到货"]),
    # and in the user's own characters, traditional or spaced out
    ("上月沒到貨的{rows}銷售額", ["沒到貨"]),
    ("上 月 沒 到 貨 的 销 售 额", ["沒 到 貨"]),
    ("嗯…上月没到货的{rows}销售额", ["没到货"]),
    # and where the time is read with the comparison word blanked
    ("对比一下{members}上月没到货的销量", ["没到货"]),
    # goods, colours, categories, events and values that no field holds
    ("上月头灯的销售额", ["头灯"]),
    ("上周蓝牙耳机{rows}的销量", ["蓝牙耳机"]),
    ("上月头灯和台灯的销售额", ["头灯和台灯"]),
    ("上月新品的销量", ["新品"]),
    ("上月老款{rows}的销售额", ["老款"]),
    ("上月蓝色款的销售额", ["蓝色款"]),
    ("上月黑色的{rows}销量", ["黑色"]),
    ("上月家居类的销售额", ["家居类"]),
    ("上月户外用品{rows}的销量", ["户外用品"]),  # not the 用 of 用美元
    ("上月促销款的销售额", ["促销款"]),
    ("上月张三负责的{rows}销售额", ["张三负责"]),
    ("上月Anker的销售额", ["Anker"]),
    # a long passage is quoted by its first characters
    ("上个月{rows}销售额" + "a" * 4000, ["a" * 20 + "…"]),
    # a joining word that starts or ends a name is part of it
    ("上月亲子装的销售额", ["亲子装"]),
    ("上月能量棒{rows}的销售额", ["能量棒"]),
    ("上月华东区的销售额", ["华东区"]),
    ("上月按摩器的销售额", ["按摩器"]),
    ("上月数据线和显示器的销量", ["数据线和显示器"]),
    ("上月哈密瓜{rows}的销量", ["哈密瓜"]),
    ("上月吧台椅、老板椅的销售额", ["吧台椅", "老板椅"]),
    # goods between the members compared or before the word of more, as written
    ("上月{first}是不是比{second}头灯销售额高", ["头灯"]),
    ("本月高端款的销售额比上月高吗", ["高端款"]),
    ("本月多色款{rows}的销量比上月多吗", ["多色款"]),
    ("上月日用品和中国风抱枕的销量", ["日用品和中国风抱枕"]),
    ("上月含税销售额", ["含税"]),  # a basis of the figure that no field gives
    ("上月美国和USB充电器的销售额", ["和USB充电器"]),  # the US of USB is no country
    # an event refused, after it or around it, is never dropped with its refusal
    ("会员日以外的上月销量", ["会员日以外"]),
    ("上月{rows}销量，会员日除外", ["会员日除外"]),
    ("上月除黑五外的销售额", ["除黑五外"]),
    ("上月不含黑五的{rows}销售额", ["不含黑五"]),
    # whatever courtesy stands around them
    ("麻烦帮我查一下上月头灯的销售额，谢谢", ["头灯"]),
    ("请问上月新品{rows}的销量是多少呀", ["新品"]),
]


@pytest.mark.parametrize(("question", "passages"), UNREAD_PASSAGES)
def test_a_passage_no_reader_takes_is_asked_about(account, question, passages):
    asks_about(account(question), *passages)


def test_a_plan_that_asks_already_is_not_asked_about_its_passages_too(account):
    view = account("没到货的{rows}销售额")["model_view"]  # no time: the window is asked about
    assert view["clarification_reason_codes"] == ["time_scope_confirmation"]


def test_the_spans_that_the_time_parser_reports_are_read_and_no_more(account, monkeypatch):
    """A parser that reports what it consumed is judged by it: what it left of a period is
    asked about, though a parser that reports nothing is trusted with its time words."""
    parse = time_scope.parse

    def reporting(query: str):
        scope = parse(query)
        at = query.find("上个月")
        scope["consumed_spans"] = [[at, at + 3]] if at >= 0 else []
        return scope

    assert account("上个月前半个月{rows}的销售额")["status"] == "planned"
    monkeypatch.setattr(time_scope, "parse", reporting)
    asks_about(account("上个月前半个月{rows}的销售额"), "前半个月")
    assert account("请问上个月{rows}的销售额？")["status"] == "planned"


@pytest.mark.parametrize(
    "question", ["上个月前半个月{rows}的销售额", "上周末两天{rows}的销售额", "本月到目前为止的销量"]
)
def test_a_parser_that_reports_no_spans_is_trusted_with_its_time_words(
    account, monkeypatch, question
):
    parser_without(monkeypatch, "consumed_spans")
    assert account(question)["status"] == "planned"


# The dataset is read by its name, or by a part of it in one script: the example account's stock
# is all FBA (FBA库存快照), and its sales are 店铺销售明细; the second account's are neither.
DATASET_NAMES = {
    "昨天FBA的可售库存": {"example": [], "second": ["FBA"]},
    # the second account reads 店铺 as its shop word, the channels asked for anyway
    "店铺销售明细里上月各渠道的销售额": {"example": [], "second": []},
}


@pytest.mark.parametrize(("question", "unread"), DATASET_NAMES.items())
def test_the_dataset_is_read_by_its_name_or_a_part_of_it_in_one_script(account, question, unread):
    contract = account(question)
    if unread[account.name]:
        asks_about(contract, *unread[account.name])
    else:
        assert contract["status"] == "planned", contract["model_view"]["clarification_messages_zh"]


# Up to the longest question read, a passage that stands in many places, or a character that
# folds into several words (ﷺ, İ, ½), is quoted once; the plan asks and never fails.
REPEATED = [
    ("上个月" + "除了" * 1646 + "的销售额", ["除"]),
    ("上月" + "ǰ" * 4091 + "销售额", ["ǰ"]),
    ("上月" + "ﷺ" * 507 + "销售额", ["ﷺ", "ﷺﷺ"]),
    ("上月" + "½" * 4091 + "销售额", ["½", "½½"]),
]


@pytest.mark.parametrize(("question", "passages"), REPEATED)
def test_a_passage_that_stands_many_times_is_quoted_once(account, question, passages):
    asks_about(account(question), *passages)


def test_a_run_of_a_pronoun_that_folds_to_two_characters_is_read_as_one(account):
    # İ folds to the English pronoun i with a dot above: a run of it is filler, and plans.
    assert account("上月" + "İ" * 4091 + "销售额")["status"] == "planned"


@pytest.mark.parametrize(
    "question", ["上个月销售额" + "ＳＫＵ" * 1363, "上个月" + "给个那边" * 1020 + "头灯的销售额"]
)
def test_a_passage_of_many_characters_is_quoted_by_its_first_ones(account, question):
    contract = account(question)
    assert contract["status"] == "clarify_required"
    (passage,) = unread_passages(contract)
    assert len(passage) == 21 and passage.endswith("…") and question.find(passage[:-1]) > 0
    assert "”（共" in confirmations(contract)[-1]


def test_many_passages_are_quoted_by_the_first_five_and_counted(account):
    contract = account("上月头灯，镜框，新品，尾货，大码，小码，男款的销售额")
    assert unread_passages(contract) == ["头灯", "镜框", "新品", "尾货", "大码"]
    assert "）等7处：" in confirmations(contract)[-1]
