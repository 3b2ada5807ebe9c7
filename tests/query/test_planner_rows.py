"""The rows that a question asks for are the rows that run: the one ranked first or last, no
breakdown that the question refuses, and a row for each member that it compares. On the example
account and on a second account, at a fixed business day."""

from datetime import date

import pytest

from kelvra.query.services.planner import entry, time_scope
from support.sample_account import sample
from support.second_account import SecondAccount

EMAIL = "seller@example.com"
TODAY = date(2026, 12, 30)

ACCOUNTS = {
    # the account's backend, the field a question names and its name, and the sales metric
    "example": (None, "ASIN", "asin", "sales_amount"),
    "second": (SecondAccount, "渠道", "channel_name", "order_amount"),
}


@pytest.fixture(params=list(ACCOUNTS))
def account(request, tmp_path, monkeypatch):
    monkeypatch.setattr(time_scope.clock, "_today", lambda: TODAY)
    backend, word, field, metric = ACCOUNTS[request.param]
    if backend:
        qm = backend()
    else:
        qm = sample.SqliteQueryManager(sample.create(tmp_path / "account.db", today=TODAY))

    def plan(question):
        text = question.format(field=word)
        return entry.run_plan(text, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)

    plan.field, plan.metric, plan.name = field, metric, request.param
    return plan


def template_of(contract):
    assert contract["status"] == "planned", contract["model_view"]["clarification_reason_codes"]
    return contract["execution_ref"]["query_template"]


def dimensions_of(template):
    return [dimension["field"] for dimension in template["dimensions"]]


DAY = "day"  # the rows are days
TIE_AT_CUT = "本次按名次只取"  # how a tie at the limit is seen, told of every rank cut


@pytest.mark.parametrize(
    ("question", "rows", "desc", "limit"),
    [
        ("上月销售额冠军是哪个{field}", "field", True, 1),
        ("上月销售额垫底的{field}", "field", False, 1),
        ("上月销售额第一的{field}是哪个", "field", True, 1),
        ("上月销售额最多的那个{field}", "field", True, 1),
        ("哪个{field}上月销售额最低", "field", False, 1),
        ("上个月销售额最高的是哪一天", DAY, True, 1),
        # siblings
        ("上月销售额榜首是哪个{field}", "field", True, 1),
        ("上月销售额排名最后的{field}", "field", False, 1),
        ("上月哪一个{field}销售额最多", "field", True, 1),
        ("上月销售额最差的是哪个{field}", "field", False, 1),
        ("上月销售额最高的{field}是哪一个", "field", True, 1),
        ("上月销售额倒数第一的那个{field}", "field", False, 1),
        ("上月销售额排第一的{field}", "field", True, 1),
        ("上月销售额第1名的{field}", "field", True, 1),
        ("上月哪天销售额最少", DAY, False, 1),
        ("上月销售额最低的是哪一日", DAY, False, 1),
        ("最近7天销售额最高的那天", DAY, True, 1),
        ("上月销售额最低的3天", DAY, False, 3),
        # two members named before 哪个: which row over both of them, not a row per member
        ("上月美国和日本哪个{field}销售额最高", "field", True, 1),
    ],
)
def test_the_one_ranked_first_or_last_is_one_row(account, question, rows, desc, limit):
    contract = account(question)
    template = template_of(contract)
    dates = contract["execution_ref"]["date_fields"][0]["field_name"]
    assert dimensions_of(template) == [dates if rows == DAY else account.field]
    # The last of members is told of those with no row at all: the example account's ASINs are
    # not listed, and the second account's channels are, so every row of them runs.
    absent = not desc and rows != DAY and "美国和日本" not in question
    if absent and account.name == "second":
        limit = None
    assert (template["orderBy"], template["limit"]) == (
        [{"field": account.metric, "desc": desc}],
        limit,
    )
    # A window up to today says that today is not over; the rows are told to be the visible
    # ones, by the note on those with no row where it says so, else by their own.
    disclosures = contract["answer_contract"]["required_disclosures_zh"]
    told = [text for text in disclosures if "包含今天" not in text and TIE_AT_CUT not in text]
    assert any("在结果中没有行" in text for text in told) == absent
    assert any("当前账号有权查看" in text or "账号无权查看" in text for text in told), told
    assert len(told) <= 2, told


