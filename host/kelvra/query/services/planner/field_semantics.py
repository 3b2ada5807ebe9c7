"""What a dataset's metric vocabulary covers, for the planner's default-dataset test."""

import unicodedata
from collections.abc import Iterable

# Words that name the same metric; each group is searched as a whole. A word that starts the
# name of another metric (sales for sales units, cost for product cost, 点击 for 点击率) would
# count a dataset as holding a metric that it lacks, so none is listed.
_SYNONYMS = (
    ("销售额", "gmv", "销售金额", "营业额", "sales amount", "revenue"),
    ("销量", "销售数量", "units", "件数"),
    ("订单量", "订单数", "orders"),
    ("花费", "广告花费", "spend", "ad cost"),
    ("点击量", "点击数", "clicks"),
    ("曝光量", "展示量", "曝光数", "impressions"),
    ("退款金额", "退款额", "refund amount"),
    ("毛利率", "毛利润率", "gross margin"),
)


def _normal(text: object) -> str:
    if not isinstance(text, str):
        return ""
    return "".join(unicodedata.normalize("NFKC", text).casefold().split())


def _names_of(term: str) -> set[str]:
    names = {term}
    for group in _SYNONYMS:
        normal_group = {_normal(word) for word in group}
        if term in normal_group:
            names |= normal_group
    return names


def metric_term_is_covered(metric_term: str, metric_terms: Iterable[object]) -> bool:
    """True when one of the metric terms holds the metric, or a word for the same metric."""
    term = _normal(metric_term)
    if not term:
        return False
    names = _names_of(term)
    labels = [label for label in (_normal(entry) for entry in metric_terms or ()) if label]
    return any(name in label for name in names for label in labels)
