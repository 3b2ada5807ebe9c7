#include "whether_changed.h"

namespace kelvra::corvane {
namespace {

// Only the particles and the marks that end a sentence may follow the question's last word.
constexpr planner::TextView CLOSING = U"吗呢吧啊呀嘛哈哦 ?？!！。.";

bool closes_at(planner::TextView question, std::size_t at) {
  for (; at < question.size(); ++at) {
    if (CLOSING.find(question[at]) == CLOSING.npos) return false;
  }
  return true;
}

// How long the negation at `at` is: 没有, 没 or 不 (where `no` allows it); 0 where none stands.
std::size_t negation_at(planner::TextView question, std::size_t at, bool no) {
  const planner::TextView rest = question.substr(at);
  if (rest.starts_with(U"没有")) return 2;
  if (rest.starts_with(U"没") || (no && rest.starts_with(U"不"))) return 1;
  return 0;
}

}  // namespace

planner::Spans whether_changed_words(const py::Str& normalized_question,
                                     const planner::Spans& changes, bool one_total) {
  const planner::Text text = normalized_question.code_points();
  const planner::TextView question = text;
  planner::Spans words;
  for (const planner::Span& change : changes) {
    const planner::TextView word = question.substr(change.start, change.end - change.start);
    std::size_t at = planner::skip_blanks(question, change.end);
    const std::size_t tail = at;
    if (at < question.size() && question[at] == U'了') ++at;
    if (const std::size_t length = negation_at(question, at, true); length > 0) {
      const std::size_t end = at + length;
      // 跌没跌, 涨不涨, 增长没增长: the same word again after the negation.
      if (at == tail && question.substr(end).starts_with(word)) {
        words.push_back({at, end});
      } else if (closes_at(question, end)) {
        words.push_back({tail, end});
      }
    }
    // 环比没涨, 上周销量没有下降吧: the negation before the word, of one total.
    if (!one_total || !closes_at(question, change.end)) continue;
    std::size_t before = planner::skip_blanks_back(question, change.start);
    for (const std::size_t length : {std::size_t{2}, std::size_t{1}}) {
      if (before >= length && negation_at(question, before - length, false) == length) {
        words.push_back({before - length, before});
        break;
      }
    }
  }
  return words;
}

planner::Spans whether_more_words(const py::Str& normalized_question) {
  const planner::Text text = normalized_question.code_points();
  const planner::TextView question = text;
  constexpr planner::TextView MORE_OR_LESS = U"多少高低";
  planner::Spans words;
  for (std::size_t at = question.find(U'了'); at != question.npos;
       at = question.find(U'了', at + 1)) {
    if (at == 0 || MORE_OR_LESS.find(question[at - 1]) == MORE_OR_LESS.npos) continue;
    const std::size_t length = negation_at(question, at + 1, false);
    if (length > 0 && closes_at(question, at + 1 + length)) words.push_back({at, at + 1 + length});
  }
  return words;
}

}  // namespace kelvra::corvane