UNITS = {"example": "units", "second": "order_units"}  # each account's 销量
TWO_METRICS = "未能唯一确定排序指标（本次共 2 个指标）"


@pytest.mark.parametrize(
    ("question", "by", "desc", "limit"),
    [
        ("上月销售额前5的{field}和它们的销量", "amount", True, 5),
        ("上月销量最高的{field}的销售额", "units", True, None),
        ("上月按销售额排前10的{field}和销量", "amount", True, 10),
        ("上月前5的{field}按销量，带上销售额", "units", True, 5),
        # siblings
        ("上月营业额前3的{field}，顺便看销量", "amount", True, 3),
        ("上月销量倒数3名的{field}的销售额", "units", False, 3),
        ("上月top5销售额的{field}和销量", "amount", True, 5),
        ("上月销售额第一的{field}卖了多少件", "amount", True, 1),
        ("上月根据销量取前5名{field}，同时列出销售额", "units", True, 5),
        ("上月卖得最好的那个{field}的销售额", "units", True, 1),
        ("上月销售额 的 前5名{field}和销量", "amount", True, 5),
        ("上月最高销量的{field}和销售额", "units", True, None),
        # a rank after one figure decides before one written ahead of the other
        ("上个月销售额最高的那天卖了多少件", "amount", True, 1),
        ("上月哪个{field}卖得最好，销售额多少", "units", True, 1),
    ],
)
def test_a_rank_on_one_of_two_figures_sorts_by_it_and_returns_both(
    account, question, by, desc, limit
):
    contract = account(question)
    template = template_of(contract)
    field = UNITS[account.name] if by == "units" else account.metric
    if not desc and account.name == "second":
        limit = None  # the channels are listed: their last may have no row, so every row runs
    assert (template["orderBy"], template["limit"]) == ([{"field": field, "desc": desc}], limit)
    assert sorted(metric["field"] for metric in template["metrics"]) == sorted(
        [account.metric, UNITS[account.name]]
    )
    disclosures = contract["answer_contract"]["required_disclosures_zh"]
    assert not [text for text in disclosures if TWO_METRICS in text], disclosures


FIRST_NAMED = "问题未说明按哪个指标排名：本次按最先提到的指标“{}”排名"


@pytest.mark.parametrize(
    ("question", "by", "limit"),
    [
        ("上月{field}前5名的销售额和销量", "amount", 5),
        ("上月前三名{field}的销量和销售额", "units", 3),
        # siblings: a list of figures before or after the rank
        ("上月销售额和销量前5的{field}", "amount", 5),
        ("上月销量、销售额最高的{field}", "units", None),
        ("上月按销售额和销量排序的前5个{field}", "amount", 5),
        ("上月top 3 {field}，销量和销售额都要", "units", 3),
    ],
)
def test_a_rank_beside_no_single_figure_ranks_by_the_first_named(account, question, by, limit):
    contract = account(question)
    template = template_of(contract)
    field = UNITS[account.name] if by == "units" else account.metric
    assert (template["orderBy"], template["limit"]) == ([{"field": field, "desc": True}], limit)
    label = "销量" if by == "units" else "销售额"
    disclosures = contract["answer_contract"]["required_disclosures_zh"]
    assert [text for text in disclosures if text.startswith(FIRST_NAMED.format(label))], disclosures
    assert not [text for text in disclosures if TWO_METRICS in text], disclosures


@pytest.mark.parametrize(
    "question",
    [
        # each figure ranked its own way: no one sort holds both
        "上月销量前5的{field}和销售额最低的{field}",
        "上月销售额最高的{field}和销量最低的{field}",
    ],
)
def test_ranks_on_two_figures_apart_are_disclosed_unsorted(account, question):
    contract = account(question)
    template = template_of(contract)
    assert (template["orderBy"], template["limit"]) == (None, None)
    disclosures = contract["answer_contract"]["required_disclosures_zh"]
    assert [text for text in disclosures if TWO_METRICS in text], disclosures


