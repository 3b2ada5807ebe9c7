#include "redaction.h"

namespace kelvra::insight {
namespace {

constexpr auto I = py::Regex::IGNORE_CASE;

// `\b` counts Chinese as word characters, so the boundaries here are ASCII ones: a secret that
// follows a Chinese word directly must still be found. Chinese text separates a key from its value
// with the full-width colon and equals sign as often as with the ASCII ones. A value that opens
// with a quote is the whole quoted text, to the closing quote of its kind or the end of the text,
// so that a secret with a space or comma in it is never cut in two. A cookie's value is all of its
// name=value pairs joined by semicolons, up to the first text that is no such pair: feedback is
// folded to one line, so the end of the header cannot be told from the words after it.
constexpr py::Regex EMAIL{R"((?a:\b)[A-Z0-9._%+-]+@[A-Z0-9.-]+\.[A-Z]{2,}(?a:\b))", I};
constexpr py::Regex WINDOWS_USER_PATH{R"((?i)(?a:\b)[A-Z]:\\Users\\[^\\\s]+\\[^\s|]*)"};
constexpr py::Regex AUTHORIZATION{
    R"((?i)(?a:\b)authorization(?a:\b)\s*[:=：＝]\s*)"
    R"((?:(["'])(?:\\.|(?!\1)[^\\])+\1?|(?:(?:bearer|basic)\s+)?[^\s|]+))"};
constexpr py::Regex SECRET{
    R"((?i)(["']?(?<![A-Za-z0-9])(?:api[_ -]?key|token|(?P<cookie>cookie)|authorization|webhook)"
    R"(|password|secret)(?a:\b)["']?\s*[:=：＝]\s*)(?:(?P<quote>["'])(?:\\.|(?!(?P=quote))[^\\])+)"
    R"(|(?(cookie)[^"',}\s|;=]+=[^"',}\s|;]*(?:\s*;\s*[^"',}\s|;=]+=[^"',}\s|;]*)*|(?!)))"
    R"(|(?:(?:bearer|basic)\s+)?[^"',}\s|]+))"};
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

const Replacement REPLACEMENTS[] = {
    {EMAIL, "[邮箱已脱敏]"},
    {WINDOWS_USER_PATH, "[本地路径已脱敏]"},
    {AUTHORIZATION, "Authorization=[凭据已脱敏]"},
    {SECRET, R"(\1\g<quote>[凭据已脱敏])"},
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
  py::Str text = py::Str(" ").join(value.text().split());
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
