/*
 * Matches an opening at the given place, then scans a short way ahead for a selling verb in the
 * same clause. A hit runs from the opening through the verb and points at one shared figure word.
 */
#include "english_gaps.h"

#include "extension/unicode.h"
#include "figure_labels.h"
#include "figure_names.h"

namespace kelvra::planner {
namespace {

// Each hit holds this object's address, so it must outlive the call. Its word stays the first
// opening even when the question says less.
constexpr FigureWord SOLD_GAP{U"how much more", figure_labels::AMOUNT, figure_labels::UNITS,
                              figure_names::SOLD_BOTH};

constexpr std::u32string_view OPENINGS[] = {U"how much more", U"how much less"};
constexpr std::u32string_view VERBS[] = {U"sell", U"sold"};
// How far the verb may stand past the opening: did the US, have we in Canada.
constexpr std::size_t MOST_BETWEEN = 32;
// An English clause may also close at a full stop.
constexpr std::u32string_view ENGLISH_CLAUSE_ENDS = U",.;?!，。；？！\n";

// Only ASCII letters beside the word refuse it, so sell is not found in seller, while a digit or a
// Chinese character may touch it.
bool word_at(TextView text, std::size_t at, std::u32string_view word) {
  if (text.substr(at, word.size()) != word) return false;
  const std::size_t end = at + word.size();
  return (at == 0 || !py::is_ascii_letter(text[at - 1])) &&
         (end == text.size() || !py::is_ascii_letter(text[end]));
}

}  // namespace

std::optional<FigureHit> english_sold_gap_at(TextView question, std::size_t at) {
  std::size_t end = at;
  for (const std::u32string_view opening : OPENINGS) {
    if (word_at(question, at, opening)) end = at + opening.size();
  }
  if (end == at) return std::nullopt;
  // The limit counts from the opening's end to the verb's start. In 「how much more did the US
  // sell」 from 0, the opening ends at 13 and the verb starts at 25, giving {0, 29}.
  for (std::size_t next = end; next < question.size() && next <= end + MOST_BETWEEN; ++next) {
    if (ENGLISH_CLAUSE_ENDS.find(question[next]) != TextView::npos) return std::nullopt;
    for (const std::u32string_view verb : VERBS) {
      if (word_at(question, next, verb)) return FigureHit{{at, next + verb.size()}, &SOLD_GAP};
    }
  }
  return std::nullopt;
}

}  // namespace kelvra::planner
