"""What the answer is told of a reading, and what an ask gives as its reason, must be true and
whole: a bound says whether its own number is kept, a pick says which row answers, a yes-or-no
asked of each member is answered member by member, a label before a code is read as the code's
field, a chat ending is no goods, a display note quotes the text as typed, and an ask says why
it stops. Planned on the example account, today pinned to 2026-12-30."""

import pytest

from support.accounts import plan_today as plan
from support.accounts import today  # noqa: F401
from support.filter_plans import plan as filter_plan
from support.second_account import ListedAccount

RUN, ASK = "planned", "clarify_required"


def told(contract):
    return contract.get("answer_contract", {}).get("required_disclosures_zh", [])


def asked(contract):
    assert contract["status"] == ASK, told(contract)
    return "".join(contract["model_view"]["clarification_messages_zh"])


def planned(contract):
    assert contract["status"] == RUN, contract["model_view"].get("clarification_messages_zh")
    return "\n".join(told(contract))


def filtered(contract):
    """The filters other than the window's days."""
    template = contract["execution_ref"]["query_template"]
    return {f["field"]: f["value"] for f in template["filters"] if f["field"] != "biz_date"}


# Each bound says whether rows at the number itself meet it.
@pytest.mark.parametrize(
    ("question", "reading"),
    [
        ("近30天销量不少于200的ASIN", "“销量”不少于200，含该数值本身"),
        ("上月销售额不低于3万的部门", "“销售额”不低于3万，含该数值本身"),
        ("上周销量不超过50的渠道", "“销量”不超过50，含该数值本身"),
        ("上周销量不高于50件的国家", "“销量”不高于50件，含该数值本身"),
        ("上月销量大于等于100的ASIN", "“销量”大于等于100，含该数值本身"),
        ("上月销量不到300的SKU", "“销量”不到300，不含该数值本身"),
        ("上月销售额不足2万的ASIN", "“销售额”不足2万，不含该数值本身"),
        ("近7天销量没到30的渠道", "“销量”没到30，不含该数值本身"),
        # 达到 keeps the number, and not reaching it leaves it out
        ("上周销量达到100的国家", "“销量”达到100，含该数值本身"),
        ("上月销量没达到500的SKU", "“销量”没达到500，不含该数值本身"),
        ("近7天销量没有达到80的渠道", "“销量”没有达到80，不含该数值本身"),
        ("上月销售额未能达到5万的部门", "“销售额”未能达到5万，不含该数值本身"),
        # the plain words are told too: staff read 超过 and 低于 both ways
        ("上月销售额超过2万的ASIN", "“销售额”超过2万，不含该数值本身）"),
        ("上周销量大于100的渠道", "“销量”大于100，不含该数值本身"),
        ("上月销量低于50的SKU", "“销量”低于50，不含该数值本身"),
        ("近7天销量小于20的国家", "“销量”小于20，不含该数值本身"),
        ("上月销量100以下的ASIN", "“销量”100以下，含该数值本身"),
        ("上月销量300以上的ASIN", "“销量”300以上，含该数值本身"),
    ],
)
def test_a_bound_says_whether_its_own_number_is_kept(tmp_path, question, reading):
    assert reading in planned(plan("example", question, tmp_path))


# A pick of one end of a price names the row that answers; a count of rows names none.
@pytest.mark.parametrize(
    ("question", "row"),
    [
        ("上月单价最高的SKU", "回答须取“单价”最高的那一行作为结果"),
        ("近30天单价最低的ASIN", "回答须取“单价”最低的那一行作为结果"),
        ("上月单价最便宜的渠道", "回答须取“单价”最低的那一行作为结果"),
        ("上月单价前3的ASIN", None),
    ],
)
def test_a_pick_of_a_price_names_the_row_that_answers(tmp_path, question, row):
    notes = planned(plan("example", question, tmp_path))
    if row is None:
        assert "那一行作为结果" not in notes and "后取前 3 行" in notes, notes
    else:
        assert row in notes, notes


