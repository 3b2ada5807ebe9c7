#include "bracketed_figures.h"

#include <algorithm>

namespace kelvra::planner {
namespace {

constexpr std::u32string_view OPENING = U"（(【[";
constexpr std::u32string_view CLOSING = U"）)】]";
// What may stand in the brackets beside the figure: 按销售额, 以销量计, 看销售额.
constexpr std::size_t LONGEST_INSIDE = 12;

// Where the brackets that open right after `end` close, blanks skipped; or none.
std::optional<Span> brackets_after(TextView question, std::size_t end) {
  const std::size_t open = skip_blanks(question, end);
  if (open >= question.size() || OPENING.find(question[open]) == TextView::npos)
    return std::nullopt;
  for (std::size_t at = open + 1; at < question.size() && at <= open + LONGEST_INSIDE; ++at) {
    if (CLOSING.find(question[at]) != TextView::npos) return Span{open, at + 1};
  }
  return std::nullopt;
}

// A plain word of the figure labelled `label`, which reads it with nothing more to say.
const FigureWord* plain_word_of(TextView label) {
  const auto words = all_figure_words();
  const auto found = std::ranges::find_if(words, [&](const FigureWord& word) {
    return word.label == label && word.second_label.empty() && word.note.empty() && !word.bare &&
           !word.closing && !word.alone && !word.cue;
  });
  return found == words.end() ? nullptr : &*found;
}

// The figure that the brackets name: a figure word inside them, or one of the two labels written.
const FigureWord* named_inside(const FigureHit& hit, const FigureHit* next, Span brackets,
                               TextView question) {
  const TextView inside = question.substr(brackets.start, brackets.end - brackets.start);
  const bool first = inside.find(hit.figure->label) != TextView::npos;
  const bool second = inside.find(hit.figure->second_label) != TextView::npos;
  if (first && second) return nullptr;  // 业绩（销售额和销量）: both, as the word says
  if (next && next->span.start > brackets.start && next->span.end < brackets.end)
    return next->figure->second_label.empty() && next->figure->note.empty() ? next->figure
                                                                            : nullptr;
  if (!first && !second) return nullptr;
  return plain_word_of(first ? hit.figure->label : hit.figure->second_label);
}

}  // namespace

std::vector<FigureHit> figures_in_brackets(std::vector<FigureHit> hits, TextView question) {
  for (std::size_t index = 0; index < hits.size(); ++index) {
    FigureHit& hit = hits[index];
    if (hit.figure->second_label.empty()) continue;
    const std::optional<Span> brackets = brackets_after(question, hit.span.end);
    if (!brackets) continue;
    const FigureHit* next = index + 1 < hits.size() ? &hits[index + 1] : nullptr;
    if (const FigureWord* named = named_inside(hit, next, *brackets, question)) hit.figure = named;
  }
  return hits;
}

}  // namespace kelvra::planner
