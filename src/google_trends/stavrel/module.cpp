// Joins Google Trends results to the shared collection storage: submits each successful run,
// and finds the results that never reached the outbox.
#include "extension/module.h"

#include "candidates.h"
#include "models.h"
#include "reconciler.h"
#include "submitter.h"

using namespace kelvra;
using namespace kelvra::google_trends;

namespace {

// Offers the candidate search of a reconcile pass on its own. The cursor is brought into 64 bits
// first, as Reconciler::reconcile does with its own, because it is compared with file times of
// that width.
py::List candidates_of(const py::Path& output_dir, const py::Object& cutover,
                       const py::Int& cursor) {
  return py::List::from(result_candidates(output_dir, py::DateTime(cutover), cursor.saturated()));
}

// Widens the parsed instant to a plain object, the type that candidates_of takes as its cut-over,
// so the result of one helper can be handed to the other.
py::Object parse_cutover(const py::Str& value) { return parse_datetime(value); }

}  // namespace

KELVRA_MODULE(stavrel, m) {
  m.doc("Google Trends collection submitter and reconciler of the shared collection storage.");

  // Calling an instance submits one run. The request and the result must be given by name, so the
  // two cannot be swapped by position.
  m.type("GoogleTrendsCollectionSubmitter", "把成功的 Google Trends 任务提交到共享数据沉淀。")
      .init<&Submitter::create>("runtime")
      .property<&Submitter::runtime>("runtime")
      .def<&Submitter::submit>("__call__",
                               "Submits one successful run; returns the runtime's "
                               "answer.",
                               py::keyword_only, "request", "result");

  // The instance holds no cursor: the caller passes one to each reconcile call.
  m.type("GoogleTrendsCollectionReconciler", "补齐未进入 Outbox 的 Google Trends 结果。")
      .init<&Reconciler::create>(py::keyword_only, "output_dir", "data_environment", "outbox")
      .constant("source_system", SOURCE_SYSTEM)
      .property<&Reconciler::output_dir>("output_dir")
      .property<&Reconciler::data_environment>("data_environment")
      .property<&Reconciler::outbox>("outbox")
      .def<&Reconciler::reconcile>("reconcile",
                                   "Finds results missing from the outbox, after the cursor.",
                                   py::keyword_only, "cutover_at", "cursor", "limit");

  // These three functions expose the steps of a pass one by one, and none of them needs an outbox.
  m.def<&parse_cutover>("_parse_datetime", "ISO 8601 text as an instant in UTC.", "value");
  m.def<&candidates_of>("_result_candidates", "The result files newer than cursor and cut-over.",
                        "output_dir", py::keyword_only, "cutover", "cursor");
  m.def<&read_success_result>("_read_success_result", "The JSON object of a result file, or None.",
                              "path");
}
