/*
 * Turns Keepa times into derived columns, using converter functions fetched from the module on
 * first use. Values pass a validity check before conversion, and an invalid one adds no derived
 * columns. Rows can be filled by key or through prepared cells.
 */
#include "keepa_time.h"

#include "values.h"

namespace kelvra::keepa {
namespace {

void add_derived(py::Dict& row, const TimeColumns& columns, const py::Object& value,
                 TimeConverters& converters) {
  if (is_valid_keepa_time(value)) add_time_columns(row, columns, converters.convert(value));
}

}  // namespace

const TimeConverters::Functions& TimeConverters::functions() {
  // An export without a valid time never performs the lookup.
  if (!functions_) {
    functions_ =
        Functions{keepa_minutes_to_unix_seconds.get(), keepa_minutes_to_unix_milliseconds.get(),
                  keepa_minutes_to_utc_iso.get()};
  }
  return *functions_;
}

ConvertedTime TimeConverters::convert(const py::Object& time) {
  const Functions& convert = functions();
  // Named locals fix the call order, and all three results exist before add_time_columns touches
  // the row, so a raising converter leaves no partial set of derived columns.
  py::Object seconds = convert.seconds(time);
  py::Object milliseconds = convert.milliseconds(time);
  return {std::move(seconds), std::move(milliseconds), convert.utc(time)};
}

py::Object TimeConverters::unix_seconds(const py::Object& time) {
  return functions().seconds(time);
}

void add_time_columns(py::Dict& row, const TimeColumns& columns, const ConvertedTime& time) {
  row.set(columns.unix_seconds, time.seconds);
  row.set(columns.unix_milliseconds, time.milliseconds);
  row.set(columns.utc, time.utc);
}

void TimeCells::write(py::Dict& row, const py::Object& time, const ConvertedTime* converted) const {
  field_.write(row, time);
  // With a null pointer the derived cells keep whatever the copied row already held.
  if (!converted) return;
  unix_seconds_.write(row, converted->seconds);
  unix_milliseconds_.write(row, converted->milliseconds);
  utc_.write(row, converted->utc);
}

void add_keepa_time_fields(py::Dict& row, const TimeColumns& columns, const py::Object& value,
                           TimeConverters& converters) {
  row.set(columns.field, value);
  add_derived(row, columns, value, converters);
}

void add_keepa_time_fields(py::Dict& row, const TimeColumns& columns, TimeConverters& converters) {
  // An absent field is checked as None, and the row's field itself is not created.
  add_derived(row, columns, row.find(columns.field).value_or(py::None), converters);
}

}  // namespace kelvra::keepa
