"""Staff's everyday words for what is asked: the money that selling brought in (卖的钱) and 销售
alone are the sales amount, what is earned is profit, a shop is answered by its channels, and
greetings and urgency ask nothing; 更 is read only with the comparison it makes. Each row plans on
both accounts, and the guards still ask."""

import pytest

from kelvra.query.services.planner import entry
from support.accounts import (
    EMAIL,
    today,  # noqa: F401
)
from support.accounts import plan_today as plan
from support.second_account import SecondAccount

RUN, ASK = "planned", "clarify_required"
AMOUNT = {"example": "sales_amount", "second": "order_amount"}
UNITS = {"example": "units", "second": "order_units"}


def metrics(contract):
    return [m["field"] for m in contract["execution_ref"]["query_template"]["metrics"]]


def dimensions(contract):
    return [d["field"] for d in contract["execution_ref"]["query_template"]["dimensions"]]


def told(contract):
    return contract["answer_contract"].get("required_disclosures_zh", [])


def pending(contract):
    return " ".join(contract["model_view"].get("pending_confirmations_zh") or [])


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "figures", "dims", "note"),
    [
        ("上个月卖的钱 按asin", [AMOUNT], ["asin"], None),
        ("上周卖出的钱有多少", [AMOUNT], [], None),
        ("本月卖得的钱 各国家", [AMOUNT], ["country_name"], None),
        ("昨天卖的金额", [AMOUNT], [], None),
        # 销售 alone, where the clause ends after it or a breakdown follows
        ("昨日銷售", [AMOUNT], [], "「销售」按销售额查询"),
        ("上月销售 按国家", [AMOUNT], ["country_name"], "「销售」按销售额查询"),
        ("上周的销售。", [AMOUNT], [], "「销售」按销售额查询"),
        # greetings and urgency
        ("哈喽～ 上周各国家的销量 急！！", [UNITS], ["country_name"], None),
        ("嗨 麻烦尽快给下昨天的销售额", [AMOUNT], [], None),
        ("早上好，上月销量 加急", [UNITS], [], None),
    ],
)
def test_everyday_words_for_what_is_asked_are_read(tmp_path, name, question, figures, dims, note):
    contract = plan(name, question, tmp_path)
    assert contract["status"] == RUN, pending(contract)
    assert metrics(contract) == [figure[name] for figure in figures]
    assert dimensions(contract) == dims
    if note:
        assert any(text.startswith(note) for text in told(contract))


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "dims"),
    [
        ("上月各店铺销售额", ["channel_name"]),
        ("按店铺看上周销量", ["channel_name"]),
        ("sales by store last month", ["channel_name"]),
        ("上月每家店铺按国家的销量", ["channel_name", "country_name"]),
    ],
)
def test_a_shop_is_answered_by_its_channels_and_says_so(tmp_path, name, question, dims):
    contract = plan(name, question, tmp_path)
    assert contract["status"] == RUN, pending(contract)
    assert sorted(dimensions(contract)) == sorted(dims)
    notes = [text for text in told(contract) if "按渠道拆分" in text]
    assert len(notes) == 1 and "同一店铺的各渠道相加" in notes[0]


# Where the orders carry a field that may be the shop itself (the company or seller that owns the
# channels, a store), a shop is not read as the channels: the user is asked about it.
@pytest.mark.parametrize(
    ("field", "label"), [("company_name", "公司"), ("seller_name", "卖家名称")]
)
@pytest.mark.parametrize("question", ["上月各店铺销售额", "sales by store last month"])
def test_a_shop_is_not_read_as_the_channels_where_another_field_may_be_it(
    tmp_path, field, label, question
):
    qm = SecondAccount()
    qm.payload["fields"].append(
        {
            "dataset_alias": "order_detail",
            "field_name": field,
            "verbose_name": label,
            "field_type": "dimension",
            "data_type": "string",
            "is_snapshot": False,
        }
    )
    contract = entry.run_plan(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)
    assert contract["status"] == ASK
    assert not any("按渠道拆分" in text for text in told(contract))
    view = contract["model_view"]
    assert "dataset_constraints" in view["clarification_reason_codes"]
    assert any(
        "维度" in text and ("「店铺」" in text or "「store」" in text)
        for text in view["pending_confirmations_zh"]
    )


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "missing"),
    [
        ("上个月赚的钱 按asin", "利润"),  # what is earned is no sales amount
        ("本月赚了多少", "利润"),
        ("上周挣了多少钱", "利润"),
        ("profit last month by sku", "利润"),
        ("上月最赚钱的渠道", "利润"),  # a rank on what is earned is no rank on sales
        ("本周各部门的盈利", "利润"),
        ("星禾-加拿大 昨天 卖了几单", "订单数"),  # no order count: units are offered, not run
    ],
)
def test_a_figure_the_account_lacks_is_named_in_the_ask(tmp_path, name, question, missing):
    contract = plan(name, question, tmp_path)
    assert contract["status"] == ASK
    asked = " ".join(contract["model_view"]["clarification_messages_zh"])
    assert f"没有「{missing}」" in asked
    if missing == "订单数":
        assert "销量" in asked


# 销售 then a blank and a Chinese word may be a name written with a blank in it (销售 一部): it is
# no sales amount there, so only the figure named runs. English after the blank goes on with the
# sentence, and 销售 is read there.
@pytest.mark.parametrize(
    ("question", "figure", "note"),
    [
        ("上月销售 一部的销量", UNITS, False),
        ("销售 一部上月的销量", UNITS, False),
        ("上周销售 by channel", AMOUNT, True),
    ],
)
def test_sales_alone_before_a_blank(tmp_path, question, figure, note):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == RUN, pending(contract)
    assert metrics(contract) == [figure["example"]]
    assert any(text.startswith("「销售」") for text in told(contract)) == note


@pytest.mark.parametrize(
    ("question", "kind"),
    [
        ("上月卖的钱包销量", "可能指商品"),  # 钱包 is goods
        ("销售一部上月卖的钱", None),  # a department, not 销售
        ("上月各渠道的销量 更", "比较"),  # a comparison nobody reads
        ("本月九部的销售额更胜一筹吗", "比较"),
        ("上月销量 速度", "“速度”"),  # how fast it sells, which units do not answer
    ],
)
def test_the_guards_of_those_words(tmp_path, question, kind):
    contract = plan("example", question, tmp_path)
    if kind is None:
        assert contract["status"] == RUN
        filters = contract["execution_ref"]["query_template"]["filters"]
        assert ("dept_name", "销售一部") in [(f["field"], f["value"]) for f in filters]
        assert metrics(contract) == ["sales_amount"]
        assert not any(text.startswith("「销售」") for text in told(contract))
        return
    assert contract["status"] == ASK
    assert contract["model_view"]["clarification_reason_codes"] == ["unread_passage"]
    assert kind in pending(contract)


@pytest.mark.parametrize(
    "question",
    [
        "上月九部和二部哪个的销售额更高",
        "上月美国比日本卖得更多吗",
        "本月和上月哪个月销量更高",
    ],
)
def test_a_more_said_with_its_comparison_is_read_with_it(tmp_path, question):
    assert plan("example", question, tmp_path)["status"] == RUN


# What was spent on buying sounds like what selling brought in, and is never read as it.
@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize("question", ["上个月买的钱", "上月买的金额 按渠道", "本周买出的钱有多少"])
def test_what_was_bought_is_no_typo_of_what_was_sold(tmp_path, name, question):
    contract = plan(name, question, tmp_path)
    assert contract["status"] == ASK
    assert not any("按「卖" in text for text in told(contract))
