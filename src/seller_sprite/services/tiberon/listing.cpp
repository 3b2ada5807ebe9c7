#include "extension/logger.h"
#include "outside.h"
#include "scheduler.h"

namespace kelvra::tiberon {
namespace {

constexpr const char* LISTING_WORKER_KEY = "seller-sprite-listing-analysis";

std::int64_t integer(const py::Object& value) { return py::Int::of(value).value(); }

// Whether the pool's record carries the credential of `account`, whose account key is `key`.
bool same_credential(const py::Object& pooled, const py::Object& account, const py::Str& key) {
  return account_key_of(pooled) == key && pooled.attr("password") == account.attr("password");
}

}  // namespace

py::Object Scheduler::create_supervisor() {
  if (legacy_single_account_mode_) {
    return create_background_task(run_loop(), "ZevuvuDpriteTiberon._run_loop");
  }
  return create_background_task(run_pool_supervisor(), "ZevuvuDpriteTiberon._run_pool_supervisor");
}

void Scheduler::start_listing_worker() {
  if (marvost_.attr("working_accounts").size() == 0) return;
  const auto chosen = py::caught([&] { return listing_account(); });
  listing_worker_account_key_ = chosen.ok() && !chosen.value().is_none()
                                    ? std::optional<py::Str>(account_key_of(chosen.value()))
                                    : std::nullopt;
  listing_worker_task_ =
      create_background_task(run_listing_worker(), "ZevuvuDpriteTiberon._run_listing_worker");
}

// The provider's default account while the pool holds its credential. A credential that was
// quarantined or excluded has left the pool, and Listing Analysis then runs on the first working
// account; None when there is none.
py::Object Scheduler::listing_account() {
  const py::Object preferred = ensure_account_provider(false).call("get_default");
  const py::Str key = account_key_of(preferred);
  for (const py::Object& pooled : py::each(marvost_.attr("working_accounts"))) {
    if (same_credential(pooled, preferred, key)) return preferred;
  }
  for (const py::Object& pooled : py::each(marvost_.attr("standby_accounts"))) {
    if (same_credential(pooled, preferred, key)) return preferred;
  }
  const py::Object working = marvost_.attr("working_accounts");
  return working.size() > 0 ? working.item(0) : py::Object();
}

// Listing Analysis tasks run one at a time, on the provider's default account while it is usable.
// Without a usable account nothing is claimed, and the consumer counts as failing in the health.
py::Task<void> Scheduler::run_listing_worker() {
  while (!stop_requested_) {
    const auto chosen = py::caught([&] {
      const py::Object account = listing_account();
      return std::pair(account, account.is_none() ? py::Str() : account_key_of(account));
    });
    if (!chosen.ok() || chosen.value().first.is_none()) {
      listing_worker_account_key_ = std::nullopt;
      const bool first_failure = consumer_errors_.insert("listing").second;
      if (chosen.ok() && first_failure) {
        py::log::warning("卖家精灵 Listing 工作槽没有可用账号，暂停领取 Listing Analysis 任务");
      }
      co_await sleep(poll_interval_seconds);
      continue;
    }
    const py::Object account = chosen.value().first;
    const py::Str key = chosen.value().second;
    listing_worker_account_key_ = key;
    const auto claim = py::caught([&] {
      return store.call("claim_next_listing_analysis", py::arg("queue_scope") = QUEUE_SCOPE,
                        py::arg("worker_key") = LISTING_WORKER_KEY,
                        py::arg("assigned_account") = account.attr("name"),
                        py::arg("account_key") = key,
                        py::arg("execution_owner") = session_owner_id_,
                        py::arg("lease_seconds") = task_lease_seconds);
    });
    if (!claim.ok()) {
      if (consumer_errors_.insert("listing").second) {
        py::log::error("卖家精灵 Listing 工作槽领取异常，短暂等待后继续消费",
                       py::arg("exc_info") = claim.error());
      }
      co_await sleep(poll_interval_seconds);
      continue;
    }
    consumer_errors_.erase("listing");
    if (claim.value().is_none()) {
      co_await sleep(poll_interval_seconds);
      continue;
    }
    const py::Dict claimed = claim.value().as<py::Dict>();
    const py::Str attempt_id = track_attempt(claimed, py::Str("from_task"), std::nullopt);
    const py::Str job_id = claimed.get("job_id").str();
    auto outcome = co_await py::caught(run_listing_job(claimed, account), py::BaseException);
    untrack_attempt(job_id, attempt_id);
    std::move(outcome).take();
  }
}

py::Task<void> Scheduler::run_listing_job(py::Dict claimed, py::Object account) {
  const py::Str job_id = claimed.get("job_id").str();
  const py::Str account_key = claimed.get("assigned_account_key").text();
  const std::int64_t generation = integer(claimed.get("assignment_generation"));
  co_await run_one(job_id, account, false, account_key, generation);
  co_await safe_reap_browser_sessions(py::Str("listing"), job_id);
}

// The loop of a scheduler whose provider names one default account only.
py::Task<void> Scheduler::run_loop() {
  while (!stop_requested_) {
    const auto pass = co_await py::caught(consume_once());
    if (!pass.ok()) {
      py::log::error("卖家精灵任务调度循环异常，短暂等待后继续消费",
                     py::arg("exc_info") = pass.error());
      co_await sleep(poll_interval_seconds);
    }
  }
}

py::Task<void> Scheduler::consume_once() {
  prune_runtime_auth();
  const py::Str name = assigned_account_name(settings.attr("account_name").text());
  const py::Object claim =
      store.call("claim_next", py::arg("queue_scope") = QUEUE_SCOPE,
                 py::arg("worker_key") = DEFAULT_WORKER_KEY, py::arg("assigned_account") = name,
                 py::arg("account_key") = name, py::arg("execution_owner") = session_owner_id_,
                 py::arg("lease_seconds") = task_lease_seconds);
  if (claim.is_none()) {
    co_await sleep(poll_interval_seconds);
    co_return;
  }
  const py::Dict claimed = claim.as<py::Dict>();
  const py::Str job_id = claimed.get("job_id").str();
  const py::Str attempt_id = track_attempt(claimed, py::Str("from_task"), std::nullopt);
  auto outcome = co_await py::caught(run_legacy_job(claimed), py::BaseException);
  untrack_attempt(job_id, attempt_id);
  if (!outcome.ok() && outcome.error().is(py::Exception)) {
    py::log::error("卖家精灵任务调度执行异常，继续消费后续任务：job_id=%s", job_id,
                   py::arg("exc_info") = outcome.error());
    co_return;
  }
  std::move(outcome).take();
}

py::Task<void> Scheduler::run_legacy_job(py::Dict claimed) {
  const py::Str job_id = claimed.get("job_id").str();
  const py::Str account_key = claimed.get("assigned_account_key").text();
  const std::int64_t generation = integer(claimed.get("assignment_generation"));
  co_await run_one(job_id, py::None, false, account_key, generation);
}

py::Str assigned_account_name(const py::Str& account_name) {
  return account_name.or_text(DEFAULT_WORKER_KEY);
}

}  // namespace kelvra::tiberon
