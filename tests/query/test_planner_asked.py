"""The planner answers the period, the rank and the breakdown that a question asks for, or asks:
it never runs with part of the question quietly dropped. On the example account and on a second
account, at a fixed business day."""

from datetime import date

import pytest

from kelvra.query.services.planner import entry, time_scope
from support import seller_metadata
from support.parsing import parser_without
from support.sample_account import sample
from support.second_account import SecondAccount

EMAIL = "seller@example.com"
TODAY = date(2026, 12, 30)  # a Wednesday
ASK = "clarify_required"


ACCOUNTS = {
    # the account's backend, how a question names its rows, and its sales metric
    "example": (None, "各ASIN", "sales_amount"),
    "second": (SecondAccount, "各渠道", "order_amount"),
}


@pytest.fixture(params=list(ACCOUNTS))
def account(request, tmp_path, monkeypatch):
    monkeypatch.setattr(time_scope.clock, "_today", lambda: TODAY)
    backend, rows, metric = ACCOUNTS[request.param]
    if backend:
        qm = backend()
    else:
        qm = sample.SqliteQueryManager(sample.create(tmp_path / "account.db", today=TODAY))

    def plan(question):
        text = question.format(rows=rows)
        return entry.run_plan(text, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)

    plan.metric, plan.name = metric, request.param
    return plan


def disclosures(contract):
    return contract["answer_contract"]["required_disclosures_zh"]


def template_of(contract):
    assert contract["status"] == "planned", contract["model_view"]["clarification_reason_codes"]
    return contract["execution_ref"]["query_template"]


@pytest.mark.parametrize(
    ("question", "window", "comparison"),
    [
        ("11月11日{rows}的销售额", ("2026-11-11", "2026-11-11"), None),
        ("12月25日{rows}的销售额", ("2026-12-25", "2026-12-25"), None),
        ("１２月２５号{rows}的销售额", ("2026-12-25", "2026-12-25"), None),
        ("上个月1号到15号{rows}的销售额", ("2026-11-01", "2026-11-15"), None),
        ("去年12月{rows}的销售额", ("2025-12-01", "2025-12-31"), None),
        ("今年上半年{rows}销售额", ("2026-01-01", "2026-06-30"), None),
        ("去年下半年{rows}销售额", ("2025-07-01", "2025-12-31"), None),
        ("上周五{rows}的销售额", ("2026-12-25", "2026-12-25"), None),
        # two periods side by side: each on its own, never one sum
        ("昨天和前天{rows}的销售额", ("2026-12-29", "2026-12-29"), ("2026-12-28", "2026-12-28")),
        ("上周和上上周{rows}的销量", ("2026-12-21", "2026-12-27"), ("2026-12-14", "2026-12-20")),
        ("本月和上月{rows}的销量", ("2026-12-01", "2026-12-30"), ("2026-11-01", "2026-11-30")),
        (
            "10月和11月{rows}各自的销售额",
            ("2026-10-01", "2026-10-31"),
            ("2026-11-01", "2026-11-30"),
        ),
        ("1月和3月{rows}的销售额", ("2026-01-01", "2026-01-31"), ("2026-03-01", "2026-03-31")),
        ("昨天和前天{rows}一共卖了多少钱", ("2026-12-28", "2026-12-29"), None),
        ("10月和11月{rows}每天的销售额", ("2026-10-01", "2026-11-30"), None),  # a row a day of both
        ("圣诞节前一周{rows}的销量", ("2026-12-18", "2026-12-24"), None),
        ("双十一后3天{rows}的销售额", ("2026-11-12", "2026-11-14"), None),
        # a period counted from the one it is compared with
        (
            "上个月和前一个月比，{rows}销售额涨了多少",
            ("2026-11-01", "2026-11-30"),
            ("2026-10-01", "2026-10-31"),
        ),
        (
            "上个月{rows}销售额比前一个月",
            ("2026-11-01", "2026-11-30"),
            ("2026-10-01", "2026-10-31"),
        ),
        (
            "上周{rows}销量和前一周差多少",
            ("2026-12-21", "2026-12-27"),
            ("2026-12-14", "2026-12-20"),
        ),
        (
            "本月到昨天{rows}的销量跟上个月同期比一下",
            ("2026-12-01", "2026-12-29"),
            ("2026-11-01", "2026-11-29"),
        ),
        (
            "本月到昨天{rows}的销量和上月同期比",
            ("2026-12-01", "2026-12-29"),
            ("2026-11-01", "2026-11-29"),
        ),
        ("11月以来{rows}的销售额", ("2026-11-01", "2026-12-30"), None),
        ("双十一{rows}的销售额", ("2026-11-11", "2026-11-11"), None),
        (
            "本月{rows}销售额和去年同期比",
            ("2026-12-01", "2026-12-30"),
            ("2025-12-01", "2025-12-30"),
        ),
        ("本周{rows}销售额环比", ("2026-12-28", "2026-12-30"), ("2026-12-21", "2026-12-23")),
        (
            "本月和上月{rows}的销售额对比",
            ("2026-12-01", "2026-12-30"),
            ("2026-11-01", "2026-11-30"),
        ),
        ("上月{rows}销售额和去年比", ("2026-11-01", "2026-11-30"), ("2025-11-01", "2025-11-30")),
        ("上月{rows}销售额跟前年相比", ("2026-11-01", "2026-11-30"), ("2024-11-01", "2024-11-30")),
        (
            "本季度{rows}销售额和前年同期比",
            ("2026-10-01", "2026-12-30"),
            ("2024-10-01", "2024-12-30"),
        ),
        (
            "11月{rows}销售额和去年11月比",
            ("2026-11-01", "2026-11-30"),
            ("2025-11-01", "2025-11-30"),
        ),
    ],
)
def test_the_period_asked_is_the_period_queried(account, question, window, comparison):
    contract = account(question)
    template = template_of(contract)
    dates = [row["value"] for row in template["filters"] if row["operator"] in (">=", "<=")]
    assert tuple(dates) == window
    compared = template.get("dataComparison")
    assert (compared and (compared["startDate"], compared["endDate"])) == (comparison or None)
    scope = contract["execution_ref"]["time_scope"]
    assert (scope["reference_date"], scope["is_default"]) == ("2026-12-30", False)


