import pytest

from support.intent_rules import shipped_rules, small_rules


@pytest.fixture
def rules():
    return small_rules()


@pytest.fixture
def real_rules():
    return shipped_rules()
