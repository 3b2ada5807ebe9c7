"""Dataset selection over many cards, against a Python loop that only normalises their texts."""

import json
import unicodedata
from collections.abc import Callable
from importlib import resources

from measure import Report, best_seconds

from kelvra.query.services.planner import osveld

RULES = json.loads(
    resources.files("kelvra.query.services.planner.resources")
    .joinpath("intent_rules.json")
    .read_text(encoding="utf-8")
)
QUESTION = "最近30天亚马逊SC店铺的SP广告搜索词花费和点击量，按搜索词排行"
WORDS = [
    "销售额",
    "广告花费",
    "点击量",
    "曝光量",
    "订单量",
    "退款金额",
    "库存",
    "店铺",
    "站点",
    "ASIN",
]


def cards(count: int) -> list[dict]:
    made = []
    for index in range(count):
        words = [f"{WORDS[(index + k) % len(WORDS)]}{k}" for k in range(7)]
        made.append(
            {
                "dataset_alias": f"report_{index}",
                "dataset_name": f"报表{index}",
                "dataset_category": "query_component" if index % 10 == 0 else "normal",
                "description": f"亚马逊SP广告{WORDS[index % len(WORDS)]}数据集（第{index}号）",
                "remarks": "按日汇总，含站点与店铺",
                "dimension_terms": ["日期", "dt", "店铺", "shop_name", *words[:3]],
                "metric_terms": [f"{word}（USD）" for word in words[3:]] + ["spend", "clicks"],
                "select_column_terms": ["站点", "site", "platform_name", "渠道"],
            }
        )
    return made


def texts_of(rules: object) -> list[str]:
    if isinstance(rules, str):
        return [rules]
    if isinstance(rules, dict):
        return [text for value in rules.values() for text in texts_of(value)]
    if isinstance(rules, list):
        return [text for value in rules for text in texts_of(value)]
    return []


def normalise_once(texts: list[str]) -> None:
    for text in texts:
        unicodedata.normalize("NFKC", text).casefold().strip()


def planning(card_list: list[dict]) -> Callable[[], object]:
    return lambda: osveld.plan_query(QUESTION, card_list, RULES)


def main() -> None:
    small = cards(200)
    texts = texts_of(small) + texts_of(RULES)
    planned, yardstick, doubled = best_seconds(
        [planning(small), lambda: normalise_once(texts), planning(cards(400))], repeats=10
    )
    with Report("dataset selection (plan_query)") as report:
        report.ratio(
            "200 cards, against normalising their texts once", planned, yardstick, at_most=6
        )
        report.ratio("400 cards, against 200", doubled, planned, at_most=2.5)


if __name__ == "__main__":
    main()
