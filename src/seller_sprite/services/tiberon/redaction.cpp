#include "redaction.h"

#include "outside.h"
#include "scheduler.h"
#include "shared/common/secrets.h"

namespace kelvra::tiberon {

// A credential is written as its key, as it stood, then "=***", whatever separator, quotes and
// spaces stood there; a secret without a key, such as a bare bearer token or the user info of a
// link, becomes "***" in place.
py::Str redact_secrets(const py::Str& text) {
  const std::u32string points = text.code_points();
  const std::u32string_view view = points;
  return py::Str(secrets::rewrite(view, [&](std::u32string& out, const secrets::Secret& secret) {
    if (secret.shape == secrets::Shape::keyed) {
      out.append(view.substr(secret.start, secret.key_end - secret.start)).append(U"=***");
    } else {
      out.append(view.substr(secret.start, secret.value_start - secret.start)).append(U"***");
    }
  }));
}

py::Object error_payload(const py::Object& error) {
  const py::Object payload = error_to_dict(error);
  if (auto map = payload.try_as<py::Dict>()) {
    if (const auto message = map->get("message").try_as<py::Str>()) {
      map->set("message", logged_message(*message));
    }
  }
  return payload;
}

bool redact_traceback(const py::Object& record) {
  static constexpr py::Import Formatter{"logging", "Formatter"};
  const py::Object info = record.attr("exc_info");
  if (info.truthy() && !record.attr("exc_text").truthy()) {
    const py::Str traceback = Formatter().call("formatException", info).as<py::Str>();
    record.set_attr("exc_text", redact_secrets(traceback));
  }
  return true;
}

bool is_credential_key(const py::Str& name) {
  return secrets::is_credential_key(name.code_points());
}

}  // namespace kelvra::tiberon
