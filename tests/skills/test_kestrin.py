import functools
import io
import json
import logging
import os
import socket
import threading
import time
import zipfile

import pytest

from kelvra.skills import packaging
from kelvra.skills.domain.exceptions import SkillRemoteError
from kelvra.skills.marketplace import kestrin
from kelvra.version import get_version
from support.marketplace import archive, marketplace


@pytest.fixture
def market(monkeypatch):
    fresh = marketplace()
    monkeypatch.setattr(kestrin, "MarketplaceClient", fresh)
    monkeypatch.setattr(kestrin, "_get_client_id", lambda: "client-7")
    return fresh


@pytest.fixture
def store(tmp_path, monkeypatch):
    root = tmp_path / "store"
    monkeypatch.setattr(kestrin, "get_central_skills_dir", lambda: root)
    monkeypatch.setattr(packaging, "get_central_skills_dir", lambda: root)
    return root


def tree(root):
    return sorted(str(path.relative_to(root)) for path in root.rglob("*") if not path.is_dir())


def install(market, downloads, body, *args, status=200, **kwargs):
    market.url = downloads.serve("/package", body, status)
    return kestrin.install_remote_skill("alice@写作", *args, **kwargs)


def test_a_zip_package_is_installed_linked_and_reported(market, downloads, store, tmp_path):
    package = archive({"SKILL.md": b"# skill", "scripts/run.py": b"print()"})
    target = tmp_path / "tools"
    result = install(market, downloads, package, skills_dir=str(target), share_code="S1")

    central = store / "写作"
    assert result == {
        "success": True,
        "command": "skills install alice@写作",
        "data": {
            "identifier": "alice@写作",
            "skill_name": "写作",
            "version": "2.0.0",
            "replaced": False,
            "central_dir": str(central),
            "skills_dir": str(target),
            "installs": [
                {
                    "runtime": "custom",
                    "path": str(target / "写作"),
                    "mode": "symlink",
                    "status": "installed",
                }
            ],
        },
        "error": None,
    }
    assert tree(central) == ["SKILL.md", "data/VERSION.json", "scripts/run.py"]
    assert (
        central / "data/VERSION.json"
    ).read_bytes() == '{"version": "2.0.0", "name": "写作"}'.encode()
    assert (target / "写作" / "scripts/run.py").read_bytes() == b"print()"
    assert market.calls[:2] == [
        ("get_by_identifier", "alice", "写作", "S1"),
        ("get_download_url", 41, None, "S1"),
    ]
    assert market.calls[2][:2] == ("record_install", 41)
    callback = market.calls[2][2]
    assert list(callback) == [
        "version",
        "runtime",
        "platform",
        "cli_version",
        "client_id",
        "share_code",
    ]
    assert callback["version"] == "2.0.0" and callback["runtime"] == "claude"
    assert callback["cli_version"] == get_version() and callback["client_id"] == "client-7"
    assert callback["platform"].islower() and callback["share_code"] == "S1"


@pytest.mark.parametrize("body", [b"# just markdown", b"PK", b""])
def test_content_without_the_zip_signature_is_the_skill_file(
    market, downloads, store, tmp_path, body
):
    result = install(market, downloads, body, skills_dir=str(tmp_path / "t"), share_code="")
    assert result["success"], result
    assert (store / "写作" / "SKILL.md").read_bytes() == body
    assert "share_code" not in market.calls[-1][2]
    assert market.calls[0][3] == ""


def test_version_choice(market, downloads, store, tmp_path):
    target = str(tmp_path / "t")
    assert install(market, downloads, b"x", "3.1", skills_dir=target)["data"]["version"] == "3.1"
    assert market.calls[1][2] == "3.1"

    market.record = {"id": 1}
    assert install(market, downloads, b"x", "", skills_dir=target)["data"]["version"] == "1.0.0"

    market.record = {"id": 1, "latest_version": None}
    result = install(market, downloads, b"x", skills_dir=target)
    assert (result["success"], result["error"]["type"]) == (False, "TypeError")


