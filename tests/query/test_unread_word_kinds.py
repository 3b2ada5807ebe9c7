"""A passage that no reader took is judged by the kinds of word in it. Function words only
(particles, prepositions, conjunctions, pronouns, measure words after a count or a pronoun, modal
particles, greetings and thanks, the light verbs of asking, English filler) ask nothing, where the
plan gives what they ask for; a passage that names something or changes a figure asks, and the ask
says which kind of word stopped it. On both accounts."""

import pytest

from support.period_plans import accounts, plan
from support.unread import unread_quoted

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import

ACCOUNTS = ["example", "second"]
CONTENT = "可能指商品、颜色、品类、活动或名称"
MEANING_MESSAGE = (
    "请求中有表述未能识别（数字、时间、排名、比较、平均、占比或否定），按已识别的部分查询会答非所问，"
    "请确认其含义或换一种说法后重新提问。"
)
CONTENT_MESSAGE = (
    "请求中有表述未能识别（如商品、款式、颜色、品类、活动或名称），按已识别的部分查询会答非所问，请确认"
    "其含义或换一种说法后重新提问。"
)


def rows(field, limit=None):
    return [field] if field else [], limit


TOTAL = rows(None)

# Each question, and the rows and limit its plan must give.
FUNCTION_WORDS_ONLY = [
    # the light verbs of asking, and what follows them
    ("帮我拉一下上周各渠道的销量", rows("channel_name")),
    ("上周各国家的销售额，拉下", rows("country_name")),
    ("出下昨天各部门的销售额", rows("dept_name")),
    ("给查下本月各国家的销量", rows("country_name")),
    ("帮看下上周的销售额", TOTAL),
    ("给个上月各渠道的销量", rows("channel_name")),
    ("来份昨天各国家的销售额", rows("country_name")),
    # pronouns, and measure words after a pronoun or a count that a rank gave
    ("上周销量前五的渠道是哪几个", rows("channel_name", 5)),
    ("上月销售额前三的部门是哪几家", rows("dept_name", 3)),
    ("上月销量最高的三个国家是哪三个", rows("country_name", 3)),
    ("美国和日本这两个国家上月的销量", rows("country_name")),
    # counts that are their own unit
    ("上月销量最高的俩渠道", rows("channel_name", 2)),
    ("上月销量最低的仨部门", rows("dept_name")),  # the departments are listed: every row runs
    # prepositions and conjunctions
    ("关于上周的销售额", TOTAL),
    ("对于各渠道，上月的销量", rows("channel_name")),
    ("上月销量，按照国家", rows("country_name")),
    # particles, modal particles and interjections
    ("哎，上周各渠道的销量呢", rows("channel_name")),
    ("嘿 上周各国家的销量啦", rows("country_name")),
    # greetings and thanks, in either script
    ("您好 上周各渠道销量 多谢", rows("channel_name")),
    ("拜托了，昨天的销售额", TOTAL),
    ("revenue yesterday by channel thx", rows("channel_name")),
    ("hi, pls pull units last week by country", rows("country_name")),
    ("what's the revenue yesterday", TOTAL),
    # 各 after a list asks for each member's row, and 还是 between two compares them
    ("上月美国还是日本卖得多", rows("country_name")),
    ("上月美国卖得多还是日本", rows("country_name")),
    ("上周美国站的销售额高一些还是日本站", rows("country_name")),
    ("上周美国和日本各卖了多少件", rows("country_name")),
    ("上周美国和日本的销量各是多少", rows("country_name")),
    # and after the figure that follows a field's rows, each row's figure
    ("上个月各渠道销量各多少", rows("channel_name")),
    ("上周每个部门的销售额各为多少", rows("dept_name")),
    ("上月各国家销量各有多少件", rows("country_name")),
]


@pytest.mark.parametrize("account", ACCOUNTS)
@pytest.mark.parametrize(("question", "expected"), FUNCTION_WORDS_ONLY)
def test_a_passage_of_function_words_only_asks_nothing(
    accounts, tmp_path, account, question, expected
):
    contract = plan(accounts, tmp_path, account, question)
    view = contract["model_view"]
    assert contract["status"] == "planned", view.get("pending_confirmations_zh")
    template = contract["execution_ref"]["query_template"]
    dimensions = [dimension["field"] for dimension in template.get("dimensions") or []]
    assert (dimensions, template.get("limit")) == expected


