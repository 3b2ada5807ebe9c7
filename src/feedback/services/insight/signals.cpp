/*
 * Builds a comparable line from a feedback's error and uses it to give repeated errors one
 * classification. normalized_problem_signal masks UUIDs and volatile numbers and joins system,
 * operation, code and message with colons. reconcile_repeated_signatures first finds the most
 * confident classification for each line and then copies it to the feedbacks that share the line.
 */
#include "signals.h"

namespace kelvra::insight {
namespace {

// Stored fingerprints are digests of signals masked by exactly these patterns.
constexpr py::Regex UUID{R"(\b[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\b)",
                         py::Regex::IGNORE_CASE};
constexpr py::Regex VOLATILE_NUMBER{
    R"((?i)(\b(?:id|field|alias|row|line|offset|attempt|request_id|task_id|job_id|trace_id)\s*[:=#-]?\s*)\d+\b)"};

// In order of preference: the first field with a value names the operation.
constexpr const char* OPERATION_FIELDS[] = {"skill_name", "mcp_tool_name", "command_name"};

py::Str part(const py::Object& value, const char* fallback) {
  return value.truthy() ? value.str().strip().lower() : py::Str(fallback);
}

py::Str operation_of(const py::Dict& item) {
  for (const char* field : OPERATION_FIELDS) {
    const py::Object value = item.get(field);
    if (value.truthy()) return part(value, "");
  }
  return "unknown_operation";
}

}  // namespace

const py::Regex& uuid_pattern() { return UUID; }
const py::Regex& volatile_number_pattern() { return VOLATILE_NUMBER; }

std::optional<py::Str> normalized_problem_signal(const py::Dict& item) {
  py::Str message = item.get("error_message").text().strip();
  if (message.empty()) return py::None;
  // UUIDs are masked first: after a word such as "id", the number mask would take a UUID's leading
  // digits and the UUID pattern would no longer match. "Task_ID: 42 failed" ends as "task_id:
  // <number> failed".
  message = VOLATILE_NUMBER.replace(UUID.replace(message.lower(), "<uuid>"), R"(\1<number>)");
  message = py::Str(" ").join(message.split());
  return part(item.get("system_alias"), "unknown_system") + ":" + operation_of(item) + ":" +
         part(item.get("error_code"), "unknown_code") + ":" + message;
}

ClassificationMap reconcile_repeated_signatures(const std::vector<py::Dict>& feedbacks,
                                                const ClassificationMap& classifications) {
  // Points into classifications, which must therefore stay unchanged until the second loop has
  // made its copies.
  std::map<py::Str, const Classification*> canonical;
  std::vector<std::optional<py::Str>> signals;
  for (const py::Dict& feedback : feedbacks) {
    signals.push_back(normalized_problem_signal(feedback));
    if (!signals.back()) continue;
    const Classification& own = classifications.at(uuid_of(feedback));
    const auto [held, added] = canonical.try_emplace(*signals.back(), &own);
    if (!added && own.confidence > held->second->confidence) held->second = &own;
  }

  ClassificationMap reconciled;
  for (std::size_t index = 0; index < feedbacks.size(); ++index) {
    const Classification& own = classifications.at(uuid_of(feedbacks[index]));
    // The best one may come last, hence the second loop. With confidences 0.6 and 0.9 on one
    // signal, both feedbacks take the second classification but keep 0.6 and 0.9.
    Classification selected = signals[index] ? *canonical.at(*signals[index]) : own;
    selected.feedback_uuid = own.feedback_uuid;
    selected.confidence = own.confidence;
    reconciled.put(std::move(selected));
  }
  return reconciled;
}

}  // namespace kelvra::insight
