// Checks the closed schema of an intent-rules file, and reads what it checked into the rules'
// types on the way.
#include <unordered_set>

#include "extension/set.h"
#include "rules.h"
#include "rules_detail.h"

namespace kelvra::planner {
namespace {

using rules_detail::field_names;
using rules_detail::FILTER_FIELD_KEYS;
using rules_detail::lists_by_value;

constexpr const char* ROOT_KEYS[] = {"schema_version", "domains",        "metric_terms", "slots",
                                     "filter_fields",  "platform_scope", "compatibility"};
constexpr const char* RECORD_KEYS[] = {"terms", "description_patterns"};
constexpr const char* PLATFORM_SCOPE_KEYS[] = {"members", "filter_values"};
constexpr const char* COMPATIBILITY_KEYS[] = {"ad_type_platform"};

// Throws a Python ValueError whose text is "invalid_rules:" and the code. As it never returns,
// callers go on to use the value they have just checked without an else branch.
[[noreturn]] void fail(const py::Str& code) {
  throw py::Error(py::ValueError, py::Str("invalid_rules:") + code);
}

// Whether the keys of `value`, a dict, are exactly these.
bool has_keys(const py::Object& value, std::span<const char* const> keys) {
  // Equal size plus every key present means the two key sets are the same, as long as `keys` holds
  // no duplicates. A value that is no dict gives false rather than an error.
  const auto dict = value.try_as<py::Dict>();
  if (!dict || dict->size() != keys.size()) return false;
  return std::ranges::all_of(keys, [&](const char* key) { return dict->contains(key); });
}

// For names known only at run time: `keys` has to be a Python set or frozenset, which compare
// equal when their elements do, whatever their order.
bool has_keys(const py::Object& value, const py::Object& keys) {
  const auto dict = value.try_as<py::Dict>();
  return dict && py::FrozenSet::of(*dict) == keys;
}

// One to MAX_TEXT_LENGTH characters, each a to z, 0 to 9 or an underscore; the empty name is
// refused.
bool is_value_name(const py::Str& name) {
  return !name.empty() && name.size() <= MAX_TEXT_LENGTH &&
         std::ranges::all_of(name, [](char32_t c) {
           return py::is_ascii_lower(c) || py::is_ascii_digit(c) || c == U'_';
         });
}

// Both tests must hold: a term with an underscore passes as a term unless the pattern is also
// found somewhere in it.
bool names_an_identifier(const py::Str& term) {
  return term.contains("_") && ALIAS_REFERENCE_RE.search(term).has_value();
}

// The same normalized terms twice, in the same order: typed for the rules, and as a Python list
// for the checked copy.
struct TermList {
  Terms terms;
  py::List list;
};

// Keeps the order of the entries and throws at the first bad one, so a returned list has at least
// one term.
TermList validated_list(const py::Object& value, const py::Str& label) {
  const auto list = value.try_as<py::List>();
  if (!list || list->empty()) fail(label + "_must_be_non_empty_list");
  TermList result;
  std::unordered_set<Text> seen;
  for (const py::Object& entry : *list) {
    Term term(normalize(entry));
    // Duplicates are looked for after normalizing, so two entries written differently that
    // normalize to one text are an error, not merged.
    if (term.text.empty() || term.text.size() > MAX_TEXT_LENGTH ||
        !seen.insert(term.text.code_points()).second || names_an_identifier(term.text)) {
      fail(label + "_contains_invalid_value");
    }
    // The text goes into the list before the term is moved from; after the move it could no longer
    // be relied on.
    result.list.append(term.text);
    result.terms.push_back(std::move(term));
  }
  return result;
}

struct ValidatedRecord {
  Record record;
  py::Dict dict;
};

// The label grows on the way down, so an empty list of terms in a domain x is reported as
// "invalid_rules:domains.x.terms_must_be_non_empty_list".
ValidatedRecord validated_record(const py::Object& value, const py::Str& label) {
  if (!has_keys(value, RECORD_KEYS)) fail(label + "_bad_record");
  TermList terms = validated_list(value.item("terms"), label + ".terms");
  TermList patterns =
      validated_list(value.item("description_patterns"), label + ".description_patterns");
  return {{std::move(terms.terms), std::move(patterns.terms)},
          py::Dict{{"terms", terms.list}, {"description_patterns", patterns.list}}};
}

// Appends to `rules.domains` in the dict's own order. The key set is not checked here but in
// validate_rules, before the call.
py::Dict validated_domains(const py::Dict& domains, Rules& rules) {
  py::Dict copy;
  for (const auto& [key, value] : domains) {
    ValidatedRecord record = validated_record(value, py::Str("domains.") + key.str());
    rules.domains.push_back({key.as<py::Str>(), std::move(record.record)});
    copy.set(key, record.dict);
  }
  return copy;
}

py::Dict validated_slots(const py::Dict& slots, Rules& rules) {
  py::Dict copy;
  for (const auto& [key, values] : slots) {
    const py::Str label = py::Str("slots.") + key.str();
    const auto value_dict = values.try_as<py::Dict>();
    if (!value_dict || value_dict->empty()) fail(label + "_must_be_non_empty_object");
    // Dereferenced without a test: this relies on validate_rules having matched the keys against
    // SLOT_NAMES first.
    const SlotKind kind = *slot_kind(key.as<py::Str>());
    Slot& slot = rules.slots[std::size_t(kind)];
    slot.kind = kind;
    // `slots` is indexed by kind, so the order in which the file lists the slots is kept apart,
    // here.
    rules.slot_order.push_back(kind);
    py::Dict value_copy;
    for (const auto& [value_key, record] : *value_dict) {
      const py::Str name = value_key.str();
      if (!is_value_name(name)) fail(label + "_bad_value_name");
      ValidatedRecord validated = validated_record(record, label + "." + name);
      slot.values.push_back({value_key, name, std::move(validated.record)});
      value_copy.set(value_key, validated.dict);
    }
    copy.set(key, value_copy);
  }
  return copy;
}

// `label` is a prefix ending in a dot, to which the key is added for errors. An empty dict passes
// and gives an empty copy; callers check the keys themselves.
py::Dict validated_lists(const py::Dict& lists, const char* label) {
  py::Dict copy;
  for (const auto& [key, value] : lists) {
    copy.set(key, validated_list(value, py::Str(label) + key.str()).list);
  }
  return copy;
}

py::Dict validated_filter_fields(const py::Object& fields, Rules& rules) {
  if (!has_keys(fields, FILTER_FIELD_KEYS)) fail("bad_filter_fields");
  py::Dict copy;
  for (const auto& [key, value] : fields.as<py::Dict>()) {
    TermList names = validated_list(value, py::Str("filter_fields.") + key.str());
    // Index 0 is for platform and index 1 for any other key, so a further name in
    // FILTER_FIELD_KEYS would overwrite index 1.
    rules.filter_fields[key == "platform" ? 0 : 1] = field_names(names.terms);
    copy.set(key, names.list);
  }
  return copy;
}

// Needs the platform slot already read, both in `slots` and in `rules`. The filter values are
// checked but go only into the returned copy; the members also go into `rules`.
py::Dict validated_platform_scope(const py::Object& scope, const py::Dict& slots, Rules& rules) {
  if (!has_keys(scope, PLATFORM_SCOPE_KEYS)) fail("bad_platform_scope");
  const py::Object members = scope.item("members");
  const py::Object filter_values = scope.item("filter_values");
  // A frozenset of a dict takes its keys, here the value names of the platform slot.
  const py::Object platform_names = py::FrozenSet::of(slots.at("platform"));
  if (!members.is<py::Dict>() || !filter_values.is<py::Dict>() || members.size() == 0 ||
      !has_keys(members, platform_names)) {
    fail("bad_platform_scope_values");
  }
  const py::Dict member_copy = validated_lists(members.as<py::Dict>(), "platform_scope.members.");
  py::Set member_values;
  for (const auto& [key, list] : member_copy) {
    for (const py::Object& member : list.as<py::List>()) member_values.add(member);
  }
  if (!(member_values <= platform_names)) fail("unknown_platform_scope_member");
  // The filter values must cover exactly the platforms listed as members, not all platforms. With
  // members a: [a], b: [b] and c: [a, b], the union is {a, b}, so filter values are required for a
  // and b, and one for c is refused.
  if (!has_keys(filter_values, member_values)) fail("bad_platform_scope_values");
  const py::Dict filter_copy =
      validated_lists(filter_values.as<py::Dict>(), "platform_scope.filter_values.");
  const Slot& platform = rules.slot(SlotKind::platform);
  rules.platform_members = lists_by_value(platform, member_copy, platform);
  return {{"members", member_copy}, {"filter_values", filter_copy}};
}

// Each ad type of the slot needs its own entry, and validated_list refuses an empty one, so every
// ad type ends with at least one platform, each a value of the platform slot.
py::Dict validated_compatibility(const py::Object& compatibility, const py::Dict& slots,
                                 Rules& rules) {
  if (!has_keys(compatibility, COMPATIBILITY_KEYS)) fail("bad_compatibility");
  const py::Object by_ad_type = compatibility.item("ad_type_platform");
  if (!has_keys(by_ad_type, py::FrozenSet::of(slots.at("ad_type")))) fail("bad_ad_type_platform");
  const py::Object platform_names = py::FrozenSet::of(slots.at("platform"));
  py::Dict copy;
  for (const auto& [key, value] : by_ad_type.as<py::Dict>()) {
    const py::List platforms =
        validated_list(value, py::Str("compatibility.ad_type_platform.") + key.str()).list;
    if (!(py::FrozenSet::of(platforms) <= platform_names)) fail("unknown_compatible_platform");
    copy.set(key, platforms);
  }
  rules.ad_type_platforms =
      lists_by_value(rules.slot(SlotKind::ad_type), copy, rules.slot(SlotKind::platform));
  return {{"ad_type_platform", copy}};
}

}  // namespace

// Throws at the first rule broken; the result is built locally, so a caller never receives
// half-filled rules.
ValidatedRules validate_rules(const py::Object& rules) {
  if (!has_keys(rules, ROOT_KEYS)) fail("bad_root");
  if (!(rules.item("schema_version") == py::Object(RULES_SCHEMA_VERSION))) {
    fail("unsupported_schema_version");
  }
  const py::Object domains = rules.item("domains");
  const py::Object slots = rules.item("slots");
  // Both key sets are settled before any reading, since the slot reader turns keys into kinds and
  // later steps look up the platform and ad_type slots by name.
  if (!has_keys(domains, ALLOWED_DOMAINS)) fail("bad_domains");
  if (!has_keys(slots, SLOT_NAMES)) fail("bad_slots");

  ValidatedRules result;
  Rules& typed = result.rules;
  const py::Dict domain_copy = validated_domains(domains.as<py::Dict>(), typed);
  TermList metric_terms = validated_list(rules.item("metric_terms"), "metric_terms");
  typed.metric_terms = std::move(metric_terms.terms);
  // Must come before the platform scope and compatibility, which check their names against
  // `slot_copy` and build their typed lists from the slots filled here.
  const py::Dict slot_copy = validated_slots(slots.as<py::Dict>(), typed);
  const py::Dict filter_fields = validated_filter_fields(rules.item("filter_fields"), typed);
  const py::Dict platform_scope =
      validated_platform_scope(rules.item("platform_scope"), slot_copy, typed);
  const py::Dict compatibility =
      validated_compatibility(rules.item("compatibility"), slot_copy, typed);
  // Built from the normalized copies rather than the input objects, with the version written from
  // the constant.
  result.copy =
      py::Dict{{"schema_version", RULES_SCHEMA_VERSION}, {"domains", domain_copy},
               {"metric_terms", metric_terms.list},      {"slots", slot_copy},
               {"filter_fields", filter_fields},         {"platform_scope", platform_scope},
               {"compatibility", compatibility}};
  return result;
}

}  // namespace kelvra::planner
