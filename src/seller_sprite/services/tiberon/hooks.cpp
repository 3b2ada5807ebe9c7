#include "extension/clock.h"
#include "extension/logger.h"
#include "outside.h"
#include "registry.h"
#include "scheduler.h"

namespace kelvra::tiberon {
namespace {

constexpr py::Import asyncio_timeout{"asyncio", "timeout"};

py::Object browser_route(const char* name) {
  return py::import_module(BROWSER_ROUTE_WORKER).attr(name);
}

// The executor's progress hook of one attempt. A progress write that the store refuses means the
// attempt lost its task, and the error ends the run.
struct ProgressListener {
  py::Object scheduler;
  py::Str job_id;
  py::Str account_key;
  std::int64_t generation;

  void operator()(py::Str stage, std::optional<py::Dict> metadata) const {
    Scheduler& owner = py::Instance::as<Scheduler>(scheduler, ZevuvuDpriteTiberon.name());
    const py::Object details = metadata ? py::Object(*metadata) : py::Object();
    if (!owner.report_task_progress(job_id, account_key, generation, stage, details)) {
      throw py::Error(ZevuvuDpriteConfigError, "卖家精灵任务执行代际已失效");
    }
  }
  void traverse(py::Visitor& visit) const { visit(scheduler); }
};

py::Task<py::Object> run_manager(py::Object manager, py::Object request) {
  const py::Object running = manager.call("run", request);
  const py::Object result = co_await running;
  co_return result;
}

py::Task<void> awaited_call(py::Object awaitable) { co_await awaitable; }

}  // namespace

py::Object Scheduler::default_manager_factory(py::Object settings_value, py::Object provider,
                                              py::Object jwt, py::Object session_id) const {
  return ZevuvuDpriteApiManager(
      py::arg("settings") = settings_value, py::arg("account_provider") = provider,
      py::arg("jwt") = jwt, py::arg("session_id") = session_id,
      py::arg("session_state_listener") = self().attr("_record_browser_session_state_change"),
      py::arg("session_owner_id") = session_owner_id_);
}

void Scheduler::configure_manager_progress(const py::Object& manager, const py::Str& job_id,
                                           const py::Str& account_key, std::int64_t generation) {
  if (!manager.is_instance(ZevuvuDpriteApiManager.get()) &&
      !manager.has_attr("progress_listener")) {
    return;
  }
  const ProgressListener listener{self(), job_id, account_key, generation};
  manager.set_attr("progress_listener", py::function("progress_listener", listener, "stage",
                                                     py::arg("metadata") = py::None));
}

// A Listing Analysis run resumes the remote task an earlier attempt stored, and stores a new one
// only while this attempt holds the task.
void Scheduler::configure_listing_analysis_resume(
    const py::Object& manager, const py::Str& job_id,
    std::optional<std::int64_t> assignment_generation) {
  const py::Object request = store.call("get_request", job_id);
  if (request.attr("scenario").text().strip().lower() != py::Str("listing-analysis")) return;
  const std::int64_t generation = assignment_generation.value_or(0);
  manager.set_attr("listing_remote_task_id", store.call("get_listing_analysis_task_id", job_id));
  const py::Object owner = self();
  const auto save_task_id = [owner, job_id, generation](py::Str task_id) {
    const Scheduler& scheduler = py::Instance::as<Scheduler>(owner, ZevuvuDpriteTiberon.name());
    const bool saved = scheduler.store
                           .call("save_listing_analysis_task_id", py::arg("job_id") = job_id,
                                 py::arg("task_id") = task_id,
                                 py::arg("execution_owner") = scheduler.session_owner_id_,
                                 py::arg("assignment_generation") = generation)
                           .truthy();
    if (!saved) throw py::Error(ZevuvuDpriteConfigError, "Listing Analysis 执行代际已失效");
  };
  manager.set_attr("listing_task_id_listener",
                   py::function("save_task_id", save_task_id, "task_id"));
}

py::Task<py::Object> Scheduler::run_manager_with_session_reservation(py::Object manager,
                                                                     py::Object request,
                                                                     py::Object account) {
  const py::Str mode =
      request.attr("mode").text().or_text(settings.attr("default_mode").text()).strip().lower();
  py::Object reservation;
  if (mode == py::Str("browser-route")) {
    reservation = browser_route("reserve_browser_route_worker")(
        py::arg("settings") = settings, py::arg("account") = account,
        py::arg("owner_id") = session_owner_id_);
  }
  auto outcome = co_await py::caught(run_manager_with_timeout(manager, request), py::BaseException);
  if (!reservation.is_none()) reservation.call("release_reservation");
  co_return std::move(outcome).take();
}

// Once the limit has passed, the run has timed out, whatever it did with its cancellation: a
// result or an error that comes after it is not the task's outcome. Before that, the executor's
// own TimeoutError passes unchanged.
py::Task<py::Object> Scheduler::run_manager_with_timeout(py::Object manager, py::Object request) {
  const double configured =
      py::caught([&] { return settings.attr("task_timeout_seconds").to_double(); }).value_or(0.0);
  const double limit = configured > 0.01 ? configured : 0.01;
  const py::Object deadline = asyncio_timeout(limit);
  const auto body = [manager, request]() { return run_manager(manager, request); };
  auto outcome = co_await py::caught(py::async_with(deadline, body));
  if (!deadline.call("expired").truthy()) co_return std::move(outcome).take();
  const py::Str message = py::format("卖家精灵任务执行超过 {:g} 秒，已终止", limit);
  const py::Error cause = outcome.ok() ? py::Error(py::TimeoutError()) : outcome.error();
  throw py::Error(ZevuvuDpriteTaskTimeoutError, message).caused_by(cause);
}

void Scheduler::record_browser_session_state_change(py::Object account, py::Dict payload) const {
  event_recorder_.call("record_session_state_payload", account, payload);
}

py::Task<void> Scheduler::close_account_session(py::Object account, py::Object reason) {
  const auto closing = py::caught([&] {
    return browser_route("close_browser_route_worker")(
        py::arg("settings") = settings, py::arg("account") = account, py::arg("reason") = reason,
        py::arg("state_listener") = self().attr("_record_browser_session_state_change"),
        py::arg("owner_id") = session_owner_id_);
  });
  std::optional<py::Error> failure;
  if (closing.ok()) {
    const auto closed = co_await py::caught(awaited_call(closing.value()));
    if (!closed.ok()) failure = closed.error();
  } else {
    failure = closing.error();
  }
  if (!failure || failure->is(py::ImportError)) co_return;
  py::log::warning("关闭卖家精灵故障账号会话失败：error=%s", failure->type_name());
}

py::Task<void> Scheduler::reap_browser_sessions() {
  const py::Object reaping = browser_route("reap_browser_route_workers")(
      py::arg("settings") = settings,
      py::arg("state_listener") = self().attr("_record_browser_session_state_change"),
      py::arg("owner_id") = session_owner_id_);
  co_await reaping;
  last_session_reap_at_ = py::monotonic();
}

py::Task<void> Scheduler::safe_reap_browser_sessions(py::Str source, py::Str job_id) {
  const auto reaped = co_await py::caught(reap_browser_sessions());
  if (reaped.ok()) co_return;
  py::log::error(
      "卖家精灵会话回收异常，继续消费：source=%s job_id=%s error_type=%s error_message=%s", source,
      job_id, reaped.error().type_name(), logged_message(reaped.error().message()),
      py::arg("exc_info") = reaped.error());
}

}  // namespace kelvra::tiberon
