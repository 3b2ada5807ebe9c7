#include "order.h"

#include "../../common/figures.h"
#include "../text.h"
#include "counts.h"
#include "currency.h"
#include "each_first.h"
#include "place_reasons.h"
#include "rank_basis.h"
#include "rank_figure.h"
#include "rank_groups.h"
#include "ranks.h"
#include "several_rows.h"

namespace kelvra::corvane {
namespace {

constexpr const char* FIRST_ROW_ZH =
    "用户要求的是排在最前的一行（{}）：本次{}返回完整结果集，回答须取第一行作为结果，其余行只作参照，不得当作都满足"
    "条件的结果汇报；其后与第一行数值相同的行与它并列，有时须说明并列并一并写出，不得只报第一行。";

constexpr py::Regex ORDER_FIELD_RE{
    "(?:按|以|根据|依据|用)\\s*(?P<label>[\u4e00-\u9fffA-Za-z0-9_()（）%\\.\\-]{1,40}?)\\s*"
    "(?:[从由]?(?:高到低|低到高|大到小|小到大|多到少|少到多)|降序|升序|倒序|正序|排序|排列|排名)"};
// 按销量排前4, 按销售额排上月SKU: the figure to sort by, and the verb without 序.
constexpr py::Regex ORDER_VERB_RE{
    "(?:按照|按|以|根据|依据)\\s*+(?P<label>[\u4e00-\u9fffA-Za-z0-9_()（）%\\.\\-]{1,40}?)\\s*+(?:来\\s*+)?"
    "排(?![序列名行期班队除查版放出号水])"};
constexpr py::Regex LABEL_SUFFIX_RE{"[（(]"};
// A sort asked for without a direction: 排个序, 排一下, 排排, 按销售额排序. 排个名 ranks.
constexpr py::Regex BARE_SORT_RE{
    "排(?:个|下|一下|一排)?序|排一下(?!\\s*+名)|排一排|排排(?!坐)|排下(?!\\s*+名)|排列|\\bsort(?:ed)?\\b",
    py::Regex::IGNORE_CASE};
constexpr const char* SORT_REFUSALS[] = {"不用", "不要", "无需", "不必", "不需要", "别", "不"};

std::optional<py::Dict> match_ordered_field(const py::Str& label,
                                            const std::vector<py::Dict>& fields) {
  const py::Str target = normalize(label);
  if (target.empty()) return py::None;
  for (const py::Dict& field : fields) {
    if (normalize(field.get("label_zh")) == target) return field;
  }
  for (const py::Dict& field : fields) {
    const std::vector<py::Str> parts = LABEL_SUFFIX_RE.split(normalize(field.get("label_zh")));
    if (!parts.empty() && !parts.front().empty() && parts.front() == target) return field;
  }
  return py::None;
}

// The metric that a basis of the rank names (按销售额来, 以营业额为准), by its label or another
// name of its figure.
std::optional<py::Dict> basis_metric(const RankBasis& basis, const std::vector<py::Dict>& metrics) {
  const planner::Text name = basis.name.code_points();
  for (const py::Dict& metric : metrics) {
    const planner::Text label = normalize(metric.get("label_zh")).code_points();
    if (!label.empty() && planner::holds_figure_named(label, name)) return metric;
  }
  return py::None;
}

// The label of a metric other than `basis` that a rank word follows (销售额前3, 销量最高的), as the
// question writes it; none where no such label stands right before one.
std::optional<py::Str> figure_before_rank(const py::Str& query, const planner::Spans& ranks,
                                          const std::vector<py::Dict>& metrics,
                                          const py::Dict& basis) {
  const planner::Text text = query.code_points();
  for (const py::Dict& metric : metrics) {
    const py::Str label = text_of(metric.get("label_zh"));
    if (label.empty() || text_of(metric.get("field_name")) == text_of(basis.get("field_name")))
      continue;
    for (const planner::Span& rank : ranks) {
      std::size_t end = rank.start;
      while (end > 0 && (py::is_space(text[end - 1]) || text[end - 1] == U'的')) --end;
      if (end >= label.size() && query.slice(end - label.size(), end) == label) return label;
    }
  }
  return std::nullopt;
}

py::Str unresolved_reason(std::size_t metric_count) {
  return py::format(
      "用户要求了排序或行数限制，但未能唯一确定{}（本次共 {} 个指标）：本次查询未应用排序与行数限制，"
      "返回的是完整结果集且按服务端自然序排列，不得当作 Top N 汇报。",
      metric_count > 0 ? "排序指标" : "排序字段", metric_count);
}

constexpr const char* NO_ROWS_TO_RANK_ZH =
    "用户要求了排序或行数限制，但本次查询没有拆分维度，结果只有一行合计：本次查询未应用排序与行数限制，"
    "不得把合计当作排名结果汇报。";

// 倒序 reverses an order that the question does not name; the plain sense is from high to low.
constexpr const char* REVERSED_ZH =
    "原文「倒序」按从高到低（降序）理解；如需从低到高排列，请在问题中写明。";

// What was sorted and how, as the reasons below show it: 按“销售额”降序.
py::Str sorted_by(const py::Dict& field, bool ascending) {
  return py::format("按“{}”{}", text_of(field.get("label_zh")), ascending ? "升序" : "降序");
}

// Which of several figures the rows are ordered by: the one the rank stands beside, or with none,
// the first one named.
py::Str ranked_by_zh(const py::Dict& field, const std::vector<py::Dict>& metrics, bool beside) {
  py::List others;
  for (const py::Dict& metric : metrics) {
    if (text_of(metric.get("field_name")) != text_of(field.get("field_name")))
      others.append(text_of(metric.get("label_zh")));
  }
  const py::Str rest = py::Str("”“").join(deduplicate(others));
  if (beside) {
    return py::format("名次按排名词所在的指标“{}”排定，“{}”随各行一并返回，不作排名依据。",
                      text_of(field.get("label_zh")), rest);
  }
  return py::format(
      "问题未说明按哪个指标排名：本次按最先提到的指标“{}”排名，“{}”随各行一并返回，不作排名依据；回答须"
      "说明名次按哪个指标排定。",
      text_of(field.get("label_zh")), rest);
}

OrderAndLimit resolve(const py::Str& query, const AskedRanks& ranks,
                      const std::vector<py::Dict>& dimensions, const std::vector<py::Dict>& metrics,
                      DayRows days, bool kept, bool members_apart, py::Str& figure_note,
                      py::Str& ranked_by) {
  if (!ranks.order_asked) return {py::None, py::None, ""};
  // Without a dimension there is one row, the total: a rank of it ranks nothing.
  if (dimensions.empty()) return {py::None, py::None, NO_ROWS_TO_RANK_ZH};
  // 各ASIN销售额最高的3天 asks for days, which an order of the ASIN rows would not give.
  if (ranks.days && days != DayRows::only) {
    return {py::None, py::None,
            py::format(
                "用户要求了按天排名（{}），但本次结果不是每天一行：本次查询未应用排序与行数限制，返"
                "回的是完整结果集且按服务端自然序排列，不得当作按天排名汇报。",
                ranks.written)};
  }

  const py::Str text = normalize(query);
  std::optional<py::Dict> field;
  py::Str named;  // the words that name the rank's figure (按销量来, 按销售额排序), as written
  if (const auto match = ORDER_FIELD_RE.search(query)) {
    std::vector<py::Dict> all = metrics;
    extend(all, dimensions);
    if ((field = match_ordered_field(match->text("label"), all))) named = match->text();
  }
  // 按部门排销售额前3 ranks the departments by the figure: only a figure is sorted by.
  if (const auto match = field ? std::nullopt : ORDER_VERB_RE.search(query)) {
    if ((field = match_ordered_field(match->text("label"), metrics))) named = match->text();
  }
  // 哪个部门卖得最多 按销售额来: the basis named decides, wherever it stands.
  for (const RankBasis& basis : field ? std::vector<RankBasis>() : rank_bases(text)) {
    if ((field = basis_metric(basis, metrics))) {
      named = text.slice(basis.phrase.start, basis.phrase.end);
      break;
    }
  }
  // 销售额前3的部门 按销量来: the rank stands on one figure and the words name another. They rank,
  // and the answer says so, since the two ranks may differ.
  if (field && !named.empty() && metrics.size() > 1) {
    if (const auto ranked = figure_before_rank(query, ranks.spans, metrics, *field))
      ranked_by = basis_over_rank_zh(named, *ranked, text_of(field->get("label_zh")));
  }
  // 销售额前5的ASIN和它们的销量: the rank names its figure, and the other one comes beside it.
  // 前三名ASIN的销售额和销量 names none, and the first figure named ranks; either way the answer
  // is told which.
  if (!field && metrics.size() > 1) {
    bool beside = false;
    if (auto ranked = ranked_figure(text, metrics)) {
      field = std::move(ranked->metric);
      figure_note = std::move(ranked->note);
      beside = true;
    }
    // 销量前5的ASIN和销售额最低的ASIN ranks each figure its own way: no one order holds both.
    // So do 销售额和销量最高的ASIN分别是哪个, and a rank over figures of which the first queried
    // is not named (单价和销量，哪个最高 queries 销售额 for the price).
    if (!field && !ranks.several && !ranks_split_figures(text, metrics) &&
        !firsts_of_each(query, text, ranks, metrics))
      field = metrics.front();
    // A word for two figures (业绩最好) says which it ranks by in its own note.
    if (field && figure_note.empty()) ranked_by = ranked_by_zh(*field, metrics, beside);
  }
  if (!field && metrics.size() == 1) field = metrics.front();
  // 销售额前2的部门 各自卖最好的asin may rank the groups and their rows by two figures: every row
  // comes back unsorted, with both, and the answer takes each rank by its own.
  if (!field) {
    if (const auto groups = ranked_groups_zh(text, ranks, dimensions, metrics, ""))
      return {py::None, py::None, groups->reason};
    if (metrics.size() > 1 && ranks.extreme && ranks.count.value_or(1) == 1 && !ranks.several &&
        !ranks.place)
      return {py::None, py::None,
              first_of_each_zh(ranks.extreme_written, ranks.ascending, metrics)};
    return {py::None, py::None, unresolved_reason(metrics.size())};
  }
  // What a limit cannot hold is sorted still, so that the rows asked for can be read off it:
  // several ranks from the top down.
  const bool ascending = ranks.ascending && !ranks.several;
  const py::List order_by{py::Dict{{"field", field->at("field_name")}, {"desc", !ascending}}};
  const py::Str sorted = sorted_by(*field, ascending);
  // 每天销量谁第一 asks who, which no day is, while a day's one row holds no one to rank: every
  // day comes back in order, and the answer is told how to name the rows ranked inside each day.
  if (days == DayRows::only && text.contains("谁") &&
      (text.contains("每天") || text.contains("每日") || text.contains("每一天"))) {
    return {
        order_by, py::None,
        py::format(
            "原文「{}」问的是谁，但没有写明排的是哪个字段的行（如ASIN、部门），而本次每天只有一行合计："
            "本次{}返回每天一行、不限制行数，排在最前的是{}的一天；作答时须说明按此读取，不得把某一天"
            "说成某个成员；如问的是每天内哪个ASIN或部门，请写明字段（如「每天销量第一的ASIN」）。",
            !ranks.written.empty() ? ranks.written
            : ranks.place          ? ranks.place->written
                                   : py::Str("谁"),
            sorted, ascending ? "最低" : "最高")};
  }
  // 每个国家销量最高的那个ASIN: one limit over every row would keep the first country's alone, and
  // an order over every row (每天销量最高的ASIN) puts no group's first row first.
  if (ranks.several || ranks.place || ranks.count || ranks.extreme) {
    OrderAndLimit grouped{order_by, py::None};
    grouped.in_groups = true;
    if (auto groups = ranked_groups_zh(text, ranks, dimensions, metrics, sorted)) {
      grouped.reason = std::move(groups->reason);
      // which country had the highest sales and which asin sold the most: the rows come in one
      // order, and each step ranks by its own figure, which its note names.
      if (groups->figures_apart) ranked_by = py::Str();
      return grouped;
    }
    if (const auto group = ranked_within(text, ranks, dimensions, days, members_apart)) {
      const bool first_only = ranks.extreme && !ranks.count && !ranks.place && !ranks.several;
      const py::Str written = ranks.place ? ranks.place->written : ranks.written;
      grouped.reason =
          group_reason(*group, written, sorted, first_only ? ranks.extreme_written : py::Str());
      return grouped;
    }
  }
  if (ranks.count || ranks.extreme || ranks.place) {
    if (const auto asked = asked_of_each_row(text, dimensions)) {
      const py::Str written = ranks.place ? ranks.place->written : ranks.written;
      return {order_by, py::None,
              ranked_with_their_members_zh(*asked, dimensions, written, sorted)};
    }
  }
  if (ranks.several) {
    return {
        order_by, py::None,
        py::format(
            "用户同时要求了多组名次（如前几名和后几名），一个行数限制无法同时表达：本次{}返回完整结"
            "果集，须从中分别取出各组名次，不得当作 Top N 汇报。",
            sorted)};
  }
  if (ranks.place) {
    const py::Object limit =
        ranks.place->kind == Place::Kind::places ? py::Object(ranks.place->last) : py::Object();
    const py::Str reason =
        kept ? place_among_kept_zh(*ranks.place, sorted) : place_reason(*ranks.place, sorted);
    OrderAndLimit placed{order_by, limit, reason, "", "", ranks.place, {}};
    placed.sorted = sorted;
    return placed;
  }
  if (!ranks.written.empty() && !ranks.count) {
    return {order_by, py::None,
            py::format(
                "用户要求的行数（{}）无法识别或超过 {} 行上限：本次只{}排序、未限制行数，返回的是完"
                "整结果集，不得当作 Top N 汇报。",
                ranks.written, MAX_LIMIT, sorted)};
  }
  // 销量最高的部门 asks for the first row of the order, which the rows come led by;
  // 哪几个站卖得最好 and 最高的几天 for the first few, however many the answer finds to lead.
  if (ranks.extreme && !ranks.count) {
    if (const auto several = several_rows_zh(text, ranks.extreme_written, ranks.few, sorted))
      return {order_by, py::None, *several};
    return {order_by, py::None, py::format(FIRST_ROW_ZH, ranks.extreme_written, sorted)};
  }
  // 哪些ASIN卖得好，最好的是哪个: a limit of one row would drop the several asked first.
  if (const auto both =
          ranks.count == 1 ? several_and_first_zh(text, ranks.written, sorted) : std::nullopt)
    return {order_by, py::None, *both};
  return {order_by, ranks.count ? py::Object(*ranks.count) : py::Object(), ""};
}

// 用日元排序 names the currency of the figures, not what to sort by.
bool names_a_currency(const py::Str& label) {
  const std::vector<py::Str> words = currency_keywords_in(label);
  return words.size() == 1 && words.front() == label.lower_ascii();
}

// A sort with no direction sets no order, so the rows come back as the backend keeps them. On one
// figure, whether named (按销售额排序) or the only one asked, the answer sorts them from high to
// low, the plain sense of 排个序, and says that it read it so. A choice among several figures, or
// by anything else the question names after 按 (按国家, 按时间, 按国家名), is left open.
py::Str bare_sort_reason_zh(const py::Str& query, const py::Str& written,
                            const std::vector<py::Dict>& metrics) {
  std::optional<py::Dict> figure;
  bool by_other = false;
  for (const py::Regex* pattern : {&ORDER_FIELD_RE, &ORDER_VERB_RE}) {
    for (const py::Match& match : pattern->find_all(query)) {
      py::Str label = match.text("label");
      if (label.starts_with(py::Str("照"))) label = label.slice(1);  // 按照销量排序
      if (const auto metric = match_ordered_field(label, metrics)) {
        if (!figure) figure = metric;
      } else if (!names_a_currency(label)) {
        by_other = true;
      }
    }
  }
  if (by_other) figure.reset();
  if (!figure && !by_other && metrics.size() == 1) figure = metrics.front();
  if (figure) {
    return py::format(
        "用户要求了排序但未说明方向（{0}）：本次查询未应用排序，返回的行按服务端自然序排列；作答时须按“{1}”"
        "从高到低排列各行后汇报，并说明原文未指明方向、按从高到低理解（要从低到高可再说明）。",
        written, text_of(figure->get("label_zh")));
  }
  return py::format(
      "用户要求了排序但未说明方向（{}）：本次查询未应用排序，返回的行按服务端自然序排列，不得当作已排序的"
      "结果汇报；回答时须说明按哪个指标、从高到低还是从低到高排列，或先向用户确认。",
      written);
}

}  // namespace

DayRows day_rows(const std::vector<py::Dict>& dimensions,
                 const std::vector<py::Dict>& date_fields) {
  const auto is_day = [&](const py::Dict& dimension) {
    return std::ranges::any_of(date_fields, [&](const py::Dict& field) {
      return text_of(field.get("field_name")) == text_of(dimension.get("field_name"));
    });
  };
  if (std::ranges::none_of(dimensions, is_day)) return DayRows::none;
  return dimensions.size() == 1 ? DayRows::only : DayRows::among_others;
}

namespace {

// 销量按sku排, 按国家排。: the verb ends the clause after the word of a field that the rows are
// split by, and sorts those rows, naming no direction, as 按SKU排序 does.
bool sorts_rows_named(const py::Str& query, const py::Match& match,
                      const std::vector<py::Dict>& dimensions) {
  std::size_t end = match.end();
  while (end < query.size() && py::is_space(query[end])) ++end;
  if (end < query.size() && !py::Str("，,。.？?！!；;").contains(query.slice(end, end + 1)))
    return false;
  const py::Str label = match.text("label").casefold();
  return std::ranges::any_of(dimensions, [&](const py::Dict& dimension) {
    return text_of(dimension.get("label_zh")).casefold().contains(label);
  });
}

}  // namespace

OrderAndLimit resolve_order_and_limit(const py::Str& query, const std::vector<py::Dict>& dimensions,
                                      const std::vector<py::Dict>& metrics, DayRows days, bool kept,
                                      bool members_apart) {
  const AskedRanks ranks = read_ranks(query);
  py::Str figure_note, ranked_by;
  OrderAndLimit order =
      resolve(query, ranks, dimensions, metrics, days, kept, members_apart, figure_note, ranked_by);
  order.figure_note = std::move(figure_note);
  // Which figure ranks is told only where the rows are ordered by it.
  if (order.order_by.truthy()) order.ranked_by = ranked_by;
  if (order.order_by.truthy() && ranks.reversed) order.direction_note = REVERSED_ZH;
  // What this reader takes of the question, whether it sets an order or discloses why none can be
  // set: every rank and order word, and the field it orders by.
  order.read = ranks.spans;
  for (const py::Match& match : ORDER_FIELD_RE.find_all(query)) {
    order.read.push_back({match.start(), match.end()});
  }
  for (const RankBasis& basis : rank_bases(normalize(query))) {
    if (basis_metric(basis, metrics)) order.read.push_back(basis.phrase);
  }
  // 按销量排 with a rank sorts by the figure; without one it names no direction.
  std::vector<py::Match> bare;
  std::vector<py::Dict> fields = metrics;
  extend(fields, dimensions);
  for (const py::Match& match : ORDER_VERB_RE.find_all(query)) {
    if (!match_ordered_field(match.text("label"), fields) &&
        !sorts_rows_named(query, match, dimensions))
      continue;
    order.read.push_back({match.start(), match.end()});
    if (!ranks.order_asked) bare.push_back(match);
  }
  // 排个序 names no direction, which sets no order; the rows must not pass for sorted ones.
  // 不用排序 asks for none.
  for (const py::Match& match : BARE_SORT_RE.find_all(query)) {
    std::size_t start = match.start();
    for (const char* refusal : SORT_REFUSALS) {
      const py::Str written(refusal);
      if (start >= written.size() && query.starts_with(written, start - written.size())) {
        start -= written.size();
        break;
      }
    }
    order.read.push_back({start, match.end()});
    if (start == match.start()) bare.push_back(match);
  }
  if (!bare.empty() && order.order_by.is_none() && order.reason.empty() && !dimensions.empty()) {
    order.reason = bare_sort_reason_zh(query, bare.front().text(), metrics);
  }
  return order;
}

}  // namespace kelvra::corvane
