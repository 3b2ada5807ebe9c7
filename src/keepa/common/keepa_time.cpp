#include "keepa_time.h"

#include "values.h"

namespace kelvra::keepa {
namespace {

void add_derived(py::Dict& row, const TimeColumns& columns, const py::Object& value) {
  if (!is_valid_keepa_time(value)) return;
  row.set(columns.unix_seconds, keepa_minutes_to_unix_seconds(value));
  row.set(columns.unix_milliseconds, keepa_minutes_to_unix_milliseconds(value));
  row.set(columns.utc, keepa_minutes_to_utc_iso(value));
}

}  // namespace

void add_keepa_time_fields(py::Dict& row, const TimeColumns& columns, const py::Object& value) {
  row.set(columns.field, value);
  add_derived(row, columns, value);
}

void add_keepa_time_fields(py::Dict& row, const TimeColumns& columns) {
  add_derived(row, columns, row.find(columns.field).value_or(py::None));
}

}  // namespace kelvra::keepa
