// Hands each successful Google Trends run to the storage runtime, whose outbox keeps one
// submission per source task.
#pragma once

#include "extension/py.h"

namespace kelvra::google_trends {

class Submitter : public py::Instance {
 public:
  static std::unique_ptr<Submitter> create(const py::Object& runtime) {
    return std::make_unique<Submitter>(runtime);
  }
  explicit Submitter(py::Object runtime) : runtime_(std::move(runtime)) {}

  const py::Object& runtime() const { return runtime_; }

  // What the runtime's `submit` answers: true when it took the run.
  py::Object submit(const py::Object& request, const py::Object& result) const;

  void traverse(py::Visitor& visit) const override { visit(runtime_); }

 private:
  const py::Object runtime_;
};

}  // namespace kelvra::google_trends
