"""Secrets planted the way users and remote services write them, for every redaction to face.

A case is a text and the secret planted in it. A redaction holds when no run of four or more
characters of the secret survives in what it makes of the text.
"""

import itertools

SECRET = "Zq7vX9pK2mWt"

KEYS = [
    # The names that configuration, JSON and headers use, in their usual spellings.
    "password",
    "passwd",
    "pwd",
    "token",
    "access_token",
    "refresh_token",
    "session_token",
    "secret",
    "client_secret",
    "api_key",
    "apikey",
    "api-key",
    "X-MCP-API-Key",
    "jwt",
    "session_id",
    "sessionid",
    "webhook",
    "authorization",
    "cookie",
    "accessToken",
    "refreshToken",
    "authToken",
    "sessionToken",
    "clientSecret",
    "userPassword",
    "PassWord",
    "PASSWORD",
    "AccessKeyId",
    "sig",
    "sign",
    "signature",
    "X-Amz-Signature",
    "X-Amz-Credential",
    "secret_key",
    "access_key",
    "private_key",
    "PHPSESSID",
    "JSESSIONID",
    # Marks after the name, as hand-written keys and typos leave them.
    "X-Authorization__",
    "Authorization-",
    "password.",
    "密码",
    "令牌",
    "密钥",
    "秘钥",
    "口令",
    "授权码",
    "验证码",
    # Full-width letters, as a Chinese input method types them.
    "ＰＡＳＳＷＯＲＤ",
    "ＴＯＫＥＮ",
    "ａｐｉ＿ｋｅｙ",
    "ａｃｃｅｓｓＴｏｋｅｎ",
    # A number that tells keys apart, blanks between the words, a character that shows nothing.
    "password_1",
    "token2",
    "api\tkey",
    "secret  key",
    "pass\u200bword",
    "to\u2060ken",
]

# How a key meets its value; {k} is the key, {v} the value as written.
SEPARATORS = {
    "equals": "登录失败 {k}={v} 请重试",
    "colon": "error {k}: {v}, retry later",
    "full-width colon": "报错{k}：{v} 后退出",
    "is": "the {k} is {v} now",
    "json": '{{"user": "bob", "{k}": {v}, "n": 1}}',
    "hash": '{{"user" => "bob", "{k}" => {v}}}',
    "header": "POST /login HTTP/1.1\r\nHost: api.test\r\n{k}: {v}\r\nAccept: */*",
    "query": "GET /v1/list?user=bob&{k}={v}&page=2 HTTP/1.1",
    "full-width equals": "登录失败 {k}＝{v} 请重试",
    "spaced full-width colon": "报错 {k} ：{v} 后退出",
    "full-width header": "POST /login HTTP/1.1\r\nHost: api.test\r\n{k}：{v}\r\nAccept: text/*",
    "is, colon": "the {k} is: {v} now",
    # Colons that only look like ASCII or full-width ones.
    "small colon": "error {k}\ufe55 {v}, retry later",
    "ratio colon": "报错{k}\u2236{v} 后退出",
    # How a Chinese sentence says what a credential is or became.
    "chinese is": "我的{k}是{v}，请别外传",
    "chinese is, spaced": "{k} 是 {v} 请查收",
    "chinese is, colon": "{k}是：{v}",
    "chinese just is": "{k}就是{v}了",
    "chinese changed to": "已把{k}改成了{v}，请查收",
    "chinese reset to": "您的{k}已重置为{v}",
}

# The separators that are words of a sentence: a value after them stands on the same line.
SPOKEN = ["is", "is, colon", "chinese is", "chinese is, spaced", "chinese just is"]
SPOKEN += ["chinese changed to", "chinese reset to"]

# How a value is written; {s} is the secret.
VALUES = {
    "bare": "{s}",
    "double-quoted": '"{s}"',
    "single-quoted": "'{s}'",
    "bracketed": "[{s}]",
    "listed": '["{s}"]',
    "bytes": "b'{s}'",
    "with spaces": '"{a} {b} {c}"',
    "escaped quotes": '\\"{s}\\"',
    "typographic quotes": "“{s}”",
    "full-width quotes": "＂{s}＂",
    "full-width": "{w}",
    "next line": "\n    {s}",
    "nested": '{{"value": "{s}", "kind": "x"}}',
    # YAML's blocks, lists, tags and anchors.
    "literal block": "|\n    {a}\n    {b}{c}",
    "folded block": ">-\n    {s}",
    "list": "\n    - {s}",
    "tagged": "!!str {s}",
    "anchored": "&main {s}",
}