# Each question, and the passages it asks about with the kind named after each.
NAMES_OR_MEANS = [
    # goods, colours, events and names that no field holds
    ("上周枕头的销量", [("枕头", CONTENT)]),
    ("上月白瓷款的销售额", [("白瓷款", CONTENT)]),
    ("上月清仓活动的销量", [("清仓活动", CONTENT)]),
    ("上月Zorvex的销量", [("Zorvex", CONTENT)]),
    # a measure word that starts a name, or stands for goods, names them
    ("上月台灯的销量", [("台灯", CONTENT)]),
    ("上月盒的销量", [("盒", CONTENT)]),
    ("上月拉杆箱的销量", [("拉杆箱", CONTENT)]),  # and so do a light verb and its measure word
    # a list left open, and a pronoun that stands for a thing named elsewhere
    ("上月美国、日本等国家的销量", [("等", CONTENT)]),
    ("上月这个的销量", [("这个", CONTENT)]),
    # words that a closed class holds but that name a place or set two members against each
    # other, and up, which says a figure rose or names a brand
    ("上月按地区的销量", [("按地区", CONTENT)]),
    ("上月地区的销售额", [("地区", CONTENT)]),
    ("上月美国对日本的销量", [("对", CONTENT)]),
    ("revenue up last month?", [("up", CONTENT)]),
    ("units of Up & Up last week", [("Up", CONTENT)]),
    # words of meaning, each named by its kind
    ("上月旺季的销售额", [("旺季", "时间")]),
    ("上月淡季的销售额", [("淡季", "时间")]),
    ("上周销售额翻倍了吗", [("翻倍", "比较")]),
    ("上月不含税的销售额", [("不含税", "否定")]),
    ("上月销售额的一成是多少", [("一成", "数字、占比")]),
    ("上月第二批货的销量", [("第二批货", "数字、排名")]),
    # a count asked for again that the plan does not give
    ("上周销量前五的渠道是哪六个", [("哪六个", "数字")]),
    # 各 with one member has no rows to part
    ("上周美国各卖了多少件", [("各", "比较")]),
    ("上月销量各多少", [("各", "比较")]),
    # rows refused that no reader can leave out, though a word for orders or data stands in
    # them, or the refusal opens as a follow-up does
    ("删除测试订单后的上月销量", [("删除测试订单后", "时间、否定")]),
    ("上月销量，不含刷单订单", [("不含刷单订单", "否定")]),
    ("去掉重复数据后的上月销量", [("去掉重复数据后", "时间、否定")]),
    # and both kinds in one question
    ("上月枕头没到货的销量", [("枕头没到货", "否定")]),
    ("上月枕头的销量thx 不含税", [("枕头", CONTENT), ("不含税", "否定")]),
]


@pytest.mark.parametrize("account", ACCOUNTS)
@pytest.mark.parametrize(("question", "quoted"), NAMES_OR_MEANS)
def test_a_passage_that_names_or_means_something_asks_and_says_its_kind(
    accounts, tmp_path, account, question, quoted
):
    contract = plan(accounts, tmp_path, account, question)
    assert contract["status"] == "clarify_required"
    assert "query_template" not in contract["execution_ref"]
    assert contract["model_view"]["clarification_reason_codes"][-1] == "unread_passage"
    assert unread_quoted(contract) == quoted


@pytest.mark.parametrize(
    ("question", "message"),
    [
        ("上月枕头的销量", CONTENT_MESSAGE),
        ("上周销售额翻倍了吗", MEANING_MESSAGE),
        (
            "上月枕头的销量，不含税",
            "请求中有表述未能识别（如商品、款式、颜色、品类、活动或名称，以及数字",
        ),
    ],
)
def test_the_message_names_the_kinds_of_word_that_stopped_the_plan(
    accounts, tmp_path, question, message
):
    contract = plan(accounts, tmp_path, "example", question)
    assert contract["model_view"]["clarification_messages_zh"][-1].startswith(message)