def test_the_figure_beside_the_rank_is_named_as_the_one_ranked(account):
    contract = account("上月销量前三的{field}的销售额和销量")
    template = template_of(contract)
    assert template["orderBy"] == [{"field": UNITS[account.name], "desc": True}]
    assert template["limit"] == 3
    disclosures = contract["answer_contract"]["required_disclosures_zh"]
    assert [t for t in disclosures if t.startswith("名次按排名词所在的指标“销量”排定")], disclosures


@pytest.mark.parametrize(
    ("question", "by_field"),
    [
        ("上月销售额，不用分{field}，给个总数就行", False),
        ("上月各{field}销售额，只看汇总不看每天", True),
        ("上月销售额，不看明细", False),
        ("上月各{field}销售额，不要明细", True),
        ("上月销售额，不要按日期拆分", False),
        # siblings
        ("上月销售额不区分{field}", False),
        ("上月销售额，别按{field}拆", False),
        ("上月销售额不需要分{field}", False),
        ("上月销售额，{field}就不用拆分了", False),
        ("上月销售额，不用再按{field}细分", False),
        ("上月销售额合计就行，别按日期和{field}分", False),
        ("上月各{field}的销售额，不用按天", True),
        ("上月各{field}的销售额，不看每日", True),
        ("上月各{field}的销售额，合计就行，不用每天列出来", True),
        ("上月按{field}看销售额，不用分日期", True),
        ("上月各{field}的销售额，不用每天列出来", True),
        ("上月销售额，不按{field}细分", False),
        # no refusal: 别 that ends 分别, and 不 that asks (要不要)
        ("上月销售额分别按{field}列出来", True),
        ("上月销售额要不要按{field}分", True),
    ],
)
def test_a_refused_breakdown_is_never_applied(account, question, by_field):
    contract = account(question)
    template = template_of(contract)
    assert dimensions_of(template) == ([account.field] if by_field else [])
    assert [metric["field"] for metric in template["metrics"]] == [account.metric]


MEMBERS = {  # two members of a field on each account, and the field
    "ASIN": {"example": ("B0C1234567", "B0E5678901"), "second": ("B0C1234567", "B0E5678901")},
    "department": {"example": ("九部", "销售一部"), "second": ("项目九部", "销售一部")},
    "country": {"example": ("美国", "加拿大"), "second": ("美国", "日本")},
    "channel": {"example": ("星禾-美国", "远川-美国"), "second": ("远川-美国", "青麦-德国")},
    "SKU": {"example": ("QM10023", "QM10024"), "second": ("QM10023", "QM20417")},
}
MEMBER_FIELDS = {
    "ASIN": "asin",
    "department": "dept_name",
    "country": "country_name",
    "channel": "channel_name",
    "SKU": "qm_sku",
}


@pytest.mark.parametrize("kind", list(MEMBERS))
@pytest.mark.parametrize(
    "question",
    [
        "上月{a}和{b}的销售额分别是多少",
        "上月{a}和{b}的销售额差多少",
        # siblings
        "上月{a}跟{b}销售额哪个高",
        "上月{a}和{b}谁的销售额多",
        "上月{a}、{b}各自的销售额",
        "上月{a}与{b}销售额对比",
        "上月{a}比{b}的销售额多多少",
        "上个月{a}跟{b}哪个卖得多",
        "上月{a}和{b}哪家的销售额更高",
        "上月{a}的销售额是{b}的几倍",
        # a time named after the members, or between them and the comparison
        "{a}和{b}上月销售额对比",
        "{a}跟{b}上个月的销售额比较一下",
        "{a} vs {b}，上月销售额",
    ],
)
def test_two_members_compared_are_two_rows(account, kind, question):
    first, second = MEMBERS[kind][account.name]
    contract = account(question.format(a=first, b=second, field="{field}"))
    template = template_of(contract)
    field = MEMBER_FIELDS[kind]
    assert dimensions_of(template) == [field]
    dates = [row["value"] for row in template["filters"] if row["field"] == "biz_date"]
    assert dates == ["2026-11-01", "2026-11-30"]
    [members] = [row for row in template["filters"] if row["field"] == field]
    assert (members["operator"], sorted(members["value"])) == ("in", sorted([first, second]))
    assert template["limit"] is None


