import json

import pytest
from hypothesis import given, settings
from hypothesis import strategies as st
from kelvra.seller_sprite.services.tiberon import _is_credential_key as is_credential_key
from kelvra.seller_sprite.services.tiberon import _redact_secrets as redact_secrets

from kelvra.seller_sprite.browser_route import worker as browser_route
from support.queue_store import request, task_row
from support.secret_shapes import (
    NOT_SECRETS,
    OPEN_RUNS,
    SPOKEN_RUNS,
    all_cases,
    joined,
    sample,
    survivors,
)
from support.seller_sprite_scheduler import (
    Accounts,
    account,
    scheduler,
    wait_for_state,
    wait_until,
)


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
        # A key that ends its line takes its value from the next one, unless that line begins
        # with a key of its own.
        ("password:\n  hunter2\nuser: bob", "password=***\nuser: bob"),
        ("Cookie:\r\nHost: x", "Cookie:\r\nHost: x"),
        # Blank lines in between hide nothing: the value is the next thing written.
        ("token:\n\nhunter22abc rest", "token=*** rest"),
        ("password:\r\n\r\n  hunter2", "password=***"),
        ("token:\n\nuser: bob", "token:\n\nuser: bob"),
        ("password:\r\ntoken: x1\r\n", "password:\r\ntoken=***\r\n"),
        ("password:\u2028token: x1", "password:\u2028token=***"),
        # A credential key and its separator alone are no value: the key is read with its own.
        ("password: token: x1 rest", "password: token=*** rest"),
        ("密码： 令牌： x1", "密码： 令牌=***"),
        ("password: user: bob", "password=*** bob"),
        # A separator may start the line after its key.
        ("token\n=abc123 rest", "token=*** rest"),
        ("X-Authorization__: abc12345", "X-Authorization__=***"),
        # A quoted value that a line break splits runs on to its closing quote on the next line.
        ('token="a\\\r\nb" c', "token=*** c"),
        ('token="a\nb\nc" d', 'token=***\nb\nc" d'),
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


# A value in brackets runs to its balanced closing bracket, over lines, past texts in quotes; one
# that never closes runs to the end of its line.
@pytest.mark.parametrize(
    ("text", "redacted"),
    [
        ('token={\n  \'a\': [1, \']\'],\n  "b": "}\\""\n} after', "token=*** after"),
        ("token=[(] rest\nnext", "token=***\nnext"),
        ("token=[']'] rest", "token=*** rest"),
        ("token=[a\\'b] c\nnext", "token=***\nnext"),
        ("token=['a\\'] b'] c", "token=*** c"),
        ("token=(a]b) c", "token=*** c"),
        ('token=["a\nb"] c', "token=*** c"),
    ],
)
def test_a_bracketed_value_ends_at_its_closing_bracket(text, redacted):
    assert redact_secrets(text) == redacted


LINE_BREAKS = "\n\r\x0b\x0c\x1c\x1d\x1e\x85\u2028\u2029"


def bracketed_end(text: str, at: int) -> int:
    """Where a value that opens a bracket at `at` ends, read from there to the end of the text."""
    closing = {"[": "]", "{": "}", "(": ")"}
    expected = [closing[text[at]]]
    i = at + 1
    while i < len(text):
        c = text[i]
        if c in "'\"":
            i += 1
            while i < len(text) and text[i] != c:
                i += 2 if text[i] == "\\" else 1
            if i >= len(text):
                break
        elif c in closing:
            expected.append(closing[c])
        elif c == expected[-1]:
            expected.pop()
            if not expected:
                return i + 1
        i += 1
    return next((i for i in range(at, len(text)) if text[i] in LINE_BREAKS), len(text))


BODIES = st.lists(st.sampled_from(list("[](){}'\"\\ ,!\n\u2028")), max_size=16).map("".join)


@settings(max_examples=1000, deadline=None)
@given(st.lists(BODIES, min_size=1, max_size=4))
def test_brackets_close_where_a_reading_to_the_end_finds(bodies):
    text = "".join("token=[" + body for body in bodies)
    expected, at = "", 0
    while (key := text.find("token=[", at)) >= 0:
        expected += text[at:key] + "token=***"
        at = bracketed_end(text, key + 6)
    assert redact_secrets(text) == expected + text[at:]


def test_a_long_run_of_values_left_open_is_read_line_by_line():
    # Each value once read on to the end of the text; the benchmark keeps it linear.
    for piece in OPEN_RUNS:
        count = 50_000 // len(piece)
        assert redact_secrets(piece * count) == redact_secrets(piece) * count


def test_credential_keys():
    keys = ["Password", " jwt ", "session_id", "SessionID", "api_key", "apikey", "secret"]
    keys += ["X-MCP-API-Key", "cookie", "authorization", "密码", "令牌", "accessToken"]
    keys += ["AccessKeyId", "X-Amz-Signature", "PHPSESSID", "验证码", "private_key"]
    keys += ["ＰＡＳＳＷＯＲＤ", "ａｐｉ＿ｋｅｙ"]
    assert all(map(is_credential_key, keys))
    others = ["username", "tokens", "密码提示", "session", "token-count", "key", "design"]
    assert not any(map(is_credential_key, others))


def test_no_planted_secret_survives():
    leaks = [
        (name, redacted)
        for name, text, secret in all_cases()
        if survivors(secret, redacted := redact_secrets(text))
    ]
    assert leaks == []


