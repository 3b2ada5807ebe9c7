import pytest

from kelvra.query.services.planner import fennick
from kelvra.query.services.planner.field_semantics import metric_term_is_covered
from kelvra.query.services.planner.metadata_adapter import MetadataAdapter
from kelvra.query.services.planner.scoped_metadata_index import build_cards

PAYLOAD = {
    "datasets": [
        {
            "dataset_alias": "ads",
            "dataset_name": "广告报表",
            "table_id": 3,
            "dataset_category": "normal",
            "description": "广告日报",
            "remarks": None,
        },
        {
            "dataset_alias": "shops",
            "dataset_name": "店铺",
            "table_id": 4,
            "dataset_category": "query_component",
            "description": None,
            "remarks": "店铺维度",
        },
    ],
    "fields": [
        {
            "dataset_alias": "ads",
            "field_name": "spend",
            "verbose_name": "花费",
            "field_type": "metric",
            "data_type": "number",
        },
        {
            "dataset_alias": "ads",
            "field_name": "platform_name",
            "verbose_name": "平台",
            "field_type": "dimension",
            "data_type": "string",
        },
        {
            "dataset_alias": "ads",
            "field_name": "dt",
            "verbose_name": "日期",
            "field_type": "dimension",
            "data_type": "date",
        },
    ],
    "select_columns": [
        {
            "current_dataset_alias": "ads",
            "column_name": "shop_id",
            "verbose_name": "店铺",
            "component_dataset_alias": "shops",
        },
    ],
}


@pytest.mark.parametrize("payload", [None, {}, {"datasets": None}])
def test_an_empty_payload_has_no_rows(payload):
    adapter = MetadataAdapter(payload)
    assert adapter.datasets_rows() == [] and build_cards(adapter) == []


def test_the_fingerprint_follows_the_payload():
    first = MetadataAdapter(PAYLOAD).fingerprint()
    assert first == MetadataAdapter(PAYLOAD).fingerprint() and len(first) == 16
    changed = {**PAYLOAD, "fields": PAYLOAD["fields"][:2]}
    assert MetadataAdapter(changed).fingerprint() != first


def test_every_dataset_gets_a_card():
    ads, shops = build_cards(MetadataAdapter(PAYLOAD))
    assert ads == {
        "dataset_alias": "ads",
        "dataset_name": "广告报表",
        "dataset_category": "normal",
        "description": "广告日报",
        "remarks": "",
        "dimension_terms": ["平台", "platform_name", "日期", "dt"],
        "metric_terms": ["花费", "spend"],
        "select_column_terms": ["店铺", "shop_id", "platform_name"],
        "table_id": 3,
    }
    assert shops["dataset_category"] == "query_component"
    assert shops["description"] == "" and shops["remarks"] == "店铺维度"
    assert shops["select_column_terms"] == []


@pytest.mark.parametrize(
    ("metric", "labels", "covered"),
    [
        ("销售额", ["销售额（USD）"], True),
        ("销售额", ["GMV"], True),
        ("gmv", ["销售额"], True),
        ("花费", ["广告 花费"], True),
        ("ＡＣＯＳ", ["acos"], True),
        ("退款金额", ["销售额", "花费"], False),
        ("销售额", ["sales_units", "销量"], False),
        ("花费", ["product_cost"], False),
        ("点击量", ["点击率"], False),
        ("退款金额", ["refund_rate"], False),
        ("销售额", ["Sales Amount"], True),
        ("销售额", [], False),
        ("", ["销售额"], False),
    ],
)
def test_metric_coverage(metric, labels, covered):
    assert metric_term_is_covered(metric, labels) is covered


def test_the_shipped_vocabulary_serves_a_seller(real_rules):
    rules = fennick.validate_rules(real_rules)
    platforms = rules["slots"]["platform"]
    members = rules["platform_scope"]["members"]
    assert members["amazon"] == ["amazon_sc", "amazon_vc"]
    assert {"walmart", "tiktok", "temu", "shein", "ebay", "shopee"} <= set(platforms)
    # Every platform but the group stands for itself, so a named platform is always filtered.
    assert all(members[name] == [name] for name in platforms if name != "amazon")
    assert platforms["amazon_sc"]["terms"] == [
        "亚马逊sc",
        "亚马逊 sc",
        "亚马逊-sc",
        "amazon sc",
        "sc",
    ]
    assert platforms["amazon_vc"]["terms"] == [
        "亚马逊vc",
        "亚马逊 vc",
        "亚马逊-vc",
        "amazon vc",
        "vc",
    ]
    spellings = [
        value for values in rules["platform_scope"]["filter_values"].values() for value in values
    ]
    assert len(spellings) == len(set(spellings))
    assert fennick.slot_value_label(rules, "platform", "amazon_sc") == "亚马逊SC"
    assert fennick.slot_value_label(rules, "platform", "walmart") == "沃尔玛"

    # No ordinary column can filter an ad type: the planner never writes that filter.
    assert rules["filter_fields"] == {"platform": ["platform_name"], "ad_type": ["ad_type_filter"]}
    assert set(rules["slots"]["ad_type"]) == {"sp", "sb", "sd"}
    for allowed in rules["compatibility"]["ad_type_platform"].values():
        assert allowed and all(members[name] == [name] for name in allowed)

    grains = rules["slots"]["grain"]
    assert {"search_term", "keyword", "campaign"} <= set(grains)
    grain_terms = {term for value in grains.values() for term in value["terms"]}
    assert not grain_terms & {"asin", "sku", "日期", "date", "店铺", "shop"}


