"""Period words with 个 typed by its sound (上格月, 这哥礼拜), the chat shorthand of English reports
(yday, last mo, L7D), chat words for the best (最给力, 最能打) and for rows split by a field (按渠道
分类), and a figure's name typed wrong right after a member (九部库寸): each plans as the words it
stands for, told how it was read, and only where it stands as those words would."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the day
from support.read_plans import planned, rows_shape, told, window

ASK = "clarify_required"


def plan(question, tmp_path):
    return plan_today("example", question, tmp_path)


def plans_alike(tmp_path, question, right):
    """The plans of the question and of the same question written right."""
    contract = plan(question, tmp_path)
    (tmp_path / "right").mkdir()
    return contract, planned(contract), planned(plan(right, tmp_path / "right"))


@pytest.mark.parametrize(
    ("question", "written", "meant"),
    [
        # 个 typed as 各, 格 or 哥 between the word of which period and the period
        ("上格月二部的销售额", "上格月", "上个月"),
        ("远川-美国上哥月卖了多少件", "上哥月", "上个月"),
        ("这各月日本站销售额", "这各月", "这个月"),
        ("本格月各部门销量", "本格月", "这个月"),
        ("上各周加拿大销量", "上各周", "上一周"),
        ("上格礼拜美国站销售额", "上格礼拜", "上个礼拜"),
        ("这哥星期九部销量", "这哥星期", "这个星期"),
        ("上上各月各国家销量", "上各月", "上个月"),
        # 礼 of 礼拜 typed by its sound
        ("上个理拜二部销售额", "理拜", "礼拜"),
        ("九部上李拜销量", "李拜", "礼拜"),
        # 名次 typed as 名字 right after the figure ranked
        ("上月各部门销售额排个名字", "排个名字", "排个名次"),
        ("本周各渠道销量排一下名字", "排一下名字", "排一下名次"),
        # a figure's name after a member's
        ("九部库寸多少", "库寸", "库存"),
        ("美国站苦存还有多少", "苦存", "库存"),
        ("星禾-日本库纯多少", "库纯", "库存"),
        ("加拿大库纯还有多少", "库纯", "库存"),
    ],
)
def test_a_slip_of_a_period_or_a_figure_plans_as_written_right_and_says_so(
    tmp_path, question, written, meant
):
    contract, slipped, right = plans_alike(tmp_path, question, question.replace(written, meant, 1))
    assert slipped == right
    assert f"原文「{written}」按「{meant}」理解（疑似笔误）" in told(contract)


@pytest.mark.parametrize(
    ("question", "right"),
    [
        ("yday sales by channel", "yesterday sales by channel"),
        ("units tdy", "units today"),
        ("sales last mo by country", "sales last month by country"),
        ("l7d units by sku", "last 7 days units by sku"),
        ("L30D sales by department", "last 30 days sales by department"),
        ("sales L2W", "sales last 2 weeks"),
        # after a field's word it is no member's code
        ("sales by asin L30D", "sales by asin last 30 days"),
        ("sku l7d销量", "sku 近7天销量"),
        ("asin yday销售额", "asin 昨天销售额"),
        # a count of shortened units
        ("sales past 3 mo by country", "sales past 3 months by country"),
        ("units last 2 wks by sku", "units last 2 weeks by sku"),
    ],
)
def test_english_shorthand_of_a_day_or_a_recent_period_reads_as_its_words(
    tmp_path, question, right
):
    _, shorthand, written = plans_alike(tmp_path, question, right)
    assert rows_shape(shorthand) == rows_shape(written)
    assert window(shorthand) == window(written)


@pytest.mark.parametrize(
    ("question", "word"), [("tmr sales", "tmr"), ("units by asin tmrw", "tmrw")]
)
def test_tomorrow_in_shorthand_asks_for_days_that_have_happened(tmp_path, question, word):
    contract = plan(question, tmp_path)
    assert contract["status"] == ASK
    asked = " ".join(contract["model_view"]["clarification_messages_zh"])
    assert f"“{word}”在今天" in asked and "还没有发生" in asked


@pytest.mark.parametrize(
    ("question", "right", "written"),
    [
        ("上月哪个渠道最给力", "上月哪个渠道最强", "最给力"),
        ("上周哪个ASIN最能打", "上周哪个ASIN最强", "最能打"),
        ("上月哪个部门最出色", "上月哪个部门最强", "最出色"),
        ("上月销量按国家分类统计", "上月销量按国家统计", "分类"),
        ("上周销售额按渠道归类", "上周销售额按渠道分", "归类"),
        ("上月ASIN分类看销量", "上月ASIN分看销量", "分类"),
        ("上月按站点归类统计销量", "上月按站点统计销量", "归类"),
        # the kinds sorted into, with a measure word between: 分一下类, 归个类
        ("上周销售额按渠道分一下类", "上周销售额按渠道分", "分一下类"),
        ("上月销量按部门归个类", "上月销量按部门分", "归个类"),
    ],
)
def test_chat_words_of_the_best_or_of_a_breakdown_plan_as_the_plain_ones(
    tmp_path, question, right, written
):
    contract, casual, plain = plans_alike(tmp_path, question, right)
    assert rows_shape(casual) == rows_shape(plain)
    assert f"原文「{written}」按" in told(contract) and "口语说法" in told(contract)
    # the figure that the rank is taken on is told of the word as written
    assert "「最强」未写明指标" not in told(contract)


@pytest.mark.parametrize(
    ("question", "countries"),
    [
        ("us vs ca sales last month", ["美国", "加拿大"]),
        ("ca or jp units yday", ["加拿大", "日本"]),
        # in is no India beside them
        ("sales in us and ca last mo", ["美国", "加拿大"]),
    ],
)
def test_lower_case_marketplace_codes_set_side_by_side_name_their_countries(
    tmp_path, question, countries
):
    dimensions, _, _, _, filters = rows_shape(planned(plan(question, tmp_path)))
    assert (dimensions, filters) == (["country_name"], {"country_name": countries})


def test_an_ask_of_the_rows_to_rank_quotes_the_chat_word_as_typed(tmp_path):
    contract = plan("上周谁最能打", tmp_path)
    assert contract["status"] == ASK
    asked = " ".join(contract["model_view"]["clarification_messages_zh"])
    assert "「最能打」要在哪些行之间排名" in asked


@pytest.mark.parametrize(
    ("question", "rows"),
    [("上月销量按sku排", ["qm_sku"]), ("上周销售额按国家排。", ["country_name"])],
)
def test_a_sort_verb_after_the_field_split_by_sorts_its_rows_naming_no_direction(
    tmp_path, question, rows
):
    contract = plan(question, tmp_path)
    dimensions, _, ordered, limit, _ = rows_shape(planned(contract))
    assert (dimensions, ordered, limit) == (rows, [], None)
    assert "用户要求了排序但未说明方向" in told(contract)


@pytest.mark.parametrize(
    ("question", "kept"),
    [
        ("线上各月销量", "上各月"),  # online, each month
        ("日本各月销量", "本各月"),  # Japan, each month
        ("美国站上各月的销售额", "上各月"),  # on the US site, each month
        ("上个月各周销量", "月各周"),  # each week of last month, typed right
        ("上月商品分类销量", "分类"),  # a category the account may hold
        ("上月每个品类归类后的销量", "归类"),
        # a shop's or a site's categories, which split no rows by the shop
        ("上月店铺分类销量", "分类"),
        ("上月全站分类销量", "分类"),
        ("上月按站分类统计销量", "分类"),
        # 上 or 下 that ends a word of a place or a list, before 各月 (each month)
        ("亚马逊上各月的销量", "上各月"),
        ("报表上各月的销售额", "上各月"),
        ("市场上各周销量", "上各周"),
        ("如下各月的销量", "下各月"),
    ],
)
def test_a_word_that_only_looks_like_a_slip_stays_as_written(tmp_path, question, kept):
    contract = plan(question, tmp_path)
    said = contract.get("answer_contract", {}).get("required_disclosures_zh", [])
    said = " ".join([*said, *contract["model_view"].get("clarification_messages_zh", [])])
    assert f"原文「{kept}」按" not in said
