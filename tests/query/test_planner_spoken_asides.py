"""Staff's spoken forms around a question: a light verb before a month (拉个12月), the names of the
dollar (美刀, 刀乐) after a verb of selling. Each is read as the plain form would be, on both
accounts, and the forms that mean something else still ask."""

import pytest

from kelvra.query.services.planner import entry
from support.accounts import (
    EMAIL,
    TODAY,
    today,  # noqa: F401  today pins the business day
)
from support.accounts import plan_today as plan
from support.read_plans import window as window_of
from support.sample_account import sample

RUN, ASK = "planned", "clarify_required"
AMOUNT = {"example": "sales_amount", "second": "order_amount"}


def template(contract):
    return contract["execution_ref"]["query_template"]


def window(contract):
    return window_of(template(contract))


def told(contract):
    return " ".join(contract["answer_contract"].get("required_disclosures_zh", []))


def asked(contract):
    return " ".join(contract["model_view"].get("clarification_messages_zh") or [])


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("帮忙拉个12月到目前的GMV", ("2026-12-01", "2026-12-30")),
        ("来个11月至今的销售额", ("2026-11-01", "2026-12-30")),
        ("出个11月的销售额", ("2026-11-01", "2026-11-30")),
        ("给个11月的销售额", ("2026-11-01", "2026-11-30")),
    ],
)
def test_a_light_verb_before_a_month_leaves_the_month(tmp_path, name, question, days):
    contract = plan(name, question, tmp_path)
    assert contract["status"] == RUN, asked(contract)
    assert window(contract) == days
    if days[1] == "2026-12-30":
        assert "今天尚未结束" in told(contract)


@pytest.mark.parametrize("question", ["两个12月的销售额", "每个11月的销售额"])
def test_a_count_before_a_month_is_no_month_of_the_calendar(tmp_path, question):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == ASK
    assert contract["execution_ref"]["time_scope"]["is_default"]


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "note"),
    [
        ("上周卖了多少美刀", None),
        ("上周卖了多少美金", None),
        ("上周卖了多少刀乐", "「多少刀乐」按美元（USD）查询"),
        ("上周销售额多少刀乐", "「多少刀乐」按美元（USD）查询"),
        ("上周卖了多少刀", "「多少刀」按美元（USD）查询"),
        # 个 counts the dollars
        ("上周卖了多少个美刀", None),
        ("上周卖了几个刀乐", "「几个刀乐」按美元（USD）查询"),
    ],
)
def test_the_names_of_the_dollar_ask_the_amount_in_dollars(tmp_path, name, question, note):
    contract = plan(name, question, tmp_path)
    assert contract["status"] == RUN, asked(contract)
    assert [m["field"] for m in template(contract)["metrics"]] == [AMOUNT[name]]
    assert template(contract)["globalCurrency"] == "USD"
    assert window(contract) == ("2026-12-21", "2026-12-27")
    if note:
        assert note in told(contract)


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "currency", "written"),
    [
        ("上周美国站多少美刀", "USD", "多少美刀"),
        ("上周一共多少个美金", "USD", "多少个美金"),
        ("上周美亚多少刀乐", "USD", "多少刀乐"),
        ("上周日本站多少日元", "JPY", "多少日元"),
        # 是 or 有 after the member, the time or the total
        ("上周美国站有多少美元", "USD", "多少美元"),
        ("上周合计是多少欧元", "EUR", "多少欧元"),
    ],
)
def test_money_asked_with_no_verb_is_the_amount_sold(tmp_path, name, question, currency, written):
    contract = plan(name, question, tmp_path)
    assert contract["status"] == RUN, asked(contract)
    assert [m["field"] for m in template(contract)["metrics"]] == [AMOUNT[name]]
    assert template(contract)["globalCurrency"] == currency
    assert f"「{written}」未写明指标，按销售额查询" in told(contract)


