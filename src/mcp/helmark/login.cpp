/*
 * Checks a credential cache and, if it is not authenticated, logs in under an asyncio lock.
 * ensure_logged_in looks once without the lock to keep the usual case cheap, then runs
 * log_in_unless_done inside it, which looks again because another task may have logged in during
 * the wait. create_login_locks has to run first, since it fills the two globals that login_lock
 * uses.
 */
#include "login.h"

#include "extension/lock.h"
#include "refusal.h"

namespace kelvra::identity {
namespace {

constexpr py::Import WeakKeyDictionary{"weakref", "WeakKeyDictionary"};
constexpr py::Import WeakValueDictionary{"weakref", "WeakValueDictionary"};
constexpr py::Import AsyncLock{"asyncio", "Lock"};
constexpr py::Import get_running_loop{"asyncio", "get_running_loop"};
constexpr py::Late auth_mcp_login{"kelvra.mcp.tools.auth", "auth_mcp_login"};

// The guard is a thread lock, as event loops can run in different threads. The caller must hold on
// to the result: the inner dictionary refers to it weakly.
py::Object login_lock(const py::Str& scope) {
  const py::Object loop = get_running_loop();
  const py::Lock::Held held(login_locks_guard);
  const py::Object of_loop = login_locks.call("setdefault", loop, WeakValueDictionary());
  return of_loop.call("setdefault", scope, AsyncLock());
}

bool is_authenticated(const py::Object& cache) { return cache.call("is_authenticated").truthy(); }

py::Task<void> log_in_unless_done(py::Object cache) {
  if (is_authenticated(cache)) co_return;
  const py::Object response = co_await auth_mcp_login();
  if (!response.get("success").is_true()) {
    const py::Str reason = response.get("error").get("message").text();
    throw refusal(reason.or_text("自动建立 VORN 隔离登录态失败"));
  }
  // A reported success is not enough, because the caller goes on to read the session from this
  // very cache.
  if (!is_authenticated(cache)) throw refusal("VORN 隔离登录态未保存成功");
}

}  // namespace

void create_login_locks() {
  login_locks.set(WeakKeyDictionary());
  login_locks_guard.set(py::Lock());
}

py::Task<void> ensure_logged_in(py::Object cache, py::Str scope) {
  if (is_authenticated(cache)) co_return;
  const auto log_in = [&] { return log_in_unless_done(cache); };
  co_await py::async_with(login_lock(scope), log_in);
}

}  // namespace kelvra::identity