def time_asked_about(contract):
    """The model view of a plan that asks which dates a time named in the question means."""
    view = contract["model_view"]
    assert (contract["status"], view["clarification_reason_codes"]) == (
        ASK,
        ["time_scope_confirmation"],
    )
    assert "query_template" not in contract["execution_ref"]
    assert view["time_scope_recovery_zh"].startswith("用户原文含时间表述，但规划器未能完整识别")
    # the ask says a time was named, and which where the parser quotes it
    (message,) = view["clarification_messages_zh"]
    assert message.endswith("未能完整识别，需要向用户确认要查询的起止日期，不能按默认近30天作答。")
    assert message.startswith(("原文含时间表述，但", "原文中的时间“"))
    return view


@pytest.mark.parametrize(
    ("question", "passage"),
    [
        ("周五{rows}的销售额", "周五"),
        ("上月31号{rows}的销售额", "上月31号"),
        ("1月和3月{rows}每天的销售额", "1月和3月"),  # days of two months that no window holds
        ("本月和近7天{rows}的销量", "本月和近7天"),  # two periods that share days
        ("上周、上上周和大上周{rows}各自的销售额", "上周、上上周和大上周"),  # one week twice
        ("上月和前一周{rows}的销量对比", "上月和前一周"),  # a week counted back from a month
        ("本月{rows}销售额和前两年同期比", "本月{rows}销售额和前两年同期"),
    ],
)
def test_a_period_read_in_part_is_asked_about(account, question, passage):
    view = time_asked_about(account(question))
    time = passage.format(rows=ACCOUNTS[account.name][1])
    assert view["clarification_messages_zh"][0].startswith(f"原文中的时间“{time}”未能完整识别")
    assert view["pending_confirmations_zh"] == [
        f"未能完整识别原文中的时间“{time}”：确认要查询的起止日期"
    ]