# Asked of each member, yes or no: every member is answered, those that fail too. Which of them,
# or whether any, keeps the rows that meet it.
@pytest.mark.parametrize(
    ("question", "each"),
    [
        ("每个SKU都还有货吗", "公司SKU"),
        ("各ASIN现在还有货吗", "ASIN"),
        ("各国上月销量超过1000吗", "国家"),
        # 有没有 in the bound asks it of each member too
        ("每个渠道上周销售额有没有超过3000", "渠道"),
        ("哪些SKU还有货", None),
        ("有没有上月销量超过500的ASIN", None),
    ],
)
def test_a_whether_asked_of_each_member_answers_every_member(tmp_path, question, each):
    notes = planned(plan("example", question, tmp_path))
    if each is None:
        assert "逐个" not in notes and "回答须只取满足该条件的行" in notes, notes
    else:
        assert f"回答须逐个“{each}”作答" in notes and "答“否”并写出其名称" in notes, notes


@pytest.mark.parametrize(
    ("question", "each"),
    [
        ("各国在途还有货吗", "国家"),
        ("每个SKU在途还有货没", "公司SKU"),
        ("各ASIN在途还有货吗", "ASIN"),
    ],
)
def test_a_whether_any_of_another_level_is_left_answers_every_member(tmp_path, question, each):
    notes = planned(plan("example", question, tmp_path))
    assert f"每个“{each}”的“在途库存”是否还有" in notes, notes
    assert f"回答须逐个“{each}”作答" in notes, notes


# 货号, 款号 and 编号 label the code after them, which is read in its own field and told.
@pytest.mark.parametrize(
    ("question", "label", "field", "code"),
    [
        ("货号QM20031上周销量", "货号", "qm_sku", "QM20031"),
        ("款号 QM10024 上月卖了多少", "款号", "qm_sku", "QM10024"),
        ("编号B0C2345678近7天销售额", "编号", "asin", "B0C2345678"),
        ("商品编号：B0C1234567上月销量", "商品编号", "asin", "B0C1234567"),
        # the word SKU written against the code: the SKU, and no ASIN of that spelling
        ("SKUQM10024上周销量", "SKU", "qm_sku", "QM10024"),
        ("近7天skuqm20031卖了多少", "sku", "qm_sku", "QM20031"),
    ],
)
def test_a_label_before_a_code_is_read_as_its_field(tmp_path, question, label, field, code):
    contract = plan("example", question, tmp_path)
    notes = planned(contract)
    assert filtered(contract) == {field: code}
    assert f"原文「{label}」是其后编码“{code}”的标签" in notes, notes


def test_a_code_written_against_sku_joins_the_codes_listed_beside_it(tmp_path):
    contract = plan("example", "上月SKUQM10023和QM10024的销量", tmp_path)
    planned(contract)
    assert filtered(contract) == {"qm_sku": ["QM10023", "QM10024"]}


@pytest.mark.parametrize(
    ("question", "named"),
    [
        ("货号QM99999上周销量", "QM99999"),
        ("SKUQM99999上周销量", "公司SKU“QM99999”"),
        # the number of an order is no product's code, whatever its label says
        ("订单编号1234567890上月销售额", "“编号”"),
    ],
)
def test_a_labelled_code_that_the_account_lacks_still_asks(tmp_path, question, named):
    assert named in asked(plan("example", question, tmp_path))


# A chat ending after 卖了多少 counts no goods; goods after it still do.
@pytest.mark.parametrize(
    ("question", "runs"),
    [
        ("上周QM10023卖了多少鸭鸭", True),
        ("上个月九部卖了多少滴", True),
        ("上个月九部卖了多少丫丫！", True),
        ("上个月卖了多少鸭绒被", False),
    ],
)
def test_a_chat_ending_is_dropped_only_where_nothing_else_reads_it(tmp_path, question, runs):
    contract = plan("example", question, tmp_path)
    if not runs:
        asked(contract)
        return
    planned(contract)
    metrics = [m["field_name"] for m in contract["execution_ref"]["metrics"]]
    assert metrics == ["sales_amount", "units"], metrics


# A note quotes the words as typed, full-width marks and digits as they are.
@pytest.mark.parametrize(
    ("question", "quoted"),
    [
        ("上月各渠道销量，单位：千件", "原文“单位：千件”是结果的显示要求"),
        ("上月各国销售额，保留２位", "原文“保留２位”是结果的显示要求"),
        ("上月销量不少于５００的SKU", "“销量”不少于５００，含该数值本身"),
    ],
)
def test_a_note_quotes_the_text_as_typed(tmp_path, question, quoted):
    notes = planned(plan("example", question, tmp_path))
    assert quoted in notes, notes


