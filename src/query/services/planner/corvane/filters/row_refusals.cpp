#include "row.h"

#include "../text.h"
#include "exclusions.h"
#include "outcomes.h"

namespace kelvra::corvane {

std::optional<py::Str> RowResolution::objection(Choice& choice) const {
  if (choice.matched.empty() && !choice.requested.empty() && refused_unseen(choice.requested)) {
    choice.unseen = {choice.requested};
    choice.nothing = true;
    return std::nullopt;
  }
  if (choice.matched.size() != 1 && !choice.several) {
    return no_unique_member(label_, choice.requested, hint(choice.requested, choice.matched),
                            visible_);
  }
  if (choice.refusing) {
    if (const auto ask = refused_inside_another(choice.named_texts)) return ask;
    if (const auto ask =
            doubted_refusal_ask(reading_.query, label_, choice.named_texts, reading_.refused))
      return ask;
    if (const auto ask = compared_refusal_ask(reading_.query, label_, choice.named_texts))
      return ask;
    return leave_out(choice, values_, label_);
  }
  std::vector<py::Str> named;
  std::vector<py::Str> refused;
  for (const py::Str& text : choice.named_texts) {
    switch (negated(text)) {
      case Refused::no: named.push_back(text); break;
      case Refused::partly: {
        // 除了日本，哪些国家比日本卖得多: the member left out is the one the rows are set against.
        const auto compared = refused_as_compared_zh(reading_.query, label_, {text}, {text});
        if (!compared) return excluded_and_asked(label_, text);
        append_unique(choice.shorthands, *compared);
        named.push_back(text);
        break;
      }
      case Refused::wholly: refused.push_back(text); break;
    }
  }
  if (refused.empty()) return taken_in_ask(reading_.query, label_, named);
  if (!named.empty()) {
    const auto compared = refused_as_compared_zh(reading_.query, label_, named, refused);
    if (!compared) return excluded_and_named(label_, named, refused);
    append_unique(choice.shorthands, *compared);
    return taken_in_ask(reading_.query, label_, named);
  }
  if (const auto ask = refused_inside_another(refused)) return ask;
  if (const auto ask = doubted_refusal_ask(reading_.query, label_, refused, reading_.refused))
    return ask;
  if (const auto ask = compared_refusal_ask(reading_.query, label_, refused)) return ask;
  return leave_out(choice, values_, label_);
}

// 「远川-美国的销售额，美国不算」 refuses what another filter's value holds: leaving 美国 out
// would leave nothing of 远川-美国, and keeping it would not leave it out.
std::optional<py::Str> RowResolution::refused_inside_another(
    const std::vector<py::Str>& refused) const {
  const py::Str& text = reading_.consumed.reading();
  for (const py::Str& written : refused) {
    for (const planner::Span& at : all_occurrences(text, normalize_component_value(written))) {
      for (const planner::Span& place : reading_.consumed.places()) {
        if (inside(at, place) && (place.start != at.start || place.end != at.end))
          return excluded_within(label_, written, text.slice(place.start, place.end));
      }
    }
  }
  return std::nullopt;
}

// The row's normaliser may rewrite a value (九部 becomes 9部) but not the question around it, so
// the value is also looked for as the question writes it.
// Where the value stands inside a used text or a longer authorised value, it is another value:
// the 一部 of 销售一部 in 「一部不计，销售一部要」, the 美国 of 远川-美国 in
// 「远川-美国的销售额，美国不算」.
RowResolution::Refused RowResolution::negated(const py::Str& text) const {
  planner::Spans in_row;
  planner::Spans elsewhere = reading_.consumed.places();
  for (const py::Object& item : values_) {
    const py::Str value = item.str();
    if (value.size() <= text.size()) continue;
    if (refused_by_row_)
      std::ranges::copy(all_occurrences(nq_, normalize_(value)), std::back_inserter(in_row));
    std::ranges::copy(
        all_occurrences(reading_.consumed.reading(), normalize_component_value(value)),
        std::back_inserter(elsewhere));
  }
  const py::Str in_row_form = normalize_(text);
  const py::Str in_question = normalize_component_value(text);
  const bool by_row = refused_by_row_ && refused_by_row_->refuses(in_row_form, in_row);
  if (!by_row && !reading_.refused.refuses(in_question, elsewhere)) return Refused::no;
  const bool wholly = by_row ? refused_by_row_->refuses_wholly(in_row_form, in_row)
                             : reading_.refused.refuses_wholly(in_question, elsewhere);
  return wholly ? Refused::wholly : Refused::partly;
}

}  // namespace kelvra::corvane
