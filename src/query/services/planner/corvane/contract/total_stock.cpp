// Stock asked as a whole (总库存, 库存总量, total inventory) where the account keeps several stock
// levels (可售库存, 在途库存, 预留库存): no metric holds it, and which levels it adds up is the
// user's to say. Read as one level, it would answer another figure, so it is asked about, naming
// the levels and the sum that plans (可售+在途+预留).
//
//   在途占总库存比例最高的asin   asks which levels 总库存 adds up
//   总库存最多的asin             likewise, never ranked by 可售库存 alone
//   现在库存总量多少             likewise
//   可售+在途+预留最多的asin     no word of a whole: the sum is read as written
//   最近7天可售库存合计          one level's total, which its own reader takes
#include "../../common/text.h"
#include "../text.h"
#include "builder.h"
#include "labels.h"

namespace kelvra::corvane {
namespace {

constexpr std::u32string_view WHOLE_STOCK_WORDS[] = {
    U"总库存",   U"库存总量", U"库存总数",        U"全部库存",   U"库存合计",
    U"总的库存", U"库存总和", U"total inventory", U"total stock"};

}  // namespace

void ContractBuilder::ask_what_whole_stock_means(const Question& question,
                                                 const std::vector<py::Str>& stock_levels) {
  if (stock_levels.size() < 2) return;
  const planner::Text text = question.text.code_points();
  const planner::TextView view = text;
  // 可售库存合计 and 在途库存总量 total one level: the level's name ends where 库存 of the word
  // does.
  const auto ends_a_level = [&](std::size_t stock_end) {
    return std::ranges::any_of(stock_levels, [&](const py::Str& level) {
      const planner::Text name = level.code_points();
      return name.size() <= stock_end && view.substr(stock_end - name.size(), name.size()) == name;
    });
  };
  std::optional<std::u32string_view> written;
  for (std::u32string_view word : WHOLE_STOCK_WORDS) {
    for (std::size_t at = view.find(word); at != view.npos && !written;
         at = view.find(word, at + 1)) {
      if (!word.starts_with(U"库存") || !ends_a_level(at + 2)) written = word;
    }
  }
  if (!written) return;
  const py::Str word = planner::to_str(*written);
  // A metric of the account's that is named so answers it.
  if (std::ranges::any_of(stock_levels, [&](const py::Str& level) { return level == word; }))
    return;
  std::vector<py::Str> short_names;
  for (const py::Str& level : stock_levels) {
    const planner::Text name = level.code_points();
    const bool plain = name.size() > 2 && planner::TextView(name).ends_with(U"库存");
    short_names.push_back(
        plain ? planner::to_str(planner::TextView(name).substr(0, name.size() - 2)) : level);
  }
  clarify_worded(
      "field_identity",
      py::format(
          "原文的「{}」没有现成的指标，当前账号的库存分为{}：请确认「{}」是指这几项之和（可改问"
          "“{}”），还是其中某几项。",
          word, py::Str("、").join(py::List::from(stock_levels)), word,
          py::Str("+").join(py::List::from(short_names))));
}

}  // namespace kelvra::corvane
