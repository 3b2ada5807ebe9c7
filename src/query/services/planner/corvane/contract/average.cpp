#include "average.h"

#include <chrono>
#include <cstdio>

namespace kelvra::corvane {
namespace {

namespace chrono = std::chrono;

// Longest first: 平均值 is read whole, not as 平均.
constexpr const char* AVERAGE_WORDS[] = {"平均水平", "平均值", "平均数", "均值", "平均"};

constexpr const char* SUM_BASIS_ZH =
    "用户要求的是日均值：本次按日期逐日返回每天的数值，日均须以 {} 至 {} 共 {} "
    "天为分母计算（这些天中无数据的日期按 0 计{}），不得把合计或单日数值当作日均汇报。";
constexpr const char* STOCK_BASIS_ZH =
    "用户要求的是库存的平均值：库存是每日快照，不能逐日相加；本次按日期逐日返回每天的库存水平，平均值须"
    "以 {} 至 {} 共 {} 天的每日库存水平求平均（无快照的日期不计入{}），不得把单日库存或合计当作平均值"
    "汇报。";
constexpr const char* TODAY_LEFT_OUT_ZH = "；今天 {} 尚未结束、没有完整数据，不计入";
// A window of today alone keeps its one day, but today's figures are not all there yet.
constexpr const char* TODAY_ONLY_ZH = "；今天 {} 尚未结束、数据不完整，不得当作完整一天的数值";

py::Str iso(chrono::sys_days day) {
  const chrono::year_month_day date(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return py::Str(std::string_view(text));
}

}  // namespace

std::optional<chrono::sys_days> day_of(const py::Object& value) {
  const auto text = value.try_as<py::Str>();
  if (!text || text->size() != 10 || !text->is_ascii()) return std::nullopt;
  const std::u32string digits = text->code_points();
  int parts[3] = {0, 0, 0};
  std::size_t part = 0;
  for (std::size_t index = 0; index < digits.size(); ++index) {
    const char32_t c = digits[index];
    if (index == 4 || index == 7) {
      if (c != U'-') return std::nullopt;
      ++part;
    } else if (c < U'0' || c > U'9') {
      return std::nullopt;
    } else {
      parts[part] = parts[part] * 10 + static_cast<int>(c - U'0');
    }
  }
  const chrono::year_month_day day{chrono::year(parts[0]), chrono::month(parts[1]),
                                   chrono::day(parts[2])};
  if (!day.ok()) return std::nullopt;
  return chrono::sys_days(day);
}

planner::Spans average_words(const py::Str& normalized_question, const planner::Spans& figures) {
  const planner::Text question = normalized_question.code_points();
  planner::Spans taken;  // 平均 inside 平均值 is read with it
  planner::Spans averages;
  for (const char* word : AVERAGE_WORDS) {
    for (const planner::Span& found :
         planner::literal_spans(py::Str(word).code_points(), question)) {
      const auto holds = [&](const planner::Span& span) { return inside(found, span); };
      if (std::ranges::any_of(taken, holds)) continue;
      taken.push_back(found);
      if (std::ranges::none_of(figures, holds)) averages.push_back(found);
    }
  }
  return averages;
}

py::Str daily_average_disclosure_zh(const py::Dict& scope, bool stock) {
  const auto start = day_of(scope.get("start"));
  const auto end = day_of(scope.get("end"));
  const auto today = day_of(scope.get("reference_date"));
  const char* basis = stock ? STOCK_BASIS_ZH : SUM_BASIS_ZH;
  if (!start || !end || !today || *end < *start) {
    return py::format(basis, scope.get("start"), scope.get("end"), "窗口内全部", "");
  }
  const bool reaches_today = *end >= *today && *today >= *start;
  const bool today_left_out = reaches_today && *today > *start;
  const chrono::sys_days last =
      today_left_out ? *today - chrono::days(1) : (reaches_today ? *today : *end);
  const auto days = (last - *start).count() + 1;
  py::Str note;
  if (reaches_today)
    note = py::format(today_left_out ? TODAY_LEFT_OUT_ZH : TODAY_ONLY_ZH, iso(*today));
  return py::format(basis, iso(*start), iso(last), days, note);
}

}  // namespace kelvra::corvane
