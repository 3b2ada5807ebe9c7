"""Questions that name no figure but plainly imply one: a judgement (拖后腿, 表现如何, 卖得好不好),
a change between periods or members (vs, 相比, 涨了百分之几) and a share (占比, 占全部几成) run on
the amount sold, or on both figures for how a member did, and say which and how to ask for the
other. A rank on a change is read off every row of both periods. What no figure can answer, and
what names a figure of its own, still asks or keeps that figure."""

import pytest

from kelvra.query.services.planner import entry
from support import second_account
from support.accounts import EMAIL, plan_today, today  # noqa: F401
from support.read_plans import disclosures, rows_shape
from support.read_plans import planned as template

AMOUNT, UNITS = "sales_amount", "units"
CHANGE = "未写明指标，按销售额比较；如需按销量比较，请在问题中写明。"
SHARE = "未写明指标，按销售额计算占比；如需按销量计算，请在问题中写明。"
BOTH = "未写明指标，按销售额和销量两项查询；如只需其中一项，请在问题中写明。"
RANK = "未写明指标，按销售额排名；如需按销量排名，请在问题中写明。"
FIGURE_TAKEN = object()  # the ask confirms the figure taken for a word that names none


def shape(query):
    """The rows, figures, order, limit, filters beside the days, and whether two periods run."""
    return (*rows_shape(query), bool(query.get("dataComparison")))


@pytest.mark.parametrize(
    ("question", "word", "note", "expected"),
    [
        # a judgement that ranks: from the bottom, one row
        (
            "11月拖后腿的部门是哪个",
            "拖后腿",
            RANK,
            # a bottom rank over the departments the account lists runs every row, so that the
            # ones with no row can be put last
            (["dept_name"], [AMOUNT], [(AMOUNT, False)], None, {}, False),
        ),
        (
            "上周谁在扯后腿 各渠道",
            "扯后腿",
            RANK,
            (["channel_name"], [AMOUNT], [(AMOUNT, False)], None, {}, False),
        ),
        # with a count, the last rows: ASINs, which no enumeration lists, keep the limit
        (
            "11月拖后腿的两个ASIN",
            "拖后腿",
            RANK,
            (["asin"], [AMOUNT], [(AMOUNT, False)], 2, {}, False),
        ),
        (
            "11月拖后腿的前两名asin",
            "拖后腿",
            RANK,
            (["asin"], [AMOUNT], [(AMOUNT, False)], 2, {}, False),
        ),
        (
            "上周拉后腿的asin",
            "拉后腿",
            RANK,
            (["asin"], [AMOUNT], [(AMOUNT, False)], None, {}, False),
        ),
        # how a member did: both figures, no order
        (
            "九部上个月表现怎么样",
            "表现怎么样",
            BOTH,
            ([], [AMOUNT, UNITS], [], None, {"dept_name": "九部"}, False),
        ),
        (
            "上周各渠道卖的 如何",
            "卖的 如何",
            BOTH,
            (["channel_name"], [AMOUNT, UNITS], [], None, {}, False),
        ),
        (
            "上个月各部门卖得好不好",
            "卖得好不好",
            BOTH,
            (["dept_name"], [AMOUNT, UNITS], [], None, {}, False),
        ),
        # a change between two periods
        ("各国家 本月vs上月", "vs", CHANGE, (["country_name"], [AMOUNT], [], None, {}, True)),
        (
            "上周和上上周相比 九部 下滑了多少",
            "相比",
            CHANGE,
            ([], [AMOUNT], [], None, {"dept_name": "九部"}, True),
        ),
        (
            "一部这个月比上个月涨了百分之几",
            "涨",
            CHANGE,
            ([], [AMOUNT], [], None, {"dept_name": "销售一部"}, True),
        ),
        # a share of the whole
        ("上个月各国家占比", "占比", SHARE, (["country_name"], [AMOUNT], [], None, {}, False)),
    ],
)
def test_an_implied_figure_runs_and_says_which(tmp_path, question, word, note, expected):
    contract = plan_today("example", question, tmp_path)
    assert shape(template(contract)) == expected
    assert f"「{word}」{note}" in disclosures(contract)


