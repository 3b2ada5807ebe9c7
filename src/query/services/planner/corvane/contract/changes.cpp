#include "changes.h"

#include <algorithm>

namespace kelvra::corvane {
namespace {

// Longest first, so that 涨了还是跌了 is read whole before 涨; staff's words for which way a
// figure went, how far, and for setting two sides next to each other.
constexpr const char* CHANGE_WORDS[] = {
    "涨了还是跌了", "升了还是降了", "增加还是减少", "放在一起比比", "放在一起比", "放一起比比",
    "放一起比",     "有啥变化",     "有什么变化",   "变化大不大",   "涨还是跌",   "升还是降",
    "多还是少",     "高还是低",     "是涨是跌",     "是升是降",     "增长率",     "增长了多少",
    "增速",         "增幅",         "涨幅",         "跌幅",         "降幅",       "比一比",
    "比比",         "增长",         "下降",         "上升",         "下滑",       "增加",
    "减少",         "变化",         "变动",         "波动",         "涨",         "跌",
    "升",           "降",           "growth",       "change"};

}  // namespace

planner::Spans change_words(const py::Str& normalized_question) {
  const planner::Text question = normalized_question.code_points();
  planner::Spans words;
  std::vector<bool> taken(question.size(), false);
  for (const char* word : CHANGE_WORDS) {
    for (const planner::Span& found : planner::term_spans(py::Str(word).code_points(), question)) {
      if (std::any_of(taken.begin() + found.start, taken.begin() + found.end,
                      [](bool at) { return at; }))
        continue;
      std::fill(taken.begin() + found.start, taken.begin() + found.end, true);
      words.push_back(found);
    }
  }
  std::ranges::sort(words, {}, &planner::Span::start);
  return words;
}

py::Str change_disclosure_zh(const std::vector<py::Str>& written, bool periods) {
  const py::Str words = py::Str("、").join(py::List::from(written));
  if (periods) {
    return py::format(
        "用户问的是两期之间的变化（{}）：查询结果不含变化列，本次分别返回本期与对比期的数值，须以两期之差说明"
        "增减的方向与幅度（比例以差值除以对比期计算），不得只报其中一期的数值。",
        words);
  }
  return py::format(
      "用户要求把各成员放在一起比较（{}）：查询结果不含差值列，本次逐行返回各成员的数值，须以行间之差说明谁"
      "高谁低、相差多少，不得只报其中一个成员的数值。",
      words);
}

}  // namespace kelvra::corvane
