"""What an ask says first is the fault that staff can act on, said truly: the figure the account
lacks, the platform it does not cover, a code that is no ASIN, a time after today. What else the
plan asks follows it. Planned on the example account, today pinned to Wednesday 2026-12-30."""

import pytest

from support.period_plans import accounts, plan, planned_or_asked

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import

LACKS = "当前账号的数据集都没有{}：可改问已有的指标"
NO_ASIN = "“{}”（{} 位）不是有效的ASIN"
FUTURE = "原文所问的时间“{}”在今天 2026-12-30 之后"
STOCK_MONEY = "原文问库存的「{}」，但当前账号的数据集只记库存件数"
PLATFORM = "当前账号没有覆盖平台“{}”的数据集"
CHANGE = (
    "「{}」是要删除、修改或写入数据：这里只查询当前账号有权查看的数据，不能删除、修改或写入任何数据"
)
HOLIDAYS = "原文的「{}」指节假日：各国家或地区的节假日不同，这里没有它们的日历"
OUTSIDE = "所问的“{}”是其他卖家的数据，不在本账号里：{}只有本账号店铺的行"

# The first message, and words that no message may say: the untrue reasons these questions were
# given before (no rows named for a rank, a share as the missing figure, a dataset's own word as
# one the account does not know, a week inside 上周转化率).
FIRST_REASONS = [
    ("B0C123456上个月销售额排名", NO_ASIN.format("B0C123456", 9), ()),
    ("上周B0C12345678的销量排名", NO_ASIN.format("B0C12345678", 11), ()),
    ("评分低于4星的asin有哪些", LACKS.format("「评分」"), ("问的是有哪些ASIN",)),
    ("差评最多的sku有哪些", LACKS.format("「差评」"), ("问的是有哪些",)),
    ("walmart渠道上月销售额占比", PLATFORM.format("walmart"), ("「占比」",)),
    ("沃尔玛上月销量占比", PLATFORM.format("沃尔玛"), ("「占比」",)),
    ("不可售库存最多的asin", LACKS.format("「不可售库存」"), ("默认近30天",)),
    ("上个月非可售库存", LACKS.format("「非可售库存」"), ()),
    ("12月目标完成率各部门排名", LACKS.format("「目标完成率」"), ()),
    ("上月各渠道销售目标达成率", LACKS.format("「销售目标」「达成率」"), ()),
    ("FBA费用占销售额比例最高的sku", LACKS.format("「FBA费用」"), ("“FBA”",)),
    ("上月各asin的仓储费", LACKS.format("「仓储费」"), ()),
    ("上周转化率最低的渠道", LACKS.format("「转化率」"), ("周转化率",)),
    ("本周转化率怎么样", LACKS.format("「转化率」"), ("周转化率",)),
    ("上周周转最慢的asin", LACKS.format("「周转」"), ()),
    ("库龄超过180天的库存哪个asin最多", LACKS.format("「库龄」"), ()),
    ("下周哪个asin会卖爆 预测下", FUTURE.format("下周"), ()),
    ("FBA库存价值", STOCK_MONEY.format("价值"), ("“FBA”", "业务范围")),
    ("库存价值多少", STOCK_MONEY.format("价值"), ("业务范围",)),
    # another seller's figures with no dataset chosen name no empty dataset
    ("竞品上月的评分", OUTSIDE.format("竞品", "当前账号的数据集"), ("「」",)),
    ("竞品上月销量", OUTSIDE.format("竞品", "本次选用的数据集「店铺销售明细」"), ()),
    # visits, clicks and reviews, alone, beside a figure the account has, or under a share
    ("上周流量最高的asin", LACKS.format("「流量」"), ("需要先澄清",)),
    ("上月点击最多的sku", LACKS.format("「点击」"), ("需要先澄清",)),
    ("上周访客最多的asin", LACKS.format("「访客数」"), ("需要先澄清",)),
    ("review数最多的asin", LACKS.format("「评论数」"), ("未能识别出明确的业务范围",)),
    ("last week traffic by asin", LACKS.format("「traffic」"), ()),
    ("上周流量比上上周涨了还是跌了", LACKS.format("「流量」"), ("未能识别",)),
    ("上月流量和销量", LACKS.format("「流量」"), ("需要先澄清",)),
    ("上月美国站流量占比", LACKS.format("「流量」"), ("「流量占比」",)),
    ("上月各部门毛利占比", LACKS.format("「毛利」"), ("「毛利占比」",)),
    ("京东上月流量", LACKS.format("「流量」"), ()),
    ("上月加购最多的asin", LACKS.format("「加购」"), ("未能识别出明确",)),
    ("上月好评最多的asin", LACKS.format("「好评」"), ()),
    ("conversion rate by country last month", LACKS.format("「conversion rate」"), ("同等匹配",)),
    # a platform that is no channel of the account, whatever else the question asks
    ("京东上的销售额排名", PLATFORM.format("京东"), ("没有说明要排的是哪些行",)),
    ("拼多多上月销售额占比", PLATFORM.format("拼多多"), ("没有按维度拆分",)),
    ("天猫上个月销量", PLATFORM.format("天猫"), ("未能识别",)),
    ("京东和天猫上月销售额对比", PLATFORM.format("京东”、“天猫"), ("起止日期",)),
    ("速卖通上周销售额超过1万的asin", PLATFORM.format("速卖通"), ()),
    # a change to the data, which nothing here makes, whatever figure it names
    ("删除数据", CHANGE.format("删除数据"), ("未能识别出明确的业务范围",)),
    ("把上周的销量数据都删掉", CHANGE.format("把上周的销量数据都删掉"), ("默认近30天",)),
    ("帮我导入这批记录", CHANGE.format("帮我导入这批记录"), ()),
    ("修改一下上个月的销量数据", CHANGE.format("修改一下上个月的销量数据"), ("“修改”",)),
    ("删掉上周的记录", CHANGE.format("删掉上周的记录"), ("未能识别出明确的业务范围",)),
    ("删除上个月的销售额数据", CHANGE.format("删除上个月的销售额数据"), ("未能识别",)),
    # the data after a change, or how many rows were written, is no request to change them
    ("上周价格修改后的销量数据", "原文中的“价格修改后”指商品的标价", ("删除、修改或写入",)),
    ("本月导入了多少条记录", "未能识别出明确的业务范围与指标", ("删除、修改或写入",)),
    # members named and ranked with no figure: only the figure is open, not the rows
    ("B0C1234567和B0C2345678上周哪个多", "未能识别出明确的业务范围与指标", ("按哪个维度排名",)),
    ("美国跟日本上个月谁第一", "未能识别出明确的业务范围与指标", ("按哪个维度排名",)),
    # days off of no country named, which no calendar here gives
    ("上个月节假日和平日的销量", HOLIDAYS.format("节假日"), ()),
    ("本月法定假日卖了多少", HOLIDAYS.format("法定假日"), ()),
    # a count of orders the account lacks, with the units sold offered in its place
    ("订单数", LACKS.format("「订单数」"), ("未能识别出明确的业务范围",)),
    ("上个月各国家的订单量", LACKS.format("「订单量」"), ()),
]


