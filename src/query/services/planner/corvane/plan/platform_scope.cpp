/*
 * Works out the platforms a question wants from two sources: the slots of the selection, and the
 * negated passages of the query, which are read again here. Slots are mapped to members through
 * the rules, exclusions are taken away, and the remaining members are matched against the
 * account's values by normalised form. The resulting record drives `next_action`, which reads the
 * validation flag first and the enum status after it.
 */
#include "platform_scope.h"

#include "../services.h"
#include "../text.h"
#include "extension/set.h"

namespace kelvra::corvane {
namespace {

constexpr const char* PERMISSION_FIELD = "platform_name";
constexpr const char* AUTHORIZATION_RULE = "resolve_only_from_current_account_component_enum";

[[noreturn]] void reject_values() {
  throw py::Error(py::TypeError, "authorized_platform_values_must_be_strings");
}

std::vector<py::Str> checked_values(const py::Object& values) {
  // A Python string is itself iterable, so without this test a bare string would pass as a list of
  // one-character values.
  if (values.is<py::Str>() || values.is<py::Bytes>()) reject_values();
  std::vector<py::Str> stripped;
  for (const py::Object& value : py::each(values)) {
    const auto text = value.try_as<py::Str>();
    if (!text || text->is_blank()) reject_values();
    stripped.push_back(text->strip());
  }
  return stripped;
}

// The platform slot values that fennick reads in the negated passages of the question.
py::List excluded_slots(const py::Str& query, const py::Dict& rules) {
  // Each negated passage is cut out and read alone, so a platform named elsewhere in the question
  // is not taken as excluded. Two passages may refuse the same platform, hence the deduplication.
  py::List excluded;
  for (const py::Object& span : py::each(time_scope.call("negated_spans", query))) {
    const py::Tuple bounds = py::Tuple::of(span);
    if (bounds.size() != 2) {
      throw py::Error(py::ValueError,
                      py::format("expected 2 values to unpack, got {}", bounds.size()));
    }
    const auto offset = [](const py::Object& bound) {
      // A negative bound becomes 0 before the cast, which would otherwise turn -1 into a huge
      // unsigned offset.
      return static_cast<std::size_t>(std::max<std::int64_t>(0, bound.to_int()));
    };
    const py::Str passage = query.slice(offset(bounds[0]), offset(bounds[1]));
    const py::Object semantics = schema.call("extract_query_semantics", passage, rules);
    excluded.extend(dict_at(semantics, "slots").get("platform", py::List()));
  }
  return deduplicate(excluded);
}

// This record carries no `ambiguous_values` key, unlike the one built after matching.
py::Dict unresolved(const char* status, const py::List& missing) {
  return {{"status", status},
          {"resolved_filter_values", py::List()},
          {"resolved_values_are_authorized", false},
          {"resolved_semantic_members", py::List()},
          {"missing_semantic_members", missing}};
}

}  // namespace

py::Dict resolve_platform_enum(const py::Object& semantic_members,
                               const py::Object& authorized_values, const py::Dict& rules) {
  if (!semantic_members.truthy()) return unresolved("not_applicable", py::List());
  const py::List members = py::List::of(semantic_members);
  // Null means the account's values have not been supplied, and `next_action` can then ask for the
  // enum query. An empty list is different: it goes through the matching and ends as
  // "no_authorized_overlap".
  if (authorized_values.is_none()) return unresolved("required", members.slice(0, members.size()));

  const std::vector<py::Str> values = checked_values(authorized_values);
  const py::Object filter_values = rules.at("platform_scope").item("filter_values");
  std::vector<py::Set> member_forms;
  for (const py::Object& member : members) {
    py::Set forms;
    // A member without filter values in the rules keeps an empty set, matches nothing and is
    // reported as missing.
    for (const py::Object& text : py::each(filter_values.call("get", member, py::List()))) {
      forms.add(normalize_enum(text.as<py::Str>()));
    }
    member_forms.push_back(forms);
  }

  std::vector<bool> resolved(members.size(), false);
  py::List resolved_values, ambiguous_values;
  // Forms serve only for comparison; the stripped value itself is returned. Deduplication comes
  // before normalising, so two spellings of one form are both kept.
  for (const py::Object& candidate : deduplicate(py::List::from(values))) {
    const py::Str form = normalize_enum(candidate.as<py::Str>());
    std::vector<std::size_t> hits;
    for (std::size_t index = 0; index < member_forms.size(); ++index) {
      if (member_forms[index].contains(form)) hits.push_back(index);
    }
    // With member A holding the form x and member B holding x and y, the value x hits both and is
    // ambiguous, while y hits only B and resolves it.
    if (hits.size() > 1) {
      ambiguous_values.append(candidate);
    } else if (hits.size() == 1) {
      resolved_values.append(candidate);
      resolved[hits.front()] = true;
    }
  }

  py::List resolved_members, missing_members;
  for (std::size_t index = 0; index < members.size(); ++index) {
    (resolved[index] ? resolved_members : missing_members).append(members[index]);
  }
  // One ambiguous value withholds every resolved one. In the example above, the values x and y
  // give the status "ambiguous", no filter values, and A alone as missing.
  const bool ambiguous = !ambiguous_values.empty();
  // "resolved" needs just one matched value, so some members may still be missing;
  // `missing_semantic_members` tells which.
  const char* status = ambiguous                  ? "ambiguous"
                       : !resolved_values.empty() ? "resolved"
                                                  : "no_authorized_overlap";
  return {{"status", status},
          {"resolved_filter_values", ambiguous ? py::List() : resolved_values},
          {"resolved_values_are_authorized", !ambiguous && !resolved_values.empty()},
          {"resolved_semantic_members", ambiguous ? py::List() : resolved_members},
          {"missing_semantic_members", missing_members},
          {"ambiguous_values", ambiguous_values}};
}

// `query` must be the text that `selection` was made from, since exclusions come from the one and
// requested slots from the other. `plan_question` therefore passes the masked query along with its
// new selection.
py::Dict platform_scope(const py::Dict& selection, const py::Dict& rules,
                        const py::Object& authorized_platform_values, const py::Str& query) {
  const py::Object named = selection.get("slots", py::Dict()).call("get", "platform", py::List());
  const py::List excluded = excluded_slots(query, rules);
  py::List requested;
  if (const auto list = named.try_as<py::List>()) {
    for (const py::Object& slot : *list) {
      if (!excluded.contains(slot)) requested.append(slot);
    }
  }

  const py::Object members = rules.at("platform_scope").item("members");
  py::Set excluded_members;
  for (const py::Object& slot : excluded) {
    for (const py::Object& member : py::each(members.call("get", slot, py::List()))) {
      excluded_members.add(member);
    }
  }
  py::List semantic;
  for (const py::Object& slot : requested) {
    for (const py::Object& member : py::each(members.call("get", slot, py::List()))) {
      // Dropping excluded slots is not enough, because two slots may share a member: if a
      // requested slot maps to m1 and m2 and an excluded one to m2, only m1 remains.
      if (!excluded_members.contains(member)) semantic.append(member);
    }
  }
  semantic = deduplicate(semantic);

  // This list is for the record only and skips blank values, whereas `resolve_platform_enum` gets
  // the raw argument and throws on a blank one when there are members to match.
  py::List authorized;
  if (!authorized_platform_values.is_none()) {
    for (const py::Object& value : py::each(authorized_platform_values)) {
      const py::Str text = value.str().strip();
      if (!text.empty()) authorized.append(text);
    }
  }
  // A set has no dependable order, so sorting keeps the record stable between runs.
  py::List sorted_excluded = py::List::of(excluded_members);
  sorted_excluded.call("sort");

  // An exclusion alone also requires validation. With no requested member the enum status is then
  // "not_applicable", which `next_action` answers with `block_platform_scope_unsupported` once
  // selection and guidance have passed.
  const bool validate = !requested.empty() || !excluded.empty();
  return {{"requested_slots", requested},
          {"excluded_slots", excluded},
          {"excluded_semantic_members", sorted_excluded},
          {"semantic_members", semantic},
          {"authorized_enum_values", authorized},
          {"requires_permission_enum_validation", validate},
          {"permission_field", validate ? PERMISSION_FIELD : ""},
          {"component_lookup", py::None},
          {"enum_resolution", resolve_platform_enum(semantic, authorized_platform_values, rules)},
          {"authorization_rule", validate ? AUTHORIZATION_RULE : "not_applicable"}};
}

}  // namespace kelvra::corvane
