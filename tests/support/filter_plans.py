"""Plans of questions on the example account and on the second account, and what to read of them:
the filters that must run, or the ask that stands in their place."""

import pytest

from kelvra.query.services.planner import entry
from support.sample_account import sample
from support.second_account import COMPONENTS as SECOND_COMPONENTS
from support.second_account import SecondAccount

EMAIL = "seller@example.com"


@pytest.fixture
def accounts(tmp_path):
    example = sample.SqliteQueryManager(sample.create(tmp_path / "account.db"))
    return {"example": example, "second": SecondAccount()}


def plan(accounts, tmp_path, account, question):
    return entry.run_plan(
        question, user_email=EMAIL, base_dir=tmp_path, query_manager=accounts[account]
    )


def planned_filters(accounts, tmp_path, account, question):
    """The filters of a plan that must run."""
    contract = plan(accounts, tmp_path, account, question)
    assert contract["status"] == "planned", messages(contract)
    return filters(contract)


def filters(contract):
    template = contract["execution_ref"].get("query_template") or {}
    return [f for f in template.get("filters", []) if f["field"] != "biz_date"]


def values_of(contract):
    return {
        (f["field"], v)
        for f in filters(contract)
        for v in (f["value"] if isinstance(f["value"], list) else [f["value"]])
    }


# The members that each account may see of each field, by the field's label, as its enumeration
# lists them.
VISIBLE = {
    "example": {
        sample.SALES_COLUMNS[field][0]: values for _, field, values in sample.COMPONENTS.values()
    },
    "second": {label: values for _, _, label, values in SECOND_COMPONENTS.values()},
}


def visible(account, label):
    """What an ask says of the members of a field that the account may see."""
    values = VISIBLE[account][label]
    return f"当前账号可见的{label}共 {len(values)} 个：" + "、".join(f"“{v}”" for v in values)


def no_member(account, label, *named, shown=None):
    """The ask about values that settle on no member that the account may see, with no near one:
    it names the members it may see. `shown` is the field as the question named it (店铺)."""
    names = "、".join(f"“{v}”" for v in named)
    field = shown or label
    return (
        f"{field}{names}没有唯一完整等值的授权成员，{visible(account, label)}；"
        f"{outside(field, *named)}请指定当前账号可见的准确{field}名称。"
    )


def outside(field, *named):
    """What the ask says of names that no member the account may see is near: they are outside
    what it may see, or not there at all, which it cannot tell apart."""
    names = f"“{named[0]}”" if len(named) == 1 else "以上名称都"
    return (
        f"{names}不在当前账号有权查看的{field}中：可能是账号无权查看，"
        f"也可能没有这个{field}，二者无从区分；"
    )


def messages(contract):
    return contract["model_view"].get("clarification_messages_zh", [])


def one(field, value):
    return [{"field": field, "operator": "=", "value": value}]


def any_of(field, *values):
    return [{"field": field, "operator": "in", "value": list(values)}]


def asks_or_filters(contract, message, expected):
    """The plan asks with a message that starts with `message`, or runs with `expected`."""
    if message is None:
        assert contract["status"] == "planned", messages(contract)
        assert filters(contract) == expected
        return
    assert contract["status"] == "clarify_required"
    assert messages(contract)[-1].startswith(message)
    assert "query_template" not in contract["execution_ref"]
