#include "redaction.h"

#include "emails.h"

namespace kelvra::insight {
namespace {

constexpr auto I = py::Regex::IGNORE_CASE;

// `\b` counts Chinese as word characters, so the boundaries here are ASCII ones: a secret that
// follows a Chinese word directly must still be found. Chinese text separates a key from its value
// with the full-width colon and equals sign as often as with the ASCII ones. A value that opens
// with a quote is the whole quoted text, to its closing quote or the end of the text, so that a
// secret with a space or comma in it is never cut in two:
// - escaped quotes, as JSON inside a JSON string or a repr writes them (\" or \'), close at the
//   same quote behind as many backslashes; a quote behind more of them is escaped once more and
//   belongs to the value, one behind fewer closes the text around it and ends the value;
// - a plain quote closes at the same quote that no backslash escapes;
// - typographic quotes close at their closing partner, full-width ones at themselves; such a
//   value is replaced together with its quotes, as one without blanks always was.
// Escaped quotes with nothing between them are left as they stand, as plain ones are. A cookie's
// value is all of its name=value pairs joined by semicolons, up to the first text that is no such
// pair: feedback is folded to one line, so the end of the header cannot be told from the words
// after it.

// The module's constant: the redaction finds the same addresses in one pass (`redact_emails`).
constexpr py::Regex EMAIL{R"((?a:\b)[A-Z0-9._%+-]+@[A-Z0-9.-]+\.[A-Z]{2,}(?a:\b))", I};
constexpr py::Regex WINDOWS_USER_PATH{R"((?i)(?a:\b)[A-Z]:\\Users\\[^\\\s]+\\[^\s|]*)"};
constexpr py::Regex AUTHORIZATION{
    R"((?i)(?a:\b)authorization(?a:\b)\s*[:=：＝]\s*)"
    R"((?:(?P<escaped>\\+)(?P<escaped_quote>["']))"
    R"((?:(?P=escaped)\\+(?P=escaped_quote)|\\+(?!\\|(?P=escaped_quote)))"
    R"(|(?!(?P=escaped_quote))[^\\])+(?:(?P=escaped)(?P=escaped_quote))?)"
    R"(|(?P<quote>["'])(?:\\.|(?!(?P=quote))[^\\])+(?P=quote)?)"
    R"(|[“”][^”]+”?|[‘’][^’]+’?|＂[^＂]+＂?|＇[^＇]+＇?)"
    R"(|(?:(?:bearer|basic)\s+)?[^\s|]+))"};
constexpr py::Regex SECRET{
    R"((?i)(["']?(?<![A-Za-z0-9])(?:api[_ -]?key|token|(?P<cookie>cookie)|authorization|webhook)"
    R"(|password|secret)(?a:\b)(?:\\*["']|[”’＂＇])?\s*[:=：＝]\s*))"
    R"((?:(?P<open>(?P<escaped>\\+)?(?P<quote>["'])))"
    R"((?(escaped)(?:(?P=escaped)\\+(?P=quote)|\\+(?!\\|(?P=quote))|(?!(?P=quote))[^\\])+)"
    R"(|(?:\\.|(?!(?P=quote))[^\\])+))"
    R"(|[“”][^”]+”?|[‘’][^’]+’?|＂[^＂]+＂?|＇[^＇]+＇?)"
    R"(|(?(cookie)[^"',}\s|;=]+=[^"',}\s|;]*(?:\s*;\s*[^"',}\s|;=]+=[^"',}\s|;]*)*|(?!)))"
    R"(|(?!\\+["'])(?:(?:bearer|basic)\s+)?[^"',}\s|]+))"};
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

struct Replacement {
  const py::Regex& pattern;
  const char* marker;
};

// After the e-mail addresses.
const Replacement REPLACEMENTS[] = {
    {WINDOWS_USER_PATH, "[本地路径已脱敏]"},
    {AUTHORIZATION, "Authorization=[凭据已脱敏]"},
    {SECRET, R"(\1\g<open>[凭据已脱敏])"},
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

py::Str sanitize_feedback_text(const py::Object& value, std::int64_t maximum) {
  py::Str text = redact_emails(py::Str(" ").join(value.text().split()), U"[邮箱已脱敏]");
  for (const auto& [pattern, marker] : REPLACEMENTS) text = pattern.replace(text, marker);
  return text.head(static_cast<std::size_t>(std::max<std::int64_t>(maximum, 0)));
}

py::Dict model_feedback(const py::Dict& item, const py::Str& period) {
  py::Dict record{{"feedback_uuid", item.at("feedback_uuid")}, {"period", period}};
  for (const char* field : SHORT_FIELDS) {
    const py::Object value = item.get(field);
    if (!value.is_none()) record.set(field, sanitize_feedback_text(value, SHORT_FIELD_MAXIMUM));
  }
  for (const char* field : FREE_TEXT_FIELDS) {
    const py::Object value = item.get(field);
    if (value.truthy()) record.set(field, sanitize_feedback_text(value, DEFAULT_MAXIMUM));
  }
  return record;
}

}  // namespace kelvra::insight
