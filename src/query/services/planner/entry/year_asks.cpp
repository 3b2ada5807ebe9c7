/*
 * Extends a clarification that offers a day before the account's data begins. It builds an
 * unfiltered query by day from the execution reference, has first_held_day find the earliest day
 * with rows, and appends a note to the message that names the offered day.
 */
#include "year_asks.h"

#include "../common/days.h"
#include "data_days.h"

namespace kelvra::entry {
namespace {

// The table's rows by day with no filter, of the figures the plan would read.
py::Dict day_rows_template(const py::Dict& execution, const py::Str& field) {
  py::List metrics;
  for (const py::Object& metric : execution.get("metrics").list_or_empty()) {
    const py::Object name = metric.item("field_name");
    py::Dict record{{"field", name}, {"alias", name}};
    // Formula and snapshot figures go without an aggregation; only plain ones are summed.
    if (!metric.get("is_formula").truthy() && !metric.get("is_snapshot").truthy())
      record.set("aggregation", "SUM");
    metrics.append(record);
  }
  return py::Dict{{"tableId", execution.get("table_id")},
                  {"dimensions", py::List{py::Dict{{"field", field}, {"alias", field}}}},
                  {"metrics", metrics},
                  {"filters", py::List()},
                  {"orderBy", py::None},
                  {"limit", py::None}};
}

}  // namespace

void tell_year_asked_before_data(const py::Object& query_manager, const py::Dict& contract) {
  if (contract.get("status") != py::Str("clarify_required")) return;
  const auto execution = contract.get("execution_ref").try_as<py::Dict>();
  if (!execution) return;
  const py::Object asked = execution->get(planner::YEAR_ASKED_DAY);
  const auto day = planner::day_of(asked);
  const py::List dates = execution->get("date_fields").list_or_empty();
  // These checks come before the lookup below, so a contract lacking a day, table or date field
  // costs no query.
  if (!day || !execution->get("table_id").truthy() || dates.empty()) return;
  const py::Str field = dates[0].item("field_name").str();
  const auto first = first_held_day(query_manager, day_rows_template(*execution, field), field);
  // The comparison is strict: with data from 2026-03-05, an offered 2026-01-01 gets the note, but
  // 2026-03-05 itself does not.
  if (!first || !(*day < *first)) return;
  const auto view = contract.get("model_view").try_as<py::Dict>();
  if (!view) return;
  const py::List messages = view->get("clarification_messages_zh").list_or_empty();
  const py::Str named = asked.str();
  for (std::size_t at = 0; at < messages.size(); ++at) {
    const py::Str message = messages[at].str();
    // The message is found by the day's text exactly as the execution reference holds it, and only
    // the first match is extended.
    if (!message.contains(named)) continue;
    // Written into the list taken from the view, which is how the change reaches the caller's
    // contract.
    messages.set_item(py::Int(static_cast<std::int64_t>(at)),
                      message + py::format("另：账号在这个数据集的数据从 {} 才开始，{} 在此之前，"
                                           "没有数据。",
                                           planner::iso(*first), named));
    return;
  }
}

}  // namespace kelvra::entry
