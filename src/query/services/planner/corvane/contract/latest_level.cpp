// A stock level that names no day is the latest one. The level is read on the last day of the
// window that holds a snapshot, so the days before it never reach the answer: asking the user to
// confirm the default 30 days would ask what has no bearing on it. The plan reads the latest
// snapshot day instead, and says so. A figure added up over days (销售额) still needs its days.
#include "../text.h"
#include "average.h"
#include "builder.h"
#include "level_days.h"
#include "order.h"
#include "time_window.h"

namespace kelvra::corvane {
namespace {

constexpr const char* LATEST_LEVEL_LABEL_ZH = "最新快照日";

// Words that ask for the level as it stands now, which the latest snapshot day answers. The time
// parser reads 现在, 目前 and now itself; these it leaves to the figures they stand beside.
constexpr std::u32string_view LATEST_WORDS[] = {
    U"最新",      U"当前",          U"实时",      U"当下",       U"眼下",       U"此刻",
    U"现有",      U"现存",          U"latest",    U"rn",         U"current",    U"currently",
    U"as of now", U"at the moment", U"right now", U"up to date", U"up-to-date",
};

// Which way the level went from the day it is set against: 比昨天少了吗, 比上月底多了没,
// 比上周多还是少.
constexpr std::u32string_view MORE_OR_LESS_WORDS[] = {
    U"多了没有", U"少了没有", U"多还是少", U"多了吗", U"少了吗", U"多了没", U"少了没",
    U"高了吗",   U"低了吗",   U"多不多",   U"少不少", U"多吗",   U"少吗",   U"多了",
    U"少了",     U"更多",     U"更少",     U"高了",   U"低了",
};

bool reads_stock_levels_only(const SelectedFields& fields) {
  return !fields.metrics.empty() && std::ranges::all_of(fields.metrics, is_snapshot);
}

}  // namespace

void ContractBuilder::take_latest_level() {
  if (!scope_ || !reads_stock_levels_only(fields_) || state_default_window_) return;
  // Now against a day the question names is read by day over both.
  const bool against_day = list_at(*scope_, "periods").size() == 2;
  if (breakdown_.grain != Grain::none && !against_day) return;
  // A time that the question names but the parser could not read is the user's to say.
  if (breakdown_.grain == Grain::none && scope_->get("is_default").truthy() &&
      !unread_window(*scope_) && !scope_->get("unbounded").truthy() &&
      !scope_->get("comparison").truthy()) {
    py::Dict latest = scope_->copy();
    latest.set("is_default", false);
    latest.set("resolution_source", LATEST_SNAPSHOT_SOURCE);
    latest.set("label_zh", LATEST_LEVEL_LABEL_ZH);
    scope_ = latest;
  }
  latest_level_ = is_text(scope_->get("resolution_source"), LATEST_SNAPSHOT_SOURCE);
}

bool levels_by_day(const SelectedFields& fields, const std::vector<py::Dict>& date_fields) {
  return day_rows(fields.dimensions, date_fields) != DayRows::none ||
         day_rows(fields.recommended_dimensions, date_fields) != DayRows::none;
}

Spans latest_words(const py::Str& question) {
  const planner::Text text = question.code_points();
  Spans spans;
  for (const std::u32string_view word : LATEST_WORDS)
    extend(spans, planner::term_spans(word, text));
  return spans;
}

Spans more_or_less_words(const py::Str& question) {
  const planner::Text text = question.code_points();
  Spans spans;
  for (const std::u32string_view word : MORE_OR_LESS_WORDS)
    extend(spans, planner::literal_spans(word, text));
  return spans;
}

// The level now against a day the question names: the window runs by day from that day to today,
// and its periods are now and that day.
py::Str latest_against_day_disclosure_zh(const py::Dict& scope, const py::Dict& now,
                                         const py::Dict& day) {
  return py::format(
      "当前库存取最新快照日的水平：{} 至 {} 内最后一个有快照的日期（{} 当天的日终快照尚未生成时，即为此前"
      "最近一个有快照的日期）；对比的是{}（{}）当天的库存水平。作答时须说明当前水平是哪一天的快照、对比的是"
      "哪一天，并报告两天之差及增减方向（各维度分别比较），不得只报其中一天。",
      now.at("start"), scope.at("end"), scope.at("end"), day.at("label_zh"), day.at("start"));
}

py::Str latest_level_disclosure_zh(const py::Dict& scope) {
  const py::List periods = list_at(scope, "periods");
  if (periods.size() == 2) {
    const auto now = periods[0].try_as<py::Dict>();
    const auto day = periods[1].try_as<py::Dict>();
    if (now && day) return latest_against_day_disclosure_zh(scope, *now, *day);
  }
  return py::format(
      "原文未指定具体日期，库存按最新快照日的水平查询：取 {} 至 {} 内最后一个有快照的日期（{} 当天的"
      "日终快照尚未生成时，即为此前最近一个有快照的日期），不是这段时间的累计；作答时须说明这是最新快照日"
      "的库存。",
      scope.at("start"), scope.at("end"), scope.at("end"));
}

// A stock level over a window, read by no day: the level is the one on the window's last day that
// holds a snapshot (上个月底 is 11-30's, 11月 too, unless 11-30 has none), not a total of its days.
// A window that reaches today ends, most likely, on yesterday's snapshot, as today's is taken
// only once the day is over: the note names that day, so that 12月一共 reads as the level on
// 12-29 rather than as something added up over December.
std::optional<py::Str> level_on_last_day_zh(const py::Dict& scope, const SelectedFields& fields,
                                            const std::vector<py::Dict>& date_fields) {
  if (!reads_stock_levels_only(fields) || list_at(scope, "periods").size() > 1 ||
      scope.get("comparison").truthy() || scope.get("unbounded").truthy()) {
    return std::nullopt;
  }
  const auto start = day_of(scope.get("start"));
  const auto end = day_of(scope.get("end"));
  const auto today = day_of(scope.get("reference_date"));
  if (!start || !end || !today || *start == *end || *today < *start) return std::nullopt;
  if (levels_by_day(fields, date_fields)) return std::nullopt;
  if (*today <= *end) {
    const py::Str yesterday = iso(*today - std::chrono::days(1));
    return py::format(
        "库存是每日快照，不能逐日相加：本次取 {0} 至 {1} 内最后一个有快照的日期的库存水平，不是这段时间的"
        "累计。时间窗包含今天 {2}，今天尚未结束，当天的日终快照通常尚未生成，所取的即为昨天 {3} 的库存（昨天"
        "也没有快照时，为此前最近一个有快照的日期）；作答时须写明这是 {3} 当天（该日没有快照时为此前最近一个"
        "有快照的日期）的库存，不得说成这段时间加起来的数量。",
        iso(*start), iso(*end), iso(*today), yesterday);
  }
  return py::format(
      "库存是每日快照，不能逐日相加：本次取 {} 至 {} 的最后一天即 {} 当天的库存水平（该日没有快照时，为此前"
      "最近一个有快照的日期），不是这段时间的累计；作答时须说明这是 {} 当天（该日没有快照时为此前最近一个有快照"
      "的日期）的库存。",
      iso(*start), iso(*end), iso(*end), iso(*end));
}

}  // namespace kelvra::corvane
