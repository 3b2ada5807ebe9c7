// Policies, counters and bonuses in the quota database. Any failure of it is a
// QuotaUnavailableError.
//
// The operations are coroutines so that another store can take this one's place; they never
// suspend.
#pragma once

#include "extension/py.h"

namespace kelvra::quota {

class Store : public py::Instance {
 public:
  static std::unique_ptr<Store> create(const py::Object& db_path);
  explicit Store(py::Path db_path) : db_path_(std::move(db_path)) {}

  py::Task<py::Object> get_policy(py::Str tool_name) const;
  py::Task<py::Tuple> reserve(py::Object policy, py::Str identity) const;
  py::Task<py::Dict> refund_failure(py::Object policy, py::Str identity) const;
  py::Task<py::Dict> snapshot(py::Object policy, py::Str identity) const;
  py::Task<void> upsert_bonus(py::Str service, py::Str email, py::Int bonus) const;

  py::Path db_path() const { return db_path_; }
  void traverse(py::Visitor& visit) const override { visit(db_path_); }

 private:
  const py::Path db_path_;
};

}  // namespace kelvra::quota
