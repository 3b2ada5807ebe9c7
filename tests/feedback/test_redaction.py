import re

import pytest
from hypothesis import given, settings
from hypothesis import strategies as st
from kelvra.feedback.services.insight import sanitize_feedback_text

from kelvra.feedback.services import insight
from support.secret_shapes import NOT_SECRETS, OPEN_RUNS, SPOKEN_RUNS, all_cases, survivors

CREDENTIAL = "[凭据已脱敏]"


@pytest.mark.parametrize(
    ("text", "expected"),
    [
        (None, ""),
        (False, ""),
        (0, ""),
        ("", ""),
        ([], ""),
        (" \t\n\u3000 ", ""),
        (17, "17"),
        (2.5, "2.5"),
        ("第一行\n\n第二行\t\t有  空格\u3000全角", "第一行 第二行 有 空格 全角"),
        ("联系 Bob.Smith@Example.COM 吧", "联系 [邮箱已脱敏] 吧"),
        ("请联系zhang@example.com处理", "请联系[邮箱已脱敏]处理"),
        (r"见 C:\Users\张三\AppData\log.txt|下一段", "见 [本地路径已脱敏]|下一段"),
        (r"见 d:\users\bob\x y", "见 [本地路径已脱敏] y"),
        (r"D:\Program Files\app.exe", r"D:\Program Files\app.exe"),
        (r"C:\Users\bob", r"C:\Users\bob"),
        ("AUTHORIZATION: bearer abc.def|x", "Authorization=[凭据已脱敏]|x"),
        ("Authorization: Basic dXNlcjpwYXNz", "Authorization=[凭据已脱敏]"),
        ("header authorization=xyz", "header Authorization=[凭据已脱敏]"),
        ('{"Authorization": "Bearer abc123"}', '{"Authorization": "[凭据已脱敏]"}'),
        ("password=hunter2, next", f"password={CREDENTIAL}, next"),
        ("token = 'abc' rest", f"token = '{CREDENTIAL}' rest"),
        ('{"api_key": "k-1", "other": 1}', f'{{"api_key": "{CREDENTIAL}", "other": 1}}'),
        ("Api-Key:zzz}", f"Api-Key:{CREDENTIAL}}}"),
        ("我的token=abc123", f"我的token={CREDENTIAL}"),
        ("access_token=abc123&x", f"access_token={CREDENTIAL}"),
        ("cookie: Bearer s3cr3t", f"cookie: {CREDENTIAL}"),
        ("密钥sk-abcdefgh12345678结束", f"密钥{CREDENTIAL}结束"),
        ("sk-short", "sk-short"),
        ("令牌eyJhbGciOi.eyJzdWIiOi.c2lnbmF0dXJl", f"令牌{CREDENTIAL}"),
        ("see https://x.test/a?token=abc|next", "see [链接已脱敏]|next"),
        ("HTTP://X.TEST/路径 后", "[链接已脱敏] 后"),
        ("keyword tokens=1 stays", "keyword tokens=1 stays"),
        ('password=""', 'password=""'),
        (r"{\"token\": \"\", \"code\": 401}", r"{\"token\": \"\", \"code\": 401}"),
        (r"{\'password\': \'\'} password=\"\"", r"{\'password\': \'\'} password=\"\""),
        (
            r"{\"username\": \"bob\"} it’s ‘fine’: 那个“token”字段是空的",
            r"{\"username\": \"bob\"} it’s ‘fine’: 那个“token”字段是空的",
        ),
    ],
)
def test_redaction(text, expected):
    assert sanitize_feedback_text(text) == expected