@pytest.mark.parametrize(("question", "first", "untrue"), FIRST_REASONS)
def test_the_first_reason_of_an_ask_is_the_true_one(accounts, tmp_path, question, first, untrue):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), True)
    messages = contract["model_view"]["clarification_messages_zh"]
    assert messages[0].startswith(first), messages
    assert not [text for text in messages for word in untrue if word in text], messages


# The rest of the ask stays, after the true reason: the rows of the rank, the bound that the
# account cannot hold, the word that nobody read. A past time leaves the unread word first.
BESIDE = [
    ("B0C123456上个月销售额排名", ["grain"], 2, "没有说明要排的是哪些行"),
    # a bound on the figure the account lacks is no other ask
    ("库龄超过180天的库存哪个asin最多", ["dataset_constraints"], 1, "库龄"),
    # a forecast is a figure the account does not hold, asked after the time to come
    (
        "下周哪个asin会卖爆 预测下",
        ["time_scope_confirmation", "dataset_constraints"],
        2,
        "当前账号的数据集都没有「预测」",
    ),
    # figures held in two datasets are no figure the account lacks: how long the stock lasts,
    # worked out from both, is said first
    (
        "按最近7天日均销量算 哪些asin的可售库存撑不到14天",
        ["metric_condition_unsupported", "dataset_constraints"],
        2,
        "不在同一个数据集中",
    ),
    ("上周哪个asin会卖爆 预测下", ["dataset_constraints"], 1, "当前账号的数据集都没有「预测」"),
]


