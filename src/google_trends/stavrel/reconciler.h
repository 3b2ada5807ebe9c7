// Finds the Google Trends results that were written after a cut-over but never reached the
// outbox, pass by pass under a file-time watermark that the caller keeps.
#pragma once

#include "extension/py.h"

namespace kelvra::google_trends {

class Reconciler : public py::Instance {
 public:
  static std::unique_ptr<Reconciler> create(const py::Path& output_dir,
                                            const py::Str& data_environment,
                                            const py::Object& outbox);
  Reconciler(py::Path output_dir, py::Str data_environment, py::Object outbox)
      : output_dir_(std::move(output_dir)),
        data_environment_(std::move(data_environment)),
        outbox_(std::move(outbox)) {}

  const py::Path& output_dir() const { return output_dir_; }
  const py::Str& data_environment() const { return data_environment_; }
  const py::Object& outbox() const { return outbox_; }

  // At most max(1, limit) submissions, and the cursor of the next pass: never below `cursor`,
  // never above the latest time examined. A pass that stops inside a run of equal times leaves
  // the cursor just below them, so the next pass sees the whole run again.
  py::Object reconcile(const py::Str& cutover_at, const py::Int& cursor,
                       const py::Int& limit) const;

  void traverse(py::Visitor& visit) const override { visit(output_dir_, outbox_); }

 private:
  bool in_outbox(const py::Str& job_id) const;

  const py::Path output_dir_;
  const py::Str data_environment_;
  const py::Object outbox_;
};

}  // namespace kelvra::google_trends