@pytest.mark.parametrize(
    ("question", "written"),
    [
        ("上周日本加加拿大一共多少钱", "多少钱"),
        ("上个月九部多少钱", "多少钱"),
        ("上周美国站多少块钱", "多少块钱"),
        ("上周日本加加拿大多少钱", "多少钱"),  # countries named without 站
        ("上周加拿大多少美元", "多少美元"),
        ("本月日本和加拿大加起来多少钱", "多少钱"),
    ],
)
def test_money_asked_with_no_verb_after_a_member_or_a_time_is_the_amount_sold(
    tmp_path, question, written
):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == RUN, asked(contract)
    assert [m["field"] for m in template(contract)["metrics"]] == [AMOUNT["example"]]
    assert f"「{written}」未写明指标，按销售额查询" in told(contract)


@pytest.mark.parametrize(
    ("question", "lacking"),
    [
        ("上周运费一共多少钱", "运费"),
        ("上个月广告费一共多少钱", "广告费"),
        ("上周日本站成本多少钱", "成本"),
    ],
)
def test_money_of_a_figure_the_account_lacks_asks_for_it(tmp_path, question, lacking):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == ASK
    assert f"当前账号的数据集都没有「{lacking}」" in asked(contract)


@pytest.mark.parametrize(
    ("question", "figure", "note"),
    [
        ("上周成交了多少钱", "sales_amount", None),
        ("上周日本成交多少件", "units", None),
        ("上周入账多少", "sales_amount", "原文的「入账」按「销售额」查询"),
    ],
)
def test_deals_closed_and_money_booked_are_what_sold(tmp_path, question, figure, note):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == RUN, asked(contract)
    assert [m["field"] for m in template(contract)["metrics"]] == [figure]
    assert note is None or note in told(contract)


def test_money_beside_pieces_with_no_verb_is_read_with_them(tmp_path):
    contract = plan("example", "上个月多少钱几件", tmp_path)
    assert contract["status"] == RUN, asked(contract)
    assert "「多少钱」与件数一起问，按销售额" in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        # money spent, a product's price, or a price of anything
        "上周广告花了多少美刀",
        "B0C1234567多少美元",
        "B0C1234567多少钱",
        "QM10023单价多少钱",
        "上周日本一共花了多少钱",
        # the price of one
        "上周美国站多少钱一个",
        "上周九部多少美元 1 单",
        # another sum, a limit or a forecast before 是 or 有
        "账户余额还有多少美元",
        "上周余额有多少美元",
        "广告额度多少美元",
        "下周预计多少美元",
    ],
)
def test_money_after_a_verb_or_a_product_is_no_amount_sold(tmp_path, question):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == ASK
    assert "按销售额查询" not in asked(contract) + told(contract)
    assert "sales_amount" not in str(contract["model_view"]["metrics"])


def test_money_before_one_piece_is_the_price_of_a_piece(tmp_path):
    contract = plan("example", "上周美国站多少钱一件", tmp_path)
    assert contract["status"] == RUN, asked(contract)
    assert [m["field"] for m in template(contract)["metrics"]] == ["sales_amount", "units"]
    assert "「多少钱一件」按「销售额」「销量」查询" in told(contract)
    assert "按销售额查询" not in told(contract)


@pytest.mark.parametrize(
    ("question", "currency"),
    [("上周卖了多少加币", "CAD"), ("上周卖了多少日币", "JPY"), ("上周卖了多少英镑", "GBP")],
)
def test_the_other_currencies_after_a_verb_of_selling(tmp_path, question, currency):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == RUN, asked(contract)
    assert template(contract)["globalCurrency"] == currency


@pytest.mark.parametrize(
    "question",
    [
        # a Canadian dollar or a US one
        "加站上周卖了多少刀乐",
        # goods, not money
        "上周卖了几个刀",
        "上周卖了多少刀具",
        "上周卖了多少剃须刀",
    ],
)
def test_a_dollar_word_that_may_be_two_things_is_not_read_as_dollars(tmp_path, question):
    contract = plan("example", question, tmp_path)
    assert "globalCurrency" not in (contract["execution_ref"].get("query_template") or {})
    assert "按美元" not in told(contract)


