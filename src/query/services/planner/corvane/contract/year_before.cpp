#include "time_window.h"

#include <chrono>

#include "../services.h"
#include "../text.h"
#include "average.h"
#include "counts.h"

namespace kelvra::corvane {

std::optional<py::Str> year_before_zh(const py::Dict& scope) {
  if (scope.get("year_source") != py::Str("previous_year_for_future_month")) return std::nullopt;
  // 12月和1月 on 1 January: December is last year's, January this year's.
  const auto start = day_of(scope.get("start"));
  const auto end = day_of(scope.get("end"));
  const auto today = day_of(scope.get("reference_date"));
  if (start && end && today) {
    const std::chrono::year year = std::chrono::year_month_day{*today}.year();
    const std::chrono::sys_days new_year{year / std::chrono::January / 1};
    if (*start < new_year && new_year <= *end) {
      const py::Str begun =
          new_year == *today
              ? py::format(
                    "；今年的这段今天（{}）才开始，如问的是 {} 年的，须请用户写明年份重新查询",
                    iso(*today), static_cast<int>(year) - 1)
              : py::Str();
      return py::format(
          "原文没有写年份（今天是 {}）：本次把 {} 至 {} 按上一年读取（今年的这些日子还没到），{} 至 {} 按"
          "今年读取，作答时须写明各段是哪一年{}。",
          iso(*today), iso(*start), iso(new_year - std::chrono::days{1}), iso(new_year), iso(*end),
          begun);
    }
  }
  return py::format(
      "原文没有写年份，今年的这段时间还没到（今天是 {}）：本次按上一年读取为 {} 至 {}，作答时须写明是"
      "这一年；如问的是今年的，那段时间尚未到来，没有数据。",
      scope.get("reference_date"), scope.get("start"), scope.get("end"));
}

std::optional<py::Str> year_begun_today_zh(const py::Dict& scope) {
  if (scope.get("year_source") != py::Str("reference_year")) return std::nullopt;
  const auto start = day_of(scope.get("start"));
  const auto end = day_of(scope.get("end"));
  const auto today = day_of(scope.get("reference_date"));
  if (!start || !end || !today || *start != *today) return std::nullopt;
  if (*end == *start && !is_text(scope.get("resolution_source"), "absolute_period"))
    return std::nullopt;
  const int year = static_cast<int>(std::chrono::year_month_day{*today}.year());
  return py::format(
      "原文没有写年份，本次按今年读取为 {} 至 {}，这段时间今天（{}）才开始：作答时须写明读的是 {} 年；"
      "如问的是 {} 年的，须请用户写明年份重新查询。",
      scope.get("start"), scope.get("end"), scope.get("reference_date"), year, year - 1);
}

// How many days ahead the next year's day may lie for the user to mean it: a day of the coming
// week.
namespace chrono = std::chrono;
constexpr int NEAR_DAYS = 7;
// Festivals whose day moves with the weekday or the moon (黑五 is the Friday after the fourth
// Thursday of November), as their label names them: their day next year is not the same date, and
// the time parser asks about them itself.
constexpr std::u32string_view MOVING_FESTIVALS[] = {
    U"感恩节", U"黑五", U"黑色星期五", U"网一", U"网络星期一", U"母亲节", U"父亲节", U"复活节"};

std::optional<py::Str> near_day_or_year_before_zh(const py::Dict& scope) {
  // The year that the parser took, and what the day's two readings are called: 12月31号 on 30
  // December is last year's, or this year's tomorrow; 1月1号 on 30 December is this year's, or
  // next year's the day after tomorrow.
  if (is_text(scope.get("resolution_source"), "festival")) {
    const std::u32string label = text_of(scope.get("label_zh")).code_points();
    for (const std::u32string_view name : MOVING_FESTIVALS) {
      if (label.find(name) != std::u32string::npos) return std::nullopt;
    }
  }
  const py::Object source = scope.get("year_source");
  const bool year_before = source == py::Str("previous_year_for_future_month");
  if (!year_before && source != py::Str("reference_year")) return std::nullopt;
  const auto start = day_of(scope.get("start"));
  const auto end = day_of(scope.get("end"));
  const auto today = day_of(scope.get("reference_date"));
  if (!start || !end || !today || *start != *end) return std::nullopt;
  const chrono::year_month_day read{*start};
  const chrono::year_month_day next{read.year() + chrono::years{1}, read.month(), read.day()};
  if (!next.ok()) return std::nullopt;  // 2月29号 of a year that has none
  const long ahead = (chrono::sys_days{next} - *today).count();
  if (ahead <= 0 || ahead > NEAR_DAYS) return std::nullopt;
  const py::Str when = ahead == 1   ? py::Str("明天")
                       : ahead == 2 ? py::Str("后天")
                                    : py::format("{} 天后", ahead);
  return py::format(
      "所问的日期没有写年份，可能是{}的 {}（{}，还没有到，没有数据），也可能是{}的 {}：请确认要查的是哪一天；"
      "要查{}的，请写明年份。",
      year_before ? "今年" : "明年", iso(chrono::sys_days{next}), when,
      year_before ? "去年" : "今年", iso(*start), year_before ? "去年" : "今年");
}

}  // namespace kelvra::corvane
