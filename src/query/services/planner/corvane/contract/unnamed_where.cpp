#include "unnamed_where.h"

#include "../text.h"
#include "ranks.h"

namespace kelvra::corvane {
namespace {

// 在哪卖, 在哪里卖的, 主要在哪儿卖得最好: the verb of selling right after the ask, or the end of
// the question (在哪, 在哪里呢).
constexpr py::Regex CHINESE_WHERE_RE{
    "在\\s*+哪(?:里|儿)?(?=\\s*+(?:卖|[呢啊呀]?\\s*+[?？。！!]?\\s*+$))"};
// and where, closing the question or its clause.
constexpr py::Regex ENGLISH_WHERE_RE{
    "(?<![a-z])and\\s++(where)(?![a-z])(?=\\s*+(?:[?？.。!！,，]|$))"};

}  // namespace

std::optional<UnnamedWhere> unnamed_where(const py::Str& text) {
  std::optional<UnnamedWhere> where;
  if (const auto found = CHINESE_WHERE_RE.search(text)) {
    const planner::Text points = found->text().code_points();
    where = UnnamedWhere{
        {static_cast<std::size_t>(found->start()), static_cast<std::size_t>(found->end())},
        found->start() + points.find(U'哪'),
        false};
  } else if (const auto english = ENGLISH_WHERE_RE.search(text)) {
    where = UnnamedWhere{
        {static_cast<std::size_t>(english->start(1)), static_cast<std::size_t>(english->end(1))},
        static_cast<std::size_t>(english->start(1)),
        true};
  }
  if (!where) return std::nullopt;
  const AskedRanks ranks = read_ranks(text);
  if (std::ranges::none_of(
          ranks.spans, [&](const planner::Span& span) { return span.end <= where->span.start; }))
    return std::nullopt;
  return where;
}

std::optional<std::size_t> country_of(const std::vector<py::Dict>& dimensions) {
  for (std::size_t at = 0; at < dimensions.size(); ++at) {
    // metadata records carry the label as verbose_name, the rows' fields as label_zh
    for (const char* key : {"label_zh", "verbose_name"}) {
      if (normalize(dimensions[at].get(key)) == py::Str("国家")) return at;
    }
  }
  return std::nullopt;
}

py::Str where_as_country_zh(const py::Str& written) {
  return py::format(
      "原文「{}」没有写明按哪个字段看，本次按国家（站点）拆分：作答时须说明是按国家看的在哪里卖；如问的是渠道（店铺），请"
      "在问题中写明。",
      written);
}

}  // namespace kelvra::corvane
