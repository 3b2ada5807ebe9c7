"""The words of chat around a figure: 货 beside a stock level is that level, a particle typed by its
sound closes the question and asks nothing, dear and cheap rank the price a unit sold at, and a
question of when goods arrive is asked as the arrival date the account lacks, offering the stock
in transit. Where the same characters may name goods or keep rows, the question still asks."""

import pytest

from support.accounts import plan_today, read, today  # noqa: F401  today pins the business day
from support.read_plans import asks, told

RUN, ASK = "planned", "clarify_required"
UNMEASURED = "口语说法：原文没有给出比较的标准，回答给出数值即可，不得自行评判多少或高低"


def plan(question, tmp_path):
    return plan_today("example", question, tmp_path)


@pytest.mark.parametrize(
    ("question", "metric", "dimensions"),
    [
        ("在途还有货吗", "inbound_qty", []),
        ("在途库存还有没有货", "inbound_qty", []),
        ("在途还有多少货", "inbound_qty", []),
        # what is left after a level named whole is that level's, and no sellable stock beside it
        ("加拿大在途库存还有多少货呢", "inbound_qty", []),
        ("可售的还有货没", "sellable_qty", []),
        ("可售库存有货没有？", "sellable_qty", []),
        ("九部预留还有货吗", "reserved_qty", []),
        ("在途的还有货不", "inbound_qty", []),
        ("可售的货多不多", "sellable_qty", []),
        # each SKU's own level tells whether it has any, with no bound on the sellable level
        ("各SKU在途还有货吗", "inbound_qty", ["公司SKU"]),
        ("每个ASIN可售还有多少货呀", "sellable_qty", ["ASIN"]),
        # with no level named, whether any is left is the sellable stock, as 还有多少货 is
        ("日本站还有货吗", "sellable_qty", []),
        ("QM10023有货没", "sellable_qty", []),
    ],
)
def test_goods_beside_a_stock_level_is_that_level(tmp_path, question, metric, dimensions):
    contract = plan(question, tmp_path)
    status, metrics, named, _ = read(contract)
    assert (status, metrics, named) == (RUN, [metric], dimensions), asks(contract)
    assert "可售库存”大于0" not in told(contract) or metric == "sellable_qty"


@pytest.mark.parametrize(
    ("question", "written"),
    [
        ("在途的货够不够", "够不够"),
        ("可售库存还够吗", "还够吗"),
        ("在途货够吗？", "够吗"),
        ("可售库存够不够卖", "够不够卖"),
    ],
)
def test_whether_the_stock_will_do_gives_the_level_and_judges_nothing(tmp_path, question, written):
    contract = plan(question, tmp_path)
    assert read(contract)[0] == RUN, asks(contract)
    assert f"原文「{written}」" in told(contract) and UNMEASURED in told(contract)


@pytest.mark.parametrize(
    ("question", "why"),
    [
        # rows kept by a state of a level other than the sellable one: no bound reads it
        ("哪些SKU在途还有货", "可售库存以外的库存状态"),
        ("在途有货的SKU", "可售库存以外的库存状态"),
        # 货 that no stock level stands beside, and 鸭 inside a word, may name goods
        ("上周卖了多少烤鸭", "请写明要查其中哪一个"),
        ("丫头款上周销量多少", "丫头"),
        ("鸭绒被上周销量多少", "鸭绒被"),
        # a clause of them alone that opens the question may be what it asks of
        ("鸭，上周销量多少", "“鸭”"),
        # a word of chat joined to more words may be a name, quoted whole
        ("好孩子上周销量多少", "“好孩子”"),
        ("那头灯上个月卖了多少", "“头灯”"),
        # or a word of its own: 好销 sells well, 那批 and 那2个 point back
        ("好销的ASIN上个月销量", "“好销”"),
        ("好上架的ASIN上周销售额", "“好上架”"),
        ("那批货在日本上周卖了多少件", "“那批货在”"),
        ("那笔订单上个月的销售额是多少", "“那笔”"),
        ("那2个国家上个月的销量对比", "“那2个”"),
    ],
)
def test_goods_and_particles_that_may_name_something_still_ask(tmp_path, question, why):
    contract = plan(question, tmp_path)
    assert read(contract)[0] == ASK
    assert why in asks(contract)