@pytest.mark.parametrize("question", ["周五{rows}的销售额", "1月和3月{rows}每天的销售额"])
def test_a_parser_that_quotes_no_passage_still_has_its_unread_time_asked_about(
    account, monkeypatch, question
):
    parser_without(monkeypatch, "unread_passage")
    view = time_asked_about(account(question))
    assert view["pending_confirmations_zh"] == ["原文的时间表述未能完整识别：确认要查询的起止日期"]
    assert view["clarification_messages_zh"][0].startswith("原文含时间表述，但未能完整识别")


@pytest.mark.parametrize(
    ("question", "label", "compared"),
    [
        ("上月{rows}销售额和去年比", "去年同期", ("2025-11-01", "2025-11-30")),
        ("本季度{rows}销售额和前年同期比", "前年同期", ("2024-10-01", "2024-12-30")),
        ("本月{rows}销售额与大前年同月相比", "大前年同期", ("2023-12-01", "2023-12-30")),
        ("今年{rows}销售额和去年比", "去年同期", ("2025-01-01", "2025-12-30")),
        ("本周{rows}销售额和上周比", "上周同期", ("2026-12-21", "2026-12-23")),
    ],
)
def test_the_plan_names_the_period_it_compares_with(account, question, label, compared):
    contract = account(question)
    template = template_of(contract)
    start, end = compared
    assert contract["model_view"]["time_scope_zh"].endswith(f"；对比期 {label}：{start} ~ {end}")
    assert (template["dataComparison"]["startDate"], template["dataComparison"]["endDate"]) == (
        start,
        end,
    )


@pytest.mark.parametrize(
    ("question", "desc", "limit"),
    [
        ("上月{rows}销售额后3名", False, 3),
        ("上月销售额倒数3名的{rows}", False, 3),
        ("上月{rows}销售额倒数五", False, 5),
        ("上月{rows}销售额前二十五名", True, 25),
        ("上月{rows}销售额排名前三", True, 3),
        ("上月销售额前5的{rows}", True, 5),
        ("上月{rows}销售额前一百二十名", True, 120),
        ("上月{rows}销售额最低的5条", False, 5),
        ("上月{rows}销售额top二十", True, 20),
        ("上月{rows}销售额前１０名", True, 10),
        ("上月{rows}销售额排名后3", False, 3),
        ("上月销售额第一名的{rows}", True, 1),
        ("上月销售额倒数第一的{rows}", False, 1),
        ("上月销售额排名第一的{rows}", True, 1),
        ("上月{rows}销售额后3", False, 3),  # a bottom rank needs no unit either
        ("上月{rows}销售额末三", False, 3),
        ("上月{rows}销售额bottom 5", False, 5),
        # one end, however many words name it
        ("上月{rows}销售额最后3名", False, 3),
        ("上月销售额最低的前5名{rows}", False, 5),
        ("上月{rows}销售额最低的，只要5个", False, 5),
        ("上月每天销售额最高的5天", True, 5),
        ("上月{rows}销售额前3成交", True, 3),
    ],
)
def test_a_rank_is_sorted_and_limited_as_asked(account, question, desc, limit):
    contract = account(question)
    template = template_of(contract)
    # The bottom of members that the account lists (the second account's channels, not the
    # example account's ASINs) runs every row: those with no row at all are its last places.
    if not desc and account.name == "second":
        limit = None
        assert any("没有销售记录的渠道在结果中没有行" in text for text in disclosures(contract))
    assert (template["orderBy"], template["limit"]) == (
        [{"field": account.metric, "desc": desc}],
        limit,
    )


SEVERAL = "用户同时要求了多组名次"
BY_DAY = "用户要求了按天排名"