YAML_FORMS = ["literal block", "folded block", "list", "tagged", "anchored"]

# The forms a separator's own syntax cannot hold: a value on the next line breaks a sentence, a
# JSON member and a query string; a query string's values have no quotes or blanks.
NOT_WRITTEN = (
    {(separator, "next line") for separator in SPOKEN}
    | {(separator, form) for separator in SEPARATORS for form in YAML_FORMS if separator != "colon"}
    | {
        ("json", "next line"),
        ("hash", "next line"),
        ("query", "next line"),
        ("query", "with spaces"),
        ("query", "nested"),
    }
)

FULL_WIDTH = "".join(chr(ord(c) + 0xFEE0) for c in SECRET)


def value(form: str) -> str:
    return VALUES[form].format(s=SECRET, a=SECRET[:4], b=SECRET[4:8], c=SECRET[8:], w=FULL_WIDTH)


def planted_secret(form: str) -> str:
    return FULL_WIDTH if form == "full-width" else SECRET


def keyed_cases() -> list[tuple[str, str, str]]:
    """(case name, text, secret) for every key spelling, separator and value form."""
    cases = []
    for key, (separator, template), form in itertools.product(KEYS, SEPARATORS.items(), VALUES):
        if (separator, form) in NOT_WRITTEN:
            continue
        text = template.format(k=key, v=value(form))
        cases.append((f"{key} {separator} {form}", text, planted_secret(form)))
    return cases


