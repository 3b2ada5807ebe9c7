#include "total_beside_rank.h"

#include <algorithm>
#include <span>

#include "../../common/text.h"
#include "field_words.h"

namespace kelvra::corvane {
namespace {

// What closes a clause that asks how much: 销售额多少, 卖了几件, 一共多少钱.
constexpr std::u32string_view TOTAL_ENDS[] = {U"多少钱", U"多少件", U"多少单", U"多少个",
                                              U"是多少", U"多少",   U"几件",   U"几单"};

// Words of a rank, a share or a comparison: the clause holding one asks more than how much.
constexpr std::u32string_view NOT_TOTAL[] = {U"最",   U"哪",   U"第", U"排", U"top",
                                             U"倒数", U"分别", U"占", U"比"};

// 前 opens a rank before a count (前3, 前十, 前几), not in 前天, 之前 or 目前.
constexpr std::u32string_view RANK_COUNTS = U"0123456789一二两三四五六七八九十百几";

// Words that ask a figure of each row: 每个ASIN, 各部门, 按SKU.
constexpr std::u32string_view EACH[] = {U"每", U"各", U"按", U"分"};

constexpr std::u32string_view STOPS = U"，,；;。？?！! \t";

// Particles that may close the clause after what it asks: 卖了多少件呢, 销售额是多少呀.
constexpr std::u32string_view PARTICLES = U"呢呀啊吧啦哈";

// Words that add up every row: a clause after the rank holding one asks the whole (哪个ASIN卖得
// 最好，九部上月一共卖了多少), where one without asks the first row's own figure (卖了多少).
constexpr std::u32string_view SUM_WORDS[] = {U"一共",   U"总共", U"合计", U"总计",
                                             U"加起来", U"整体", U"全部", U"所有"};

// Words that take in every row of a field: 全部SKU一共卖了多少 adds up the SKUs ranked and the
// rest.
constexpr std::u32string_view EVERY_ROW[] = {U"全部", U"所有", U"全体", U"整体"};

// Whether `clause` asks how much, once its closing particles are set aside.
bool asks_how_much(planner::TextView clause) {
  while (!clause.empty() && PARTICLES.find(clause.back()) != PARTICLES.npos)
    clause.remove_suffix(1);
  return std::ranges::any_of(TOTAL_ENDS,
                             [&](std::u32string_view end) { return clause.ends_with(end); });
}

bool holds_any(planner::TextView clause, std::span<const std::u32string_view> words) {
  return std::ranges::any_of(
      words, [&](std::u32string_view word) { return clause.find(word) != clause.npos; });
}

bool holds_rank(planner::TextView clause) {
  for (std::size_t at = clause.find(U'前'); at != clause.npos; at = clause.find(U'前', at + 1)) {
    const std::size_t next = planner::skip_blanks(clause, at + 1);
    if (next < clause.size() && RANK_COUNTS.find(clause[next]) != RANK_COUNTS.npos) return true;
  }
  return holds_any(clause, NOT_TOTAL);
}

// The clauses of `text` between its stops, left to right.
std::vector<planner::Span> clauses_of(planner::TextView text) {
  std::vector<planner::Span> clauses;
  for (std::size_t at = text.find_first_not_of(STOPS); at != text.npos;) {
    const std::size_t end = std::min(text.find_first_of(STOPS, at), text.size());
    clauses.push_back({at, end});
    at = text.find_first_not_of(STOPS, end);
  }
  return clauses;
}

}  // namespace

std::optional<AskedBeforeRank> asked_before_rank(const py::Str& normalized_question,
                                                 const std::vector<py::Str>& labels) {
  const planner::Text text = normalized_question.code_points();
  const planner::TextView view(text);
  const std::vector<planner::Span> clauses = clauses_of(view);
  if (clauses.size() < 2) return std::nullopt;
  const auto clause_at = [&](const planner::Span& span) {
    return view.substr(span.start, span.end - span.start);
  };
  // The first clause of the rank; where none holds a rank word (销量冠军是谁), the last.
  std::size_t rank = 0;
  while (rank < clauses.size() && !holds_rank(clause_at(clauses[rank]))) ++rank;
  if (rank == clauses.size()) rank = clauses.size() - 1;
  const auto names_fields = [&](planner::TextView clause) {
    bool fields = false;
    for (const planner::Text& word : field_words())
      fields = fields || planner::term_occurs(word, clause);
    for (const py::Str& label : labels)
      fields = fields || (!label.empty() && planner::term_occurs(label.code_points(), clause));
    return fields;
  };
  // Whether every field that `clause` names is the one the rows are (全部SKU, 所有ASIN).
  const auto names_only_rows = [&](planner::TextView clause) {
    std::vector<planner::Text> rows;
    for (const py::Str& label : labels) rows.push_back(label.code_points());
    bool named = std::ranges::any_of(labels, [&](const py::Str& label) {
      return !label.empty() && planner::term_occurs(label.code_points(), clause);
    });
    for (const FieldWord& word : FIELD_WORDS) {
      if (!planner::term_occurs(planner::Text(word.word), clause)) continue;
      if (labels_named_by(word, rows).at.empty()) return false;
      named = true;
    }
    return named;
  };
  // 哪个ASIN卖得最好，九部上月一共卖了多少: the whole asked after the rank. One that names
  // another field (所有渠道加起来多少) adds up the ranked row's own members, which its row holds,
  // while one that names every row of the field ranked (全部SKU一共卖了多少) asks the whole.
  for (std::size_t after = rank + 1; after < clauses.size(); ++after) {
    const planner::TextView clause = clause_at(clauses[after]);
    if (asks_how_much(clause) && holds_any(clause, SUM_WORDS) && !holds_rank(clause) &&
        !holds_any(clause, EACH) &&
        (!names_fields(clause) || (holds_any(clause, EVERY_ROW) && names_only_rows(clause))))
      return AskedBeforeRank{planner::to_str(clause), false, true};
  }
  if (rank == 0) return std::nullopt;
  // What stands before the rank, over blanks and stops: 九部 上月销售额多少，哪个ASIN卖得最好.
  const planner::TextView clause =
      view.substr(clauses.front().start, clauses[rank - 1].end - clauses.front().start);
  if (!asks_how_much(clause)) return std::nullopt;
  const auto holds = [&](std::u32string_view word) { return clause.find(word) != clause.npos; };
  const bool fields = names_fields(clause);
  // 九部ASIN卖了多少 says no more than the rank after it does: it is left as it is read, while
  // 全部SKU一共卖了多少 asks the whole of the rows ranked.
  if (fields && std::ranges::none_of(EACH, holds)) {
    if (holds_any(clause, EVERY_ROW) && holds_any(clause, SUM_WORDS) && names_only_rows(clause))
      return AskedBeforeRank{planner::to_str(clause), false, false};
    return std::nullopt;
  }
  if (!fields && std::ranges::any_of(EACH, holds)) return std::nullopt;
  return AskedBeforeRank{planner::to_str(clause), fields, false};
}

py::Str asked_before_rank_zh(const AskedBeforeRank& asked, const py::Object& limit,
                             bool some_days) {
  const py::Str first = limit.truthy() && limit != py::Object(std::int64_t{1})
                            ? py::format("前 {} 行", limit)
                            : py::Str("第一行");
  // 最近四个周末哪天最高，一共多少: the rows run over the days between the periods as well.
  const py::Str summed =
      some_days
          ? py::Str(
                "上述所问日期内各天相加的合计（其余日期即使在返回的行里也不得计入；所问时段不止一个时，"
                "须分别给出各时段的合计及其总和）")
          : py::Str("全部行相加的合计");
  if (asked.after) {
    return py::format(
        "原文「{0}」问的是全部的合计，另一句问的是排名：本次不截取行数，排序后返回全部行；「{0}」须以{2}作答，排"
        "名取排序后的{1}，不得把{1}的数值当作合计汇报。",
        asked.clause, first, summed);
  }
  if (asked.rows) {
    return py::format(
        "原文前一句「{0}」问的是每一行的数值，后一句问的是排名：本次不截取行数，排序后返回全部行；前一问须列出{2}"
        "行，后一问取排序后的{1}，不得只列{1}。",
        asked.clause, first, some_days ? "上述所问日期内的全部" : "全部");
  }
  return py::format(
      "原文前一句「{0}」问的是合计，后一句问的是排名：本次不截取行数，排序后返回全部行；前一问须以{2}作答，后一问"
      "取排序后的{1}，不得把{1}的数值当作合计汇报。",
      asked.clause, first, summed);
}

}  // namespace kelvra::corvane