@pytest.mark.parametrize(
    ("question", "desc", "limit", "reason"),
    [
        # a place past the first: sorted, limited to its end, and which rows to read disclosed
        ("上月{rows}销售额前5到10名", True, 10, "用户要求的是第 5 到第 10 名（前5到10名）"),
        ("上月{rows}销售额第3到第5名", True, 5, "用户要求的是第 3 到第 5 名"),
        ("上月销售额排名第3到第5的{rows}", True, 5, "用户要求的是第 3 到第 5 名（第3到第5）"),
        ("上月销售额排第3-5的{rows}", True, 5, "用户要求的是第 3 到第 5 名（第3-5）"),
        ("上月销售额第三到第五的{rows}", True, 5, "用户要求的是第 3 到第 5 名（第三到第五）"),
        ("上月{rows}销售额第3名", True, 3, "用户要求的是第 3 名（第3名）"),
        ("上月销售额第十一名的{rows}", True, 11, "用户要求的是第 11 名"),
        ("上月{rows}销售额倒数第二", False, 2, "用户要求的是倒数第 2 名"),
        ("上月{rows}销售额排名第三", True, 3, "用户要求的是第 3 名"),
        ("上月{rows}销售额第二高", True, 2, "用户要求的是第 2 名"),
        ("上月{rows}销售额第二低", False, 2, "用户要求的是倒数第 2 名"),
        ("上月销售额在{rows}中排第二", True, 2, "用户要求的是第 2 名"),
        ("上月销售额亚军是{rows}里的哪个", True, 2, "用户要求的是第 2 名（亚军）"),
        ("上月销售额第二的部门是哪个", True, 2, "用户要求的是第 2 名（第二）"),  # no 部门“哪个”
        # the rows past a count, a share, a count out of bounds: sorted, every row returned
        ("上月销售额前3名之后的{rows}", True, None, "用户要求的是排在前 3 名之后的行"),
        ("上月销售额前10名以外的{rows}", True, None, "用户要求的是排在前 10 名之后的行"),
        ("上月{rows}销售额前10%", True, None, "用户要求的是按比例取的名次（前10%）"),
        ("上月{rows}销售额前百分之十", True, None, "用户要求的是按比例取的名次（前百分之十）"),
        ("上月{rows}销售额前三分之一", True, None, "用户要求的是按比例取的名次"),
        ("上月{rows}销售额前1/3", True, None, "用户要求的是按比例取的名次（前1/3）"),
        ("上月{rows}销售额后两成", False, None, "用户要求的是按比例取的名次（后两成）"),
        ("上月{rows}销售额前一万名", True, None, "用户要求的行数（前一万名）无法识别或超过 5000"),
        # ranks within each group of another field: no one limit over every row
        (
            "上月每个国家销售额最高的那个ASIN",
            True,
            None,
            "用户要求的是每个国家内的名次（最高的那个）",
        ),
        ("上月各部门销售额前3的ASIN", True, None, "用户要求的是每个部门内的名次（前3）"),
        ("上月每个国家销售额冠军是哪个ASIN", True, None, "用户要求的是每个国家内的名次（冠军）"),
        ("上月每个国家销售额最多的ASIN", True, None, "用户要求的是每个国家内的名次，"),
        ("上月每天销售额最高的ASIN", True, None, "用户要求的是每天内的名次，"),
        # two counts that one limit cannot hold
        ("上月{rows}销售额前三名和后三名", True, None, SEVERAL),
        ("上月{rows}销售额前5名和倒数5名", True, None, SEVERAL),
        ("上月{rows}销售额前3和后3", True, None, SEVERAL),
        ("上月{rows}销售额前三与后三", True, None, SEVERAL),
        ("上月{rows}销售额Top5和Bottom5", True, None, SEVERAL),
        ("上月{rows}销售额最高和最低的3个", True, None, SEVERAL),
        ("上月{rows}销售额最高的5个和最低的5个", True, None, SEVERAL),
        ("上月{rows}销售额冠军和垫底", True, None, SEVERAL),
        ("上月{rows}销售额前5名和第8名", True, None, SEVERAL),
        # days, where the rows are not days; a rank with nothing to rank: the total is one row
        ("上月{rows}销售额最高的3天", None, None, BY_DAY),
        ("上月每天{rows}销售额最高的3天", None, None, BY_DAY),
        ("上月{rows}销售额最高的是哪一天", None, None, BY_DAY),
    ],
)
def test_a_rank_that_no_limit_expresses_is_disclosed(account, question, desc, limit, reason):
    contract = account(question)
    template = template_of(contract)
    order = None if desc is None else [{"field": account.metric, "desc": desc}]
    # A place from the bottom among members that the account lists (the second account's
    # channels): every row runs, so that those with no row are seen, and the place's own text,
    # which read the Nth row of N, gives way to one that counts among the rows and sets the
    # members with no row apart, since other components may hide their rows.
    if desc is False and limit and account.name == "second":
        limit, reason = None, "当前账号可见的渠道共"
        disclosures = contract["answer_contract"]["required_disclosures_zh"]
        assert any("在结果的行中从最低的往上数，取倒数第 2 名" in text for text in disclosures)
        assert not any(text.startswith("用户要求的是倒数第 2 名") for text in disclosures)
    assert (template["orderBy"], template["limit"]) == (order, limit)
    disclosures = contract["answer_contract"]["required_disclosures_zh"]
    assert [text for text in disclosures if text.startswith(reason)], disclosures
    assert not [text for text in disclosures if "未能唯一确定" in text]