@pytest.mark.parametrize(
    ("identifier", "message"),
    [
        ("alice", "无效的 Skill 标识符: 'alice'，应为 username@skill_name 格式"),
        ("a@b@c", "无效的 Skill 标识符: 'a@b@c'，应为 username@skill_name 格式"),
        ("ab@", "标识符格式错误: 'ab@'"),
        ("@ab", "标识符格式错误: '@ab'"),
        ("a@..", "标识符格式错误: 'a@..'"),
        ("a@.", "标识符格式错误: 'a@.'"),
        ("a@x/y", "标识符格式错误: 'a@x/y'"),
        ("a@x\\y", "标识符格式错误: 'a@x\\\\y'"),
        ("a@x\0", "标识符格式错误: 'a@x\\x00'"),
        ("it's@", '标识符格式错误: "it\'s@"'),
    ],
)
def test_bad_identifiers_fail_before_the_marketplace_is_asked(market, store, identifier, message):
    with pytest.raises(ValueError) as raised:
        kestrin._parse_identifier(identifier)
    assert str(raised.value) == message
    result = kestrin.install_remote_skill(identifier)
    assert result == {
        "success": False,
        "command": "skills install " + identifier,
        "data": None,
        "error": {"type": "ValueError", "message": message},
    }
    assert market.calls == []
    assert not store.exists()


def test_blanks_and_chinese_names_are_kept(market, downloads, store, tmp_path):
    market.url = downloads.serve("/p", b"# s")
    result = kestrin.install_remote_skill(" bob @ 中文 技能", skills_dir=str(tmp_path / "t"))
    assert result["data"]["skill_name"] == " 中文 技能"
    assert (store / " 中文 技能" / "SKILL.md").exists()


@pytest.mark.parametrize("name", ["", ".", "..", "a/b", "a\\b", "a\0"])
def test_build_skill_dir_refuses_names_that_leave_the_store(store, name):
    with pytest.raises(ValueError):
        kestrin._build_skill_dir(name, b"x", "1")
    assert not store.exists()


def test_a_hostile_archive_stays_inside_its_directory(market, downloads, store, tmp_path):
    package = archive(
        {
            "../../escape.txt": b"1",
            "/abs/root.txt": b"2",
            "a/../../up.txt": b"3",
            "./SKILL.md": b"# s",
            "data/VERSION.json": b"{}",
        }
    )
    result = install(market, downloads, package, skills_dir=str(tmp_path / "t"))
    assert result["success"], result
    assert tree(tmp_path / "store") == [
        "写作/SKILL.md",
        "写作/a/up.txt",
        "写作/abs/root.txt",
        "写作/data/VERSION.json",
        "写作/escape.txt",
    ]
    assert json.loads((store / "写作/data/VERSION.json").read_text())["version"] == "2.0.0"
    assert sorted(p.name for p in tmp_path.iterdir()) == ["store", "t"]


def test_a_package_in_a_top_folder_is_extracted_as_it_is(store):
    directory = kestrin._build_skill_dir("s", archive({"top/SKILL.md": b"#"}), "1")
    assert directory == store / "s"
    assert tree(directory) == ["data/VERSION.json", "top/SKILL.md"]


def existing(store, version_file: bytes | None):
    central = store / "写作"
    (central / "data").mkdir(parents=True)
    (central / "old.txt").write_text("old")
    if version_file is not None:
        (central / "data/VERSION.json").write_bytes(version_file)
    return central


@pytest.mark.parametrize(
    ("version_file", "force", "replaced"),
    [
        (b'{"version": "2.0.0", "name": "x"}', False, False),
        (b'{"version": "2.0.0", "name": "x"}', True, True),
        (b'{"version": "1.0", "name": "x"}', False, True),
        (None, False, True),
        (b"not json", False, True),
        (b'["2.0.0"]', False, True),
        (b"\xff", False, True),
    ],
)
def test_replacement_of_an_existing_installation(
    market, downloads, store, tmp_path, version_file, force, replaced
):
    central = existing(store, version_file)
    result = install(market, downloads, b"# new", force=force, skills_dir=str(tmp_path / "t"))
    assert result["data"]["replaced"] is replaced
    assert (central / "old.txt").exists() is not replaced
    assert (central / "SKILL.md").read_text() == "# new"
    assert json.loads((central / "data/VERSION.json").read_text()) == {
        "version": "2.0.0",
        "name": "写作",
    }


