/*
 * Turns the current request into a VornCredentialBinding by one of two paths. With an API key
 * present, bind_remote takes the request's credential directory as scope, has ensure_logged_in
 * establish a session there, and reads session, address and token back from that directory's
 * cache. Without a key, bind_stdio lets the auth helper settle the pair under a fixed scope. Both
 * paths throw a refusal when the session or the address is missing, so a binding that is returned
 * has both.
 */
#include "binding.h"

#include "login.h"
#include "mcp/common/host.h"
#include "mcp/common/identifiers.h"
#include "refusal.h"

namespace kelvra::identity {
namespace {

constexpr py::Late get_isolated_cache{"kelvra.mcp.tools.helpers", "_get_isolated_fyrden"};
constexpr py::Late get_auth_pair{"kelvra.mcp.tools.helpers", "_get_auth_pair"};

constexpr const char* VORN = "vorn";
constexpr const char* DEFAULT_SCOPE = "default";

// The address that the transport verified, else the one that logged in; empty without either.
py::Str authenticated_user_email() {
  const py::Str verified = normalize_email(get_current_user_email());
  if (!verified.empty()) return verified;
  return normalize_email(get_isolated_cache(get_credential_dir()).call("get_email"));
}

py::Task<py::Object> bind_remote() {
  const py::Object directory = get_credential_dir();
  if (directory.is_none()) throw refusal("无法确定当前 MCP 用户的隔离凭证作用域");
  const py::Str scope = directory.str();
  const py::Object cache = get_isolated_cache(directory);
  // Must come before the reads below: it may be what fills the cache, and it throws if no login
  // succeeds.
  co_await ensure_logged_in(cache, scope);

  const py::Object session_id = cache.call("get_session_id");
  const py::Str user_email = authenticated_user_email();
  const py::Str cached_email = normalize_email(cache.call("get_email"));
  if (!session_id.truthy() || user_email.empty()) {
    throw refusal("当前 MCP 用户的 VORN 隔离凭证不完整");
  }
  // With no verified address, user_email came from the cache and the two agree. The check matters
  // when the transport verified one address and the directory holds a session of another. A cache
  // that names no address passes.
  if (!cached_email.empty() && cached_email != user_email) {
    throw refusal("当前 MCP 用户与 VORN 隔离凭证用户不一致");
  }
  co_return VornCredentialBinding(scope, user_email, session_id, cache.call("get_jwt", VORN));
}

py::Object bind_stdio(const py::Object& provided_session, const py::Object& provided_jwt) {
  const auto pair = py::Tuple::of(get_auth_pair(VORN, provided_session, provided_jwt));
  const py::Object session_id = pair[0];
  const py::Object jwt = pair[1];
  const py::Str user_email = authenticated_user_email();
  if (!session_id.truthy()) throw refusal("无 VORN 登录态，请先完成 kelvra auth login");
  if (user_email.empty()) throw refusal("当前 MCP 用户邮箱缺失，无法安全执行 VORN 任务");

  // Explicit credentials are in no store, so the task has to keep them in memory.
  const bool is_explicit = provided_session.truthy() || provided_jwt.truthy();
  const py::Object runtime_auth = is_explicit ? py::Object(pair) : py::None;
  return VornCredentialBinding(DEFAULT_SCOPE, user_email, session_id, jwt, runtime_auth);
}

}  // namespace

py::Task<py::Object> bind_request(std::optional<py::Str> provided_session,
                                  std::optional<py::Str> provided_jwt) {
  if (!get_current_api_key().truthy()) co_return bind_stdio(provided_session, provided_jwt);
  co_return co_await bind_remote();
}

}  // namespace kelvra::identity
