// The account monitor: two low-sensitivity reports for operations staff, read from files that other
// parts of the system write. A source that cannot be read becomes a source error in the report,
// never an exception; only a bad limit raises.
#pragma once

#include "extension/py.h"

namespace kelvra::dorlan {

class Repository : public py::Instance {
 public:
  static std::unique_ptr<Repository> create(const py::Path& queue_db_path,
                                            const py::Path& binding_db_path,
                                            const py::Path& quota_db_path, const py::Object& clock);
  Repository(py::Path queue_db, py::Path binding_db, py::Path quota_db, py::Object clock)
      : queue_db_(std::move(queue_db)),
        binding_db_(std::move(binding_db)),
        quota_db_(std::move(quota_db)),
        clock_(std::move(clock)) {}

  py::Dict accounts(const py::Object& limit) const;
  py::Dict usage_today(const py::Object& limit) const;

  py::Path queue_db_path() const { return queue_db_; }
  py::Path binding_db_path() const { return binding_db_; }
  py::Path quota_db_path() const { return quota_db_; }
  py::Object clock() const { return clock_; }
  void traverse(py::Visitor& visit) const override {
    visit(queue_db_, binding_db_, quota_db_, clock_);
  }

 private:
  const py::Path queue_db_;
  const py::Path binding_db_;
  const py::Path quota_db_;
  const py::Object clock_;
};

// The limit of a report: an int from 1 to 500, and nothing else.
std::int64_t bounded_limit(const py::Object& value);

}  // namespace kelvra::dorlan
