/*
 * Adapts the planner's typed reading of rules, questions and cards to plain dicts and texts.
 * Questions and cards take the same path: read_rules loads the parts of the rules that the reading
 * needs, the planner works on the result, and to_dict turns it back into a dict. The label and
 * term lookups walk the rules dict directly and treat absent parts as empty.
 */
#include "schema.h"

#include "extension/set.h"

namespace kelvra::planner::schema {
namespace {

constexpr py::Import Callable{"collections.abc", "Callable"};

// `value or {}` for a value read with dict.get.
py::Object or_empty(const py::Object& value) { return value.truthy() ? value : py::Dict(); }

}  // namespace

bool term_matches(const py::Str& term, const py::Str& text) {
  return term_occurs(normalized(term), normalized(text));
}

py::Dict validated_rules(const py::Object& rules) { return validate_rules(rules).copy; }

// The first term with a non-ASCII character wins, else the value's own name, both in upper case.
// Terms "fb" and "脸书" give "脸书"; for the value "facebook" with "fb" alone the result is
// "FACEBOOK".
py::Str slot_value_label(const py::Dict& rules, const py::Str& slot_name, const py::Str& value) {
  const py::Object values = or_empty(or_empty(rules.get("slots")).get(slot_name));
  const py::Object record = values.get(value, py::Dict());
  for (const py::Object& term : py::each(record.get("terms").or_else(py::List()))) {
    const py::Str text = term.str();
    if (!text.is_ascii()) return text.upper();
  }
  return value.upper();
}

py::Object all_slot_terms(const py::Dict& rules) {
  py::Set terms;
  for (const py::Object& values : py::each(or_empty(rules.get("slots")).call("values"))) {
    for (const py::Object& record : py::each(values.call("values"))) {
      for (const py::Object& term : py::each(record.get("terms").or_else(py::List()))) {
        // Different spellings fall together once normalised, and a term with nothing left is
        // dropped.
        const py::Str normal = normalize(term);
        if (!normal.empty()) terms.add(normal);
      }
    }
  }
  return py::FrozenSet::of(terms);
}

py::Dict extract_query_semantics(const py::Str& query, const py::Dict& rules) {
  const Rules read = read_rules(rules, METRIC_TERMS | DOMAINS | SLOTS | TERMS);
  return to_dict(read_semantics(normalized(query), read), read);
}

py::Dict profile_card(const py::Dict& card, const py::Dict& rules) {
  const Rules read = read_rules(rules, DOMAINS | SLOTS | FILTER_FIELDS | COMPATIBILITY | PATTERNS);
  return to_dict(planner::profile_card(card_text(card), read), card, read);
}

// Builds Callable[[str, str], list[tuple[int, int]]] from the inside out.
py::Object span_finder_type() {
  const py::Object integer = py::class_of<py::Int>();
  const py::Object text = py::class_of<py::Str>();
  const py::Object span =
      py::class_of<py::Tuple>().call("__class_getitem__", py::Tuple{integer, integer});
  const py::Object spans = py::class_of<py::List>().call("__class_getitem__", span);
  return Callable.call("__class_getitem__", py::Tuple{py::List{text, text}, spans});
}

}  // namespace kelvra::planner::schema
