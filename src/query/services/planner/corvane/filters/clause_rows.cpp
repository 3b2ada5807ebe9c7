#include "clause_rows.h"

#include <algorithm>
#include <span>

#include "../text.h"
#include "exclusions.h"
#include "outcomes.h"
#include "stage.h"

namespace kelvra::corvane {
namespace {

// Words that ask a mean of the days: 平均每天, 日均, 每天平均.
constexpr const char* MEAN_WORDS[] = {"平均", "日均", "均值", "每日均"};
// Words that ask the days themselves: 每天, 每日, 逐日.
constexpr const char* DAY_WORDS[] = {"每天", "每日", "逐日", "每一天"};

bool has_any(const py::Str& text, std::span<const char* const> words) {
  return std::ranges::any_of(words, [&](const char* word) { return text.contains(word); });
}

// Words that ask the sum of the days: 一共, 总共, 合计.
constexpr const char* TOTAL_WORDS[] = {"一共", "总共", "合计",   "共计",
                                       "总计", "累计", "加起来", "总"};

constexpr const char* MEAN_WAY = "日均（各天之和除以所问的天数，按上文日均的口径计算）";
constexpr const char* DAY_WAY = "每天的数值（逐日列出）";
constexpr const char* TOTAL_WAY = "合计（所问时段各天相加）";

// How the first clause asks of its member's days: the sum where no word says otherwise.
py::Str way_asked(const py::Str& text) {
  if (has_any(text, MEAN_WORDS)) return MEAN_WAY;
  if (has_any(text, DAY_WORDS)) return DAY_WAY;
  return TOTAL_WAY;
}

// How the second clause asks: "" where no word of its own says (日本站呢, 加拿大卖了多少), which
// asks as the first did.
py::Str way_asked_again(const py::Str& text) {
  if (has_any(text, MEAN_WORDS)) return MEAN_WAY;
  if (has_any(text, DAY_WORDS)) return DAY_WAY;
  if (has_any(text, TOTAL_WORDS)) return TOTAL_WAY;
  return "";
}

constexpr std::u32string_view STOPS = U"，,。；;！!？?～~";
// Words that ask a figure in a clause.
constexpr const char* ASKED_WORDS[] = {"多少", "几", "销", "卖", "额", "库存", "均"};

// What may lead the second clause before its member: 那日本站呢, 还有日本.
constexpr std::u32string_view LEADS[] = {U"那么", U"那", U"还有", U"另外", U"再看下", U"再看看"};

// The two clauses of `text` where `second` opens one of its own after a blank or a stop that
// follows the clause of `first`: 上周美国站销售额多少 日本站平均每天呢.
struct Clauses {
  py::Str first, second;
  planner::Span lead;  // the word that leads the second, empty where none does
};

std::optional<Clauses> clauses_apart(const py::Str& text, const py::Str& first,
                                     const py::Str& second) {
  const auto at_first = text.find(first);
  const auto at_second = text.find(second);
  if (!at_first || !at_second || *at_second <= *at_first + first.size()) return std::nullopt;
  const planner::Text points = text.code_points();
  std::size_t start = *at_second;
  for (const std::u32string_view lead : LEADS) {
    if (start >= lead.size() &&
        planner::TextView(points).substr(start - lead.size(), lead.size()) == lead) {
      start -= lead.size();
      break;
    }
  }
  std::size_t open = start;
  while (open > *at_first + first.size() &&
         (py::is_space(points[open - 1]) || STOPS.find(points[open - 1]) != STOPS.npos))
    --open;
  if (open == start) return std::nullopt;
  // The first clause asks something of its member (美国站销售额多少), not a list split by a blank
  // (美国 日本上周日均销量).
  const py::Str asked = text.slice(*at_first + first.size(), open);
  if (std::ranges::none_of(ASKED_WORDS, [&](const char* word) { return asked.contains(word); }))
    return std::nullopt;
  return Clauses{text.slice(0, open), text.slice(start, text.size()), {start, *at_second}};
}

}  // namespace

planner::Spans answer_each_clause_rows(py::Dict contract, py::Dict execution,
                                       const py::Str& query) {
  auto query_template = execution.get("query_template").try_as<py::Dict>();
  if (!query_template || !query_template->get("orderBy").is_none() ||
      !query_template->get("limit").is_none())
    return {};
  py::List dimensions = execution.set_default("dimensions", py::List()).as<py::List>();
  std::vector<py::Str> date_names;
  for (const py::Object& field : list_at(execution, "date_fields"))
    date_names.push_back(text_of(field.get("field_name")));
  // The rows are by day alone: each day's row would hold the members' sum.
  if (dimensions.size() != 1 ||
      !contains(date_names, text_of(dimensions.as<py::List>()[0].get("field_name"))))
    return {};
  for (const py::Object& entry : list_at(execution, "resolved_component_filters")) {
    const auto record = entry.try_as<py::Dict>();
    if (!record || leaves_out(entry)) continue;
    const py::Object members = record->get("resolved_value");
    if (!members.is<py::List>() || members.as<py::List>().size() < 2) continue;
    std::vector<py::Str> written;
    for (const py::Object& part : text_of(record->get("requested_value")).split(py::Str("、")))
      written.push_back(text_of(part));
    if (written.size() != 2) continue;
    // The members as the question says them, the first said first.
    const py::Str text = normalize(query);
    const auto at_one = text.find(normalize(written[0]));
    const auto at_other = text.find(normalize(written[1]));
    if (at_one && at_other && *at_other < *at_one) std::swap(written[0], written[1]);
    const auto clauses = clauses_apart(text, normalize(written[0]), normalize(written[1]));
    if (!clauses) continue;
    const py::Str first_way = way_asked(clauses->first);
    const py::Str second_way = way_asked_again(clauses->second);
    if (second_way.empty() || first_way == second_way) continue;
    const py::Str field = text_of(record->get("field_name"));
    const py::Str label = text_of(record->get("label_zh"));
    dimensions.append(py::Dict{
        {"field_name", field}, {"label_zh", label}, {"is_formula", false}, {"is_snapshot", false}});
    query_template->set_default("dimensions", py::List())
        .as<py::List>()
        .append(py::Dict{{"field", field}, {"alias", field}});
    py::Dict model_view = dict_at(contract, "model_view");
    model_view.set_default("dimensions", py::List()).as<py::List>().append(label);
    disclose(
        contract,
        {py::format(
            "原文分句问了“{0}”和“{1}”，问的口径不同：前一句问“{0}”的{2}，后一句（{3}）问“{1}”的{4}；"
            "本次按日期再按“{5}”分行返回，作答时须按各句所问分别给出，不得把两个{5}相加，也不得两者都"
            "按同一口径汇报。",
            written[0], written[1], first_way, clauses->second.strip(), second_way, label)});
    // 那日本站平均每天呢: the lead is read with the clause, where the offsets are the question's.
    if (clauses->lead.start == clauses->lead.end || text.size() != query.size()) return {};
    return {clauses->lead};
  }
  return {};
}

}  // namespace kelvra::corvane
