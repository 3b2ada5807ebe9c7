/*
 * Reads day windows out of a query template by pairing the first ">=" filter with a "<=" on the
 * same field; the remaining filters are noted as narrowing the rows.
 */
#include "template_windows.h"

#include "../common/days.h"
#include "records.h"

namespace kelvra::entry {
namespace {

std::optional<Window> window_between(const py::Object& first, const py::Object& last) {
  const auto from = planner::day_of(first);
  const auto to = planner::day_of(last);
  // A window of one day passes, with both ends equal; a reversed one counts as none.
  if (!from || !to || *to < *from) return std::nullopt;
  return Window{*from, *to};
}

}  // namespace

std::optional<ReadWindows> windows_of(const py::Dict& query_template) {
  const py::Object filters = query_template.get("filters");
  if (!filters.is<py::List>()) return std::nullopt;
  py::Str field;
  py::Object first, last;
  std::vector<py::Str> others;
  for (const py::Object& item : py::each(filters.as<py::List>())) {
    const auto filter = item.try_as<py::Dict>();
    if (!filter) continue;
    const py::Str op = text_of(*filter, "operator");
    if (op == py::Str(">=") && field.empty()) {
      field = text_of(*filter, "field");
      first = filter->get("value");
    } else if (op == py::Str("<=") && text_of(*filter, "field") == field && last.is_none()) {
      last = filter->get("value");
    } else {
      others.push_back(text_of(*filter, "field"));
    }
  }
  const auto window = window_between(first, last);
  if (field.empty() || !window) return std::nullopt;
  // Further filters on the day field itself, such as a second ">=", do not count as narrowing by
  // another field.
  std::erase(others, field);
  ReadWindows read{field, py::Str(), *window, std::nullopt, std::move(others)};
  const py::Object dimensions = query_template.get("dimensions");
  if (dimensions.is<py::List>()) {
    for (const py::Object& item : py::each(dimensions.as<py::List>())) {
      if (text_of(item, "field") == field) read.alias = text_of(item, "alias").or_text(field);
    }
  }
  const py::Object comparison = query_template.get("dataComparison");
  if (comparison.is<py::Dict>() && comparison.truthy()) {
    // A comparison whose dates cannot be read leaves this empty, while the main window is still
    // returned.
    read.compared = window_between(comparison.get("startDate"), comparison.get("endDate"));
  }
  return read;
}

}  // namespace kelvra::entry
