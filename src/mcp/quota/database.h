// The quota database: its tables, and how a connection to it is prepared.
//
// Operators edit it in place and other processes share it, so nothing about it is remembered from
// one connection to the next. The collector's account monitor reads mcp_quota_daily.
#pragma once

#include "extension/py.h"
#include "extension/sqlite.h"

namespace kelvra::quota {

// Creates what is missing. A current database is opened without taking the write lock.
sql::Connection open_database(const py::Path& file);

// An integer column, in which a hand edit may have left a real or a text.
std::int64_t stored_integer(const py::Object& value);

}  // namespace kelvra::quota
