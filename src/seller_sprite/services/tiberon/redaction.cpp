#include "redaction.h"

#include "extension/regex.h"

namespace kelvra::tiberon {
namespace {

// The names under which a credential is written, in any letter case; the expression below
// spells the same list. The scheduler's own credentials are a jwt and a session id, and Seller
// Sprite answers in Chinese.
constexpr const char* CREDENTIAL_KEYS[] = {
    "password",      "passwd",        "pwd",        "token",         "access_token",
    "refresh_token", "session_token", "session_id", "sessionid",     "jwt",
    "api_key",       "apikey",        "api-key",    "x-mcp-api-key", "secret",
    "cookie",        "authorization", "密码",       "令牌",
};

// A credential: the key, not glued to ASCII letters or digits before it (so a Chinese word may
// stand right before it), or else the last part of a longer key joined by "_" or "-", such as
// client_secret or X-Auth-Token, which is kept whole (a match starts only at a joined key's first
// part, so each is tried once); a closing quote as in JSON, escaped or typographic, a colon or
// equals sign, ASCII or full-width, and the value on the same line (a key that ends its line has
// none, and the next line is left alone). A quoted value is the whole quoted text, to its closing
// quote or the end of the line:
// - escaped quotes, as JSON inside a JSON string or a repr writes them (\" or \'), close at the
//   same quote behind as many backslashes; a quote behind more of them is escaped once more and
//   belongs to the value, one behind fewer closes the text around it and ends the value;
// - a plain quote closes at the same quote that no backslash escapes;
// - typographic quotes close at their closing partner, full-width ones at themselves.
// Else the value runs up to white space, a comma, a semicolon or a closing brace or bracket; an
// authorization value takes in its scheme word, as in "Bearer <token>", and a cookie's pairs run
// to the end of its header line.
constexpr py::Regex SECRET{
    R"((?<![A-Za-z0-9_])(?<![A-Za-z0-9]-)((?:[A-Za-z0-9]+[_-])*)"
    R"((?:(?P<authorization>authorization)|(?P<cookie>cookie))"
    R"(|x-mcp-api-key|api[_-]?key|access_token|refresh_token|session_token|session_?id)"
    R"(|password|passwd|pwd|token|jwt|secret|密码|令牌))(?:\\*["']|[”’＂＇])?\s*[:=：＝][^\S\r\n]*)"
    R"((?:(?P<escaped>\\+)(?P<escaped_quote>["']))"
    R"((?:(?P=escaped)\\+(?P=escaped_quote)|\\+(?!\\|(?P=escaped_quote)))"
    R"(|(?!(?P=escaped_quote))[^\\\r\n])*(?:(?P=escaped)(?P=escaped_quote))?)"
    R"(|(?P<quote>["'])(?:\\[^\r\n]|(?!(?P=quote))[^\\\r\n])*(?P=quote)?)"
    R"(|[“”][^”\r\n]*”?|[‘’][^’\r\n]*’?|＂[^＂\r\n]*＂?|＇[^＇\r\n]*＇?)"
    R"(|(?(authorization)(?:[A-Za-z][\w-]*[ \t]+)?)(?(cookie)[^\r\n]+|[^\s,;}\]]+)))",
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
