"""What an answer is told beyond its rows, where the question leaves it to be said: that a rank, a
sort or a total holds only what the account may see, how a member written otherwise was read, that
a time the plan cannot hold shows no window, and which figure stands nearest for one it lacks.

The example account sees three of its four departments: the fourth's ASIN and SKU would rank among
the rows, and add to every total, if it could see them."""

import re

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import disclosures, planned

VISIBLE = "只含当前账号有权查看的数据"


def visible_notes(contract):
    return [text for text in disclosures(contract) if VISIBLE in text]


@pytest.mark.parametrize(
    ("question", "says"),
    [
        # a rank of ASINs, which no enumeration lists: the rows are those in sight
        ("上周销量top3的asin是哪几个", ["账号无权查看范围内的ASIN不在结果中", "排名、个数或合计"]),
        ("B0D3456789上个月销售额在所有asin里排老几", ["ASIN不在结果中"]),
        ("所有asin昨天可售库存从高到低排下", ["ASIN不在结果中"]),
        # a rank of listed members names the ones it is among, and keeps its one row
        ("上个月哪个部门销售额最高", ["当前账号可见的部门共 3 个"]),
        ("黑五当天各部门销售额排名", ["当前账号可见的部门共 3 个"]),
        # a count of the members past a bound: the member listed with no row is told apart
        ("上个月销售额大于0的sku有几个", ["当前账号可见的公司SKU共 4 个", "名单中不在结果里的"]),
        # rows of every listed member name them too: one in sight may have no row in sight
        ("上周各国家销量", ["当前账号可见的国家共 3 个", "或它的行都在账号看不到的"]),
        ("11月各个sku日均卖多少", ["当前账号可见的公司SKU共 4 个", "或它的行都在账号看不到的部门"]),
        # a change of each, and a total of everything
        ("上周跟上上周比 各个asin销量变化咋样", ["ASIN不在结果中"]),
        ("上周销量多少", ["账号看不到的数据不计在内"]),
        ("上个月每天的销售额", ["账号看不到的数据不计在内"]),
    ],
)
def test_rows_over_members_say_they_are_the_visible_ones(tmp_path, question, says):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    [note] = visible_notes(contract)
    assert all(words in note for words in says), note
    # the members the account lists are named where the rows could leave one of them out
    listed = re.search(r"当前账号可见的\S+?共 \d+ 个", note) is not None
    assert listed == any("当前账号可见的" in words for words in says), note


@pytest.mark.parametrize(
    ("question", "limit"),
    [
        # one row of three: the two left out by the limit have rows all the same
        ("上个月哪个部门销售额最高啊", 1),
        ("上周销量前两名的部门", 2),
        # every row returned: a listed member with none has no visible rows
        ("上个月销量最高的sku", None),
    ],
)
def test_only_every_row_returned_tells_a_missing_member_it_has_none(tmp_path, question, limit):
    contract = plan_today("example", question, tmp_path)
    query = planned(contract)
    assert (query["limit"], query["orderBy"][0]["desc"]) == (limit, True)
    [note] = visible_notes(contract)
    assert re.search(r"当前账号可见的\S+?共 \d+ 个", note), note
    assert ("名单中不在结果里的" in note) == (limit is None), note


@pytest.mark.parametrize(
    ("question", "members", "cut_by"),
    [
        # 美国's rows lie in a department out of sight as well: its figure lacks them
        ("上月美国的销售额", "“美国”", "部门、渠道、公司SKU"),
        ("上个月US和CA的销量", "“美国”、“加拿大”", "部门、渠道、公司SKU"),
        ("现在美国的可售库存", "“美国”", "部门、渠道、公司SKU"),
        # a department in sight, whose rows other fields of the account's sight still cut
        ("九部上周销售额", "“九部”", "渠道、国家、公司SKU"),
        ("一部和二部上周销售额差多少", "“销售一部”、“销售二部”", "渠道、国家、公司SKU"),
        ("B0C1234567上个月销量", "“B0C1234567”", "部门、渠道、国家、公司SKU"),
    ],
)
def test_named_members_say_their_figures_hold_the_visible_rows(tmp_path, question, members, cut_by):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    [note] = visible_notes(contract)
    assert f"{members}的数值只含{cut_by}都在其授权范围内的行" in note, note
    assert f"不得当作{members}的全部数值汇报" in note, note


