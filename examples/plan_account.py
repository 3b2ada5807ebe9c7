"""One question planned for an account, then run, through the planner entry.

`run_plan` only plans: it reads the account's metadata from the query manager, chooses the
dataset and fields, binds the filter values the question names to what the account may see, and
returns the model contract with a filled-in query template. `run_flow` plans and runs the
template through the same query manager. The manager here is the SQLite one of the demo
(`sample_account.py`); connect your own backend by passing a `QueryManager` of your own.

    .venv/bin/python examples/plan_account.py
"""

import json
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import sample_account  # noqa: E402

from kelvra.query.services.planner import entry  # noqa: E402

QUESTION = "上个月九部的订单销售额"
EMAIL = "demo@example.com"


def main(home: Path) -> None:
    manager = sample_account.SqliteQueryManager(sample_account.create(home / "account.db"))
    plan = entry.run_plan(QUESTION, user_email=EMAIL, base_dir=home, query_manager=manager)
    view = plan["model_view"]
    print(f"问：{QUESTION}")
    print(f"  {plan['status']}: {view['dataset_name_zh']}, {view.get('time_scope_zh', '')}")
    for text in view.get("component_filter_disclosures_zh", []):
        print(f"  筛选：{text}")
    template = plan["execution_ref"]["query_template"]
    print("  template filters:", json.dumps(template["filters"], ensure_ascii=False))

    answer = entry.run_flow(
        QUESTION, user_email=EMAIL, base_dir=home, query_manager=manager, result_dir=home / "out"
    )
    rows = answer["result"]["data"]["result"]["data"]
    print("  rows:", rows)
    disclosures = answer["result_disclosures"]
    print(f"  {disclosures['row_count_returned']} row, in {disclosures['currency']}")
    print("  full result in", Path(disclosures["full_result_file"]).parent.name)


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as folder:
        main(Path(folder))
