// SQLite through the interpreter's `sqlite3`: callers catch its errors, and a second copy of SQLite
// in the process would break file locks.
//
// Every operation opens a connection of its own, in autocommit mode, and closes it on the way out.
// Values are always bound: one for each "?", or a single List (or Dict, for ":names") of them all.
#pragma once

#include "extension/dict.h"
#include "extension/path.h"
#include "extension/scope.h"

namespace kelvra::sql {

inline constexpr py::Import Error{"sqlite3", "Error"};

class Row {
 public:
  explicit Row(py::Object row) : row_(std::move(row)) {}

  py::Object operator[](const py::Object& name_or_position) const {
    return row_.item(name_or_position);
  }
  py::Dict to_dict() const { return py::Dict::of(row_); }

 private:
  py::Object row_;
};

class Connection {
 public:
  explicit Connection(py::Object connection);  // takes over a `sqlite3.Connection`
  Connection(Connection&& other) noexcept;
  ~Connection();

  // Returns the number of rows changed.
  std::int64_t execute(const py::Str& statement, const auto&... values) {
    return run(statement, bound(values...)).attr("rowcount").to_int();
  }
  // Returns the new row's id.
  std::int64_t insert(const py::Str& statement, const auto&... values) {
    return run(statement, bound(values...)).attr("lastrowid").to_int();
  }
  std::vector<Row> query(const py::Str& statement, const auto&... values) {
    return all_rows(run(statement, bound(values...)));
  }
  std::optional<Row> query_one(const py::Str& statement, const auto&... values) {
    return first_row(run(statement, bound(values...)));
  }
  // The first column of the first row; None without a row.
  py::Object query_value(const py::Str& statement, const auto&... values) {
    const auto row = query_one(statement, values...);
    return row ? (*row)[0] : py::None;
  }
  std::vector<py::Str> columns_of(const py::Str& table);  // none for a missing table

  // Takes the write lock, runs `body()` and commits. Any error rolls back and goes on unchanged.
  template <class Body>
  auto immediate(Body body) {
    execute("BEGIN IMMEDIATE");
    auto outcome = py::caught(body, py::BaseException);
    outcome.ok() ? commit() : roll_back();
    return std::move(outcome).take();
  }

  // Switching a new file to WAL ignores the busy time-out, so this retries for as long.
  void enable_wal();

 private:
  // Chosen by the C++ type, so a caller's list in a py::Object is never taken for the values.
  static py::Object bound(const py::List& values) { return values; }
  static py::Object bound(const py::Dict& values) { return values; }
  static py::Object bound(const auto&... values) { return py::Tuple{py::Object(values)...}; }

  py::Object run(const py::Str& statement, const py::Object& values);
  static std::vector<Row> all_rows(const py::Object& cursor);
  static std::optional<Row> first_row(const py::Object& cursor);
  void commit();
  void roll_back();

  py::Object connection_;
};

// The databases hold credentials or user data. So a database is kept only in a folder where no
// one else can put a link in place of its files (see `py::private_place`), and a connection never
// creates the file: it is made first, the owner's alone whatever the umask, and SQLite gives its
// WAL and shared-memory files the database's mode. An existing file that others may read is made
// the owner's alone when it is opened; anything but a regular file in its place, or in place of
// the WAL and shared-memory files (and of the journal in a shared folder), is refused and left as
// it is.
class Database {
 public:
  // Lays out a file that a connection has just made, or one that holds no table (emptied, or made
  // by a reader's bare connect), on that connection.
  using Preparation = void (*)(Connection&);

  explicit Database(py::Path path, Preparation prepare_new_file = nullptr)
      : path_(std::move(path)), prepare_new_file_(prepare_new_file) {}

  const py::Path& path() const { return path_; }
  Connection connect() const;  // waits up to five seconds for a lock

  // `body(connection)` as one write transaction on a connection of its own.
  template <class Body>
  auto immediate(Body body) const {
    Connection connection = connect();
    return connection.immediate([&] { return body(connection); });
  }

 private:
  py::Path path_;
  Preparation prepare_new_file_;
};

py::Str placeholders(std::size_t count);  // "?, ?, ?"

}  // namespace kelvra::sql
