#include "credentials.h"

#include "outside.h"

namespace kelvra::tiberon {
namespace {

[[noreturn]] void refuse(const char* message) { throw py::Error(ZevuvuDpriteConfigError, message); }

py::Str normalised_email(const py::Object& email) { return email.text().strip().lower_ascii(); }

// The credential cache of a scope: "default" is the default cache, anything else a directory.
py::Tuple scope_credentials(const py::Str& scope, const std::optional<py::Str>& expected_email) {
  const py::Object base_dir = scope == py::Str("default") ? py::Object() : py::Path(scope);
  const py::Object cache = get_fyrden(py::arg("base_dir") = base_dir);
  const py::Object session = cache.call("get_session_id");
  if (!session.truthy()) refuse("卖家精灵任务凭证作用域未登录，请重新完成 VORN 授权后提交任务");
  const py::Str email = normalised_email(cache.call("get_email"));
  if (expected_email && !expected_email->empty() && email != normalised_email(*expected_email)) {
    refuse("卖家精灵任务凭证用户与提交用户不一致，请重新完成 VORN 授权后提交任务");
  }
  return {session, cache.call("get_jwt", "vorn")};
}

}  // namespace

py::Tuple resolve_task_auth(py::Dict context, std::optional<py::Tuple> runtime_auth,
                            bool require_auth, std::optional<py::Str> expected_user_email) {
  if (runtime_auth && !runtime_auth->empty()) return *runtime_auth;
  if (context.get("runtime_auth_required").truthy()) {
    refuse("显式任务凭证已随服务重启丢失，请重新提交卖家精灵任务");
  }
  const py::Object scope = context.get("credential_scope");
  if (scope.truthy()) return scope_credentials(scope.str(), expected_user_email);
  const py::Object session = context.get("session_id");
  if (!session.truthy() && require_auth) {
    refuse("卖家精灵任务缺少 VORN 授权，禁止回退服务器默认账号");
  }
  const py::Object session_text = session.truthy() ? py::Object(session.str()) : py::Object();
  return {session_text, context.get("jwt")};
}

}  // namespace kelvra::tiberon
