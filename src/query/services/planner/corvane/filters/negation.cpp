#include "negation.h"

#include "../text.h"
#include "extension/unicode.h"

namespace kelvra::corvane {
namespace {

// Written straight before a value, these refuse it without opening a passage: 非九部 is every
// department but 九部, while 非法 or 非标 negate nothing of a sentence.
constexpr const char* BOUND_NEGATIONS[] = {"非"};
// 不要 that goes on to a verb refuses the doing, not the member: 不要只看美国 and 不要漏掉美国
// want 美国 in, beside what else is not said.
constexpr py::Regex REFUSED_DOING{
    "不要\\s*(?:只|仅|光|单|漏|遗漏|忘|合并|混|拆|分开|丢|落下|重复|弄|搞|少算|算错|看错)"};

}  // namespace

Refusals::Refusals(py::Str text) : text_(std::move(text)), negated_(text_.size()) {
  for (const planner::Span& passage : negated_spans(text_)) {
    negated_.add(passage);
    if (REFUSED_DOING.match(text_, passage.start)) doubted_.push_back(passage);
  }
}

bool Refusals::refuses_at(const planner::Span& span) const {
  std::size_t before = std::min(span.start, text_.size());
  while (before > 0 && py::is_space(text_[before - 1])) --before;
  const auto bound = [&](const char* word) {
    const py::Str negation(word);
    return before >= negation.size() && text_.starts_with(negation, before - negation.size());
  };
  return std::ranges::any_of(BOUND_NEGATIONS, bound) || negated_.hold(span);
}

planner::Spans Refusals::own_places(const py::Str& value, const planner::Spans& elsewhere) const {
  Enclosures others(text_.size());
  for (const planner::Span& place : elsewhere) others.add(place);
  planner::Spans own;
  for (const planner::Span& span : all_occurrences(text_, value)) {
    if (!others.strictly_hold(span)) own.push_back(span);
  }
  return own;
}

bool Refusals::refuses(const py::Str& value, const planner::Spans& elsewhere) const {
  if (value.empty()) return false;
  const auto refused = [&](const planner::Span& span) { return refuses_at(span); };
  // A value named on its own and refused is refused, even where it is also asked for
  // (「九部的销售额，九部不算」): the question is asked, never answered with the value kept.
  if (const planner::Spans own = own_places(value, elsewhere); !own.empty())
    return std::ranges::any_of(own, refused);
  const planner::Spans standing = all_occurrences(text_, value);
  return !standing.empty() && std::ranges::all_of(standing, refused);
}

bool Refusals::refuses_wholly(const py::Str& value, const planner::Spans& elsewhere) const {
  if (value.empty()) return false;
  planner::Spans places = own_places(value, elsewhere);
  if (places.empty()) places = all_occurrences(text_, value);
  return !places.empty() &&
         std::ranges::all_of(places, [&](const planner::Span& span) { return refuses_at(span); });
}

}  // namespace kelvra::corvane

namespace kelvra::corvane {

bool Refusals::doubts(const py::Str& value) const {
  if (value.empty() || doubted_.empty()) return false;
  return std::ranges::any_of(all_occurrences(text_, value), [&](const planner::Span& at) {
    return std::ranges::any_of(doubted_,
                               [&](const planner::Span& passage) { return inside(at, passage); });
  });
}

}  // namespace kelvra::corvane