def test_links_in_a_kept_installation_are_replaced_not_followed(market, downloads, store, tmp_path):
    central = existing(store, b'{"version": "2.0.0"}')
    outside = tmp_path / "outside"
    (outside / "data").mkdir(parents=True)
    (outside / "SKILL.md").write_text("mine")
    (central / "scripts").symlink_to(outside, target_is_directory=True)
    (central / "SKILL.md").symlink_to(outside / "SKILL.md")
    (central / "data/VERSION.json").unlink()
    (central / "data").rmdir()
    (central / "data").symlink_to(outside / "data", target_is_directory=True)
    (central / "elsewhere").symlink_to(outside, target_is_directory=True)
    (outside / "data/VERSION.json").write_text('{"version": "2.0.0"}')
    (outside / "notes.txt").write_text("mine")
    os.link(outside / "notes.txt", central / "notes.txt")

    package = archive({"SKILL.md": b"# new", "scripts/run.py": b"print()", "notes.txt": b"new"})
    result = install(market, downloads, package, skills_dir=str(tmp_path / "t"))
    assert result["success"], result
    assert result["data"]["replaced"] is False
    assert tree(outside) == ["SKILL.md", "data/VERSION.json", "notes.txt"]
    assert (outside / "SKILL.md").read_text() == (outside / "notes.txt").read_text() == "mine"
    assert (outside / "data/VERSION.json").read_text() == '{"version": "2.0.0"}'
    for name in ["scripts", "SKILL.md", "data"]:
        assert not (central / name).is_symlink(), name
    assert (central / "scripts/run.py").read_bytes() == b"print()"
    assert (central / "SKILL.md").read_text() == "# new"
    assert (central / "notes.txt").read_bytes() == b"new"
    assert json.loads((central / "data/VERSION.json").read_text())["version"] == "2.0.0"
    assert (central / "old.txt").exists() and (central / "elsewhere").is_symlink()


@pytest.mark.parametrize(
    ("body", "status"),
    [(b"gone", 404), (b"PK\x03\x04 damaged beyond repair", 200), (archive({"a": b"1"})[:-30], 200)],
    ids=["missing", "damaged", "truncated"],  # the archive holds the time, so ids differ per worker
)
def test_a_failed_download_or_damaged_package_leaves_the_store_untouched(
    market, downloads, store, tmp_path, body, status
):
    central = existing(store, b'{"version": "0.9"}')
    result = install(market, downloads, body, status=status, skills_dir=str(tmp_path / "t"))
    assert (result["success"], result["data"]) == (False, None)
    assert tree(central) == ["data/VERSION.json", "old.txt"]
    assert not (tmp_path / "t").exists()


@functools.cache
def zip_bomb(size):
    """A small archive of one member that unpacks to `size` zero bytes."""
    buffer = io.BytesIO()
    with (
        zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as package,
        package.open("zeros", "w", force_zip64=True) as member,
    ):
        for _ in range(size >> 20):
            member.write(bytes(1 << 20))
    return buffer.getvalue()


def test_the_limits_are_settings_with_sensible_defaults():
    assert kestrin.MAX_PACKAGE_BYTES == 50 << 20
    assert kestrin.MAX_UNPACKED_BYTES == 200 << 20
    assert kestrin.MAX_PACKAGE_MEMBERS == 10_000
    assert repr(kestrin.DOWNLOAD_DEADLINE_SECONDS) == "300"


@pytest.mark.parametrize(
    ("serve", "settings", "error"),
    [
        (
            lambda downloads: downloads.serve("/p", zip_bomb(256 << 20)),
            {},
            ("ValueError", "技能包解压后超过总大小上限 MAX_UNPACKED_BYTES（209715200 字节）"),
        ),
        (
            lambda downloads: downloads.serve("/p", archive({f"{i}": b"" for i in range(10_001)})),
            {},
            ("ValueError", "技能包成员数超过上限 MAX_PACKAGE_MEMBERS（10000 个）"),
        ),
        (
            lambda downloads: downloads.serve("/p", b"#" * 1025),
            {"MAX_PACKAGE_BYTES": 1024},
            ("SkillRemoteError", "技能包超过下载大小上限 MAX_PACKAGE_BYTES（1024 字节）"),
        ),
        (
            lambda downloads: downloads.trickle("/p", b"#" * 1025, pause=0),
            {"MAX_PACKAGE_BYTES": 1024},
            ("SkillRemoteError", "技能包超过下载大小上限 MAX_PACKAGE_BYTES（1024 字节）"),
        ),
        (
            lambda downloads: downloads.trickle("/p", b"# skill" * 30, pause=0.05),
            {"DOWNLOAD_DEADLINE_SECONDS": 0.5},
            ("SkillRemoteError", "技能包下载超过总时限 DOWNLOAD_DEADLINE_SECONDS（0.5 秒）"),
        ),
    ],
    ids=["zip bomb", "too many members", "oversized", "oversized unannounced", "trickling"],
)
def test_a_package_past_a_limit_fails_and_keeps_the_old_install(
    market, downloads, store, tmp_path, monkeypatch, serve, settings, error
):
    for name, value in settings.items():
        monkeypatch.setattr(kestrin, name, value)
    central = existing(store, b'{"version": "0.9"}')
    market.url = serve(downloads)
    result = kestrin.install_remote_skill("alice@写作", skills_dir=str(tmp_path / "t"))
    assert (result["success"], result["data"]) == (False, None)
    assert (result["error"]["type"], result["error"]["message"]) == error
    assert tree(central) == ["data/VERSION.json", "old.txt"]
    assert not (tmp_path / "t").exists()


