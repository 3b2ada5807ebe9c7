#include "pair_words.h"

#include <algorithm>

namespace kelvra::corvane {
namespace {

constexpr std::u32string_view PAIR_WORDS[] = {U"组合起来", U"搭配起来", U"组合", U"搭配"};
// What may stand between the last field and the word: 的, a comma, and a word that asks which
// pair (哪个组合, 哪一种搭配).
constexpr std::u32string_view BETWEEN[] = {
    U"哪一个", U"哪一种", U"哪一组", U"哪个", U"哪种", U"哪组", U"这个", U"的", U"，", U",", U"、"};
// 组合装, 组合套装, 搭配款: goods sold as a set, whose name the word begins.
constexpr std::u32string_view GOODS_AFTER = U"装套款包件品价";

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
