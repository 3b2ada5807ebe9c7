#include "member_lists.h"

#include "../text.h"
#include "field_breakdown.h"

namespace kelvra::corvane {
namespace {

// Words that ask for the members themselves.
constexpr py::Regex LIST_WORDS_RE{"哪些|哪几个|列表|清单|名单|一览|\\blist\\b",
                                  py::Regex::IGNORE_CASE};

// The first field word of the question, as the answer names it: 部门, SKU, 公司SKU.
std::optional<py::Str> field_named(const py::Str& text) {
  const planner::Text points = text.code_points();
  std::optional<planner::Span> first;
  for (const planner::Text& word : field_words()) {
    for (const planner::Span& found : planner::literal_spans(word, points)) {
      const bool longer = first && found.start == first->start && found.end > first->end;
      if (!first || found.start < first->start || longer) first = found;
    }
  }
  if (!first) return std::nullopt;
  return text.slice(first->start, first->end).upper();
}

}  // namespace

std::optional<py::Str> member_list_ask(const py::Str& query) {
  const py::Str text = normalize(query);
  if (!LIST_WORDS_RE.search(text)) return std::nullopt;
  const auto field = field_named(text);
  if (!field) return std::nullopt;
  return py::format(
      "问的是有哪些{0}：查询只能按指标和时间范围取数，不能单独列出{0}的成员；请补充要看的指标和时间，例"
      "如“上月各{0}的销售额”，结果中的每一行就是该时段有数据的{0}。",
      *field);
}

}  // namespace kelvra::corvane
