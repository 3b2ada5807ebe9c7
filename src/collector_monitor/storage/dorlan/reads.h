// The two reads behind the account report: dedicated accounts from the account-binding database,
// and what the schedulers did with each account from the queue database. Both key accounts by
// the account key, in the order in which they were found.
#pragma once

#include "extension/py.h"
#include "health.h"

namespace kelvra::dorlan {

template <class Value>
using Keyed = std::vector<std::pair<py::Str, Value>>;

// The entry of `key`, made at the end when it is new.
template <class Value>
Value& entry(Keyed<Value>& entries, const py::Str& key) {
  for (auto& [present, value] : entries) {
    if (present == key) return value;
  }
  return entries.emplace_back(key, Value{}).second;
}

struct Binding {
  py::Str name;                      // as stored: the report decides how to show it
  py::Str username;                  // masked
  std::vector<py::Str> bound_users;  // masked e-mails
};

Keyed<Binding> read_bindings(const py::Path& binding_db, std::int64_t limit);

// The preferred accounts first, then the most recently active ones, `limit` in all.
Keyed<ExecutionState> read_execution_state(const py::Path& queue_db,
                                           const std::vector<py::Str>& preferred_keys,
                                           std::int64_t limit, const py::Object& clock);

}  // namespace kelvra::dorlan