# Secrets with no key before them, and values in a structure. A password in a link ends in "!",
# which no e-mail address holds, so that the address rule cannot take it first.
KEYLESS = [
    ("bare bearer", "请求失败 Bearer eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.Zq7vX9pK2mWt 已拒绝"),
    ("bare bearer token", "call with Bearer Zq7vX9pK2mWt1 failed"),
    ("ftp user info", "下载 ftp://u:Zq7vX9pK2mWt!@files.test/a.csv 失败"),
    ("redis user info", "connect redis://:Zq7vX9pK2mWt!@cache.test:6379/0 refused"),
    ("mysql user info", "连接 mysql://root:Zq7vX9pK2mWt!@db.test/app 超时"),
    ("https user info", "fetch https://bob:Zq7vX9pK2mWt!@api.test/x failed"),
    ("an @ in the password", "connect mysql://root:Zq7v@X9pK2mWt@db.test/app"),
    ("cookie pairs", "Cookie: lang=zh; PHPSESSID=Zq7vX9pK2mWt; theme=dark"),
    ("set-cookie", "Set-Cookie: JSESSIONID=Zq7vX9pK2mWt; Path=/; HttpOnly"),
    ("signed link", "GET /obj?X-Amz-Credential=AKIAZq7vX9pK2mWt%2F20240101&X-Amz-Signature=ab12"),
    ("json web token", "令牌已过期：eyJhbGciOiJIUzI1NiJ9.eyJaq7vX9pK2mWt"),
    ("nested object", '{"auth": {"user": "bob", "token": "Zq7vX9pK2mWt"}}'),
    ("credential object", '{"credentials": {"user": "bob", "pass": "Zq7vX9pK2mWt"}}'),
    ("yaml", "db:\n  user: bob\n  password:\n    Zq7vX9pK2mWt\n  host: db.test"),
    (
        "percent-encoded query",
        "redirect=https%3A%2F%2Fapp.test%2Fcb%3Fuser%3Dbob%26access_token%3DZq7vX9pK2mWt ok",
    ),
    ("split across lines", 'login rejected: password="Zq7vX9\npK2mWt" for bob'),
    ("assignment", "config password := Zq7vX9pK2mWt loaded"),
    ("chinese is", "您的密码为：Zq7vX9pK2mWt，请妥善保管"),
    ("chinese is, glued", "新密码是Zq7vX9pK2mWt请查收"),
    ("two in a sentence", "旧密码是abc123，新密码已改为 Zq7vX9pK2mWt 了"),
    ("chinese quotes", "管理员说密码是「Zq7vX9pK2mWt」"),
    ("full-width bearer", "请求失败 Ｂｅａｒｅｒ　Zq7vX9pK2mWt1 已拒绝"),
    ("full-width link", "连接 ｍｙｓｑｌ：／／ｒｏｏｔ：Zq7vX9pK2mWt!@db.test 超时"),
    ("full-width json", "｛＂ａｕｔｈ＂：｛＂ｔｏｋｅｎ＂：＂Zq7vX9pK2mWt＂｝｝"),
    ("full-width cookie", "Ｃｏｏｋｉｅ：ｌａｎｇ＝ｚｈ；ＰＨＰＳＥＳＳＩＤ＝Zq7vX9pK2mWt"),
    # A key that ends its line holds no value when the next line begins with a key of its own.
    ("a key on the next line", "password:\ntoken: Zq7vX9pK2mWt"),
    ("an indented key on the next line", "db:\n  password:\n  api_key: Zq7vX9pK2mWt"),
    ("a header after an empty one", "Cookie:\r\nAuthorization: Bearer Zq7vX9pK2mWt\r\nHost: x"),
    ("a key after a next-line mark", "passwd:\x85jwt: Zq7vX9pK2mWt"),
    ("a key after a line separator", "secret:\u2028sig= Zq7vX9pK2mWt"),
    ("a key on the same line", "pwd: api_key: Zq7vX9pK2mWt"),
    ("a chinese key after a key", "密码：\n令牌： Zq7vX9pK2mWt"),
    ("a separator on the next line", "token\n= Zq7vX9pK2mWt"),
    # Key blocks without a key before them, also in a traceback; a certificate's stays.
    *[
        (
            f"{label.lower()} block",
            f"-----BEGIN {label}-----\nMIIEZq7vX9pK2mWt\nAB12Zq7vX9pK2mWt\n-----END {label}-----",
        )
        for label in ["PRIVATE KEY", "RSA PRIVATE KEY", "EC PRIVATE KEY", "OPENSSH PRIVATE KEY"]
        + ["ENCRYPTED PRIVATE KEY", "PGP PRIVATE KEY BLOCK"]
    ],
    (
        "key block in a traceback",
        'Traceback (most recent call last):\n  File "app.py", line 3, in load\n'
        "ValueError: bad key -----BEGIN RSA PRIVATE KEY-----\nMIIEZq7vX9pK2mWt\n"
        "-----END RSA PRIVATE KEY-----",
    ),
    ("key block folded onto a line", "-----BEGIN PRIVATE KEY----- Zq7vX9pK2mWt -----END PRIVATE"),
    # YAML values under a key of a nested mapping, lists of several items, a tag before a block.
    ("nested yaml block", "db:\n  user: amy\n  password: |\n    Zq7vX9pK2mWt\n  host: db.test"),
    ("nested list item", "db:\n  - password: >\n      Zq7vX9pK2mWt\n  - host: db.test"),
    ("yaml list of two", "password:\n  - old1\n  - Zq7vX9pK2mWt\nuser: bob"),
    ("yaml list at the key's column", "password:\n- old1\n- Zq7vX9pK2mWt\nuser: amy"),
    ("commented block mark", "password: >-  # rotated\n  Zq7vX9pK2mWt\nuser: di"),
    ("tag before a block", "password: !!binary |\n  Zq7vX9pK2mWt\nuser: cy"),
    ("anchor before a next line", "token: &t\n  Zq7vX9pK2mWt\nuser: bob"),
    # Digest's parameters, a command line's options.
    (
        "digest",
        'Authorization: Digest username="bob", realm="api", nonce="n1", uri="/",'
        ' response="Zq7vX9pK2mWt", opaque="o"',
    ),
    (
        "digest over lines",
        'Authorization: Digest username="bob",\r\n    realm="api",\r\n'
        '    response="Zq7vX9pK2mWt"\r\nHost: api.test',
    ),
    ("digest left open", '请求头 Authorization: Digest username="bob", response="Zq7vX9pK2mWt'),
    ("option", "run.sh --user bob --password Zq7vX9pK2mWt --verbose"),
    ("quoted option", "cli --api-key 'Zq7vX9pK2mWt' --retry 3"),
    ("option with a tab", "cli --token\tZq7vX9pK2mWt"),
    ("words of a key with blanks", "access  key id: Zq7vX9pK2mWt"),
    ("zero-width joiner", "to\u200dken=Zq7vX9pK2mWt"),
    ("byte order mark in a colon", "password\ufeff: Zq7vX9pK2mWt"),
    ("vertical colon", "密码\ufe13Zq7vX9pK2mWt"),
    (
        "pem block",
        "private_key=-----BEGIN RSA PRIVATE KEY-----\nMIIEZq7vX9pK2mWt\nAB12Zq7vX9pK2mWt\n"
        "-----END RSA PRIVATE KEY-----\nloaded",
    ),
]

