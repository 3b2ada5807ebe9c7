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

// Where the marks and blanks that end at `at` start: the ？ after 哪些 or after the brackets.
std::size_t skip_marks_back(TextView question, std::size_t at) {
  at = skip_blanks_back(question, at);
  while (at > 0 && CLAUSE_ENDS.find(question[at - 1]) != TextView::npos)
    at = skip_blanks_back(question, at - 1);
  return at;
}

// The brackets that close the question, marks after them aside, where they hold no more than a
// figure's words: 业绩最差的5个ASIN（按销售额）, 业绩最差的是哪些？（按销售额）; and where the
// clause that they close starts. Brackets after another clause (业绩最好的部门，以及各国家的ASIN
// （按销量）) speak of that clause only.
struct ClosingBrackets {
  Span brackets;
  std::size_t clause;
};

std::optional<ClosingBrackets> closing_brackets(TextView question) {
  const std::size_t end = skip_marks_back(question, question.size());
  if (end == 0 || CLOSING.find(question[end - 1]) == TextView::npos) return std::nullopt;
  const std::size_t close = end - 1;
  for (std::size_t at = close; at > 0 && close - at <= LONGEST_INSIDE;) {
    --at;
    if (CLOSING.find(question[at]) != TextView::npos) return std::nullopt;
    if (OPENING.find(question[at]) == TextView::npos) continue;
    const std::size_t clause =
        question.substr(0, skip_marks_back(question, at)).find_last_of(CLAUSE_ENDS);
    return ClosingBrackets{{at, end}, clause == TextView::npos ? 0 : clause + 1};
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

// What marks a count or a bound on a figure (销量大于100, 销量第一的除外, 销售额过万): brackets
// that hold one keep or rank rows by the figure and do not say which figure the word means.
constexpr std::u32string_view COUNTS = U"0123456789一二两三四五六七八九十百千万零><≥≤＞＜";
constexpr std::u32string_view BOUNDS[] = {U"超过", U"大于", U"多于", U"高于", U"低于", U"少于",
                                          U"小于", U"不到", U"不足", U"以上", U"以下", U"之间"};

bool holds_a_count(TextView inside) {
  return inside.find_first_of(COUNTS) != TextView::npos ||
         std::ranges::any_of(BOUNDS, [&](std::u32string_view bound) {
           return inside.find(bound) != TextView::npos;
         });
}

// The figure that the brackets name: a figure word inside them, or one of the two labels written;
// none where they name both, or take the one they name out (业绩（不算销量）), which leaves the
// word standing for both.
const FigureWord* named_inside(const FigureHit& hit, const FigureHit* next, Span brackets,
                               TextView question) {
  const TextView inside = question.substr(brackets.start, brackets.end - brackets.start);
  if (holds_a_count(inside)) return nullptr;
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
  // Brackets that close the question narrow the last word of a figure before them, where it is a
  // word of two in their clause (a rank that names none, 最差, may stand between); the figure they
  // hold is the first word of a figure inside them.
  const std::optional<ClosingBrackets> closing = closing_brackets(question);
  std::size_t last = hits.size();
  std::size_t inside = hits.size();
  for (std::size_t index = 0; closing && index < hits.size(); ++index) {
    if (hits[index].figure->alone) continue;
    if (hits[index].span.end <= closing->brackets.start) {
      last = index;
    } else if (inside == hits.size()) {
      inside = index;
    }
  }
  for (std::size_t index = 0; index < hits.size(); ++index) {
    FigureHit& hit = hits[index];
    if (hit.figure->second_label.empty()) continue;
    const FigureHit* next = index + 1 < hits.size() ? &hits[index + 1] : nullptr;
    std::optional<Span> brackets = brackets_after(question, hit.span.end);
    if (!brackets && index == last && hit.span.start >= closing->clause) {
      brackets = closing->brackets;
      next = inside < hits.size() ? &hits[inside] : nullptr;
    }
    if (!brackets) continue;
    if (const FigureWord* named = named_inside(hit, next, *brackets, question)) hit.figure = named;
  }
  return hits;
}

}  // namespace kelvra::planner
