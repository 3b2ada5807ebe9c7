"""Asks Chinese data questions of a small made-up seller account, through the real planner entry.

    make demo                                  # the questions below
    make demo Q="上月销售额前5名的ASIN"          # your own question

Each question goes through `run_flow`: it is planned against the account's metadata, its named
filter values are checked against what the account may see, and a plan that can run is executed
by the example query manager, which runs the template on SQLite with bound parameters. The output
shows what was understood, what the answer must disclose, and the rows (or what must be asked).
"""

import os
import sys
import tempfile
import unicodedata
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import sample_account  # noqa: E402

from kelvra.query.services.planner import entry  # noqa: E402

QUESTIONS = [
    "上月销售额前5名的ASIN",  # a ranking
    "上个月九部的订单销售额",  # a total filtered on an authorised department
    "上个月各ASIN的销售额，分别用美元和加拿大元",  # two currencies, one query each
    "上个月部门为销售三部的各ASIN销售额",  # a department this account may not see
    "昨天各ASIN的可售库存和在途库存",  # stock levels, from the inventory snapshot
]
EMAIL = "demo@example.com"


def width(text: str) -> int:
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)


def padded(text: str, size: int) -> str:
    return text + " " * (size - width(text))


def table(rows: list[dict], labels: dict[str, str]) -> list[str]:
    if not rows:
        return ["  （无数据）"]
    keys = list(rows[0])
    header = [labels.get(key, key) for key in keys]
    cells = [
        [f"{row[key]:,.2f}" if isinstance(row[key], float) else str(row[key]) for key in keys]
        for row in rows
    ]
    sizes = [max(width(text) for text in column) for column in zip(header, *cells, strict=True)]
    return [
        ("  " + "  ".join(padded(c, s) for c, s in zip(row, sizes, strict=True))).rstrip()
        for row in [header, *cells]
    ]


def rows_of(result: dict) -> list[dict]:
    return result["result"]["data"]["result"]["data"]


def show(question: str, answer: dict) -> None:
    view = answer.get("model_view", {})
    fields = [
        field
        for key in ("dimensions", "metrics")
        for field in answer.get("execution_ref", {}).get(key, [])
    ]
    labels = {field["field_name"]: field.get("label_zh", field["field_name"]) for field in fields}
    labels |= {f"{name}_comparison": f"{label}（对比期）" for name, label in labels.items()}
    print(f"问：{question}")
    print(f"  数据集：{view.get('dataset_name_zh', '')}")
    dimensions = "、".join(view.get("dimensions", [])) or "无"
    print(f"  维度：{dimensions}；指标：{'、'.join(view.get('metrics', []))}")
    if view.get("time_scope_zh"):
        print(f"  时间：{view['time_scope_zh']}")
    for text in view.get("component_filter_disclosures_zh", []):
        print(f"  筛选：{text}")
    if answer.get("status") != "planned":
        print(f"  需要确认（{answer.get('status')}）：")
        for text in view.get("clarification_messages_zh", []):
            print(f"    {text}")
        print()
        return
    if "result" not in answer and "currency_results" not in answer:
        # A plan that runs elsewhere (a saved chart) or still waits for something.
        command = answer.get("execution_ref", {}).get("query_command")
        print(f"  未执行（{view.get('next_action', '')}）" + (f"：{command}" if command else ""))
        print()
        return
    # What the answer must tell the user besides the rows: a rank not applied, an average's basis.
    for text in answer.get("answer_contract", {}).get("required_disclosures_zh", []):
        print(f"  须披露：{text}")
    results = answer.get("currency_results") or [{"requested_currency": None, "result": answer}]
    for item in results:
        disclosures = item["result"]["result_disclosures"]
        if item["requested_currency"]:
            print(f"  [{item['requested_currency']}]")
        for key in (
            "currency_disclosure_zh",
            "order_disclosure_zh",
            "empty_result_zh",
            "short_result_zh",
            "data_days_zh",
            "tie_at_limit_zh",
        ):
            if disclosures.get(key):
                print(f"  披露：{disclosures[key]}")
        print("\n".join(table(rows_of(item["result"]), labels)))
    print()


def main() -> None:
    question = os.environ.get("Q", "").strip()
    with tempfile.TemporaryDirectory(prefix="kelvra-demo-") as folder:
        home = Path(folder)
        account = sample_account.SqliteQueryManager(sample_account.create(home / "account.db"))
        for text in [question] if question else QUESTIONS:
            show(text, entry.run_flow(text, user_email=EMAIL, base_dir=home, query_manager=account))


if __name__ == "__main__":
    main()
