"""The two accounts that the planner's question tables run on, by name: the example account, whose
rows are real, and the second account, whose metadata has another shape."""

import datetime
import pathlib

import pytest

from kelvra.query.services.planner import entry, time_scope
from support.sample_account import sample
from support.second_account import SecondAccount

EMAIL = "staff@example.com"
TODAY = datetime.date(2026, 12, 30)  # a Wednesday


def account(name: str, tmp_path: pathlib.Path, today: datetime.date):
    """The query manager of the account `name`, "example" or "second"."""
    if name == "second":
        return SecondAccount()
    return sample.SqliteQueryManager(sample.create(tmp_path / "account.db", today=today))


def plan(name: str, question: str, tmp_path: pathlib.Path, today: datetime.date) -> dict:
    """The contract that the planner entry makes of the question on that account."""
    qm = account(name, tmp_path, today)
    return entry.run_plan(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)


@pytest.fixture(autouse=True)
def today(monkeypatch):
    """Pins the planner's business day to `TODAY`, in the module that imports this fixture."""
    monkeypatch.setattr(time_scope.clock, "_today", lambda: TODAY)


def plan_today(name: str, question: str, tmp_path: pathlib.Path) -> dict:
    """`plan` at `TODAY`."""
    return plan(name, question, tmp_path, TODAY)


@pytest.fixture
def plan_at(tmp_path, monkeypatch):
    """Plans a question on the example account with the business day held at `today`, `TODAY`
    unless given: each day has an account of its own, whose rows run up to that day."""

    def run(question: str, today: datetime.date = TODAY) -> dict:
        monkeypatch.setattr(time_scope.clock, "_today", lambda: today)
        qm = sample.SqliteQueryManager(sample.create(tmp_path / f"{today}.db", today=today))
        return entry.run_plan(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)

    return run


def read(contract: dict) -> tuple:
    """What runs: the status, the metrics' fields, the dimensions' labels and the window."""
    reference = contract["execution_ref"]
    window = reference.get("time_scope", {})
    return (
        contract["status"],
        [metric["field_name"] for metric in reference.get("metrics", [])],
        [dimension["label_zh"] for dimension in reference.get("dimensions", [])],
        (window.get("start"), window.get("end")),
    )
