#include "negation.h"

#include "../text.h"

namespace kelvra::corvane {
namespace {

// Written straight before a value, these refuse it without opening a passage: 非九部 is every
// department but 九部, while 非法 or 非标 negate nothing of a sentence.
constexpr const char* BOUND_NEGATIONS[] = {"非"};

}  // namespace

Refusals::Refusals(py::Str text) : text_(std::move(text)), negated_(negated_spans(text_)) {}

bool Refusals::refuses_at(const planner::Span& span) const {
  const py::Str before = text_.head(span.start).rstrip();
  return std::ranges::any_of(BOUND_NEGATIONS,
                             [&](const char* word) { return before.ends_with(word); }) ||
         std::ranges::any_of(negated_,
                             [&](const planner::Span& passage) { return inside(span, passage); });
}

bool Refusals::refuses(const py::Str& value, const planner::Spans& elsewhere) const {
  if (value.empty()) return false;
  planner::Spans standing = all_occurrences(text_, value);
  planner::Spans own;
  for (const planner::Span& span : standing) {
    const bool other = std::ranges::any_of(
        elsewhere, [&](const planner::Span& place) { return strictly_inside(span, place); });
    if (!other) own.push_back(span);
  }
  const auto refused = [&](const planner::Span& span) { return refuses_at(span); };
  // A value named on its own and refused is refused, even where it is also asked for
  // (「九部的销售额，九部不算」): the question is asked, never answered with the value kept.
  if (!own.empty()) return std::ranges::any_of(own, refused);
  return !standing.empty() && std::ranges::all_of(standing, refused);
}

}  // namespace kelvra::corvane