@pytest.mark.parametrize("particle", ["鸭", "丫", "滴", "嗷", "鸭鸭", "？丫丫", "嗷~"])
@pytest.mark.parametrize("question", ["上周卖多少钱", "九部在途库存有多少"])
def test_a_particle_typed_by_its_sound_closes_the_question(tmp_path, question, particle):
    (tmp_path / "plain").mkdir()
    plain = read(plan(question, tmp_path / "plain"))
    contract = plan(question + particle, tmp_path)
    assert read(contract) == plain, asks(contract)
    assert plain[0] == RUN


@pytest.mark.parametrize(
    ("question", "dimension", "way"),
    [
        ("上月单价最贵的是哪个ASIN", "ASIN", "从高到低"),
        ("上月均价最便宜的国家", "国家", "从低到高"),
        ("上月各部门单价，哪个最贵", "部门", "从高到低"),
        # a rank apart from the price, with no other figure named, is the price's and not the
        # amount's
        ("上月各国家的均价里哪个最低", "国家", "从低到高"),
        ("上月哪个SKU卖得最便宜", "公司SKU", "从低到高"),
        ("上月哪个渠道卖的最贵", "渠道", "从高到低"),
    ],
)
def test_dear_and_cheap_rank_the_price_a_unit_sold_at(tmp_path, question, dimension, way):
    contract = plan(question, tmp_path)
    status, metrics, named, _ = read(contract)
    assert (status, sorted(metrics), named) == (RUN, ["sales_amount", "units"], [dimension])
    assert "除以“销量”" in told(contract) and f"{way}排定名次" in told(contract)
    assert not contract["execution_ref"]["query_template"]["orderBy"]


@pytest.mark.parametrize(
    ("question", "why"),
    [
        # 产品 may be either field of goods, and the ask names both
        (
            "上月单价最高的产品",
            "原文「产品」可指ASIN，也可指公司SKU：请确认按哪一个列出；确认后逐行返回“销售额”和"
            "“销量”，每行的“单价”为“销售额”除以“销量”",
        ),
        ("上月哪个产品销量最高", "原文「产品」可指ASIN，也可指公司SKU"),
        # a price per order needs the orders, which the account lacks
        ("上月客单价最高的国家", "按订单计，账号没有订单数"),
    ],
)
def test_prices_that_the_rows_cannot_settle_ask_why(tmp_path, question, why):
    contract = plan(question, tmp_path)
    assert read(contract)[0] == ASK
    assert why in asks(contract) and "同名物理字段" not in asks(contract)


@pytest.mark.parametrize(
    ("question", "lacking", "why"),
    [
        ("啥时候能到货", "到货日期", "问的是货何时到"),
        ("在途的货几时会到", "到货日期", "问的是货何时到"),
        ("B0C1234567多久才能到仓", "到货日期", "问的是货何时到"),
        ("什么时候预计到达", "到货日期", "问的是货何时到"),
        # whether it has come is no more in the rows than when, and is asked as what it is
        ("在途的货到货了吗", "到货记录", "问的是货到了没有"),
        ("货到了没", "到货记录", "问的是货到了没有"),
        ("QM10023入仓了吗", "到货记录", "问的是货到了没有"),
    ],
)
def test_when_goods_arrive_asks_for_the_date_the_account_lacks(tmp_path, question, lacking, why):
    contract = plan(question, tmp_path)
    assert read(contract)[0] == ASK
    assert f"没有「{lacking}」" in asks(contract) and f"「{lacking}」{why}" in asks(contract)
    assert "可改问在途库存" in asks(contract)