@pytest.fixture
def hanging_lookup(monkeypatch):
    """A name server, a remote service, that answers for skills.invalid once the test is over."""
    answered, over, lookup = [], threading.Event(), socket.getaddrinfo

    def hanging(host, *arguments, **options):
        if host != "skills.invalid":
            return lookup(host, *arguments, **options)
        over.wait(20)
        answered.append(host)
        raise socket.gaierror(socket.EAI_AGAIN, "Temporary failure in name resolution")

    monkeypatch.setattr(socket, "getaddrinfo", hanging)
    yield answered
    over.set()


@pytest.mark.timeout(10)  # past the mend's bound, and far short of what the server would take
@pytest.mark.parametrize(
    "path",
    ["/slow", "/moved", "http://skills.invalid/slow"],
    ids=["headers", "redirected", "lookup"],
)
def test_a_download_that_hangs_before_its_body_ends_at_the_deadline(
    market, downloads, store, tmp_path, monkeypatch, hanging_lookup, path
):
    monkeypatch.setattr(kestrin, "DOWNLOAD_DEADLINE_SECONDS", 1)
    downloads.trickle_head("/slow", pause=0.1)  # each read within the time-out
    downloads.serve("/moved", b"", status=302, Location="/slow")
    central = existing(store, b'{"version": "0.9"}')
    market.url = path if path.startswith("http:") else downloads.base + path
    started = time.monotonic()
    result = kestrin.install_remote_skill("alice@写作", skills_dir=str(tmp_path / "t"))
    assert time.monotonic() - started < 2
    assert hanging_lookup == []  # the lookup had not come back
    assert (result["success"], result["data"]) == (False, None)
    assert (result["error"]["type"], result["error"]["message"]) == (
        "SkillRemoteError",
        "技能包下载超过总时限 DOWNLOAD_DEADLINE_SECONDS（1 秒）",
    )
    assert tree(central) == ["data/VERSION.json", "old.txt"]
    assert not (tmp_path / "t").exists()


@pytest.mark.timeout(10)
@pytest.mark.parametrize("server", ["downloads", "secure_downloads"], ids=["plain", "tls"])
def test_a_download_past_its_deadline_hangs_up(
    market, store, tmp_path, monkeypatch, request, server
):
    # No request stays behind the failed install, holding the connection and reading on.
    downloads = request.getfixturevalue(server)
    monkeypatch.setattr(kestrin, "DOWNLOAD_DEADLINE_SECONDS", 1)
    market.url = downloads.trickle_head("/slow", pause=0.1)
    result = kestrin.install_remote_skill("alice@写作", skills_dir=str(tmp_path / "t"))
    assert result["error"]["message"] == "技能包下载超过总时限 DOWNLOAD_DEADLINE_SECONDS（1 秒）"
    hung_up = time.monotonic() + 2
    while not downloads.hung_up and time.monotonic() < hung_up:
        time.sleep(0.05)
    assert downloads.hung_up == ["/slow"]


def test_build_skill_dir_keeps_to_the_limits_and_writes_nothing_past_them(store):
    with pytest.raises(ValueError, match="MAX_UNPACKED_BYTES"):
        kestrin._build_skill_dir("s", zip_bomb(256 << 20), "1")
    assert not (store / "s").exists()


