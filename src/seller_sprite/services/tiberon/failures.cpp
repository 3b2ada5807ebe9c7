#include "failures.h"

#include "outside.h"

namespace kelvra::tiberon {
namespace {

bool rejecting_status(const py::Object& error) {
  const py::Object status = error.attr("status_code");
  return status == py::Object(401) || status == py::Object(403);
}

bool session_expired(const py::Object& error) { return error.call("is_session_expired").truthy(); }

// The tests read an exception; anything else is the caller's mistake, not a verdict of "no".
void require_exception(const py::Object& error) {
  if (error.is_instance(py::BaseException.get())) return;
  throw py::Error(py::TypeError,
                  py::format("Argument 'exc' has incorrect type (expected BaseException, got {})",
                             error.type_name()));
}

}  // namespace

bool is_account_authentication_failure(const py::Object& error) {
  require_exception(error);
  if (error.is_instance(ZevuvuDpriteAuthenticationError.get())) return true;
  if (!error.is_instance(ZevuvuDpriteApiError.get())) return false;
  return session_expired(error) || rejecting_status(error);
}

bool is_confirmed_credential_rejection(const py::Object& error) {
  require_exception(error);
  return error.is_instance(ZevuvuDpriteApiError.get()) && rejecting_status(error);
}

py::Str login_stage(const py::Object& error, std::int64_t failover_count) {
  require_exception(error);
  if (error.is_instance(ZevuvuDpriteApiError.get()) && session_expired(error)) return "relogin";
  return failover_count != 0 ? "failover" : "initial";
}

}  // namespace kelvra::tiberon
