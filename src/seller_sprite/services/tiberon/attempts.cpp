#include "extension/clock.h"
#include "scheduler.h"
#include "times.h"

namespace kelvra::tiberon {
namespace {

constexpr py::Import uuid4{"uuid", "uuid4"};

}  // namespace

py::Str Scheduler::track_attempt(const py::Dict& claimed, const py::Object& capacity_kind,
                                 std::optional<py::Str> attempt_id) {
  const py::Str job_id = claimed.at("job_id").str();
  const std::int64_t generation = py::Int::of(claimed.at("assignment_generation")).value();
  const py::Object kind = capacity_kind == py::Object("from_task")
                              ? py::Object(claimed.get("task_kind").text().or_text("generic"))
                              : capacity_kind;
  const py::Str id =
      attempt_id && !attempt_id->empty() ? *attempt_id : uuid4().attr("hex").as<py::Str>();
  const py::Object key = claimed.get("assigned_account_key");
  active_attempts_.insert_or_assign(job_id, Attempt{job_id, key.text(), generation, kind, id});
  last_claim_at_ = now_iso();
  const py::Str progress_at = claimed.get("progress_at").text();
  last_progress_at_ = progress_at.empty() ? *last_claim_at_ : progress_at;
  return id;
}

bool Scheduler::refresh_tracked_attempt(const py::Dict& claimed, const py::Str& attempt_id) {
  const auto current = active_attempts_.find(claimed.at("job_id").str());
  if (current == active_attempts_.end() || current->second.attempt_id != attempt_id) return false;
  const py::Object kind = current->second.capacity_kind;
  track_attempt(claimed, kind, attempt_id);
  return true;
}

bool Scheduler::untrack_attempt(const py::Str& job_id, const py::Str& attempt_id) {
  const auto current = active_attempts_.find(job_id);
  if (current == active_attempts_.end() || current->second.attempt_id != attempt_id) return false;
  active_attempts_.erase(current);
  return true;
}

bool Scheduler::report_task_progress(const py::Str& job_id, const py::Str& account_key,
                                     std::int64_t assignment_generation, const py::Str& stage,
                                     const py::Object& metadata) {
  const bool written = store
                           .call("update_task_progress", py::arg("job_id") = job_id,
                                 py::arg("account_key") = account_key,
                                 py::arg("assignment_generation") = assignment_generation,
                                 py::arg("execution_owner") = session_owner_id_,
                                 py::arg("stage") = stage, py::arg("metadata") = metadata)
                           .truthy();
  if (written) last_progress_at_ = now_iso();
  return written;
}

}  // namespace kelvra::tiberon
