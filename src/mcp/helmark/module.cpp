// The credential binding: ties the identity of an MCP request to a Vorn session that belongs to it.
#include "extension/module.h"

#include "binding.h"
#include "login.h"
#include "refusal.h"

using namespace kelvra;
using namespace kelvra::identity;

KELVRA_MODULE(helmark, m) {
  m.doc("The trusted binding of an MCP request to Vorn credentials.");
  // Has to happen before the first bind_request, whose login path reads both globals.
  create_login_locks();

  m.exception(VornCredentialBindingError, "No trusted binding can be made.", py::RuntimeError);
  // bind_remote and bind_stdio fill these fields by position, so a change of order here must be
  // made there too. runtime_auth stays last because bind_remote omits it and relies on the
  // default.
  m.record(
      VornCredentialBinding, "A request's credentials. Only scope and e-mail may be stored.",
      {py::field<py::Str>("credential_scope"), py::field<py::Str>("user_email"),
       py::field<py::Str>("session_id").secret(), py::field<std::optional<py::Str>>("jwt").secret(),
       py::field<std::optional<py::Tuple>>("runtime_auth").secret().defaults_to(py::None)});

  // Keyword-only, so that a session and a token cannot be swapped by position.
  m.def<&bind_request>("ensure_helmark", "Returns the current request's binding, logging in first.",
                       py::keyword_only, py::arg("provided_session") = py::None,
                       py::arg("provided_jwt") = py::None);
}