# The reason of an ask is the one that stops the question.
@pytest.mark.parametrize(
    ("question", "reason", "untrue"),
    [
        ("上周推广花了多少", "当前账号的数据集都没有「广告花费」", "未能识别出明确的业务范围"),
        (
            "上个月打广告花了多少钱",
            "当前账号的数据集都没有「广告花费」",
            "未能识别出明确的业务范围",
        ),
        ("上月广告费用多少", "当前账号的数据集都没有「广告费用」", "未能识别出明确的业务范围"),
        ("推广投了多少钱上周", "当前账号的数据集都没有「广告花费」", "未能识别出明确的业务范围"),
        ("销售五部上月销量", "“销售五部”不在当前账号有权查看的部门中", None),
        ("法国站上周销售额", "“法国”不在当前账号有权查看的国家中", None),
        # the period after a labelled name is none of the name
        ("部门：研发部上月销量", "“研发部”不在当前账号有权查看的部门中", "研发部上月"),
        ("渠道为远川-法国本周的销量", "“远川-法国”", "远川-法国本周"),
    ],
)
def test_an_ask_gives_its_true_reason(tmp_path, question, reason, untrue):
    message = asked(plan("example", question, tmp_path))
    assert reason in message, message
    assert untrue is None or untrue not in message, message


def test_an_event_with_open_dates_is_asked_for_its_dates_not_for_its_words(tmp_path):
    message = asked(plan("example", "Prime Big Deal Days期间各国销售额", tmp_path))
    assert "其日期因平台、卖家和年份而异" in message and "都没有" not in message, message


def test_a_shorthand_of_one_visible_member_still_plans(tmp_path):
    contract = plan("example", "一部上月销量", tmp_path)
    planned(contract)
    assert filtered(contract)["dept_name"] == "销售一部"


def test_a_name_past_a_list_that_may_be_cut_is_not_told_to_be_unseen(tmp_path):
    departments = [f"销售{number}部" for number in range(1, 601)]
    account = {"listed": ListedAccount("dept_name", departments)}
    message = asked(filter_plan(account, tmp_path, "listed", "部门：销售555部上月销量"))
    assert "已达单次枚举上限，可能不全" in message, message
    assert "不在当前账号有权查看" not in message, message


@pytest.mark.parametrize(
    ("question", "field", "member"),
    [
        ("部门：九部上月销量", "dept_name", "九部"),
        ("部门是九部上周的销售额", "dept_name", "九部"),
        ("渠道：星禾-日本上周销售额", "channel_name", "星禾-日本"),
        ("国家：日本昨天的销量", "country_name", "日本"),
        # 日本月 looks like a period inside the name: the visible channel written whole is kept
        ("渠道：星禾-日本月销售额", "channel_name", "星禾-日本"),
    ],
)
def test_a_labelled_name_ends_before_the_period_written_onto_it(tmp_path, question, field, member):
    assert filtered(plan("example", question, tmp_path))[field] == member


# Channels whose names run on past a word that ends a value after its label.
SHOPS = ["远川", "远川下沙店", "远川本月店", "远川-美国"]


@pytest.mark.parametrize(
    ("question", "member"),
    [
        ("渠道是远川下沙店上月销量", "远川下沙店"),
        ("渠道：远川上月销量", "远川"),
        ("渠道为远川-美国本周的销量", "远川-美国"),
    ],
)
def test_a_visible_member_written_whole_after_its_label_is_not_cut(tmp_path, question, member):
    contract = filter_plan(
        {"listed": ListedAccount("channel_name", SHOPS)}, tmp_path, "listed", question
    )
    assert filtered(contract)["channel_name"] == member


def test_a_member_whose_name_holds_the_period_read_is_not_taken_with_that_period(tmp_path):
    # 本月 is read as the window: 远川本月店 cannot be meant with it, nor is 远川 what was written
    account = {"listed": ListedAccount("channel_name", SHOPS)}
    contract = filter_plan(account, tmp_path, "listed", "渠道为远川本月店的销量")
    assert contract["status"] == ASK, filtered(contract)