def runs_without_a_platform_filter(question, country, tmp_path):
    """The contract of a question on the example account, which runs with no platform filter and
    keeps to `country` where one is given."""
    contract = plan("example", question, tmp_path)
    assert contract["status"] == RUN, asked(contract)
    filters = template(contract)["filters"]
    assert "platform_name" not in [f["field"] for f in filters]
    assert [f["value"] for f in filters if f["field"] == "country_name"] == (
        [country] if country else []
    )
    return contract


@pytest.mark.parametrize(
    ("question", "country"),
    [
        ("亚马逊美国站 上月销量", "美国"),
        ("Amazon US last month units", "美国"),
        ("amazon 上月销量", None),
        ("亚马逊上月销量 按国家", None),
    ],
)
def test_amazon_on_an_account_whose_rows_are_all_amazons_runs_unfiltered(
    tmp_path, question, country
):
    contract = runs_without_a_platform_filter(question, country, tmp_path)
    assert window(contract) == ("2026-11-01", "2026-11-30")
    assert "不按平台区分" in told(contract) and "按ASIN（亚马逊的商品编号）记录" in told(contract)


def test_amazon_on_an_account_that_keeps_platforms_apart_filters_on_them(tmp_path):
    contract = plan("second", "亚马逊美国站 上月销量", tmp_path)
    assert contract["status"] == RUN, asked(contract)
    platform = [f["value"] for f in template(contract)["filters"] if f["field"] == "platform_name"]
    assert platform == [["Amazon SC", "Amazon VC"]]
    assert "不按平台区分" not in told(contract)


@pytest.mark.parametrize(
    ("question", "quoted"),
    [
        # a platform whose rows would carry no ASIN
        ("沃尔玛 上月销量", "沃尔玛"),
        ("tiktok上月销售额", "tiktok"),
        # which of Amazon's two the rows cannot tell
        ("亚马逊sc 上月销量", "亚马逊sc"),
        ("亚马逊VC上月销售额", "亚马逊VC"),
    ],
)
def test_a_platform_the_account_cannot_show_apart_still_asks(tmp_path, question, quoted):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == ASK
    assert f"没有覆盖平台“{quoted}”" in asked(contract)


@pytest.mark.parametrize("name", ["sales_platform", "platform", "渠道平台"])
def test_amazon_on_an_account_with_a_platform_field_of_another_name_still_asks(tmp_path, name):
    # The rows keep platforms apart in a field that no platform filter reaches: running without
    # one would count every platform's rows as Amazon's.
    payload = sample.metadata()
    payload["fields"].append(
        {
            "dataset_alias": "shop_sales",
            "field_name": name if name.isascii() else "site_kind",
            "verbose_name": "平台" if name.isascii() else name,
            "field_type": "dimension",
            "data_type": "string",
            "is_snapshot": False,
        }
    )
    qm = sample.SqliteQueryManager(sample.create(tmp_path / "account.db", today=TODAY), payload)
    contract = entry.run_plan(
        "亚马逊 上月销量", user_email=EMAIL, base_dir=tmp_path, query_manager=qm
    )
    assert contract["status"] != RUN
    assert "不按平台区分" not in told(contract)


@pytest.mark.parametrize("question", ["亚马逊和沃尔玛上月销量", "不要亚马逊 上月销量"])
def test_amazon_beside_another_platform_or_refused_still_asks(tmp_path, question):
    assert plan("example", question, tmp_path)["status"] == ASK


