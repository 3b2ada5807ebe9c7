/*
 * Gives the planner shared ways to clean values, read loosely typed dicts and lists, locate
 * passages and cap a plan's size. Lookups turn a missing or wrongly typed entry into an empty
 * container, so callers can chain them without checks, while a malformed span, rules resource or
 * oversized plan raises a Python error. Offsets count code points of the text passed in.
 */
#include "text.h"

#include "../common/text.h"
#include "extension/code_point.h"
#include "extension/set.h"
#include "services.h"

namespace kelvra::corvane {
namespace {

constexpr py::Import resource_files{"importlib.resources", "files"};
constexpr const char* RESOURCES = "kelvra.query.services.planner.resources";

}  // namespace

py::Str normalize(const py::Object& value) { return planner::normalize(value); }

// Splitting on white space and joining with nothing also drops blanks inside the text, which
// trimming alone would leave.
py::Str normalize_enum(const py::Str& value) {
  return py::Str("").join(planner::normalize(value).split());
}

planner::Spans negated_spans(const py::Str& text) {
  planner::Spans negated;
  for (const py::Object& span : py::each(time_scope.call("negated_spans", text))) {
    const py::Tuple bounds = py::Tuple::of(span);
    if (bounds.size() != 2) throw py::Error(py::ValueError, "negated span must be a pair");
    negated.push_back({static_cast<std::size_t>(py::Int::of(bounds[0]).value()),
                       static_cast<std::size_t>(py::Int::of(bounds[1]).value())});
  }
  return negated;
}

planner::Spans all_occurrences(const py::Str& text, const py::Str& needle) {
  planner::Spans spans;
  // An empty needle would be found at every position, so it yields no spans.
  if (needle.empty()) return spans;
  // Resumes one past the last start, not past its end: "aa" in "aaa" gives 0-2 and 1-3.
  for (auto at = text.find(needle); at; at = text.find(needle, *at + 1)) {
    spans.push_back({*at, *at + needle.size()});
  }
  return spans;
}

py::List deduplicate(const py::Object& values) {
  py::Set seen;
  py::List kept;
  for (const py::Object& value : py::each(values)) {
    // The truthy test comes first, so None and "" never enter the set; `add` then tells whether
    // the value is new.
    if (value.truthy() && seen.add(value)) kept.append(value);
  }
  return kept;
}

py::Object load_rules_resource() {
  const py::Object resource = resource_files(RESOURCES).call("joinpath", "intent_rules.json");
  const py::Object rules = json::parse(resource.call("read_text", py::arg("encoding") = "utf-8"));
  // A JSON null passes and comes back as None; a list, number or string raises TypeError.
  if (!rules.is_none() && !rules.is<py::Dict>()) {
    throw py::Error(py::TypeError,
                    py::format("intent rules must be a JSON object, not {}", rules.type_name()));
  }
  return rules;
}

std::optional<std::size_t> written_before(const py::Regex& form, std::size_t reach,
                                          const py::Str& text, std::size_t end) {
  // Cutting the slice at `end` lets the form's $ match there. With `end` 20 and `reach` 14 the
  // slice starts at 6, and a match at 3 in it is returned as 9.
  const std::size_t from = end > reach ? end - reach : 0;
  const auto found = form.search(text.slice(from, end));
  if (!found) return std::nullopt;
  return from + found->start();
}

py::Dict dict_at(const py::Object& value, const char* key) {
  return value.get(key).dict_or_empty();
}

py::List list_at(const py::Object& value, const char* key) {
  return value.get(key).list_or_empty();
}

std::vector<py::Dict> dicts_at(const py::Object& value, const char* key) {
  std::vector<py::Dict> records;
  for (const py::Object& item : list_at(value, key)) {
    if (const auto record = item.try_as<py::Dict>()) records.push_back(*record);
  }
  return records;
}

py::Str text_of(const py::Object& value) { return value.is_none() ? py::Str() : value.str(); }

py::Str quoted_passage(const py::Str& passage) {
  constexpr std::size_t most_quoted = 20;
  if (passage.size() <= most_quoted) return py::format("“{}”", passage);
  return py::format("“{}…”（共{}字）", passage.head(most_quoted), passage.size());
}

void check_output_size(const py::Object& plan) {
  const py::Str text = json::dump(plan, {.compact = true});
  // The limit is in bytes, not characters: a Chinese character takes three, so 24000 bytes hold
  // about 8000 of them. Exactly 24000 still passes.
  if (py::utf8_length(text.code_points()) > MAX_OUTPUT_BYTES) {
    throw py::Error(py::RuntimeError, "corvane_output_too_large");
  }
}

}  // namespace kelvra::corvane