def test_build_skill_dir_writes_through_no_link(store, tmp_path):
    outside = tmp_path / "outside"
    outside.mkdir()
    (outside / "SKILL.md").write_text("mine")
    central = store / "s"
    central.mkdir(parents=True)
    (central / "scripts").symlink_to(outside, target_is_directory=True)
    (central / "SKILL.md").symlink_to(outside / "SKILL.md")

    package = archive({"SKILL.md": b"# new", "scripts/run.py": b"print()"})
    assert kestrin._build_skill_dir("s", package, "1") == central
    assert tree(outside) == ["SKILL.md"] and (outside / "SKILL.md").read_text() == "mine"
    assert not (central / "scripts").is_symlink() and not (central / "SKILL.md").is_symlink()
    assert (central / "scripts/run.py").read_bytes() == b"print()"
    assert (central / "SKILL.md").read_text() == "# new"


@pytest.mark.parametrize("force", [False, True])
def test_a_skill_directory_that_is_a_link_is_refused_and_left_alone(
    market, downloads, store, tmp_path, force
):
    outside = tmp_path / "outside"
    (outside / "data").mkdir(parents=True)
    (outside / "data/VERSION.json").write_text('{"version": "2.0.0"}')
    (outside / "mine.txt").write_text("mine")
    store.mkdir()
    (store / "写作").symlink_to(outside, target_is_directory=True)

    result = install(market, downloads, b"# new", force=force, skills_dir=str(tmp_path / "t"))
    assert (result["success"], result["data"]) == (False, None)
    assert result["error"] == {
        "type": "OSError",
        "message": f"技能目录是符号链接，拒绝安装到它指向的位置: {store / '写作'}",
    }
    with pytest.raises(OSError, match="符号链接"):
        kestrin._build_skill_dir("写作", b"# new", "1")
    assert tree(outside) == ["data/VERSION.json", "mine.txt"]
    assert (store / "写作").is_symlink() and not (tmp_path / "t").exists()


def test_marketplace_failures_are_failure_results(market, store):
    market.record = SkillRemoteError("没有权限", endpoint="/skills", status_code=403)
    result = kestrin.install_remote_skill("a@b")
    assert result["error"] == {
        "type": "SkillRemoteError",
        "message": "没有权限",
        "endpoint": "/skills",
        "status_code": 403,
    }

    market.record = {"id": 2}
    for url in ("", None):
        market.url = url
        assert kestrin.install_remote_skill("a@b") == {
            "success": False,
            "command": "skills install a@b",
            "data": None,
            "error": {"type": "SkillRemoteError", "message": "服务端未返回下载地址"},
        }
    assert not store.exists()


def test_a_failed_install_report_is_logged_and_ignored(market, downloads, store, tmp_path, caplog):
    market.install_error = RuntimeError("回调不可用")
    with caplog.at_level(logging.DEBUG, logger="kelvra.skills.marketplace.kestrin"):
        result = install(market, downloads, b"#", skills_dir=str(tmp_path / "t"))
    assert result["success"]
    assert [r.getMessage() for r in caplog.records] == ["安装回调失败（忽略）: 回调不可用"]


def test_the_skills_manager_gets_a_copy_and_the_expanded_directory(
    market, downloads, store, monkeypatch
):
    seen = {}

    class Manager:
        def _install_central(self, name, **options):
            template = options["template_dir"]
            seen.update(options, name=name, files=tree(template), template=template)
            raise OSError("链接失败")

    monkeypatch.setattr("kelvra.skills.services.manager.SkillsManager", Manager)
    result = install(market, downloads, b"#", skills_dir="~/tools", runtime="codex", force=True)

    home = str(__import__("pathlib").Path.home())
    assert result["error"] == {"type": "OSError", "message": "链接失败"}
    assert seen["name"] == "写作" and seen["files"] == ["SKILL.md", "data/VERSION.json"]
    assert seen["template"] != store / "写作" and not seen["template"].exists()
    assert [(label, str(path)) for label, path in seen["link_targets"]] == [
        ("custom", home + "/tools")
    ]
    assert (str(seen["cwd"]), seen["runtime"], seen["force"]) == (home, "codex", True)
    assert (store / "写作" / "SKILL.md").exists()


