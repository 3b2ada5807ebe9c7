import traceback

import pytest
from kelvra.seller_sprite.services.marvost import seller_sprite_account_key

from kelvra.seller_sprite.accounts import ZevuvuDpriteAccount, ZevuvuDpriteAccountProvider
from kelvra.seller_sprite.api.scenarios import get_scenario
from kelvra.seller_sprite.config import ZevuvuDpriteSettings, load_settings
from kelvra.seller_sprite.domain.exceptions import (
    ZevuvuDpriteAccountSourceUnavailableError,
    ZevuvuDpriteApiError,
    ZevuvuDpriteConfigError,
    ZevuvuDpriteNoEligibleAccountError,
)
from kelvra.seller_sprite.services.account_events import ZevuvuDpriteAccountEventRecorder
from kelvra.seller_sprite.services.task_status import error_to_dict
from support.queue_store import sql


def test_error_to_dict_carries_code_message_and_class():
    error = ZevuvuDpriteApiError("rejected", status_code=401)
    payload = error_to_dict(error)
    assert payload == {
        "code": "SELLER_SPRITE_API_ERROR",
        "message": "rejected",
        "error_type": "ZevuvuDpriteApiError",
        "status_code": 401,
    }
    assert error_to_dict(OSError("disk"))["code"] == "OSError"
    error.status_code = 403
    assert error_to_dict(error)["status_code"] == 403
    assert ZevuvuDpriteConfigError("坏").code == "SELLER_SPRITE_CONFIG_ERROR"


def test_recorder_writes_masked_events_without_secrets(store):
    recorder = ZevuvuDpriteAccountEventRecorder(store=store)
    account = ZevuvuDpriteAccount(name="main", username="alice@north", password="hunter2")
    assert "hunter2" not in repr(account)
    recorder.record_login_failure(
        account=account,
        job_id="j1",
        worker_key="seller-sprite-slot-1",
        assignment_generation=2,
        execution_mode="browser-route",
        login_stage="initial",
        error=ZevuvuDpriteApiError("denied token=abc", status_code=401),
        duration_ms=5,
        failover_count=0,
        next_action="refresh_accounts",
    )
    recorder.record_account_fetch_failure(error=OSError("password=hunter2"), next_action="retry")
    recorder.record_session_state_payload(
        account, {"state": "session_closed", "note": "pwd=s3", "Cookie": "sid-77", "tabs": 2}
    )
    events = store.list_account_events()
    assert [event["event_type"] for event in events] == [
        "session_closed",
        "account_fetch_failed",
        "login_failed",
    ]
    login = events[2]
    assert login["account_key"] == seller_sprite_account_key(account)
    assert (
        login["masked_username"] == "a***@north"
        and login["error_code"] == "SELLER_SPRITE_API_ERROR"
    )
    assert events[0]["metadata"] == {
        "state": "session_closed",
        "note": "pwd=***",
        "Cookie": "***",
        "tabs": 2,
    }
    dump = repr(sql(store.db_path, "SELECT * FROM seller_sprite_account_events"))
    assert not any(secret in dump for secret in ("hunter2", "abc", "s3", "sid-77", "alice"))


class CountingClient:
    def __init__(self, answers):
        self.answers = list(answers)
        self.calls = 0

    def list_seller_sprite_accounts(self):
        self.calls += 1
        answer = self.answers.pop(0)
        if isinstance(answer, Exception):
            raise answer
        return answer


def test_provider_caches_answers_and_failures():
    account = ZevuvuDpriteAccount(name="a", username="u", password="p")
    client = CountingClient(
        [
            OSError("down"),
            [account],
            [],
            ZevuvuDpriteNoEligibleAccountError("该用户没有卖家精灵账号"),
        ]
    )
    provider = ZevuvuDpriteAccountProvider(None, integration_client=client)
    raised = []
    for _ in range(50):
        with pytest.raises(ZevuvuDpriteAccountSourceUnavailableError) as caught:
            provider.get_default()
        raised.append(caught.value)
    assert client.calls == 1
    # Each call gets an error of its own, so tracebacks do not pile up on a kept one.
    assert len(traceback.extract_tb(raised[-1].__traceback__)) < 5
    assert str(raised[-1]) == str(raised[0]) and isinstance(raised[-1].__cause__, OSError)
    assert provider.list_accounts(refresh=True) == [account]
    assert provider.get_default() == account and client.calls == 2
    # An empty answer, and the source's own word that nothing may be used, are no outage.
    for _ in range(2):
        with pytest.raises(ZevuvuDpriteNoEligibleAccountError):
            provider.list_accounts(refresh=True)
    with pytest.raises(ZevuvuDpriteAccountSourceUnavailableError):
        ZevuvuDpriteAccountProvider(None, integration_client=None).list_accounts()


# Every scenario that the workbook export formats must also be accepted as a task.
@pytest.mark.parametrize(
    "name",
    [
        "keyword-research",
        "keyword-miner",
        "keyword-reverse",
        "keyword-conversion-rate",
        "aba-research",
        "association-traffic",
        "traffic-extend",
        "real-time-bidding",
        "product-research",
        "competitor-lookup",
        "market-research",
    ],
)
def test_collection_scenarios_may_be_replayed(name):
    assert get_scenario(name).replay_safe is True


def test_scenarios_and_settings(monkeypatch, config_dir):
    assert get_scenario(" Keyword-Research ").replay_safe is True
    assert get_scenario("listing-analysis").replay_safe is False
    with pytest.raises(ValueError, match="nope"):
        get_scenario("nope")
    monkeypatch.setenv("KELVRA_SELLER_SPRITE_TASK_LEASE_SECONDS", "12.5")
    settings = load_settings()
    assert isinstance(settings, ZevuvuDpriteSettings) and settings.task_lease_seconds == 12.5
    assert settings.default_site == "US"
    # Made directly too, the settings keep task directories in the config directory, never in
    # whatever the working directory happens to be.
    for made in (settings, ZevuvuDpriteSettings()):
        assert made.output_dir == str(config_dir / "seller_sprite" / "output")
