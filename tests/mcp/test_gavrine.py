import hashlib
import json
import os
import re
import secrets
import shutil

import pytest
from kelvra.mcp.gavrine import MCPGavrine

from support.processes import race, start_python


@pytest.fixture
def registry():
    return MCPGavrine("")


def mode(path):
    return path.stat().st_mode & 0o777


def write_records(registry, *records):
    registry.path.write_text(json.dumps(records))


def test_a_user_is_stored_privately_and_without_the_key(registry, config_dir):
    assert registry.list_users() == []
    assert list(config_dir.iterdir()) == [registry.users_dir]

    added = registry.add_user("运营")
    key = added.pop("api_key")
    assert re.fullmatch("kelvra-mcp-[A-Za-z0-9]{32}", key)
    assert re.fullmatch("u_[0-9a-f]{8}", added["user_id"])
    assert added["created_at"].endswith("+00:00")
    record = {
        "user_id": added["user_id"],
        "api_key_hash": "sha256:" + hashlib.sha256(key.encode()).hexdigest(),
        "description": "运营",
        "created_at": added["created_at"],
    }
    assert registry.path.read_text() == json.dumps([record], indent=2, ensure_ascii=False)
    assert {path.name for path in config_dir.rglob("*") if path.is_file()} == {
        "mcp_users.json",
        ".mcp_users.lock",
    }
    [user] = registry.list_users()
    assert list(user.to_dict().items()) == list(added.items())
    modes = [mode(path) for path in (registry.path, registry.users_dir, user.credential_dir)]
    assert modes == [0o600, 0o700, 0o700]


def test_which_spellings_of_a_key_verify(registry):
    key = registry.add_user()["api_key"]
    [user] = registry.list_users()
    shutil.rmtree(user.credential_dir)
    for spelling in (key, f" {key}\n", f"Bearer {key}", f" bEARER   {key}"):
        assert registry.verify_api_key(spelling) == user
    assert mode(user.credential_dir) == 0o700
    for wrong in (None, "", " ", key[:-1], f"Bearer\t{key}", f"Bearer Bearer {key}", "\ud800"):
        assert registry.verify_api_key(wrong) is None


def test_rotation_ends_the_old_key_and_keeps_hand_edits(registry):
    damaged = {"user_id": "other", "api_key_hash": "已停用"}
    first = {"user_id": "u", "api_key_hash": MCPGavrine.hash_api_key("old"), "team": "a"}
    write_records(registry, damaged, first, {"user_id": "u"})

    rotated = registry.rotate_api_key("u")
    assert registry.verify_api_key("old") is None
    assert registry.verify_api_key(rotated["api_key"]).description == ""
    saved = registry.path.read_text()
    assert rotated["api_key"] not in saved
    assert [list(record) for record in json.loads(saved)] == [
        [*damaged],
        [*first, "rotated_at"],
        ["user_id"],
    ]

    with pytest.raises(ValueError, match="^未找到 MCP 用户: nobody$"):
        registry.rotate_api_key("nobody")
    assert registry.remove_user("nobody") is False
    assert registry.path.read_text() == saved
    assert registry.remove_user("u") is True
    assert json.loads(registry.path.read_text()) == [damaged]


def test_a_taken_id_is_drawn_again(registry, monkeypatch):
    draws = iter("aab")
    monkeypatch.setattr(secrets, "token_hex", lambda size: next(draws))
    assert [registry.add_user()["user_id"] for _ in range(2)] == ["u_a", "u_b"]


def test_removal_deletes_credentials_and_follows_no_link(registry, tmp_path):
    outside = tmp_path / "outside"
    outside.mkdir()
    (outside / "precious").touch()
    full, linked, kept = (registry.credential_dir(registry.add_user()["user_id"]) for _ in "abc")
    (full / "nested").mkdir()
    (full / "nested" / ".hidden").touch()
    (full / "link").symlink_to(outside)
    (full / "dangling").symlink_to(tmp_path / "nothing")
    linked.rmdir()
    linked.symlink_to(outside)

    assert registry.remove_user(full.name) and registry.remove_user(linked.name)
    assert registry.remove_user(kept.name, keep_credentials=True)
    assert list(registry.users_dir.iterdir()) == [kept]
    assert (outside / "precious").exists()
    assert registry.path.read_text() == "[]"