@pytest.mark.parametrize(("question", "codes", "count", "last"), BESIDE)
def test_what_else_is_asked_follows_the_true_reason(
    accounts, tmp_path, question, codes, count, last
):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), True)
    view = contract["model_view"]
    assert view["clarification_reason_codes"] == codes
    messages = view["clarification_messages_zh"]
    assert len(messages) == count and last in messages[-1], messages


# A figure the account lacks, of which two figures it holds give a near reading, is offered that
# reading by name, and told what it is not; other missing figures are offered none.
READINGS = [
    ("上月客单价最高的asin", "「客单价」按订单计", "销售额 ÷ 销量"),
    ("上个月各ASIN的销售额和客单价", "「客单价」按订单计", "销售额 ÷ 销量"),
    ("哪个asin库存周转最慢", "可改问可售天数", "可售库存 ÷ 近一段时间的日均销量"),
    ("库存周转天数", "可改问可售天数", "可售库存 ÷ 近一段时间的日均销量"),
    ("上月退款最多的sku", None, None),
    ("库龄超过180天的库存哪个asin最多", None, None),
]


@pytest.mark.parametrize(("question", "offer", "formula"), READINGS)
def test_a_near_reading_is_offered_where_the_account_holds_its_figures(
    accounts, tmp_path, question, offer, formula
):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), True)
    message = contract["model_view"]["clarification_messages_zh"][0]
    assert message.startswith("当前账号的数据集都没有"), message
    if offer is None:
        assert "÷" not in message, message
        return
    assert offer in message and formula in message, message


def test_the_reading_offered_for_a_price_per_order_runs(accounts, tmp_path):
    # what the ask of 客单价 offers plans both figures of each ASIN, for the answer to divide
    contract = planned_or_asked(plan(accounts, tmp_path, "example", "上月各ASIN的平均售价"), False)
    metrics = contract["model_view"]["metrics"]
    assert metrics == ["销售额", "销量"]


# A figure that the account lacks, asked of a platform that no dataset covers, is named first, and
# the platform after it: asking of another platform would still find no such figure, and dropping
# the figure would still leave the platform.
BOTH_LACKING = [
    ("eBay费用", "「费用」", "eBay"),
    ("沃尔玛上月的佣金", "「佣金」", "沃尔玛"),
    ("walmart上月退款", "「退款」", "walmart"),
]


@pytest.mark.parametrize(("question", "figure", "platform"), BOTH_LACKING)
def test_a_lacking_figure_of_an_uncovered_platform_names_both(
    accounts, tmp_path, question, figure, platform
):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), True)
    message = " ".join(contract["model_view"]["clarification_messages_zh"])
    assert message.startswith(LACKS.format(figure)), message
    assert PLATFORM.format(platform) in message.split("。", 1)[1], message


# A span of days beside a figure that no figure word reads (退款, 评分) is no span with nothing
# before it: the ask names the figure the account lacks, and never says that no figure was written.
DAYS_BESIDE_A_LACKING_FIGURE = [
    ("退款超过30天的sku", "「退款」"),
    ("上月评分超过30天的asin", "「评分」"),
    ("差评超过3个月的asin", "「差评」"),
    ("超过30天的sku", None),  # nothing named: both readings of the days are asked
]


@pytest.mark.parametrize(("question", "figure"), DAYS_BESIDE_A_LACKING_FIGURE)
def test_days_beside_a_lacking_figure_ask_for_the_figure(accounts, tmp_path, question, figure):
    contract = planned_or_asked(plan(accounts, tmp_path, "example", question), True)
    messages = contract["model_view"]["clarification_messages_zh"]
    nothing_written = [text for text in messages if "也没有写明要查的指标" in text]
    if figure is None:
        assert nothing_written, messages
        return
    assert messages[0].startswith(LACKS.format(figure)), messages
    assert not nothing_written, messages
