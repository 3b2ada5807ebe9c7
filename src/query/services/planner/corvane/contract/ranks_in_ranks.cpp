#include "ranks_in_ranks.h"

namespace kelvra::corvane {
namespace {

#define NUM "(?:[0-9]{1,3}|[一二两三四五六七八九十]{1,3})"
#define UNIT "(?:名|个|款|家|位|条|种|大)"
#define BEST "(?:畅销|热销|高|多|好|大|低|少|差|小)"
#define FIELD "(?:asin|公司sku|sku|国家|站点|部门|渠道|店铺|链接)"
// The first rows of a rank, then which of them are a member's: 前三的ASIN里有哪些是日本的,
// 销量最高的5个SKU中哪几个是九部的.
constexpr py::Regex MEMBERS_IN_TOP_RE{
    "(?P<rank>前\\s*+" NUM "\\s*+" UNIT "?|最\\s*+" BEST "\\s*+的?\\s*+" NUM "\\s*+" UNIT
    "|top\\s*+[0-9]{1,3})\\s*+(?:的\\s*+)?(?P<a>" FIELD
    ")\\s*+(?:里面|里头|当中|之中|中间|中|里)\\s*+有?\\s*+(?:哪些|哪几个|哪几款|哪个|几个|多少个?)\\s*+"
    "(?:是|在|属于|来自)\\s*+(?P<member>[^，。,;；!?！？的]{1,12}?)\\s*+(?:的|卖|$)",
    py::Regex::IGNORE_CASE};
// A pick by a figure among those rows (前三的ASIN里哪个是销售额最高的) names no member: the rows
// of the first rank answer it.
constexpr py::Regex FIGURE_PICK_RE{"最|第|销量|销售额|库存|金额|卖得|" BEST "于"};
#undef FIELD
#undef BEST
#undef UNIT
#undef NUM

py::Str written_at(const py::Str& normalized, const py::Str& query, std::size_t start,
                   std::size_t end) {
  return (query.size() == normalized.size() ? query : normalized).slice(start, end);
}

}  // namespace

std::optional<py::Str> members_in_rank_zh(const py::Str& normalized_question,
                                          const py::Str& query) {
  const auto found = MEMBERS_IN_TOP_RE.search(normalized_question);
  if (!found || FIGURE_PICK_RE.search(found->text("member"))) return std::nullopt;
  const py::Str field = written_at(normalized_question, query, found->start("a"), found->end("a"));
  const py::Str written = written_at(normalized_question, query, found->start(), found->end());
  const py::Str member =
      written_at(normalized_question, query, found->start("member"), found->end("member"));
  return py::format(
      "原文「{0}」要分两步：先在全部数据中按“{1}”的合计排出名次、取{2}的“{1}”，再看其中哪些属于“{3}”；"
      "一次查询若按“{3}”筛选，排出的是“{3}”自己的名次，不是全部数据中的名次，会答非所问。请分两次提问："
      "先问{2}的“{1}”，再写明这些“{1}”问它们在“{3}”的数值；或去掉“{3}”只问{2}的“{1}”。",
      written, field,
      written_at(normalized_question, query, found->start("rank"), found->end("rank")), member);
}

}  // namespace kelvra::corvane
