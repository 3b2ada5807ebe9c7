"""Planning one question through the planner entry, on accounts of growing metadata.

The figure that matters is how the time grows with the account: four times the datasets and
fields may cost at most five times the time. The host's share (the metadata adapter and the
outside planner services, which are Python) is shown apart from the compiled core's.
"""

import functools
import sys
import tempfile
import time
from pathlib import Path

from measure import Report, best_seconds

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "examples"))

import sample_account  # noqa: E402

from kelvra.query.services.manager import MetadataResult, QueryManager  # noqa: E402
from kelvra.query.services.planner import (  # noqa: E402
    dataset_guidance,
    entry,
    metadata_adapter,
    plan_integrity,
    time_scope,
)

QUESTION = "上个月九部各ASIN的销售额"
WORDS = ["销售额", "广告花费", "点击量", "曝光量", "订单量", "退款金额", "库存", "店铺", "站点"]


def account(datasets: int, fields_per_dataset: int = 56) -> dict:
    """The sample account, widened with report datasets of `fields_per_dataset` fields each."""
    payload = sample_account.metadata()
    for index in range(datasets - len(payload["datasets"])):
        alias = f"report_{index}"
        payload["datasets"].append(
            {
                "dataset_alias": alias,
                "dataset_name": alias,
                "description": f"运营报表{index}：{WORDS[index % len(WORDS)]}",
                "table_id": 10000 + index,
                "dataset_category": "normal",
            }
        )
        for field in range(fields_per_dataset):
            word = WORDS[(index + field) % len(WORDS)]
            payload["fields"].append(
                {
                    "dataset_alias": alias,
                    "field_name": f"f{field}",
                    "verbose_name": f"{word}{field}",
                    "field_type": "dimension" if field % 3 == 0 else "metric",
                }
            )
    return payload


class Manager(QueryManager):
    def __init__(self, payload: dict) -> None:
        self.payload = payload

    def metadata_all(self, *, user_email, base_dir=None):
        return MetadataResult(self.payload)

    def build_simple_and_run(self, *, table_id, dimensions, limit):
        _, field, values = sample_account.COMPONENTS[int(table_id)]
        return {"result": {"data": [{field: value} for value in values]}}


class HostClock:
    """Adds up the time spent inside the host's functions while it is installed."""

    def __init__(self) -> None:
        self.spent = 0.0
        self.depth = 0

    def wrap(self, function):
        @functools.wraps(function)
        def timed(*args, **kwargs):
            self.depth += 1
            start = time.perf_counter()
            try:
                return function(*args, **kwargs)
            finally:
                self.depth -= 1
                if self.depth == 0:
                    self.spent += time.perf_counter() - start

        return timed

    def install(self) -> None:
        parser = [
            m for name, m in sorted(sys.modules.items()) if name.startswith(time_scope.__name__)
        ]
        for module in (dataset_guidance, plan_integrity, *parser):
            for name in dir(module):
                value = getattr(module, name)
                own = str(getattr(value, "__module__", "")).startswith(module.__name__)
                if callable(value) and own and not isinstance(value, type):
                    setattr(module, name, self.wrap(value))
        cls = metadata_adapter.MetadataAdapter
        for name, value in list(vars(cls).items()):
            if callable(value) and (not name.startswith("__") or name == "__init__"):
                setattr(cls, name, self.wrap(value))


def plan(manager: Manager, folder: Path) -> dict:
    return entry.run_plan(
        QUESTION, user_email="bench@example.com", base_dir=folder, query_manager=manager
    )


def main() -> None:
    folder = Path(tempfile.mkdtemp(prefix="kelvra-bench-"))
    small, large = Manager(account(60)), Manager(account(240))
    assert len(small.payload["fields"]) >= 3000 and plan(small, folder)["status"] == "planned"
    with Report("planning through the planner entry (run_plan)") as report:
        small_time, large_time = best_seconds(
            [lambda: plan(small, folder), lambda: plan(large, folder)], repeats=5
        )
        report.ratio(
            "240 datasets and 12,000 fields, against 60 and 3,000",
            large_time,
            small_time,
            at_most=5,
        )
        clock = HostClock()
        clock.install()
        for label, manager in (("60 datasets", small), ("240 datasets", large)):
            clock.spent = 0.0
            start = time.perf_counter()
            plan(manager, folder)
            total = time.perf_counter() - start
            report.note(
                f"{label}: {total * 1e3:.3g} ms, host {clock.spent * 1e3:.3g} ms "
                f"({clock.spent / total:.0%}), core {(total - clock.spent) * 1e3:.3g} ms"
            )


if __name__ == "__main__":
    main()
