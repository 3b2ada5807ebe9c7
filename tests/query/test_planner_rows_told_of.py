"""What a plan that is right tells of its rows, so that the answer cannot read them wrongly: a stock
level that comes back empty had no snapshot that day, a rank asked deeper than the members it ranks
has no more places, a rank from the lowest ties at its own bottom place, a follow-up typed alone
says that nothing came before it, and a window counted back to today says that today is in it."""

import pytest

from kelvra.query.services.planner import entry
from support.accounts import (
    EMAIL,
    TODAY,
    account,
    today,  # noqa: F401
)
from support.accounts import plan_today as plan
from support.read_plans import asked, planned, told, window

EMPTY_LEVEL = "表示{}在快照日没有库存快照行，不是库存为 0"
SHORT = "不够排到所问的"
LONE = "前面没有可以接着的问题"


@pytest.mark.parametrize(
    ("question", "member"),
    [
        # stock levels by the members of one field, listed or not
        ("现在每个渠道可售库存是多少", "该渠道"),
        ("在途库存按asin列一下", "该ASIN"),
        ("各国家的预留库存", "该国家"),
        # two levels, and rows by two fields
        ("各部门可售和在途分别还有多少", "该部门"),
        ("各国家各渠道的可售库存", "该行"),
    ],
)
def test_an_empty_stock_level_is_told_as_no_snapshot(tmp_path, question, member):
    contract = plan("example", question, tmp_path)
    planned(contract)
    text = told(contract)
    assert EMPTY_LEVEL.format(member) in text, text
    assert "不得报为 0" in text


@pytest.mark.parametrize(
    ("question", "empty"),
    [
        # 星禾-美国 has rows in the window but none on its last day with a snapshot
        ("各个渠道最新可售", "结果中“星禾-美国”的“可售库存”为空：它在快照日没有库存快照行"),
        ("各国家在途库存现在多少", None),  # every level came back
    ],
)
def test_the_run_names_the_rows_whose_level_is_empty(tmp_path, question, empty):
    answer = entry.run_flow(
        question,
        user_email=EMAIL,
        base_dir=tmp_path,
        query_manager=account("example", tmp_path, TODAY),
    )
    assert answer["status"] == "planned"
    # the note joins the answer's own notes; the execution result keeps its keys
    assert "empty_levels_zh" not in answer["result_disclosures"]
    notes = answer["answer_contract"]["required_disclosures_zh"]
    named = [note for note in notes if note.startswith("结果中“")]
    assert len(named) == (empty is not None), notes
    assert all(empty in note for note in named), named


@pytest.mark.parametrize(
    "question",
    [
        "上周每天各渠道的可售库存",  # rows by day: a day without a snapshot has no row at all
        "上个月各渠道的销量",  # sales: no snapshot
        "可售库存一共还有多少",  # one level, no member
    ],
)
def test_rows_that_cannot_come_back_empty_are_told_nothing_of_it(tmp_path, question):
    contract = plan("example", question, tmp_path)
    planned(contract)
    assert "在快照日没有库存快照行" not in told(contract)


@pytest.mark.parametrize(
    ("question", "ranked"),
    [
        # the account sees four channels and three departments
        ("上月销售额排前五的渠道", "当前账号可见的渠道只有 4 个，不够排到所问的第 5 名"),
        ("今年销量前十名的部门", "当前账号可见的部门只有 3 个，不够排到所问的第 10 名"),
        # a run of places counts to its last, not how many it holds
        ("上个月销售额第2到第4名的国家", "当前账号可见的国家只有 3 个，不够排到所问的第 4 名"),
        # the members a filter keeps it to: named, or left once one is refused
        ("上周九部和一部销量前三的部门是哪些", "本次排名的部门只有 2 个"),
        ("日本以外，上个月销售额最高的三个国家", "本次排名的国家只有 2 个（“美国”、“加拿大”）"),
        # a bottom rank over listed members, which runs uncut, still knows how many there are
        ("上个月销量最低的五个渠道", "当前账号可见的渠道只有 4 个，不够排到所问的第 5 名"),
    ],
)
def test_a_rank_deeper_than_its_members_says_how_many_qualify(tmp_path, question, ranked):
    contract = plan("example", question, tmp_path)
    planned(contract)
    text = told(contract)
    assert ranked in text, text
    assert "不得补足或推测" in text


