#include "pair_words.h"

#include <algorithm>

#include "field_cues.h"

namespace kelvra::corvane {
namespace {

constexpr std::u32string_view PAIR_WORDS[] = {U"组合起来", U"搭配起来", U"组合", U"搭配"};
// What may stand between the last field and the word: 的, a comma, and a word that asks which
// pair (哪个组合, 哪一种搭配).
constexpr std::u32string_view BETWEEN[] = {
    U"哪一个", U"哪一种", U"哪一组", U"哪个", U"哪种", U"哪组", U"这个", U"的", U"，", U",", U"、"};
// 组合装, 组合套装, 搭配款: goods sold as a set, whose name the word begins.
constexpr std::u32string_view GOODS_AFTER = U"装套款包件品价";

// A rank of the pairs may stand between as well, closed by 的: 国家和ASIN销量前三的组合,
// 国家和渠道卖得最好的搭配. It is the rank's own to read.
constexpr std::size_t RANK_REACH = 12;
constexpr std::u32string_view COUNTS = U"0123456789一二两三四五六七八九十";
constexpr std::u32string_view COUNTED_BY = U"个种组对";
constexpr std::u32string_view CLAUSE_ENDS = U"，。,;；!?！？、\n";

// Where the pair word after a rank of the pairs starts, from `at` on: past the 的 that closes it.
std::size_t past_rank_of_pairs(planner::TextView view, std::size_t at) {
  const planner::TextView reach = view.substr(at, RANK_REACH);
  for (std::size_t of = reach.find(U'的'); of != reach.npos; of = reach.find(U'的', of + 1)) {
    const planner::TextView rank = reach.substr(0, of);
    if (rank.empty() || rank.find_first_of(CLAUSE_ENDS) != rank.npos) break;
    std::size_t next = planner::skip_blanks(view, at + of + 1);
    // 最高的五个组合: the count of the pairs after the 的.
    const std::size_t counted = next;
    while (next < view.size() && COUNTS.find(view[next]) != COUNTS.npos) ++next;
    if (next > counted && next < view.size() && COUNTED_BY.find(view[next]) != COUNTED_BY.npos)
      next = planner::skip_blanks(view, next + 1);
    else
      next = counted;
    const bool paired = std::ranges::any_of(
        PAIR_WORDS, [&](std::u32string_view word) { return planner::starts_at(view, next, word); });
    if (paired && ranked_after(rank)) return next;
  }
  return at;
}

}  // namespace

planner::Spans pair_words(const py::Str& text, const planner::Spans& breakdowns) {
  if (breakdowns.size() < 2) return {};
  const planner::Text points = text.code_points();
  const planner::TextView view(points);
  const auto last = std::ranges::max(breakdowns, {}, &planner::Span::end);
  std::size_t at = planner::skip_blanks(view, last.end);
  // A few words between at the most: each step takes one of them and the blanks after it.
  for (int steps = 0; steps < 3; ++steps) {
    const auto word = std::ranges::find_if(
        BETWEEN, [&](std::u32string_view form) { return planner::starts_at(view, at, form); });
    if (word == std::ranges::end(BETWEEN)) break;
    at = planner::skip_blanks(view, at + word->size());
  }
  at = past_rank_of_pairs(view, at);
  for (const std::u32string_view word : PAIR_WORDS) {
    if (!planner::starts_at(view, at, word)) continue;
    const std::size_t end = at + word.size();
    if (end < points.size() && GOODS_AFTER.find(points[end]) != std::u32string_view::npos)
      return {};
    return {{at, end}};
  }
  return {};
}

}  // namespace kelvra::corvane