@pytest.mark.parametrize(
    ("question", "word", "member"),
    [("远川占整体多少 11月", "占整体", "远川-美国"), ("日本站占全部几成 上月", "占全部", "日本")],
)
def test_a_members_share_with_no_figure_reads_every_row_of_its_field(
    tmp_path, question, word, member
):
    contract = plan_today("example", question, tmp_path)
    query = template(contract)
    assert [m["field"] for m in query["metrics"]] == [AMOUNT] and query.get("limit") is None
    assert len(query["dimensions"]) == 1
    told = " ".join(disclosures(contract))
    assert f"「{word}」{SHARE}" in told and f"“{member}”占全部的比例" in told


@pytest.mark.parametrize(
    ("question", "expected"),
    [
        # how much each sold, as 卖了多少: both figures, no rank
        ("上月各部门卖的多少", (["dept_name"], [AMOUNT, UNITS], [], None, {}, False)),
        ("上月各部门卖得 多少", (["dept_name"], [AMOUNT, UNITS], [], None, {}, False)),
        # which sold less, typed with a blank: from the bottom, as 卖得少 is
        ("上月哪个asin卖得 少", (["asin"], [UNITS], [(UNITS, False)], None, {}, False)),
    ],
)
def test_how_much_each_sold_after_de_is_no_rank(tmp_path, question, expected):
    assert shape(template(plan_today("example", question, tmp_path))) == expected


def test_a_share_with_no_figure_is_a_share_of_each_row(tmp_path):
    told = " ".join(disclosures(plan_today("example", "上个月各国家占比", tmp_path)))
    assert "占比须以各行数值除以所有行的合计计算" in told


@pytest.mark.parametrize(
    ("question", "rows", "taken"),
    [
        ("上月哪个渠道环比涨得最多", "channel_name", "取变化排在最前的一行"),
        ("上月哪个asin环比涨得最多", "asin", "取变化排在最前的一行"),
        ("近30天vs前30天 跌幅前3的asin", "asin", "取变化排在最前的 3 行"),
        ("上个月各部门销量环比涨幅前2", "dept_name", "取变化排在最前的 2 行"),
        ("上月环比增长最快的国家", "country_name", "取变化排在最前的一行"),
        # the rank after what changed, or after the word for a ranking
        ("上月哪个asin环比增长的销售额最多", "asin", "取变化排在最前的一行"),
        ("上月哪个部门环比增长额最大", "dept_name", "取变化排在最前的一行"),
        ("上月asin环比增长排名前三", "asin", "取变化排在最前的 3 行"),
        ("近30天vs前30天 各渠道销量涨幅排行", "channel_name", "取变化排在最前的一行"),
        # one place of the change
        ("上月asin环比增长排名第二", "asin", "按变化排序后取其中的第 2 行"),
        ("上月各部门环比涨幅第二的是哪个", "dept_name", "按变化排序后取其中的第 2 行"),
    ],
)
def test_a_rank_on_a_change_reads_every_row_of_both_periods(tmp_path, question, rows, taken):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, order, limit, _, compared = shape(template(contract))
    assert (dimensions, order, limit, compared) == ([rows], [], None, True)
    told = " ".join(disclosures(contract))
    assert "用户要求按两期之间的变化排名" in told and taken in told


def test_a_rank_on_the_figure_beside_a_change_keeps_its_order(tmp_path):
    contract = plan_today("example", "上月销售额最高的asin 环比涨了多少", tmp_path)
    assert shape(template(contract))[2] == [(AMOUNT, True)]
    assert not any("变化排名" in text for text in disclosures(contract))


@pytest.mark.parametrize(
    ("question", "figure"),
    [
        ("上月各国家销量 vs 前月", UNITS),
        ("上月 vs 前月 库存", "sellable_qty"),
        ("可售库存 上周和上上周比 变化", "sellable_qty"),
    ],
)
def test_a_figure_named_beside_a_change_is_the_one_compared(tmp_path, question, figure):
    contract = plan_today("example", question, tmp_path)
    assert shape(template(contract))[1] == [figure]
    assert not any("未写明指标" in text for text in disclosures(contract))


