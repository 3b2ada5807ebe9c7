import pytest

from support.marketplace import Downloads, self_signed


@pytest.fixture
def downloads():
    server = Downloads()
    yield server
    server.close()


@pytest.fixture
def secure_downloads(tmp_path, monkeypatch):
    """A loopback HTTPS server, whose certificate the HTTP client is told to trust."""
    certificate = self_signed(tmp_path)
    monkeypatch.setenv("SSL_CERT_FILE", str(certificate[0]))
    server = Downloads(certificate)
    yield server
    server.close()