# Texts that only look like secrets, which both redactions leave as they are.
NOT_SECRETS = [
    "the password is expired, token-count: 3",
    "Bearer authentication failed",
    "sign in failed, design=flat, mytoken=keep",
    "密码错误，请检查验证码",
    "see ftp://files.test/a.csv",
    "password_hint=keep tokens=2 key=value",
    # Sentences about a credential that hold none: a run of Chinese words, or a count, after 是.
    "密码是必填项",
    "密码是否正确",
    "令牌是什么",
    "验证码是6位数字",
    "密码是错的",
    "password是必填项，token是什么意思",
    "密码为空，请重新输入",
    "密码为8到16位字母和数字，验证码为 6 位数字，3分钟内有效",
    "密码改成功了，请把密码设为强密码",
    "提示密码是“必填项”",
    "新密码是不是太短了？token是null",
    "你的密码是？密码是……",
    # Key blocks that hold no secret, keys that name none, options without a value.
    "-----BEGIN CERTIFICATE-----\nMIIBszCCAVmgAwIBAgI\n-----END CERTIFICATE-----",
    "-----BEGIN PUBLIC KEY-----\nMFkwEwYHKoZIzj0CAQY\n-----END PUBLIC KEY-----",
    "the key: value, api version: 2",
    "description: |\n  the password is empty\n  the key: long",
    "run --password --verbose",
    "--passwords 3 --token-count 4",
    "password_hint: keep",
]

# Pieces that, repeated, once made the finder read the rest of the text at each spoken separator.
# A text of one repeated redacts as the piece does, repeated.
SPOKEN_RUNS = [
    "密码是",
    "密码是a",
    "密码改成了",
    "密码是“",
    "密码是（",
    "密码是[",
    "密码是「",
    "token is a1,",
]

# Lines that each open a value and never close it; the bracket reader once read on to the end of
# the text from each. A text of one repeated redacts as the piece does, repeated.
OPEN_RUNS = [
    "token=[\n",
    "token=(\r\n",
    "token={\x85",
    "token=['\u2028",
    'token=["\n',
    "Authorization: ［\n",
    'password={"a": [\n',
]

# The thirteen feedback texts that the feedback redaction once sent on whole.
FEEDBACK_MISSES = [
    "密码=Zq7vX9pK2mWt",
    "令牌：Zq7vX9pK2mWt",
    "jwt=Zq7vX9pK2mWt",
    "session_id=Zq7vX9pK2mWt",
    "sessionid=Zq7vX9pK2mWt",
    "passwd=Zq7vX9pK2mWt",
    "pwd=Zq7vX9pK2mWt",
    "token=[Zq7vX9pK2mWt]",
    "password=b'Zq7vX9pK2mWt'",
    "Bearer eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.Zq7vX9pK2mWt",
    "ftp://u:Zq7vX9pK2mWt!@files.test",
    "redis://:Zq7vX9pK2mWt!@cache.test",
    "mysql://u:Zq7vX9pK2mWt!@db.test",
]


def all_cases() -> list[tuple[str, str, str]]:
    keyless = [(name, text, SECRET) for name, text in KEYLESS]
    misses = [(f"feedback miss {i}", text, SECRET) for i, text in enumerate(FEEDBACK_MISSES)]
    return keyed_cases() + keyless + misses


def survivors(secret: str, text: str) -> list[str]:
    """The runs of four characters of the secret that the text still holds."""
    return [secret[i : i + 4] for i in range(len(secret) - 3) if secret[i : i + 4] in text]


def sample() -> list[tuple[str, str, str]]:
    """Every separator with every value form once, the key spellings taking turns, and every
    case without a key: few enough to send through a whole service."""
    forms = [
        (separator, form)
        for separator, form in itertools.product(SEPARATORS, VALUES)
        if (separator, form) not in NOT_WRITTEN
    ]
    chosen = []
    for i, (separator, form) in enumerate(forms):
        key = KEYS[i * 7 % len(KEYS)]
        text = SEPARATORS[separator].format(k=key, v=value(form))
        chosen.append((f"{key} {separator} {form}", text, planted_secret(form)))
    return chosen + all_cases()[len(keyed_cases()) :]


def joined(cases: list[tuple[str, str, str]], limit: int) -> list[str]:
    """The cases' texts joined by line breaks into texts of at most `limit` characters."""
    texts, current = [], ""
    for _, text, _ in cases:
        if current and len(current) + 1 + len(text) > limit:
            texts.append(current)
            current = ""
        current = f"{current}\n{text}" if current else text
    return [*texts, current]
