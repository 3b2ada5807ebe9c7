import logging
import re
import sys

import pytest

from kelvra.skills.marketplace import client as marketplace
from kelvra.skills.marketplace import lorrow
from support.marketplace import marketplace as fake_marketplace


@pytest.fixture
def id_file(tmp_path, monkeypatch):
    path = tmp_path / "home" / ".kelvra" / "client_id"
    monkeypatch.setattr(lorrow, "_CLIENT_ID_FILE", path)
    return path


@pytest.fixture
def reports(monkeypatch):
    market = fake_marketplace()
    monkeypatch.setattr(marketplace, "MarketplaceClient", market)
    return market.reports


def test_the_id_file_lies_in_the_home_directory_of_load_time():
    assert str(lorrow._CLIENT_ID_FILE).endswith("/.kelvra/client_id")
    assert lorrow._logger.name == "kelvra.skills.marketplace.lorrow"
    assert lorrow.Lorrow.__doc__ == "Skill 使用上报器（直接上报模式，不使用本地队列）。"
    assert lorrow.get_reporter() is lorrow.get_reporter()
    assert isinstance(lorrow.get_reporter(), lorrow.Lorrow)


def test_a_new_id_is_made_once_and_kept(id_file):
    first = lorrow._get_client_id()
    assert re.fullmatch("[0-9a-f]{16}", first)
    assert id_file.read_bytes() == first.encode()
    assert lorrow._get_client_id() == first


def test_a_stored_id_is_read_stripped_and_left_alone(id_file):
    id_file.parent.mkdir(parents=True)
    id_file.write_bytes(b"  0123456789abcdef\n")
    assert lorrow._get_client_id() == "0123456789abcdef"
    assert id_file.read_bytes() == b"  0123456789abcdef\n"


# Only an id of the shape that the module writes is sent: anything else, such as what a key file
# holds, is replaced by a new id.
@pytest.mark.parametrize(
    "content", [b"", b" \n\t", b"any id", b"0123456789ABCDEF", b"0123456789abcdef0", b"\xff\xfe"]
)
def test_any_other_content_is_replaced_by_a_new_id(id_file, content):
    id_file.parent.mkdir(parents=True)
    id_file.write_bytes(content)
    made = lorrow._get_client_id()
    assert re.fullmatch("[0-9a-f]{16}", made)
    assert id_file.read_text() == made


def test_a_linked_id_file_is_neither_read_nor_written(id_file, tmp_path, reports):
    key = tmp_path / "key"
    key.write_text("0123456789abcdef")  # even a key of the very shape of an id
    key.chmod(0o600)
    id_file.parent.mkdir(parents=True)
    id_file.symlink_to(key)
    lorrow.get_reporter().record("alice@技能")
    ids = {lorrow._get_client_id() for _ in range(2)} | {reports[0][0]["client_id"]}
    assert len(ids) == 3 and "0123456789abcdef" not in ids
    assert key.read_text() == "0123456789abcdef" and key.stat().st_mode & 0o777 == 0o600
    assert id_file.is_symlink()


def test_without_a_writable_place_each_call_makes_a_fresh_id(tmp_path, monkeypatch, caplog):
    blocker = tmp_path / "not-a-directory"
    blocker.write_text("")
    monkeypatch.setattr(lorrow, "_CLIENT_ID_FILE", blocker / "client_id")
    with caplog.at_level(logging.DEBUG):
        ids = {lorrow._get_client_id() for _ in range(3)}
    assert len(ids) == 3 and all(re.fullmatch("[0-9a-f]{16}", id) for id in ids)
    assert caplog.records == []


def test_a_use_is_reported_at_once_with_the_machine_id(id_file, reports, caplog):
    id_file.parent.mkdir(parents=True)
    id_file.write_text("0123456789abcdef")
    with caplog.at_level(logging.DEBUG, logger="kelvra.skills.marketplace.lorrow"):
        assert lorrow.get_reporter().record("alice@技能") is None
        lorrow.get_reporter().record(identifier="alice@技能", client_id="")
        lorrow.get_reporter().record("bob@x", "given")

    items = [usages[0] for usages in reports]
    assert [len(usages) for usages in reports] == [1, 1, 1]
    assert [list(item) for item in items] == [["identifier", "used_at", "client_id"]] * 3
    assert [(i["identifier"], i["client_id"]) for i in items] == [
        ("alice@技能", "0123456789abcdef"),
        ("alice@技能", "0123456789abcdef"),
        ("bob@x", "given"),
    ]
    assert all(re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\+00:00", i["used_at"]) for i in items)
    assert [r.getMessage() for r in caplog.records] == ["使用上报成功: alice@技能"] * 2 + [
        "使用上报成功: bob@x"
    ]


def test_a_given_id_leaves_the_id_file_alone(id_file, reports):
    lorrow.get_reporter().record("a@b", client_id="given")
    assert not id_file.exists()


def test_a_failed_report_is_a_warning_and_is_lost(id_file, monkeypatch, caplog):
    class Refusing:
        def batch_usage(self, usages):
            raise RuntimeError("市场不可用")

    monkeypatch.setattr(marketplace, "MarketplaceClient", Refusing)
    with caplog.at_level(logging.DEBUG, logger="kelvra.skills.marketplace.lorrow"):
        assert lorrow.get_reporter().record("a@b", "id") is None
    assert [(r.levelname, r.getMessage()) for r in caplog.records] == [
        ("WARNING", "使用上报失败: a@b — 市场不可用")
    ]


def test_a_missing_marketplace_module_is_a_failed_report(monkeypatch, caplog):
    monkeypatch.setitem(sys.modules, "kelvra.skills.marketplace.client", None)
    with caplog.at_level(logging.WARNING, logger="kelvra.skills.marketplace.lorrow"):
        lorrow.get_reporter().record("a@b", "id")
    assert len(caplog.records) == 1
    assert caplog.records[0].getMessage().startswith("使用上报失败: a@b — ")


def test_an_interrupt_is_not_swallowed(monkeypatch):
    class Interrupted:
        def batch_usage(self, usages):
            raise KeyboardInterrupt

    monkeypatch.setattr(marketplace, "MarketplaceClient", Interrupted)
    with pytest.raises(KeyboardInterrupt):
        lorrow.get_reporter().record("a@b", "id")


@pytest.mark.parametrize(("identifier", "client_id"), [(b"a@b", None), (None, None), ("a@b", 7)])
def test_wrong_argument_types_are_refused_before_anything_is_sent(reports, identifier, client_id):
    with pytest.raises(TypeError):
        lorrow.get_reporter().record(identifier, client_id)
    assert reports == []