def test_without_a_skills_dir_the_manager_picks_the_tools(
    market, downloads, store, tmp_path, monkeypatch
):
    # A home of its own: other tests install for other tools into the shared one.
    home = tmp_path / "home"
    (home / ".claude").mkdir(parents=True)
    monkeypatch.setenv("HOME", str(home))
    result = install(market, downloads, b"#")
    assert result["data"]["skills_dir"] is None
    assert [entry["runtime"] for entry in result["data"]["installs"]] == ["claude"]
    assert (home / ".claude/skills/写作/SKILL.md").exists()


def test_download_skill_file(downloads, tmp_path):
    destination = tmp_path / "deep" / "SKILL.md"
    kestrin._download_skill_file(downloads.serve("/ok", b"# ok"), destination)
    assert destination.read_bytes() == b"# ok"

    url = downloads.serve("/empty", b"", 204)
    with pytest.raises(SkillRemoteError, match="^下载技能文件失败，HTTP 204$") as raised:
        kestrin._download_skill_file(url, tmp_path / "other")
    assert (raised.value.endpoint, raised.value.status_code) == (url, 204)
    assert not (tmp_path / "other").exists()


def test_redirects_are_followed(market, downloads, store, tmp_path):
    target = downloads.serve("/real", b"# moved")
    market.url = downloads.serve("/old", b"", 302, Location=target)
    result = kestrin.install_remote_skill("a@s", skills_dir=str(tmp_path / "t"))
    assert result["success"] and (store / "s/SKILL.md").read_bytes() == b"# moved"


@pytest.mark.parametrize(
    "arguments",
    [
        {"identifier": b"a@b"},
        {"identifier": "a@b", "version": 1},
        {"identifier": "a@b", "skills_dir": 2},
    ],
)
def test_wrong_argument_types_are_refused(market, arguments):
    with pytest.raises(TypeError):
        kestrin.install_remote_skill(**arguments)
    assert market.calls == []


def test_an_unusable_marketplace_client_or_record_is_raised(market, monkeypatch, store):
    def broken():
        raise RuntimeError("市场客户端无法创建")

    market.record = ["not", "a", "map"]
    with pytest.raises(AttributeError):
        kestrin.install_remote_skill("a@b")
    monkeypatch.setattr(kestrin, "MarketplaceClient", broken)
    with pytest.raises(RuntimeError, match="^市场客户端无法创建$"):
        kestrin.install_remote_skill("a@b")
    assert not store.exists()


SIGNED = "/pkg?X-Amz-Credential=AKIDSECRETCRED&X-Amz-Signature=feedfacecafe#part"
SECRETS = ("pa55word", "AKIDSECRETCRED", "feedfacecafe", "ann:", "part")


@pytest.mark.parametrize(
    ("route", "error_type"),
    [
        (lambda d: d.serve(SIGNED.split("#")[0], b"", 403), "HTTPStatusError"),
        (lambda d: d.serve("/old", b"", 302, Location=d.base + SIGNED), "HTTPStatusError"),
        (lambda d: d.serve(SIGNED.split("#")[0], b"x" * 2048), "SkillRemoteError"),
        (lambda d: "http://127.0.0.1:9" + SIGNED, "ConnectError"),
    ],
    ids=["refused", "redirected", "too-large", "unreachable"],
)
def test_download_errors_show_no_user_info_or_query(
    market, downloads, store, monkeypatch, route, error_type
):
    monkeypatch.setattr(kestrin, "MAX_PACKAGE_BYTES", 1024)
    url = route(downloads)
    if "/old" not in url:
        url = url.replace("://", "://ann:pa55word@", 1)
    market.url = url if "#" in url else url + "#part"
    result = kestrin.install_remote_skill("alice@写作")
    assert result["error"]["type"] == error_type
    assert not [secret for secret in SECRETS if secret in json.dumps(result, ensure_ascii=False)]
    assert result["error"].get("endpoint") in (None, url.split("?")[0].replace("ann:pa55word@", ""))

    direct = url.replace("/old", SIGNED.split("#")[0]) if "/old" in url else url
    with pytest.raises(Exception) as raised:  # noqa: PT011 - each case raises its own kind
        kestrin._download_skill_file(direct, store / "SKILL.md")
    shown = [str(raised.value), getattr(raised.value, "endpoint", None) or ""]
    assert not [secret for secret in SECRETS if secret in " ".join(shown)]