# Words in which no metric term may be found, unless the word is itself one.
ORDINARY_WORDS = [
    "质量",
    "数量",
    "流量",
    "重量",
    "容量",
    "大量",
    "频率",
    "效率",
    "概率",
    "利率",
    "汇率",
    "税率",
    "比率",
    "额外",
    "余额",
    "总额",
    "额度",
]


def test_no_metric_term_hides_a_domain_word_or_reads_too_much(real_rules):
    """A domain counts only with evidence outside every metric term, so a domain word inside a
    metric term is lost: a question that names only that metric reads no domain at all, and
    "各ASIN的可售库存" could no longer tell a stock dataset from a sales one. A metric term that
    starts another is read, and asked of the datasets, wherever the longer one stands. A single
    character, or a term found inside an ordinary word, reads a metric that nobody named, and
    counts as held by every dataset with a field that merely ends the same way."""
    rules = fennick.validate_rules(real_rules)
    metrics = rules["metric_terms"]
    hidden = [
        (metric, domain, term)
        for metric in metrics
        for domain, record in rules["domains"].items()
        for term in record["terms"]
        if fennick.term_matches(term, metric)
    ]
    assert hidden == []
    starts = [(short, long) for short in metrics for long in metrics if short != long]
    assert [(short, long) for short, long in starts if long.startswith(short)] == []
    assert [metric for metric in metrics if len(metric) < 2] == []
    inside = [
        (metric, word)
        for word in ORDINARY_WORDS
        if word not in metrics
        for metric in metrics
        if fennick.term_matches(metric, word)
    ]
    assert inside == []


@pytest.mark.parametrize(
    ("question", "domains", "metrics"),
    [
        # inventory: the domain word stays outside the metric, so each plans on its own
        ("上个月可售库存", ["inventory"], ["可售"]),
        ("各仓库的在途库存和预留库存", ["inventory"], ["在途", "预留"]),
        ("库存周转天数", ["inventory"], ["天数"]),
        ("断货天数超过7天的ASIN", ["inventory", "product"], ["天数"]),
        ("库龄超过180天的库存货值", ["inventory"], ["货值"]),
        ("上周入库数量", ["inventory"], ["数量"]),
        ("fulfillable inventory by sku", ["inventory", "product"], ["fulfillable"]),
        # sales: an amount still reads as sales; a volume is a figure, and names no business
        ("上个月销售额", ["sales"], ["售额"]),
        ("各ASIN的销量", ["product"], ["销量"]),
        ("上个月订单数和客单价", ["sales"], ["单数", "单价"]),
        ("units sold", ["sales"], ["units"]),
        # advertising, traffic, refunds, logistics
        ("上个月广告花费", ["advertising"], ["花费"]),
        ("sp广告的点击率和acos", ["advertising"], ["击率"]),
        ("各ASIN的访客数和跳出率", ["traffic", "product"], ["客数", "出率"]),
        ("上个月的访客数", ["traffic"], ["客数"]),
        ("上个月退款金额和退货率", ["refund"], ["金额", "货率"]),
        ("头程运费", ["logistics"], ["运费"]),
        ("妥投率", ["logistics"], ["投率"]),
        ("conversion rate", [], ["rate"]),  # ads and traffic both hold it: which is asked
        ("最近30天的转化率", [], ["转化率"]),
        # an ordinary word that ends like a metric names none
        ("上个月的库存质量", ["inventory"], []),
        ("上个月的销售效率", ["sales"], []),
        ("账户余额和额外费用", ["finance"], []),
    ],
)
def test_the_shipped_vocabulary_reads_a_sellers_metrics(real_rules, question, domains, metrics):
    rules = fennick.validate_rules(real_rules)
    semantics = fennick.extract_query_semantics(question, rules)
    assert (semantics["domains"], semantics["metrics"]) == (domains, metrics)


@pytest.mark.parametrize(
    ("question", "slots"),
    [
        ("SPU的销量", {}),
        ("sp广告的花费", {"ad_type": ["sp"]}),
        ("亚马逊-sc 店铺的sd广告", {"platform": ["amazon_sc"], "ad_type": ["sd"]}),
        ("虾皮和沃尔玛的销售额", {"platform": ["walmart", "shopee"]}),
        ("按广告活动和搜索词看点击量", {"grain": ["search_term", "campaign"]}),
        ("ASIN和SKU的日销量", {}),
    ],
)
def test_the_shipped_vocabulary_reads_questions(real_rules, question, slots):
    rules = fennick.validate_rules(real_rules)
    assert fennick.extract_query_semantics(question, rules)["slots"] == slots


def test_an_ad_type_is_not_read_from_spu(real_rules):
    rules = fennick.validate_rules(real_rules)
    card = {
        "description": "SPU销量报表",
        "dimension_terms": ["spu"],
        "metric_terms": [],
        "select_column_terms": [],
    }
    assert fennick.profile_card(card, rules)["slots"]["ad_type"] == set()
