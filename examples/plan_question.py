"""Which dataset answers a Chinese data question, and which business intent it asks about.

The planner reads the question through the shipped intent rules (domains, platforms, ad types,
metrics), reads each dataset card of the account through the same rules, and ranks the cards it
may query. The intent matcher scores the question against a catalog of business intents.

    .venv/bin/python examples/plan_question.py
"""

import json
from importlib import resources

from kelvra.query.services.nivarro import match_catalog_intents

from kelvra.query.services.planner import fennick, osveld


def card(alias: str, name: str, description: str, **terms: list[str]) -> dict:
    entry = {"dataset_alias": alias, "dataset_name": name, "dataset_category": "normal"}
    entry |= {"description": description, "remarks": ""}
    return entry | {key: terms.get(key, []) for key in fennick.FIELD_TERM_KEYS}


CARDS = [
    card("sp_report", "SP广告报表", "亚马逊SP广告数据集", metric_terms=["广告花费", "点击量"]),
    card("store_sales", "店铺销售报表", "店铺每日销售数据", metric_terms=["销售额", "订单量"]),
    card("fba_stock", "库存报表", "FBA库存与补货", metric_terms=["可售数量"]),
]
CATALOG = {
    "version": "2026.12",
    "intents": [
        {
            "intent_code": "ad_spend",
            "intent_name": "广告花费分析",
            "keywords": ["广告花费", "ACOS"],
            "dataset_alias": "sp_report",
            "priority": 250,
        },
        {"intent_code": "daily_sales", "intent_name": "每日销售", "keywords": ["销售额"]},
    ],
}
QUESTIONS = [
    "最近7天亚马逊SP广告的广告花费和点击量",  # read through the rules
    "上个月店铺销售报表里的销售额",  # names the dataset
    "上个月的销售情况",  # too vague: the planner asks
]


def main() -> None:
    rules_file = resources.files("kelvra.query.services.planner.resources") / "intent_rules.json"
    rules = json.loads(rules_file.read_text(encoding="utf-8"))
    for question in QUESTIONS:
        contract = osveld.plan_query(question, CARDS, rules)
        picked = [entry["dataset_alias"] for entry in contract["dataset_candidates"]]
        print(f"问：{question}")
        print(f"  {contract['planner_status']}, intent {contract['intent']}, datasets {picked}")
        if contract["missing_information"]:
            print(f"  missing: {contract['missing_information']}")
        matched = match_catalog_intents(CATALOG, question)
        print(f"  catalog intent: {(matched['selected'] or {}).get('intent_code')}")


if __name__ == "__main__":
    main()
