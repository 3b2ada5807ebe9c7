#include "summed_top_rows.h"

#include "../text.h"
#include "field_words.h"
#include "order.h"
#include "rank_groups.h"
#include "ranks.h"
#include "total_beside_rank.h"

namespace kelvra::corvane {
namespace {

// The rows at one end of a rank: 前三, 前5名, 头十个, 后三名, top 3, bottom 5, 最高的3个,
// 卖得最好的三个.
// 今年前三个月 and 前10天 are spans of time, not rows.
constexpr py::Regex FIRST_ROWS_RE{
    "(?:前|头|后|末|倒数|(?<![a-z])(?:top|bottom))\\s*+(?:[0-9]++|[一二两三四五六七八九十]++)(?![0-9])"
    "(?!\\s*+个?(?:天|日|周|星期|礼拜|月|季|年|小时))|"
    "最[高多好低少差大小]的?\\s*+(?:[0-9]++|[一二两三四五六七八九十]++)\\s*+[个名位款家]",
    py::Regex::IGNORE_CASE};
// A word of adding up after it: 一共卖了多少, 合计, 加起来, 总共, 总和, 求和, in total, combined.
constexpr py::Regex ADDED_UP_RE{
    "一共|总共|合计|共计|总计|加起来|加在一起|加一起|合起来|加总|总和|之和|求和|相加|(?<![a-z])(?:in\\s++total|combined|"
    "altogether|sum)(?![a-z])",
    py::Regex::IGNORE_CASE};

// Before the rank in English: the sum of the top 3, total of the top 2 skus in each department,
// add up the top 3.
constexpr py::Regex ADDED_UP_BEFORE_RE{
    "(?<![a-z])(?:(?:sum|total)\\s++of|add\\s++up)(?=\\s++(?:the\\s++)?(?:top|bottom)(?![a-z]))",
    py::Regex::IGNORE_CASE};

// A share of their sum (前三的国家加起来占多少), which its own note tells.
constexpr py::Regex SHARE_RE{"占|比例|比重|几成|百分"};
// What ends a clause: the whole asked in a clause of its own after the rank.
constexpr py::Regex STOP_RE{"[，,；;。？?！!]"};
// Words between the rank and the sum that make it the sum of every row.
constexpr py::Regex EVERY_ROW_RE{"全部|所有|整体|全体|总体|全店"};

// How far after the first rows the field they are of may stand: 三个SKU, 三的 SKU.
constexpr std::size_t FIELD_REACH = 3;

// Whether `between` names a field that none of the rows' `labels` is: 各部门销量前二的SKU合计 adds
// up a department's SKUs, not the departments ranked.
bool names_another_field(const py::Str& between, const std::vector<py::Str>& labels) {
  const planner::Text text = between.code_points();
  return std::ranges::any_of(FIELD_WORDS, [&](const FieldWord& word) {
    if (!planner::term_occurs(planner::Text(word.word), text)) return false;
    return std::ranges::none_of(labels, [&](const py::Str& label) {
      const planner::Text rows = label.code_points();
      return std::ranges::any_of(word.label_words, [&](std::u32string_view part) {
        return rows.find(part) != planner::Text::npos;
      });
    });
  });
}

// Whether the words of adding up at `added_up` sum every row, not the first rows before them:
// 前三的SKU是哪些，全部合计多少, or 前二的SKU，九部一共卖了多少 of another field's member.
bool sums_every_row(const py::Str& question, const py::Match& first_rows, const py::Match& added_up,
                    const std::vector<py::Str>& labels) {
  const py::Str between = question.slice(first_rows.end(), added_up.start());
  return EVERY_ROW_RE.search(between) || names_another_field(normalize(between), labels);
}

// The words of adding up after the first rows, or in English right before them.
std::optional<py::Match> added_up_around(const py::Str& question, const py::Match& first_rows) {
  if (auto after = ADDED_UP_RE.search(question, first_rows.end())) return after;
  const auto before = ADDED_UP_BEFORE_RE.search(question);
  if (!before || before->end() > first_rows.start()) return std::nullopt;
  const py::Str between = question.slice(before->end(), first_rows.start()).strip().lower();
  if (between.empty() || between == py::Str("the")) return before;
  return std::nullopt;
}

// The first rows of one field added up beside a step among their rows of another field (卖得最好的
// 三个SKU合计多少，在哪个国家卖得最好): each member's rows come apart, by the other field, and the
// sum is of every row of the members taken.
std::optional<py::Str> firsts_summed_zh(const py::Dict& execution, const py::Str& question,
                                        const py::Str& first_rows, const py::Str& added_up) {
  const std::vector<py::Dict> dimensions = dicts_at(execution, "dimensions");
  const auto at = question.find(first_rows);
  const py::Str figures = quoted_figures(execution);
  if (dimensions.size() != 2 || !at || figures.empty()) return std::nullopt;
  const py::Str after = normalize(question.slice(*at + first_rows.code_points().size()));
  std::optional<std::size_t> ranked;
  std::size_t nearest = 0;
  for (std::size_t field = 0; field < dimensions.size(); ++field) {
    for (const py::Str& label : labels_written(dimensions[field])) {
      const auto found = after.find(label);
      if (found && (!ranked || *found < nearest)) ranked = field, nearest = *found;
    }
  }
  // the word of adding up follows the field's word, 三个SKU合计
  if (!ranked || nearest > FIELD_REACH || !after.find(normalize(added_up))) return std::nullopt;
  const py::Str label = text_of(dimensions[*ranked].get("label_zh"));
  return py::format(
      "用户还要所取几个{0}的合计（原文「{2}」…「{3}」）：本次返回完整结果集（未截断），每行是一个{0}与{1}的组合，"
      "不含合计；回答须先按上文所述取出「{2}」的{0}（每个{0}的数值是它各行之和），再把这几个{0}全部行的{4}分别相加，"
      "给出合计并写明是哪几个{0}之和；不得只加排在最前的几行，也不得把全部行加起来当作所问的合计。",
      label, text_of(dimensions[1 - *ranked].get("label_zh")), first_rows, added_up, figures);
}

// Each group's first rows added up (各部门销量前二的SKU合计): the rows come uncut, by the group and
// the ranked field, and the answer takes the first rows inside each group, then their sum there.
std::optional<py::Str> group_sums_zh(const py::Dict& execution, const py::Str& question,
                                     const py::Str& first_rows, const py::Str& added_up) {
  const std::vector<py::Dict> dimensions = dicts_at(execution, "dimensions");
  if (dimensions.size() != 2) return std::nullopt;
  const py::Str text = normalize(question);
  const auto within = ranked_within(text, read_ranks(text), dimensions, DayRows::none);
  if (!within) return firsts_summed_zh(execution, question, first_rows, added_up);
  if (!within->starts_with("每个")) return std::nullopt;
  const py::Str group = within->slice(2);
  const auto ranked = std::ranges::find_if(dimensions, [&](const py::Dict& dimension) {
    return text_of(dimension.get("label_zh")) != group;
  });
  const py::Str figures = quoted_figures(execution);
  if (ranked == dimensions.end() || figures.empty()) return std::nullopt;
  return py::format(
      "用户要的是每个{0}内所取几行的合计（原文「{2}」…「{3}」）：本次返回完整结果集（未截断），每行是一个{0}与{1}的"
      "组合，不含合计；回答须在每个{0}内按排名的指标取「{2}」的{1}，再把该{0}所取各行的{4}分别相加，每个{0}给出一个"
      "合计并写明是哪几个{1}之和；某个{0}的行不足所取行数时，合计即它全部行之和；不得把整个结果集或某个{0}的全部{1}"
      "加起来当作所问的合计。",
      group, text_of(ranked->get("label_zh")), first_rows, added_up, figures);
}

}  // namespace

py::Str quoted_figures(const py::Dict& execution) {
  py::List figures;
  for (const py::Object& metric : list_at(execution, "metrics")) {
    const py::Str label = text_of(metric.get("label_zh"));
    if (!label.empty()) figures.append(py::format("“{}”", label));
  }
  return py::Str("、").join(figures);
}

py::Dict tell_sum_of_top_rows(py::Dict contract, const py::Str& question) {
  if (contract.get("status") != py::Str("planned")) return contract;
  const py::Dict execution = dict_at(contract, "execution_ref");
  const py::Dict query_template = dict_at(execution, "query_template");
  const py::Object limit = query_template.get("limit");
  // 后三名 may come uncut, the answer taking the rows itself.
  const bool cut = limit.is_int();
  if ((cut && limit.to_int() < 2) || list_at(query_template, "orderBy").empty() ||
      list_at(query_template, "dimensions").empty())
    return contract;
  const auto first_rows = FIRST_ROWS_RE.search(question);
  if (!first_rows) return contract;
  // Rows left whole for more than the one end (前三和后三, 各渠道前三, two periods each ranked)
  // hold several sets of rows, of which no one sum is asked.
  const py::Dict scope = dict_at(execution, "time_scope");
  std::vector<py::Str> labels;
  for (const py::Object& dimension : list_at(execution, "dimensions"))
    labels.push_back(normalize(text_of(dimension.get("label_zh"))));
  const auto total = asked_before_rank(normalize(question), labels);
  if (!cut && !scope.get("comparison_start").truthy() &&
      !FIRST_ROWS_RE.search(question, first_rows->end())) {
    const auto added_up = added_up_around(question, *first_rows);
    // 各部门前二的SKU是哪些，全部SKU一共卖了多少: the whole, asked apart, is no group's sum.
    const bool whole = added_up && total && total->after &&
                       STOP_RE.search(question.slice(first_rows->end(), added_up->start()));
    const auto told = added_up && !whole && !SHARE_RE.search(question, first_rows->end()) &&
                              !sums_every_row(question, *first_rows, *added_up, labels)
                          ? group_sums_zh(execution, question, first_rows->text(), added_up->text())
                          : std::nullopt;
    if (told) {
      py::Dict answer = dict_at(contract, "answer_contract");
      py::List notes = list_at(answer, "required_disclosures_zh");
      notes.append(*told);
      answer.set("required_disclosures_zh", notes);
      return contract;
    }
  }
  if (!cut &&
      (FIRST_ROWS_RE.search(question, first_rows->end()) ||
       list_at(query_template, "dimensions").size() != 1 || scope.get("comparison_start").truthy()))
    return contract;
  const auto added_up = added_up_around(question, *first_rows);
  // 前三的SKU各卖了多少，一共多少: a clause of its own after the rank, which the plan already reads
  // as the sum of every row, its rows left uncut.
  if (total && total->after) return contract;
  if (!added_up || SHARE_RE.search(question, first_rows->end()) ||
      sums_every_row(question, *first_rows, *added_up, labels))
    return contract;
  const py::Str figures = quoted_figures(execution);
  if (figures.empty()) return contract;
  py::Dict answer = dict_at(contract, "answer_contract");
  py::List told = list_at(answer, "required_disclosures_zh");
  const py::Str rows =
      cut ? py::format("查询结果只逐行列出排名所取的 {} 行（返回不足 {} 行时即全部返回的行）",
                       limit, limit)
          : py::format("查询结果返回排序后的全部行，须先按原文「{}」取出所问的那几行",
                       first_rows->text());
  told.append(py::format(
      "用户要的是这些行加起来的合计（原文「{}」…「{}」）：{}，不含它们的合计，回答须照列这些行，再把它们的{}"
      "分别相加，给出合计并写明是哪几行之和；有并列的行不在所取的行中时，须说明合计只含所取的行。",
      first_rows->text(), added_up->text(), rows, figures));
  answer.set("required_disclosures_zh", told);
  return contract;
}

}  // namespace kelvra::corvane
