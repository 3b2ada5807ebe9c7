#include "whole_shares.h"

#include "figure_labels.h"
#include "figure_names.h"

namespace kelvra::planner {
namespace {

constexpr FigureWord WHOLE_SHARE{
    U"占多少", figure_labels::AMOUNT, {}, figure_names::UNNAMED_SHARE_BY_AMOUNT, false, false, true,
    true};

// After 占 these make another verb of it: 占用, 占据, 占领, 占有, 占满; 占比 is a share word of its
// own.
constexpr std::u32string_view NOT_A_SHARE_AFTER = U"用据领有满比";
// The words that close the share: 多少, 多大, 百分之几, 百分之多少. 几成 and 比例 are share words
// of their own, wherever they stand.
constexpr std::u32string_view SHARE_ENDS[] = {U"百分之多少", U"百分之几", U"多少", U"多大"};
// How far the whole may run between 占 and the word that closes the share.
constexpr std::size_t MOST_WHOLE = 12;

std::optional<Span> share_at(TextView question, std::size_t at) {
  if (question[at] != U'占') return std::nullopt;
  const std::size_t start = skip_blanks(question, at + 1);
  if (start < question.size() && NOT_A_SHARE_AFTER.find(question[start]) != TextView::npos)
    return std::nullopt;
  for (std::size_t end = start; end <= start + MOST_WHOLE && end < question.size(); ++end) {
    if (CLAUSE_ENDS.find(question[end]) != TextView::npos) return std::nullopt;
    for (const std::u32string_view word : SHARE_ENDS) {
      if (question.substr(end, word.size()) == word) return Span{at, end + word.size()};
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<FigureHit> shares_of_wholes(std::vector<FigureHit> hits, TextView question) {
  return with_hits_between(
      std::move(hits), question, [&](std::size_t at, const std::vector<FigureHit>&) {
        const std::optional<Span> share = share_at(question, at);
        return share ? std::optional<FigureHit>({*share, &WHOLE_SHARE}) : std::nullopt;
      });
}

}  // namespace kelvra::planner