@pytest.mark.parametrize(
    "user_id", ["", ".", "..", "{tmp}", "../new", "../../victim", "victim/", "a\0"]
)
def test_an_id_that_is_no_plain_name_never_reaches_the_disk(registry, tmp_path, user_id):
    user_id = user_id.format(tmp=tmp_path)
    registry.credential_dir("victim").mkdir()
    registry.lock_path.touch()
    write_records(registry, {"user_id": user_id, "api_key_hash": MCPGavrine.hash_api_key("key")})
    before = set(tmp_path.rglob("*"))

    assert registry.credential_dir(user_id) is None
    [user] = registry.list_users()
    assert user.credential_dir is None and user.to_dict()["credential_dir"] is None
    assert registry.rotate_api_key(user_id)["credential_dir"] is None
    assert registry.verify_api_key("key") is None
    assert registry.remove_user(user_id) is True
    assert registry.list_users() == []
    assert set(tmp_path.rglob("*")) == before


def test_no_mode_is_set_through_a_link(registry, tmp_path, umask_022):
    outside = tmp_path / "outside"
    outside.mkdir(mode=0o755)
    key = registry.add_user()["api_key"]
    [user] = registry.list_users()
    user.credential_dir.rmdir()
    user.credential_dir.symlink_to(outside)
    assert registry.verify_api_key(key) is None
    assert mode(outside) == 0o755 and user.credential_dir.is_symlink()

    # A users directory laid elsewhere on purpose serves, and what it leads to keeps its mode.
    users = tmp_path / "linked" / "users"
    users.parent.mkdir()
    users.symlink_to(outside)
    linked = MCPGavrine(users.parent)
    key = linked.add_user()["api_key"]
    assert mode(linked.verify_api_key(key).credential_dir) == 0o700
    assert mode(outside) == 0o755 and users.is_symlink()


@pytest.mark.parametrize(("content", "fault"), [("", " JSON 损坏"), ("{}", "必须是数组")])
def test_a_damaged_file_is_reported_and_left_alone(registry, content, fault):
    registry.path.write_text(content)
    for operation in (registry.add_user, registry.verify_api_key, registry.remove_user):
        with pytest.raises(ValueError) as raised:
            operation("x")
        assert str(raised.value) == f"MCP 用户注册表{fault}: {registry.path}"
    assert registry.path.read_text() == content


def test_racing_processes_lose_no_user(registry):
    setup = "from kelvra.mcp.gavrine import MCPGavrine"
    script = "for _ in range(10): print(MCPGavrine(sys.argv[1]).add_user()['api_key'])"
    keys = "".join(race(4, setup, script, registry.base_dir)).split()
    assert len({registry.verify_api_key(key).user_id for key in keys}) == 40


def test_a_killed_writer_leaves_the_old_file_and_nothing_readable(registry):
    key = registry.add_user()["api_key"]
    script = """
        import os, sys
        from kelvra.mcp.gavrine import MCPGavrine
        os.umask(0)
        os.fsync = lambda file: (print("writing", flush=True), input())
        MCPGavrine(sys.argv[1]).add_user()
    """
    with start_python(script, registry.base_dir) as writer:
        assert writer.stdout.readline() == "writing\n"
        writer.kill()

    assert [mode(draft) for draft in registry.base_dir.glob("mcp_users.tmp-*")] == [0o600]
    assert registry.list_users() == [registry.verify_api_key(key)]
    assert os.path.isdir(registry.add_user()["credential_dir"])  # the lock died with the writer
