#include "each_first.h"

#include <algorithm>

#include "../../common/figures.h"
#include "../text.h"
#include "ratios.h"

namespace kelvra::corvane {
namespace {

// Words after a rank over a list of figures that ask each figure's own first row.
constexpr const char* EACH_OF_THEM[] = {"分别", "各自", "各是"};

}  // namespace

bool firsts_of_each(const py::Str& query, const py::Str& text, const AskedRanks& ranks,
                    const std::vector<py::Dict>& metrics) {
  if (metrics.size() < 2 || !ranks.extreme || ranks.count.value_or(1) != 1 || ranks.place ||
      ranks.spans.empty())
    return false;
  // 分别最高的ASIN, 最高的ASIN分别是哪个: the word may stand just before the rank or after it.
  constexpr std::size_t BEFORE = 2;
  const std::size_t start = ranks.spans.front().start;
  const py::Str after = normalize(query.slice(start > BEFORE ? start - BEFORE : 0, query.size()));
  if (std::ranges::any_of(EACH_OF_THEM, [&](const char* word) { return after.contains(word); }))
    return true;
  // 销售额和销量都最高的ASIN asks whether one row is first by each: each first row is read.
  if (std::ranges::any_of(ranks.spans, [&](const planner::Span& rank) {
        return rank.start > 0 && query.slice(rank.start - 1, rank.start) == py::Str("都");
      }))
    return true;
  // 单价和销量，哪个最高: the price stands for the amount and the units, and no order by the
  // amount is what the question named first.
  const planner::Text written = text.code_points();
  return !text.contains(normalize(metrics.front().get("label_zh"))) &&
         std::ranges::any_of(planner::figure_words(written), [](const planner::FigureHit& hit) {
           return is_price_word(*hit.figure);
         });
}

py::Str first_of_each_zh(const py::Str& written, bool lowest,
                         const std::vector<py::Dict>& metrics) {
  py::List labels;
  for (const py::Dict& metric : metrics) labels.append(text_of(metric.get("label_zh")));
  return py::format(
      "原文「{0}」对所问的几个指标各要一个排名，一个排序无法同时表达：本次不排序、不限制行数，返回全部行，"
      "每行都含“{1}”；回答须按所问的每个指标分别取{2}的一行，逐一写明各指标排第一的是哪一行，不得只报其中一"
      "个，也不得把按一个指标排第一的行说成按另一个指标也第一。",
      written, py::Str("”“").join(deduplicate(labels)), lowest ? "最低" : "最高");
}

}  // namespace kelvra::corvane
