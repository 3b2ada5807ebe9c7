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

// Where the brackets that close the question open, where they hold no more than a figure's words
// and open past `after`: 业绩最差的5个ASIN（按销售额）; or none.
std::optional<Span> closing_brackets(TextView question, std::size_t after) {
  const std::size_t end = skip_blanks_back(question, question.size());
  if (end <= after || CLOSING.find(question[end - 1]) == TextView::npos) return std::nullopt;
  for (std::size_t at = end - 1; at > after && end - at <= LONGEST_INSIDE + 1;) {
    --at;
    if (OPENING.find(question[at]) != TextView::npos) return Span{at, end};
    if (CLOSING.find(question[at]) != TextView::npos) return std::nullopt;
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

// Words that take a figure out rather than name it: 不算销量, 非销售额, 除销量外, 销量不计.
constexpr std::u32string_view NEGATIONS = U"不非除没无别未";

// Whether the figure written from `start` to `end` of the brackets' text is negated: a word of
// negation before it, or right after it.
bool negated(TextView inside, std::size_t start, std::size_t end) {
  const bool before = inside.substr(0, start).find_first_of(NEGATIONS) != TextView::npos;
  return before || (end < inside.size() && NEGATIONS.find(inside[end]) != TextView::npos);
}

// The figure that the brackets name: a figure word inside them, or one of the two labels written;
// none where they name both, or take the one they name out (业绩（不算销量）), which leaves the
// word standing for both.
const FigureWord* named_inside(const FigureHit& hit, const FigureHit* next, Span brackets,
                               TextView question) {
  const TextView inside = question.substr(brackets.start, brackets.end - brackets.start);
  const std::size_t first = inside.find(hit.figure->label);
  const std::size_t second = inside.find(hit.figure->second_label);
  if (first != TextView::npos && second != TextView::npos) return nullptr;  // 业绩（销售额和销量）
  if (next && next->span.start > brackets.start && next->span.end < brackets.end) {
    const bool plain = next->figure->second_label.empty() && next->figure->note.empty();
    return plain && !negated(inside, next->span.start - brackets.start,
                             next->span.end - brackets.start)
               ? next->figure
               : nullptr;
  }
  const std::size_t at = first != TextView::npos ? first : second;
  if (at == TextView::npos) return nullptr;
  const TextView label = first != TextView::npos ? hit.figure->label : hit.figure->second_label;
  if (negated(inside, at, at + label.size())) return nullptr;
  return plain_word_of(label);
}

}  // namespace

std::vector<FigureHit> figures_in_brackets(std::vector<FigureHit> hits, TextView question) {
  for (std::size_t index = 0; index < hits.size(); ++index) {
    FigureHit& hit = hits[index];
    if (hit.figure->second_label.empty()) continue;
    const FigureHit* next = index + 1 < hits.size() ? &hits[index + 1] : nullptr;
    std::optional<Span> brackets = brackets_after(question, hit.span.end);
    if (!brackets) {
      // Brackets that close the question narrow the last word of two figures before them, where
      // no word of a figure stands between (a rank that names none, 最差, may).
      const auto later =
          std::find_if(hits.begin() + static_cast<std::ptrdiff_t>(index) + 1, hits.end(),
                       [](const FigureHit& other) { return !other.figure->alone; });
      brackets = closing_brackets(question, hit.span.end);
      if (brackets && later != hits.end() && later->span.start < brackets->start) continue;
    }
    if (!brackets) continue;
    if (const FigureWord* named = named_inside(hit, next, *brackets, question)) hit.figure = named;
  }
  return hits;
}

}  // namespace kelvra::planner
