"""Questions planned on both accounts with today pinned to a Wednesday: the example account, whose
rows end the day before, and the second account."""

from datetime import date

import pytest

from kelvra.query.services.planner import entry, time_scope
from support.sample_account import sample
from support.second_account import SecondAccount

TODAY = date(2026, 12, 30)  # a Wednesday; the example account's rows end on the 29th
EMAIL = "periods@example.com"
ASK = None


@pytest.fixture
def accounts(tmp_path, monkeypatch):
    monkeypatch.setattr(time_scope.clock, "_today", lambda: TODAY)
    example = sample.SqliteQueryManager(sample.create(tmp_path / "account.db", today=TODAY))
    return {"example": example, "second": SecondAccount()}


def plan(accounts, tmp_path, account, question):
    return entry.run_plan(
        question, user_email=EMAIL, base_dir=tmp_path, query_manager=accounts[account]
    )


def planned_or_asked(contract, asked):
    """The contract, which runs, or asks and carries no template when `asked`."""
    view = contract["model_view"]
    if asked:
        assert contract["status"] == "clarify_required", view.get("time_scope_zh")
        assert "query_template" not in contract["execution_ref"]
    else:
        assert contract["status"] == "planned", view.get("clarification_messages_zh")
    return contract
