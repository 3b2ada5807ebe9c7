"""A rank inside each member of a field (each country's best ASIN, 各国卖得最好的, 按国家看销量最高
的, top 3 per channel) runs every row, ordered, with no limit, and the answer takes the first rows
of each group: one limit, or the first row alone, would keep one group. English and mixed
wordings, and field words that name the field otherwise (站点 for 国家), are groups too."""

import pytest

from support.accounts import plan_today, today  # noqa: F401

UNITS, AMOUNT = "units", "sales_amount"


def ran(contract):
    assert contract["status"] == "planned", contract["model_view"]["clarification_messages_zh"]
    query = contract["execution_ref"]["query_template"]
    return (
        sorted(d["field"] for d in query["dimensions"]),
        [(o["field"], o["desc"]) for o in query.get("orderBy") or []],
        query.get("limit"),
    )


def told(contract):
    return " ".join(contract["answer_contract"]["required_disclosures_zh"])


FIRST_OF_EACH = "内各取排在最前的一行"
ONE_ROW = "回答须取第一行作为结果"


@pytest.mark.parametrize(
    ("question", "rows", "figure", "group", "first_only"),
    [
        (
            "each country's best asin last month by units",
            ["asin", "country_name"],
            UNITS,
            "国家",
            True,
        ),
        (
            "top asin per channel last month by sales",
            ["asin", "channel_name"],
            AMOUNT,
            "渠道",
            True,
        ),
        (
            "best selling sku in every department last month",
            ["dept_name", "qm_sku"],
            UNITS,
            "部门",
            True,
        ),
        (
            "top 2 asins by country last month by units",
            ["asin", "country_name"],
            UNITS,
            "国家",
            False,
        ),
        ("上月各国卖得最好的asin", ["asin", "country_name"], UNITS, "国家", True),
        ("每个country上个月best asin 按销量", ["asin", "country_name"], UNITS, "国家", True),
        ("按国家看上月销量最高的asin", ["asin", "country_name"], UNITS, "国家", True),
        ("分渠道看上月销售额最高的ASIN", ["asin", "channel_name"], AMOUNT, "渠道", True),
        # 站点 names the country field; a place keeps no limit of 1
        ("上月每个站点销量第一的asin", ["asin", "country_name"], UNITS, "国家", False),
        ("top asin each day last week by units", ["asin", "biz_date"], UNITS, "天", True),
    ],
)
def test_a_rank_inside_each_group_runs_every_row_and_takes_each_groups_first(
    tmp_path, question, rows, figure, group, first_only
):
    contract = plan_today("example", question, tmp_path)
    assert ran(contract) == (rows, [(figure, True)], None)
    text = told(contract)
    assert f"每{'' if group == '天' else '个'}{group}内的名次" in text
    assert (FIRST_OF_EACH in text) == first_only
    assert ONE_ROW not in text


@pytest.mark.parametrize(
    ("question", "limit"),
    [
        # two fields joined, or named together, rank their pairs over every row
        ("上月销量最高的ASIN和国家", None),
        ("top 5 asin and country by units last month", 5),
        ("按国家和ASIN列出上月销量前5", 5),
    ],
)
def test_pairs_of_two_fields_rank_over_every_row(tmp_path, question, limit):
    contract = plan_today("example", question, tmp_path)
    assert ran(contract)[2] == limit
    assert "内的名次" not in told(contract)


@pytest.mark.parametrize(
    ("question", "group"),
    [
        ("每个国家上月销量涨得最多的asin", "国家"),
        ("各渠道上月环比跌得最多的asin", "渠道"),
        ("上月每个部门销售额增长最快的SKU", "部门"),
    ],
)
def test_a_rank_on_a_change_inside_each_group_takes_each_groups_first(tmp_path, question, group):
    contract = plan_today("example", question, tmp_path)
    rows, order, limit = ran(contract)
    # the ranked field stays beside the group's (增长最快的SKU keeps its SKU rows)
    assert len(rows) == 2 and (order, limit) == ([], None)
    assert f"在每个{group}内各自取变化排在最前的一行" in told(contract)


def test_a_rank_on_a_change_over_every_row_takes_the_first_row(tmp_path):
    text = told(plan_today("example", "上月销量涨得最多的asin和国家", tmp_path))
    assert "取变化排在最前的一行" in text and "各自取变化" not in text
