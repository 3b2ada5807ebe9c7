"""Each part of a question plans or asks: pieces asked after a sale, pieces left, the mean of a
member's days after a total, and a rank asked of each of several figures."""

import pytest

from support.accounts import plan_today as plan
from support.accounts import today  # noqa: F401


def metrics(contract):
    return [metric["label_zh"] for metric in contract["execution_ref"]["metrics"]]


def told(contract):
    return " ".join(contract["answer_contract"].get("required_disclosures_zh", []))


def asks(contract):
    return " ".join(contract["model_view"].get("clarification_messages_zh", []))


@pytest.mark.parametrize(
    "question",
    ["上周卖了多少钱，还有多少件", "九部上个月卖了多少钱 还有几件", "本月销售额多少，还有多少件"],
)
def test_pieces_asked_with_still_after_a_sale_are_the_units_sold_told(tmp_path, question):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned", asks(contract)
    assert metrics(contract) == ["销售额", "销量"]
    assert "按销量（卖出的件数）作答" in told(contract)


@pytest.mark.parametrize(
    ("question", "planned"),
    [
        # the pieces left are stock: alone they plan it, after a sale they ask for two steps
        ("加拿大站还剩多少件", True),
        ("可售库存还剩多少件", True),
        ("上周美国站卖了多少钱，美国站还剩多少件", False),
        ("昨天销量多少 剩下多少件", False),
        ("上个月美国卖了多少钱，还有多少件货", False),
        # the pieces not sold yet are what is left, however they are asked
        ("B0C1234567还有多少件没卖", True),
        ("昨天卖了多少钱还有多少件没卖", False),
        ("上周卖了多少钱，还有几件没卖", False),
    ],
)
def test_pieces_left_are_stock(tmp_path, question, planned):
    contract = plan("example", question, tmp_path)
    if planned:
        assert contract["status"] == "planned", asks(contract)
        assert metrics(contract) == ["可售库存"]
    else:
        assert contract["status"] == "clarify_required"
        assert "不在同一个数据集中" in asks(contract) and "可售库存" in asks(contract)


@pytest.mark.parametrize(
    "question", ["本月销量多少 日本平均每天呢", "上周销售额多少，美国平均每天呢"]
)
def test_a_member_mean_after_a_total_asks_rather_than_drop_the_total(tmp_path, question):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert "前一句没有限定国家" in asks(contract)


def test_rows_of_each_day_of_a_member_after_a_total_keep_the_total(tmp_path):
    contract = plan("example", "本月销量多少 日本每天呢", tmp_path)
    assert contract["status"] == "planned"
    assert "前一问" in told(contract)


EACH_FIRST = "各要一个排名"


@pytest.mark.parametrize(
    ("question", "note"),
    [
        ("上月销售额和销量最高的ASIN分别是哪个", EACH_FIRST),
        ("上周销量和销售额最高的国家各是哪个", EACH_FIRST),
        ("上周销售额最高的国家和销量最高的国家", EACH_FIRST),
        # the price is named first, and the amount it queries is not
        ("上月单价和销量，哪个ASIN最高", EACH_FIRST),
        ("上月单价最高、销量最高的ASIN", "另对“销量”要求了排名"),
        # the other rank may come before the price's own, and 分别 before the rank
        ("上月销量最高、单价最高的ASIN", "另对“销量”要求了排名"),
        ("上月销量和销售额分别最高的ASIN", EACH_FIRST),
        ("哪个国家上月销售额和销量都最高", EACH_FIRST),
        ("上月销售额和销量最低的国家各是哪个", "分别取最低的一行"),
        ("上月单价最高、销量最低的ASIN", "按“销量”从低到高另取排第一的行"),
        ("上月均价最高和销售额最高的SKU", "另对“销售额”要求了排名"),
    ],
)
def test_a_rank_of_each_figure_reads_each_first_row_off_unsorted_rows(tmp_path, question, note):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned", asks(contract)
    template = contract["execution_ref"]["query_template"]
    assert not template.get("orderBy") and template.get("limit") is None
    assert note in told(contract)
    assert "最先提到的指标“销售额”" not in told(contract)


@pytest.mark.parametrize(
    ("question", "first"),
    [("上月销售额和销量前3的ASIN", "销售额"), ("上月销量和销售额，哪个SKU最高", "销量")],
)
def test_one_rank_over_a_list_ranks_by_the_first_named_told(tmp_path, question, first):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned"
    assert f"最先提到的指标“{first}”" in told(contract)
    assert EACH_FIRST not in told(contract)


@pytest.mark.parametrize(
    "question", ["上月销量前3的ASIN里单价最高的是哪个", "上月销售额前五的SKU，哪个单价最高"]
)
def test_a_rank_that_picks_the_rows_a_price_is_ranked_within_is_no_rank_of_its_own(
    tmp_path, question
):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned"
    assert "另对" not in told(contract)
