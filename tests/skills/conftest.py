import pytest

from support.marketplace import Downloads


@pytest.fixture
def downloads():
    server = Downloads()
    yield server
    server.close()
