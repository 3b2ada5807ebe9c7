#include "failures.h"
#include "outside.h"
#include "redaction.h"
#include "scheduler.h"

namespace kelvra::tiberon {

// Runs one claimed task to its end on one path without failover: a failure is final. A guarded
// call (account key and generation known) writes through the store's compare-and-set. The task's
// explicit credentials are left in place: the pool supervisor, or the single-account loop, forgets
// them once the task has ended.
py::Task<void> Scheduler::run_one(py::Str job_id, py::Object account,
                                  bool close_account_on_auth_failure,
                                  std::optional<py::Str> execution_account_key,
                                  std::optional<std::int64_t> assignment_generation) {
  const bool guarded = execution_account_key && assignment_generation;
  bool mcp_run = false;
  py::Object request;
  py::Object manager;
  py::Object executing_account = account;
  const auto prepared = py::caught([&] {
    request = store.call("get_request", job_id);
    const py::Tuple credentials = resolve_job_credentials(job_id, mcp_run);
    const py::Object provider =
        account.is_none() ? account_provider : FixedAccountProvider(account);
    manager =
        manager_factory()(py::arg("settings") = settings, py::arg("account_provider") = provider,
                          py::arg("jwt") = credentials[1], py::arg("session_id") = credentials[0]);
    if (guarded) {
      configure_manager_progress(manager, job_id, *execution_account_key, *assignment_generation);
    }
    if (manager.is_instance(ZevuvuDpriteApiManager.get())) {
      configure_listing_analysis_resume(manager, job_id, assignment_generation);
    }
    if (mcp_run) store.call("mark_mcp_run_running", job_id);
    if (manager.is_instance(ZevuvuDpriteApiManager.get())) {
      executing_account = manager.attr("account_provider").call("get_default");
    }
  });
  std::optional<py::Error> failure;
  if (prepared.ok()) {
    auto run = co_await py::caught(run_chosen_manager(manager, request, executing_account),
                                   py::BaseException);
    if (!run.ok() && !run.error().is(py::Exception)) throw run.error();
    if (run.ok()) {
      const py::Object result = run.value();
      const auto finished_run = py::caught([&] {
        finish_single_run(job_id, request, result, mcp_run, guarded, execution_account_key,
                          assignment_generation);
      });
      if (!finished_run.ok()) failure = finished_run.error();
    } else {
      failure = run.error();
    }
  } else {
    failure = prepared.error();
  }
  if (!failure) co_return;

  const py::Object error = failure->value();
  const py::Object payload = error_payload(error);
  if (guarded) {
    store.call("fail_task_and_mcp_run_if_current", py::arg("job_id") = job_id,
               py::arg("account_key") = *execution_account_key,
               py::arg("assignment_generation") = *assignment_generation,
               py::arg("error_payload") = payload, py::arg("update_mcp_run") = mcp_run);
  } else {
    store.call("fail_task", py::arg("job_id") = job_id, py::arg("error_payload") = payload);
    if (mcp_run) store.call("finish_mcp_run_failed", job_id, payload);
  }
  if (executing_account.is_none()) co_return;
  if (error.is_instance(ZevuvuDpriteTaskTimeoutError.get())) {
    co_await close_account_session(executing_account, py::Str("task_timeout"));
  } else if (close_account_on_auth_failure && is_account_authentication_failure(error)) {
    co_await close_account_session(executing_account, ACCOUNT_FAILURE_REASON_AUTHENTICATION.get());
  }
}

py::Task<py::Object> Scheduler::run_chosen_manager(py::Object manager, py::Object request,
                                                   py::Object account) {
  if (manager.is_instance(ZevuvuDpriteApiManager.get())) {
    const py::Object result =
        co_await run_manager_with_session_reservation(manager, request, account);
    co_return result;
  }
  const py::Object result = co_await run_manager_with_timeout(manager, request);
  co_return result;
}

void Scheduler::finish_single_run(const py::Str& job_id, const py::Object& request,
                                  const py::Object& result, bool mcp_run, bool guarded,
                                  const std::optional<py::Str>& execution_account_key,
                                  const std::optional<std::int64_t>& assignment_generation) {
  if (guarded) {
    const bool committed = commit_success(job_id, *execution_account_key, *assignment_generation,
                                          request, result, mcp_run);
    if (committed) submit_collection_result(request, result);
    return;
  }
  const py::Object payload = build_mcp_export_payload(request, result);
  const py::Object export_description = result.attr("export");
  const py::Object export_payload =
      export_description.truthy() ? export_description.call("to_dict") : py::Object();
  store.call("finish_task", py::arg("job_id") = job_id,
             py::arg("result_path") = result.attr("result_path"),
             py::arg("row_count") = result.attr("row_count"),
             py::arg("export_payload") = export_payload);
  if (mcp_run) store.call("finish_mcp_run_success", job_id, result.attr("row_count"), payload);
  submit_collection_result(request, result);
}

}  // namespace kelvra::tiberon
