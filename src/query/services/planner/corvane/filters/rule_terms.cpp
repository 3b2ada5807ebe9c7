/*
 * Reads the intent rules and turns their wording into normalised term collections, then uses those
 * to tell whether a code is only generic slot wording. Each public reader loads the rules through
 * the same helper and treats a missing section or list as empty. Sets serve membership tests,
 * while the vectors keep the order of the rules.
 */
#include "components.h"

#include "../text.h"

namespace kelvra::corvane {

namespace {

// The intent rules, or None when they cannot be read.
py::Object readable_rules() {
  try {
    return load_rules_resource();
  } catch (const py::Error& error) {
    // Only a failed read or a bad value becomes None; other errors still reach the caller.
    if (!error.is(py::OSError, py::ValueError)) throw;
    return py::Object();
  }
}

py::Dict section_of(const py::Object& rules, const char* key) {
  const py::Object value = rules.get(key);
  return value.truthy() ? value.as<py::Dict>() : py::Dict();
}

void add_term(const py::Object& term, py::Set& terms) {
  // A term that normalises to nothing is dropped, since an empty entry would let an empty part of
  // a code count as generic.
  const py::Str normalized = normalize_component_value(term.as<py::Str>());
  if (!normalized.empty()) terms.add(normalized);
}

// The terms of every value of one slot of the rules, normalised, into `terms`.
void add_slot_terms(const py::Object& slot, py::Set& terms) {
  if (!slot.is<py::Dict>()) return;
  for (const auto& record : slot.as<py::Dict>()) {
    if (!record.value.is<py::Dict>()) continue;
    for (const py::Object& term : py::each(record.value.get("terms").or_else(py::List())))
      add_term(term, terms);
  }
}

}  // namespace

py::Set generic_slot_terms() {
  const py::Object rules = readable_rules();
  py::Set terms;
  for (const auto& slot : section_of(rules, "slots")) add_slot_terms(slot.value, terms);
  // Here a field maps straight to its list of names, with no inner "terms" record as slots and
  // domains have.
  for (const auto& field : section_of(rules, "filter_fields")) {
    for (const py::Object& name : py::each(field.value.or_else(py::List()))) add_term(name, terms);
  }
  for (const auto& domain : section_of(rules, "domains")) {
    if (!domain.value.is<py::Dict>()) continue;
    for (const py::Object& term : py::each(domain.value.get("terms").or_else(py::List())))
      add_term(term, terms);
  }
  return terms;
}

std::vector<py::Str> metric_terms() {
  std::vector<py::Str> terms;
  for (const py::Object& term :
       py::each(readable_rules().get("metric_terms").or_else(py::List()))) {
    const py::Str normalized = normalize_component_value(term.as<py::Str>());
    if (!normalized.empty()) terms.push_back(normalized);
  }
  return terms;
}

py::Set platform_terms() {
  py::Set terms;
  add_slot_terms(section_of(readable_rules(), "slots").get("platform"), terms);
  return terms;
}

// Unlike the other readers, gives the terms as the rules write them, not normalised, and skips
// those that are not strings.
std::vector<py::Str> platform_member_terms(const py::Str& member) {
  std::vector<py::Str> terms;
  const py::Object slot = section_of(readable_rules(), "slots").get("platform");
  if (!slot.is<py::Dict>()) return terms;
  const py::Object record = slot.as<py::Dict>().get(member);
  if (!record.is<py::Dict>()) return terms;
  for (const py::Object& term : py::each(record.get("terms").or_else(py::List()))) {
    if (term.is<py::Str>()) terms.push_back(term.as<py::Str>());
  }
  return terms;
}

// Builds the generic set on each call; a caller testing many codes can build it once and pass it
// in.
bool is_slot_wording(const py::Str& code) { return is_slot_wording(code, generic_slot_terms()); }

bool is_slot_wording(const py::Str& code, const py::Set& generic) {
  const py::Str normalized = normalize_component_value(code);
  const std::vector<py::Str> parts = normalized.split("-");
  // With "north" and "shop" in the set, "north-shop" passes by its parts; "north-9" fails unless
  // "9" or "north 9" is also there.
  return generic.contains(normalized.replace("-", " ")) ||
         std::ranges::all_of(parts, [&](const py::Str& part) { return generic.contains(part); });
}

}  // namespace kelvra::corvane
