"""Ranks whose field is named by a word the field tables did not read as one: 站 after 哪个 or 各
(哪个站, 每个站) is the site, a shop or department before 里面 or 当中 keeps the rows inside it, a
field whose members are added up (各国家加起来) or that names the goods whose figure ranks another
field (SKU销量前两名的站点) is no row of its own, 那个 before a field beside another field's rows
is asked about, and 倒序 is read from high to low, as the answer is told."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day

XINGHE = ["星禾-加拿大", "星禾-日本", "星禾-美国"]


def planned(contract):
    assert contract["status"] == "planned", contract["model_view"].get("clarification_messages_zh")
    return contract["execution_ref"]["query_template"]


def rows(template):
    return [item["field"] for item in template["dimensions"]]


def filtered(template, field):
    values = [item["value"] for item in template["filters"] if item["field"] == field]
    if not values:
        return None
    return sorted(values[0]) if isinstance(values[0], list) else [values[0]]


def told(contract):
    return " ".join(contract["answer_contract"]["required_disclosures_zh"])


@pytest.mark.parametrize(
    ("question", "expected_rows", "channels", "limit"),
    [
        ("星禾哪个站上月卖得最好", ["country_name"], XINGHE, 1),
        ("星禾里面哪个站上月销售额最高", ["country_name"], XINGHE, 1),
        ("星禾当中哪个站上月销售额最高", ["country_name"], XINGHE, 1),
        ("星禾中哪个站上月销量最多", ["country_name"], XINGHE, 1),
        ("星禾里哪个国家上月销量最多", ["country_name"], XINGHE, 1),
        ("星禾的各个站上月销售额排名", ["country_name"], XINGHE, None),
        ("哪个站上月销售额最高", ["country_name"], None, 1),
        ("九部里面哪个站上月销售额最高", ["country_name"], None, 1),
        # a rank inside each site takes every row, and each site's first
        ("每个站上月销量最高的asin", ["country_name", "asin"], None, None),
        # the 站 of a site's name is the member's, and 站点 is read whole
        ("上月美国站销量", [], None, None),
        ("哪个站点上月销售额最高", ["country_name"], None, 1),
        # 店 after which or each is the shop, read by its channels
        ("哪个店上月销售额最高", ["channel_name"], None, 1),
        ("上月各店销量", ["channel_name"], None, None),
        ("每个店上月销量最高的asin", ["channel_name", "asin"], None, None),
        ("远川店上月销量", [], ["远川-美国"], None),
    ],
)
def test_a_site_word_after_which_or_each_ranks_the_sites(
    tmp_path, question, expected_rows, channels, limit
):
    template = planned(plan_today("example", question, tmp_path))
    assert rows(template) == expected_rows
    assert filtered(template, "channel_name") == channels
    assert template["limit"] == limit


@pytest.mark.parametrize(
    ("question", "field", "member", "expected_rows"),
    [
        ("九部当中哪个站上月销售额最高", "dept_name", ["九部"], ["country_name"]),
        # the site's own word stands between the member and the within word
        ("上月美国站里面哪个ASIN卖得最好", "country_name", ["美国"], ["asin"]),
        ("上月日本站当中销售额最高的SKU", "country_name", ["日本"], ["qm_sku"]),
    ],
)
def test_a_member_before_within_words_stays_a_filter(
    tmp_path, question, field, member, expected_rows
):
    template = planned(plan_today("example", question, tmp_path))
    assert filtered(template, field) == member
    assert rows(template) == expected_rows


@pytest.mark.parametrize(
    ("question", "expected_rows", "limit", "said"),
    [
        (
            "上月各国家加起来销量最高的asin",
            ["asin"],
            None,
            "原文「各国家加起来」按全部“国家”的合计",
        ),
        ("上月所有站点合计销售额前3的sku", ["qm_sku"], 3, "全部“国家”加起来的合计"),
        ("上月全部渠道一共卖得最多的asin", ["asin"], None, "按全部“渠道”的合计"),
        # the goods before a figure whose rank names another field
        ("上周SKU销量前两名的站点", ["country_name"], 2, "不按“公司SKU”逐行返回"),
        ("上周ASIN销售额最高的部门", ["dept_name"], None, "不按“ASIN”逐行返回"),
        # the later field after a pointing word, or asked which
        ("上周SKU销量最高的那个站点", ["country_name"], 1, "不按“公司SKU”逐行返回"),
        ("上月ASIN销售额最高的是哪个部门", ["dept_name"], 1, "不按“ASIN”逐行返回"),
        # a time before 的 is no rank or bound of the goods' own
        ("上月的ASIN销售额最高的部门", ["dept_name"], None, "不按“ASIN”逐行返回"),
        # a bare field word that gives way to another's rows says so too
        ("上周站点销量超过300的SKU", ["qm_sku"], None, "不按“国家”逐行返回"),
        # the figure written between the field and the adding up
        (
            "上月各国家的销量加起来最高的asin",
            ["asin"],
            None,
            "原文「各国家的销量加起来」按全部“国家”的合计",
        ),
        ("上月全部部门销售额合计前3的sku", ["qm_sku"], 3, "原文「全部部门销售额合计」"),
    ],
)
def test_a_field_added_up_is_no_row_of_its_own(tmp_path, question, expected_rows, limit, said):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert rows(template) == expected_rows
    assert template["limit"] == limit
    assert said in told(contract), told(contract)


@pytest.mark.parametrize(
    ("question", "expected_rows"),
    [
        # a row per member, each with its own sum or rank
        ("上月每个国家加起来销量最高的asin", ["country_name", "asin"]),
        ("上月按国家合计销量最高的asin", ["country_name", "asin"]),
        ("上月每个国家的销量加起来最高的asin", ["country_name", "asin"]),
        # the goods ranked or bounded before 的 keep their own rows
        ("上月销量前3的ASIN销售额最高的部门", ["asin", "dept_name"]),
        ("上月销量超过600的ASIN销售额最高的部门", ["asin", "dept_name"]),
        ("每个SKU上周销量前两名的站点", ["qm_sku", "country_name"]),
        ("11月销售额前2的部门 各自卖最好的asin", ["dept_name", "asin"]),
        ("上月哪个部门里卖得最好的sku", ["dept_name", "qm_sku"]),
        # the rank is the SKU's, and the site is asked of its row
        ("上月销量最高的SKU是哪个站点的", ["qm_sku", "country_name"]),
        # no other rows: the field's own rows
        ("上周SKU销量前两名", ["qm_sku"]),
    ],
)
def test_a_field_ranked_or_grouped_keeps_its_rows(tmp_path, question, expected_rows):
    contract = plan_today("example", question, tmp_path)
    assert rows(planned(contract)) == expected_rows
    assert "未作拆分维度" not in told(contract)
    assert "的合计理解" not in told(contract)


@pytest.mark.parametrize(
    ("question", "pointed"),
    [
        ("那个部门上月卖得最好的asin", "那个部门"),
        ("那个渠道上月销量最高的SKU", "那个渠道"),
        # 站 and 店 after the pointing word, as 站点 and 店铺 are
        ("那个站上月卖得最好的asin", "那个站"),
        ("那家店上月卖得最好的asin", "那家店"),
    ],
)
def test_a_pointed_field_beside_other_rows_is_asked_which(tmp_path, question, pointed):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    (message,) = contract["model_view"]["clarification_messages_zh"]
    assert message.startswith(f"原文「{pointed}」没有说出是哪个"), message


@pytest.mark.parametrize(
    ("question", "expected_rows"),
    [
        ("销量最多的那个ASIN上月卖了多少", ["asin"]),  # the one row of the rank
        ("上月销量最多的那个站卖了多少", ["country_name"]),
    ],
)
def test_a_pointing_word_with_no_other_rows_plans(tmp_path, question, expected_rows):
    assert rows(planned(plan_today("example", question, tmp_path))) == expected_rows


REVERSED = "原文「倒序」按从高到低（降序）理解"


@pytest.mark.parametrize(
    ("question", "desc", "said"),
    [
        ("上月各部门销量排名 倒序", True, True),
        ("上月各ASIN销售额倒序排列", True, True),
        ("上月各部门销量从高到低", True, False),
        ("上月各部门销量倒序 从低到高", False, False),
        ("上月各部门销量升序", False, False),
    ],
)
def test_reversed_order_is_read_high_to_low_and_told(tmp_path, question, desc, said):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert template["orderBy"][0]["desc"] is desc
    assert (REVERSED in told(contract)) is said, told(contract)


@pytest.mark.parametrize(
    ("question", "said"),
    [
        # QM20032's snapshots all lie in a department the account cannot see
        ("可售库存最低的SKU", "“QM20032”。其中不在结果中的公司SKU没有当前账号可见的“可售库存”快照"),
        ("可售库存低于100的SKU有哪些", "不得记为 0，也不得排进名次或判断是否满足条件"),
        # no list names the ASINs: the rows are said to be the visible ones
        ("上月可售库存最低的3个ASIN", "无法列出它们；回答须说明名次和条件只在可见的ASIN中判断"),
    ],
)
def test_a_stock_level_ranked_low_says_which_members_have_no_visible_rows(tmp_path, question, said):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    assert said in told(contract), told(contract)


@pytest.mark.parametrize(
    ("question", "asked"),
    [("可售库存最低的2个SKU", 2), ("在途库存最少的两个SKU", 2), ("可售库存最低的3个部门", 3)],
)
def test_a_stock_level_ranked_low_with_a_count_runs_every_row(tmp_path, question, asked):
    # A member cut by the count would look like one with no visible snapshot.
    contract = plan_today("example", question, tmp_path)
    assert planned(contract)["limit"] is None
    assert f"本次未应用前 {asked} 行的限制、返回完整结果集" in told(contract), told(contract)
    assert f"再按结果的顺序取所问的 {asked} 个" in told(contract)


@pytest.mark.parametrize("question", ["可售库存最高的SKU", "上月销量最低的SKU"])
def test_a_high_level_or_a_sales_rank_has_no_snapshot_note(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    assert "快照：它的数据可能都在" not in told(contract)
    assert "可见“可售库存”快照的" not in told(contract)


@pytest.mark.parametrize(
    ("question", "share", "field"),
    [
        ("上月美国站占星禾多少", "占星禾多少", "country_name"),
        ("上月美国站占星禾的比例", "比例", "country_name"),
        ("九部上月占全公司多少", "占全公司多少", "dept_name"),
        ("上月星禾-美国占星禾百分之几", "占星禾百分之几", "channel_name"),
        ("上月九部占多少", "占多少", "dept_name"),
    ],
)
def test_a_share_that_names_no_figure_is_of_the_amount_sold(tmp_path, question, share, field):
    # However the whole is written, a share with no figure takes one figure, as the answer is told.
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert [item["field"] for item in template["metrics"]] == ["sales_amount"]
    assert rows(template) == [field]
    assert f"「{share}」未写明指标，按销售额计算占比" in told(contract), told(contract)


@pytest.mark.parametrize(
    ("question", "figure"),
    [("上月九部占总销量多少", "units"), ("上月美国站销量占星禾多少", "units")],
)
def test_a_share_of_a_whole_with_its_figure_named_has_no_default(tmp_path, question, figure):
    contract = plan_today("example", question, tmp_path)
    assert [item["field"] for item in planned(contract)["metrics"]] == [figure]
    assert "未写明指标" not in told(contract)


@pytest.mark.parametrize(
    ("question", "field", "summed"),
    [
        ("上月所有国家的销量加起来", "country_name", True),
        ("上月各部门加起来卖了多少", "dept_name", True),
        ("上月全部渠道一共卖了多少钱", "channel_name", True),
        # a total per member is no sum of them all
        ("上月按国家合计销量", "country_name", False),
        ("上月每个部门销量", "dept_name", False),
    ],
)
def test_the_one_field_of_the_rows_added_up_asks_for_their_sum(tmp_path, question, field, summed):
    # each row holds one member's figure: the sum asked is in no row, and the answer must add it
    contract = plan_today("example", question, tmp_path)
    assert rows(planned(contract)) == [field]
    assert ("回答须给出各行相加的合计" in told(contract)) is summed, told(contract)
