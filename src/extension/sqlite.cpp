#include "extension/sqlite.h"

#include <string_view>

#include "extension/clock.h"

namespace kelvra::sql {
namespace {

constexpr py::Late open_connection{"sqlite3", "connect"};
constexpr py::Import RowClass{"sqlite3", "Row"};
constexpr py::Import BUSY{"sqlite3", "SQLITE_BUSY"};

constexpr double BUSY_TIMEOUT_SECONDS = 5;
constexpr double WAL_RETRY_SECONDS = 0.01;

bool is_busy(const py::Error& error) {
  constexpr std::int64_t PRIMARY_CODE = 0xff;
  return (error.value().attr("sqlite_errorcode", 0).to_int() & PRIMARY_CODE) == BUSY.get().to_int();
}

}  // namespace

Connection::Connection(py::Object connection) : connection_(std::move(connection)) {
  connection_.set_attr("row_factory", RowClass);
}

Connection::Connection(Connection&& other) noexcept
    : connection_(std::exchange(other.connection_, py::None)) {}

Connection::~Connection() {
  if (!connection_.is_none()) py::in_destructor([&] { connection_.call("close"); });
}

std::vector<py::Str> Connection::columns_of(const py::Str& table) {
  std::vector<py::Str> names;
  for (const Row& column : query("SELECT name FROM pragma_table_info(?)", table)) {
    names.push_back(column["name"].str());
  }
  return names;
}

void Connection::enable_wal() {
  const double deadline = py::monotonic() + BUSY_TIMEOUT_SECONDS;
  for (;;) {
    const auto attempt = py::caught([&] { query("PRAGMA journal_mode = WAL"); }, Error);
    if (attempt.ok()) return;
    if (!is_busy(attempt.error()) || py::monotonic() >= deadline) throw attempt.error();
    py::sleep(WAL_RETRY_SECONDS);
  }
}

py::Object Connection::run(const py::Str& statement, const py::Object& values) {
  return connection_.call("execute", statement, values);
}

std::vector<Row> Connection::all_rows(const py::Object& cursor) {
  std::vector<Row> rows;
  for (const py::Object& row : py::each(cursor)) rows.emplace_back(row);
  return rows;
}

std::optional<Row> Connection::first_row(const py::Object& cursor) {
  const py::Object row = cursor.call("fetchone");
  if (row.is_none()) return py::None;
  return Row(row);
}

void Connection::commit() {
  try {
    connection_.call("commit");
  } catch (const py::Error&) {
    roll_back();
    throw;
  }
}

// Its own failure would only hide the error that led here; closing rolls back anyway.
void Connection::roll_back() {
  py::caught([&] { connection_.call("rollback"); }, Error);
}

Connection Database::connect() const {
  const py::PrivatePlace place = py::private_place(path_);
  // What keeps us from creating the file keeps SQLite from it too, which reports it as callers
  // expect.
  const bool made = !place.file.exists() &&
                    py::caught([&] { place.file.create(py::PRIVATE_FILE); }, py::OSError).ok();
  // Where the system allows, this opens no descriptor of the files: closing one would drop the
  // locks that SQLite holds on them in this process.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    if (std::string_view(suffix) == "-journal" && !place.shared)
      continue;  // only we can put one in a folder of ours
    const py::Path file = place.file.with_name(place.file.name() + suffix);
    // In a shared folder, SQLite's own would be made where anyone may have put a link first, and
    // a journal that anyone put there would be rolled back into the database as it opens. An
    // empty journal of ours holds nothing to roll back.
    if (place.shared && *suffix) py::caught([&] { file.create(py::PRIVATE_FILE); }, py::OSError);
    file.keep_private(place.shared);
  }
  Connection connection(open_connection(place.file.str(), py::arg("timeout") = BUSY_TIMEOUT_SECONDS,
                                        py::arg("isolation_level") = py::None));
  // A file that someone emptied, or made with a bare connect of their own, holds no layout either.
  if (prepare_new_file_ &&
      (made || connection.query_value("SELECT count(*) FROM sqlite_master").to_int() == 0)) {
    prepare_new_file_(connection);
  }
  return connection;
}

py::Str placeholders(std::size_t count) {
  return py::Str(", ").join(std::vector<py::Str>(count, "?"));
}

}  // namespace kelvra::sql
