"""Staff name their figures in their own words: by a metric's label alone, by another name for it,
by a verb for selling, in traditional characters, spaced out, in English or with a character
mistyped. Each question plans on every figure it names, on the example account and on the second
one; a question that names no figure still asks, and a figure that no dataset holds is named in
the ask."""

import pytest

from kelvra.query.services.manager import MetadataResult, QueryManager
from kelvra.query.services.planner import entry
from support.accounts import plan_today as plan
from support.accounts import read, today
from support.sample_account import sample

RUN, ASK = "planned", "clarify_required"
SCOPE, NO_FIGURE = ["business_scope"], ["dataset_constraints"]
BY_UNITS = "按销量排名；如需按销售额排名，请在问题中写明。"
AS_SELLABLE = "按可售库存查询；如需在途、预留等其他库存口径，请在问题中写明。"

# Field names by account: (sales amount, units, sellable, inbound and reserved stock).
FIELDS = {
    "example": ("sales_amount", "units", "sellable_qty", "inbound_qty", "reserved_qty"),
    "second": ("order_amount", "order_units", "sellable", None, None),
}
AMOUNT, UNITS, SELLABLE, INBOUND, RESERVED = range(5)
LAST_WEEK = ("2026-12-21", "2026-12-27")
LAST_MONTH = ("2026-11-01", "2026-11-30")
YESTERDAY = ("2026-12-29", "2026-12-29")
LATEST = ("2026-12-01", "2026-12-30")  # a stock level with no day: the latest snapshot day

