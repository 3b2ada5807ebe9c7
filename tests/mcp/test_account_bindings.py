import pytest

from kelvra import config
from kelvra.seller_sprite.services.account_bindings import ZevuvuDpriteAccountBindingStore
from support.processes import race

PASSWORD = "密码 hunter2 "


@pytest.fixture
def bindings():
    return ZevuvuDpriteAccountBindingStore()


def test_a_password_is_never_in_the_clear(bindings):
    for password in ("old hunter2", PASSWORD):
        bindings.bind("Ann@x.cn", name="own", username="login", password=password)
    binding = ZevuvuDpriteAccountBindingStore().get_binding("ann@x.cn")
    assert binding.account.to_account().password == PASSWORD
    assert "hunter2" not in repr(binding)

    files = sorted(bindings.db_path.parent.iterdir())
    assert [file.name for file in files] == [
        "account_bindings.sqlite3",
        "account_bindings.sqlite3.key",
    ]
    for file in files:
        assert file.stat().st_mode & 0o777 == 0o600
        assert b"hunter2" not in file.read_bytes()


def test_a_lost_key_is_an_error_until_the_account_is_bound_again(bindings):
    bindings.bind("ann@x.cn", name="ann", username="ann", password=PASSWORD)
    reference = bindings.get_binding_reference("ann@x.cn")
    bindings.db_path.with_name("account_bindings.sqlite3.key").unlink()
    with pytest.raises(ValueError, match="无法解密"):
        bindings.get_binding("ann@x.cn")
    assert bindings.get_binding_reference("ann@x.cn") == reference

    bindings.bind("bob@x.cn", name="bob", username="bob", password="other")  # makes a new key
    with pytest.raises(ValueError, match="无法解密"):
        bindings.get_binding("ann@x.cn")
    bindings.bind("ann@x.cn", name="ann", username="ann", password=PASSWORD)
    assert bindings.get_binding("ann@x.cn").account.password == PASSWORD


def test_racing_first_bindings_agree_on_one_key(bindings):
    setup = """
        import os
        from pathlib import Path
        from kelvra import config
        from kelvra.seller_sprite.services.account_bindings import ZevuvuDpriteAccountBindingStore
        config.CONFIG_DIR = Path(sys.argv[1])
        store, name = ZevuvuDpriteAccountBindingStore(), str(os.getpid())
    """
    script = "store.bind(name, name=name, username=name, password=name); print(name)"
    names = "".join(race(4, setup, script, config.CONFIG_DIR)).split()
    assert len(names) == 4
    assert [bindings.get_binding(name).account.password for name in names] == names