@pytest.mark.parametrize(
    ("question", "refused", "country"),
    [
        ("上月各渠道销售额排名 不含京东", "不含京东", None),
        ("上月除了沃尔玛以外的销售额", "除了沃尔玛以外", None),
        ("上月不含京东的美国站销量", "不含京东", "美国"),
        ("上月不含京东和天猫的销量", "不含京东和天猫", None),
        ("不含京东自营的上月销量", "不含京东自营", None),
        ("除京东外上月销量", "除京东外", None),
        ("除了京东之外，其他平台上月美国站销量", "除了京东之外", "美国"),
        ("除了京东以外的其他平台上月销量", "除了京东以外", None),
        ("excluding walmart, last month sales by country", "excluding walmart", None),
        ("last month US sales except eBay and Walmart", "except eBay and Walmart", "美国"),
    ],
)
def test_a_refused_platform_the_rows_never_hold_leaves_out_nothing(
    tmp_path, question, refused, country
):
    contract = runs_without_a_platform_filter(question, country, tmp_path)
    assert f"「{refused}」：当前账号的数据都是亚马逊的（按ASIN记录）" in told(contract)


@pytest.mark.parametrize(
    ("question", "field", "kept"),
    [
        ("上月不含京东和九部的销量", "dept_name", ["销售一部", "销售二部"]),
        ("上月不含九部和京东的各部门销量", "dept_name", ["销售一部", "销售二部"]),
        ("上月除了京东、九部以外各部门销量", "dept_name", ["销售一部", "销售二部"]),
        ("除了京东和美国以外的上月销量", "country_name", ["加拿大", "日本"]),
        # 、 lists the member under the same refusal
        ("上月不含京东、九部的销量", "dept_name", ["销售一部", "销售二部"]),
        ("上月不含京东、美国的销量", "country_name", ["加拿大", "日本"]),
    ],
)
def test_a_member_refused_beside_an_unheld_platform_stays_refused(tmp_path, question, field, kept):
    # The passage refuses both: only the platform leaves it, and the member stays refused.
    country = kept if field == "country_name" else None
    contract = runs_without_a_platform_filter(question, country, tmp_path)
    assert [f["value"] for f in template(contract)["filters"] if f["field"] == field] == [kept]
    assert "当前账号的数据都是亚马逊的（按ASIN记录）" in told(contract)


@pytest.mark.parametrize("question", ["不算京东上月销量", "不算京东上个月的销量"])
def test_a_refusal_that_runs_on_past_its_platform_keeps_the_rest(tmp_path, question):
    # Blanking the whole refusal would take the month with it.
    contract = plan("example", question, tmp_path)
    assert contract["status"] == ASK or window(contract) == ("2026-11-01", "2026-11-30")


@pytest.mark.parametrize(
    ("question", "field", "member"),
    [
        ("上月不含京东、九部的销量", "dept_name", "九部"),
        ("上月不含京东和美国的销量", "country_name", "美国"),
        ("上月不含京东、美国的销量", "country_name", "美国"),
    ],
)
def test_a_member_listed_after_a_refused_platform_is_never_kept_to(
    tmp_path, question, field, member
):
    # The list may go on under the refusal: the rows of the member alone would be the wrong ones.
    contract = plan("example", question, tmp_path)
    if contract["status"] == RUN:
        kept = [f["value"] for f in template(contract)["filters"] if f["field"] == field]
        assert member not in str(kept), kept


def test_a_refused_platform_on_an_account_that_keeps_platforms_apart_is_filtered(tmp_path):
    contract = plan("second", "上月销量 不含沃尔玛", tmp_path)
    assert "当前账号的数据都是亚马逊的" not in told(contract) + asked(contract)


@pytest.mark.parametrize(
    "question", ["到目前的GMV 分店铺", "截至目前的销量", "帮忙拉个到现在的销售额"]
)
def test_up_to_now_from_no_day_asks_when_it_starts(tmp_path, question):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == ASK
    assert contract["model_view"]["clarification_reason_codes"] == ["current_time_scope"]
    assert "没有说明从哪天算起" in asked(contract)