@pytest.mark.parametrize(
    "question",
    [
        "上月订单超过100的ASIN",  # a quantity word that names no field of its own
        "上月出单不少于10的ASIN",
        "上月销售超过1万的ASIN",
        "上月销售额1万以内",
    ],
)
def test_a_condition_on_a_quantity_is_asked_about(account, question):
    contract = account(question)
    assert (contract["status"], contract["model_view"]["clarification_reason_codes"]) == (
        ASK,
        ["metric_condition_unsupported"],
    )
    assert "query_template" not in contract["execution_ref"]


@pytest.mark.parametrize(
    ("question", "average"),
    [
        ("上月每天的销售额", False),
        ("上月{rows}每日的销售额", False),
        ("上月按天看销售额", False),
        ("上月平均每天的销售额", True),
        ("上月{rows}日均销售额", True),
    ],
)
def test_a_daily_breakdown_is_a_row_a_day(account, question, average):
    contract = account(question)
    template = template_of(contract)
    date_field = contract["execution_ref"]["date_fields"][0]["field_name"]
    assert template["dimensions"][0] == {"field": date_field, "alias": date_field}
    disclosures = contract["answer_contract"]["required_disclosures_zh"]
    assert any(text.startswith("用户要求的是日均值") for text in disclosures) == average


@pytest.mark.parametrize(
    ("question", "cut"),
    [
        ("上月{rows}销售额占比", None),
        ("上月{rows}的销售额的比例", None),
        ("上月{rows}销售额 比重", None),
        # a share is of every row: the rank sorts, and the answer cuts after dividing
        ("上月销售额前3的{rows}的占比", 3),
    ],
)
def test_a_share_of_a_breakdown_is_read_off_its_rows(account, question, cut):
    contract = account(question)
    template = template_of(contract)
    assert [metric["field"] for metric in template["metrics"]] == [account.metric]
    assert template.get("limit") is None
    assert (template.get("orderBy") is not None) == (cut is not None)
    shares = [
        text
        for text in contract["answer_contract"]["required_disclosures_zh"]
        if text.startswith("用户要求的是占比")
    ]
    assert len(shares) == 1 and ("前 3 行" in shares[0]) == (cut is not None)


def test_a_share_without_a_breakdown_asks_for_one(account):
    contract = account("上个月销售额占比是多少")
    view = contract["model_view"]
    assert (contract["status"], view["clarification_reason_codes"]) == (ASK, ["grain"])
    assert any("用户要求占比但没有按维度拆分" in text for text in view["pending_confirmations_zh"])


def test_a_breakdown_by_time_on_a_dataset_without_dates_is_asked_about(tmp_path, monkeypatch):
    monkeypatch.setattr(time_scope.clock, "_today", lambda: TODAY)
    qm = sample.SqliteQueryManager(tmp_path / "none.db", seller_metadata.payload())
    contract = entry.run_plan(
        "每天各SKU的可售数量", user_email=EMAIL, base_dir=tmp_path, query_manager=qm
    )
    assert contract["status"] == ASK
    assert "grain" in contract["model_view"]["clarification_reason_codes"]


