// Keepa times, which count minutes from Keepa's own epoch, and the columns derived from them.
//
// The converters are those of kelvra.keepa.time, which every Keepa formatter imports into its
// own namespace when it loads. They get the value exactly as Keepa sent it, numeric text included,
// and what they return goes into the row unchanged; what they raise is not caught.
#pragma once

#include "extension/py.h"

namespace kelvra::keepa {

inline constexpr py::Global keepa_minutes_to_unix_seconds{"keepa_minutes_to_unix_seconds"};
inline constexpr py::Global keepa_minutes_to_unix_milliseconds{
    "keepa_minutes_to_unix_milliseconds"};
inline constexpr py::Global keepa_minutes_to_utc_iso{"keepa_minutes_to_utc_iso"};

// The column of a Keepa time and the three that a valid one adds:
// `<field>UnixSeconds`, `<field>UnixMilliseconds` and `<field>Utc`. Only for constants at
// namespace scope, since their keys are made once and kept; the constructor takes texts known at
// compile time only, so none of them can point into a buffer that goes away.
struct TimeColumns {
  consteval TimeColumns(const char* field_key, const char* unix_seconds_key,
                        const char* unix_milliseconds_key, const char* utc_key)
      : field(field_key),
        unix_seconds(unix_seconds_key),
        unix_milliseconds(unix_milliseconds_key),
        utc(utc_key) {}
  py::Key field;
  py::Key unix_seconds;
  py::Key unix_milliseconds;
  py::Key utc;
};

// Writes the field with the value, and the three derived columns when it is a valid time.
void add_keepa_time_fields(py::Dict& row, const TimeColumns& columns, const py::Object& value);
// Adds the derived columns of the value that the row holds under the field; the field stays.
void add_keepa_time_fields(py::Dict& row, const TimeColumns& columns);

}  // namespace kelvra::keepa
