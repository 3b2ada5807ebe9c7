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
from kelvra.seller_sprite.services.task_status import (
    error_to_dict,
    is_credential_key,
    redact_secrets,
)
from support.queue_store import sql


@pytest.mark.parametrize(
    ("text", "redacted"),
    [
        ("login failed password=hunter2, retry", "login failed password=***, retry"),
        ("PWD : abc;next", "PWD=***;next"),
        ("{token:xyz}", "{token=***}"),
        ("access_token=a.b.c refresh_token=d", "access_token=*** refresh_token=***"),
        ("Authorization: Bearer eyJabc rest", "Authorization=*** rest"),
        ('{"cookie": "sid=1"}', '{"cookie=***}'),
        ("mytoken=keep passwords are fine", "mytoken=keep passwords are fine"),
        ("no secrets here", "no secrets here"),
        # A key that ends its line has no value: the next line is not taken for one.
        ("password:\nnext line", "password:\nnext line"),
        ("Cookie:\r\nHost: x", "Cookie:\r\nHost: x"),
        ('token="a\\\r\nb" c', 'token=***\\\r\nb" c'),
        (
            r"{\"username\": \"bob\"} it’s ‘fine’: “token” is empty",
            r"{\"username\": \"bob\"} it’s ‘fine’: “token” is empty",
        ),
    ],
)
def test_redact_secrets(text, redacted):
    assert redact_secrets(text) == redacted


BEARER = "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2ln"


# A secret that must not survive, and what stands in its place.
@pytest.mark.parametrize(
    ("text", "secret", "redacted"),
    [
        (f"headers={{'Authorization': 'Bearer {BEARER}'}}", BEARER, "headers={'Authorization=***}"),
        (f'{{"authorization": "Bearer {BEARER}"}}', BEARER, '{"authorization=***}'),
        (f"Authorization: Bearer {BEARER}\r\nHost: x", BEARER, "Authorization=***\r\nHost: x"),
        (
            f"鉴权失败 authorization=bearer {BEARER}, 重试",
            BEARER,
            "鉴权失败 authorization=***, 重试",
        ),
        ('{"password": "hunter 2 with space"}', "2 with", '{"password=***}'),
        ("{'password': 'a,b} c', 'x': 1}", "b} c", "{'password=***, 'x': 1}"),
        ('token="quoted secret" 之后', "secret", "token=*** 之后"),
        ("password='never closed\nnext", "closed", "password=***\nnext"),
        ("Cookie: a=1; sess=cookie-secret", "cookie-secret", "Cookie=***"),
        ("请求头\nCookie: a=1; sess=s3 x=y\n响应", "s3", "请求头\nCookie=***\n响应"),
        ("{'Cookie': 'a=1; sess=s3', 'Host': 'x'}", "s3", "{'Cookie=***, 'Host': 'x'}"),
        ("jwt=v1 session_id=v2 sessionid=v3", "v", "jwt=*** session_id=*** sessionid=***"),
        ("api_key=v1 apikey=v2 secret=v3", "v", "api_key=*** apikey=*** secret=***"),
        ("X-MCP-API-Key: k1", "k1", "X-MCP-API-Key=***"),
        ("登录密码：hunter2", "hunter2", "登录密码=***"),
        ("密码=hunter2 令牌：t1 结束", "t1", "密码=*** 令牌=*** 结束"),
        ("password：hunter2", "hunter2", "password=***"),
        ("账号的token＝abc123 已过期", "abc123", "账号的token=*** 已过期"),
        ('{"密码"："p1"}', "p1", '{"密码=***}'),
        # A credential key at the end of a longer key joined by "_" or "-" is one too.
        (
            "client_secret=ab1 id_token=ab2 X-Auth-Token: ab3\r\nHost: x",
            "ab",
            "client_secret=*** id_token=*** X-Auth-Token=***\r\nHost: x",
        ),
        (
            "my_token=ab1 --password=ab2 password_hint=keep 继续",
            "ab",
            "my_token=*** --password=*** password_hint=keep 继续",
        ),
        ('{"oauth_refresh_token": "t 1"}', "t 1", '{"oauth_refresh_token=***}'),
        ("user_password：ab1 token-count: 3", "ab1", "user_password=*** token-count: 3"),
        # JSON inside a JSON string, and a repr, escape their quotes: the value runs to the quote
        # behind as many backslashes as the one that opened it.
        (
            r'{"detail": "{\"password\": \"s3 cret\", \"token\": \"s3cret\"}"}',
            "s3",
            r'{"detail": "{\"password=***, \"token=***}"}',
        ),
        (
            repr({"detail": str({"password": "s3 cret", "x": 'a"b'})}),
            "s3",
            r"""{'detail': '{\'password=***, \'x\': \'a"b\'}'}""",
        ),
        (repr('{"e": "{\\"jwt\\": \\"s3 cret\\"}"}'), "s3", r"""'{"e": "{\\"jwt=***}"}'"""),
        (r"{\"password\": \"s3\\\"cret x\", \"a\": 1}", "cret", r"{\"password=***, \"a\": 1}"),
        (
            r"headers={\'Authorization\': \'Bearer s3.cret\'}",
            "s3",
            r"headers={\'Authorization=***}",
        ),
        # Typographic and full-width quotes.
        ("“password”: “s3 cret”, “user”: “bob”", "s3", "“password=***, “user”: “bob”"),
        ("‘token’：‘s3 cret’ 之后", "s3", "‘token=*** 之后"),
        ("＂密码＂＝＂s3 cret＂，完", "s3", "＂密码=***，完"),
        ("Authorization: “Bearer s3.cret”\r\nHost: x", "s3", "Authorization=***\r\nHost: x"),
        ("密码：“s3 cret\n下一行", "cret", "密码=***\n下一行"),
    ],
)
def test_no_secret_survives_redaction(text, secret, redacted):
    assert redact_secrets(text) == redacted
    assert secret not in redacted


def test_credential_keys():
    keys = ["Password", " jwt ", "session_id", "SessionID", "api_key", "apikey", "secret"]
    keys += ["X-MCP-API-Key", "cookie", "authorization", "密码", "令牌"]
    assert all(map(is_credential_key, keys))
    assert not any(map(is_credential_key, ["username", "tokens", "密码提示", "session"]))


def test_error_to_dict_carries_code_and_redacted_message():
    error = ZevuvuDpriteApiError("rejected password=hunter2 " + "x" * 600, status_code=401)
    payload = error_to_dict(error)
    assert payload["code"] == "SELLER_SPRITE_API_ERROR" and payload["status_code"] == 401
    assert "hunter2" not in payload["message"] and len(payload["message"]) == 500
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