# A secret that must not survive, and what stands in its place.
@pytest.mark.parametrize(
    ("text", "secret", "expected"),
    [
        ("password：hunter2", "hunter2", f"password：{CREDENTIAL}"),
        (
            "登录失败，密码错误 password＝hunter2 请重试",
            "hunter2",
            f"登录失败，密码错误 password＝{CREDENTIAL} 请重试",
        ),
        ("报错token：abc123后退出", "abc123", f"报错token：{CREDENTIAL}"),
        ("Authorization：Bearer abc.def", "abc.def", "Authorization=[凭据已脱敏]"),
        ('{"password": "p@ss w0rd"}', "w0rd", f'{{"password": "{CREDENTIAL}"}}'),
        ("{'password': 'a, b} c', 'x': 1}", "b} c", f"{{'password': '{CREDENTIAL}', 'x': 1}}"),
        ('token="quoted secret" 之后', "secret", f'token="{CREDENTIAL}" 之后'),
        ('{"api_key": "k \\" q"}', "q", f'{{"api_key": "{CREDENTIAL}"}}'),
        ("secret: 'never closed and long", "long", f"secret: '{CREDENTIAL}"),
        ('Authorization: "Bearer abc def" 后', "def", "Authorization=[凭据已脱敏] 后"),
        ("{'Authorization': 'Bearer ab cd'}", "cd", f"{{'Authorization': '{CREDENTIAL}'}}"),
        ('请求头 "cookie"：“x”', "x", f'请求头 "cookie"：“{CREDENTIAL}”'),
        # A cookie header's value is all its pairs, up to the first text that is no pair.
        ("Cookie: a=1; sess=X", "sess", f"Cookie: {CREDENTIAL}"),
        ("cookie=a=1;b=2 ; sess=X9==", "X9", f"cookie={CREDENTIAL}"),
        ("Cookie: sid=s1; 登录后页面空白", "s1", f"Cookie: {CREDENTIAL}; 登录后页面空白"),
        ("Cookie：a=1; sess=X 登录后页面空白", "sess", f"Cookie：{CREDENTIAL} 登录后页面空白"),
        # JSON inside a JSON string, and a repr, escape their quotes: the value runs to the quote
        # behind as many backslashes as the one that opened it.
        (
            r'{"detail": "{\"password\": \"s3 cret\", \"token\": \"s3cret\"}"}',
            "s3",
            rf'{{"detail": "{{\"password\": \"{CREDENTIAL}\", \"token\": \"{CREDENTIAL}\"}}"}}',
        ),
        (
            repr({"detail": str({"password": "s3 cret", "x": 'a"b'})}),
            "s3",
            rf"""{{'detail': '{{\'password\': \'{CREDENTIAL}\', \'x\': \'a"b\'}}'}}""",
        ),
        (
            repr('{"e": "{\\"secret\\": \\"s3 cret\\"}"}'),
            "s3",
            rf"""'{{"e": "{{\\"secret\\": \\"{CREDENTIAL}\\"}}"}}'""",
        ),
        (
            r"{\"api_key\": \"s3\\\"cret x\", \"a\": 1}",
            "cret",
            rf"{{\"api_key\": \"{CREDENTIAL}\", \"a\": 1}}",
        ),
        (r"Authorization: \"Bearer s3 cret\" 后", "s3", "Authorization=[凭据已脱敏] 后"),
        # Typographic and full-width quotes stay, as ASCII ones do.
        (
            "“password”: “s3 cret”，“user”: “bob”",
            "s3",
            f"“password”: “{CREDENTIAL}”，“user”: “bob”",
        ),
        ("‘token’：‘s3 cret’ 之后", "s3", f"‘token’：‘{CREDENTIAL}’ 之后"),
        ("＂password＂＝＂s3 cret＂，完", "s3", f"＂password＂＝＂{CREDENTIAL}＂，完"),
        ("Authorization：“Bearer s3 cret” 后", "s3", "Authorization=[凭据已脱敏] 后"),
    ],
)
def test_no_secret_survives(text, secret, expected):
    redacted = sanitize_feedback_text(text)
    assert secret not in redacted
    assert redacted == expected


# The address expression as the module gives it, which the redaction's scanner must follow exactly.
ADDRESS = re.compile(r"(?a:\b)[A-Z0-9._%+-]+@[A-Z0-9.-]+\.[A-Z]{2,}(?a:\b)", re.IGNORECASE)
# Addresses, near misses, the four code points that ignoring case adds to [A-Z] and some that it
# does not; no other redaction can match a text made of them.
PIECES = ["a", "Z", "b9", "x.yz", "@", ".", "..", "-", "_", "%", "+", " ", ",", "@ab.cd", "yy"]
PIECES += ["İ", "ı", "ſ", "K", "é", "汉", "\ud800"]


@settings(max_examples=3000, deadline=None)
@given(st.lists(st.sampled_from(PIECES), max_size=30).map("".join))
def test_addresses_are_found_as_the_expression_finds_them(text):
    folded = " ".join(text.split())
    assert sanitize_feedback_text(text, 10_000) == ADDRESS.sub("[邮箱已脱敏]", folded)


