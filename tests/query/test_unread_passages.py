"""Every passage of a question is read, or the plan asks about it: a plan that runs has no passage
left that holds a number, a time, a rank, a comparison, an average, a share or a negation that no
reader took. Courtesy, particles, punctuation and emoji ask nothing. On the example account and on
a second account, at a fixed business day."""

from datetime import date

import pytest

from kelvra.query.services.planner import entry, time_scope
from support.sample_account import sample
from support.second_account import SecondAccount

EMAIL = "seller@example.com"
TODAY = date(2026, 12, 30)
UNREAD = "unread_passage"

# Each account's backend, and the words its questions are written in: rows of one field, that
# field's name, and two of its members.
ACCOUNTS = {
    "example": (None, {"rows": "各ASIN", "field": "ASIN", "members": "美国和加拿大"}),
    "second": (
        SecondAccount,
        {"rows": "各渠道", "field": "渠道", "members": "远川-美国和远川-日本"},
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
    quoted = "、".join(f"“{passage}”" for passage in passages)
    assert confirmations(contract)[-1] == (
        f"未能识别原文中的{quoted}：确认去掉这部分后查询，或换一种说法重新提问"
    )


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
    ("上个月的销售额下降了吗", ["下降"]),  # a comparison without another period
    ("上月{rows}销售额翻倍了吗", ["翻倍"]),
    ("上周末三天{rows}的销售额", ["三天"]),  # a count of days that the window does not hold
    ("上月{rows}销售额占全部的份额", ["占全部", "份额"]),  # a share
    ("上月{rows}销售额，渠道非空的", ["非空"]),
    ("上月US 10.5码的鞋子{rows}销售额", ["10.5码"]),  # a size of goods, which no field holds
    # quoted as written, whatever blanks and full-width forms stand around it
    ("\u3000上月没到货的{rows}销售额？！", ["没到货"]),
    # and in the user's own characters, traditional or spaced out
    ("上月沒到貨的{rows}銷售額", ["沒到貨"]),
    ("上 月 沒 到 貨 的 销 售 额", ["沒 到 貨"]),
    ("嗯…上月没到货的{rows}销售额", ["没到货"]),
    # and where the time is read with the comparison word blanked
    ("对比一下{members}上月没到货的销量", ["没到货"]),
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
    parse = time_scope.parse

    def silent(query: str):
        scope = parse(query)
        del scope["consumed_spans"]
        return scope

    monkeypatch.setattr(time_scope, "parse", silent)
    assert account(question)["status"] == "planned"