@pytest.mark.parametrize(
    "question",
    [
        "上个月销量前3的国家",  # as many places as countries
        "上个月销售额前5的ASIN",  # no list of the ASINs: the run tells a short result
        "上周销量前2的渠道",
    ],
)
def test_a_rank_within_its_members_says_nothing_of_their_count(tmp_path, question):
    contract = plan("example", question, tmp_path)
    planned(contract)
    assert SHORT not in told(contract)


@pytest.mark.parametrize(
    ("question", "tie", "wrong"),
    [
        # a cut from the lowest names the bottom place
        ("上个月销量最低的3个ASIN", "倒数第 3 名", "第 3 名有并列并写出"),
        ("上月销售额倒数前两名的asin", "全部最低的 2 名", "全部前 2 名"),
        ("上个月销量最少的那个ASIN", "并列最低", "并列第一"),
        # from the highest, as before
        ("上个月销售额前3的ASIN", "不得说所列的行就是全部前 3 名", "倒数"),
        # an uncut rank that the answer cuts itself: the tie is its to see
        ("上个月销量后两名的SKU", "所取的末一名之后还有数值与它相同的行时，它们与之并列", None),
        # one place from the lowest ties with the rows on either side of it
        ("上个月销量倒数第二的渠道", "所取名次上的行与其前后相邻的行数值相同时", "所取的末一名"),
        ("上个月销售额最高的ASIN", "其后与第一行数值相同的行与它并列", None),
        ("昨天在途最少的asin", "其后与第一行数值相同的行与它并列", None),
    ],
)
def test_a_tie_at_the_cut_is_told_with_its_own_place(tmp_path, question, tie, wrong):
    contract = plan("example", question, tmp_path)
    planned(contract)
    text = told(contract)
    assert tie in text, text
    if wrong:
        assert wrong not in text, text


@pytest.mark.parametrize(
    ("question", "can_tie"),
    [
        ("上个月销量按ASIN升序排，前3个", False),  # each row is an ASIN of its own
        ("上个月销量最低的3个ASIN", True),
    ],
)
def test_rows_cut_in_the_order_of_their_own_field_tell_no_tie(tmp_path, question, can_tie):
    contract = plan("example", question, tmp_path)
    planned(contract)
    text = told(contract)
    assert ("tie_at_limit_zh" in text) == can_tie, text
    assert "最低的 3 行" not in text or can_tie


@pytest.mark.parametrize(
    "question",
    ["换看在途", "切到加拿大站", "那上上个月的也看下", "一部也看看", "那二部呢？", "换成按国家"],
)
def test_a_follow_up_alone_asks_and_says_why(tmp_path, question):
    text = asked(plan("example", question, tmp_path))
    assert LONE in text and f"「{question}」" in text, text


@pytest.mark.parametrize(
    ("question", "alone"),
    [
        ("上周销售额也看一下", True),  # whole, yet carrying on: planned, and told so
        ("上周九部的销量，二部也看下", False),  # the follow-up has its question before it
    ],
)
def test_a_whole_follow_up_plans_and_tells_how_it_was_read(tmp_path, question, alone):
    contract = plan("example", question, tmp_path)
    planned(contract)
    assert (LONE in told(contract)) == alone, told(contract)


@pytest.mark.parametrize(
    ("question", "twin"),
    [("近30天销售额", "最近30天的销售额"), ("最近7天各国家销量", "近一周各国家销量")],
)
def test_a_window_back_to_today_says_today_is_in_it(tmp_path, question, twin):
    contracts = []
    for text in (question, twin):  # an account of its own for each
        folder = tmp_path / str(len(contracts))
        folder.mkdir()
        contracts.append(plan("example", text, folder))
    first, second = contracts
    assert window(planned(first)) == window(planned(second))
    for contract in (first, second):
        text = told(contract)
        assert "包含今天 2026-12-30：今天尚未结束" in text, text
        assert "今天没有行时" in text and "不得报为 0" in text