# How a breakdown by a field is answered on each account: the template's dimensions, or the reason
# asked with the word shown to the user (an ambiguous label, or a field the dataset lacks).
WHICH_SKU = ("field_identity", "SKU")
SKU = {"example": ["qm_sku"], "second": WHICH_SKU}
COUNTRY = {"example": ["country_name"], "second": ["country_name"]}
# Neither account has a shop field: a shop's rows are its channels, one per site.
SHOP_AS_CHANNEL = {"example": ["channel_name"], "second": ["channel_name"]}


def both(answer):
    return {"example": answer, "second": answer}


@pytest.mark.parametrize(
    ("question", "answers"),
    [
        ("上月各SKU的销售额", SKU),
        ("上月每个SKU的销售额", SKU),
        ("上月按SKU的销售额", SKU),
        ("上月各 ＳＫＵ 的销售额", SKU),
        ("上月拆分到SKU的销售额", SKU),
        ("上月哪个SKU销售额最高", SKU),
        ("上月不同站点的销售额", COUNTRY),
        ("上月每家店铺的销售额", SHOP_AS_CHANNEL),
        ("上月销售额 by sku", SKU),
        ("上月每天各SKU的销售额", {"example": ["biz_date", "qm_sku"], "second": WHICH_SKU}),
        # a rank asks for the rows of the word after it
        ("上月销售额前5的SKU", SKU),
        ("上月销量最多的三个SKU", SKU),
        ("上月销售额top 10 sku", SKU),
        ("上月销售额后三名的站点", COUNTRY),
        ("上月销量前十的产品", both(("field_identity", "产品"))),
        ("上月销售额最高的店铺", SHOP_AS_CHANNEL),
        (
            "上月各渠道SKU的销售额",
            {"example": ("dataset_constraints", "渠道SKU"), "second": ["sell_sku"]},
        ),
        ("上月各公司SKU的销售额", both(["qm_sku"])),
        (
            "上月各品牌的销售额",
            {"example": ("dataset_constraints", "品牌"), "second": ["brand_name"]},
        ),
        (
            "上月按照品牌的销售额",
            {"example": ("dataset_constraints", "品牌"), "second": ["brand_name"]},
        ),
        (
            "上月各平台的销售额",
            {"example": ("dataset_constraints", "平台"), "second": ["platform_name"]},
        ),
        ("上月各站点的销售额", COUNTRY),
        ("上月分站点销售额", COUNTRY),
        ("上月各个市场的销售额", COUNTRY),
        ("上月各国家的销售额", COUNTRY),
        ("上月各部门各站点的销售额", both(["dept_name", "country_name"])),
        # a word joined to a breakdown or to a named dimension
        ("上月销售额，按站点和SKU", {"example": ["country_name", "qm_sku"], "second": WHICH_SKU}),
        ("上月国家和SKU的销售额", {"example": ["country_name", "qm_sku"], "second": WHICH_SKU}),
        ("上月逐个ASIN的销售额", both(["asin"])),
        ("上月by ASIN的销售额", both(["asin"])),
        ("上月每一个部门的销售额", both(["dept_name"])),
        ("上月各渠道的销售额", both(["channel_name"])),
        ("上月各产品的销售额", both(("field_identity", "产品"))),
        ("上月每个商品的销售额", both(("field_identity", "商品"))),
        ("上月各店铺的销售额", SHOP_AS_CHANNEL),
        ("上月店铺维度的销售额", SHOP_AS_CHANNEL),
        ("上月以店铺为维度的销售额", SHOP_AS_CHANNEL),
        ("上月以渠道为维度的销售额", both(["channel_name"])),
        ("上月以国家为粒度的销售额", COUNTRY),
        ("上月各类目的销售额", both(("dataset_constraints", "类目"))),
        ("上月各负责人的销售额", both(("dataset_constraints", "负责人"))),
        ("上月分运营的销售额", both(("dataset_constraints", "运营"))),
        ("上月各仓库的可售库存", both(("dataset_constraints", "仓库"))),
        # no breakdown asked: a refused one, a word inside the dataset's name, 以 as in 所以
        ("上月不按品牌拆分的销售额", both([])),
        ("上月销售额，不分站点", both([])),
        ("上月总销售额，不用按SKU拆分", both([])),
        ("上月所以产品销售额怎么样", both([])),
    ],
)
def test_a_breakdown_by_a_field_is_answered_by_it_or_asked_about(account, question, answers):
    contract = account(question)
    answer, view = answers[account.name], contract["model_view"]
    if isinstance(answer, list):
        assert [row["field"] for row in template_of(contract)["dimensions"]] == answer
        return
    reason, word = answer
    assert contract["status"] == ASK
    assert reason in view["clarification_reason_codes"]
    assert "query_template" not in contract["execution_ref"]
    if reason == "field_identity":
        assert view["ambiguous_field_labels_zh"] == [word]
        assert view["next_action"] == "ask_user_for_field_clarification"
    else:
        assert view["unknown_requested_fields"] == [word]
        assert view["field_suggestions_zh"][0]["requested"] == word


