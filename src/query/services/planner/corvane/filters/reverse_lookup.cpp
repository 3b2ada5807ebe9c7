/*
 * Both the question and the values pass through the caller's normaliser, so spans and comparisons
 * share one text form, while the values returned keep the account's spelling. Whole mentions are
 * collected first and decide alone if one of them counts. Only when none does are stems searched,
 * against the same shields.
 */
#include "reverse_lookup.h"

#include "../text.h"
#include "extension/algorithm.h"

namespace kelvra::corvane {
py::Str stem_of(const py::Str& value) {
  const auto parts = value.split_once("-");
  return parts ? parts->before : value;
}

py::Str shared_prefix(const std::vector<py::Str>& values) {
  if (values.empty()) return "";
  py::Str prefix = values.front();
  // 星禾-美国 and 星禾-日本 shrink the prefix to 星禾-, which the strip below turns into 星禾.
  for (const py::Str& value : values) {
    while (!prefix.empty() && !value.starts_with(prefix)) prefix = prefix.head(prefix.size() - 1);
  }
  const py::Str cleaned = prefix.rstrip("-_ ");
  return cleaned.empty() ? values.front() : cleaned;
}

ReverseMatch reverse_lookup(const py::Str& query, const py::List& values, TextFunction normalize,
                            const std::vector<py::Str>& shielded) {
  const py::Str nq = normalize(query);
  planner::Spans shields;
  for (const py::Str& text : shielded) {
    for (const planner::Span& span : all_occurrences(nq, normalize(text))) shields.push_back(span);
  }
  struct Mention {
    py::Str value, norm;
    planner::Spans spans;
  };
  std::vector<Mention> whole;
  std::vector<std::pair<py::Str, py::Str>> rest;  // value and its normalised text
  for (const py::Object& item : values) {
    const py::Str value = item.str();
    const py::Str norm = normalize(value);
    if (norm.empty()) continue;
    planner::Spans spans = all_occurrences(nq, norm);
    if (spans.empty()) {
      rest.emplace_back(value, norm);
    } else {
      whole.push_back({value, norm, std::move(spans)});
    }
  }
  // Every whole mention must be a shield before one is counted: with 星禾 and 星禾-美国 both authorised,
  // a question that says 星禾-美国 then yields only the longer value.
  for (const Mention& mention : whole) {
    for (const planner::Span& span : mention.spans) shields.push_back(span);
  }
  const auto counts = [&](const planner::Span& span) {
    return std::ranges::none_of(
        shields, [&](const planner::Span& shield) { return strictly_inside(span, shield); });
  };
  std::vector<py::Str> exact;
  for (const Mention& mention : whole) {
    if (std::ranges::any_of(mention.spans, counts)) append_unique(exact, mention.value);
  }
  if (!exact.empty()) return {exact, "exact"};
  const py::Set generic = generic_slot_terms();
  std::vector<py::Str> base;
  // Values mentioned only inside a shield get a second chance: their stem may also stand elsewhere
  // on its own.
  for (const Mention& mention : whole) rest.emplace_back(mention.value, mention.norm);
  for (const auto& [value, norm] : rest) {
    const py::Str stem = stem_of(norm);
    // The length check also drops the empty stem of a value that begins with a dash.
    if (stem.size() < 2 || generic.contains(stem)) continue;
    if (std::ranges::any_of(all_occurrences(nq, stem), counts)) append_unique(base, value);
  }
  if (!base.empty()) return {base, "base"};
  return {{}, ""};
}

}  // namespace kelvra::corvane
