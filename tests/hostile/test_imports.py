"""Each module imports alone in a fresh interpreter, which then exits without a word."""

import importlib.util
import os
import subprocess
import sys
from pathlib import Path

import pytest

from hostile.entries import ENTRIES

ROOT = Path(__file__).resolve().parents[2]


def _module_names():
    spec = importlib.util.spec_from_file_location("module_names", ROOT / "tools/module_names.py")
    names = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(names)
    return names.module_names()


MODULES = _module_names()


@pytest.mark.parametrize("module", MODULES)
def test_imports_alone_and_exits_silently(module, tmp_path):
    environment = {**os.environ, "HOME": str(tmp_path), "PYTHONWARNINGS": "error"}
    done = subprocess.run(
        [sys.executable, "-X", "dev", "-c", f"import {module}"],
        cwd=tmp_path,
        env=environment,
        capture_output=True,
        text=True,
        timeout=60,
    )
    assert (done.returncode, done.stdout, done.stderr) == (0, "", "")


def test_every_module_is_swept():
    assert sorted(set(MODULES) - set(ENTRIES)) == [], "add the module's entries to ENTRIES"