@pytest.mark.parametrize(
    "question",
    [
        # every field of the account's sight kept to a member in sight: no row can be hidden
        "九部美国星禾-美国QM20031上周销量",
        # a share of one member in another divides by that member, not by what is in sight
        "上月日本占加拿大的几成",
    ],
)
def test_rows_that_nothing_out_of_sight_could_change_carry_no_such_note(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    assert visible_notes(contract) == []


# the last place among listed members, and a share of the whole, say so in their own notes
@pytest.mark.parametrize("question", ["上月销售额最低的国家", "9部上周销售额是多少 占全公司多少"])
def test_a_note_that_says_it_already_is_not_doubled(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert sum("当前账号有权查看" in t or "账号无权查看" in t for t in disclosures(contract)) == 1


@pytest.mark.parametrize(
    ("question", "notes"),
    [
        ("9部上周销售额是多少", ["部门“9部”即当前账号的“九部”"]),
        ("销售1部上周销量", ["部门“销售1部”即当前账号的“销售一部”"]),
        ("部门是9部的上周销量", ["部门“9部”即当前账号的“九部”"]),
        # a short name has its own note, once; a name as the account writes it has none
        (
            "9部和2部上周销量",
            ["部门“9部”即当前账号的“九部”", "部门“2部”在当前账号只对应“销售二部”"],
        ),
        ("九部上周销量", []),
        ("qm10023上周销量", []),
        # a country's code or short form, beside its name and its site, which need none
        ("US上周销量", ["国家“US”即当前账号的“美国”"]),
        ("美国和CA上周销量对比", ["国家“CA”即当前账号的“加拿大”"]),
        ("美加上周销量", ["国家“美加”指“美国”、“加拿大”"]),
        ("美国站上周销量", []),
        # the same after a label, and a channel whose country is written as its code
        ("国家是US的上周销量", ["国家“US”即当前账号的“美国”"]),
        ("国家为美加的上周销量", ["国家“美加”指“美国”、“加拿大”"]),
        ("国家是美国站的上周销量", []),
        ("星禾-CA上周销量", ["渠道“星禾-CA”即当前账号的“星禾-加拿大”"]),
        ("渠道是远川-US的上周销量", ["渠道“远川-US”即当前账号的“远川-美国”"]),
        ("渠道是星禾-美国的上周销量", []),
    ],
)
def test_a_member_written_otherwise_says_how_it_was_read(tmp_path, question, notes):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    mapped = [
        t for t in disclosures(contract) if any(w in t for w in ("即当前账号的", "只对应", "”指“"))
    ]
    assert [any(note in text for text in mapped) for note in notes] == [True] * len(notes)
    assert len(mapped) == len(notes), mapped


@pytest.mark.parametrize(
    ("question", "why"),
    [
        ("下个月哪个asin会卖的最好", "今天之后"),
        ("明天库存够卖吗", "今天之后"),
        ("11月第一周和最后一周哪个销售额高", "「第一周」可指"),
    ],
)
def test_a_time_that_no_window_holds_shows_no_dates(tmp_path, question, why):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    header = contract["model_view"]["time_scope_zh"]
    assert header.startswith("待确认（") and why in header, header
    assert "2026-12-01 ~ 2026-12-30" not in header and "近30天（默认" not in header


def test_a_question_with_no_time_still_shows_the_default_window(tmp_path):
    header = plan_today("example", "各部门对比一下", tmp_path)["model_view"]["time_scope_zh"]
    assert header.startswith("近30天（默认）：2026-12-01 ~ 2026-12-30")


@pytest.mark.parametrize(
    ("question", "offer"),
    [
        ("双11那天出了多少单", "「订单数」按订单计，账号没有订单数，可改问售出的件数"),
        ("上月订单量前三的国家", "「订单量」按订单计"),
        ("上周单量多少", "「单量」按订单计"),
        # a price per order keeps its own offer, the amount over the units
        ("上个月客单价最高的asin", "销售额 ÷ 销量"),
    ],
)
def test_a_count_of_orders_is_offered_the_units_sold(tmp_path, question, offer):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    [ask] = contract["model_view"]["clarification_messages_zh"]
    assert ask.count(offer) == 1, ask
    assert ask.count("按订单计") == 1, ask


@pytest.mark.parametrize(
    ("question", "asks"),
    [
        # the figure, the rows and the time, all open: one message names the three
        ("帮我排个名", [["请写明要查其中哪一个", "按哪个维度排名", "和时间范围"]]),
        # a rank with the figure named keeps its own ask of the rows, with no word of the figure
        ("上个月销售额前五", [["按哪个维度排名"]]),
        # the time and the figure taken for it, confirmed in one message
        ("各部门对比一下", [["确认是否使用默认近30天", "确认所问的指标", "按销售额比较"]]),
        # a change needs two periods, and its figure is the amount unless named
        ("增长最快的渠道是哪个", [["本期和对比期", "确认所问的指标", "按销售额比较"]]),
        ("哪个asin销量涨得最多", [["本期和对比期"]]),
        ("哪个渠道销量变化最大", [["本期和对比期"]]),
        # a change read day by day is the rows of one window: only the window is asked
        ("各部门销量变化", [["确认是否使用默认近30天"]]),
        ("各国家销量的变化趋势", [["确认是否使用默认近30天"]]),
    ],
)
def test_an_ask_names_everything_the_question_leaves_open(tmp_path, question, asks):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    messages = contract["model_view"]["clarification_messages_zh"]
    assert len(messages) == len(asks), messages
    # the ask of the default window stands alone, never beside that of recommended fields
    reasons = contract["model_view"]["clarification_reason_codes"]
    assert "recommended_fields_confirmation" not in reasons, reasons
    for message, words in zip(messages, asks, strict=True):
        assert all(word in message for word in words), message
