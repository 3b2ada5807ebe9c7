// The planner's text helpers: how labels, enumeration values and lists are compared and cleaned.
#pragma once

#include "../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// NFKC, full case folding and trimming; any value that is no text gives "".
py::Str normalize(const py::Object& value);
// As normalize, with every white-space character removed: "Amazon SC" equals "amazonsc".
py::Str normalize_enum(const py::Str& value);
// The truthy items in first-seen order, without repeats.
py::List deduplicate(const py::Object& values);
// The intent rules shipped with the package, read and parsed again on every call.
py::Object load_rules_resource();

// The passages of a text that its question refuses, as time_scope finds them: offsets into the text
// passed in.
planner::Spans negated_spans(const py::Str& text);
// Every occurrence of `needle` in `text`, overlapping ones included.
planner::Spans all_occurrences(const py::Str& text, const py::Str& needle);
inline bool inside(const planner::Span& inner, const planner::Span& outer) {
  return outer.start <= inner.start && inner.end <= outer.end;
}
inline bool strictly_inside(const planner::Span& inner, const planner::Span& outer) {
  return inside(inner, outer) && outer.end - outer.start > inner.end - inner.start;
}

// Where `form`, anchored at its end ($), matches in the `reach` code points of the text before
// `end`: 占全公司的 before a share word. None where it does not.
std::optional<std::size_t> written_before(const py::Regex& form, std::size_t reach,
                                          const py::Str& text, std::size_t end);

// `value.get(key)` when that is a dict, else a new empty one; likewise for lists.
py::Dict dict_at(const py::Object& value, const char* key);
py::List list_at(const py::Object& value, const char* key);
// The dicts of the list at `key` (the dimensions, metrics or filters of an execution reference),
// skipping what is no dict.
std::vector<py::Dict> dicts_at(const py::Object& value, const char* key);
// Whether `value` is the text `text`; None and other types are not.
inline bool is_text(const py::Object& value, const char* text) { return value == py::Str(text); }
// `str(value)`, and "" for None.
py::Str text_of(const py::Object& value);

// A passage quoted back in an ask: “红色款”. One of many characters (颜色 written a thousand times)
// is quoted by its first ones and its length, so that the ask stays within the size a plan may
// have: “颜色颜色…”（共8000字）.
py::Str quoted_passage(const py::Str& passage);

}  // namespace kelvra::corvane
