#include "credentials.h"
#include "extension/clock.h"
#include "extension/logger.h"
#include "failures.h"
#include "outside.h"
#include "scheduler.h"

namespace kelvra::tiberon {
namespace {

constexpr py::Import replace{"dataclasses", "replace"};

std::int64_t integer(const py::Object& value) { return py::Int::of(value).value(); }

// The error with which a failover that found no account ends, by the first reason that applies.
py::Object terminal_error(bool replacement_busy_seen, bool source_unavailable,
                          const py::Object& selection) {
  if (replacement_busy_seen) {
    return ZevuvuDpriteAllStandbyBusyError("卖家精灵工作账号失效，当前可用备用账号均被占用");
  }
  if (source_unavailable) {
    return ZevuvuDpriteAccountSourceUnavailableError("卖家精灵工作账号失效，且远程账号源刷新失败");
  }
  if (selection.attr("no_eligible_account").truthy()) {
    return ZevuvuDpriteNoEligibleAccountError("卖家精灵工作账号失效，且远程账号源没有可用账号");
  }
  if (selection.attr("all_accounts_attempted").truthy()) {
    return ZevuvuDpriteAllAccountsAuthFailedError("卖家精灵当前任务已耗尽全部可尝试账号凭据");
  }
  return ZevuvuDpriteAccountUnavailableError("卖家精灵工作账号失效，且没有可用备用账号");
}

}  // namespace

// The (session id, token) a claimed task runs under; `mcp_run` tells, as far as it was learnt,
// whether the task has an MCP run record. The explicit credentials held for the task stay until it
// has ended, since a task given back to the queue runs again and needs them.
py::Tuple Scheduler::resolve_job_credentials(const py::Str& job_id, bool& mcp_run) {
  const py::Dict context = store.call("get_task_context", job_id).as<py::Dict>();
  py::Str expected = context.get("expected_user_email").text();
  mcp_run = has_mcp_run(job_id, !expected.empty());
  if (expected.empty() && mcp_run) {
    expected = store.call("get_mcp_run", job_id).get("user_email").text();
  }
  return resolve_task_auth(context, held_runtime_auth(job_id), !expected.empty() || mcp_run,
                           expected);
}

// The success of an attempt, written only while it still holds the task.
bool Scheduler::commit_success(const py::Str& job_id, const py::Str& account_key,
                               std::int64_t generation, const py::Object& request,
                               const py::Object& result, bool mcp_run) {
  const py::Object payload = build_mcp_export_payload(request, result);
  const py::Object export_description = result.attr("export");
  const py::Object export_payload =
      export_description.truthy() ? export_description.call("to_dict") : py::Object();
  return store
      .call("finish_task_and_mcp_run_if_current", py::arg("job_id") = job_id,
            py::arg("account_key") = account_key, py::arg("assignment_generation") = generation,
            py::arg("result_path") = result.attr("result_path"),
            py::arg("row_count") = result.attr("row_count"),
            py::arg("export_payload") = export_payload,
            py::arg("mcp_export_payload") = mcp_run ? payload : py::Object())
      .truthy();
}

// Runs one claimed shared-pool task on the slot's account, failing it over to untried standby
// accounts while Seller Sprite rejects the account of a replayable scenario. Returns the account
// the slot goes on with, or None when the slot ends.
py::Task<py::Object> Scheduler::run_generic_job(py::Dict claimed, py::Object account,
                                                py::Str worker_key, py::Str attempt_id) {
  const py::Str job_id = claimed.at("job_id").str();
  bool mcp_run = false;
  const auto credentials = py::caught([&] { return resolve_job_credentials(job_id, mcp_run); });
  if (!credentials.ok()) {
    fail_generic_job(job_id, claimed.get("assigned_account_key").text(),
                     integer(claimed.get("assignment_generation")), credentials.error().value(),
                     mcp_run);
    co_return account;
  }
  const py::Object session_id = credentials.value()[0];
  const py::Object jwt = credentials.value()[1];

  py::Set attempted;
  py::Dict status = claimed;
  py::Object current = account;
  bool first_attempt = true;
  while (true) {
    const py::Str account_key = account_key_of(current);
    attempted.add(current);
    const std::int64_t generation = integer(status.get("assignment_generation"));
    const std::int64_t failover_count = integer(status.get("failover_count"));
    const double started = py::monotonic();
    py::Object request;
    py::Object manager;
    const auto prepared = py::caught([&] {
      request = store.call("get_request", job_id);
      const py::Path directory = py::Path(status.get("root_dir").str()) / "attempts" /
                                 ("generation-" + py::Object(generation).str());
      request = replace(request, py::arg("attempt_output_dir") = directory.str());
      const py::Object provider = FixedAccountProvider(current);
      manager =
          manager_factory()(py::arg("settings") = settings, py::arg("account_provider") = provider,
                            py::arg("jwt") = jwt, py::arg("session_id") = session_id);
      configure_manager_progress(manager, job_id, account_key, generation);
      // Every claim marks its MCP run running once, also after an earlier failover was re-queued.
      if (mcp_run && first_attempt) store.call("mark_mcp_run_running", job_id);
    });
    first_attempt = false;
    std::optional<py::Error> failure;
    if (prepared.ok()) {
      auto run =
          co_await py::caught(run_manager_with_session_reservation(manager, request, current));
      if (run.ok()) {
        const py::Object result = run.value();
        const auto committed = py::caught([&] {
          return commit_success(job_id, account_key, generation, request, result, mcp_run);
        });
        if (committed.ok()) {
          if (committed.value()) submit_collection_result(request, result);
          co_return current;
        }
        failure = committed.error();
      } else {
        failure = run.error();
      }
    } else {
      failure = prepared.error();
    }
    const py::Object error = failure->value();

    bool replay_safe = true;
    if (!request.is_none()) {
      const auto scenario = py::caught(
          [&] { return get_scenario(request.attr("scenario")).attr("replay_safe").truthy(); });
      replay_safe = scenario.ok() && scenario.value();
      if (!scenario.ok()) {
        py::log::error(
            "卖家精灵任务场景解析失败：job_id=%s scenario=%s error_type=%s error_message=%s",
            job_id, cut(request.attr("scenario", "").text(), 120), scenario.error().type_name(),
            logged_message(scenario.error().message()));
      }
    }
    if (!is_account_authentication_failure(error) || !replay_safe) {
      const bool committed = fail_generic_job(job_id, account_key, generation, error, mcp_run);
      if (committed && error.is_instance(ZevuvuDpriteTaskTimeoutError.get())) {
        co_await close_account_session(current, py::Str("task_timeout"));
      }
      co_return current;
    }

    const py::Str mode = request.is_none() ? py::Str() : request.attr("mode").text();
    const auto duration_ms = static_cast<std::int64_t>((py::monotonic() - started) * 1000);
    event_recorder_.call(
        "record_login_failure", py::arg("account") = current, py::arg("job_id") = job_id,
        py::arg("worker_key") = worker_key, py::arg("assignment_generation") = generation,
        py::arg("execution_mode") = mode.or_text(settings.attr("default_mode").text()),
        py::arg("login_stage") = login_stage(error, failover_count), py::arg("error") = error,
        py::arg("duration_ms") = duration_ms, py::arg("failover_count") = failover_count,
        py::arg("next_action") = "refresh_accounts");

    py::Set excluded;
    py::Object selection = co_await select_replacement_account(attempted, excluded);
    py::Object replacement = selection.attr("account");
    bool source_unavailable = selection.attr("source_unavailable").truthy();
    bool replacement_busy_seen = false;
    bool stale_attempt = false;
    py::Object reassigned;
    while (!replacement.is_none()) {
      const auto reassignment = py::caught([&] {
        return store.call("reassign_task_for_failover", py::arg("job_id") = job_id,
                          py::arg("current_account_key") = account_key,
                          py::arg("current_generation") = generation,
                          py::arg("replacement_account_key") = account_key_of(replacement),
                          py::arg("replacement_account") = replacement.attr("name"),
                          py::arg("worker_key") = worker_key,
                          py::arg("error_code") = error_code_of(error),
                          py::arg("retry_reason") = "account_authentication_failed");
      });
      if (!reassignment.ok()) {
        const bool committed = fail_generic_job(job_id, account_key, generation,
                                                reassignment.error().value(), mcp_run);
        {
          const LockHeld held = co_await hold(pool_lock_);
          marvost_.call("defer_working_account", replacement);
        }
        if (!committed) co_return py::None;
        const py::Object kept = co_await finish_terminal_account_auth_failure(current, error);
        co_return kept;
      }
      const py::Str outcome = reassignment.value().attr("outcome").str();
      if (outcome == py::Str("reassigned")) {
        reassigned = reassignment.value().attr("status");
        break;
      }
      {
        const LockHeld held = co_await hold(pool_lock_);
        marvost_.call("defer_working_account", replacement);
      }
      if (outcome == py::Str("stale_attempt")) {
        stale_attempt = true;
        break;
      }
      replacement_busy_seen = true;
      excluded.add(replacement);
      selection = co_await select_replacement_account(attempted, excluded);
      replacement = selection.attr("account");
      source_unavailable = source_unavailable || selection.attr("source_unavailable").truthy();
    }
    if (stale_attempt) co_return py::None;
    if (replacement.is_none() || reassigned.is_none()) {
      const py::Object terminal =
          terminal_error(replacement_busy_seen, source_unavailable, selection);
      if (!fail_generic_job(job_id, account_key, generation, terminal, mcp_run)) co_return py::None;
      const py::Object kept = co_await finish_terminal_account_auth_failure(current, error);
      co_return kept;
    }
    const py::Dict moved = reassigned.as<py::Dict>();
    if (!refresh_tracked_attempt(moved, attempt_id)) co_return py::None;
    co_await mark_account_unavailable(current, error);
    if (Slot* serving = slot(worker_key)) serving->account = replacement;
    co_await close_account_session(current, ACCOUNT_FAILURE_REASON_AUTHENTICATION.get());
    current = replacement;
    status = moved;
  }
}

}  // namespace kelvra::tiberon