@pytest.mark.parametrize(
    "question",
    [
        # 货 that goes on into a word of its own is no stock left
        "还有货款吗",
        "剩多少货款",
        "有没有货号",
        "还有货源吗",
        "上月还有多少货款",
        # goods not shipped or not come are no level of stock
        "有货没发",
        "有货没到",
    ],
)
def test_goods_words_after_whether_any_is_left_read_no_stock(tmp_path, question):
    contract = plan(question, tmp_path)
    status, metrics, _, _ = read(contract)
    assert status == ASK and "sellable_qty" not in metrics, asks(contract)


@pytest.mark.parametrize(
    ("question", "written"),
    [("QM10023有货吗", "有货吗"), ("美国站现在有货吗", "有货吗"), ("九部有货不", "有货不")],
)
def test_whether_in_stock_with_no_level_reads_the_sellable_level_and_says_so(
    tmp_path, question, written
):
    contract = plan(question, tmp_path)
    status, metrics, _, _ = read(contract)
    assert (status, metrics) == (RUN, ["sellable_qty"]), asks(contract)
    assert f"「{written}」按可售库存查询" in told(contract)


@pytest.mark.parametrize("particle", ["丫", "嗷", "哈"])
def test_a_particle_after_how_much_sold_is_no_goods_counted(tmp_path, particle):
    (tmp_path / "plain").mkdir()
    plain = read(plan("上周卖了多少", tmp_path / "plain"))
    assert read(plan("上周卖了多少" + particle, tmp_path)) == plain
    assert plain[0] == RUN


@pytest.mark.parametrize(
    ("question", "way", "limit", "other"),
    [
        # the price opens the list the rank closes, and ranks, as the first figure named does
        ("上月单价和销售额最高的ASIN", "从高到低", "", "销售额"),
        ("上月单价、销量最低的国家", "从低到高", "", "销量"),
        ("上月单价和销量前三的ASIN", "从高到低", "后取前 3 行", "销量"),
    ],
)
def test_a_price_named_first_beside_another_figure_ranks(tmp_path, question, way, limit, other):
    contract = plan(question, tmp_path)
    assert read(contract)[0] == RUN, asks(contract)
    assert f"再按“单价”{way}排定名次{limit}（" in told(contract)
    assert f"本次按最先提到的“单价”排名，“{other}”随各行一并返回" in told(contract)
    assert "最先提到的指标" not in told(contract)
    template = contract["execution_ref"]["query_template"]
    assert not template["orderBy"] and not template.get("limit")


def test_a_price_right_before_the_rank_says_the_figure_before_it_does_not_rank(tmp_path):
    contract = plan("上月销量与单价最高的ASIN", tmp_path)
    assert read(contract)[0] == RUN, asks(contract)
    assert "再按“单价”从高到低排定名次" in told(contract)
    assert "名次按排名词所在的“单价”排定，“销量”随各行一并返回" in told(contract)


@pytest.mark.parametrize(
    ("question", "dimensions", "days"),
    [
        # a word of chat that opens the question, before the members, a period or a figure
        ("好…日本和美国上个月销量对比", ["国家"], ("2026-11-01", "2026-11-30")),
        ("那九部和二部上周销售额比一下呢", ["部门"], ("2026-12-21", "2026-12-27")),
        ("那么 美国和日本上周销量对比", ["国家"], ("2026-12-21", "2026-12-27")),
        ("额 上个月销量多少", [], ("2026-11-01", "2026-11-30")),
        ("好上周卖了多少钱", [], ("2026-12-21", "2026-12-27")),
        ("嗯嗯，那销量上个月多少", [], ("2026-11-01", "2026-11-30")),
    ],
)
def test_a_chat_word_that_opens_the_question_asks_nothing(tmp_path, question, dimensions, days):
    contract = plan(question, tmp_path)
    status, _, named, window = read(contract)
    assert (status, named, window) == (RUN, dimensions, days), asks(contract)