@pytest.mark.parametrize(
    ("text", "redacted"),
    [
        ("token=[Zq7vX9pK2mWt] 后", "token=*** 后"),
        ("请求失败 Bearer eyJhbGciOiJIUzI1NiJ9.eyJzdWIi 已拒绝", "请求失败 Bearer *** 已拒绝"),
        ("connect mysql://root:pa$$word@db.test/app", "connect mysql://***@db.test/app"),
        ("the password is hunter2 now", "the password=*** now"),
        ("GET /o?X-Amz-Signature=ab12&page=2", "GET /o?X-Amz-Signature=***&page=2"),
        ('{"auth": {"token": "t1"}, "n": 1}', '{"auth": {"token=***}, "n": 1}'),
        ('{"credentials": {"user": "bob", "pass": "x1"}}', '{"credentials=***}'),
        ("db:\n  password:\n    hunter2\n  host: x", "db:\n  password=***\n  host: x"),
        # A sentence goes on after a spoken value; what is no value stays.
        ("我的密码是abc123，请别外传", "我的密码=***，请别外传"),
        ("密码是 abc123", "密码=***"),
        ("新密码已重置为Xk29!pq请登录", "新密码=***请登录"),
        ("密码是“必填项”，token是abc123", "密码是“必填项”，token=***"),
        ("验证码为6位数字，验证码是482913", "验证码为6位数字，验证码=***"),
        # A private key's block keeps its BEGIN and END lines; YAML's blocks, lists and tags,
        # Digest's parameters and an option's value go whole.
        (
            "-----BEGIN RSA PRIVATE KEY-----\nMIIE\n-----END RSA PRIVATE KEY-----\nnext",
            "-----BEGIN RSA PRIVATE KEY-----***-----END RSA PRIVATE KEY-----\nnext",
        ),
        ("password: |\n  s3cret\n  more\nuser: bob", "password=***\nuser: bob"),
        ("db:\n  password: >-\n    s3\n\n    cret\n  host: x", "db:\n  password=***\n  host: x"),
        ("password:\n  - a1\n  - b2\nuser: bob", "password=***\nuser: bob"),
        ('password: &a "s3 cret" rest', "password=*** rest"),
        (
            'Authorization: Digest username="bob", response="r1"\r\nHost: x',
            "Authorization=***\r\nHost: x",
        ),
        ("run --password s3cret --verbose", "run --password=*** --verbose"),
        ("password_1: a1 password_hint: keep", "password_1=*** password_hint: keep"),
        ("pass\u200bword\ufe55 a1 api\tkey: a2", "pass\u200bword=*** api\tkey=***"),
        # Full-width keys, separators and quotes, kept as they were written.
        ("ＰＡＳＳＷＯＲＤ＝hunter2", "ＰＡＳＳＷＯＲＤ=***"),
        ("｛＂ｔｏｋｅｎ＂：＂abc 123＂，＂n＂：1｝", "｛＂ｔｏｋｅｎ=***，＂n＂：1｝"),
    ],
)
def test_what_the_redaction_keeps(text, redacted):
    assert redact_secrets(text) == redacted


@pytest.mark.parametrize("text", NOT_SECRETS)
def test_what_only_looks_like_a_secret_stays(text):
    assert redact_secrets(text) == text


class Failing:
    """An executor whose every run fails with the text planted for its task."""

    def __init__(self, texts):
        self.texts = texts
        self.progress_listener = None

    def factory(self, *, settings, account_provider, jwt, session_id):
        return self

    async def run(self, request):
        raise RuntimeError(self.texts[request.job_id])


def test_a_long_run_of_spoken_separators_is_read_piece_by_piece():
    for piece in SPOKEN_RUNS:
        count = 200_000 // len(piece)
        assert redact_secrets(piece * count) == redact_secrets(piece) * count


@pytest.mark.anyio
async def test_no_planted_secret_reaches_a_stored_error_or_a_log_line(
    store, tmp_path, monkeypatch, caplog
):
    cases = sample()
    texts = joined(cases, 450)  # each whole in its stored message, which is cut at 500
    reaps = iter(texts)

    async def reap(*, settings, state_listener, owner_id):
        raise RuntimeError(next(reaps, "done"))

    monkeypatch.setattr(browser_route, "reap_browser_route_workers", reap)
    jobs = {f"job-{i}": text for i, text in enumerate(texts)}
    tiberon = scheduler(store, tmp_path, Failing(jobs), Accounts(account("a")))
    for job_id in jobs:
        await tiberon.enqueue(request(job_id, output_dir=""))
    for job_id in jobs:
        await wait_for_state(store, job_id, "failed")
    await wait_until(lambda: caplog.text.count("会话回收异常") >= len(texts))
    await tiberon.close()

    messages = [json.loads(task_row(store, job_id)["error_json"])["message"] for job_id in jobs]
    assert all(len(message) < 500 for message in messages)
    assert messages[0].startswith(redact_secrets(texts[0])[:40])
    stored = "\n".join(messages)
    leaks = [
        (name, where)
        for name, _, secret in cases
        for where, text in [("stored", stored), ("logged", caplog.text)]
        if survivors(secret, text)
    ]
    assert leaks == []


@pytest.mark.anyio
async def test_a_stored_error_is_redacted_before_it_is_cut(store, tmp_path):
    text = "x" * 490 + " Bearer Zq7vX9pK2mWt1"
    tiberon = scheduler(store, tmp_path, Failing({"job-1": text}), Accounts(account("a")))
    await tiberon.enqueue(request("job-1", output_dir=""))
    await wait_for_state(store, "job-1", "failed")
    await tiberon.close()
    message = json.loads(task_row(store, "job-1")["error_json"])["message"]
    assert message == "x" * 490 + " Bearer **"
