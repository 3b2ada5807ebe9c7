// Which figures a bound stands on: the one named last before it, each of a list that 都 closes,
// a sum of them or one less another.
#include "bound_figures.h"

#include <algorithm>

#include "../../common/counted_pieces.h"
#include "../../common/counted_sales.h"
#include "builder.h"
#include "ratios.h"

namespace kelvra::corvane {
namespace {

// The words that list figures side by side: 可售和在途, 在途、可售.
constexpr std::u32string_view LISTS = U"和与及跟、,，/+ 或者";

// The words that say a bound after a list holds on each figure of it: 可售、在途都超过500.
constexpr std::u32string_view EACH[] = {U"全都", U"各自", U"都", U"均", U"皆"};

// 可售减预留, 可售-预留: one figure less another.
constexpr std::u32string_view LESS[] = {U"减去", U"减掉", U"扣除", U"扣掉", U"减", U"-", U"－"};

// The words of every day that may stand between figures and their bound: 可售+在途一直低于300.
constexpr std::u32string_view ALL_ALONG[] = {U"一直", U"始终"};

// Whether the bound starts at `condition` right after `at`, blanks, 的 or the 都 or 一直 of the
// days it holds on between (每天可售-预留都不到100, 可售+在途一直低于300).
bool bound_follows(planner::TextView text, std::size_t at, std::size_t condition) {
  while (at < condition) {
    if (py::is_space(text[at]) || text[at] == U'的' || text[at] == U'都') {
      ++at;
      continue;
    }
    const auto along = std::ranges::find_if(
        ALL_ALONG, [&](std::u32string_view word) { return text.substr(at).starts_with(word); });
    if (along == std::end(ALL_ALONG)) break;
    at += along->size();
  }
  return at == condition;
}

}  // namespace

// The named metric whose label or figure word stands last in [from, before): 销售额 in
// 销售额超过2万, 在途库存 in 在途是0.
std::optional<Bound> bound_metric(const std::vector<py::Dict>& metrics, const Question& question,
                                  std::size_t from, std::size_t before) {
  std::optional<Bound> nearest;
  const auto consider = [&](const py::Dict& metric, const Span& name) {
    if (name.start >= from && name.end <= before && (!nearest || name.end > nearest->name.end)) {
      nearest = Bound{metric, name};
    }
  };
  for (const py::Dict& metric : metrics) {
    const py::Str label = label_of(metric);
    for (const Span& name : label_spans(label, question.text)) consider(metric, name);
    const planner::Text wanted = label.code_points();
    for (const planner::FigureHit& hit : question.figures) {
      // 涨了超过1000 bounds the change, not the figure that 涨 implies; 均价超过20 bounds the
      // ratio of two figures, neither of which alone.
      // 都卖了10件以上 bounds the pieces, which the verb only says were sold.
      if (hit.figure->cue || is_price_word(*hit.figure) || planner::sells_in_pieces(*hit.figure))
        continue;
      // "10 sales" and "sales over 10 units" count the units sold, whichever other figure the word
      // names.
      const bool counted = hit.figure->note == planner::SALES_COUNTED ||
                           hit.figure->note == planner::SALES_IN_PIECES;
      if (hit.figure->names(wanted) ||
          (!counted && planner::holds_figure_named(wanted, hit.figure->word))) {
        consider(metric, hit.span);
      }
    }
  }
  return nearest;
}

std::optional<Bound> counted_in_pieces(const std::vector<py::Dict>& metrics,
                                       const Question& question, const Span& condition) {
  const bool counted = std::ranges::any_of(question.figures, [&](const planner::FigureHit& hit) {
    return (hit.figure->note == planner::PIECES_AS_UNITS ||
            hit.figure->note == planner::MONEY_AS_AMOUNT ||
            hit.figure->note == planner::MONEY_ON_UNITS_AS_AMOUNT) &&
           hit.span.start >= condition.start && hit.span.end <= condition.end;
  });
  if (!counted) return std::nullopt;
  auto bound = bound_metric(metrics, question, condition.start, condition.end);
  if (!bound) return std::nullopt;
  // No word names the figure: it stands where a name would, before the 都 of 每天都超过10件 and
  // the verb of 都卖了10件以上, so that 都 holds the bound on every day as it does after 销量.
  const planner::Text text = question.text.code_points();
  std::size_t at = condition.start;
  constexpr planner::TextView BEFORE_THE_BOUND = U"都全均卖出去掉了 ";  // 都卖了10件以上
  while (at > 0 && BEFORE_THE_BOUND.find(text[at - 1]) != planner::TextView::npos) --at;
  bound->name = {at, at};
  return bound;
}

bool bounds_money_on_a_count(const Question& question, const Span& condition) {
  return std::ranges::any_of(question.figures, [&](const planner::FigureHit& hit) {
    return hit.figure->note == planner::MONEY_ON_UNITS_AS_AMOUNT &&
           hit.span.start >= condition.start && hit.span.end <= condition.end;
  });
}

// The list of figures that the figure named at `name` closes (可售和在途超过500, 可售、在途都为0),
// first to last; none where it closes no list. The condition after a list may bound each of them,
// or the last alone, which the answer cannot tell unless a word says each.
std::vector<Bound> listed_figures(const std::vector<py::Dict>& metrics, const Question& question,
                                  const Bound& bound) {
  const planner::Text text = question.text.code_points();
  const auto listed_between = [&](std::size_t start, std::size_t end) {
    for (std::size_t at = start; at < end; ++at) {
      if (LISTS.find(text[at]) == LISTS.npos) return false;
    }
    return true;
  };
  std::vector<Bound> listed{bound};
  while (true) {
    const auto before = bound_metric(metrics, question, 0, listed.back().name.start);
    if (!before || !listed_between(before->name.end, listed.back().name.start) ||
        std::ranges::any_of(listed, [&](const Bound& taken) {
          return text_of(before->metric.get("field_name")) ==
                 text_of(taken.metric.get("field_name"));
        }))
      break;
    listed.push_back(*before);
  }
  if (listed.size() < 2) return {};
  std::ranges::reverse(listed);
  return listed;
}

bool listed_by_either(planner::TextView text, const std::vector<Bound>& listed) {
  for (std::size_t at = 1; at < listed.size(); ++at) {
    const std::size_t start = listed[at - 1].name.end;
    if (text.substr(start, listed[at].name.start - start).find(U'或') == planner::TextView::npos)
      return false;
  }
  return true;
}

// Between the list's last figure and the bound (可售、在途都超过500), or where the bound as read
// starts (可售和在途都是0).
std::optional<Span> says_each(planner::TextView text, std::size_t start, const Span& condition) {
  std::size_t end = condition.start;
  while (start < end && (py::is_space(text[start]) || text[start] == U'的')) ++start;
  while (end > start && py::is_space(text[end - 1])) --end;
  const planner::TextView between = text.substr(start, end - start);
  const planner::TextView bound = text.substr(condition.start, condition.end - condition.start);
  for (std::u32string_view word : EACH) {
    if (between == word) return Span{start, end};
    if (between.empty() && bound.starts_with(word))
      return Span{condition.start, condition.start + word.size()};
  }
  return std::nullopt;
}

// 可售+在途不到300, 可售和在途加起来低于300: a bound right after a sum of figures that holds the
// bounded one bounds the sum, which each row's figures added give.
const FigureSum* bounded_sum(const std::vector<FigureSum>& sums, const Bound& bound,
                             const Span& condition, planner::TextView text) {
  for (const FigureSum& sum : sums) {
    if (bound.name.start < sum.span.start || bound.name.end > sum.span.end) continue;
    if (bound_follows(text, sum.span.end, condition.start)) return &sum;
  }
  return nullptr;
}

// 可售减预留低于100, 可售-预留不到100: a bound right after one figure less another bounds their
// difference, which each row's two figures give. Money and counts are no difference of each other.

std::optional<Difference> bounded_difference(const std::vector<py::Dict>& metrics,
                                             const Question& question, const Bound& bound,
                                             const Span& condition, planner::TextView text) {
  if (!bound_follows(text, bound.name.end, condition.start)) return std::nullopt;
  std::size_t before = bound.name.start;
  while (before > 0 && py::is_space(text[before - 1])) --before;
  const auto less = std::ranges::find_if(LESS, [&](std::u32string_view word) {
    return before >= word.size() && text.substr(before - word.size(), word.size()) == word;
  });
  if (less == std::end(LESS)) return std::nullopt;
  before -= less->size();
  while (before > 0 && py::is_space(text[before - 1])) --before;
  const auto from = bound_metric(metrics, question, 0, before);
  if (!from || from->name.end != before ||
      text_of(from->metric.get("field_name")) == text_of(bound.metric.get("field_name")) ||
      is_money(label_of(from->metric)) != is_money(label_of(bound.metric)))
    return std::nullopt;
  return Difference{*from, {from->name.start, bound.name.end}};
}

}  // namespace kelvra::corvane
