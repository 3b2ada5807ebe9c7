#include "redaction.h"

#include "extension/regex.h"

namespace kelvra::tiberon {
namespace {

// The names under which a credential is written, in any letter case; the expression below
// spells the same list.
constexpr const char* CREDENTIAL_KEYS[] = {
    "password",      "passwd", "pwd",    "access_token",  "refresh_token",
    "session_token", "token",  "cookie", "authorization",
};

// A credential: the key at a word boundary (a closing quote may follow it, as in JSON), a colon
// or equals sign, and the value up to white space, a comma, a semicolon or a closing brace or
// bracket. An authorization value also takes in its scheme word, as in "Bearer <token>".
constexpr py::Regex SECRET{
    R"(\b((authorization)|password|passwd|pwd|access_token|refresh_token|session_token|token)"
    R"(|cookie)["']?\s*[:=]\s*(?(2)(?:[A-Za-z][\w-]*\s+)?)[^\s,;}\]]+)",
    py::Regex::IGNORE_CASE};

}  // namespace

py::Str redact_secrets(const py::Str& text) { return SECRET.replace(text, py::Str(R"(\1=***)")); }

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
  const py::Str key = name.strip().lower();
  for (const char* candidate : CREDENTIAL_KEYS) {
    if (key == py::Str(candidate)) return true;
  }
  return false;
}

}  // namespace kelvra::tiberon
