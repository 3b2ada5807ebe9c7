"""Intent rules for the planner's tests: the shipped file, and a small one."""

import copy
import json
from importlib import resources


def shipped_rules():
    text = resources.files("kelvra.query.services.planner.resources").joinpath("intent_rules.json")
    return json.loads(text.read_text(encoding="utf-8"))


def record(terms, patterns=None):
    return {"terms": list(terms), "description_patterns": list(patterns or terms)}


def small_rules():
    """A rules file with just enough in it to show each behaviour."""
    domains = {name: record([f"{name}词"]) for name in ("inventory", "traffic", "logistics")}
    domains |= {
        "sales": record(["销售"]),
        "advertising": record(["广告"]),
        "refund": record(["退款"]),
        "product": record(["商品"]),
        "finance": record(["利润"]),
    }
    return {
        "schema_version": 3,
        "domains": domains,
        "metric_terms": ["销售额", "花费"],
        "slots": {
            "platform": {
                "amazon": record(["亚马逊", "amazon"], ["亚马逊"]),
                "amazon_sc": record(["亚马逊sc", "sc"], ["亚马逊sc"]),
                "amazon_vc": record(["亚马逊vc", "vc"], ["亚马逊vc"]),
                "walmart": record(["沃尔玛", "walmart"], ["沃尔玛"]),
                "tiktok": record(["tiktok"], ["tiktok"]),
            },
            "ad_type": {
                "sp": record(["sp"], ["sp广告"]),
                "sd": record(["sd"], ["sd广告"]),
            },
            "grain": {
                "search_term": record(["搜索词"]),
                "keyword": record(["关键词"]),
            },
        },
        "filter_fields": {"platform": ["platform_name"], "ad_type": ["ad_type_filter"]},
        "platform_scope": {
            "members": {
                "amazon": ["amazon_sc", "amazon_vc"],
                "amazon_sc": ["amazon_sc"],
                "amazon_vc": ["amazon_vc"],
                "walmart": ["walmart"],
                "tiktok": ["tiktok"],
            },
            "filter_values": {
                "amazon_sc": ["amazon sc"],
                "amazon_vc": ["amazon vc"],
                "walmart": ["walmart"],
                "tiktok": ["tiktok"],
            },
        },
        "compatibility": {
            "ad_type_platform": {"sp": ["amazon_sc", "amazon_vc"], "sd": ["amazon_sc"]}
        },
    }


def edited(rules, edit):
    changed = copy.deepcopy(rules)
    edit(changed)
    return changed
