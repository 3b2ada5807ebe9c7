#include "stock_goods.h"

#include "extension/unicode.h"

namespace kelvra::corvane {
namespace {

// What 货 follows where it is the stock: 有货, 还有货, 有没有货, 多少货, 剩货.
constexpr std::u32string_view STOCK_BEFORE = U"有少剩";
// What may close the clause after it: the 没, 没有 or 不 of 有货没, particles and marks.
constexpr std::u32string_view WHETHER_AFTER[] = {U"没有", U"没", U"不"};
constexpr std::u32string_view CLAUSE_MARKS = U"，,。.？?！!；;~～…";

using planner::skip_blanks;

}  // namespace

planner::Spans stock_goods_words(const py::Str& normalized_question) {
  const planner::Text points = normalized_question.code_points();
  const planner::TextView text = points;
  planner::Spans words;
  for (std::size_t at = 1; at < text.size(); ++at) {
    if (text[at] != U'货' || STOCK_BEFORE.find(text[at - 1]) == planner::TextView::npos) continue;
    // 还有没有货 asks with the 没有 before it
    const std::size_t start = at >= 3 && text.substr(at - 3, 3) == U"有没有" ? at - 2 : at;
    std::size_t end = at + 1;
    const planner::TextView rest = text.substr(skip_blanks(text, end));
    for (const std::u32string_view word : WHETHER_AFTER) {
      if (rest.starts_with(word)) {
        end = skip_blanks(text, end) + word.size();
        break;
      }
    }
    std::size_t after = end;
    while (after < text.size() &&
           (py::is_space(text[after]) ||
            planner::WHETHER_PARTICLES.find(text[after]) != planner::TextView::npos))
      ++after;
    if (after < text.size() && CLAUSE_MARKS.find(text[after]) == planner::TextView::npos) continue;
    words.push_back({start, end});
  }
  return words;
}

}  // namespace kelvra::corvane
