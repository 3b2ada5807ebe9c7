"""The files of the stores of credentials and user data. Those made before they were kept private,
or copied in by hand, become private when they are opened; a link in their place is never followed,
and a database is kept only where no one else can put one there."""

import asyncio
import contextlib
import os
import re
import stat

import pytest
from kelvra.mcp.gavrine import MCPGavrine
from kelvra.mcp.quota import QuotaUnavailableError, SQLiteQuotaStore
from kelvra.seller_sprite.services.halvard import ZevuvuDpriteHalvard

from kelvra import config
from kelvra.seller_sprite.services.account_bindings import ZevuvuDpriteAccountBindingStore
from support.modes import mode
from support.processes import run_python
from support.queue_store import request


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


# Someone who may write the folder swaps a link to their own file in for the database just as
# SQLite opens it: where that is possible, the store opens nothing at all.
SWAPPED_AS_SQLITE_OPENS = """
    import asyncio, pathlib, sys
    from kelvra.mcp.quota import QuotaUnavailableError, SQLiteQuotaStore
    from kelvra.seller_sprite.services.halvard import ZevuvuDpriteHalvard
    base, kind, folder_mode = pathlib.Path(sys.argv[1]), sys.argv[2], int(sys.argv[3], 8)
    folder, theirs = base / "store", base / "theirs.sqlite3"
    folder.mkdir()
    theirs.touch()
    path = folder / "db.sqlite3"
    opened = []

    def swap(event, args):
        if event == "sqlite3.connect" and not opened:
            opened.append(args[0])
            path.unlink(missing_ok=True)
            path.symlink_to(theirs)

    sys.addaudithook(swap)
    folder.chmod(folder_mode)
    try:
        if kind == "quota":
            asyncio.run(SQLiteQuotaStore(path).get_policy("keepa_run"))
        else:
            ZevuvuDpriteHalvard(path)
    except (OSError, QuotaUnavailableError) as error:
        print(error)
    print(len(opened), theirs.stat().st_size)
"""


@pytest.mark.parametrize("kind", ["quota", "queue"])
@pytest.mark.parametrize("folder_mode", ["777", "770", "703"])
def test_a_database_is_not_opened_where_others_could_swap_in_a_link(tmp_path, kind, folder_mode):
    refused, outcome = run_python(SWAPPED_AS_SQLITE_OPENS, tmp_path, kind, folder_mode).splitlines()
    assert (
        refused == f"not keeping a private file in a folder that others may write: {tmp_path}/store"
    )
    assert outcome == "0 0"  # SQLite was never asked to open it, and their file holds nothing


@pytest.mark.skipif(os.geteuid() != 0, reason="only root can give a folder to another user")
@pytest.mark.parametrize("store", [quota, queue])
def test_a_database_is_not_opened_in_a_folder_of_another_user(tmp_path, store):
    folder = tmp_path / "theirs"
    folder.mkdir(mode=0o700)
    os.chown(folder, 4321, 4321)
    with pytest.raises((OSError, QuotaUnavailableError), match="folder of another user"):
        store(folder)[1]()
    assert list(folder.iterdir()) == []


def shared_temporary_folder(tmp_path):
    shared = tmp_path / "tmp"
    shared.mkdir()
    shared.chmod(0o1777)
    return shared


def folder_through_a_link_of_ours(tmp_path):
    (tmp_path / "real").mkdir()
    (tmp_path / "via").symlink_to(tmp_path / "real")
    return tmp_path / "via"


@pytest.mark.parametrize("folder", [shared_temporary_folder, folder_through_a_link_of_ours])
@pytest.mark.parametrize("store", [quota, queue])
def test_a_database_serves_in_a_shared_temporary_folder_or_through_our_own_link(
    tmp_path, store, folder, umask_022
):
    files, use = store(folder(tmp_path))
    use()
    use()
    assert mode(files[0]) == 0o600 and os.stat(files[0]).st_uid == os.geteuid()


@pytest.mark.parametrize("store", [quota, queue])
def test_a_database_named_through_a_link_and_up_is_the_one_the_system_finds(tmp_path, store):
    # "via/link/.." is the folder that holds the link's target, not "via".
    (tmp_path / "target" / "inner").mkdir(parents=True)
    (tmp_path / "via").mkdir()
    (tmp_path / "via" / "link").symlink_to(tmp_path / "target" / "inner")
    files, use = store(tmp_path / "via" / "link" / "..")
    use()
    assert os.path.exists(tmp_path / "target" / files[0].name)
    assert sorted(os.listdir(tmp_path / "via")) == ["link"]


@pytest.mark.parametrize("store", [quota, queue])
def test_a_journal_that_someone_put_in_a_shared_folder_is_not_rolled_back(tmp_path, store):
    shared = shared_temporary_folder(tmp_path)
    files, use = store(shared)
    use()
    # Another user's rollback journal, reached through a link that they put there.
    theirs = tmp_path / "their-journal"
    theirs.write_bytes(b"\xd9\xd5\x05\xf9\x20\xa1\x63\xd7" + b"\xff" * 504)
    journal = files[0].with_name(files[0].name + "-journal")
    journal.unlink(missing_ok=True)
    journal.symlink_to(theirs)
    with pytest.raises((OSError, QuotaUnavailableError), match="through a link"):
        use()
    assert stat.S_ISLNK(os.lstat(journal).st_mode)


@pytest.mark.parametrize("make", [os.mkdir, os.mkfifo], ids=["folder", "fifo"])
@pytest.mark.parametrize(
    ("store", "entry"),
    [
        (quota, "quota.sqlite3"),
        (quota, "quota.sqlite3-wal"),
        (quota, "quota.sqlite3-shm"),
        (queue, "queue.sqlite3"),
        (queue, "queue.sqlite3-wal"),
        (queue, "queue.sqlite3-shm"),
        (registry, "mcp_users.json"),
        (bindings, "seller_sprite/account_bindings.sqlite3"),
        (bindings, "seller_sprite/account_bindings.sqlite3.key"),
    ],
)
def test_only_a_regular_file_is_made_private(tmp_path, store, entry, make, umask_022):
    odd = tmp_path / entry
    odd.parent.mkdir(exist_ok=True)
    make(odd, 0o755)
    before = os.lstat(odd)
    with pytest.raises(
        (OSError, QuotaUnavailableError), match=re.escape(f"not a regular file: {odd}")
    ):
        store(tmp_path)[1]()
    after = os.lstat(odd)
    assert (after.st_mode, after.st_ino) == (before.st_mode, before.st_ino)


@pytest.mark.anyio
async def test_a_database_that_went_away_is_made_anew_by_either_store(tmp_path):
    quota_store = SQLiteQuotaStore(tmp_path / "quota.sqlite3")
    queue_store = ZevuvuDpriteHalvard(tmp_path / "queue.sqlite3")
    keepa = await quota_store.get_policy("keepa_run")
    assert (await quota_store.reserve(keepa, "email:ann@x.cn"))[1]["used"] == 1
    queue_store.enqueue(request=request("old"), queue_scope="s", root_dir="/r")

    for path in tmp_path.iterdir():
        path.unlink()

    assert (await quota_store.reserve(keepa, "email:ann@x.cn"))[1]["used"] == 1
    queued = queue_store.enqueue(request=request("new"), queue_scope="s", root_dir="/r")
    assert (queued["state"], queued["position"]) == ("queued", 1)
    assert [task["job_id"] for task in queue_store.list_tasks()] == ["new"]