@pytest.mark.parametrize(
    ("account_name", "question"),
    [
        ("example", "上月各ASIN的库龄"),
        ("example", "上月各渠道的成本"),
        ("second", "上月各渠道毛利"),
        ("second", "上月各渠道的利润"),
        ("second", "各SKU的库龄"),
    ],
)
def test_a_metric_named_but_not_found_is_asked_about(tmp_path, monkeypatch, account_name, question):
    monkeypatch.setattr(time_scope.clock, "_today", lambda: TODAY)
    backend, _, _ = ACCOUNTS[account_name]
    qm = backend() if backend else sample.SqliteQueryManager(tmp_path / "none.db")
    contract = entry.run_plan(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)
    assert contract["status"] == ASK
    assert "query_template" not in contract["execution_ref"]


def test_a_metric_that_no_field_of_the_dataset_can_stand_for_is_named_to_the_user(
    tmp_path, monkeypatch
):
    monkeypatch.setattr(time_scope.clock, "_today", lambda: TODAY)
    payload = seller_metadata.payload()
    payload["fields"] = [f for f in payload["fields"] if f["field_name"] != "available"]
    qm = sample.SqliteQueryManager(tmp_path / "none.db", payload)
    contract = entry.run_plan(
        "FBA库存与补货里各SKU的库龄", user_email=EMAIL, base_dir=tmp_path, query_manager=qm
    )
    view = contract["model_view"]
    assert (contract["status"], view["clarification_reason_codes"]) == (
        ASK,
        ["dataset_constraints"],
    )
    assert view["unknown_requested_fields"] == ["库龄"]


@pytest.mark.parametrize(
    ("question", "missing"),
    [("昨天各仓库的库存", "仓库"), ("上月按类目和ASIN拆分的销售额", "类目")],
)
def test_a_breakdown_the_dataset_lacks_is_named_with_those_it_has(account, question, missing):
    contract = account(question)
    view = contract["model_view"]
    assert contract["status"] == ASK and "dataset_constraints" in view["clarification_reason_codes"]
    asked = [text for text in view["pending_confirmations_zh"] if f"「{missing}」维度" in text]
    assert asked and "ASIN" in asked[0]


@pytest.mark.parametrize(
    ("question", "partial"),
    [
        ("本周{rows}销售额比上周同期怎么样", "本期"),
        ("本月{rows}销售额和去年同期比", "本期"),
        # the period set beside the window is the one that runs to today
        ("上月和本月{rows}的销量", "对比期"),
        ("last week and this week {rows}销售额", "对比期"),
        ("上月{rows}销售额环比", None),
        ("本月到昨天{rows}的销售额环比", None),
        ("本月和上月{rows}的销量", "本期"),
    ],
)
def test_a_comparison_that_runs_to_today_says_today_is_not_complete(account, question, partial):
    contract = account(question)
    template_of(contract)
    disclosures = contract["answer_contract"]["required_disclosures_zh"]
    said = [
        text
        for text in disclosures
        if "今天尚未结束，今天的行可能还没有生成，已有的也只是截至目前的部分数据" in text
    ]
    assert len(said) == (1 if partial else 0)
    if partial:
        assert said[0].startswith(f"{partial}截至今天 2026-12-30")
