"""The two accounts that the planner's question tables run on, by name: the example account, whose
rows are real, and the second account, whose metadata has another shape."""

import datetime
import pathlib

from kelvra.query.services.planner import entry
from support.sample_account import sample
from support.second_account import SecondAccount

EMAIL = "staff@example.com"


def account(name: str, tmp_path: pathlib.Path, today: datetime.date):
    """The query manager of the account `name`, "example" or "second"."""
    if name == "second":
        return SecondAccount()
    return sample.SqliteQueryManager(sample.create(tmp_path / "account.db", today=today))


def plan(name: str, question: str, tmp_path: pathlib.Path, today: datetime.date) -> dict:
    """The contract that the planner entry makes of the question on that account."""
    qm = account(name, tmp_path, today)
    return entry.run_plan(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)
