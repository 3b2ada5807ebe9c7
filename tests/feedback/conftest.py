import pytest

from support.chat_server import ChatServer


@pytest.fixture
def chat():
    server = ChatServer()
    yield server
    server.http.shutdown()
    server.http.server_close()
