/*
 * Recognises a question whether the first, or the last, rows by two figures are one and the same,
 * and prepares both the sort and a Chinese note for the answer. A single regular expression does
 * the reading; the builder method runs it on the normalised query and, on a match, sets the order,
 * stores the note and reports the passage to the ledger. Without a match the plan stays as it was.
 */
#include "same_tops.h"

#include "builder.h"
#include "shares.h"

namespace kelvra::corvane {
namespace {

// TOP, BOTTOM and SAME are bare alternations, so each use needs a group around it, or their |
// would split the whole pattern.
#define TOP "第\\s*+[一1]\\s*+名?|最高|最多|最好|冠军|排\\s*+第\\s*+[一1]|top\\s*+1"
#define BOTTOM "倒数\\s*+第\\s*+[一1]\\s*+名?|最低|最少|最差|垫底"
#define SAME                                                                                         \
  "(?:是不是|是否|是)\\s*+(?:同\\s*+一|一)\\s*+(?:个|款|家|位|条|种)?|(?:是不是|是否)?\\s*+(?:一样|" \
  "相同|一致|重合)"
// 销量第一和销售额第一是同一个吗: two ends of one side, of two figures between them, asked whether
// they are one. What stands between (the figures, 的ASIN) is the other readers'.
constexpr py::Regex SAME_TOPS_RE{"(?:(?P<top>" TOP ")|(?P<bottom>" BOTTOM
                                 "))[^，。,;；!?！？和与跟同及]{0,8}?(?:和|与|跟|同|及)"
                                 "[^，。,;；!?！？]{1,16}?"
                                 "(?:(?P<top2>" TOP ")|(?P<bottom2>" BOTTOM
                                 "))[^，。,;；!?！？]{0,10}?(?P<same>" SAME ")",
                                 py::Regex::IGNORE_CASE};
#undef SAME
#undef BOTTOM
#undef TOP

}  // namespace

std::optional<SameTops> read_same_tops(const py::Str& normalized_question) {
  const std::optional<py::Match> match = SAME_TOPS_RE.search(normalized_question);
  if (!match) return std::nullopt;
  const bool bottom = !match->text("bottom").empty();
  // 最高 beside 最低 is refused: one flag stands for both ends, and it picks the sort direction and
  // the wording alike.
  if (bottom != !match->text("bottom2").empty()) return std::nullopt;
  return SameTops{{match->start(), match->end()}, match->text(), bottom};
}

py::Str same_tops_disclosure_zh(const SameTops& tops, const py::Str& rows,
                                const std::vector<py::Str>& figures) {
  // The joint closes and reopens the outer quotes: 销量 and 销售额 come out as “销量”和按“销售额”.
  const py::Str names = py::Str("”和按“").join(py::List::from(figures));
  return py::format(
      "用户问的是按“{}”各自排{}的是否为同一个（{}）：查询结果不能同时按两个指标排序，本次返回全部“{}”的行及"
      "这些指标，按“{}”{}排列，须分别找出“{}”最{}的行和“{}”最{}的行，说明两者是否为同一个“{}”并写明各自的数"
      "值，不得只按其中一个指标作答。",
      names, tops.bottom ? "最后" : "第一", tops.written, rows, figures.front(),
      tops.bottom ? "升序" : "降序", figures.front(), tops.bottom ? "低" : "高", figures[1],
      tops.bottom ? "低" : "高", rows);
}

// Every row, sorted by the first of the figures, and no limit: the top by the other may be any
// row.
void ContractBuilder::sort_for_same_tops(py::Object& order_by, const std::vector<py::Dict>& metrics,
                                         const std::vector<py::Dict>& dimensions) {
  // The note reads figures[1], so two metrics are a must; with no dimension there are no separate
  // rows to compare.
  if (metrics.size() < 2 || dimensions.empty()) return;
  const std::optional<SameTops> tops = read_same_tops(normalize(query_));
  if (!tops) return;
  std::vector<py::Str> figures;
  for (const py::Dict& metric : metrics) figures.push_back(text_of(metric.get("label_zh")));
  // Replaces any order set before; 最低 on both sides gives desc false, which puts the lowest row
  // first.
  order_by =
      py::List{py::Dict{{"field", metrics.front().get("field_name")}, {"desc", !tops->bottom}}};
  same_tops_disclosure_ = same_tops_disclosure_zh(*tops, labels_of(dimensions), figures);
  if (ledger_) ledger_->read(tops->span);
}

}  // namespace kelvra::corvane
