/*
 * Builds one submission from a request and its result, hands it to the runtime and returns the
 * answer unchanged.
 */
#include "submitter.h"

#include "models.h"

namespace kelvra::google_trends {

py::Object Submitter::submit(const py::Object& request, const py::Object& result) const {
  // Read at each call, so a changed setting applies from the next run on.
  const py::Str environment = runtime_.attr("settings").attr("data_environment").text().strip();
  const py::Object submission = CollectionSubmission(
      py::arg("source_system") = SOURCE_SYSTEM, py::arg("source_job_id") = result.attr("job_id"),
      py::arg("producer_service") = PRODUCER_SERVICE,
      py::arg("scenario") = request.attr("scenario"), py::arg("site") = result.attr("geo"),
      py::arg("data_environment") = environment, py::arg("ingestion_mode") = INGESTION_MODE,
      py::arg("result_path") = result.attr("result_path"));
  return runtime_.call("submit", submission);
}

}  // namespace kelvra::google_trends
