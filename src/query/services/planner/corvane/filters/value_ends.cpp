#include "value_ends.h"

#include "../../common/figures.h"
#include "../text.h"
#include "components.h"
#include "countries.h"

namespace kelvra::corvane {

std::optional<std::size_t> figure_inside(const py::Str& value) {
  const planner::Text points = normalize(value).code_points();
  if (points.size() != value.size()) return std::nullopt;
  std::optional<std::size_t> first;
  for (const planner::FigureHit& hit : planner::figure_words(points)) {
    const planner::FigureWord& figure = *hit.figure;
    if (hit.span.start > 0 && !figure.bare && !figure.closing && !figure.alone && !figure.cue) {
      first = hit.span.start;
      break;
    }
  }
  // A figure's own label (销售额, 可售库存), which no staff word may stand for.
  const planner::TextView view(points);
  for (std::size_t at = 1; at < first.value_or(points.size()); ++at) {
    if (std::ranges::any_of(planner::all_figure_words(), [&](const planner::FigureWord& figure) {
          return !figure.label.empty() && view.substr(at).starts_with(figure.label);
        }))
      return at;
  }
  return first;
}

namespace {

// What a figure's name may start with and still name no member: 总销量, 一共卖了多少, 日均销量.
constexpr std::u32string_view FIGURE_STARTS[] = {U"总共", U"一共", U"合计", U"累计",
                                                 U"总",   U"日均", U"平均"};

bool starts_with_figure_name(const planner::Text& points) {
  const std::vector<planner::FigureHit> hits = planner::figure_words(points);
  if (!hits.empty() && hits.front().span.start == 0) {
    const planner::FigureWord& figure = *hits.front().figure;
    if (!figure.bare && !figure.closing && !figure.alone && !figure.cue) return true;
  }
  const planner::TextView view(points);
  return std::ranges::any_of(planner::all_figure_words(), [&](const planner::FigureWord& figure) {
    return !figure.label.empty() && view.starts_with(figure.label);
  });
}

}  // namespace

bool figure_first(const py::Str& value) {
  const planner::Text points = normalize(value).code_points();
  if (points.size() != value.size()) return false;
  if (starts_with_figure_name(points)) return true;
  const auto total = std::ranges::find_if(FIGURE_STARTS, [&](std::u32string_view word) {
    return planner::TextView(points).starts_with(word);
  });
  return total != std::end(FIGURE_STARTS) &&
         starts_with_figure_name(planner::Text(points.substr(total->size())));
}

namespace {

// The names of a country's parts that end in no word of a state or a province: the west and the
// east of the States (美西, 美东), Japan's two halves (关东, 关西) and the two prefectures that end
// in neither 府 nor 县, a coast.
constexpr std::u32string_view REGION_NAMES[] = {U"美西",   U"美东",   U"美中",  U"美南",
                                                U"美北",   U"关东",   U"关西",  U"东京都",
                                                U"北海道", U"东海岸", U"西海岸"};
// What ends the name of a state, a province or a city: 加州, 纽约州, 安大略省, 洛杉矶市, 大阪府.
constexpr std::u32string_view REGION_ENDS = U"州省市府县";
constexpr std::size_t LONGEST_REGION = 5;

}  // namespace

std::optional<std::size_t> region_inside(const py::Str& text, std::size_t start, std::size_t end) {
  const planner::Text points = text.code_points();
  end = std::min(end, points.size());
  const planner::TextView view(points);
  // 国家是美西 names a region alone; any other value names it after its country (美国加州).
  for (std::size_t at = start; at < end; ++at) {
    const planner::TextView rest = view.substr(at, end - at);
    const bool named = std::ranges::any_of(
        REGION_NAMES, [&](std::u32string_view name) { return rest.starts_with(name); });
    if (at == start) {
      // 仓库为美西仓 names a warehouse there, not the region.
      if (std::ranges::find(REGION_NAMES, rest) != std::end(REGION_NAMES)) return at;
      continue;
    }
    const bool ended = rest.size() >= 2 && rest.size() <= LONGEST_REGION &&
                       REGION_ENDS.find(rest.back()) != REGION_ENDS.npos &&
                       std::ranges::all_of(rest, [](char32_t c) {
                         return planner::is_ideograph(c) || py::is_ascii_letter(c);
                       });
    if ((named || ended) && at >= start + 2 && country_mention_of(text.slice(start, at))) return at;
  }
  return std::nullopt;
}

planner::Spans time_periods(const py::Object& time_spans, std::size_t size) {
  planner::Spans spans;
  for (const py::Object& span : time_spans.list_or_empty()) {
    const py::List bounds = py::List::of(span);
    if (bounds.size() != 2) continue;
    const auto from = static_cast<std::size_t>(py::Int::of(bounds[0]).value());
    const auto to = static_cast<std::size_t>(py::Int::of(bounds[1]).value());
    if (from < to && to <= size) spans.push_back({from, to});
  }
  std::ranges::sort(spans, {}, &planner::Span::start);
  return spans;
}

std::optional<planner::Span> period_at(const planner::Spans& periods, std::size_t at) {
  const auto found = std::ranges::lower_bound(periods, at, {}, &planner::Span::start);
  if (found == periods.end() || found->start != at) return std::nullopt;
  return *found;
}

bool within_period(const planner::Spans& periods, std::size_t at) {
  const auto after = std::ranges::upper_bound(periods, at, {}, &planner::Span::start);
  return after != periods.begin() && at < std::prev(after)->end;
}

std::optional<std::size_t> period_inside(const py::Str& text, std::size_t start, std::size_t end,
                                         const planner::Spans& periods) {
  for (auto period = std::ranges::upper_bound(periods, start, {}, &planner::Span::start);
       period != periods.end() && period->start < end; ++period) {
    if (!py::is_ascii_alnum(text[period->start - 1]) || !py::is_ascii_alnum(text[period->start]))
      return period->start;
  }
  return std::nullopt;
}

planner::Spans periods_beside_members(const py::Str& text, const planner::Spans& periods,
                                      const py::List& members) {
  if (periods.empty()) return periods;
  const planner::Text points = text.code_points();
  // crossed[at] counts the members written over the joint between `at - 1` and `at`.
  std::vector<int> crossed(points.size() + 2, 0);
  for (const py::Object& member : members) {
    const planner::Text name = normalize_component_value(member.str()).code_points();
    if (name.size() < 2) continue;
    for (const planner::Span& span : planner::literal_spans(name, points)) {
      ++crossed[span.start + 1];
      --crossed[span.end];
    }
  }
  for (std::size_t at = 1; at < crossed.size(); ++at) crossed[at] += crossed[at - 1];
  planner::Spans kept;
  for (const planner::Span& period : periods) {
    if (crossed[period.start] == 0 && crossed[period.end] == 0) kept.push_back(period);
  }
  return kept;
}

}  // namespace kelvra::corvane
