#include "redaction.h"

#include <algorithm>
#include <limits>

#include "emails.h"
#include "shared/common/characters.h"
#include "shared/common/secrets.h"

namespace kelvra::insight {
namespace {

constexpr auto I = py::Regex::IGNORE_CASE;

// The module's constant: the redaction finds the same addresses in one pass (`redact_emails`).
// `\b` counts Chinese as word characters, so the boundaries here are ASCII ones: a secret that
// follows a Chinese word directly must still be found.
constexpr py::Regex EMAIL{R"((?a:\b)[A-Z0-9._%+-]+@[A-Z0-9.-]+\.[A-Z]{2,}(?a:\b))", I};
constexpr py::Regex WINDOWS_USER_PATH{R"((?i)(?a:\b)[A-Z]:\\Users\\[^\\\s]+\\[^\s|]*)"};
// The two credential expressions, for callers that look for these shapes. The redaction itself
// takes credentials out with the shared secret finder, which finds every text that these match
// and the shapes they miss: other key spellings, values in quotes or brackets, bare bearer tokens,
// the user info of any link.
constexpr py::Regex AUTHORIZATION{
    R"((?i)(?a:\b)authorization(?a:\b)\s*[:=：＝]\s*(?:bearer\s+)?[^\s|]+)"};
constexpr py::Regex SECRET{
    R"((?i)(["']?(?<![A-Za-z0-9])(?:api[_ -]?key|token|cookie|authorization|webhook|password)"
    R"(|secret)(?a:\b)["']?\s*[:=：＝]\s*["']?\s*)[^"',}\s|]+)"};
constexpr py::Regex OPENAI_KEY{R"((?a:\b)sk-[A-Za-z0-9_-]{8,}(?a:\b))"};
constexpr py::Regex JWT{
    R"((?a:\b)eyJ[A-Za-z0-9_-]{5,}\.[A-Za-z0-9_-]{5,}\.[A-Za-z0-9_-]{5,}(?a:\b))"};
constexpr py::Regex URL{R"(https?://[^\s|]+)", I};

const NamedPattern PATTERNS[] = {
    {"EMAIL_PATTERN", EMAIL},
    {"WINDOWS_USER_PATH_PATTERN", WINDOWS_USER_PATH},
    {"AUTHORIZATION_PATTERN", AUTHORIZATION},
    {"SECRET_PATTERN", SECRET},
    {"OPENAI_KEY_PATTERN", OPENAI_KEY},
    {"JWT_PATTERN", JWT},
    {"URL_PATTERN", URL},
};

constexpr std::u32string_view CREDENTIAL_MARKER = U"[凭据已脱敏]";
constexpr std::u32string_view AUTHORIZATION_WORD = U"Authorization";

// A key and its separator stay, and so do the quotes around a value; an authorization header
// written as such becomes "Authorization=[凭据已脱敏]", after what stood before the word in its
// key (Proxy-) and with the marks that stood after it (X-Authorization__). A secret without a key
// is replaced where it stands; a scheme word before it stays.
std::u32string redact_credentials(std::u32string_view text) {
  return secrets::rewrite(text, [&](std::u32string& out, const secrets::Secret& secret) {
    if (secret.shape == secrets::Shape::keyed && secret.key == secrets::Key::authorization &&
        !secret.key_quoted && !secret.spoken) {
      // The word's letters, which characters that show nothing may stand between.
      const auto is_letter = [&](std::size_t at) {
        return py::is_ascii_alnum(secrets::fold_width(text[at]));
      };
      std::size_t word_end = secret.key_end;
      while (!is_letter(word_end - 1)) --word_end;
      std::size_t word = word_end;
      for (std::size_t letters = 0; letters < AUTHORIZATION_WORD.size(); --word) {
        if (is_letter(word - 1)) ++letters;
      }
      out.append(text.substr(secret.start, word - secret.start))
          .append(AUTHORIZATION_WORD)
          .append(text.substr(word_end, secret.key_end - word_end))
          .append(U"=")
          .append(CREDENTIAL_MARKER);
      return;
    }
    out.append(text.substr(secret.start, secret.value_start - secret.start))
        .append(CREDENTIAL_MARKER)
        .append(text.substr(secret.value_end, secret.end - secret.value_end));
  });
}

struct Replacement {
  const py::Regex& pattern;
  const char* marker;
};

// After the addresses and paths.
const Replacement REPLACEMENTS[] = {
    {OPENAI_KEY, "[凭据已脱敏]"},
    {JWT, "[凭据已脱敏]"},
    {URL, "[链接已脱敏]"},
};

constexpr const char* SHORT_FIELDS[] = {"feedback_type", "severity",   "source",
                                        "system_alias",  "skill_name", "command_name",
                                        "mcp_tool_name", "app_version"};
constexpr const char* FREE_TEXT_FIELDS[] = {"title", "content", "error_message", "reason",
                                            "fix_suggestion"};

}  // namespace

std::span<const NamedPattern> redaction_patterns() { return PATTERNS; }

py::Str safe_model_text(const py::Object& value, std::size_t maximum) {
  // Credentials come out first: an address rule that ran before would take the host of a link's
  // user info for an address and leave the start of the password before it.
  std::u32string line = redact_credentials(secrets::fold_white_space(value.text().code_points()));
  std::ranges::replace(line, U'\n', U' ');
  py::Str text =
      WINDOWS_USER_PATH.replace(redact_emails(py::Str(line), U"[邮箱已脱敏]"), "[本地路径已脱敏]");
  for (const auto& [pattern, marker] : REPLACEMENTS) text = pattern.replace(text, marker);
  return text.head(maximum);
}

// A maximum beyond any text's length keeps every text whole, and one below zero keeps nothing.
py::Str sanitize_feedback_text(const py::Object& value, const py::StrictInt& maximum) {
  return safe_model_text(
      value, static_cast<std::size_t>(maximum.clamp(0, std::numeric_limits<std::int64_t>::max())));
}

py::Dict model_feedback(const py::Dict& item, const py::Str& period) {
  py::Dict record{{"feedback_uuid", item.at("feedback_uuid")}, {"period", period}};
  for (const char* field : SHORT_FIELDS) {
    const py::Object value = item.get(field);
    if (!value.is_none()) record.set(field, safe_model_text(value, SHORT_FIELD_MAXIMUM));
  }
  for (const char* field : FREE_TEXT_FIELDS) {
    const py::Object value = item.get(field);
    if (value.truthy()) record.set(field, safe_model_text(value, DEFAULT_MAXIMUM));
  }
  return record;
}

}  // namespace kelvra::insight