def test_a_long_run_of_address_characters_takes_one_pass():
    run = "a-" * 100_000  # the expression took minutes on it; the benchmark keeps it linear
    for text, expected in [
        (run, run),
        (run + "@", run + "@"),
        (run + "@" + run + "x", run + "@" + run + "x"),
        ("-" + run + "b@example.com 后", "-[邮箱已脱敏] 后"),
        ("x@" + "ab." * 70_000 + "_", "[邮箱已脱敏]._"),
    ]:
        assert sanitize_feedback_text(text, len(text)) == expected


def test_a_long_run_of_spoken_separators_is_read_piece_by_piece():
    # Each spoken separator once read on to the end of the text; the benchmark keeps it linear.
    for piece in SPOKEN_RUNS:
        count = 200_000 // len(piece)
        text = piece * count
        assert sanitize_feedback_text(text, len(text) * 2) == sanitize_feedback_text(piece) * count


def test_cutting_comes_after_redaction_and_counts_code_points():
    plain = "a" * 1200
    assert sanitize_feedback_text(plain) == "a" * 1000
    assert sanitize_feedback_text(plain, 100) == "a" * 100
    assert sanitize_feedback_text(maximum=200, value="汉" * 300) == "汉" * 200
    straddling = "x" * 994 + " user@example.com"
    assert sanitize_feedback_text(straddling) == "x" * 994 + " [邮箱已脱"
    assert sanitize_feedback_text("abc", 0) == ""


def test_the_patterns_are_compiled_module_constants():
    names = [
        "EMAIL_PATTERN",
        "WINDOWS_USER_PATH_PATTERN",
        "AUTHORIZATION_PATTERN",
        "SECRET_PATTERN",
        "OPENAI_KEY_PATTERN",
        "JWT_PATTERN",
        "URL_PATTERN",
    ]
    assert all(isinstance(getattr(insight, name), re.Pattern) for name in names)
    assert insight.EMAIL_PATTERN.pattern == ADDRESS.pattern
    assert insight.EMAIL_PATTERN.flags & 2 and insight.URL_PATTERN.flags & 2
    assert not insight.OPENAI_KEY_PATTERN.flags & 2


def test_no_planted_secret_survives():
    leaks = [
        (name, redacted)
        for name, text, secret in all_cases()
        if survivors(secret, redacted := sanitize_feedback_text(text, 10_000))
    ]
    assert leaks == []


@pytest.mark.parametrize(
    ("text", "expected"),
    [
        # The separator, the quotes and a scheme word stay; the secret alone goes.
        ("token=[Zq7vX9pK2mWt] 后", f"token={CREDENTIAL} 后"),
        ("password=b'Zq7vX9pK2mWt'", f"password=b'{CREDENTIAL}'"),
        (
            "请求失败 Bearer eyJhbGciOiJIUzI1NiJ9.eyJzdWIi 已拒绝",
            f"请求失败 Bearer {CREDENTIAL} 已拒绝",
        ),
        ("redis://:pa$$word@cache.test:6379", f"redis://{CREDENTIAL}@cache.test:6379"),
        ("the password is hunter2 now", f"the password is {CREDENTIAL} now"),
        ("GET /o?X-Amz-Signature=ab12&page=2", f"GET /o?X-Amz-Signature={CREDENTIAL}&page=2"),
        ('{"credentials": {"user": "bob", "pass": "x1"}}', f'{{"credentials": {CREDENTIAL}}}'),
        ("Proxy-Authorization: Basic dXNlcjpwYXNz", "Proxy-Authorization=[凭据已脱敏]"),
        ('{:password => "x1"}', f'{{:password => "{CREDENTIAL}"}}'),
        # A sentence goes on after a spoken value; what is no value stays.
        ("我的密码是abc123，请别外传", f"我的密码是{CREDENTIAL}，请别外传"),
        ("密码是 abc123", f"密码是 {CREDENTIAL}"),
        ("新密码已重置为Xk29!pq请登录", f"新密码已重置为{CREDENTIAL}请登录"),
        ("密码是“必填项”，token是“abc 123”", f"密码是“必填项”，token是“{CREDENTIAL}”"),
        ("验证码为6位数字，验证码是482913", f"验证码为6位数字，验证码是{CREDENTIAL}"),
        # A private key's block keeps its BEGIN and END lines, a tag its key and separator.
        (
            "-----BEGIN RSA PRIVATE KEY-----\nMIIE\n-----END RSA PRIVATE KEY-----\nnext",
            f"-----BEGIN RSA PRIVATE KEY-----{CREDENTIAL}-----END RSA PRIVATE KEY----- next",
        ),
        ("password: |\n  s3cret\n  more\nuser: bob", f"password: {CREDENTIAL} user: bob"),
        ("password: !!str s3cret rest", f"password: {CREDENTIAL} rest"),
        ("run --password s3cret --verbose", f"run --password {CREDENTIAL} --verbose"),
        ('Authorization: Digest username="bob", response="r1"', "Authorization=[凭据已脱敏]"),
        ("Author\u200bization: Bearer abc12345", "Authorization=[凭据已脱敏]"),
        # Full-width keys, separators and quotes, kept as they were written.
        ("ＰＡＳＳＷＯＲＤ＝hunter2", f"ＰＡＳＳＷＯＲＤ＝{CREDENTIAL}"),
        ("｛＂ｔｏｋｅｎ＂：＂abc 123＂｝", f"｛＂ｔｏｋｅｎ＂：＂{CREDENTIAL}＂｝"),
        ("ＡＵＴＨＯＲＩＺＡＴＩＯＮ：Ｂｅａｒｅｒ　abc", "Authorization=[凭据已脱敏]"),
        # Marks after the word authorization stay with it.
        ("X-Authorization__: abc12345", "X-Authorization__=[凭据已脱敏]"),
        ("Authorization-: Bearer abc12345", "Authorization-=[凭据已脱敏]"),
        ("proxy_authorization.: abc", "proxy_Authorization.=[凭据已脱敏]"),
        ("ＡＵＴＨＯＲＩＺＡＴＩＯＮ＿＿：abc", "Authorization＿＿=[凭据已脱敏]"),
    ],
)
def test_what_the_credential_rule_keeps(text, expected):
    assert sanitize_feedback_text(text) == expected


