#include "extension/logger.h"
#include "outside.h"
#include "scheduler.h"

namespace kelvra::tiberon {
namespace {

constexpr const char* UNUSABLE_BINDING =
    "卖家精灵专属账号绑定已失效或无法读取，请重新绑定后提交任务";
constexpr const char* UNCLAIMABLE_REFERENCE =
    "卖家精灵专属账号任务的绑定引用带有首尾空白，无法领取，请重新提交任务";

[[noreturn]] void unavailable(const char* message) {
  throw py::Error(ZevuvuDpriteDedicatedAccountUnavailableError, message);
}

}  // namespace

py::Object Scheduler::ensure_account_binding_store() {
  if (account_binding_store.is_none()) account_binding_store = ZevuvuDpriteAccountBindingStore();
  return account_binding_store;
}

// The dedicated account a queued task asked for, as long as its user's binding still names it.
py::Tuple Scheduler::resolve_user_binding_account(const py::Object& candidate) {
  const py::Str email = candidate.get("expected_user_email").text().strip().lower_ascii();
  const py::Str account_id = candidate.get("requested_account_id").text().strip();
  const py::Str account_key = candidate.get("requested_account_key").text().strip();
  if (email.empty() || account_id.empty() || account_key.empty()) {
    unavailable("卖家精灵专属账号任务缺少绑定引用");
  }
  const py::Object binding = ensure_account_binding_store().call("get_binding", email);
  if (binding.is_none()) unavailable("卖家精灵专属账号绑定已解除");
  const py::Object bound = binding.attr("account");
  const py::Object account = bound.call("to_account");
  const py::Object key = seller_sprite_account_key(account);
  if (!(bound.attr("account_id") == account_id) || !(key == account_key)) {
    unavailable("卖家精灵专属账号绑定已变更");
  }
  return {account, account_id, key};
}

void Scheduler::remove_finished_user_binding_tasks() {
  std::vector<py::Object> ended;
  std::erase_if(user_binding_tasks_, [&](const py::Object& task) {
    if (!finished(task)) return false;
    ended.push_back(task);
    return true;
  });
  for (const py::Object& task : ended) {
    if (task.call("cancelled").truthy()) continue;
    const py::Object error = task.call("exception");
    if (!error.is_none())
      py::log::error("卖家精灵专属账号任务异常退出：error=%s", error.type_name());
  }
}

void Scheduler::start_user_binding_tasks() {
  while (std::cmp_less(user_binding_tasks_.size(), DEFAULT_MAX_WORKING_ACCOUNTS.get().to_int())) {
    const py::Object candidate =
        store.call("next_user_binding_candidate", py::arg("queue_scope") = QUEUE_SCOPE);
    if (candidate.is_none()) return;
    const py::Str job_id = candidate.get("job_id").str();
    const auto resolved = py::caught([&] { return resolve_user_binding_account(candidate); });
    if (!resolved.ok()) {
      fail_queued_user_binding_task(job_id, UNUSABLE_BINDING);
      continue;
    }
    const py::Object account = resolved.value()[0];
    const py::Str account_id = resolved.value()[1].as<py::Str>();
    const py::Str account_key = resolved.value()[2].as<py::Str>();
    // The claim compares the stored references as they stand. Stored with blanks around them, they
    // resolve but are never claimed, and the task, the oldest candidate, would hold back every
    // dedicated task after it.
    if (candidate.get("requested_account_id").text() != account_id ||
        candidate.get("requested_account_key").text() != account_key) {
      fail_queued_user_binding_task(job_id, UNCLAIMABLE_REFERENCE);
      continue;
    }
    const py::Object claim = store.call(
        "claim_user_binding_task", py::arg("job_id") = job_id, py::arg("account_id") = account_id,
        py::arg("account_key") = account_key, py::arg("assigned_account") = account.attr("name"),
        py::arg("worker_key") = "seller-sprite-user-binding-" + account_id.head(12),
        py::arg("execution_owner") = session_owner_id_,
        py::arg("lease_seconds") = task_lease_seconds);
    if (claim.is_none()) return;
    const py::Dict claimed = claim.as<py::Dict>();
    const py::Str attempt_id = track_attempt(claimed, py::None, std::nullopt);
    user_binding_tasks_.push_back(
        create_background_task(run_user_binding_task(claimed, account, attempt_id),
                               "ZevuvuDpriteTiberon._run_user_binding_task"));
  }
}

void Scheduler::fail_queued_user_binding_task(const py::Str& job_id, const char* reason) {
  store.call("fail_queued_user_binding_task", py::arg("job_id") = job_id,
             py::arg("reason") = reason);
  runtime_auth_.erase(job_id);
}

py::Task<void> Scheduler::run_user_binding_task(py::Dict claimed, py::Object account,
                                                py::Str attempt_id) {
  const py::Str job_id = claimed.get("job_id").str();
  auto outcome = co_await py::caught(run_dedicated_job(claimed, account), py::BaseException);
  untrack_attempt(job_id, attempt_id);
  std::move(outcome).take();
}

py::Task<void> Scheduler::run_dedicated_job(py::Dict claimed, py::Object account) {
  const py::Str job_id = claimed.get("job_id").str();
  const py::Str account_key = seller_sprite_account_key(account).as<py::Str>();
  const std::int64_t generation = py::Int::of(claimed.get("assignment_generation")).value();
  co_await run_one(job_id, account, true, account_key, generation);
  co_await safe_reap_browser_sessions(py::Str("user_binding"), job_id);
}

}  // namespace kelvra::tiberon
