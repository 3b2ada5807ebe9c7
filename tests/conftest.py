"""Keeps the tests away from the developer's own kelvra files and settings."""

import os
import tempfile

import pytest

# Before kelvra is imported, since it derives its directories from the home directory.
_home = tempfile.TemporaryDirectory(prefix="kelvra-home-")
os.environ["HOME"] = _home.name
for name in [name for name in os.environ if name.startswith("KELVRA_")]:
    del os.environ[name]


def pytest_unconfigure():
    _home.cleanup()


@pytest.fixture
def anyio_backend():
    """Tests marked `anyio` run on asyncio."""
    return "asyncio"


@pytest.fixture
def umask_022():
    """The usual umask, under which a file that is not made private is readable by everyone."""
    previous = os.umask(0o022)
    yield
    os.umask(previous)
