#include "total_beside_rank.h"

#include <algorithm>

#include "../../common/text.h"
#include "field_words.h"

namespace kelvra::corvane {
namespace {

// What closes a clause that asks how much: 销售额多少, 卖了几件, 一共多少钱.
constexpr std::u32string_view TOTAL_ENDS[] = {U"多少钱", U"多少件", U"多少单", U"多少个",
                                              U"是多少", U"多少",   U"几件",   U"几单"};

// Words of a rank, a share or a comparison: the clause holding one asks more than how much.
constexpr std::u32string_view NOT_TOTAL[] = {U"最",  U"哪",   U"前",   U"第", U"排",
                                             U"top", U"倒数", U"分别", U"占", U"比"};

// Words that ask a figure of each row: 每个ASIN, 各部门, 按SKU.
constexpr std::u32string_view EACH[] = {U"每", U"各", U"按", U"分"};

constexpr std::u32string_view STOPS = U"，,；;。 \t";

}  // namespace

std::optional<AskedBeforeRank> asked_before_rank(const py::Str& normalized_question,
                                                 const std::vector<py::Str>& labels) {
  const planner::Text text = normalized_question.code_points();
  const planner::TextView view(text);
  const std::size_t stop = view.find_first_of(STOPS);
  if (stop == view.npos || stop == 0) return std::nullopt;
  const std::size_t rest = view.find_first_not_of(STOPS, stop);
  if (rest == view.npos) return std::nullopt;
  const planner::TextView clause = view.substr(0, stop);
  if (std::ranges::none_of(TOTAL_ENDS,
                           [&](std::u32string_view end) { return clause.ends_with(end); }))
    return std::nullopt;
  const auto holds = [&](std::u32string_view word) { return clause.find(word) != clause.npos; };
  if (std::ranges::any_of(NOT_TOTAL, holds)) return std::nullopt;
  bool fields = false;
  for (const planner::Text& word : field_words())
    fields = fields || planner::term_occurs(word, clause);
  for (const py::Str& label : labels)
    fields = fields || (!label.empty() && planner::term_occurs(label.code_points(), clause));
  // 九部ASIN卖了多少 says no more than the rank after it does: it is left as it is read.
  if (fields && std::ranges::none_of(EACH, holds)) return std::nullopt;
  if (!fields && std::ranges::any_of(EACH, holds)) return std::nullopt;
  return AskedBeforeRank{planner::to_str(clause), fields};
}

py::Str asked_before_rank_zh(const AskedBeforeRank& asked, const py::Object& limit) {
  const py::Str first = limit.truthy() && limit != py::Object(std::int64_t{1})
                            ? py::format("前 {} 行", limit)
                            : py::Str("第一行");
  if (asked.rows) {
    return py::format(
        "原文前一句「{0}」问的是每一行的数值，后一句问的是排名：本次不截取行数，排序后返回全部行；前一问须列出全部"
        "行，后一问取排序后的{1}，不得只列{1}。",
        asked.clause, first);
  }
  return py::format(
      "原文前一句「{0}」问的是合计，后一句问的是排名：本次不截取行数，排序后返回全部行；前一问须以全部行相加的合计"
      "作答，后一问取排序后的{1}，不得把{1}的数值当作合计汇报。",
      asked.clause, first);
}

}  // namespace kelvra::corvane
