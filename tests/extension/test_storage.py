"""Atomic files, file locks and SQLite transactions."""

import probe
import pytest

from support.modes import run_under_umask
from support.processes import race, run_python


def test_a_file_is_replaced_whole_or_not_at_all(tmp_path):
    target = tmp_path / "users.json"

    def write(sibling):
        assert sibling.stat().st_mode & 0o777 == 0o600
        sibling.write_text("new")

    def fail_half_way(sibling):
        sibling.write_text("ne")
        raise OSError("disk full")

    probe.replace_file(target, write)
    with pytest.raises(OSError, match="disk full"):
        probe.replace_file(target, fail_half_way)
    assert target.read_text() == "new"
    assert list(tmp_path.iterdir()) == [target]


@pytest.mark.parametrize("umask", [0o477, 0o777], ids=oct)
def test_private_files_are_made_whatever_the_umask_takes(tmp_path, umask):
    # A umask may take even the owner's own bits; a private file is made all the same.
    script = """
        import pathlib, probe, stat
        directory = pathlib.Path(sys.argv[1])
        probe.replace_file(directory / "users.json", lambda sibling: sibling.write_text("new"))
        probe.record_visit(directory / "visits.sqlite3", "first", list)
        for name in sorted(os.listdir(directory)):
            print(name, oct(stat.S_IMODE(os.lstat(directory / name).st_mode)))
    """
    output = run_under_umask(umask, script, tmp_path)
    assert output.splitlines() == ["users.json 0o600", "visits.sqlite3 0o600"]
    assert (tmp_path / "users.json").read_text() == "new"


@pytest.mark.parametrize("umask", [0o477, 0o777], ids=oct)
def test_private_directories_are_made_whatever_the_umask_takes(tmp_path, umask):
    script = """
        import pathlib, probe
        from support.modes import mode
        base = pathlib.Path(sys.argv[1])
        for _ in range(2):  # the second time, each is there already
            probe.make_private_directory(base / "new" / "deep")
        probe.create_private_text(base / "new" / "deep" / "rows.json", "[]")
        for made in ("new", "new/deep", "new/deep/rows.json"):
            print(made, oct(mode(base / made)))
    """
    output = run_under_umask(umask, script, tmp_path)
    assert output.splitlines() == ["new 0o700", "new/deep 0o700", "new/deep/rows.json 0o600"]
    assert (tmp_path / "new" / "deep" / "rows.json").read_text() == "[]"


def test_no_mode_is_set_through_a_link_put_in_place_of_a_new_directory(tmp_path):
    # Between making the directory and setting its mode, someone swaps in a link to theirs.
    script = """
        import errno, pathlib, probe
        from support.modes import mode
        base = pathlib.Path(sys.argv[1])
        new, theirs = base / "new", base / "theirs"
        theirs.mkdir()
        theirs.chmod(0o755)

        def swap(event, args):
            if event in ("open", "os.chmod") and str(args[0]) == str(new) and not new.is_symlink():
                new.rename(base / "moved")
                new.symlink_to(theirs)

        sys.addaudithook(swap)
        try:
            probe.make_private_directory(new)
        except OSError as error:
            print(errno.errorcode[error.errno])
        print(oct(mode(theirs)), new.is_symlink())
    """
    assert run_under_umask(0o477, script, tmp_path).splitlines() == ["ELOOP", "0o755 True"]


def test_no_descriptor_is_left_open_whether_the_stream_is_made_or_refused(tmp_path):
    script = """
        import os, pathlib, probe, sys
        base = pathlib.Path(sys.argv[1])
        refusing = []

        def refuse(event, args):
            if refusing and event == "open" and isinstance(args[0], int):
                raise PermissionError("no stream on a descriptor")

        sys.addaudithook(refuse)
        probe.create_private_text(base / "made.json", "[]")
        refusing.append(True)
        try:
            probe.create_private_text(base / "refused.json", "[]")
        except PermissionError as error:
            print(error)
        held = []
        for descriptor in os.listdir("/proc/self/fd"):
            try:
                held.append(os.readlink(f"/proc/self/fd/{descriptor}"))
            except FileNotFoundError:  # the listing's own
                pass
        print([name for name in held if name.startswith(str(base))])
    """
    output = run_python(script, tmp_path).splitlines()
    assert output == ["no stream on a descriptor", "[]"]
    assert (tmp_path / "made.json").read_text() == "[]"


def test_a_file_lock_excludes_others_until_its_scope_ends(tmp_path):
    file, acquired = tmp_path / "lock", []

    def contend():
        acquired.append(probe.while_locked(file, 0.05, list))
        raise KeyError

    with pytest.raises(KeyError):
        probe.while_locked(file, 0, contend)
    assert acquired == [False]
    assert probe.while_locked(file, 0, list)


def test_an_error_rolls_the_transaction_back(tmp_path):
    def interrupt():
        raise KeyboardInterrupt

    database = tmp_path / "visits.sqlite3"
    assert probe.record_visit(database, "'); DROP TABLE visits; --", list) == 1
    with pytest.raises(KeyboardInterrupt):
        probe.record_visit(database, "lost", interrupt)
    assert probe.record_visit(database, "kept", list) == 2


def test_processes_can_create_a_database_together(tmp_path):
    script = """
        for round in range(20):
            print(probe.record_visit(f"{sys.argv[1]}/{round}.sqlite3", str(index), list))
    """
    outputs = race(4, "import probe", script, tmp_path)
    for counts in zip(*map(str.split, outputs), strict=True):
        assert sorted(counts) == ["1", "2", "3", "4"]
