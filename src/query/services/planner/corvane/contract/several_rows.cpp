/*
 * Builds the Chinese notes that tell the answer to list several leading rows or periods when the
 * question gives no count. Two of the functions look for fixed question words in the normalised
 * text and return nothing when the wording does not fit. The one for periods makes no such check,
 * so its caller must already know that several periods were asked.
 */
#include "several_rows.h"

#include <algorithm>

#include "../../common/text.h"

namespace kelvra::corvane {
namespace {

// The words that ask for several rows; 哪个 beside them (哪些卖得好，最好的是哪个) asks of the
// first of them as well.
constexpr std::u32string_view SEVERAL_ROWS[] = {U"哪几个", U"哪几家", U"哪几款",
                                                U"哪几种", U"哪几位", U"哪些"};
constexpr std::u32string_view ONE_ROW[] = {U"哪个", U"哪一个", U"哪一款", U"哪家", U"哪一家"};

}  // namespace

// Question words are tried first, then `few`. A one-row word such as 哪个 rules out only the former,
// so a non-empty `few` still yields a note.
std::optional<py::Str> several_rows_zh(const py::Str& normalized_question, const py::Str& extreme,
                                       const py::Str& few, const py::Str& sorted) {
  const planner::Text text = normalized_question.code_points();
  const bool one_row = std::ranges::any_of(
      ONE_ROW, [&](std::u32string_view word) { return planner::term_occurs(word, text); });
  std::optional<py::Str> written;
  // The order of the list decides, not the order in the question: with 哪些 and 哪几款 both present,
  // 哪几款 is the one quoted.
  for (const std::u32string_view word : SEVERAL_ROWS) {
    if (one_row) break;
    if (planner::term_occurs(word, text)) {
      written = planner::to_str(word) + py::Str("、") + extreme;
      break;
    }
  }
  // 最高的几天 holds its end; 哪几天 beside 最高 does not.
  if (!written && !few.empty())
    written = few.contains(extreme) ? few : few + py::Str("、") + extreme;
  // Neither source gave a passage to quote.
  if (!written) return std::nullopt;
  return py::format(
      "用户问的是排在最前的几行（{}），未写明几行：本次{}返回完整结果集，回答须按顺序列出排在最前的几行，写明列了"
      "几行并说明原文未写明行数，不得只取第一行作答，也不得把全部行都当作排在最前的结果汇报。",
      *written, sorted);
}

std::optional<py::Str> several_and_first_zh(const py::Str& normalized_question,
                                            const py::Str& first, const py::Str& sorted) {
  const planner::Text text = normalized_question.code_points();
  const auto occurs = [&](std::u32string_view word) { return planner::term_occurs(word, text); };
  const auto several = std::ranges::find_if(SEVERAL_ROWS, occurs);
  // Needs a word from each list, the very mix for which several_rows_zh passes over its question
  // words.
  if (several == std::end(SEVERAL_ROWS) || std::ranges::none_of(ONE_ROW, occurs))
    return std::nullopt;
  return py::format(
      "用户同时问了排在最前的几行（{}）和其中第一的一行（{}），未写明几行：本次{}返回完整结果集，回答须按顺"
      "序列出排在最前的几行，写明列了几行并说明原文未写明行数，再指出其中第一行；不得只取第一行作答，也不得把"
      "全部行都当作排在最前的结果汇报。",
      planner::to_str(*several), first, sorted);
}

py::Str several_periods_zh(const char* period, const py::Str& few, const py::Str& extreme) {
  // {0} repeats the period throughout; for {1}, 最高的几周 with 最高 stays as it is, while 哪几周 becomes
  // 哪几周、最高.
  return py::format(
      "原文问的是排在最前的几个{0}（{1}），未写明几个：须按各{0}的合计依次列出排在最前的几个{0}，写明列了几个并"
      "说明原文未写明个数，不得只取第一个{0}作答，也不得把全部{0}都当作排在最前的结果汇报。",
      period, few.contains(extreme) ? few : few + py::Str("、") + extreme);
}

}  // namespace kelvra::corvane