# question, figures (indices into FIELDS), dimension labels, window
PLANNED = [
    # a metric's label alone
    ("上月销量", [UNITS], [], LAST_MONTH),
    ("上周的销量是多少", [UNITS], [], ("2026-12-21", "2026-12-27")),
    ("上月销量环比", [UNITS], [], LAST_MONTH),
    ("11.1~11.15销量", [UNITS], [], ("2026-11-01", "2026-11-15")),
    ("上个月各国家销量", [UNITS], ["国家"], LAST_MONTH),
    ("上个月销量按国家拆分", [UNITS], ["国家"], LAST_MONTH),
    # verbs for selling
    ("上个月卖了多少件", [UNITS], [], LAST_MONTH),
    ("昨天卖几件", [UNITS], [], YESTERDAY),
    ("昨天卖出多少件", [UNITS], [], YESTERDAY),
    ("上个月卖了多少钱", [AMOUNT], [], LAST_MONTH),
    ("上月每个部门卖了多少钱", [AMOUNT], ["部门"], LAST_MONTH),
    ("上个月卖出去多少件", [UNITS], [], LAST_MONTH),
    ("这个月卖出去多少东西了", [UNITS], [], ("2026-12-01", "2026-12-30")),
    ("昨儿卖了多少钱", [AMOUNT], [], YESTERDAY),
    ("昨兒的銷量", [UNITS], [], YESTERDAY),
    ("本月到昨天走了多少货", [UNITS], [], ("2026-12-01", "2026-12-29")),
    ("上个月销了多少货", [UNITS], [], LAST_MONTH),
    ("昨天卖掉几个", [UNITS], [], YESTERDAY),
    ("上月卖了多少美金", [AMOUNT], [], LAST_MONTH),
    ("上个月卖了多少呀", [AMOUNT, UNITS], [], LAST_MONTH),
    ("上月卖得咋样", [AMOUNT, UNITS], [], LAST_MONTH),
    ("上月各国家卖得怎么样", [AMOUNT, UNITS], ["国家"], LAST_MONTH),
    # money asked beside a count of the units: a gap in money, or how much money
    ("上个月美国和日本差多少钱", [AMOUNT], ["国家"], LAST_MONTH),
    ("上个月美国和日本哪个卖得多 差几块", [UNITS, AMOUNT], ["国家"], LAST_MONTH),
    ("上个月哪个国家卖得最多 多少钱", [UNITS, AMOUNT], ["国家"], LAST_MONTH),
    ("上个月卖得最好的ASIN收入多少", [UNITS, AMOUNT], ["ASIN"], LAST_MONTH),
    ("which country sold more last month", [UNITS], ["国家"], LAST_MONTH),
    # other names of a figure
    ("上月营业额", [AMOUNT], [], LAST_MONTH),
    ("上月营收", [AMOUNT], [], LAST_MONTH),
    ("上月GMV", [AMOUNT], [], LAST_MONTH),
    ("上月成交额", [AMOUNT], [], LAST_MONTH),
    ("昨天销额多少", [AMOUNT], [], YESTERDAY),
    ("上个月的销售总额", [AMOUNT], [], LAST_MONTH),
    ("上周的出货件数", [UNITS], [], ("2026-12-21", "2026-12-27")),
    ("本月到昨天卖出了多少件货", [UNITS], [], ("2026-12-01", "2026-12-29")),
    ("上个月各国家卖货情况", [AMOUNT, UNITS], ["国家"], LAST_MONTH),
    ("昨天的可售数量", [SELLABLE], [], YESTERDAY),
    ("昨天各ASIN的可用库存", [SELLABLE], ["ASIN"], YESTERDAY),
    ("昨天库存", [SELLABLE], [], YESTERDAY),
    ("昨天各ASIN库存多少", [SELLABLE], ["ASIN"], YESTERDAY),
    # writing: traditional characters, spaced out, English
    ("上個月的銷售額", [AMOUNT], [], LAST_MONTH),
    ("上月各國家銷量", [UNITS], ["国家"], LAST_MONTH),
    ("昨天的庫存", [SELLABLE], [], YESTERDAY),
    ("上個月營業額", [AMOUNT], [], LAST_MONTH),
    ("上 月 销 售 额", [AMOUNT], [], LAST_MONTH),
    ("昨 天 的 库 存", [SELLABLE], [], YESTERDAY),
    ("last month sales by ASIN", [AMOUNT], ["ASIN"], LAST_MONTH),
    ("上月units by country", [UNITS], ["国家"], LAST_MONTH),
    ("上月revenue多少", [AMOUNT], [], LAST_MONTH),
    ("yesterday units", [UNITS], [], YESTERDAY),
    ("units this week", [UNITS], [], ("2026-12-28", "2026-12-30")),
    ("revenue last 7 days", [AMOUNT], [], ("2026-12-24", "2026-12-30")),
    # each figure's table of names
    ("上个月的流水", [AMOUNT], [], LAST_MONTH),
    ("上周流水按ASIN", [AMOUNT], ["ASIN"], LAST_WEEK),
    ("昨天进账多少", [AMOUNT], [], YESTERDAY),
    ("上月各部门的营业收入", [AMOUNT], ["部门"], LAST_MONTH),
    ("上个月的业绩", [AMOUNT, UNITS], [], LAST_MONTH),
    ("上周各国家销售业绩", [AMOUNT, UNITS], ["国家"], LAST_WEEK),
    ("上周的出货量", [UNITS], [], LAST_WEEK),
    ("昨天各ASIN卖出件数", [UNITS], ["ASIN"], YESTERDAY),
    ("上个月销售量", [UNITS], [], LAST_MONTH),
    ("pieces sold last month", [UNITS], [], LAST_MONTH),
    ("last week qty sold by asin", [UNITS], ["ASIN"], LAST_WEEK),
    ("昨天能卖的库存", [SELLABLE], [], YESTERDAY),
    ("昨天每个ASIN能卖的货", [SELLABLE], ["ASIN"], YESTERDAY),
    ("sellable qty by sku", [SELLABLE], ["公司SKU"], LATEST),
    # a name typed with one character of the same sound or a like shape
    ("上周消售额", [AMOUNT], [], LAST_WEEK),
    ("上月销售鹅按ASIN", [AMOUNT], ["ASIN"], LAST_MONTH),
    ("昨天的消量", [UNITS], [], YESTERDAY),
    ("上月销受额", [AMOUNT], [], LAST_MONTH),
    ("昨天可受库存", [SELLABLE], [], YESTERDAY),
    ("各ASIN的可售库村", [SELLABLE], ["ASIN"], LATEST),
    ("上周出贷量", [UNITS], [], LAST_WEEK),
]
# On the example account only: what the second one lacks or asks about (it holds neither inbound
# nor reserved stock, nor a department or channel in its stock).
EXAMPLE_ONLY = [
    # its stock is all FBA, as its dataset's name says; the second account's is not
    ("昨天FBA可售的数量", [SELLABLE], [], YESTERDAY),
    ("昨天在途的货", [INBOUND], [], YESTERDAY),
    ("昨天各ASIN的在途数量", [INBOUND], ["ASIN"], YESTERDAY),
    ("昨天路上的货", [INBOUND], [], YESTERDAY),
    ("各渠道在路上的库存", [INBOUND], ["渠道"], LATEST),
    ("上周日在途货量", [INBOUND], [], ("2026-12-27", "2026-12-27")),
    ("各ASIN的预留的货", [RESERVED], ["ASIN"], LATEST),
    ("reserved units per channel", [RESERVED], ["渠道"], LATEST),
    ("在途库存 by dept", [INBOUND], ["部门"], LATEST),
    # every stock level named is kept, by its qualifier alone or by its name
    ("各国家可售多少 预留多少", [SELLABLE, RESERVED], ["国家"], LATEST),
    ("九部在途和可售", [INBOUND, SELLABLE], [], LATEST),
    ("各ASIN的预留、在途、可售", [RESERVED, INBOUND, SELLABLE], ["ASIN"], LATEST),
    ("昨天可售库存 在途多少", [SELLABLE, INBOUND], [], YESTERDAY),
    ("各渠道预留货和在途的货", [RESERVED, INBOUND], ["渠道"], LATEST),
    # typos of a stock level and of a field
    ("各国家在图库存", [INBOUND], ["国家"], LATEST),
    ("昨天的预流库存", [RESERVED], [], YESTERDAY),
    ("上周各渠到的销售额", [AMOUNT], ["渠道"], LAST_WEEK),
    ("渠到维度 在途库存", [INBOUND], ["渠道"], LATEST),
]


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(("question", "figures", "dimensions", "window"), PLANNED)
def test_a_figure_named_in_staff_words_plans_on_it(
    tmp_path, name, question, figures, dimensions, window
):
    fields = [FIELDS[name][figure] for figure in figures]
    assert read(plan(name, question, tmp_path)) == (RUN, fields, dimensions, window)


