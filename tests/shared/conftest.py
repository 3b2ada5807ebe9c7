import uuid

import pymysql
import pytest

from support.mariadb import MISSING, mariadb_server


@pytest.fixture(scope="session")
def mariadb_socket():
    """A missing server fails the tests that need it; it never skips them."""
    try:
        with mariadb_server() as socket:
            yield socket
    except RuntimeError as error:
        if str(error) == MISSING:
            pytest.fail(MISSING, pytrace=False)
        raise


class Database:
    """A new, empty database on the tests' server, reached as root over the socket."""

    def __init__(self, socket):
        self.socket = str(socket)
        self.name = f"kelvra_{uuid.uuid4().hex[:12]}"
        with self.admin() as connection:
            connection.cursor().execute(f"CREATE DATABASE {self.name}")

    def admin(self):
        return pymysql.connect(unix_socket=self.socket, user="root", autocommit=True)

    def connect(self, **options):
        return pymysql.connections.Connection(  # not pymysql.connect, which tests may replace
            unix_socket=self.socket,
            user="root",
            database=self.name,
            charset="utf8mb4",
            autocommit=False,
            cursorclass=pymysql.cursors.DictCursor,
            **options,
        )

    def rows(self, query, *parameters):
        with self.connect() as connection, connection.cursor() as cursor:
            cursor.execute(query, parameters)
            return list(cursor.fetchall())

    def drop(self):
        with self.admin() as connection:
            connection.cursor().execute(f"DROP DATABASE {self.name}")


@pytest.fixture
def database(mariadb_socket):
    created = Database(mariadb_socket)
    yield created
    created.drop()