@pytest.mark.parametrize(
    ("question", "reason"),
    [
        # too vague to be a data question: no period, no member, no field; the ask of the time
        # confirms the figure taken for the word, which names none
        ("涨了吗", FIGURE_TAKEN),
        ("表现怎么样", FIGURE_TAKEN),
        # a figure that the account lacks is asked about by its name
        ("上月利润 vs 前月", "利润"),
        ("上月转化率环比涨了多少", "转化率"),
        # a word that goes on into another: a price, a limit, an order
        ("上月涨价的asin", None),
        ("本月和上月比 各部门 涨价了吗", None),
        ("上月跌停的asin", None),
        # a change with no period at all: neither period is known, and both are asked for
        ("哪个asin跌得最多", FIGURE_TAKEN),
        # a word of stock or goods may mean a stock level, never the sales
        ("海外仓 本月比上月 变化", None),
        ("FBA 本月比上月 变化 各asin", None),
        ("上月各asin 货 对比前月", None),
        # a change of a quantity that no figure of the account names: the orders, the goods
        ("上周vs本周 订单", None),
        ("九部 上月 vs 前月 出单", None),
        # a judgement that goes on into another word
        ("表现不错的asin 上月", None),
    ],
)
def test_what_no_implied_figure_answers_still_asks(tmp_path, question, reason):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    view = contract["model_view"]
    asked = " ".join(
        view.get("clarification_messages_zh", []) + view.get("pending_confirmations_zh", [])
    )
    if reason == FIGURE_TAKEN:
        [figure] = [text for text in view["clarification_messages_zh"] if "未写明指标" in text]
        assert "确认所问的指标：「" in figure, figure
        return
    assert "未写明指标" not in asked
    if reason:
        assert f"「{reason}」" in asked


@pytest.mark.parametrize(
    ("question", "rows", "kept", "member", "told"),
    [
        (
            "QM10023 在一部里占多少 上月",
            "qm_sku",
            {"dept_name": "销售一部"},
            "QM10023",
            "逐行返回“部门”为“销售一部”范围内的全部“公司SKU”的数值",
        ),
        (
            "上周九部中 B0D3456789 销量排第几",
            "asin",
            {"dept_name": "九部"},
            "B0D3456789",
            "“B0D3456789”在“部门”为“九部”范围内的全部“ASIN”中的名次",
        ),
    ],
)
def test_a_member_within_another_is_read_among_the_rows_of_that_one(
    tmp_path, question, rows, kept, member, told
):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, _, limit, filters, _ = shape(template(contract))
    assert (dimensions, limit) == ([rows], None)
    assert filters == kept
    assert told in " ".join(disclosures(contract))


def test_members_of_two_fields_with_no_bound_between_them_ask(tmp_path):
    contract = plan_today("example", "九部 QM10023 上月销售额占多少", tmp_path)
    assert contract["status"] == "clarify_required"


def account_with_a_target():
    """The second account, whose orders also hold a figure with 业绩 in its name."""
    account = second_account.SecondAccount()
    alias, description, fields = second_account.TABLES[second_account.ORDERS_TABLE]
    tables = {
        **second_account.TABLES,
        second_account.ORDERS_TABLE: (
            alias,
            description,
            {**fields, "sales_target": ("业绩目标", "metric", "number")},
        ),
    }
    components = {
        table: (alias, field, label)
        for table, (alias, field, label, _) in second_account.COMPONENTS.items()
    }
    account.payload = second_account.sample.account_metadata(
        tables, components, snapshot_table=second_account.STOCK_TABLE
    )
    return account


@pytest.mark.parametrize(
    ("question", "figures", "told"),
    [
        ("上月各部门业绩目标", ["sales_target"], False),
        ("上月各部门业绩目标 vs 前月", ["sales_target"], False),
        ("上月各部门业绩", ["order_amount", "order_units"], True),
        ("上月九部 vs 前月", ["order_amount"], True),
    ],
)
def test_a_figure_the_account_names_with_the_word_is_no_implied_one(
    tmp_path, question, figures, told
):
    contract = entry.run_plan(
        question, user_email=EMAIL, base_dir=tmp_path, query_manager=account_with_a_target()
    )
    assert [item["field"] for item in template(contract)["metrics"]] == figures
    assert any("未写明指标" in text for text in disclosures(contract)) == told


@pytest.mark.parametrize(
    "question", ["库存快照 上周vs上上周 各SKU", "库存快照里 上月环比 各asin 涨了多少"]
)
def test_a_change_on_a_dataset_without_the_amount_sold_asks_for_its_figure(tmp_path, question):
    contract = plan_today("second", question, tmp_path)
    assert contract["status"] == "clarify_required"
    asked = " ".join(contract["model_view"]["pending_confirmations_zh"])
    assert "未写明指标，当前数据集没有销售额可以代替：确认按哪个指标（可售库存）" in asked


def test_a_figure_named_on_that_dataset_is_compared(tmp_path):
    contract = plan_today("second", "库存快照 上周vs上上周 各SKU 可售库存", tmp_path)
    assert [item["field"] for item in template(contract)["metrics"]] == ["sellable"]