@pytest.mark.parametrize(("question", "figures", "dimensions", "window"), EXAMPLE_ONLY)
def test_a_stock_figure_of_the_example_account_plans_on_it(
    tmp_path, question, figures, dimensions, window
):
    fields = [FIELDS["example"][figure] for figure in figures]
    assert read(plan("example", question, tmp_path)) == (RUN, fields, dimensions, window)


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "word", "note"),
    [
        ("上个月哪个ASIN卖得最好", "卖得最好", BY_UNITS),
        ("上个月哪个ASIN卖得最少", "卖得最少", BY_UNITS),
        ("上个月哪个部门卖得最差", "卖得最差", BY_UNITS),  # no department named 卖得最差
        ("上月各ASIN谁卖得多", "卖得多", BY_UNITS),
        ("昨天各ASIN的库存", "库存", AS_SELLABLE),
    ],
)
def test_a_word_that_fits_two_figures_discloses_the_one_it_is_read_as(
    tmp_path, name, question, word, note
):
    contract = plan(name, question, tmp_path)
    figure = FIELDS[name][SELLABLE if word == "库存" else UNITS]
    assert contract["status"] == RUN
    assert [metric["field_name"] for metric in contract["execution_ref"]["metrics"]] == [figure]
    assert f"「{word}」{note}" in contract["answer_contract"]["required_disclosures_zh"]
    if word != "库存":
        order = contract["execution_ref"]["query_template"]["orderBy"]
        assert order == [{"field": figure, "desc": word not in ("卖得最少", "卖得最差")}]


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "reasons"),
    [
        # no figure at all: the ask about the scope stays true
        ("上月情况怎么样", SCOPE),
        ("帮我看看数据", SCOPE),
        ("上个月怎么样", SCOPE),
        ("你好", SCOPE),
        # a count of something else than what was sold, or money spent
        ("上月卖了多少个产品", SCOPE),
        ("上个月卖了几天", SCOPE),
        ("上个月出了多少钱", SCOPE),
    ],
)
def test_a_question_that_names_no_figure_still_asks(tmp_path, name, question, reasons):
    contract = plan(name, question, tmp_path)
    assert (contract["status"], contract["model_view"]["clarification_reason_codes"]) == (
        ASK,
        reasons,
    )


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "missing", "offered"),
    [
        ("各仓库库存的平均库龄是多少天", "库龄", "可售库存"),
        ("上月各ASIN的库龄", "库龄", "可售库存"),
        ("昨天库存的周转", "周转", "可售库存"),
        # no dataset at all: the account's own figures are offered
        ("上月各ASIN的毛利", "毛利", "可售库存"),
        ("上个月的利润是多少", "利润", "可售库存"),
        ("毛利率", "毛利率", "可售库存"),
        # orders counted: the figure is named, not the verb; the sales figures are offered
        ("上个月卖了多少单", "订单数", "销量"),
        # goods shipped are no sale
        ("上个月一共发了多少货", "发货量", "销量"),
        ("上个月发了多少件", "发货量", "销量"),
        ("上周一共出了多少单", "订单数", "销量"),
        ("昨天几单", "订单数", "销量"),
        # a metric term of the rules, quoted as the whole word it stands in
        ("上月的转化率", "转化率", "可售库存"),
        ("conversion rate", "conversion rate", "可售库存"),
        ("last month conversion rate", "conversion rate", "可售库存"),
        ("last month click through rate", "click through rate", "可售库存"),
        ("yesterday ad spend", "ad spend", "可售库存"),
        ("last month spend", "spend", "可售库存"),  # never 「month spend」
        ("上个月店铺花费", "花费", "可售库存"),
        ("各ASIN的广告花费", "广告花费", "可售库存"),
        ("昨天的退货率", "退货率", "可售库存"),
        ("上月美国的点击率", "点击率", "可售库存"),
        ("上月各ASIN的转化率", "转化率", "可售库存"),  # both datasets have ASIN, neither the figure
        ("退款率", "退款率", "可售库存"),
        ("上周各ASIN的曝光量", "曝光量", "可售库存"),
        ("上月头程运费", "头程运费", "可售库存"),
        # two figures written together stay two; a word takes at most two words before it
        ("上月广告花费广告点击率", "广告点击率", "可售库存"),
        ("上月" + "广告" * 1500 + "花费", "广告广告花费", "可售库存"),
        ("last month " + "ad " * 1300 + "spend", "ad ad spend", "可售库存"),
        # figures that the rules know only as words of the advertising domain
        ("上月acos", "acos", "可售库存"),
        ("昨天各ASIN的CTR", "ctr", "可售库存"),
        # on the dataset that the question's business chooses, which holds no such figure
        ("上月客单价", "客单价", "销量"),
        ("上月美国的客单价", "客单价", "销量"),
        ("上周各ASIN的冗余库存", "冗余库存", "可售库存"),
        ("上周入库数量", "入库数量", "可售库存"),
    ],
)
def test_a_figure_that_no_dataset_holds_is_named_in_the_ask(
    tmp_path, name, question, missing, offered
):
    contract = plan(name, question, tmp_path)
    view = contract["model_view"]
    assert contract["status"] == ASK
    assert "dataset_constraints" in view["clarification_reason_codes"]
    assert missing in view["unknown_requested_fields"]
    # never a fragment of it, such as 货率 for 退货率
    assert all(word == missing or word not in missing for word in view["unknown_requested_fields"])
    asked = [text for text in view["pending_confirmations_zh"] if f"「{missing}」" in text]
    assert asked and offered in asked[0]
    assert "business_scope" not in view["clarification_reason_codes"]
    # what the user reads names the figure too, rather than ask for a business and a figure
    codes, messages = view["clarification_reason_codes"], view["clarification_messages_zh"]
    assert f"「{missing}」" in messages[codes.index("dataset_constraints")]


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "missing"), [("上月各品牌库龄", "库龄"), ("上月各品牌周转", "周转")]
)
def test_the_figure_is_named_once_beside_another_lack_of_the_dataset(
    tmp_path, name, question, missing
):
    view = plan(name, question, tmp_path)["model_view"]
    assert view["clarification_reason_codes"] == ["dataset_constraints", "dataset_constraints"]
    assert "品牌" in view["unknown_requested_fields"]
    named = [text for text in view["clarification_messages_zh"] if f"「{missing}」" in text]
    assert len(named) == 1 and len(view["clarification_messages_zh"]) == 2


