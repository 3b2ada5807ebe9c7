/*
 * Rebuilds submissions from result files on disk. A pass walks the candidate files that lie after
 * the cut-over and the cursor, reads each one, drops those that are not complete tasks or that the
 * outbox already contains, and collects the rest with the cursor for the next pass. The reconciler
 * keeps no state between passes, and it only returns the submissions, so storing them is left to
 * the caller.
 */
#include "reconciler.h"

#include "candidates.h"
#include "models.h"

namespace kelvra::google_trends {
namespace {

// The fields that make a result a task, trimmed; a missing or false one is empty.
struct TaskFields {
  py::Str job_id;
  py::Str scenario;
  py::Str geo;

  static TaskFields of(const py::Dict& payload) {
    return {payload.get("job_id").text().strip(), payload.get("scenario").text().strip(),
            payload.get("geo").text().strip()};
  }
  // All three fields are needed for a submission. They are trimmed before this test, so a scenario
  // of blanks alone counts as missing.
  bool complete() const { return !job_id.empty() && !scenario.empty() && !geo.empty(); }
};

}  // namespace

std::unique_ptr<Reconciler> Reconciler::create(const py::Path& output_dir,
                                               const py::Str& data_environment,
                                               const py::Object& outbox) {
  // The path is made absolute once, here, so a later change of the working directory does not move
  // the search.
  return std::make_unique<Reconciler>(output_dir.expand_user().resolve(), data_environment, outbox);
}

bool Reconciler::in_outbox(const py::Str& job_id) const {
  return outbox_
      .call("contains", py::arg("source_system") = SOURCE_SYSTEM, py::arg("source_job_id") = job_id,
            py::arg("data_environment") = data_environment_)
      .truthy();
}

py::Object Reconciler::reconcile(const py::Str& cutover_at, const py::Int& cursor,
                                 const py::Int& limit) const {
  const py::DateTime cutover = parse_datetime(cutover_at);
  // A limit of 0 or -5 becomes 1, so a pass can always get past at least one unsubmitted result.
  const auto maximum =
      static_cast<std::size_t>(limit.clamp(1, std::numeric_limits<std::int64_t>::max()));
  // File times fit in 64 bits, so a cursor beyond them admits all files or none; it comes back
  // unchanged from a pass that examines none.
  const std::int64_t floor = cursor.saturated();
  std::int64_t next_cursor = floor;
  bool examined = false;
  py::List submissions;

  // The loop needs the files in rising order of time, because it stops early and files at or below
  // the returned cursor are not offered again.
  for (const Candidate& candidate : result_candidates(output_dir_, cutover, floor)) {
    if (submissions.size() >= maximum) {
      // This file shares the time of the last one examined, and returning that time would skip it.
      // With times 5, 7, 7, cursor 4 and limit 2, the pass stops at the second 7 and returns 6.
      if (candidate.mtime_ns == next_cursor) next_cursor = std::max(floor, next_cursor - 1);
      break;
    }
    // The cursor moves before the checks below, so a file that fails them is not read again by
    // later passes.
    next_cursor = std::max(next_cursor, candidate.mtime_ns);
    examined = true;

    const auto payload = read_success_result(candidate.path);
    if (!payload) continue;
    const TaskFields task = TaskFields::of(*payload);
    if (!task.complete() || in_outbox(task.job_id)) continue;

    submissions.append(CollectionSubmission(
        py::arg("source_system") = SOURCE_SYSTEM, py::arg("source_job_id") = task.job_id,
        py::arg("producer_service") = PRODUCER_SERVICE, py::arg("scenario") = task.scenario,
        py::arg("site") = task.geo, py::arg("data_environment") = data_environment_,
        py::arg("ingestion_mode") = INGESTION_MODE, py::arg("result_path") = candidate.path,
        py::arg("completed_at") = candidate.completed_at.iso_seconds()));
  }
  const py::Object next = examined ? py::Object(next_cursor) : py::Object(cursor);
  return ReconciliationBatch(py::Tuple::of(submissions), next);
}

}  // namespace kelvra::google_trends
