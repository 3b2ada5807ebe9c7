/*
 * Turns the dict of validated rules into the Rules that the planner reasons on, taking only the
 * sections asked for. Names in the rules' cross lists become positions among a slot's values, so
 * slots are filled first and the lists resolved against them. Later code can then compare sets of
 * numbers instead of texts.
 */
#include "rules.h"

#include "rules_detail.h"

namespace kelvra::planner {
namespace {

// The indices of the named values; names that are none of the slot's are left out.
ValueSet indices_of(const Slot& slot, const py::List& names) {
  ValueSet indices;
  for (const py::Object& name : names) {
    if (const auto text = name.try_as<py::Str>()) {
      if (const auto index = slot.index_of(*text)) indices.push_back(*index);
    }
  }
  // unique drops only neighbouring repeats, so the sort must come first: 2, 0, 2 becomes 0, 2. Set
  // intersection elsewhere relies on this order.
  std::ranges::sort(indices);
  indices.erase(std::ranges::unique(indices).begin(), indices.end());
  return indices;
}

// Readers of rules that validate_rules returned.

Terms read_terms(const py::Object& list) {
  Terms terms;
  for (const py::Object& entry : list.as<py::List>()) terms.emplace_back(entry.as<py::Str>());
  return terms;
}

// A list whose flag is not set stays empty, and its key is not looked up.
Record read_record(const py::Object& record, unsigned sections) {
  Record read;
  if (sections & TERMS) read.terms = read_terms(record.item("terms"));
  if (sections & PATTERNS) read.patterns = read_terms(record.item("description_patterns"));
  return read;
}

}  // namespace

namespace rules_detail {

std::vector<Text> field_names(const Terms& terms) {
  std::vector<Text> names;
  for (const Term& term : terms) names.push_back(term.text.code_points());
  return names;
}

// The result has one entry for each value of the slot, in the same order, so a value's index finds
// its list. A value with no list keeps an empty set.
std::vector<ValueSet> lists_by_value(const Slot& slot, const py::Dict& lists, const Slot& of) {
  std::vector<ValueSet> result(slot.values.size());
  for (std::size_t index = 0; index < slot.values.size(); ++index) {
    if (const auto list = lists.find(slot.values[index].key)) {
      result[index] = indices_of(of, list->as<py::List>());
    }
  }
  return result;
}

}  // namespace rules_detail

// Members are initialised in the order they are declared, so text is already filled when match is
// made from it. Declaring match first would normalise a text not yet constructed.
Term::Term(py::Str normalised) : text(std::move(normalised)), match(normalized(text)) {}

// A Slot starts out as platform; setting each kind here keeps it right for slots that the rules
// never mention.
Rules::Rules() {
  for (std::size_t index = 0; index < SLOT_COUNT; ++index) slots[index].kind = SlotKind(index);
}

std::optional<std::size_t> Rules::domain_index(const char* name) const {
  for (std::size_t index = 0; index < domains.size(); ++index) {
    if (domains[index].name == name) return index;
  }
  return py::None;
}

const char* name_of(SlotKind kind) { return SLOT_NAMES[std::size_t(kind)]; }

std::optional<SlotKind> slot_kind(const py::Str& name) {
  for (std::size_t index = 0; index < SLOT_COUNT; ++index) {
    if (name == SLOT_NAMES[index]) return SlotKind(index);
  }
  return py::None;
}

std::optional<std::size_t> Slot::index_of(const py::Str& name) const {
  for (std::size_t index = 0; index < values.size(); ++index) {
    if (values[index].name == name) return index;
  }
  return py::None;
}

// DOMAINS and SLOTS choose which records are read, TERMS and PATTERNS which lists inside them:
// DOMAINS | PATTERNS gives domains with patterns but empty terms. COMPATIBILITY and PLATFORM_SCOPE
// need SLOTS as well, since without slot values their results are empty.
Rules read_rules(const py::Dict& validated, unsigned sections) {
  Rules rules;
  if (sections & METRIC_TERMS) rules.metric_terms = read_terms(validated.at("metric_terms"));
  if (sections & DOMAINS) {
    for (const auto& [key, record] : validated.at("domains").as<py::Dict>()) {
      rules.domains.push_back({key.as<py::Str>(), read_record(record, sections)});
    }
  }
  if (sections & SLOTS) {
    for (const auto& [key, values] : validated.at("slots").as<py::Dict>()) {
      const auto kind = slot_kind(key.as<py::Str>());
      // An unknown slot name is passed over and does not enter slot_order, so what walks that
      // order meets only known kinds.
      if (!kind) continue;
      Slot& slot = rules.slots[std::size_t(*kind)];
      slot.kind = *kind;
      rules.slot_order.push_back(*kind);
      for (const auto& [value_key, record] : values.as<py::Dict>()) {
        slot.values.push_back({value_key, value_key.str(), read_record(record, sections)});
      }
    }
  }
  if (sections & FILTER_FIELDS) {
    const py::Object fields = validated.at("filter_fields");
    // Position 0 is platform and 1 is ad_type, the order that filter_fields_of counts on.
    for (std::size_t index = 0; index < 2; ++index) {
      rules.filter_fields[index] = rules_detail::field_names(
          read_terms(fields.item(rules_detail::FILTER_FIELD_KEYS[index])));
    }
  }
  if (sections & COMPATIBILITY) {
    const py::Dict by_ad_type =
        validated.at("compatibility").item("ad_type_platform").as<py::Dict>();
    rules.ad_type_platforms = rules_detail::lists_by_value(
        rules.slot(SlotKind::ad_type), by_ad_type, rules.slot(SlotKind::platform));
  }
  if (sections & PLATFORM_SCOPE) {
    const py::Dict members = validated.at("platform_scope").item("members").as<py::Dict>();
    const Slot& platform = rules.slot(SlotKind::platform);
    // The members of a platform are platforms themselves, so the same slot gives both the entries
    // and the indices in them.
    rules.platform_members = rules_detail::lists_by_value(platform, members, platform);
  }
  return rules;
}

}  // namespace kelvra::planner
