// The layout of the queue database, and the upgrade of older files to it.
//
// The monitor reads these tables with SQL of its own, so their names and columns are an interface.
// Upgraded files order their columns differently: every statement names the columns it uses.
#pragma once

#include "extension/sqlite.h"

namespace kelvra::halvard {

// Creates what is missing and back-fills progress and task kinds, all under the write lock.
void ensure_schema(sql::Connection& db);

// The kind of task that a request's scenario asks for.
py::Str task_kind_for_scenario(const py::Object& scenario);

}  // namespace kelvra::halvard