def test_who_of_two_members_sold_most_keeps_both_rows_in_order(account):
    first, second = MEMBERS["channel"][account.name]
    contract = account(f"上月{first}和{second}谁的销售额最高")
    template = template_of(contract)
    assert dimensions_of(template) == ["channel_name"]
    assert (template["orderBy"], template["limit"]) == (
        [{"field": account.metric, "desc": True}],
        None,
    )
    # which row answers, and that a department out of sight may hold rows of either channel
    ranked, seen = contract["answer_contract"]["required_disclosures_zh"]
    assert "各自的行并排序" in ranked and "所问的是排在最前的一行" in ranked
    assert f"“{first}”、“{second}”的数值只含" in seen or f"“{second}”、“{first}”的数值只含" in seen
    assert "账号看不到的行不计在内" in seen


@pytest.mark.parametrize(
    "question",
    [
        "上月销售额对比",  # compared with a period that the question does not name
        # beside this month, 前月 may be either of the two months before it
        "本月{a}的销售额和前月对比",
        "{a}上月销售额对比",  # one member: nothing to compare it with
        "本月{a}和{b}的销售额和前月对比",  # two members, compared with a period
        "本月{a}比{b}的销售额和前月对比",
    ],
)
def test_a_comparison_without_two_members_still_asks_for_the_period(account, question):
    first, second = MEMBERS["department"][account.name]
    contract = account(question.format(a=first, b=second, field="{field}"))
    assert contract["status"] == "clarify_required"
    assert contract["model_view"]["clarification_reason_codes"] == ["time_scope_confirmation"]


def test_a_list_of_countries_after_their_label_is_read_item_by_item(tmp_path, monkeypatch):
    monkeypatch.setattr(time_scope.clock, "_today", lambda: TODAY)
    plan = {
        question: entry.run_plan(
            question, user_email=EMAIL, base_dir=tmp_path, query_manager=SecondAccount()
        )
        for question in ("国家是德国、法国的上月销售额", "国家是德国、日本的上月销售额")
    }
    unseen = plan["国家是德国、法国的上月销售额"]
    assert unseen["status"] == "clarify_required"
    assert [text for text in unseen["model_view"]["clarification_messages_zh"] if "“法国”" in text]
    assert not [
        text for text in unseen["model_view"]["clarification_messages_zh"] if "德国、法国" in text
    ]
    [countries] = [
        row
        for row in template_of(plan["国家是德国、日本的上月销售额"])["filters"]
        if row["field"] == "country_name"
    ]
    assert sorted(countries["value"]) == ["德国", "日本"]


@pytest.mark.parametrize(
    ("question", "written"),
    [
        ("上月各{field}销售额排一下", "排一下"),
        ("上月销售额，按{field}，排个序", "排个序"),
        ("上个月各{field}的销售额排序", "排序"),
        ("上月各{field}销售额排下序", "排下序"),
        # refused: nothing to disclose
        ("上月各{field}销售额，不用排序", None),
    ],
)
def test_a_sort_without_a_direction_is_disclosed_unsorted(account, question, written):
    contract = account(question)
    template = template_of(contract)
    assert (template["orderBy"], template["limit"]) == (None, None)
    said = [
        text
        for text in contract["answer_contract"]["required_disclosures_zh"]
        if text.startswith("用户要求了排序但未说明方向")
    ]
    assert len(said) == (0 if written is None else 1)
    if written:
        assert f"（{written}）" in said[0]


@pytest.mark.parametrize(
    "question", ["上个月{field}销量排行榜", "上月{field}销量榜单", "上月各{field}销量榜"]
)
def test_a_board_of_the_best_sorts_from_the_top(account, question):
    template = template_of(account(question))
    assert dimensions_of(template) == [account.field]
    assert template["orderBy"] == [{"field": template["metrics"][0]["field"], "desc": True}]


@pytest.mark.parametrize(
    "question", ["上周销量最高的{field}", "上个月卖得最多的{field}", "上月销售额最低的{field}"]
)
def test_the_first_row_of_an_order_is_the_answer_where_no_count_is_asked(account, question):
    contract = account(question)
    template = template_of(contract)
    assert template["orderBy"] and template["limit"] is None
    disclosures = contract["answer_contract"]["required_disclosures_zh"]
    assert any(text.startswith("用户要求的是排在最前的一行") for text in disclosures)
