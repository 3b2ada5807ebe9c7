"""Files of credentials and user data that were made before they were kept private, or copied in
by hand, become private when they are opened; a link in their place is never followed."""

import asyncio
import contextlib
import os
import stat

import pytest
from kelvra.mcp.gavrine import MCPGavrine
from kelvra.mcp.quota import QuotaUnavailableError, SQLiteQuotaStore
from kelvra.seller_sprite.services.halvard import ZevuvuDpriteHalvard

from kelvra import config
from kelvra.seller_sprite.services.account_bindings import ZevuvuDpriteAccountBindingStore
from support.modes import mode


def quota(root):
    path = root / "quota.sqlite3"
    return [path], lambda: asyncio.run(SQLiteQuotaStore(path).get_policy("keepa_run"))


def queue(root):
    path = root / "queue.sqlite3"
    return [path], lambda: ZevuvuDpriteHalvard(path)


def registry(root):
    registry = MCPGavrine(root)
    if not registry.path.exists():
        registry.add_user()
    return [registry.path], lambda: registry.list_users()


def bindings(root):
    config.CONFIG_DIR = root
    store = ZevuvuDpriteAccountBindingStore()
    if not store.db_path.exists():
        store.bind("ann@x.cn", name="own", username="u", password="pw")
    return [store.db_path, store._cipher.key_path], lambda: store.get_binding("ann@x.cn")


STORES = [quota, queue, registry, bindings]


@pytest.fixture(autouse=True)
def restore_config_dir(monkeypatch):
    monkeypatch.setattr(config, "CONFIG_DIR", config.CONFIG_DIR)


@pytest.mark.parametrize("store", STORES)
def test_an_existing_file_that_others_may_read_is_made_private(tmp_path, store, umask_022):
    files, use = store(tmp_path)
    use()
    for file, old_mode in zip(files, (0o644, 0o606), strict=False):
        file.chmod(old_mode)
    use()
    assert [mode(file) for file in files] == [0o600] * len(files)


@pytest.mark.parametrize("store", STORES)
def test_a_link_at_a_private_path_is_neither_followed_nor_re_moded(tmp_path, store, umask_022):
    files, use = store(tmp_path / "real")
    use()
    linked = [tmp_path / "linked" / file.relative_to(tmp_path / "real") for file in files]
    for file, link in zip(files, linked, strict=True):
        file.chmod(0o644)
        link.parent.mkdir(parents=True, exist_ok=True)
        link.symlink_to(file)
    before = [file.read_bytes() for file in files]

    with pytest.raises((OSError, QuotaUnavailableError), match="link"):
        store(tmp_path / "linked")[1]()
    assert [mode(file) for file in files] == [0o644] * len(files)
    assert [file.read_bytes() for file in files] == before
    assert all(stat.S_ISLNK(os.lstat(link).st_mode) for link in linked)


@pytest.mark.parametrize("store", STORES)
def test_a_dangling_link_at_a_private_path_creates_nothing(tmp_path, store, umask_022):
    files, _ = store(tmp_path / "real")
    link = tmp_path / "linked" / files[0].relative_to(tmp_path / "real")
    link.parent.mkdir(parents=True)
    link.symlink_to(tmp_path / "nowhere")

    with contextlib.suppress(OSError, QuotaUnavailableError):
        store(tmp_path / "linked")[1]()
    assert not (tmp_path / "nowhere").exists()
