#include "data_days.h"

#include "records.h"

namespace kelvra::entry {
namespace {

struct DayWindow {
  py::Str alias;  // the rows' key of the day
  py::Str first;
  py::Str last;
  // The fields of the other filters (a member, a country): rows kept to them may begin late
  // because that member sold nothing before, which is no edge of the account's data.
  std::vector<py::Str> narrowed;
};

// The window of days that the template filters on, where it also returns a row a day.
std::optional<DayWindow> day_window(const py::Dict& query_template) {
  const py::Object filters = query_template.get("filters");
  const py::Object dimensions = query_template.get("dimensions");
  if (!filters.is<py::List>() || !dimensions.is<py::List>()) return std::nullopt;
  py::Str field, first, last;
  std::vector<py::Str> others;
  for (const py::Object& item : py::each(filters.as<py::List>())) {
    const auto filter = item.try_as<py::Dict>();
    if (!filter) continue;
    const py::Str op = text_of(*filter, "operator");
    const py::Str value = text_of(*filter, "value");
    if (op == py::Str(">=") && field.empty()) {
      field = text_of(*filter, "field");
      first = value;
    } else if (op == py::Str("<=") && text_of(*filter, "field") == field) {
      last = value;
    } else {
      others.push_back(text_of(*filter, "field"));
    }
  }
  if (field.empty() || first.empty() || last.empty()) return std::nullopt;
  std::erase(others, field);
  for (const py::Object& item : py::each(dimensions.as<py::List>())) {
    const auto dimension = item.try_as<py::Dict>();
    if (!dimension || text_of(*dimension, "field") != field) continue;
    return DayWindow{text_of(*dimension, "alias").or_text(field), first, last, std::move(others)};
  }
  return std::nullopt;
}

}  // namespace

std::optional<py::Str> data_days_zh(const py::List& rows, const py::Dict& query_template,
                                    bool truncated) {
  if (rows.empty() || truncated || query_template.get("dataComparison").truthy())
    return std::nullopt;
  const auto window = day_window(query_template);
  if (!window) return std::nullopt;
  std::optional<py::Str> earliest, latest;
  for (const py::Object& item : py::each(rows)) {
    const auto row = item.try_as<py::Dict>();
    const auto day = row ? row->find(window->alias) : std::nullopt;
    // A day the backend writes otherwise than as ISO text of a day (a month, a time of day)
    // cannot be placed against the window.
    if (!day || !day->is<py::Str>()) return std::nullopt;
    const py::Str text = day->as<py::Str>();
    if (text.size() != window->first.size()) return std::nullopt;
    if (!earliest || text < *earliest) earliest = text;
    if (!latest || *latest < text) latest = text;
  }
  const bool late_start = window->first < *earliest;
  const bool early_end = *latest < window->last;
  if (!late_start && !early_end) return std::nullopt;
  py::Str text = py::format("本次结果中有行的日子是 {} 至 {}（所查时间窗是 {} 至 {}）：", *earliest,
                            *latest, window->first, window->last);
  if (!window->narrowed.empty()) {
    // Kept to a member, the days without rows may be days that member had nothing, which the
    // rows cannot tell from days before the account's data.
    return text +
           py::format(
               "结果还按 {} 筛选过，窗口内其余日子没有任何行，可能是账号的数据在这些日子还没有（或今天尚未生成），"
               "也可能只是所筛的范围在这些日子没有记录（销售类即没有销售），二者无从区分：作答时须写明有行的起止日期"
               "并说明这一点，不得断言这些日子没有数据，也不得不加说明地报为 0。",
               py::Str("、").join(window->narrowed));
  }
  if (late_start)
    text += py::format("{} 之前没有任何行，可能是账号的数据从 {} 才开始；", *earliest, *earliest);
  if (early_end)
    text += py::format("{} 之后没有任何行，若其中有今天，今天尚未结束，当天的行可能还没有生成；",
                       *latest);
  return text +
         "这些没有任何行的日子是没有数据，不是 0：作答时须写明有数据的起止日期，不得把这些日子或只落在其中的"
         "月、周报为 0，也不得把只有部分日子有数据的月、周与完整的月、周直接比较或排名，须注明其有数据的天数。";
}

}  // namespace kelvra::entry
