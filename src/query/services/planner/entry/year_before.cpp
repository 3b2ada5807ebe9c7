#include "year_before.h"

#include <chrono>

#include "../common/days.h"
#include "days_with_data.h"
#include "template_windows.h"

namespace kelvra::entry {
namespace {

namespace chrono = std::chrono;
using planner::iso;

// How the time reader tells a window still to come: "是 2027-01-01 至 2027-01-15，还没有过完" of
// one that has begun, "是 2027-02-01 至 2027-02-28，在今天 …" of one that has not;
constexpr const char* BEGUN_MARK = "，还没有过完（今天是";
constexpr const char* NOT_BEGUN_MARK = "，在今天 ";
// and of a window that the contract finds after today: "所问的2027年2月（2027-02-01 至
// 2027-02-28）在今天 …". A period compared with (所比较的) is no window the user asked for.
constexpr const char* AFTER_TODAY_MARK = "）在今天 ";
constexpr const char* COMPARED_MARK = "所比较的";
constexpr std::size_t DAY_LENGTH = 10;
constexpr const char* BETWEEN = " 至 ";

// The window written right before `at` in the reader's form, "A 至 B" or "A".
std::optional<Window> window_before(const py::Str& text, std::size_t at) {
  const std::size_t between = py::Str(BETWEEN).size();
  if (at >= 2 * DAY_LENGTH + between) {
    const std::size_t from = at - 2 * DAY_LENGTH - between;
    const auto first = planner::day_of(text.slice(from, from + DAY_LENGTH));
    const auto last = planner::day_of(text.slice(at - DAY_LENGTH, at));
    if (first && last && text.slice(from + DAY_LENGTH, at - DAY_LENGTH) == py::Str(BETWEEN))
      return Window{*first, *last};
  }
  if (at < DAY_LENGTH) return std::nullopt;
  const auto day = planner::day_of(text.slice(at - DAY_LENGTH, at));
  if (!day) return std::nullopt;
  return Window{*day, *day};
}

// The window still to come that the message tells of, if any.
std::optional<Window> window_to_come(const py::Str& message) {
  if (message.contains(COMPARED_MARK)) return std::nullopt;
  for (const char* mark : {BEGUN_MARK, NOT_BEGUN_MARK, AFTER_TODAY_MARK}) {
    if (const auto at = message.find(mark)) {
      if (auto window = window_before(message, *at)) return window;
    }
  }
  return std::nullopt;
}

// The day a year back: 29 February falls on the 28th.
chrono::sys_days year_back(chrono::sys_days day) {
  const chrono::year_month_day date(day);
  chrono::year_month_day back = date - chrono::years(1);
  if (!back.ok())
    back = chrono::year_month_day_last(back.year(), chrono::month_day_last(back.month()));
  return chrono::sys_days(back);
}

// The plain rows by day of the contract's table, with no member kept: the account's rights alone
// decide which it sees.
std::optional<py::Dict> table_template(const py::Dict& execution, py::Str& field) {
  const auto date_fields = execution.get("date_fields").try_as<py::List>();
  const auto metrics = execution.get("metrics").try_as<py::List>();
  if (!date_fields || date_fields->empty() || !metrics || metrics->empty()) return std::nullopt;
  field = (*date_fields)[0].get("field_name").text();
  const py::Str metric = (*metrics)[0].get("field_name").text();
  if (field.empty() || metric.empty() || !execution.get("table_id").truthy()) return std::nullopt;
  return py::Dict{
      {"tableId", execution.get("table_id")},
      {"dimensions", py::List()},
      {"metrics", py::List{py::Dict{{"field", metric}, {"alias", metric}, {"aggregation", "SUM"}}}},
      {"filters", py::List()},
      {"orderBy", py::None},
      {"limit", py::None}};
}

}  // namespace

void offer_year_before(py::Dict& contract, const py::Object& query_manager) {
  if (contract.get("status") != py::Str("clarify_required")) return;
  const py::Object view_object = contract.get("model_view");
  const auto execution = contract.get("execution_ref").try_as<py::Dict>();
  if (!view_object.is<py::Dict>() || !execution) return;
  py::Dict view = view_object.as<py::Dict>();
  const auto messages = view.get("clarification_messages_zh").try_as<py::List>();
  if (!messages) return;
  for (std::size_t at = 0; at < messages->size(); ++at) {
    const py::Str message = (*messages)[at].text();
    const auto window = window_to_come(message);
    if (!window) continue;
    py::Str field;
    const auto query_template = table_template(*execution, field);
    if (!query_template) return;
    const Window back{year_back(window->first), year_back(window->last)};
    const HeldDays held = read_held_days(query_manager, *query_template, field, back);
    if (!held.days || held.days->empty()) return;
    const py::Str span = back.first == back.last
                             ? iso(back.first)
                             : py::format("{} 至 {}", iso(back.first), iso(back.last));
    const py::Str offer = py::format(
        "另可改查去年的相同日期 {}：账号在这个数据集里这段时间有数据（{} 天中有 {} 天有行）。",
        span, back.size(), held.days->size());
    messages->set_item(at, message + offer);
    const py::Str scope = view.get("time_scope_zh").text();
    // The scope that names no window (待确认…) tells the offer too; one that names the window
    // asked keeps it.
    if (scope.starts_with("待确认"))
      view.set("time_scope_zh",
               scope + (scope.ends_with("。") ? py::Str() : py::Str("。")) + offer);
    return;
  }
}

}  // namespace kelvra::entry
