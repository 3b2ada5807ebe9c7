#include "extension/error.h"
#include "outside.h"
#include "redaction.h"
#include "scheduler.h"

namespace kelvra::tiberon {
namespace {

constexpr py::Import uuid4{"uuid", "uuid4"};
constexpr py::Import AsyncLock{"asyncio", "Lock"};

double setting(const py::Object& settings, const char* name) {
  return settings.attr(name).to_double();
}

}  // namespace

py::Dict Attempt::to_dict() const {
  return {{"job_id", job_id},
          {"account_key", account_key},
          {"assignment_generation", generation},
          {"capacity_kind", capacity_kind},
          {"attempt_id", attempt_id}};
}

std::unique_ptr<Scheduler> Scheduler::create(
    py::Object store, py::Object settings, py::Object account_provider,
    py::Object account_binding_store, py::Object manager_factory, py::Object collection_submitter,
    bool auto_start, double poll_interval_seconds, double session_reap_interval_seconds) {
  auto scheduler = std::make_unique<Scheduler>();
  Scheduler& s = *scheduler;
  s.settings = settings.is_none() ? load_settings() : settings;
  s.account_provider = account_provider;
  s.account_provider_injected_ = !account_provider.is_none();
  s.account_binding_store = account_binding_store;
  s.store = store.is_none() ? ZevuvuDpriteHalvard() : store;
  s.auto_start = auto_start;
  s.poll_interval_seconds = poll_interval_seconds;
  s.session_reap_interval_seconds = std::max(0.01, session_reap_interval_seconds);
  s.task_lease_seconds = std::max(1.0, setting(s.settings, "task_lease_seconds"));
  s.task_heartbeat_seconds = std::min(s.task_lease_seconds / 2,
                                      std::max(0.1, setting(s.settings, "task_heartbeat_seconds")));
  s.shutdown_timeout_seconds = std::max(0.1, setting(s.settings, "shutdown_timeout_seconds"));
  s.manager_factory_ = manager_factory;
  s.collection_submitter = collection_submitter;
  s.marvost_ = ZevuvuDpriteMarvost(py::arg("quarantine_store") = s.store);
  s.pool_lock_ = AsyncLock();
  s.event_recorder_ = ZevuvuDpriteAccountEventRecorder(py::arg("store") = s.store);
  s.session_owner_id_ = "scheduler-" + uuid4().attr("hex").as<py::Str>();
  s.start_lock_ = AsyncLock();
  // A provider that cannot list accounts names one default account: the legacy loop serves it.
  s.legacy_single_account_mode_ = s.account_provider_injected_ &&
                                  !account_provider.attr("list_accounts", py::None).is_callable();
  return scheduler;
}

py::Object Scheduler::manager_factory() const {
  return manager_factory_.is_none() ? self().attr("_default_manager_factory") : manager_factory_;
}

bool finished(const py::Object& task) { return task.call("done").truthy(); }
bool running(const py::Object& task) { return !task.is_none() && !finished(task); }

std::int64_t Scheduler::generic_worker_count() const {
  return std::ranges::count_if(slots_, [](const Slot& slot) { return running(slot.task); });
}

std::int64_t Scheduler::standby_account_count() const {
  return static_cast<std::int64_t>(marvost_.attr("standby_accounts").size());
}

py::Dict Scheduler::active_attempts() const {
  py::Dict attempts;
  for (const auto& [job_id, attempt] : active_attempts_) attempts.set(job_id, attempt.to_dict());
  return attempts;
}

py::Set Scheduler::consumer_errors() const {
  py::Set names;
  for (const py::Str& name : consumer_errors_) names.add(name);
  return names;
}

Slot* Scheduler::slot(const py::Str& worker_key) {
  for (Slot& candidate : slots_) {
    if (candidate.worker_key == worker_key) return &candidate;
  }
  return nullptr;
}

void Scheduler::traverse(py::Visitor& visit) const {
  visit(store, settings, account_provider, account_binding_store, collection_submitter,
        manager_factory_, runner_task_, heartbeat_task_, slots_, listing_worker_task_,
        user_binding_tasks_, marvost_, pool_lock_, event_recorder_, start_lock_);
  for (const auto& [job_id, credentials] : runtime_auth_) visit(credentials);
  for (const auto& [job_id, attempt] : active_attempts_) visit(attempt);
}

LockHeld::~LockHeld() {
  if (!lock_.is_none()) py::in_destructor([&] { lock_.call("release"); });
}

py::Task<LockHeld> hold(py::Object lock) {
  co_await lock.call("acquire");
  co_return LockHeld(lock);
}

py::Task<void> sleep(double seconds) {
  static constexpr py::Import asyncio_sleep{"asyncio", "sleep"};
  co_await asyncio_sleep(seconds);
}

py::Str cut(const py::Str& text, std::size_t length) { return text.head(length); }

py::Str logged_message(const py::Str& text) { return cut(redact_secrets(text), 500); }

py::Str error_code_of(const py::Object& error) {
  const py::Object code = error.attr("code", py::None);
  return code.is_none() ? error.type_name() : code.str();
}

}  // namespace kelvra::tiberon
