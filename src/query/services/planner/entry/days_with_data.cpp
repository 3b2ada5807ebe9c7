#include "days_with_data.h"

#include <algorithm>

#include "../common/days.h"
#include "pages.h"
#include "services.h"

namespace kelvra::entry {
namespace {

namespace chrono = std::chrono;
using planner::iso;

constexpr std::size_t READ_ERROR_LENGTH = 120;

// The rows by day of the template's table that the account sees, with no filter but `filters`
// and no order, at most `limit` of them; or why the backend gave none.
struct DayRows {
  std::optional<Page> page;
  py::Str failure;
};
DayRows read_day_rows(const py::Object& query_manager, const py::Dict& query_template,
                      const py::Str& field, py::List filters, std::int64_t limit) {
  py::Dict by_day = query_template.copy();
  by_day.set("dimensions", py::List{py::Dict{{"field", field}, {"alias", field}}});
  by_day.set("filters", std::move(filters));
  by_day.set("orderBy", py::None);
  by_day.set("limit", limit);
  by_day.pop("offset");
  by_day.pop("dataComparison");
  try {
    return {extract_result_page(
                query_manager.call("run_query_template", py::Dict{{"query_template", by_day}})),
            py::Str()};
  } catch (const py::Error& error) {
    if (!error.is(py::Exception)) throw;
    return {std::nullopt, error.message().head(READ_ERROR_LENGTH)};
  }
}

}  // namespace

std::optional<chrono::sys_days> day_in(const py::Object& value) {
  const auto text = value.try_as<py::Str>();
  if (!text || text->size() < 10) return std::nullopt;
  if (text->size() > 10 && !text->starts_with(" ", 10) && !text->starts_with("T", 10))
    return std::nullopt;
  return planner::day_of(text->head(10));
}

// The days of the window that rows by day hold; none where a row's day cannot be read.
std::optional<Days> days_of_rows(const py::List& rows, const py::Str& alias, const Window& window) {
  Days days;
  for (const py::Object& item : py::each(rows)) {
    const auto row = item.try_as<py::Dict>();
    const auto value = row ? row->find(alias) : std::nullopt;
    const auto day = value ? day_in(*value) : std::nullopt;
    if (!day) return std::nullopt;
    if (window.holds(*day)) days.insert(*day);
  }
  return days;
}

// The days of the window on which the template's table has any row the account sees, read as
// rows by day with no filter but the window's.
HeldDays read_held_days(const py::Object& query_manager, const py::Dict& query_template,
                        const py::Str& field, const Window& window) {
  const std::int64_t limit = std::min(window.size(), AUTO_COMPLETE_LIMIT_CAP);
  const DayRows read = read_day_rows(
      query_manager, query_template, field,
      py::List{py::Dict{{"field", field}, {"operator", ">="}, {"value", iso(window.first)}},
               py::Dict{{"field", field}, {"operator", "<="}, {"value", iso(window.last)}}},
      limit);
  if (!read.page) return {std::nullopt, read.failure};
  const Page& page = *read.page;
  const auto returned = static_cast<std::int64_t>(page.rows.size());
  const auto total = page.countable_total();
  if (returned >= limit && window.size() > limit)
    return {std::nullopt, py::format("窗口的天数超过一次查询可返回的 {} 行", limit)};
  if (total && *total > returned)
    return {std::nullopt, py::format("只返回了 {} 行，少于总行数 {}", returned, *total)};
  auto days = days_of_rows(page.rows, field, window);
  if (!days) return {std::nullopt, "返回的行中没有可读的日期"};
  return {std::move(days), py::Str()};
}

// The last day of `window` on which the rows that the template keeps, its members too, are there:
// read as rows by day under the template's own filters, so that the account's access rights and
// every member kept decide it. None where not every day came back or one cannot be read.
std::optional<chrono::sys_days> last_kept_day(const py::Object& query_manager,
                                              const py::Dict& query_template, const py::Str& field,
                                              const Window& window) {
  const auto filters = query_template.get("filters").try_as<py::List>();
  if (!filters) return std::nullopt;
  const std::int64_t limit = std::min(window.size(), AUTO_COMPLETE_LIMIT_CAP);
  const DayRows read = read_day_rows(query_manager, query_template, field, *filters, limit);
  if (!read.page) return std::nullopt;
  const auto returned = static_cast<std::int64_t>(read.page->rows.size());
  const auto total = read.page->countable_total();
  if ((returned >= limit && window.size() > limit) || (total && *total > returned))
    return std::nullopt;
  const auto days = days_of_rows(read.page->rows, field, window);
  if (!days || days->empty()) return std::nullopt;
  return *days->rbegin();
}

// The first day on which the template's table has any row the account sees: the earliest of
// every day it has rows on, read whole with no filter and no order, for the backend may leave an
// order unapplied, and the first row of one would then be any day. None where not every day came
// back or one cannot be read.
std::optional<chrono::sys_days> first_held_day(const py::Object& query_manager,
                                               const py::Dict& query_template,
                                               const py::Str& field) {
  const DayRows read =
      read_day_rows(query_manager, query_template, field, py::List(), AUTO_COMPLETE_LIMIT_CAP);
  if (!read.page) return std::nullopt;
  const auto returned = static_cast<std::int64_t>(read.page->rows.size());
  const auto total = read.page->countable_total();
  if (total ? *total > returned : returned >= AUTO_COMPLETE_LIMIT_CAP) return std::nullopt;
  const auto days = days_of_rows(read.page->rows, field,
                                 Window{chrono::sys_days::min(), chrono::sys_days::max()});
  if (!days || days->empty()) return std::nullopt;
  return *days->begin();
}

}  // namespace kelvra::entry
