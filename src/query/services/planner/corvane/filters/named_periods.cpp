#include "named_periods.h"

#include "../contract/time_window.h"
#include "../text.h"
#include "components.h"
#include "countries.h"
#include "lookup.h"
#include "outcomes.h"
#include "period_words.h"
#include "resolution.h"
#include "value_ends.h"

namespace kelvra::corvane {
namespace {

// The label, a copula and blanks: how far a period may start past the label's start and still
// stand right after it.
constexpr std::size_t LABEL_REACH = 4;

// Whether a filter of `field` bound the member written as `value`.
bool bound(const py::Dict& resolved, const char* field, const py::Str& value) {
  const py::List records =
      list_at(dict_at(resolved, "execution_ref"), "resolved_component_filters");
  const py::Str wanted = normalize_component_value(value);
  return std::ranges::any_of(records, [&](const py::Object& record) {
    return record.is<py::Dict>() && record.get("field_name") == py::Str(field) &&
           normalize_component_value(text_of(record.get("requested_value"))) == wanted;
  });
}

// The words of a period that a name may start with (今日好物, 本月精选).
constexpr py::Regex LEADING_PERIOD{"(?:" PERIODS_ON_VALUE "|今日|昨日|本年)"};
#undef PERIODS_ON_VALUE

// The periods that a shop's or a brand's name may start with: 今日好物, 本周精品, 今年爆款.
// 上月, 昨天 and 最近 start none, and before a name give the question's own time.
constexpr std::u32string_view NAME_PERIODS[] = {U"今日",   U"昨日", U"本月", U"本周",
                                                U"本季度", U"本季", U"今年", U"本年"};

bool starts_a_name(const py::Str& period) {
  const planner::Text written = period.code_points();
  return std::ranges::find(NAME_PERIODS, planner::TextView(written)) != std::end(NAME_PERIODS);
}

py::Str blanked_at(const py::Str& query, const planner::Spans& spans) {
  py::Str blanked;
  std::size_t at = 0;
  for (const planner::Span& span : spans) {
    blanked += query.slice(at, span.start) + py::Str(std::string(span.end - span.start, ' '));
    at = span.end;
  }
  return blanked + query.slice(at, query.size());
}

// A span of days counted back, which a label may have before its figure: 近7天, 最近30天.
constexpr py::Regex DAYS_BACK{"(?:近|最近|过去)[0-9]{1,3}(?:天|日|周|个月)"};

constexpr const char* COPULA = R"(\s*(?:为|是|=|＝|：|:|等于)\s*)";
// A figure's name that follows the label, as far as it is looked for.
constexpr std::size_t FIGURE_REACH = 8;

// Whether a filter of `field` bound some member.
bool filters_on(const py::Dict& contract, const char* field) {
  const py::List records =
      list_at(dict_at(contract, "execution_ref"), "resolved_component_filters");
  return std::ranges::any_of(records, [&](const py::Object& record) {
    return record.is<py::Dict>() && record.get("field_name") == py::Str(field);
  });
}

bool gives_rows_of(const py::Dict& contract, const char* field) {
  const py::List dimensions = list_at(dict_at(contract, "execution_ref"), "dimensions");
  return std::ranges::any_of(dimensions, [&](const py::Object& dimension) {
    return dimension.is<py::Dict>() && dimension.get("field_name") == py::Str(field);
  });
}

}  // namespace

void tell_rows_of_bare_labels(const py::Dict& contract, const py::Str& query,
                              const py::Object& time_spans,
                              const std::vector<py::Str>& dimensions) {
  if (contract.get("status") != py::Str("planned")) return;
  const planner::Spans periods = time_periods(time_spans, query.size());
  for (const ComponentSpec& spec : enum_component_specs()) {
    const std::vector<const char*> terms =
        spec.is_department() ? std::vector<const char*>{"部门"} : std::vector(spec.label_terms);
    for (const char* term : terms) {
      const py::Pattern pattern(py::Pattern::escape(term) + COPULA, py::Regex::IGNORE_CASE);
      const auto match = pattern.search(query);
      if (!match) continue;
      std::size_t at = match->end();
      if (const auto period = period_at(periods, at)) {
        at = period->end;
        while (at < query.size() && py::is_space(query[at])) ++at;
        if (at < query.size() && query[at] == U'的') ++at;
      }
      if (at >= query.size() ||
          !figure_first(query.slice(at, std::min(query.size(), at + FIGURE_REACH))))
        break;
      // 国家：上周的销量，只看美国 names its member further on: the rows are that member's.
      if (filters_on(contract, spec.field_name)) break;
      const py::Str label = query.slice(match->start(), match->end()).strip();
      const py::Str field = spec.label_zh;
      if (!gives_rows_of(contract, spec.field_name)) {
        // brand：上月的销量 where the plan holds one total: the account keeps no such field, or
        // which the label meant is asked.
        const bool held = dimensions.empty() || contains(dimensions, field);
        const py::Str wanted =
            held ? py::format("请指定要看的{}，或说明按{}逐行列出。", field, field)
                 : py::format("当前账号的数据集没有{}字段，不能按{}逐行列出；可按的字段有{}。",
                              field, field, py::Str("、").join(py::List::from(dimensions)));
        ask(contract, dict_at(contract, "execution_ref"),
            py::format("原文“{}”之后没有写哪个{}，只写了时间和指标：{}", label, field, wanted));
        return;
      }
      disclose(contract,
               {py::format("原文“{}”之后没有写哪个{}，只写了时间和指标：结果按{}逐行列出，"
                           "作答时须说明这是每个{}的数值，不是某一个{}的。",
                           label, field, field, field, field)});
      return;
    }
  }
}

py::Object time_spans_of(const py::Dict& contract) {
  return dict_at(contract, "execution_ref").get(TIME_SPANS);
}

std::optional<py::Str> time_without_named_periods(const py::Dict& resolved, const py::Str& query,
                                                  const py::Object& time_spans) {
  const planner::Spans periods = time_periods(time_spans, query.size());
  if (periods.empty()) return std::nullopt;
  planner::Spans named;
  for (const ComponentSpec& spec : enum_component_specs()) {
    // No country's name starts with a period's words.
    if (spec.label_terms.size() == 0 || spec.marketplace) continue;
    const auto phrase = labeled_phrase(query, spec.label_terms, periods);
    if (!phrase || phrase->read.value.empty()) continue;
    // 国家：前天的加拿大销量 writes the period apart from the name, and so does one after the
    // value.
    const auto period = std::ranges::find_if(periods, [&](const planner::Span& span) {
      return span.end == phrase->start && span.start > phrase->label_start &&
             span.start <= phrase->label_start + LABEL_REACH + 2;
    });
    if (period == periods.end() || !starts_a_name(query.slice(period->start, period->end)))
      continue;
    // 渠道：本月美国的销量 and 国家：上月德国销量 give the month of a country, whether or not
    // the account may see it.
    if (bound(resolved, spec.field_name, phrase->read.value) ||
        country_mention_of(phrase->read.value))
      continue;
    named.push_back(*period);
  }
  if (named.empty()) return std::nullopt;
  return blanked_at(query, named);
}

bool no_member_after_label(std::u32string_view text, std::size_t at) {
  const py::Str rest = planner::to_str(text.substr(at, FIGURE_REACH * 2));
  std::size_t from = 0;
  if (const auto period = LEADING_PERIOD.match(rest, 0)) from = period->end();
  if (const auto days = DAYS_BACK.match(rest, 0)) from = std::max(from, days->end());
  if (from > 0) {
    while (from < rest.size() && py::is_space(rest[from])) ++from;
    if (from < rest.size() && rest[from] == U'的') ++from;
  }
  return figure_first(rest.slice(from, std::min(rest.size(), from + FIGURE_REACH)));
}

std::optional<py::Str> time_without_leading_period_words(const py::Dict& contract,
                                                         const py::Str& query) {
  const py::Dict scope = dict_at(dict_at(contract, "execution_ref"), "time_scope");
  if (scope.get("resolution_source") != py::Str(UNREAD_WINDOW_SOURCE)) return std::nullopt;
  planner::Spans named;
  for (const ComponentSpec& spec : enum_component_specs()) {
    if (spec.label_terms.size() == 0) continue;
    const auto phrase = labeled_phrase(query, spec.label_terms);
    if (!phrase || phrase->read.value.empty()) continue;
    const auto period = LEADING_PERIOD.match(query, phrase->start);
    if (period && period->end() < phrase->end) named.push_back({period->start(), period->end()});
  }
  if (named.empty()) return std::nullopt;
  std::ranges::sort(named, {}, &planner::Span::start);
  return blanked_at(query, named);
}

}  // namespace kelvra::corvane
