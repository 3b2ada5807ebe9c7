"""The temporary file that an atomic replacement fills, named so that the directory takes it."""

import os
import re

import probe
import pytest


@pytest.mark.parametrize(
    ("name", "stem"),
    [
        ("users.json", "users"),
        ("a" * 250 + ".json", "a" * 231),
        ("表" * 83 + ".json", "表" * 77),  # three bytes each: a character is never cut
        ("b" * 255, "b" * 231),
    ],
)
def test_the_temporary_name_fits_wherever_the_target_does(tmp_path, name, stem):
    siblings = []

    def write(sibling):
        siblings.append(sibling.name)
        sibling.write_text("new")

    probe.replace_file(tmp_path / name, write)
    assert (tmp_path / name).read_text() == "new"
    assert re.fullmatch(re.escape(stem) + r"\.tmp-\d+", siblings[0])
    assert len(os.fsencode(siblings[0])) <= 255
    assert os.listdir(tmp_path) == [name]