class InstantAccount(QueryManager):
    """An account of one dataset, the default one, whose description names no business."""

    FIELDS = {
        "biz_date": ("日期", "dimension", "date"),
        "brand": ("品牌", "dimension", "string"),
        "gross_margin": ("毛利率", "metric", "number"),
        "units": ("销量", "metric", "number"),
        "inbound": ("在途数量", "metric", "number"),
    }

    def metadata_all(self, *, user_email, base_dir=None):
        tables = {401: ("instant_mix", "即时综合数据集", self.FIELDS)}
        return MetadataResult(sample.account_metadata(tables, {}, snapshot_table=0))

    def run_query_template(self, execution_ref):
        return {"data": {"result": {"data": [], "meta": {"totalCount": 0}}}}


@pytest.mark.parametrize(
    ("question", "metric", "dimensions"),
    [
        ("上月各品牌毛利率", "gross_margin", ["品牌"]),
        ("上月毛利率", "gross_margin", []),
        ("上月各品牌销量", "units", ["品牌"]),
        ("上个月卖了多少件", "units", []),
        ("上月的units", "units", []),
        ("上月在途数量", "inbound", []),
    ],
)
def test_a_word_for_a_figure_asks_no_business_of_the_dataset(
    tmp_path, question, metric, dimensions
):
    contract = entry.run_plan(
        question, user_email="staff@example.com", base_dir=tmp_path, query_manager=InstantAccount()
    )
    assert read(contract) == (RUN, [metric], dimensions, LAST_MONTH)


def test_a_figure_the_default_dataset_lacks_is_still_asked_about(tmp_path):
    contract = entry.run_plan(
        "上月营业额",
        user_email="staff@example.com",
        base_dir=tmp_path,
        query_manager=InstantAccount(),
    )
    view = contract["model_view"]
    assert (contract["status"], view["unknown_requested_fields"]) == (ASK, ["销售额"])


__all__ = ["today"]