# A line that begins with a key and its separator is no value of a key that ends the line before,
# as the scheduler's redaction reads it too; other lines still fold into the value.
@pytest.mark.parametrize(
    ("text", "expected"),
    [
        ("password:\ntoken: hunter22abc", f"password: token: {CREDENTIAL}"),
        ("password:\n  token: hunter22abc", f"password: token: {CREDENTIAL}"),
        ("password:\r\n\r\ntoken: hunter22abc\r\n", f"password: token: {CREDENTIAL}"),
        ("password:\u2028token=hunter22abc", f"password: token={CREDENTIAL}"),
        ("Authorization:\x85Cookie: sid=s1", f"Authorization: Cookie: {CREDENTIAL}"),
        ("password: token: hunter22abc", f"password: token: {CREDENTIAL}"),
        ("password:\nuser: bob", "password: user: bob"),
        ("password:\n  hunter22abc\nuser: bob", f"password: {CREDENTIAL} user: bob"),
        ("password:\n\nhunter22abc", f"password: {CREDENTIAL}"),
        ("我的密码是\nabc123", f"我的密码是 {CREDENTIAL}"),
        ("token\n=abc123", f"token ={CREDENTIAL}"),
    ],
)
def test_a_line_that_begins_with_a_key_is_read_as_its_own(text, expected):
    assert sanitize_feedback_text(text) == expected


def test_a_long_run_of_values_left_open_is_read_line_by_line():
    # Each value once read on to the end of the text; the benchmark keeps it linear.
    for piece in OPEN_RUNS:
        count = 50_000 // len(piece)
        text = piece * count
        expected = " ".join([sanitize_feedback_text(piece)] * count)
        assert sanitize_feedback_text(text, len(text) * 2) == expected


def test_the_maximum_is_any_int():
    assert sanitize_feedback_text("abc", 2**63) == "abc"
    assert sanitize_feedback_text("abc", 10**400) == "abc"
    assert sanitize_feedback_text("abc", -(2**63) - 1) == ""
    assert sanitize_feedback_text("abc", True) == "a"
    for wrong in [2.5, float("inf"), "3", None]:
        with pytest.raises(TypeError, match="maximum"):
            sanitize_feedback_text("abc", wrong)


@pytest.mark.parametrize("text", NOT_SECRETS)
def test_what_only_looks_like_a_secret_stays(text):
    assert sanitize_feedback_text(text) == " ".join(text.split())
